#pragma once
// TLoadingAnimation: turns a busy image by 10 degrees every 30 ms, through the GUI thread, until its
// stop flag is set. The flag is shared (one flag may end several animations); the image is only
// touched on the GUI thread and only while it still exists. The sleep ends at once on a stop, and the
// owner joins the thread before it goes.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <QPointer>

class QWidget;
class TRotatingImage;

// A stop flag that wakes the sleepers waiting on it.
class TStopFlag {
  public:
    explicit TStopFlag(bool set = true) : set_(set) {}
    void Set();
    void Clear();
    bool IsSet() const { return set_.load(); }
    // Sleeps up to ms; true when the flag is (or becomes) set.
    bool WaitFor(int ms);

  private:
    std::atomic<bool> set_;
    std::mutex lock_;
    std::condition_variable wake_;
};

class TLoadingAnimation {
  public:
    // Made suspended: Start() runs it. A control that is not a TRotatingImage gives an animation
    // that ends at once without touching anything.
    TLoadingAnimation(QWidget* control, std::shared_ptr<TStopFlag> stop);
    // Ends the turning and joins (serving the GUI thread's queued calls meanwhile).
    ~TLoadingAnimation();
    TLoadingAnimation(const TLoadingAnimation&) = delete;
    TLoadingAnimation& operator=(const TLoadingAnimation&) = delete;

    void Start();
    bool Finished() const { return finished_.load(); }
    // Waits until the thread has ended and joins it; false when the time ran out.
    bool Wait(std::chrono::milliseconds timeout);
    // Steps run so far.
    int Steps() const { return steps_.load(); }

    static constexpr double kStepDegrees = 10.0;
    static constexpr int kPeriodMs = 30;

  private:
    void Execute();

    QPointer<TRotatingImage> image_;  // read on the GUI thread only
    const bool hasImage_;
    std::shared_ptr<TStopFlag> stop_;
    TStopFlag abort_{false};  // the owner's own stop, for its destructor
    std::atomic<bool> finished_{false};
    std::atomic<int> steps_{0};
    std::thread thread_;
};
