#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/updater/FakeUpdateEndpoint.h"
#include "tests/updater/UpdaterTestSupport.h"
#include "updater/Updater.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ListDir;
using testsupport::PatternBytes;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

updater::UpdaterSetup SetupIn(const TempDir& dir) {
    updater::UpdaterSetup setup;
    setup.exeFolder = dir.path();
    setup.onlyStopIn = dir.path();
    setup.port = updatertest::ClosedPort();
    return setup;
}

TEST(CommandLine, OnlyTheExactVerbsDoAnything) {
    const struct {
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {{}, updater::kExitOk},
        {{"download"}, updater::kExitRefused},
        {{"INSTALL"}, updater::kExitRefused},
        {{"Install "}, updater::kExitRefused},
        {{"Update", "Install"}, updater::kExitRefused},
        {{""}, updater::kExitRefused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args[0]);
        TempDir dir;
        updatertest::PlaceTestProgram(dir.path(), "kxupdated");
        EXPECT_EQ(updater::RunUpdater(c.args, SetupIn(dir)), c.code);
        EXPECT_EQ(ListDir(dir.path()), std::vector<std::string>{"kxupdated"});  // not even "Updated"
    }
}

TEST(CommandLine, OnlyTheFirstArgumentCounts) {
    TempDir dir;
    fs::create_directories(dir / "Updated");
    WriteFile(dir / "Updated" / "kx", PatternBytes(10, 1));
    // A Download would fail on the closed port; the Install runs alone.
    const std::vector<std::string> args{"Install", "Download"};
    EXPECT_EQ(updater::RunUpdater(args, SetupIn(dir)), updater::kExitOk);
    EXPECT_EQ(ReadFile(dir / "VelmorantDesktop"), PatternBytes(10, 1));
}

TEST(CommandLine, TheProgramEndsWithItsExitCodes) {
    using updatertest::RunToEnd;
    auto none = RunToEnd(UPDATER_EXECUTABLE, {});
    ASSERT_TRUE(none && WIFEXITED(*none));
    EXPECT_EQ(WEXITSTATUS(*none), 0);

    // 999 keeps its low 8 bits on Linux.
    auto unknown = RunToEnd(UPDATER_EXECUTABLE, {"Upgrade"});
    ASSERT_TRUE(unknown && WIFEXITED(*unknown));
    EXPECT_EQ(WEXITSTATUS(*unknown), 231);

    // A copy with nothing downloaded beside it refuses to install (997 seen as 229) and changes nothing.
    TempDir dir;
    const fs::path copy = dir / "VelmorantUpdater";
    fs::copy_file(UPDATER_EXECUTABLE, copy);
    auto install = RunToEnd(copy, {"Install"});
    ASSERT_TRUE(install && WIFEXITED(*install));
    EXPECT_EQ(WEXITSTATUS(*install), 229);
    EXPECT_EQ(ListDir(dir.path()), std::vector<std::string>{"VelmorantUpdater"});
}

}  // namespace
