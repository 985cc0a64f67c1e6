// Opening a help page or a file with the desktop's launcher: when there is none, or it fails, the
// user is told in the window, with the place of what could not be opened.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "shell/DesktopMain.h"
#include "shell/HelpPages.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/PumpUntil.h"
#include "ui/Dialogs.h"
#include "ui/ShellPlatform.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace {

namespace fs = std::filesystem;

// PATH (and the browser variables the toolkit would try) as a test sets them, put back afterwards.
class LauncherPath {
  public:
    explicit LauncherPath(const fs::path& dir)
        : path_(qgetenv("PATH")), browser_(qgetenv("BROWSER")), defaultBrowser_(qgetenv("DEFAULT_BROWSER")) {
        qputenv("PATH", QByteArray::fromStdString(dir.string()));
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
    }
    ~LauncherPath() {
        qputenv("PATH", path_);
        Restore("BROWSER", browser_);
        Restore("DEFAULT_BROWSER", defaultBrowser_);
    }
    LauncherPath(const LauncherPath&) = delete;
    LauncherPath& operator=(const LauncherPath&) = delete;

  private:
    static void Restore(const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    QByteArray path_, browser_, defaultBrowser_;
};

// An "xdg-open" in dir that writes its argument to a file beside it and ends with the code.
fs::path WriteLauncher(const fs::path& dir, int exitCode) {
    const fs::path script = dir / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\necho \"$1\" > \"" << (dir / "opened").string() << "\"\nexit "
                          << exitCode << "\n";
    fs::permissions(script, fs::perms::owner_all);
    return dir / "opened";
}

}  // namespace

