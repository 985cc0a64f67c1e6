#pragma once
// A branch-free select for an unpredictable condition.
#include <cstdint>

namespace zarnith {

// a when x >= bound, else b; one comparison and a conditional move (the compiler turned a plain
// select on this unpredictable condition into a branch, or a longer chain of flag moves).
inline uint32_t SelectIfAtLeast(uint32_t x, uint32_t bound, uint32_t a, uint32_t b) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    __asm__("cmp %[bound], %[x]\n\tcmovae %[a], %[b]"
            : [b] "+r"(b)
            : [a] "r"(a), [x] "r"(x), [bound] "r"(bound)
            : "cc");
    return b;
#else
    return x >= bound ? a : b;
#endif
}

}  // namespace zarnith
