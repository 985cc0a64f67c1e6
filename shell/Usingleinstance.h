#pragma once
// The single-instance rule, on a lock file per profile (in the profile's Velmorant folder): the first start
// holds it for its whole life. A second start without arguments ends at once (before it opens the store); a
// start with an argument (the relaunch passes "CloseSession") waits a little for the old instance to let go,
// then runs whether or not it did.
#include <chrono>
#include <filesystem>

class InstanceLock {
  public:
    explicit InstanceLock(std::filesystem::path file) : file_(std::move(file)) {}
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock without waiting; true when held now.
    bool TryAcquire();
    bool Held() const { return fd_ >= 0; }
    void Release();

  private:
    std::filesystem::path file_;
    int fd_ = -1;
};

// The lock file of the profile: Velmorant/VelmorantDesktop.lock in the documents folder the store
// uses (the folder is made, private, when missing). Throws when it cannot be made.
std::filesystem::path DefaultInstanceLockPath();

enum class StartDecision { Run, Quit };

// hasArgument: the program was started with any argument. waitForOld: how long such a start waits
// for the lock.
StartDecision DecideStart(InstanceLock& lock, bool hasArgument, std::chrono::milliseconds waitForOld);
