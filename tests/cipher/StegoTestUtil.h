#pragma once
// Helpers for the steganography tests: a reproducible DNA and a minimal 24-bit BMP writer.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "cipher/Dna.h"

namespace stegotest {

// A fixed DNA within the makers' ranges, from a small linear congruential sequence.
inline DNA MakeDna(uint32_t seed) {
    DNA d{};
    uint32_t x = seed * 2654435761u + 12345u;
    auto next = [&x] {
        x = x * 1664525u + 1013904223u;
        return x;
    };
    for (auto& b : d.key_bytes) b = static_cast<uint8_t>(1 + (next() >> 8) % 255);
    for (auto& w : d.first_params) w = next() % 2100000000u;
    for (auto& w : d.second_params) w = 1 + next() % 65213u;
    return d;
}

// A 24-bit BMP of at least min_bytes bytes: 54-byte header, then rows of pixels padded to 4 bytes.
inline std::vector<uint8_t> MakeBmp(int64_t min_bytes, uint32_t seed = 7) {
    const int32_t width = 256;
    const int64_t row = width * 3;  // already a multiple of 4
    const auto height = static_cast<int32_t>(std::max<int64_t>(1, (min_bytes - 54 + row - 1) / row));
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

}  // namespace stegotest
