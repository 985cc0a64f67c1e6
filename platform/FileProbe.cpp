#include "platform/FileProbe.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino, static_cast<int64_t>(st.st_size), st.st_mtim};
}

int ReadFailureReason(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return errno;
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (!S_ISREG(st.st_mode)) return ENODEV;  // a pipe, socket or device: not a file's content
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno;
    ::close(fd);
    return EIO;
}

int WriteFailureReason(const std::filesystem::path& dir, int fallback) {
    const std::filesystem::path d = dir.empty() ? std::filesystem::path(".") : dir;
    struct statvfs vfs {};
    if (::statvfs(d.c_str(), &vfs) != 0) return errno;
    if (vfs.f_flag & ST_RDONLY) return EROFS;
    if (::access(d.c_str(), W_OK) != 0) return errno;
    // Less than a few blocks left: the write ran out of space (a reserve for the superuser aside).
    constexpr uint64_t kNearlyFull = uint64_t{64} << 10;
    if (static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize < kNearlyFull) return ENOSPC;
    return fallback ? fallback : EIO;
}

}  // namespace platform
