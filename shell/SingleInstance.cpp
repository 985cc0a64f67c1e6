#include "shell/SingleInstance.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStandardPaths>
#include <QString>

#include <cerrno>
#include <cstdlib>
#include <thread>

namespace {

// A descriptor of the lock file that came through exec (the process's own descriptors are all
// close-on-exec), taken over with its hold: the relaunching instance handed it over. -1 when none.
int TakeInheritedHold(const std::filesystem::path& file) {
    struct stat target {};
    if (::stat(file.c_str(), &target) != 0) return -1;
    DIR* dir = ::opendir("/proc/self/fd");
    if (dir == nullptr) return -1;
    int found = -1;
    while (const dirent* entry = ::readdir(dir)) {
        char* end = nullptr;
        const long n = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || n < 0 || n == ::dirfd(dir)) continue;
        const int fd = static_cast<int>(n);
        const int flags = ::fcntl(fd, F_GETFD);
        if (flags < 0 || (flags & FD_CLOEXEC) != 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != target.st_dev ||
            st.st_ino != target.st_ino)
            continue;
        // The inherited description holds the lock already, so this succeeds at once.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) continue;
        ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
        found = fd;
        break;
    }
    ::closedir(dir);
    return found;
}

}  // namespace

InstanceLock::~InstanceLock() {
    Release();
}

bool InstanceLock::TryAcquire() {
    if (fd_ >= 0) return true;
    if (const int inherited = TakeInheritedHold(file_); inherited >= 0) {
        fd_ = inherited;
        return true;
    }
    // Close-on-exec: no program this one starts inherits the hold, unless it is handed over.
    const int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    openError_ = fd < 0 ? errno : 0;
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void InstanceLock::Release() {
    if (fd_ < 0) return;
    // Unlocking would end the hold of the program that inherited it: closing leaves it to that one.
    if (!handedOver_) ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
    handedOver_ = false;
}

bool InstanceLock::HandOver() {
    if (fd_ < 0) return false;
    const int flags = ::fcntl(fd_, F_GETFD);
    if (flags < 0 || ::fcntl(fd_, F_SETFD, flags & ~FD_CLOEXEC) != 0) return false;
    handedOver_ = true;
    return true;
}

void InstanceLock::TakeBack() {
    if (fd_ < 0 || !handedOver_) return;
    const int flags = ::fcntl(fd_, F_GETFD);
    if (flags >= 0) ::fcntl(fd_, F_SETFD, flags | FD_CLOEXEC);
    handedOver_ = false;
}

std::filesystem::path DefaultInstanceLockPath() {
    // The profile is the documents folder the store lives in (another HOME is another profile).
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty()) docs = QStandardPaths::writableLocation(QStandardPaths::HomeLocation) + "/Documents";
    const std::filesystem::path dir = std::filesystem::path(docs.toStdString()) / "Velmorant";
    if (!std::filesystem::is_directory(dir)) {
        std::filesystem::create_directories(dir);
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
    }
    return dir / "VelmorantDesktop.lock";
}

StartDecision DecideStart(InstanceLock& lock, bool hasArgument, std::chrono::milliseconds waitForOld) {
    if (lock.TryAcquire()) return StartDecision::Run;
    // A lock file that cannot be opened is no sign of another instance: waiting would not help.
    if (lock.OpenError() != 0) return StartDecision::CannotLock;
    if (!hasArgument) return StartDecision::Quit;
    const auto deadline = std::chrono::steady_clock::now() + waitForOld;
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (lock.TryAcquire()) break;
    }
    return StartDecision::Run;
}
