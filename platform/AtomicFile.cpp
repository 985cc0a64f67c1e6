#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/FileIo.h"
#include "platform/TempFiles.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

fs::path FolderOf(const fs::path& target) {
    const fs::path dir = target.parent_path();
    return dir.empty() ? fs::path(".") : dir;
}

void SyncDir(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool IsOutputSiblingName(const std::string& name) {
    return IsSiblingWorkName(name);
}

void SweepStaleOutputSiblings(const fs::path& dir) {
    SweepSiblingWorkFiles(dir);
}

AtomicOutput::AtomicOutput(fs::path target) : target_(std::move(target)) {
    const fs::path dir = FolderOf(target_);
    PrepareSiblingFolder(dir);
    if (!CreateUnnamed(dir)) CreateNamed(dir);
}

bool AtomicOutput::CreateUnnamed(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) return false;  // not supported here: a named sibling instead
    // The unnamed file is reached by path through /proc, both by callers and for linkat at commit.
    fs::path proc = "/proc/self/fd/" + std::to_string(fd);
    struct stat by_fd {
    }, by_path{};
    if (::fstat(fd, &by_fd) != 0 || ::stat(proc.c_str(), &by_path) != 0 || by_fd.st_ino != by_path.st_ino) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    temp_ = std::move(proc);
    return true;
}

bool AtomicOutput::CreateNamed(const fs::path& dir) {
    auto work = WorkFile::Sibling(dir, true);
    if (!work) return false;
    named_ = work->path();
    temp_ = named_;
    fd_ = work->TakeFd();
    work->Keep();  // this object removes it
    return true;
}

AtomicOutput::~AtomicOutput() {
    Discard();
}

void AtomicOutput::Discard() {
    if (!named_.empty()) ::unlink(named_.c_str());
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    named_.clear();
    temp_.clear();
}

bool SyncFile(const fs::path& p) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

bool AtomicOutput::Commit() {
    if (fd_ < 0 || ::fsync(fd_) != 0) return false;
    const fs::path dir = FolderOf(target_);
    if (named_.empty()) {
        // Give the unnamed file a sibling name, then move it over the target in one step (linkat
        // cannot replace an existing name).
        for (int attempt = 0; attempt < 16 && named_.empty(); ++attempt) {
            const fs::path p = dir / NewSiblingWorkName();
            if (::linkat(AT_FDCWD, temp_.c_str(), AT_FDCWD, p.c_str(), AT_SYMLINK_FOLLOW) == 0)
                named_ = p;
            else if (errno != EEXIST)
                return false;
        }
        if (named_.empty()) return false;
    }
    if (::rename(named_.c_str(), target_.c_str()) != 0) return false;
    named_.clear();
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    temp_.clear();
    SyncDir(dir);
    return closed;
}

bool MovePath(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    if (errno != EXDEV) return false;
    AtomicOutput out(to);
    if (!out.ok()) return false;
    FileHandle in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.valid()) return false;
    std::vector<uint8_t> buf(1 << 20);
    for (;;) {
        const int64_t n = ReadFull(in.get(), buf.data(), buf.size());
        if (n < 0) return false;
        if (n == 0) break;
        if (!WriteAll(out.fd(), buf.data(), static_cast<size_t>(n))) return false;
    }
    struct stat st {};
    if (::fstat(in.get(), &st) == 0) ::fchmod(out.fd(), st.st_mode & 07777);
    if (!out.Commit()) return false;
    return ::unlink(from.c_str()) == 0;
}

void IgnoreFileSizeSignal() {
    ::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace platform
