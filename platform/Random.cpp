#include "platform/Random.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace platform {

void RandomBytes(std::span<uint8_t> out) {
    size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = getrandom(out.data() + done, out.size() - done, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            std::fputs("velmorant: the system random source failed\n", stderr);
            std::abort();
        }
        done += static_cast<size_t>(n);
    }
}

uint32_t RandomU32() {
    uint32_t v = 0;
    RandomBytes({reinterpret_cast<uint8_t*>(&v), sizeof v});
    return v;
}

uint32_t RandomUniform(uint32_t lo, uint32_t hi) {
    if (hi <= lo) return lo;
    const uint64_t span = uint64_t{hi} - lo + 1;
    if (span > UINT32_MAX) return RandomU32();
    // Reject the top sliver that would bias the remainder.
    const uint32_t limit = static_cast<uint32_t>((uint64_t{1} << 32) - ((uint64_t{1} << 32) % span));
    for (;;) {
        const uint32_t v = RandomU32();
        if (limit == 0 || v < limit) return lo + static_cast<uint32_t>(v % span);
    }
}

int32_t RandomInt(int32_t lo, int32_t hi) {
    if (hi <= lo) return lo;
    const uint32_t width = static_cast<uint32_t>(int64_t{hi} - lo);
    return static_cast<int32_t>(int64_t{lo} + RandomUniform(0, width));
}

}  // namespace platform
