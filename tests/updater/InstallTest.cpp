#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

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

struct TempDirRemover {
    fs::path path;
    ~TempDirRemover() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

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
    // "Updated" as a link into a tmpfs: the rename cannot cross, the copy takes over.
    std::string templ = "/dev/shm/velmorant-updated-XXXXXX";
    if (!fs::is_directory("/dev/shm") || !::mkdtemp(templ.data())) GTEST_SKIP() << "no /dev/shm";
    const TempDirRemover remover{templ};
    struct stat a {
    }, b{};
    ASSERT_EQ(::stat(dir.path().c_str(), &a), 0);
    ASSERT_EQ(::stat(templ.c_str(), &b), 0);
    if (a.st_dev == b.st_dev) GTEST_SKIP() << "/dev/shm is on the same filesystem";
    fs::create_directory_symlink(templ, updated());
    WriteFile(fs::path(templ) / "kx", PatternBytes(130000, 19));
    WriteFile(mainExe(), {'o', 'l', 'd'});

    EXPECT_EQ(RunInstall(), updater::kExitOk);
    EXPECT_EQ(ReadFile(mainExe()), PatternBytes(130000, 19));
    EXPECT_FALSE(fs::exists(fs::path(templ) / "kx"));
    EXPECT_EQ(ListDir(dir.path()), (std::vector<std::string>{"Updated", "VelmorantDesktop"}));
}

}  // namespace
