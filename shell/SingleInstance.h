#pragma once
// The single-instance rule, on a lock file per profile (in the profile's Velmorant folder): the first start
// holds it for its whole life. A second start without arguments ends at once (before it opens the store); a
// start with an argument (the relaunch passes "CloseSession") waits a little for the old instance to let go,
// then runs whether or not it did.
//
// The relaunch takes the hold over without a gap: the old instance lets its descriptor pass to the program
// it starts (HandOver), and the new one finds it among the descriptors it inherited and keeps it. So the
// lock is held from the first start to the last relaunch's end, and whoever watches the lock (the run
// script) can tell a relaunch from an end.
#include <chrono>
#include <filesystem>

class InstanceLock {
  public:
    explicit InstanceLock(std::filesystem::path file) : file_(std::move(file)) {}
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock without waiting; true when held now. A hold inherited from the instance that
    // started this one (see HandOver) is taken over first.
    bool TryAcquire();
    bool Held() const { return fd_ >= 0; }
    // Why the last TryAcquire could not even open (or make) the lock file: its errno, 0 when it
    // opened (the lock was then held by another instance, or taken).
    int OpenError() const { return openError_; }
    // Lets go: unlocks and closes, or, after HandOver, only closes (the hold stays with the program
    // that inherited it).
    void Release();

    // Before starting the own program again: the next program this process starts inherits the hold,
    // and this object no longer unlocks it. False when nothing is held. TakeBack undoes it (the start
    // failed). Nothing else may be started in between: it would inherit the hold too.
    bool HandOver();
    void TakeBack();

  private:
    std::filesystem::path file_;
    int fd_ = -1;
    int openError_ = 0;
    bool handedOver_ = false;
};

// The lock file of the profile: Velmorant/VelmorantDesktop.lock in the documents folder the store
// uses (the folder is made, private, when missing). Throws when it cannot be made.
std::filesystem::path DefaultInstanceLockPath();

// Run; Quit: another instance holds the lock; CannotLock: the lock file cannot be opened or made
// (its folder cannot be written, say), so nothing tells whether another instance runs.
enum class StartDecision { Run, Quit, CannotLock };

// hasArgument: the program was started with any argument. waitForOld: how long such a start waits
// for the lock.
StartDecision DecideStart(InstanceLock& lock, bool hasArgument, std::chrono::milliseconds waitForOld);
