#pragma once
// The engine's timing and its use of the thread toolkit (platform/Threads.h): every engine thread is
// joined by its owner, and a join made on the GUI thread keeps serving the GUI hand-overs that the
// joined thread may be waiting for, so a stop never deadlocks against a worker blocked in
// platform::RunOnGuiThread.
#include <chrono>
#include <functional>

#include "platform/Threads.h"

namespace chatengine {

// Periods of the engine's loops and the clock they read; tests shorten them.
struct EngineTiming {
    std::chrono::milliseconds contactsPeriod{1000};
    std::chrono::milliseconds messagesPeriod{1000};
    std::chrono::milliseconds notificationsPeriod{2000};
    std::chrono::milliseconds typingSweep{6000};
    int typingExpirySeconds = 7;
    std::chrono::milliseconds statusPeriod{1000};
    std::chrono::milliseconds readyPoll{30};
    // Local day-count date-time (platform::NowDayCount when empty).
    std::function<double()> now;

    double Now() const;
};

// The engine's names for the messaging threads: each is a thread of platform/Threads.h named
// "chat-engine" (seen in process listings, per-thread CPU figures and the exit paths' reports).
inline constexpr const char* kEngineThreadName = "chat-engine";

// Runs fn on the calling thread and swallows whatever it throws: nothing escapes a thread entry or
// a pass. Returns false when fn threw.
bool RunGuarded(const std::function<void()>& fn) noexcept;

// platform::RunOnGuiThread with the exception of the closure swallowed; false when it threw.
bool OnGui(const std::function<void()>& fn) noexcept;

// A periodic loop of the engine (see platform::LoopThread); its stop joins serving the GUI thread.
class LoopThread : public platform::LoopThread {
  public:
    LoopThread() : platform::LoopThread(kEngineThreadName) {}
};

// A serial job queue of the engine (see platform::SerialWorker): jobs still queued at the stop are
// dropped.
class SerialWorker : public platform::SerialWorker {
  public:
    SerialWorker() : platform::SerialWorker(kEngineThreadName) {}
};

}  // namespace chatengine
