// One handler of a menu's arrow keys, and no thread of the UI base's own but the job worker; each rule
// shown to catch what it forbids.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/layers/HabitRules.h"
#include "tests/layers/LayerSources.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using layers::ReadText;
using layers::SourceRoot;

std::string Joined(const std::vector<std::string>& found) {
    std::string all;
    for (const auto& f : found) all += f + "\n";
    return all;
}

TEST(HabitRules, OnlyTheMenuKeysHelperAnswersUpAndDown) {
    const fs::path root = SourceRoot();
    ASSERT_TRUE(fs::is_regular_file(root / "ui" / "Habits.cpp"));
    ASSERT_FALSE(layers::ArrowKeyLines(ReadText(root / "ui" / "Habits.cpp")).empty())
        << "the helper itself answers them";
    for (const char* folder : {"ui", "shell", "protect", "messaging"}) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(Joined(layers::CheckArrowKeysOnlyIn(root, folder, {"ui/Habits.cpp"})), "");
    }
}

TEST(HabitRules, TheUiBaseStartsNoThreadButTheJobWorker) {
    const fs::path root = SourceRoot();
    ASSERT_TRUE(fs::is_directory(root / "ui"));
    EXPECT_EQ(
        Joined(layers::CheckThreadsOnlyIn(root, "ui", {"ui/Ugeneralthread.h", "ui/Ugeneralthread.cpp"})), "");
}

TEST(HabitRules, ScreensRunTheirJobsOnlyThroughTheJobRunner) {
    const fs::path root = SourceRoot();
    ASSERT_TRUE(fs::is_regular_file(root / "ui" / "JobRunner.h"));
    ASSERT_FALSE(layers::RunJobLines(ReadText(root / "ui" / "JobRunner.h")).empty())
        << "the runner itself uses it";
    for (const char* folder : {"ui", "shell", "protect", "messaging"}) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(Joined(layers::CheckRunJobOnlyIn(root, folder, {"ui/Jobs.h", "ui/JobRunner.h"})), "");
    }
}

TEST(HabitRules, ButtonsMessagesAndOverlaysAreMadeOneWay) {
    const fs::path root = SourceRoot();
    ASSERT_TRUE(fs::is_regular_file(root / "ui" / "FormHelpers.cpp"));
    ASSERT_FALSE(layers::NewPushButtonLines(ReadText(root / "ui" / "FormHelpers.cpp")).empty());
    ASSERT_FALSE(layers::OverlayControlNameLines(ReadText(root / "ui" / "MessageOverlay.cpp")).empty());
    for (const char* folder : {"ui", "shell", "protect", "messaging"}) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(Joined(layers::CheckNewPushButtonOnlyIn(root, folder, {"ui/FormHelpers.cpp"})), "");
        EXPECT_EQ(Joined(layers::CheckMessageBoxOnlyIn(root, folder, {"ui/ShellPlatform.cpp"})), "");
        EXPECT_EQ(Joined(layers::CheckOverlayControlsOnlyIn(
                      root, folder, {"ui/MessageOverlay.cpp", "ui/LoadingOverlay.cpp"})),
                  "");
    }
}

TEST(HabitRules, TheDataModulesHeaderForwardsNoTopicCall) {
    const fs::path root = SourceRoot();
    const std::string module = ReadText(root / "data" / "Udatamodule.h");
    ASSERT_NE(module.find("UserAccounts& Accounts()"), std::string::npos)
        << "the topics are reached through it";
    for (const char* topic :
         {"UserAccounts.h", "ContactBook.h", "ChatMessages.h", "UnitRegistry.h", "FileTransfers.h"}) {
        SCOPED_TRACE(topic);
        const std::string header = ReadText(root / "data" / topic);
        ASSERT_FALSE(header.empty());
        EXPECT_EQ(layers::ForwardedTopicCalls(module, header), std::vector<std::string>());
    }
}

TEST(HabitRules, TestsAndBenchmarksUseTheStoresWrapperAndTheOneFinder) {
    const fs::path root = SourceRoot();
    ASSERT_TRUE(fs::is_regular_file(root / "tests" / "support" / "Controls.h"));
    for (const char* folder : {"tests", "bench", "fuzz"}) {
        SCOPED_TRACE(folder);
        // The rules' own cases are text, not calls.
        EXPECT_EQ(Joined(layers::CheckRawSqliteOnlyIn(root, folder, {})), "");
        EXPECT_EQ(Joined(layers::CheckFindChildOnlyIn(root, folder, {"tests/support/Controls.h"})), "");
    }
}

