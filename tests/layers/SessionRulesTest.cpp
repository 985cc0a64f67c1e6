// Only the program's start and end name the global data module, and the rule shown to catch each
// way of naming it.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/layers/LayerSources.h"
#include "tests/layers/SessionRules.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using layers::SourceRoot;

// The main window makes the module (and points the global at it) and frees it; the module's own
// header and source declare and define the global.
const std::vector<layers::GlobalDataPlace> kStartAndEnd{
    {"data/Udatamodule.h", {}},
    {"data/Udatamodule.cpp", {}},
    {"shell/Ufrmmain.cpp", {"TfrmMain::CreateDataModule", "TfrmMain::~TfrmMain"}},
};

TEST(SessionRules, OnlyTheProgramsStartAndEndNameTheGlobalDataModule) {
    const fs::path root = SourceRoot();
    ASSERT_FALSE(root.empty());
    ASSERT_TRUE(fs::is_regular_file(root / "shell/Ufrmmain.cpp"));
    for (const char* folder :
         {"cipher", "data", "platform", "shell", "ui", "protect", "messaging", "updater", "localservice"}) {
        SCOPED_TRACE(folder);
        std::string found;
        for (const auto& f : layers::CheckGlobalDataNamed(root, folder, kStartAndEnd)) found += f + "\n";
        EXPECT_TRUE(found.empty()) << found;
    }
    // The allowed places do name it, or the clean result above would prove nothing.
    std::ifstream in(root / "shell/Ufrmmain.cpp");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(layers::GlobalDataLines(text).empty());
}

TEST(SessionRules, TheRuleCatchesEachWayOfNamingTheGlobal) {
    const struct {
        const char* what;
        const char* text;
        std::vector<int> lines;
    } cases[] = {
        {"qualified", "void f() {\n    ::data->Shutdown();\n    if (::data != nullptr) g();\n}\n", {2, 3}},
        {"bare",
         "void f() {\n    data->Shutdown();\n    Tdata* m = data;\n    return data == m;\n}\n",
         {2, 3, 4}},
        {"assigned", "void f() {\n    ::data = nullptr;\n}\n", {2}},
        // Not the global: members, other names' data, calls, comments, literals, a file's own data.
        {"members and calls",
         "void f() {\n    job->data = x;\n    v.data();\n    auto p = std::data(v);\n    s.data = 1;\n}\n",
         {}},
        {"comments and literals", "// ::data->Shutdown();\nconst char* s = \"data->x\";\n/* data */\n", {}},
        {"an own data", "void f() {\n    auto data = Make();\n    data->size();\n}\n", {}},
        {"an own pointer", "void f(char *data) {\n    use(data);\n}\n", {}},
        {"an own data still names the global",
         "void f() {\n    int data = 1;\n    ::data->Stop();\n}\n",
         {3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(layers::GlobalDataLines(c.text), c.lines);
    }

    // The folder scan: the allowed functions of an allowed file pass, any other function of it and
    // any other file are reported with file, line and function.
    testsupport::TempDir temp;
    const fs::path dir = temp.path();
    fs::create_directories(dir / "shell");
    fs::create_directories(dir / "messaging" / "ui");
    std::ofstream(dir / "shell" / "Ufrmmain.cpp")
        << "#include \"shell/Ufrmmain.h\"\n"
           "TfrmMain::~TfrmMain() {\n    if (::data == dataModule_.get()) ::data = nullptr;\n}\n"
           "void TfrmMain::CreateDataModule() {\n    ::data = dataModule_.get();\n}\n"
           "bool TfrmMain::FormCreate() {\n    return ::data->OpenDatabase(QString());\n}\n";
    std::ofstream(dir / "messaging" / "ui" / "Screen.cpp")
        << "void TScreen::Show() {\n    label->setText(data->CurrentUser().email);\n}\n";
    const auto found = layers::CheckGlobalDataNamed(dir, "shell", kStartAndEnd);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], "shell/Ufrmmain.cpp:9: names the global data (in TfrmMain::FormCreate)");
    const auto screen = layers::CheckGlobalDataNamed(dir, "messaging", kStartAndEnd);
    ASSERT_EQ(screen.size(), 1u);
    EXPECT_EQ(screen[0], "messaging/ui/Screen.cpp:2: names the global data (in TScreen::Show)");
    EXPECT_TRUE(layers::CheckGlobalDataNamed(dir, "absent", kStartAndEnd).empty());
}

}  // namespace
