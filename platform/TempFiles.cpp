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
    fs::path base;
    try {
        base = dir.empty() ? PrivateTempDir() : dir;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    std::string templ = (base / (prefix + "XXXXXX" + suffix)).string();
    // mkstemps opens with O_CREAT|O_EXCL and mode 0600.
    const int fd = ::mkstemps(templ.data(), static_cast<int>(suffix.size()));
    if (fd < 0) return std::nullopt;
    ::close(fd);
    return WorkFile(fs::path(templ));
}

WorkFile::WorkFile(WorkFile&& o) noexcept : path_(std::move(o.path_)) {
    o.path_.clear();
}

WorkFile& WorkFile::operator=(WorkFile&& o) noexcept {
    if (this != &o) {
        Remove();
        path_ = std::move(o.path_);
        o.path_.clear();
    }
    return *this;
}

WorkFile::~WorkFile() {
    Remove();
}

void WorkFile::Remove() {
    if (!path_.empty()) {
        ::unlink(path_.c_str());
        path_.clear();
    }
}

}  // namespace platform
