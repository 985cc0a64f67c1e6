#pragma once
#include <cstdint>

namespace platform {

// Milliseconds since system start, wrapping at 2^32 like the original tick counter.
uint32_t GetTickCount();

}  // namespace platform
