#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/FileIo.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

void SyncDir(const fs::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

AtomicOutput::AtomicOutput(fs::path target) : target_(std::move(target)) {
    const fs::path dir = target_.parent_path();
    std::string name = ".";
    name += target_.filename().string();
    name += ".part-XXXXXX";
    std::string templ = ((dir.empty() ? fs::path(".") : dir) / name).string();
    const int fd = ::mkstemp(templ.data());
    if (fd < 0) return;
    ::close(fd);
    temp_ = templ;
}

AtomicOutput::~AtomicOutput() {
    Discard();
}

void AtomicOutput::Discard() {
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

bool SyncFile(const fs::path& p) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

bool AtomicOutput::Commit() {
    if (temp_.empty()) return false;
    if (!SyncFile(temp_)) return false;
    if (::rename(temp_.c_str(), target_.c_str()) != 0) return false;
    temp_.clear();
    SyncDir(target_.parent_path());
    return true;
}

bool MovePath(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    if (errno != EXDEV) return false;
    AtomicOutput out(to);
    if (!out.ok()) return false;
    std::error_code ec;
    fs::copy_file(from, out.tempPath(), fs::copy_options::overwrite_existing, ec);
    if (ec || !out.Commit()) return false;
    return ::unlink(from.c_str()) == 0;
}

}  // namespace platform
