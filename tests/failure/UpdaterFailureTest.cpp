// The updater on a full disk: a download that cannot be stored leaves no "kx" and nothing beside
// it; an install that cannot copy the download into place leaves the installed program as it was.
#include <gtest/gtest.h>

#include <string>

#include "tests/failure/ChildRun.h"
#include "tests/support/TestSupport.h"
#include "tests/updater/FakeUpdateEndpoint.h"
#include "updater/Updater.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using failtest::ChildLimits;
using failtest::ChildResult;
using failtest::RunInChild;
using testsupport::ListDir;
using testsupport::PatternBytes;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// Child codes beyond the updater's own exit codes (which are above 200 once cut to 8 bits).
enum : int { kGood = 0, kWrongExit = 1, kLeftovers = 2, kOldChanged = 3 };

class UpdaterFailure : public ::testing::Test {
  protected:
    UpdaterFailure() {
        setup.exeFolder = app();
        setup.onlyStopIn = app();
        setup.connectTimeout = 5s;
        setup.readTimeout = 10s;
        setup.stopWait = 1s;
        fs::create_directories(app());
    }
    int Run(const char* verb) {
        const std::string args[] = {verb};
        return updater::RunUpdater(args, setup);
    }
    fs::path app() const { return dir / "app"; }
    fs::path updated() const { return app() / "Updated"; }

    TempDir dir;
    updater::UpdaterSetup setup;
};

// A file-size limit below the download's size, and a small tmpfs holding the updater's folder.
TEST_F(UpdaterFailure, DownloadOnAFullDiskLeavesNoDownload) {
    const struct {
        const char* name;
        uint64_t fileSize;
        uint64_t tmpfs;
    } cases[] = {{"file-size limit of 1 byte", 1, 0},
                 {"file-size limit of 100000 bytes", 100000, 0},
                 {"a 64 KiB tmpfs", 0, 64 * 1024}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        updatertest::EndpointScript script;
        script.reply = "{\"Size\":200000}\r\n";
        script.payload = PatternBytes(200000, 51);
        updatertest::FakeUpdateEndpoint endpoint(script);
        setup.port = endpoint.port();
        ChildLimits limits;
        limits.fileSize = c.fileSize;
        const ChildResult r = RunInChild(
            [&] {
                if (c.tmpfs > 0 &&
                    (!failtest::EnterPrivateMountNamespace() || !failtest::MountSmallTmpfs(app(), c.tmpfs)))
                    return failtest::kChildUnsupported;
                if (Run("Download") != updater::kExitDownloadFailed) return int{kWrongExit};
                // Judged in the child: a tmpfs goes with it.
                if (!ListDir(app()).empty() && ListDir(app()) != std::vector<std::string>{"Updated"})
                    return int{kLeftovers};
                if (fs::exists(updated()) && !ListDir(updated()).empty()) return int{kLeftovers};
                return int{kGood};
            },
            limits);
        if (r.exited && r.code == failtest::kChildUnsupported) continue;
        EXPECT_TRUE(r.exited && r.code == kGood) << r.describe();
    }
}

// "Updated" on a filesystem of its own, so the download is copied into place; the copy does not fit.
TEST_F(UpdaterFailure, InstallThatCannotCopyIntoPlaceKeepsTheInstalledProgram) {
    const std::vector<uint8_t> installed = PatternBytes(10000, 52);
    const std::vector<uint8_t> download = PatternBytes(200000, 53);
    for (const bool fileSizeLimit : {false, true}) {
        SCOPED_TRACE(fileSizeLimit ? "file-size limit" : "full tmpfs");
        ChildLimits limits;
        limits.fileSize = fileSizeLimit ? 4096 : 0;
        limits.armedByCall = true;
        const ChildResult r = RunInChild(
            [&] {
                if (!failtest::EnterPrivateMountNamespace() ||
                    !failtest::MountSmallTmpfs(app(), fileSizeLimit ? 4 << 20 : 64 * 1024))
                    return failtest::kChildUnsupported;
                WriteFile(app() / "VelmorantDesktop", installed);
                fs::create_directories(updated());
                if (!failtest::MountSmallTmpfs(updated(), 1 << 20)) return failtest::kChildUnsupported;
                WriteFile(updated() / "kx", download);
                failtest::ApplyLimits();
                if (Run("Install") != updater::kExitInstallFailed) return int{kWrongExit};
                failtest::LiftLimits();
                if (ReadFile(app() / "VelmorantDesktop") != installed) return int{kOldChanged};
                if (ListDir(app()) != std::vector<std::string>{"Updated", "VelmorantDesktop"})
                    return int{kLeftovers};
                if (ReadFile(updated() / "kx") != download) return int{kOldChanged};
                return int{kGood};
            },
            limits);
        if (r.exited && r.code == failtest::kChildUnsupported) GTEST_SKIP() << "no private mounts here";
        EXPECT_TRUE(r.exited && r.code == kGood) << r.describe();
    }
}

}  // namespace
