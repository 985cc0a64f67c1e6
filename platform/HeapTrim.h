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

}  // namespace platform
