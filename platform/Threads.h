#pragma once
// The thread toolkit every worker uses. Rules it keeps:
// - Every thread is started through Thread::Start and listed in one process-wide registry until it
//   is joined; nothing is detached. The exit paths ask the registry to stop every listed thread and
//   wait for them (bounded), and learn which did not end in time.
// - A thread is joined by its owner; a thread that ends itself (a loop stopping from its own pass,
//   an owner destroyed on its own thread) is joined later, by the owner's next join or the registry.
// - A join made on the GUI thread may serve the GUI thread's queued calls while it waits, so a stop
//   never deadlocks against a worker blocked in RunOnGuiThread. Threads that never wait on the GUI
//   thread are joined plainly, so the caller's code is never re-entered through the event loop.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/StopSignal.h"

namespace platform {

inline constexpr std::chrono::milliseconds kWaitForever = std::chrono::milliseconds::max();

// Waits until done() is true or the time runs out; on the GUI thread (with an application object) it
// runs the GUI thread's queued calls meanwhile. true when done.
bool WaitServingGui(const std::function<bool()>& done, std::chrono::milliseconds timeout);

// How a join waits: serving the GUI thread's queued calls (for threads that may wait on it), or
// plainly.
enum class JoinWait { ServingGui, Plain };

namespace detail {
struct ThreadState;
}

// A handle on one listed thread; copies share it. An exception that leaves the body is caught at the
// thread's entry (and logged).
class Thread {
  public:
    Thread() = default;

    // Starts body on a new thread, listed under name. requestStop (may be empty) is what the
    // registry's RequestStopAllThreads calls; it must not use an object the thread may outlive.
    // Throws std::system_error when no thread can be started.
    static Thread Start(std::string name, std::function<void()> body, std::function<void()> requestStop = {});

    bool Started() const { return state_ != nullptr; }
    // The body has returned (true for a handle without a thread).
    bool Finished() const;
    // Called on the thread itself.
    bool IsCurrent() const;
    // Waits until the body has returned, then joins. false when the time ran out, or on the thread
    // itself (the join is then left to a later call or to the registry). Idempotent.
    bool Join(JoinWait how = JoinWait::Plain, std::chrono::milliseconds timeout = kWaitForever);

  private:
    std::shared_ptr<detail::ThreadState> state_;
};

// The registry. Each call may be limited to the threads of one name (all when name is empty); the
// calling thread never counts, so a listed thread may call them.
void RequestStopAllThreads(const std::string& name = {});
// Waits (serving the GUI thread when called there) until every listed thread has ended, and joins
// them. Returns the names of those still running when the time ran out: empty when all ended.
std::vector<std::string> WaitForAllThreads(std::chrono::milliseconds timeout, const std::string& name = {});
// The names of the listed threads still running.
std::vector<std::string> RunningThreads(const std::string& name = {});

// A loop: pass() runs, then the thread sleeps for the period (cut short by Wake and by a stop), until
// stopped. With initialWait the first pass comes one period after Start. Started once.
class LoopThread {
  public:
    explicit LoopThread(std::string name = "loop", JoinWait join = JoinWait::ServingGui);
    ~LoopThread();
    LoopThread(const LoopThread&) = delete;
    LoopThread& operator=(const LoopThread&) = delete;

    void Start(std::function<void()> pass, std::chrono::milliseconds period, bool initialWait = false);
    void Wake() { shared_->signal.Wake(); }
    void RequestStop() { shared_->signal.Set(); }
    bool StopRequested() const { return shared_->signal.IsSet(); }
    // RequestStop, then join. From inside a pass it only requests: the pass returns, the loop ends,
    // and the join is left to a later Stop (or the destructor) or to the registry. Idempotent.
    void Stop();
    uint64_t Passes() const { return shared_->passes.load(); }

  private:
    struct Shared {
        StopSignal signal;
        std::atomic<uint64_t> passes{0};
    };
    const std::string name_;
    const JoinWait join_;
    // Kept by the thread too, so that the loop may end after this object is gone.
    std::shared_ptr<Shared> shared_;
    std::mutex threadLock_;
    Thread thread_;  // under threadLock_
};

// One thread that runs posted jobs in the order posted. A job that throws is dropped alone. At a stop
// the running job finishes and the jobs still queued are dropped; Finish runs them first.
class SerialWorker {
  public:
    explicit SerialWorker(std::string name = "serial", JoinWait join = JoinWait::ServingGui);
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    // Queues job; ignored once a stop (or Finish) was requested.
    void Post(std::function<void()> job);
    void RequestStop();
    bool StopRequested() const;
    // RequestStop, then join (as LoopThread::Stop, also from inside a job).
    void Stop();
    // Runs every job queued so far, then ends and joins; later posts are ignored.
    void Finish();

  private:
    struct Queue {
        std::mutex lock;
        std::condition_variable ready;
        std::deque<std::function<void()>> jobs;
        bool stop = false;       // drop the queue and end
        bool finishing = false;  // end once the queue is empty
        std::atomic<bool> closed{false};
    };
    static void Run(Queue& q);
    static void StopQueue(Queue& q);
    void JoinThread();
    const JoinWait join_;
    std::shared_ptr<Queue> queue_;
    Thread thread_;
};

}  // namespace platform
