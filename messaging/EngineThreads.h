#pragma once
// The thread tools every messaging engine object uses: a stop signal with interruptible sleeps, a
// periodic loop, and a serial job queue. All of them are joined by their owner, and a join made on
// the GUI thread keeps serving the GUI hand-overs that the joined thread may be waiting for, so a
// stop never deadlocks against a worker blocked in platform::RunOnGuiThread.
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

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

class StopSignal {
  public:
    // Waits up to d; returns false as soon as a stop is requested (at once when it already was).
    bool SleepFor(std::chrono::milliseconds d);
    // Ends the current (or next) sleep early without stopping.
    void Wake();
    void RequestStop();
    bool StopRequested() const { return stop_.load(); }

  private:
    std::mutex mu_;
    std::condition_variable cv_;
    std::atomic<bool> stop_{false};
    bool woken_ = false;
};

// Names the calling thread "chat-engine" (seen in process listings and per-thread CPU figures).
void NameEngineThread() noexcept;

// Runs fn on the calling thread and swallows whatever it throws: nothing escapes a thread entry or
// a pass. Returns false when fn threw.
bool RunGuarded(const std::function<void()>& fn) noexcept;

// platform::RunOnGuiThread with the exception of the closure swallowed; false when it threw.
bool OnGui(const std::function<void()>& fn) noexcept;

// Joins t. On the GUI thread (with an application object) it keeps running queued GUI calls while it
// waits, so a thread blocked on a hand-over can finish.
void JoinServingGui(std::thread& t, const std::atomic<bool>& finished);

// A loop: pass() runs, then the thread sleeps for the period (interruptible by Wake and stop), until
// stopped. With initialWait the first pass comes one period after Start.
class LoopThread {
  public:
    LoopThread() = default;
    ~LoopThread();
    LoopThread(const LoopThread&) = delete;
    LoopThread& operator=(const LoopThread&) = delete;

    void Start(std::function<void()> pass, std::chrono::milliseconds period, bool initialWait = false);
    void Wake() { signal_.Wake(); }
    void RequestStop() { signal_.RequestStop(); }
    bool StopRequested() const { return signal_.StopRequested(); }
    // RequestStop, then join (serving the GUI thread when called there). Idempotent.
    void Stop();
    uint64_t Passes() const { return passes_.load(); }

  private:
    StopSignal signal_;
    std::thread thread_;
    std::atomic<bool> finished_{false};
    std::atomic<uint64_t> passes_{0};
};

// One owned thread that runs posted jobs in the order posted. Jobs still queued at the stop are
// dropped; a job that throws is dropped alone.
class SerialWorker {
  public:
    SerialWorker();
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    void Post(std::function<void()> job);
    void RequestStop();
    void Stop();
    bool StopRequested() const { return stop_.load(); }

  private:
    void Run();
    std::mutex mu_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> jobs_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

}  // namespace chatengine
