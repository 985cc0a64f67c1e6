#include "platform/TempFiles.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <vector>

#include "platform/FileIo.h"
#include "platform/Random.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

constexpr char kRunPrefix[] = "run-";
constexpr char kLockName[] = "lock";
constexpr char kPlacesName[] = "places";  // folders the run made siblings in, NUL-separated
constexpr size_t kIdLength = 16;

// ".velmorant-" + run id + "-" + 16 random hex digits + ".part".
constexpr char kSiblingPrefix[] = ".velmorant-";
constexpr size_t kSiblingPrefixLength = sizeof kSiblingPrefix - 1;
constexpr char kSiblingSuffix[] = ".part";
constexpr size_t kSiblingSuffixLength = sizeof kSiblingSuffix - 1;
constexpr size_t kSiblingLength = kSiblingPrefixLength + kIdLength + 1 + 16 + kSiblingSuffixLength;

// Older forms: ".velmorant-out-" + 8 hex of the writer's pid + "-" + 16 hex, and
// ".velmorant-XXXXXX.part".
constexpr char kOldOutPrefix[] = ".velmorant-out-";
constexpr size_t kOldOutPrefixLength = sizeof kOldOutPrefix - 1;
constexpr size_t kOldOutLength = kOldOutPrefixLength + 8 + 1 + 16;
constexpr size_t kOldPartLength = kSiblingPrefixLength + 6 + kSiblingSuffixLength;

// A sibling of a run this machine does not know is left alone this long after its last write, in
// case the folder is shared with another machine where that run is alive.
constexpr time_t kIdleBeforeSweep = 60;
// Older forms carry no run: past this, they are stale whoever wrote them.
constexpr time_t kOldFormIdle = 10 * 60;
constexpr time_t kAbandoned = 24 * 60 * 60;

std::string Hex(const uint8_t* bytes, size_t n) {
    static const char hex[] = "0123456789abcdef";
    std::string s;
    s.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        s += hex[bytes[i] >> 4];
        s += hex[bytes[i] & 15];
    }
    return s;
}

