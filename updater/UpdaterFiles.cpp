#include "updater/UpdaterFiles.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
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

bool SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

PartialFile::PartialFile(const fs::path& folder) {
    std::string templ = (folder / ".kx-partial-XXXXXX").string();
    fd_ = ::mkostemp(templ.data(), O_CLOEXEC);  // O_EXCL, mode 0600
    if (fd_ >= 0) path_ = templ;
}

PartialFile::~PartialFile() {
    Discard();
}

void PartialFile::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!path_.empty()) ::unlink(path_.c_str());
    path_.clear();
}

bool PartialFile::Write(std::span<const uint8_t> bytes) {
    if (fd_ < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return false;
        }
    }
    written_ += done;
    return true;
}

bool PartialFile::SetMode(mode_t mode) {
    return fd_ >= 0 && ::fchmod(fd_, mode) == 0;
}

bool PartialFile::Commit(const fs::path& target) {
    if (fd_ < 0) return false;
    const bool synced = ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced || !closed || ::rename(path_.c_str(), target.c_str()) != 0) {
        Discard();
        return false;
    }
    path_.clear();
    SyncFolder(target.parent_path());
    return true;
}

}  // namespace updater
