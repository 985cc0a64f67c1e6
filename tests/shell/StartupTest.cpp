#include <gtest/gtest.h>

#include <sys/mount.h>

#include <chrono>
#include <filesystem>

#include "data/Udatamodule.h"
#include "shell/DesktopMain.h"
#include "shell/SingleInstance.h"
#include "tests/failure/ChildRun.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/TestSupport.h"
#include "ui/Dialogs.h"
#include "ui/Ulang.h"

namespace fs = std::filesystem;

TEST(Startup, FirstRunAsksForTheLanguageWithSpanishPreselected) {
    testsupport::TempDir docs;
    ShellWindow w(docs.path(), "");  // the chooser is closed without a choice
    ASSERT_TRUE(w.FormCreate());
    EXPECT_EQ(w.chooserRuns, 1);
    EXPECT_EQ(w.chooserPreset, "ES");  // no desktop language here (the tests' main): the stored one
    EXPECT_TRUE(w.chooserEsChecked);
    EXPECT_EQ(w.chooserCaption, "Cambio de idioma");
    EXPECT_EQ(::data->GetLanguage(), "");  // no choice: none stored, so the next start asks again
    EXPECT_EQ(lang::ActiveLanguage(), "ES");
    EXPECT_TRUE(w.system.messages.isEmpty());
    // The login page is shown; behind it the main page shows the encrypt screen, selected.
    EXPECT_EQ(Part<QStackedWidget>(w.window.get(), "tcProgramModules")->currentWidget(),
              Part<QWidget>(w.window.get(), "tiModuleLogin"));
    EXPECT_EQ(Part<QStackedWidget>(w.window.get(), "tcMainModules")->currentWidget(),
              Part<QWidget>(w.window.get(), "tiEncDec"));
    EXPECT_EQ(w.window->SelectedOption(), Part<QFrame>(w.window.get(), "rctOptionEncrypt"));
    EXPECT_EQ(Part<QLabel>(w.window.get(), "lblWindowTitle")->text(), "Cifrar archivos y carpetas");
    EXPECT_TRUE(w.window->OfflineSession());
}

TEST(Startup, TheStoredLanguageAppliesOnTheNextStartWithoutAsking) {
    testsupport::TempDir docs;
    {
        ShellWindow first(docs.path(), "GR");
        ASSERT_TRUE(first.FormCreate());
        EXPECT_EQ(lang::ActiveLanguage(), "GR");
    }
    lang::SetActiveLanguage("EN");
    ShellWindow second(docs.path(), "FR");
    ASSERT_TRUE(second.FormCreate());
    EXPECT_EQ(second.chooserRuns, 0);
    EXPECT_EQ(lang::ActiveLanguage(), "GR");
    EXPECT_EQ(Part<QLabel>(second.window.get(), "lblWindowTitle")->text(),
              "Dateien und Ordner verschlüsseln");
}

TEST(Startup, ScreenSizeTable) {
    struct Case {
        std::optional<QSize> screen;
        bool warns;
    } cases[] = {
        {QSize(801, 600), false}, {QSize(1024, 768), false}, {QSize(800, 600), true},
        {QSize(801, 599), true},  {std::nullopt, true},
    };
    for (const Case& c : cases) {
        testsupport::TempDir docs;
        ShellWindow w(docs.path(), "ES");
        w.system.screen = c.screen;
        ASSERT_TRUE(w.FormCreate());
        const QString where =
            c.screen ? QString("%1x%2").arg(c.screen->width()).arg(c.screen->height()) : "none";
        ASSERT_EQ(w.system.messages.size(), c.warns ? 1 : 0) << where.toStdString();
        if (c.warns) {
            EXPECT_EQ(w.system.messages[0],
                      "La resolución de su pantalla es demasiado pequeña para Velmorant.\n"
                      "Velmorant intentará ejecutarse. Pero para obtener resultados óptimos, \n"
                      "debe contar con una resolución mínima de 1024x768");
        }
    }
}

TEST(Startup, TheScreenWarningIsTranslatedInEveryLanguage) {
    for (const QString& code : lang::Codes()) {
        testsupport::TempDir docs;
        ShellWindow w(docs.path(), code);
        w.system.screen = QSize(640, 480);
        ASSERT_TRUE(w.FormCreate());
        ASSERT_EQ(w.system.messages.size(), 1);
        EXPECT_FALSE(w.system.messages[0].contains(":warn_resolution")) << code.toStdString();
    }
}

TEST(Startup, AStoreThatCannotBeOpenedShowsTheBoxAndStops) {
    testsupport::TempDir docs;
    // A folder where the database file should be: the store cannot be opened.
    fs::create_directories(docs.path() / "Velmorant" / "config" / "kxdbdesktop.data");
    ShellWindow w(docs.path(), "ES");
    EXPECT_FALSE(w.FormCreate());
    EXPECT_EQ(w.system.messages, QStringList{"No se puede abrir el almacén de datos"});
    EXPECT_EQ(w.chooserRuns, 0);
}

TEST(Startup, AnUnknownStoredCodeKeepsThePreviousTable) {
    testsupport::TempDir docs;
    {
        ShellWindow first(docs.path(), "XX");  // stored as given
        ASSERT_TRUE(first.FormCreate());
        EXPECT_EQ(::data->GetLanguage(), "XX");
        EXPECT_EQ(lang::ActiveLanguage(), "ES");  // the chooser's table stays
    }
}