bool IsHex(const std::string& s, size_t from, size_t count) {
    if (from + count > s.size()) return false;
    for (size_t i = from; i < from + count; ++i) {
        const char c = s[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

bool IsAlnum(const std::string& s, size_t from, size_t count) {
    for (size_t i = from; i < from + count; ++i) {
        const char c = s[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
}

void EnsurePrivateDir(const fs::path& dir) {
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        throw std::runtime_error("cannot create the private work folder");
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        throw std::runtime_error("the private work folder is not ours");
    if ((st.st_mode & 077) != 0 && ::chmod(dir.c_str(), 0700) != 0)
        throw std::runtime_error("the private work folder is open to others");
}

fs::path DataHome() {
    const char* d = std::getenv("XDG_DATA_HOME");
    if (d && *d == '/') return fs::path(d);
    const char* h = std::getenv("HOME");
    std::string home = h && *h == '/' ? h : "";
    if (home.empty()) {
        const passwd* pw = ::getpwuid(::geteuid());
        if (pw && pw->pw_dir && *pw->pw_dir == '/') home = pw->pw_dir;
    }
    if (home.empty()) throw std::runtime_error("no data folder for the private work folder");
    return fs::path(home) / ".local" / "share";
}

// This process's run: its id always, its folder and lock once asked for. A forked child starts a
// run of its own.
struct Run {
    std::mutex lock;
    pid_t pid = 0;
    std::string id;
    fs::path dir;
    int lockFd = -1;
    int placesFd = -1;
    std::map<std::string, std::chrono::steady_clock::time_point> folders;  // last swept
    std::set<std::string> noted;  // the folders in the run folder's places file, each once
};

Run& TheRun() {
    static Run* run = new Run;  // never destroyed: used until the process's very end
    return *run;
}

// With run.lock held.
void Refresh(Run& run) {
    if (run.pid == ::getpid()) return;
    // In a forked child: the parent's lock and notes stay the parent's.
    if (run.lockFd >= 0) ::close(run.lockFd);
    if (run.placesFd >= 0) ::close(run.placesFd);
    run.lockFd = run.placesFd = -1;
    run.dir.clear();
    run.folders.clear();
    run.noted.clear();
    uint8_t raw[kIdLength / 2];
    RandomBytes(raw);
    run.id = Hex(raw, sizeof raw);
    run.pid = ::getpid();
}

// With run.lock held. Made again when it went (or the private folder moved): same id.
fs::path RunDirLocked(Run& run) {
    Refresh(run);
    const fs::path priv = PrivateTempDir();
    struct stat st {};
    if (!run.dir.empty() && run.dir.parent_path() == priv && ::lstat((run.dir / kLockName).c_str(), &st) == 0)
        return run.dir;
    if (run.lockFd >= 0) ::close(run.lockFd);
    if (run.placesFd >= 0) ::close(run.placesFd);
    run.lockFd = run.placesFd = -1;
    run.dir.clear();
    run.folders.clear();
    run.noted.clear();
    const fs::path dir = priv / (kRunPrefix + run.id);
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        throw std::runtime_error("cannot create the run folder");
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        throw std::runtime_error("the run folder is not ours");
    const int fd = ::open((dir / kLockName).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (fd >= 0) ::close(fd);
        throw std::runtime_error("cannot lock the run folder");
    }
    run.lockFd = fd;
    run.dir = dir;
    // A program that ends normally takes its folder with it (a forked child its own).
    static const bool registered = std::atexit(EndRun) == 0;
    (void)registered;
    return dir;
}

enum class Owner { kThisRun, kRunning, kEnded, kUnknown };

// Whose a run id is, by its folder's lock. A lock that can be taken belongs to a run that ended.
Owner OwnerOf(const fs::path& priv, const std::string& id, const std::string& ownId) {
    if (id == ownId) return Owner::kThisRun;
    if (priv.empty()) return Owner::kUnknown;
    FileHandle fd(::open((priv / (kRunPrefix + id) / kLockName).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid()) return Owner::kUnknown;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return Owner::kRunning;
    return Owner::kEnded;
}

bool ProcessAlive(pid_t pid) {
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

bool OurRegularFile(const fs::path& p, time_t& idle) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return false;
    idle = ::time(nullptr) - st.st_mtime;
    return true;
}

// Removes the siblings of run id in dir, whatever their age: the run is known to have ended.
void RemoveSiblingsOf(const fs::path& dir, const std::string& id) {
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsSiblingWorkName(name) || name.compare(kSiblingPrefixLength, kIdLength, id) != 0) continue;
        time_t idle = 0;
        if (OurRegularFile(it->path(), idle)) ::unlink(it->path().c_str());
    }
}

std::string OwnRunId() {
    Run& run = TheRun();
    std::lock_guard<std::mutex> guard(run.lock);
    Refresh(run);
    return run.id;
}

}  // namespace

fs::path PrivateTempDir() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/') {
        const fs::path dir = fs::path(runtime) / "velmorant";
        EnsurePrivateDir(dir);
        return dir;
    }
    // The data folder is the user's own; only our part of it is created here.
    const fs::path app = DataHome() / "Velmorant";
    std::error_code ec;
    fs::create_directories(app.parent_path(), ec);
    EnsurePrivateDir(app);
    const fs::path dir = app / "work";
    EnsurePrivateDir(dir);
    return dir;
}

fs::path RunDir() {
    Run& run = TheRun();
    std::lock_guard<std::mutex> guard(run.lock);
    return RunDirLocked(run);
}

fs::path KxpFilesDir() {
    const fs::path dir = RunDir() / "kxpfiles";
    EnsurePrivateDir(dir);
    return dir;
}

bool SweepEndedRuns() {
    fs::path priv;
    try {
        priv = PrivateTempDir();
    } catch (const std::exception&) {
        return false;
    }
    const std::string own = OwnRunId();
    std::error_code ec;
    fs::directory_iterator it(priv, ec);
    std::vector<fs::path> runs;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() == 4 + kIdLength && name.rfind(kRunPrefix, 0) == 0 && IsHex(name, 4, kIdLength) &&
            name.compare(4, kIdLength, own) != 0)
            runs.push_back(it->path());
    }
    for (const fs::path& dir : runs) {
        struct stat st {};
        if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) continue;
        FileHandle lock(::open((dir / kLockName).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (!lock.valid()) {
            // A run being made has its lock within an instant; one without for a minute never will.
            if (::time(nullptr) - st.st_mtime >= kIdleBeforeSweep) fs::remove_all(dir, ec);
            continue;
        }
        if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) continue;  // running
        // Held while sweeping, so that two sweepers do not both work on it.
        const std::string id = dir.filename().string().substr(4);
        FileHandle places(::open((dir / kPlacesName).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (places.valid()) {
            std::string all;
            char buf[1 << 14];
            for (;;) {
                const int64_t n = ReadFull(places.get(), buf, sizeof buf);
                if (n <= 0 || all.size() > (size_t{64} << 20)) break;
                all.append(buf, static_cast<size_t>(n));
            }
            size_t from = 0;
            while (from < all.size()) {
                size_t end = all.find('\0', from);
                if (end == std::string::npos) end = all.size();
                if (end > from) RemoveSiblingsOf(fs::path(all.substr(from, end - from)), id);
                from = end + 1;
            }
        }
        fs::remove_all(dir, ec);
    }
    return true;
}

void EndRun() {
    Run& run = TheRun();
    std::lock_guard<std::mutex> guard(run.lock);
    if (run.pid != ::getpid() || run.dir.empty()) return;
    std::error_code ec;
    fs::remove_all(run.dir, ec);
    if (run.placesFd >= 0) ::close(run.placesFd);
    if (run.lockFd >= 0) ::close(run.lockFd);
    run.placesFd = run.lockFd = -1;
    run.dir.clear();
    run.folders.clear();
    run.noted.clear();
}

std::string NewSiblingWorkName() {
    uint8_t random[8];
    RandomBytes(random);
    return kSiblingPrefix + OwnRunId() + "-" + Hex(random, sizeof random) + kSiblingSuffix;
}

bool IsSiblingWorkName(const std::string& name) {
    return name.size() == kSiblingLength && name.compare(0, kSiblingPrefixLength, kSiblingPrefix) == 0 &&
           IsHex(name, kSiblingPrefixLength, kIdLength) && name[kSiblingPrefixLength + kIdLength] == '-' &&
           IsHex(name, kSiblingPrefixLength + kIdLength + 1, 16) &&
           name.compare(kSiblingLength - kSiblingSuffixLength, kSiblingSuffixLength, kSiblingSuffix) == 0;
}

void PrepareSiblingFolder(const fs::path& dir) {
    // A job that writes thousands of outputs into one folder would otherwise list it thousands of
    // times: a folder is swept at most once a minute by this process.
    constexpr auto kSweepInterval = std::chrono::seconds(60);
    constexpr size_t kFoldersKept = 4096;
    std::error_code ec;
    fs::path key = fs::absolute(dir, ec);
    if (ec) key = dir;
    const std::string k = key.lexically_normal().string();
    const auto now = std::chrono::steady_clock::now();
    bool sweep = false;
    {
        Run& run = TheRun();
        std::lock_guard<std::mutex> guard(run.lock);
        Refresh(run);
        if (run.folders.size() > kFoldersKept) run.folders.clear();
        const auto [it, fresh] = run.folders.try_emplace(k, now);
        if (fresh) {
            sweep = true;
        } else if (now - it->second >= kSweepInterval) {
            it->second = now;
            sweep = true;
        }
        // Noted before the first sibling exists, so that a kill at any point leaves it findable; each
        // folder once, however many jobs write there (the sweep times above are forgotten at times).
        if (!run.noted.count(k)) {
            try {
                if (run.placesFd < 0) {
                    // Making the run folder starts a new places file, and forgets what was noted.
                    const fs::path runDir = RunDirLocked(run);
                    run.placesFd = ::open((runDir / kPlacesName).c_str(),
                                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
                }
                if (run.placesFd >= 0) {
                    const std::string line = k + '\0';
                    if (WriteAll(run.placesFd, line.data(), line.size())) run.noted.insert(k);
                }
            } catch (const std::exception&) {
                // No private folder: the siblings are still swept by the rules for unknown runs.
            }
        }
    }
    if (sweep) SweepSiblingWorkFiles(dir);
}

void SweepSiblingWorkFiles(const fs::path& dir) {
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return;
    fs::path priv;
    try {
        priv = PrivateTempDir();
    } catch (const std::exception&) {
    }
    const std::string own = OwnRunId();
    std::map<std::string, Owner> owners;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return;
        const std::string name = it->path().filename().string();
        if (name.rfind(kSiblingPrefix, 0) != 0) continue;
        time_t idle = 0;
        bool stale = false;
        if (IsSiblingWorkName(name)) {
            const std::string id = name.substr(kSiblingPrefixLength, kIdLength);
            auto found = owners.find(id);
            if (found == owners.end()) found = owners.emplace(id, OwnerOf(priv, id, own)).first;
            if (found->second == Owner::kThisRun || found->second == Owner::kRunning) continue;
            if (!OurRegularFile(it->path(), idle)) continue;
            stale = found->second == Owner::kEnded || idle >= kIdleBeforeSweep;
        } else if (name.size() == kOldOutLength && name.rfind(kOldOutPrefix, 0) == 0 &&
                   IsHex(name, kOldOutPrefixLength, 8) && name[kOldOutPrefixLength + 8] == '-' &&
                   IsHex(name, kOldOutPrefixLength + 9, 16)) {
            if (!OurRegularFile(it->path(), idle)) continue;
            const auto pid = static_cast<pid_t>(std::stoul(name.substr(kOldOutPrefixLength, 8), nullptr, 16));
            stale = idle >= kAbandoned || (idle >= kIdleBeforeSweep && !ProcessAlive(pid));
        } else if (name.size() == kOldPartLength && IsAlnum(name, kSiblingPrefixLength, 6) &&
                   name.compare(kOldPartLength - kSiblingSuffixLength, kSiblingSuffixLength,
                                kSiblingSuffix) == 0) {
            if (!OurRegularFile(it->path(), idle)) continue;
            stale = idle >= kOldFormIdle;
        }
        if (stale) ::unlink(it->path().c_str());
    }
}

std::optional<WorkFile> WorkFile::Create(const fs::path& dir, const std::string& prefix,
                                         const std::string& suffix) {
    return Make(dir, prefix, suffix, false);
}

std::optional<WorkFile> WorkFile::CreateOpen(const fs::path& dir, const std::string& prefix,
                                             const std::string& suffix) {
    return Make(dir, prefix, suffix, true);
}

std::optional<WorkFile> WorkFile::Sibling(const fs::path& dir, bool keepOpen) {
    const fs::path folder = dir.empty() ? fs::path(".") : dir;
    PrepareSiblingFolder(folder);
    for (int attempt = 0; attempt < 16; ++attempt) {
        fs::path p = folder / NewSiblingWorkName();
        const int fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            if (keepOpen) return WorkFile(std::move(p), fd);
            ::close(fd);
            return WorkFile(std::move(p), -1);
        }
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

std::optional<WorkFile> WorkFile::Make(const fs::path& dir, const std::string& prefix,
                                       const std::string& suffix, bool keepOpen) {
    fs::path base;
    try {
        base = dir.empty() ? RunDir() : dir;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    std::string templ = (base / (prefix + "XXXXXX" + suffix)).string();
    // Opened with O_CREAT|O_EXCL and mode 0600.
    const int fd = ::mkostemps(templ.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    if (keepOpen) return WorkFile(fs::path(templ), fd);
    ::close(fd);
    return WorkFile(fs::path(templ), -1);
}

WorkFile::WorkFile(WorkFile&& o) noexcept : path_(std::move(o.path_)), fd_(o.fd_) {
    o.path_.clear();
    o.fd_ = -1;
}

WorkFile& WorkFile::operator=(WorkFile&& o) noexcept {
    if (this != &o) {
        Remove();
        CloseFd();
        path_ = std::move(o.path_);
        o.path_.clear();
        fd_ = o.fd_;
        o.fd_ = -1;
    }
    return *this;
}

WorkFile::~WorkFile() {
    CloseFd();
    Remove();
}

bool WorkFile::CloseFd() {
    if (fd_ < 0) return true;
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
}

void WorkFile::Remove() {
    if (!path_.empty()) {
        ::unlink(path_.c_str());
        path_.clear();
    }
}

}  // namespace platform
