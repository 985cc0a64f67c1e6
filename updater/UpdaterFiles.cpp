#include "updater/UpdaterFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

namespace updater {
namespace fs = std::filesystem;

fs::path OwnExecutableFolder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) return {};
    return self.parent_path();
}

bool ResetFolder(const fs::path& folder) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    return fs::is_directory(fs::symlink_status(folder, ec));
}

platform::FileHandle OpenFolderNoFollow(const fs::path& folder) {
    return platform::FileHandle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

bool SyncFolder(int folderFd) {
    return folderFd >= 0 && ::fsync(folderFd) == 0;
}

}  // namespace updater
