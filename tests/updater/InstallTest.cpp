#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/failure/ChildRun.h"
#include "tests/support/TestSupport.h"
#include "tests/updater/FakeUpdateEndpoint.h"
#include "tests/updater/UpdaterTestSupport.h"
#include "updater/Updater.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::ListDir;
using testsupport::PatternBytes;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;
using updatertest::PlaceTestProgram;
using updatertest::RunningProgram;
using updatertest::WaitForFile;

class Install : public ::testing::Test {
  protected:
    Install() {
        setup.exeFolder = dir.path();
        setup.onlyStopIn = dir.path();
        setup.stopWait = 3s;
        setup.connectTimeout = 5s;
        setup.readTimeout = 10s;
    }
    int RunInstall() {
        const std::string args[] = {"Install"};
        return updater::RunUpdater(args, setup);
    }
    void PutDownload(const std::vector<uint8_t>& bytes) {
        fs::create_directories(updated());
        WriteFile(updated() / "kx", bytes);
    }
    fs::path updated() const { return dir / "Updated"; }
    fs::path mainExe() const { return dir / "VelmorantDesktop"; }
    fs::path followUpMarker() const { return dir / "kxupdated.ran"; }
    static bool EndedBy(std::optional<int> status, int sig) {
        return status && WIFSIGNALED(*status) && WTERMSIG(*status) == sig;
    }

    TempDir dir;
    updater::UpdaterSetup setup;
};

TEST_F(Install, DownloadedProgramReplacesTheRunningOneAndTheFollowUpStarts) {
    PlaceTestProgram(dir.path(), "kxupdated");
    RunningProgram running(PlaceTestProgram(dir.path(), "VelmorantDesktop"));
    ASSERT_TRUE(running.WaitReady());

    updatertest::EndpointScript script;
    script.reply = "{\"Size\":150000}\r\n";
    script.payload = PatternBytes(150000, 11);
    updatertest::FakeUpdateEndpoint endpoint(script);
    setup.port = endpoint.port();
    const std::string download[] = {"Download"};
    ASSERT_EQ(updater::RunUpdater(download, setup), updater::kExitOk);
    EXPECT_TRUE(running.Running());  // a download alone stops nothing

    EXPECT_EQ(RunInstall(), updater::kExitOk);
    EXPECT_TRUE(EndedBy(running.WaitExit(5s), SIGTERM));
    EXPECT_EQ(ReadFile(mainExe()), script.payload);
    struct stat st {};
    ASSERT_EQ(::stat(mainExe().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0750u);  // the permissions of the program it replaced
    EXPECT_TRUE(fs::is_directory(updated()));
    EXPECT_TRUE(ListDir(updated()).empty());
    EXPECT_TRUE(WaitForFile(followUpMarker(), 10s));
}

TEST_F(Install, WithoutACompleteDownloadNothingIsStoppedOrReplaced) {
    const struct {
        const char* name;
        bool folder;
        bool emptyFile;
    } cases[] = {{"no Updated folder", false, false},
                 {"empty Updated folder", true, false},
                 {"empty download", true, true}};
    PlaceTestProgram(dir.path(), "kxupdated");
    RunningProgram running(PlaceTestProgram(dir.path(), "VelmorantDesktop"));
    ASSERT_TRUE(running.WaitReady());
    const auto before = ReadFile(mainExe());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(updated());
        if (c.folder) fs::create_directories(updated());
        if (c.emptyFile) WriteFile(updated() / "kx", {});

        EXPECT_EQ(RunInstall(), updater::kExitInstallFailed);
        EXPECT_TRUE(running.Running());
        EXPECT_EQ(ReadFile(mainExe()), before);
        EXPECT_EQ(fs::exists(updated()), c.folder);
    }
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(fs::exists(followUpMarker()));
}

