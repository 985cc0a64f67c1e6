#include "platform/WorkerPool.h"

#include <sched.h>

#include <algorithm>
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
        unsigned started = 1;
        for (unsigned i = 1; i < n; ++i) {
            try {
                std::thread([this] { Work(); }).detach();
            } catch (const std::system_error&) {
                break;
            }
            ++started;
        }
        count_ = started;
    }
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
            ready_.wait(lk, [this] { return !queue_.empty(); });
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
    unsigned count_ = 0;
};

// Never destroyed: its workers may still be waiting when the process ends.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

}  // namespace

void ParallelRanges(int64_t n, int64_t parts, const std::function<void(int64_t, int64_t)>& fn) {
    if (parts <= 1 || n <= 1) {
        fn(0, n);
        return;
    }
    ThePool().Run(n, std::min(parts, n), fn);
}

unsigned WorkerCount() {
    return ThePool().Count();
}

}  // namespace platform
