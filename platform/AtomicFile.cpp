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
#include "platform/Random.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// ".velmorant-out-" + 8 hex digits of the writer's process id + "-" + 16 random hex digits.
constexpr char kSiblingPrefix[] = ".velmorant-out-";
constexpr size_t kSiblingPrefixLength = sizeof kSiblingPrefix - 1;
constexpr size_t kSiblingLength = kSiblingPrefixLength + 8 + 1 + 16;

// A sibling whose writer is gone is left alone this long after its last write, in case the folder
// is shared with another machine where that process id means nothing.
constexpr time_t kIdleBeforeSweep = 60;
// Past this, a sibling is stale whoever wrote it (process ids are reused).
constexpr time_t kAbandoned = 24 * 60 * 60;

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

std::string SiblingName() {
    static const char hex[] = "0123456789abcdef";
    std::string name = kSiblingPrefix;
    const auto pid = static_cast<uint32_t>(::getpid());
    for (int shift = 28; shift >= 0; shift -= 4) name += hex[(pid >> shift) & 15];
    name += '-';
    uint8_t random[8];
    RandomBytes(random);
    for (const uint8_t b : random) {
        name += hex[b >> 4];
        name += hex[b & 15];
    }
    return name;
}

bool IsHex(const std::string& s, size_t from, size_t count) {
    for (size_t i = from; i < from + count; ++i) {
        const char c = s[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

bool ProcessAlive(pid_t pid) {
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

// A folder is swept at most once a minute by this process: a sibling only becomes stale after a
// minute without writes, and a job that writes thousands of outputs into one folder would otherwise
// list it thousands of times.
constexpr auto kSweepInterval = std::chrono::seconds(60);
constexpr size_t kSweptFoldersKept = 4096;

bool SweepDue(const fs::path& dir) {
    static std::mutex lock;
    static std::map<std::string, std::chrono::steady_clock::time_point> swept;
    const auto now = std::chrono::steady_clock::now();
    std::error_code ec;
    fs::path key = fs::absolute(dir, ec);
    if (ec) key = dir;
    std::lock_guard<std::mutex> guard(lock);
    auto [it, fresh] = swept.try_emplace(key.lexically_normal().string(), now);
    if (!fresh) {
        if (now - it->second < kSweepInterval) return false;
        it->second = now;
    } else if (swept.size() > kSweptFoldersKept) {
        swept.clear();
        swept.emplace(key.lexically_normal().string(), now);
    }
    return true;
}

}  // namespace

bool IsOutputSiblingName(const std::string& name) {
    return name.size() == kSiblingLength && name.compare(0, kSiblingPrefixLength, kSiblingPrefix) == 0 &&
           IsHex(name, kSiblingPrefixLength, 8) && name[kSiblingPrefixLength + 8] == '-' &&
           IsHex(name, kSiblingPrefixLength + 9, 16);
}

void SweepStaleOutputSiblings(const fs::path& dir) {
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return;
    const time_t now = ::time(nullptr);
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return;
        const std::string name = it->path().filename().string();
        if (!IsOutputSiblingName(name)) continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        const time_t idle = now - st.st_mtime;
        const auto pid = static_cast<pid_t>(std::stoul(name.substr(kSiblingPrefixLength, 8), nullptr, 16));
        if (idle >= kAbandoned || (idle >= kIdleBeforeSweep && !ProcessAlive(pid)))
            ::unlink(it->path().c_str());
    }
}

AtomicOutput::AtomicOutput(fs::path target) : target_(std::move(target)) {
    const fs::path dir = FolderOf(target_);
    if (SweepDue(dir)) SweepStaleOutputSiblings(dir);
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
    for (int attempt = 0; attempt < 16; ++attempt) {
        fs::path p = dir / SiblingName();
        const int fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            fd_ = fd;
            named_ = p;
            temp_ = std::move(p);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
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
            const fs::path p = dir / SiblingName();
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
