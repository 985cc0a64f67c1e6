#include "updater/Updater.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <span>
#include <system_error>
#include <vector>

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

bool HasCompleteDownload(const Tdm& dm) {
    if (dm.setup().exeFolder.empty()) return false;
    struct stat st {};
    return ::lstat(dm.downloadPath().c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

bool StopMainProgram(const Tdm& dm) {
    fs::path onlyIn = dm.setup().onlyStopIn;
    if (!onlyIn.empty()) {
        std::error_code ec;
        onlyIn = fs::weakly_canonical(onlyIn, ec);
        if (ec) return false;
    }
    const ProcessHandle process = FindProcessByName(kMainProgramName, onlyIn);
    return StopProcess(process, dm.setup().stopWait);
}

namespace {

// Copies the download to a sibling of the target and renames it over the target; for an "Updated"
// folder that lies on another filesystem than the executable.
bool CopyOver(const fs::path& from, const fs::path& target, mode_t mode) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (in < 0) return false;
    PartialFile out(target.parent_path());
    bool ok = out.ok() && out.SetMode(mode);
    std::vector<uint8_t> buf(64000);
    while (ok) {
        const ssize_t n = ::read(in, buf.data(), buf.size());
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        ok = out.Write(std::span<const uint8_t>(buf.data(), static_cast<size_t>(n)));
    }
    ::close(in);
    return ok && out.Commit(target);
}

}  // namespace

bool InstallUpdate(const Tdm& dm) {
    if (dm.setup().exeFolder.empty()) return false;
    const fs::path download = dm.downloadPath();
    const fs::path target = dm.mainExecutable();

    struct stat st {};
    if (::lstat(download.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // The installed program keeps the permissions of the one it replaces, and is always runnable.
    mode_t mode = 0755;
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) mode = (old.st_mode & 0777) | S_IXUSR;
    if (::chmod(download.c_str(), mode) != 0) return false;

    // rename replaces the target in one step: there is never a moment without a main executable.
    if (::rename(download.c_str(), target.c_str()) != 0) {
        if (errno != EXDEV || !CopyOver(download, target, mode)) return false;
        ::unlink(download.c_str());
    }
    SyncFolder(target.parent_path());
    ResetFolder(dm.updateFolder());
    return true;
}

void LaunchPostUpdate(const Tdm& dm) {
    if (dm.setup().exeFolder.empty()) return;
    StartDetached(dm.followUpProgram());
}

}  // namespace updater
