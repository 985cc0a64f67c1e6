#include "platform/WorkerPool.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {
namespace {

// The processors this process may run on: a process held to a few of the machine's processors
// (by affinity or a container) gains nothing from more threads than those.
unsigned UsableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return static_cast<unsigned>(n);
    }
    return std::thread::hardware_concurrency();
}

struct Batch {
    const std::function<void(int64_t, int64_t)>* fn = nullptr;
    int64_t pending = 0;  // ranges not finished, under the pool's lock
    std::exception_ptr error;
    std::condition_variable done;
};

struct Range {
    Batch* batch;
    int64_t b, e;
};

class Pool {
  public:
    Pool() {
        const unsigned n = std::max(2u, UsableProcessors());
        // The caller of a loop is one of its threads. A thread that cannot start (no memory for its
        // stack, a process limit) leaves the pool smaller: the callers run the ranges themselves.
        for (unsigned i = 1; i < n; ++i) {
            try {
                workers_.emplace_back([this] { Work(); });
            } catch (const std::system_error&) {
                break;
            }
        }
        count_ = static_cast<unsigned>(workers_.size()) + 1;
    }
    // At the process's end: each worker finishes the range it runs and leaves; ranges still queued
    // are run by their callers, who take queued ranges while they wait.
    ~Pool() {
        {
            std::lock_guard<std::mutex> guard(lock_);
            stop_ = true;
        }
        ready_.notify_all();
        for (auto& w : workers_) w.join();
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    unsigned Count() const { return count_; }

    void Run(int64_t n, int64_t parts, const std::function<void(int64_t, int64_t)>& fn) {
        Batch batch;
        batch.fn = &fn;
        const int64_t step = (n + parts - 1) / parts;
        {
            std::lock_guard<std::mutex> guard(lock_);
            try {
                for (int64_t p = 1; p < parts && p * step < n; ++p) {
                    queue_.push_back({&batch, p * step, std::min(n, (p + 1) * step)});
                    ++batch.pending;
                }
            } catch (...) {
                // Out of memory while queueing: no worker may take a range of a batch that is gone.
                std::erase_if(queue_, [&batch](const Range& r) { return r.batch == &batch; });
                throw;
            }
        }
        ready_.notify_all();
        Execute({&batch, 0, std::min(n, step)}, false);
        std::unique_lock<std::mutex> lk(lock_);
        while (batch.pending > 0) {
            // Run queued ranges (this loop's or another's) rather than sit idle.
            if (!queue_.empty()) {
                const Range r = queue_.front();
                queue_.pop_front();
                lk.unlock();
                Execute(r, true);
                lk.lock();
                continue;
            }
            batch.done.wait(lk);
        }
        lk.unlock();
        if (batch.error) std::rethrow_exception(batch.error);
    }

  private:
    void Execute(const Range& r, bool queued) {
        std::exception_ptr error;
        try {
            (*r.batch->fn)(r.b, r.e);
        } catch (...) {
            error = std::current_exception();
        }
        if (!queued && !error) return;
        std::lock_guard<std::mutex> guard(lock_);
        if (error && !r.batch->error) r.batch->error = error;
        if (queued && --r.batch->pending == 0) r.batch->done.notify_all();
    }

    void Work() {
        std::unique_lock<std::mutex> lk(lock_);
        for (;;) {
            ready_.wait(lk, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            const Range r = queue_.front();
            queue_.pop_front();
            lk.unlock();
            Execute(r, true);
            lk.lock();
        }
    }

    std::mutex lock_;
    std::condition_variable ready_;
    std::deque<Range> queue_;
    bool stop_ = false;  // under lock_
    std::vector<std::thread> workers_;
    unsigned count_ = 0;
};

// Set once the pool is gone at the process's end: a loop run after that (from a later destructor)
// runs on its caller alone.
constinit std::atomic<bool> g_poolGone{false};

struct PoolHolder {
    Pool pool;
    ~PoolHolder() { g_poolGone = true; }
};

// Made on first use and destroyed at the process's end, which joins its workers.
Pool* ThePool() {
    if (g_poolGone.load()) return nullptr;
    static PoolHolder holder;
    return &holder.pool;
}

}  // namespace

void ParallelRanges(int64_t n, int64_t parts, const std::function<void(int64_t, int64_t)>& fn) {
    if (parts <= 1 || n <= 1) {
        fn(0, n);
        return;
    }
    Pool* pool = ThePool();
    if (pool == nullptr) {
        fn(0, n);
        return;
    }
    pool->Run(n, std::min(parts, n), fn);
}

unsigned WorkerCount() {
    const Pool* pool = ThePool();
    return pool == nullptr ? 1 : pool->Count();
}

}  // namespace platform
