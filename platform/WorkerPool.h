#pragma once
// A process-wide set of worker threads for splitting one loop over several cores. Starting threads
// for every loop costs close to a millisecond here, which the chunked engines would pay many times
// per file.
#include <cstdint>
#include <functional>

namespace platform {

// Calls fn(b, e) for `parts` consecutive ranges that cover [0, n), on the pool's workers and on the
// calling thread, and returns when all are done. Several threads may call it at once; a caller
// waiting for its ranges runs queued ranges meanwhile. An exception thrown by fn is raised again here
// once every range has finished.
void ParallelRanges(int64_t n, int64_t parts, const std::function<void(int64_t, int64_t)>& fn);

// The number of threads ParallelRanges can keep busy at once (the workers and the caller).
unsigned WorkerCount();

}  // namespace platform
