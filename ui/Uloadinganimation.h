#pragma once
// TLoadingAnimation: turns a busy image by 10 degrees every 30 ms, through the GUI thread, until its
// stop flag is set. The flag is shared (one flag may end several animations); the image is only
// touched on the GUI thread and only while it still exists. The sleep ends at once on a stop, and the
// owner joins the thread before it goes; the exit paths may stop and wait for it through the thread
// registry (platform/Threads.h).
#include <QPointer>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>  // callers rely on it

#include "platform/StopSignal.h"
#include "platform/Threads.h"

class QWidget;
class TRotatingImage;

// The screens' stop flag: the platform stop signal, made set unless told otherwise.
class TStopFlag : public platform::StopSignal {
  public:
    explicit TStopFlag(bool set = true) : platform::StopSignal(set) {}
    using platform::StopSignal::WaitFor;
    // Sleeps up to ms; true when the flag is (or becomes) set.
    bool WaitFor(int ms) { return WaitFor(std::chrono::milliseconds(ms)); }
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
    // The owner's own stop, for its destructor and the registry.
    std::shared_ptr<platform::StopSignal> abort_ = std::make_shared<platform::StopSignal>();
    std::atomic<bool> finished_{false};
    std::atomic<int> steps_{0};
    platform::Thread thread_;
};
