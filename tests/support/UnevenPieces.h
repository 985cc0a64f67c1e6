#pragma once
// A source of bytes for the stream interfaces that hands out a buffer in uneven pieces, as a pipe or
// a socket would, and can stop early with a chosen result.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace testsupport {

// Hands out `bytes` in pieces no larger than asked, from 1 to `Largest` bytes in a fixed order; once
// `stopAt` bytes are out it returns `failure` (0 reads as the end, a negative value as a failed read).
template <size_t Largest, size_t Step = 7919>
struct UnevenPieces {
    const std::vector<uint8_t>* bytes;
    size_t stopAt = SIZE_MAX;
    int64_t failure = 0;
    size_t at = 0;
    int calls = 0;
    int64_t operator()(uint8_t* dst, int64_t n) {
        if (at >= stopAt || at >= bytes->size()) return failure;
        const size_t piece = 1 + static_cast<size_t>(++calls) * Step % Largest;
        const size_t k = std::min({static_cast<size_t>(n), piece, bytes->size() - at, stopAt - at});
        std::memcpy(dst, bytes->data() + at, k);
        at += k;
        return static_cast<int64_t>(k);
    }
};

}  // namespace testsupport
