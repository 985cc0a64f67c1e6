#pragma once
// Helpers for the steganography tests: a reproducible DNA and a minimal 24-bit BMP writer.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "cipher/Dna.h"
#include "tests/support/BmpPicture.h"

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

// A 24-bit noise BMP of at least min_bytes bytes.
inline std::vector<uint8_t> MakeBmp(int64_t min_bytes, uint32_t seed = 7) {
    return testsupport::MakeBmp(min_bytes, 256, seed);
}

}  // namespace stegotest