TEST_F(Install, TruncatedTransferNeverReachesTheMainExecutable) {
    const std::vector<uint8_t> installed = PatternBytes(4000, 12);
    WriteFile(mainExe(), installed);
    PutDownload(PatternBytes(9000, 13));  // an earlier complete download

    updatertest::EndpointScript script;
    script.reply = "{\"Size\":300000}\r\n";
    script.payload = PatternBytes(300000, 14);
    script.sendOnly = 299999;
    updatertest::FakeUpdateEndpoint endpoint(script);
    setup.port = endpoint.port();
    const std::string download[] = {"Download"};
    EXPECT_EQ(updater::RunUpdater(download, setup), updater::kExitDownloadFailed);

    EXPECT_EQ(RunInstall(), updater::kExitInstallFailed);
    EXPECT_EQ(ReadFile(mainExe()), installed);
}

TEST_F(Install, MainProgramIgnoringSigtermIsKilled) {
    setup.stopWait = 300ms;
    RunningProgram running(PlaceTestProgram(dir.path(), "VelmorantDesktop"), {"ignore-term"});
    ASSERT_TRUE(running.WaitReady());
    PutDownload(PatternBytes(100, 15));

    EXPECT_EQ(RunInstall(), updater::kExitOk);
    EXPECT_TRUE(EndedBy(running.WaitExit(5s), SIGKILL));
    EXPECT_EQ(ReadFile(mainExe()), PatternBytes(100, 15));
}

TEST_F(Install, MainProgramWhoseFileWasAlreadyReplacedIsStillFound) {
    RunningProgram running(PlaceTestProgram(dir.path(), "VelmorantDesktop"));
    ASSERT_TRUE(running.WaitReady());
    // Its executable link now reads ".../VelmorantDesktop (deleted)".
    WriteFile(dir / "other", {'x'});
    fs::rename(dir / "other", mainExe());
    PutDownload(PatternBytes(100, 20));

    EXPECT_EQ(RunInstall(), updater::kExitOk);
    EXPECT_TRUE(EndedBy(running.WaitExit(5s), SIGTERM));
    EXPECT_EQ(ReadFile(mainExe()), PatternBytes(100, 20));
}

TEST_F(Install, OnlyTheExactNameIsStopped) {
    RunningProgram otherCase(PlaceTestProgram(dir.path(), "velmorantdesktop"));
    RunningProgram longer(PlaceTestProgram(dir.path(), "VelmorantDesktop2"));
    ASSERT_TRUE(otherCase.WaitReady());
    ASSERT_TRUE(longer.WaitReady());
    PutDownload(PatternBytes(100, 16));

    EXPECT_EQ(RunInstall(), updater::kExitOk);
    EXPECT_TRUE(otherCase.Running());
    EXPECT_TRUE(longer.Running());
    EXPECT_EQ(ReadFile(mainExe()), PatternBytes(100, 16));
}

