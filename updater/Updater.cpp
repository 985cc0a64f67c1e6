#include "updater/Updater.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <span>
#include <system_error>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/FileIo.h"
#include "updater/ProcessControl.h"
#include "updater/UpdaterFiles.h"

namespace updater {
namespace fs = std::filesystem;

UpdaterSetup DefaultSetup() {
    UpdaterSetup setup;
    setup.exeFolder = OwnExecutableFolder();
    return setup;
}

int RunUpdater(std::span<const std::string> args, const UpdaterSetup& setup) {
    if (args.empty()) return kExitOk;
    const std::string& verb = args.front();
    if (verb == "Download") {
        try {
            Tdm dm(setup);
            return DownloadUpdate(dm);
        } catch (...) {
            return kExitDownloadFailed;
        }
    }
    if (verb == "Install") {
        try {
            const Tdm dm(setup);
            // Checked first, so that the running main program is not stopped for nothing.
            if (!HasCompleteDownload(dm) || !StopMainProgram(dm) || !InstallUpdate(dm))
                return kExitInstallFailed;
            LaunchPostUpdate(dm);
            return kExitOk;
        } catch (...) {
            return kExitInstallFailed;
        }
    }
    return kExitRefused;
}

namespace {

// Rounds of looking for the main program: one that starts while the others are being stopped is
// caught by the next round, and a program that keeps coming back ends the install after the last.
constexpr int kStopRounds = 3;

// The download as a regular file inside a real "Updated" folder. A link in either place is refused:
// whoever can make one beside the updater must not choose what gets installed.
bool StatDownload(int updatedFd, struct stat& st) {
    return updatedFd >= 0 && ::fstatat(updatedFd, kDownloadName, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(st.st_mode);
}

// Copies the open download to a sibling of the target and renames it over the target; for an
// "Updated" folder that lies on another filesystem than the executable.
bool CopyOver(int from, const fs::path& target, mode_t mode) {
    platform::AtomicOutput out(target);
    bool ok = out.ok() && ::fchmod(out.fd(), mode) == 0;
    std::vector<uint8_t> buf(64000);
    while (ok) {
        const int64_t n = platform::ReadFull(from, buf.data(), buf.size());
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = platform::WriteAll(out.fd(), buf.data(), static_cast<size_t>(n));
    }
    return ok && out.Commit();
}

}  // namespace

bool HasCompleteDownload(const Tdm& dm) {
    if (dm.setup().exeFolder.empty()) return false;
    const platform::FileHandle updated = OpenFolderNoFollow(dm.updateFolder());
    struct stat st {};
    return StatDownload(updated.get(), st) && st.st_size > 0;
}

bool StopMainProgram(const Tdm& dm) {
    fs::path onlyIn = dm.setup().onlyStopIn;
    if (!onlyIn.empty()) {
        std::error_code ec;
        onlyIn = fs::weakly_canonical(onlyIn, ec);
        if (ec) return false;
    }
    for (int round = 0; round < kStopRounds; ++round) {
        const std::vector<ProcessHandle> running = FindProcessesByName(kMainProgramName, onlyIn);
        if (running.empty()) return true;
        if (!StopProcesses(running, dm.setup().stopWait)) return false;
    }
    return FindProcessesByName(kMainProgramName, onlyIn).empty();
}

bool InstallUpdate(const Tdm& dm) {
    if (dm.setup().exeFolder.empty()) return false;
    const platform::FileHandle updated = OpenFolderNoFollow(dm.updateFolder());
    const platform::FileHandle exeFolder(
        ::open(dm.setup().exeFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat st {};
    if (!exeFolder.valid() || !StatDownload(updated.get(), st)) return false;
    const platform::FileHandle download(
        ::openat(updated.get(), kDownloadName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!download.valid()) return false;

    // The installed program keeps the permissions of the one it replaces, and is always runnable.
    mode_t mode = 0755;
    struct stat old {};
    if (::fstatat(exeFolder.get(), kMainProgramName, &old, 0) == 0 && S_ISREG(old.st_mode))
        mode = (old.st_mode & 0777) | S_IXUSR;
    if (::fchmod(download.get(), mode) != 0) return false;

    // rename replaces the target in one step: there is never a moment without a main executable.
    if (::renameat(updated.get(), kDownloadName, exeFolder.get(), kMainProgramName) != 0) {
        if (errno != EXDEV || !CopyOver(download.get(), dm.mainExecutable(), mode)) return false;
        ::unlinkat(updated.get(), kDownloadName, 0);
    }
    SyncFolder(exeFolder.get());
    ResetFolder(dm.updateFolder());
    return true;
}

void LaunchPostUpdate(const Tdm& dm) {
    if (dm.setup().exeFolder.empty()) return;
    StartDetached(dm.followUpProgram());
}

}  // namespace updater
