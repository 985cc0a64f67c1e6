#pragma once
// Gives the heap's free pages back to the system. The C library keeps what a large job freed (in the
// main heap and in each worker thread's arena) for the process's next allocations; a program that
// runs all day should not hold it after the job. Costs a walk over the free lists: call it when work
// has ended, not between allocations.
#include <malloc.h>

namespace platform {

inline void GiveBackFreeHeap() noexcept {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

// Fixes the C library's two thresholds, which otherwise rise with the largest block freed: blocks of
// 1 MiB or more are mapped on their own (and unmapped when freed), and a heap keeps at most 1 MiB
// free at its top. GiveBackFreeHeap cannot reach a worker thread's heap's top, which a job's freed
// buffers left there for good (some 10 MiB after unpacking a folder). And at most four heaps: each
// worker thread otherwise may get one of its own, and what every one of them keeps after a job adds
// up (a day's jobs left 7 MiB above the idle program; with four, 3 MiB, at the same speed). Set once,
// as the process starts, before its threads.
inline void KeepHeapReturnable() noexcept {
#if defined(__GLIBC__)
    ::mallopt(M_MMAP_THRESHOLD, 1 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 1 << 20);
    ::mallopt(M_ARENA_MAX, 4);
#endif
}

}  // namespace platform
