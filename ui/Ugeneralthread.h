#pragma once
// TGeneralThread: a worker that runs one procedure once, on a thread of the toolkit
// (platform/Threads.h) listed under the name "general". Long-lived loops run in one and ask it,
// between steps, whether a stop was requested, sleeping through it so that a stop ends the sleep at
// once. The exit paths stop them all and wait (see also platform::WaitForAllThreads). An exception
// that leaves the procedure is caught at the thread's entry and kept.
#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>  // callers rely on it

#include "platform/StopSignal.h"
#include "platform/Threads.h"

class TGeneralThread {
  public:
    using Procedure = std::function<void()>;
    // The registry name of these threads.
    static constexpr const char* kThreadName = "general";

    // Starts the procedure on a new thread at once. The thread keeps its object until the procedure
    // has ended; callers may keep the pointer as long as they like.
    static std::shared_ptr<TGeneralThread> Start(Procedure procedure);

    // The TGeneralThread running the calling code; null outside one.
    static TGeneralThread* Current();
    // For procedures: true once a stop was requested of the thread they run on (false outside one).
    static bool StopRequestedHere();
    // For procedures: sleeps ms, or less when a stop is requested; false when stopped.
    static bool SleepHere(int ms);

    // Requests a stop and joins, unless called on the thread itself (the registry joins it then).
    ~TGeneralThread();
    TGeneralThread(const TGeneralThread&) = delete;
    TGeneralThread& operator=(const TGeneralThread&) = delete;

    void RequestStop() { stop_->Set(); }
    bool StopRequested() const { return stop_->IsSet(); }
    bool Sleep(int ms) { return !stop_->WaitFor(std::chrono::milliseconds(ms)); }
    bool Finished() const { return finished_.load(); }
    // true when an exception left the procedure; its text in Error().
    bool Failed() const { return failed_.load(); }
    QString Error() const;

    // Waits until the procedure has ended, then joins; false when the time ran out. On the GUI thread
    // it keeps serving queued calls meanwhile, so a worker blocked in a hand-over can finish.
    bool Wait(std::chrono::milliseconds timeout);

    // Every running TGeneralThread: request a stop / wait for all (bounded, as Wait). WaitAll is true
    // when none is left running.
    static void RequestStopAll();
    static bool WaitAll(std::chrono::milliseconds timeout);
    static size_t RunningCount();

  private:
    explicit TGeneralThread(Procedure procedure);
    void Run();

    Procedure procedure_;
    // Shared with the registry, which may set it after this object is gone.
    std::shared_ptr<platform::StopSignal> stop_ = std::make_shared<platform::StopSignal>();
    std::atomic<bool> finished_{false};
    std::atomic<bool> failed_{false};
    mutable std::mutex lock_;
    QString error_;  // under lock_
    platform::Thread thread_;
};

// Waits until done() is true or the time runs out, serving the GUI thread's queued calls meanwhile
// when called there. true when done.
using platform::WaitServingGui;