TEST(HabitRules, TheRulesCatchWhatTheyForbid) {
    const struct {
        const char* what;
        const char* text;
        std::vector<int> arrows;
        std::vector<int> threads;
    } cases[] = {
        {"a key handler of its own",
         "void T::keyPressEvent(QKeyEvent* e) {\n  if (e->key() == Qt::Key_Up) up();\n  switch (k) {\n"
         "  case Qt::Key_Down: break;\n  }\n}\n",
         {2, 4},
         {}},
        {"other keys and names",
         "if (k == Qt::Key_PageUp || k == Qt::Key_Home) f();\nint Key_Upper = 0;\n",
         {},
         {}},
        {"a spinner's thread",
         "platform::Thread thread_;\nauto t = std::thread([] {});\nstd::jthread j;\nQThread* q = "
         "QThread::create(f);\n",
         {},
         {1, 2, 3, 4}},
        {"pools and loops",
         "QThreadPool::globalInstance();\nQtConcurrent::run(f);\nplatform::LoopThread loop;\nSerialWorker "
         "w;\n"
         "pthread_create(&t, nullptr, f, nullptr);\n",
         {},
         {1, 2, 3, 4, 5}},
        {"only mentioned",
         "// std::thread(f); Qt::Key_Up\nconst char* s = \"QThread Key_Down\";\n"
         "TGeneralThread::Start(f);\nstd::this_thread::yield();\n",
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(layers::ArrowKeyLines(c.text), c.arrows);
        EXPECT_EQ(layers::ThreadLines(c.text), c.threads);
    }
    EXPECT_EQ(layers::RawSqliteLines("sqlite3* db;\nsqlite3_open(p, &db);\n// sqlite3_close(db);\n"
                                     "SqlDatabase d; d.Open(p);\n  sqlite3_exec (db, s, 0, 0, 0);\n"),
              std::vector<int>({2, 5}));
    EXPECT_EQ(
        layers::RunJobLines("ui::RunJob(this, [] { return 1; }, done);\n// ui::RunJob(this, f, g);\n"
                            "jobs_.Run(task, done);\nauto t = RunJob (owner, f, g);\nint RunJobs = 0;\n"),
        std::vector<int>({1, 4}));
    EXPECT_EQ(layers::NewPushButtonLines("auto* b = new QPushButton(parent);\n// new QPushButton(x)\n"
                                         "forms::MakeButton(p, \"b\", \":ok:\");\nnew  QPushButton;\n"),
              std::vector<int>({1, 4}));
    EXPECT_EQ(layers::MessageBoxLines("#include <QMessageBox>\nQMessageBox::information(w, t, s);\n"
                                      "const char* s = \"QMessageBox\";\n"),
              std::vector<int>({1, 2}));
    EXPECT_EQ(layers::OverlayControlNameLines(
                  "new TOverlay(this, \"rctGeneralMessage\");\n// \"lblPublicMessage\"\n"
                  "label->setObjectName(\"lblPublicMessageText\");\n"
                  "b->setObjectName(QStringLiteral(\"btnCloseOwnMessage\"));\n"),
              std::vector<int>({1, 4}));
    EXPECT_EQ(layers::ForwardedTopicCalls(
                  "class Tdata {\n  UserAccounts& Accounts();\n  bool IsUserInDb(const "
                  "QString& n);\n  // StartSession(u, p)\n};\n",
                  "class UserAccounts {\n  explicit UserAccounts(Tdata& dm) : dm_(dm) {}\n"
                  "  bool IsUserInDb(const QString& n);\n  QJsonObject StartSession();\n};\n"),
              std::vector<std::string>({"IsUserInDb"}));
    EXPECT_EQ(layers::FindChildLines("auto* e = w.findChild<QLineEdit*>(\"e\");\nfor (auto* c : "
                                     "w.findChildren<QLabel*>()) {}\nw->findChild (x);\n"),
              std::vector<int>({1, 3}));

    // The folder scans name file and line, and leave the allowed files alone.
    testsupport::TempDir temp;
    const fs::path dir = temp.path();
    fs::create_directories(dir / "ui" / "deep");
    std::ofstream(dir / "ui" / "deep" / "Spinner.cpp") << "#include <thread>\n\nstd::thread spinner;\n";
    std::ofstream(dir / "ui" / "Menu.cpp") << "void f() {\n    g(Qt::Key_Down);\n}\n";
    std::ofstream(dir / "ui" / "Habits.cpp") << "int up = Qt::Key_Up;\nstd::thread t;\n";
    EXPECT_EQ(
        layers::CheckArrowKeysOnlyIn(dir, "ui", {"ui/Habits.cpp"}),
        std::vector<std::string>({"ui/Menu.cpp:2: an arrow key answered outside the menu keys' helper"}));
    EXPECT_EQ(layers::CheckThreadsOnlyIn(dir, "ui", {"ui/Habits.cpp"}),
              std::vector<std::string>({"ui/deep/Spinner.cpp:3: a thread outside the screens' job worker"}));
    EXPECT_TRUE(layers::CheckThreadsOnlyIn(dir, "absent", {}).empty());
}

}  // namespace