TEST(DesktopStart, AnExceptionInTheStartUpShowsTheBoxAndFails) {
    testsupport::TempDir docs;
    const fs::path notAFolder = docs / "documents";
    testsupport::WriteFile(notAFolder, {'x'});  // the data module cannot make its folders under a file
    FakeShellPlatform system;
    DesktopStart start;
    start.lockFile = docs / "instance.lock";
    start.window.dataOptions.documentsDir = notAFolder;
    start.runEventLoop = false;
    EXPECT_EQ(RunVelmorantDesktop(system, std::move(start)), 1);
    EXPECT_EQ(system.messages, QStringList{kStoreFailureText});
}

TEST(DesktopStart, ASecondStartQuitsBeforeOpeningTheStore) {
    testsupport::TempDir docs;
    InstanceLock running(docs / "instance.lock");
    ASSERT_TRUE(running.TryAcquire());
    FakeShellPlatform system;
    DesktopStart start;
    start.lockFile = docs / "instance.lock";
    start.window.dataOptions.documentsDir = docs / "documents";
    start.runEventLoop = false;
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunVelmorantDesktop(system, std::move(start)), kAlreadyRunsExitCode);
    EXPECT_NE(kAlreadyRunsExitCode, 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("already runs for this profile"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(docs / "documents"));  // no data module, no store
    EXPECT_TRUE(system.messages.isEmpty());
}

// A documents folder that cannot be written (a tmpfs remounted read-only, in a mount namespace of
// the test's own): the start says the program's folder cannot be written and names it, and ends
// with 1; it never claims that another instance runs. A relaunch does not wait for a lock it cannot
// open either.
TEST(DesktopStart, AFolderThatCannotBeWrittenIsSaidAndNamed) {
    testsupport::TempDir docs;
    const fs::path folder = docs / "Velmorant";
    fs::create_directories(folder);
    const auto child = failtest::RunInChild([&] {
        if (!failtest::EnterPrivateMountNamespace() || !failtest::MountSmallTmpfs(docs.path(), 1 << 20))
            return failtest::kChildUnsupported;
        fs::create_directories(folder);
        if (::mount(nullptr, docs.path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return failtest::kChildUnsupported;
        for (const bool relaunch : {false, true}) {
            FakeShellPlatform system;
            DesktopStart start;
            start.lockFile = folder / "VelmorantDesktop.lock";
            start.hasArgument = relaunch;
            start.window.dataOptions.documentsDir = docs.path();
            start.runEventLoop = false;
            const int code = RunVelmorantDesktop(system, std::move(start));
            if (code != 1) return 10 + code;
            if (system.messages != QStringList{FolderNotWritableText(folder)}) return 20;
        }
        return 0;
    });
    ASSERT_TRUE(child.exited) << child.describe();
    if (child.code == failtest::kChildUnsupported) GTEST_SKIP() << "no private mounts here";
    EXPECT_EQ(child.code, 0);
}

// Wherever the lock file cannot be made (here its folder is missing), the start never takes that
// for another instance, and a relaunch does not wait for it.
TEST(DesktopStart, ALockFileThatCannotBeMadeIsNoOtherInstance) {
    testsupport::TempDir docs;
    for (const bool relaunch : {false, true}) {
        FakeShellPlatform system;
        DesktopStart start;
        start.lockFile = docs / "gone" / "VelmorantDesktop.lock";
        start.hasArgument = relaunch;
        start.waitForOldInstance = std::chrono::minutes(10);
        start.window.dataOptions.documentsDir = docs / "documents";
        start.runEventLoop = false;
        testing::internal::CaptureStderr();
        const auto t0 = std::chrono::steady_clock::now();
        EXPECT_EQ(RunVelmorantDesktop(system, std::move(start)), 1);
        // Nothing in this start waits on anything: the load margin of a second stays far below the
        // ten minutes a relaunch waiting for the lock would take.
        EXPECT_LT(std::chrono::steady_clock::now() - t0, testsupport::LoadProofBound(std::chrono::seconds(1)))
            << "it waited for the lock";
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.find("already runs"), std::string::npos) << said;
        EXPECT_EQ(system.messages, QStringList{FolderNotWritableText(docs / "gone")});
        EXPECT_TRUE(system.messages.value(0).endsWith("\n" + QString::fromStdString(docs.path().string())));
        EXPECT_FALSE(fs::exists(docs / "documents"));  // no data module, no store
    }
}

// The message is readable before any language is chosen, and names the folder nearest to what could
// not be made.
TEST(DesktopStart, TheUnwritableFolderMessageNamesTheFolder) {
    testsupport::TempDir docs;
    const QString text = FolderNotWritableText(docs / "Velmorant" / "config");
    EXPECT_TRUE(text.endsWith("\n" + QString::fromStdString(docs.path().string()))) << text.toStdString();
    EXPECT_FALSE(text.contains(":startup_")) << text.toStdString();
    for (const QString& code : lang::Codes())
        EXPECT_FALSE(lang::Lookup(code, ":startup_folder_not_writable:").isEmpty()) << code.toStdString();
}

TEST(DesktopStart, ARelaunchWaitsForTheOldInstanceThenStarts) {
    testsupport::TempDir docs;
    auto running = std::make_unique<InstanceLock>(docs / "instance.lock");
    ASSERT_TRUE(running->TryAcquire());
    FakeShellPlatform system;
    DesktopStart start;
    start.lockFile = docs / "instance.lock";
    start.hasArgument = true;
    start.waitForOldInstance = std::chrono::milliseconds(200);
    start.window.dataOptions.documentsDir = docs / "documents";
    start.runEventLoop = false;
    dialogs::ScriptedAnswers answers;
    answers.NextLanguage(QStringLiteral("EN"));
    EXPECT_EQ(RunVelmorantDesktop(system, std::move(start)), 0);
    EXPECT_TRUE(fs::exists(docs / "documents" / "Velmorant" / "config" / "kxdbdesktop.data"));
}
