#pragma once
// A minimal 24-bit BMP for tests, seeds and benchmarks: a 54-byte header, then rows of reproducible
// noise (rows of width*3 bytes, width a multiple of 4 so no padding is needed).
#include <algorithm>
#include <cstdint>
#include <vector>

namespace testsupport {

inline std::vector<uint8_t> MakeBmp(int64_t minBytes, int32_t width, uint32_t seed) {
    const int64_t row = int64_t{width} * 3;
    const auto height = static_cast<int32_t>(std::max<int64_t>(1, (minBytes - 54 + row - 1) / row));
    const int64_t size = 54 + row * height;
    std::vector<uint8_t> b(static_cast<size_t>(size));
    auto put32 = [&b](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<uint32_t>(size));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    b[26] = 1;
    b[28] = 24;
    put32(34, static_cast<uint32_t>(size - 54));
    uint32_t x = seed;
    for (size_t i = 54; i < b.size(); ++i) {
        x = x * 1103515245u + 12345u;
        b[i] = static_cast<uint8_t>(x >> 16);
    }
    return b;
}

}  // namespace testsupport
