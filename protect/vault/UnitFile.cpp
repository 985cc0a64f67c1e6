#include "protect/vault/UnitFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <span>
#include <vector>

#include "cipher/Digest.h"

namespace vault {

UnitError ErrorFromErrno(int err) {
    switch (err) {
        case ENOENT:
        case ENOTDIR:
            return UnitError::kMissing;
        case EWOULDBLOCK:
            return UnitError::kInUse;
        case EROFS:
            return UnitError::kReadOnly;
        case EACCES:
        case EPERM:
            return UnitError::kNoPermission;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return UnitError::kNoSpace;
        case ELOOP:
        case EISDIR:
        case ENXIO:
            return UnitError::kNotAUnit;
        default:
            return UnitError::kIo;
    }
}

bool UnitFile::Open(const std::filesystem::path& p, bool writable) {
    fd_.reset(::open(p.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOFOLLOW));
    if (!fd_.valid()) {
        error_ = errno;
        return false;
    }
    struct stat st {};
    if (::fstat(fd_.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error_ = EISDIR;
        fd_.reset();
        return false;
    }
    if (::flock(fd_.get(), LOCK_EX | LOCK_NB) != 0) {
        error_ = errno;
        fd_.reset();
        return false;
    }
    return true;
}

bool UnitFile::Adopt(int fd) {
    fd_.reset(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    if (!fd_.valid() || ::flock(fd_.get(), LOCK_EX | LOCK_NB) != 0) {
        error_ = errno;
        fd_.reset();
        return false;
    }
    return true;
}

bool UnitFile::ReadAt(int64_t off, void* dst, size_t n) const {
    errno = 0;
    if (off >= 0 && platform::ReadFullAt(fd_.get(), off, dst, n) == static_cast<int64_t>(n)) return true;
    error_ = errno;
    return false;
}

bool UnitFile::WriteAt(int64_t off, const void* src, size_t n) const {
    const auto* p = static_cast<const uint8_t*>(src);
    while (n > 0) {
        const ssize_t k = ::pwrite(fd_.get(), p, n, off);
        if (k < 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            return false;
        }
        if (k == 0) {
            error_ = ENOSPC;  // nothing written and no reason given: the device took no more
            return false;
        }
        p += k;
        off += k;
        n -= static_cast<size_t>(k);
    }
    return true;
}

bool UnitFile::Sync() const {
    if (::fdatasync(fd_.get()) == 0) return true;
    error_ = errno;
    return false;
}

bool UnitFile::Identity(uint64_t& device, uint64_t& inode) const {
    struct stat st {};
    if (::fstat(fd_.get(), &st) != 0) {
        error_ = errno;
        return false;
    }
    device = static_cast<uint64_t>(st.st_dev);
    inode = static_cast<uint64_t>(st.st_ino);
    return true;
}

QByteArray UnitFile::Digest(int64_t off, int64_t n) const {
    if (n < 0) return {};
    std::vector<uint8_t> bytes(static_cast<size_t>(n));
    if (!ReadAt(off, bytes.data(), bytes.size())) return {};
    return Sha256(bytes.data(), bytes.size());
}

// The processor's SHA instructions through OpenSSL: a large unit's directory is hashed at every open
// and save, where Qt's portable SHA-256 took several times as long.
QByteArray Sha256(const uint8_t* p, size_t n) {
    const std::array<uint8_t, 32> d = ::Sha256(std::span<const uint8_t>(p, n));
    return QByteArray(reinterpret_cast<const char*>(d.data()), static_cast<qsizetype>(d.size()));
}

}  // namespace vault
