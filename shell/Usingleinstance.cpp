#include "shell/Usingleinstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QStandardPaths>
#include <QString>

#include <thread>

InstanceLock::~InstanceLock() {
    Release();
}

bool InstanceLock::TryAcquire() {
    if (fd_ >= 0) return true;
    // Close-on-exec: the relaunched program must not inherit the old instance's hold.
    const int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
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
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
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
    if (!hasArgument) return StartDecision::Quit;
    const auto deadline = std::chrono::steady_clock::now() + waitForOld;
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (lock.TryAcquire()) break;
    }
    return StartDecision::Run;
}
