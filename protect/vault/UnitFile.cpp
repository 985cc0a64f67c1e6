#include "protect/vault/UnitFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vault {

bool UnitFile::Open(const std::filesystem::path& p, bool writable) {
    fd_.reset(::open(p.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOFOLLOW));
    if (!fd_.valid()) return false;
    struct stat st {};
    if (::fstat(fd_.get(), &st) != 0 || !S_ISREG(st.st_mode) || ::flock(fd_.get(), LOCK_EX | LOCK_NB) != 0) {
        fd_.reset();
        return false;
    }
    return true;
}

bool UnitFile::Adopt(int fd) {
    fd_.reset(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    if (!fd_.valid() || ::flock(fd_.get(), LOCK_EX | LOCK_NB) != 0) {
        fd_.reset();
        return false;
    }
    return true;
}

bool UnitFile::ReadAt(int64_t off, void* dst, size_t n) const {
    return off >= 0 && platform::ReadFullAt(fd_.get(), off, dst, n) == static_cast<int64_t>(n);
}

bool UnitFile::WriteAt(int64_t off, const void* src, size_t n) const {
    const auto* p = static_cast<const uint8_t*>(src);
    while (n > 0) {
        const ssize_t k = ::pwrite(fd_.get(), p, n, off);
        if (k < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (k == 0) return false;
        p += k;
        off += k;
        n -= static_cast<size_t>(k);
    }
    return true;
}

bool UnitFile::Sync() const {
    return ::fdatasync(fd_.get()) == 0;
}

}  // namespace vault
