#include "platform/Threads.h"

#include <pthread.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/GuiThread.h"
#include "platform/Log.h"

namespace platform {
namespace detail {

struct ThreadState {
    std::string name;
    std::function<void()> requestStop;
    std::atomic<bool> finished{false};
    std::mutex joinLock;
    std::thread thread;  // under joinLock
};

}  // namespace detail

namespace {

using detail::ThreadState;

thread_local ThreadState* t_current = nullptr;

// The listed threads. A state stays listed (and so alive: its thread uses it) until it is joined.
// Never destroyed: a thread still running when the process ends must not find it gone.
struct Registry {
    std::mutex lock;
    std::vector<std::shared_ptr<ThreadState>> threads;
};

Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}

void Unlist(const ThreadState* state) {
    Registry& r = TheRegistry();
    std::lock_guard lk(r.lock);
    std::erase_if(r.threads, [state](const auto& s) { return s.get() == state; });
}

// Joins a thread whose body has returned (or any, waiting) and drops it from the list.
bool JoinState(ThreadState& state) {
    if (t_current == &state) return false;
    {
        std::lock_guard lk(state.joinLock);
        if (state.thread.joinable()) state.thread.join();
    }
    Unlist(&state);
    return true;
}

std::vector<std::shared_ptr<ThreadState>> Listed(const std::string& name) {
    Registry& r = TheRegistry();
    std::lock_guard lk(r.lock);
    std::vector<std::shared_ptr<ThreadState>> out;
    for (const auto& s : r.threads)
        if (s.get() != t_current && (name.empty() || s->name == name)) out.push_back(s);
    return out;
}

// Joins the threads that have ended, so that the list holds only the running ones.
void Prune() {
    for (const auto& s : Listed({}))
        if (s->finished.load()) (void)JoinState(*s);
}

}  // namespace