TEST(SystemLauncher, ReportsOnlyWhatItCouldNotOpen) {
    struct Case {
        const char* name;
        std::optional<int> launcherExit;  // none: no launcher on PATH
        bool reported;
    };
    const Case cases[] = {
        {"no launcher", std::nullopt, true},
        {"the launcher fails", 3, true},
        {"the launcher opens it", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const fs::path opened = c.launcherExit ? WriteLauncher(dir.path(), *c.launcherExit) : fs::path();
        LauncherPath path(dir.path());
        std::unique_ptr<ShellPlatform> system = MakeSystemShellPlatform();
        QStringList failed;
        system->SetOpenFailureHandler([&](const QString& url) { failed << url; });
        const QString url =
            QUrl::fromLocalFile(QString::fromStdString((dir.path() / "page one.html").string())).toString();
        system->OpenUrl(url);
        if (c.launcherExit) {
            ASSERT_TRUE(testsupport::PumpUntil(
                [&] { return fs::exists(opened) && (!c.reported || !failed.isEmpty()); }));
        }
        testsupport::PumpFor(std::chrono::milliseconds(50));
        EXPECT_EQ(failed, c.reported ? QStringList{url} : QStringList());
        if (c.launcherExit) {
            std::ifstream in(opened);
            std::string line;
            std::getline(in, line);
            EXPECT_EQ(QString::fromStdString(line), url);  // the whole URL as one argument
        }
    }
}

TEST(SystemLauncher, TheWindowSaysWhatCouldNotBeOpenedAndWhere) {
    testsupport::TempDir docs, bin;
    ShellWindow w(docs.path(), "EN");
    ASSERT_TRUE(w.FormCreate());
    TfrmMain* win = w.window.get();
    ShowMainPage(win);
    win->show();
    w.system.useSystemLauncher = true;
    LauncherPath path(bin.path());

    // A help page from the drawer, with no launcher on this machine.
    win->lyUserClick();
    QTest::mouseClick(Part<TClickLabel>(win, "lblFaqs"), Qt::LeftButton);
    ASSERT_EQ(w.system.urls.size(), 1);
    const QString page = QUrl(w.system.urls[0]).toLocalFile();
    ASSERT_FALSE(page.isEmpty());
    ASSERT_TRUE(Part<TOverlay>(win, "rctGeneralMessage")->isVisible());
    EXPECT_EQ(Part<QLabel>(win, "lblPublicMessage")->text(), lang::Translate(":open_failed:") + "\n" + page);
    SaveScreenshot(win, "open_failed_message");
    win->btnCloseOwnMessageClick();

    // A file a screen opens (a unit's file, say) through the window's seam, with a launcher that fails.
    (void)WriteLauncher(bin.path(), 4);
    const QString file = QString::fromStdString((docs.path() / "report.pdf").string());
    win->Platform().OpenUrl(QUrl::fromLocalFile(file).toString());
    ASSERT_TRUE(
        testsupport::PumpUntil([&] { return Part<TOverlay>(win, "rctGeneralMessage")->isVisible(); }));
    EXPECT_EQ(Part<QLabel>(win, "lblPublicMessage")->text(), lang::Translate(":open_failed:") + "\n" + file);
    win->btnCloseOwnMessageClick();

    // A launcher that opens it: nothing to say.
    const fs::path opened = WriteLauncher(bin.path(), 0);
    fs::remove(opened);
    win->Platform().OpenUrl(QUrl::fromLocalFile(file).toString());
    ASSERT_TRUE(testsupport::PumpUntil([&] { return fs::exists(opened); }));
    testsupport::PumpFor(std::chrono::milliseconds(100));
    EXPECT_FALSE(Part<TOverlay>(win, "rctGeneralMessage")->isVisible());
}

// The program as it really starts (the single-instance start, the relaunch wrapper around the system
// seam, the event loop): a help page and a file that the desktop's launcher fails to open are said in
// the window's message.
TEST(SystemLauncher, TheProgramAsItStartsSaysWhatCouldNotBeOpened) {
    testsupport::TempDir docs, bin;
    (void)WriteLauncher(bin.path(), 1);
    LauncherPath path(bin.path());
    std::unique_ptr<ShellPlatform> system = MakeSystemShellPlatform();
    DesktopStart start;
    start.lockFile = docs / "instance.lock";
    start.window.dataOptions.documentsDir = docs / "documents";
    auto answers = std::make_unique<dialogs::ScriptedAnswers>();
    answers->NextLanguage(QStringLiteral("EN"));

    const QString file = QString::fromStdString((docs.path() / "report.pdf").string());
    QStringList shown;
    QString page;
    bool reached = false;
    // Runs inside the program's own event loop, once its window is up.
    std::function<void()> drive = [&] {
        TfrmMain* win = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* w = qobject_cast<TfrmMain*>(top); w != nullptr && w->isVisible()) win = w;
        if (win == nullptr) {
            QTimer::singleShot(20, drive);
            return;
        }
        reached = true;
        answers.reset();
        ShowMainPage(win);
        auto* message = Part<TOverlay>(win, "rctGeneralMessage");
        const auto said = [&] {
            if (!testsupport::PumpUntil([&] { return message->isVisible(); })) return QString();
            const QString text = Part<QLabel>(win, "lblPublicMessage")->text();
            win->btnCloseOwnMessageClick();
            return text;
        };
        win->lyUserClick();
        QTest::mouseClick(Part<TClickLabel>(win, "lblFaqs"), Qt::LeftButton);
        page = QUrl(helppages::PageUrl(helppages::Page::kFaqs, "EN")).toLocalFile();
        shown << said();
        // A unit's "Open" goes through the same seam.
        win->Platform().OpenUrl(QUrl::fromLocalFile(file).toString());
        shown << said();
        QApplication::exit(0);
    };
    QTimer::singleShot(0, drive);
    EXPECT_EQ(RunVelmorantDesktop(*system, std::move(start)), 0);
    ASSERT_TRUE(reached);
    ASSERT_FALSE(page.isEmpty());
    EXPECT_EQ(shown, QStringList({lang::Translate(":open_failed:") + "\n" + page,
                                  lang::Translate(":open_failed:") + "\n" + file}));
}
