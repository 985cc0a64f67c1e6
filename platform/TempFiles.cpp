#include "platform/TempFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

namespace platform {
namespace fs = std::filesystem;

namespace {

fs::path SystemTemp() {
    const char* t = std::getenv("TMPDIR");
    if (t && *t) return fs::path(t);
    return fs::path("/tmp");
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

}  // namespace

fs::path PrivateTempDir() {
    const fs::path dir = SystemTemp() / ("velmorant-" + std::to_string(::geteuid()));
    EnsurePrivateDir(dir);
    return dir;
}

fs::path KxpFilesDir() {
    const fs::path dir = PrivateTempDir() / "kxpfiles";
    EnsurePrivateDir(dir);
    return dir;
}

std::optional<WorkFile> WorkFile::Create(const fs::path& dir, const std::string& prefix,
                                         const std::string& suffix) {
    return Make(dir, prefix, suffix, false);
}

std::optional<WorkFile> WorkFile::CreateOpen(const fs::path& dir, const std::string& prefix,
                                             const std::string& suffix) {
    return Make(dir, prefix, suffix, true);
}

std::optional<WorkFile> WorkFile::Make(const fs::path& dir, const std::string& prefix,
                                       const std::string& suffix, bool keepOpen) {
    fs::path base;
    try {
        base = dir.empty() ? PrivateTempDir() : dir;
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
