#pragma once
// TGeneralThread: a worker that runs one procedure once. Long-lived loops run in one and ask it,
// between steps, whether a stop was requested, sleeping through it so that a stop ends the sleep at
// once. Every running one is in a process-wide list, so the exit paths can stop them all and wait.
// An exception that leaves the procedure is caught at the thread's entry and kept.
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class TGeneralThread {
  public:
    using Procedure = std::function<void()>;

    // Starts the procedure on a new thread at once. The process-wide list keeps the thread until it
    // has ended and been joined; callers may keep the pointer as long as they like.
    static std::shared_ptr<TGeneralThread> Start(Procedure procedure);

    // The TGeneralThread running the calling code; null outside one.
    static TGeneralThread* Current();
    // For procedures: true once a stop was requested of the thread they run on (false outside one).
    static bool StopRequestedHere();
    // For procedures: sleeps ms, or less when a stop is requested; false when stopped.
    static bool SleepHere(int ms);

    ~TGeneralThread();
    TGeneralThread(const TGeneralThread&) = delete;
    TGeneralThread& operator=(const TGeneralThread&) = delete;

    void RequestStop();
    bool StopRequested() const { return stop_.load(); }
    bool Sleep(int ms);
    bool Finished() const { return finished_.load(); }
    // true when an exception left the procedure; its text in Error().
    bool Failed() const { return failed_.load(); }
    QString Error() const;

    // Waits until the procedure has ended, then joins; false when the time ran out. On the GUI thread
    // it keeps serving queued calls meanwhile, so a worker blocked in a hand-over can finish.
    bool Wait(std::chrono::milliseconds timeout);

    // Every running thread: request a stop / wait for all (bounded, as Wait). WaitAll is true when
    // none is left running.
    static void RequestStopAll();
    static bool WaitAll(std::chrono::milliseconds timeout);
    static size_t RunningCount();

  private:
    explicit TGeneralThread(Procedure procedure);
    void Run();

    Procedure procedure_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    std::atomic<bool> failed_{false};
    mutable std::mutex lock_;
    std::condition_variable wake_;
    QString error_;  // under lock_
    std::mutex joinLock_;
    std::thread thread_;
};

// Waits until done() is true or the time runs out, serving the GUI thread's queued calls meanwhile
// when called there. true when done.
bool WaitServingGui(const std::function<bool()>& done, std::chrono::milliseconds timeout);