TEST_F(Install, FirstInstallWithoutFollowUpProgramSucceedsAndIsExecutable) {
    PutDownload(PatternBytes(100, 17));
    EXPECT_EQ(RunInstall(), updater::kExitOk);
    EXPECT_EQ(ReadFile(mainExe()), PatternBytes(100, 17));
    struct stat st {};
    ASSERT_EQ(::stat(mainExe().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    EXPECT_TRUE(ListDir(updated()).empty());
}

TEST_F(Install, FailedReplacementIsReportedAndKeepsTheDownload) {
    // A folder in the executable's place cannot be replaced by a file.
    fs::create_directories(mainExe());
    WriteFile(mainExe() / "inside", {'k'});
    PlaceTestProgram(dir.path(), "kxupdated");
    PutDownload(PatternBytes(100, 18));

    EXPECT_EQ(RunInstall(), updater::kExitInstallFailed);
    EXPECT_EQ(ListDir(mainExe()), std::vector<std::string>{"inside"});
    EXPECT_EQ(ReadFile(updated() / "kx"), PatternBytes(100, 18));
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(fs::exists(followUpMarker()));
}

TEST_F(Install, DownloadOnAnotherFilesystemIsCopiedIntoPlace) {
    // "Updated" as a tmpfs mount of its own: the rename cannot cross, the copy takes over. The mount
    // lives in a child's private mount namespace and goes with it.
    WriteFile(mainExe(), {'o', 'l', 'd'});
    fs::create_directories(updated());
    const auto result = failtest::RunInChild([&] {
        if (!failtest::EnterPrivateMountNamespace() || !failtest::MountSmallTmpfs(updated(), 1 << 20))
            return failtest::kChildUnsupported;
        WriteFile(updated() / "kx", PatternBytes(130000, 19));
        if (RunInstall() != updater::kExitOk) return 1;
        if (!ListDir(updated()).empty()) return 2;
        return 0;
    });
    if (result.exited && result.code == failtest::kChildUnsupported) GTEST_SKIP() << "no private mounts here";
    ASSERT_TRUE(result.exited && result.code == 0) << result.describe();
    EXPECT_EQ(ReadFile(mainExe()), PatternBytes(130000, 19));
    EXPECT_EQ(ListDir(dir.path()), (std::vector<std::string>{"Updated", "VelmorantDesktop"}));
}

// Whoever can make a link beside the updater must not choose what gets installed: a linked
// "Updated" folder or a linked download is refused before anything is stopped or replaced.
TEST_F(Install, LinkedUpdatedFolderOrDownloadIsRefused) {
    TempDir elsewhere;
    WriteFile(elsewhere / "kx", PatternBytes(100, 30));
    PlaceTestProgram(dir.path(), "kxupdated");
    RunningProgram running(PlaceTestProgram(dir.path(), "VelmorantDesktop"));
    ASSERT_TRUE(running.WaitReady());
    const auto runningBytes = ReadFile(mainExe());

    const struct {
        const char* name;
        bool linkFolder;
    } cases[] = {{"Updated is a link to a folder holding kx", true},
                 {"Updated/kx is a link to a file", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(updated());
        if (c.linkFolder) {
            fs::create_directory_symlink(elsewhere.path(), updated());
        } else {
            fs::create_directories(updated());
            fs::create_symlink(elsewhere / "kx", updated() / "kx");
        }
        EXPECT_EQ(RunInstall(), updater::kExitInstallFailed);
        EXPECT_TRUE(running.Running());
        EXPECT_EQ(ReadFile(mainExe()), runningBytes);
        EXPECT_EQ(ReadFile(elsewhere / "kx"), PatternBytes(100, 30));
    }
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(fs::exists(followUpMarker()));
}

// A download replaces a linked "Updated" folder with a real one and leaves the link's target alone.
TEST_F(Install, DownloadReplacesALinkedUpdatedFolder) {
    TempDir elsewhere;
    WriteFile(elsewhere / "kx", PatternBytes(100, 32));
    fs::create_directory_symlink(elsewhere.path(), updated());
    updatertest::EndpointScript script;
    script.reply = "{\"Size\":1000}\r\n";
    script.payload = PatternBytes(1000, 33);
    updatertest::FakeUpdateEndpoint endpoint(script);
    setup.port = endpoint.port();
    const std::string download[] = {"Download"};
    ASSERT_EQ(updater::RunUpdater(download, setup), updater::kExitOk);
    EXPECT_FALSE(fs::is_symlink(updated()));
    EXPECT_EQ(ReadFile(updated() / "kx"), script.payload);
    EXPECT_EQ(ListDir(elsewhere.path()), std::vector<std::string>{"kx"});
    EXPECT_EQ(ReadFile(elsewhere / "kx"), PatternBytes(100, 32));
    EXPECT_EQ(RunInstall(), updater::kExitOk);
    EXPECT_EQ(ReadFile(mainExe()), script.payload);
}

// Every running copy of the main program is stopped before its file is replaced, also one that
// ignores SIGTERM, within the stop bound.
TEST_F(Install, EveryRunningMainProgramIsStopped) {
    setup.stopWait = 500ms;
    const fs::path exe = PlaceTestProgram(dir.path(), "VelmorantDesktop");
    RunningProgram first(exe);
    RunningProgram second(exe);
    RunningProgram stubborn(exe, {"ignore-term"});
    RunningProgram third(exe);
    for (RunningProgram* p : {&first, &second, &stubborn, &third}) ASSERT_TRUE(p->WaitReadyThisCopy());
    PutDownload(PatternBytes(100, 34));

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(RunInstall(), updater::kExitOk);
    // The stubborn copy would keep the install waiting for good: the stop bound ends the wait for it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, testsupport::LoadProofBound(setup.stopWait));
    EXPECT_TRUE(EndedBy(first.WaitExit(5s), SIGTERM));
    EXPECT_TRUE(EndedBy(second.WaitExit(5s), SIGTERM));
    EXPECT_TRUE(EndedBy(third.WaitExit(5s), SIGTERM));
    EXPECT_TRUE(EndedBy(stubborn.WaitExit(5s), SIGKILL));
    EXPECT_EQ(ReadFile(mainExe()), PatternBytes(100, 34));
}

// An updater run by root stops root's main program only: another user's program of the same name,
// from the same file, keeps running.
TEST_F(Install, OnlyTheProgramsOfTheUserWhoRunsItAreStopped) {
    if (::getuid() != 0) GTEST_SKIP() << "starting a program as another user needs root";
    fs::permissions(dir.path(), fs::perms::all);
    const fs::path exe = PlaceTestProgram(dir.path(), "VelmorantDesktop");
    fs::permissions(exe, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    RunningProgram own(exe);
    RunningProgram others(exe, {}, updatertest::kOtherUser);
    ASSERT_TRUE(own.WaitReadyThisCopy());
    ASSERT_TRUE(others.WaitReadyThisCopy());
    PutDownload(PatternBytes(100, 35));

    EXPECT_EQ(RunInstall(), updater::kExitOk);
    EXPECT_TRUE(EndedBy(own.WaitExit(5s), SIGTERM));
    EXPECT_TRUE(others.Running());
    EXPECT_EQ(ReadFile(mainExe()), PatternBytes(100, 35));
}

// The main program marks itself not dumpable, which hides its executable link from an updater
// that runs unprivileged as the same user: the updater still finds it and stops it.
TEST_F(Install, MainProgramMarkedNotDumpableIsStoppedByAnUnprivilegedUpdater) {
    fs::permissions(dir.path(), fs::perms::all);
    const fs::path exe = PlaceTestProgram(dir.path(), "VelmorantDesktop");
    fs::permissions(exe, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    PutDownload(PatternBytes(100, 36));
    // The download is the updater's user's own, as its own download would be.
    if (::getuid() == 0) {
        const uid_t id = updatertest::kOtherUser;
        ASSERT_EQ(::chown(updated().c_str(), id, id), 0);
        ASSERT_EQ(::chown((updated() / "kx").c_str(), id, id), 0);
    }
    const auto result = failtest::RunInChild([&] {
        if (::getuid() == 0) {
            const uid_t id = updatertest::kOtherUser;
            if (::setgroups(0, nullptr) != 0 || ::setresgid(id, id, id) != 0 || ::setresuid(id, id, id) != 0)
                return failtest::kChildSetupFailed;
        }
        RunningProgram marked(exe, {"not-dumpable"});
        if (!marked.WaitReadyThisCopy()) return 1;
        if (RunInstall() != updater::kExitOk) return 2;
        return EndedBy(marked.WaitExit(5s), SIGTERM) ? 0 : 3;
    });
    ASSERT_TRUE(result.exited && result.code == 0) << result.describe();
    EXPECT_EQ(ReadFile(mainExe()), PatternBytes(100, 36));
}

}  // namespace