bool WaitServingGui(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    // A timeout beyond a day is as good as none, and must not overflow the clock.
    const bool bounded = timeout < std::chrono::hours(24);
    const auto deadline = bounded ? Clock::now() + timeout : Clock::time_point::max();
    const bool serve = QCoreApplication::instance() != nullptr && IsGuiThread();
    while (!done()) {
        if (Clock::now() >= deadline) return false;
        if (serve) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

Thread Thread::Start(std::string name, std::function<void()> body, std::function<void()> requestStop) {
    Prune();
    auto state = std::make_shared<ThreadState>();
    state->name = std::move(name);
    state->requestStop = std::move(requestStop);
    ThreadState* raw = state.get();
    // Listed before it runs, and its handle set before anyone can join it.
    {
        Registry& r = TheRegistry();
        std::lock_guard lk(r.lock);
        r.threads.push_back(state);
    }
    std::lock_guard lk(raw->joinLock);
    try {
        raw->thread = std::thread([raw, body = std::move(body)]() mutable {
            t_current = raw;
            // The name shows in process listings and per-thread CPU figures (at most 15 bytes).
            (void)pthread_setname_np(pthread_self(), raw->name.substr(0, 15).c_str());
            try {
                body();
            } catch (...) {
                VLOG_CAUGHT();
            }
            // What the body holds goes before the thread counts as finished: a joiner may then
            // free what those captures point to.
            try {
                body = nullptr;
            } catch (...) {
                VLOG_CAUGHT();
            }
            t_current = nullptr;
            raw->finished = true;
        });
    } catch (...) {
        Unlist(raw);
        throw;
    }
    Thread t;
    t.state_ = std::move(state);
    return t;
}

bool Thread::Finished() const {
    return state_ == nullptr || state_->finished.load();
}

bool Thread::IsCurrent() const {
    return state_ != nullptr && t_current == state_.get();
}

bool Thread::Join(JoinWait how, std::chrono::milliseconds timeout) {
    if (state_ == nullptr) return true;
    if (IsCurrent()) return false;
    if (how == JoinWait::ServingGui || timeout < kWaitForever) {
        const auto* state = state_.get();
        const auto ended = [state] { return state->finished.load(); };
        if (how == JoinWait::ServingGui) {
            if (!WaitServingGui(ended, timeout)) return false;
        } else {
            // Plain: no event is served, only the clock is watched.
            const auto deadline = std::chrono::steady_clock::now() + timeout;
            while (!ended()) {
                if (std::chrono::steady_clock::now() >= deadline) return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }
    return JoinState(*state_);
}

void RequestStopAllThreads(const std::string& name) {
    for (const auto& s : Listed(name))
        if (s->requestStop) s->requestStop();
}

std::vector<std::string> WaitForAllThreads(std::chrono::milliseconds timeout, const std::string& name) {
    const auto listed = Listed(name);
    (void)WaitServingGui(
        [&listed] {
            return std::all_of(listed.begin(), listed.end(),
                               [](const auto& s) { return s->finished.load(); });
        },
        timeout);
    std::vector<std::string> late;
    for (const auto& s : listed) {
        if (s->finished.load())
            (void)JoinState(*s);
        else
            late.push_back(s->name);
    }
    // Threads started while this one waited are not waited for, but count when still running.
    for (const auto& s : Listed(name))
        if (!s->finished.load() && std::find(listed.begin(), listed.end(), s) == listed.end())
            late.push_back(s->name);
    return late;
}

std::vector<std::string> RunningThreads(const std::string& name) {
    std::vector<std::string> out;
    for (const auto& s : Listed(name))
        if (!s->finished.load()) out.push_back(s->name);
    return out;
}

// ---- LoopThread ----

LoopThread::LoopThread(std::string name, JoinWait join)
    : name_(std::move(name)), join_(join), shared_(std::make_shared<Shared>()) {}

LoopThread::~LoopThread() {
    Stop();
}

void LoopThread::Start(std::function<void()> pass, std::chrono::milliseconds period, bool initialWait) {
    std::lock_guard lk(threadLock_);
    if (thread_.Started()) return;
    auto shared = shared_;
    thread_ = Thread::Start(
        name_,
        [shared, pass = std::move(pass), period, initialWait] {
            if (initialWait && shared->signal.WaitFor(period)) return;
            while (!shared->signal.IsSet()) {
                try {
                    pass();
                } catch (...) {
                    VLOG_CAUGHT();
                }
                shared->passes.fetch_add(1);
                if (shared->signal.WaitFor(period)) break;
            }
        },
        [shared] { shared->signal.Set(); });
}

void LoopThread::Stop() {
    RequestStop();
    Thread t;
    {
        std::lock_guard lk(threadLock_);
        t = thread_;
    }
    (void)t.Join(join_);
}

// ---- SerialWorker ----

SerialWorker::SerialWorker(std::string name, JoinWait join) : join_(join), queue_(std::make_shared<Queue>()) {
    auto q = queue_;
    thread_ = Thread::Start(
        std::move(name), [q] { Run(*q); }, [q] { StopQueue(*q); });
}

SerialWorker::~SerialWorker() {
    Stop();
}

void SerialWorker::Post(std::function<void()> job) {
    {
        std::lock_guard lk(queue_->lock);
        if (queue_->closed) return;
        queue_->jobs.push_back(std::move(job));
    }
    queue_->ready.notify_one();
}

void SerialWorker::StopQueue(Queue& q) {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lk(q.lock);
        q.stop = true;
        q.closed = true;
        dropped.swap(q.jobs);
    }
    q.ready.notify_all();
    // The dropped jobs' captures go here, outside the lock.
}

void SerialWorker::RequestStop() {
    StopQueue(*queue_);
}

bool SerialWorker::StopRequested() const {
    return queue_->closed.load();
}

void SerialWorker::Stop() {
    RequestStop();
    JoinThread();
}

void SerialWorker::Finish() {
    {
        std::lock_guard lk(queue_->lock);
        queue_->finishing = true;
        queue_->closed = true;
    }
    queue_->ready.notify_all();
    JoinThread();
}

void SerialWorker::JoinThread() {
    (void)thread_.Join(join_);
}

void SerialWorker::Run(Queue& q) {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lk(q.lock);
            q.ready.wait(lk, [&q] { return q.stop || q.finishing || !q.jobs.empty(); });
            if (q.stop || q.jobs.empty()) break;
            job = std::move(q.jobs.front());
            q.jobs.pop_front();
        }
        try {
            job();
        } catch (...) {
            VLOG_CAUGHT();
        }
    }
}

}  // namespace platform
