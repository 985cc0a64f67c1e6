#pragma once
// A reproducible DNA for tests, fuzz seeds and benchmarks: words within GenerateDNA's ranges and no
// zero key byte, from a small linear congruential sequence.
#include <cstdint>
#include <vector>

#include "cipher/Dna.h"

namespace testsupport {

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

// The record's stored bytes as a plain vector, for tests that change or compare them.
inline std::vector<uint8_t> DnaBytes(const DNA& d) {
    const auto bytes = dna::ToBytes(d);
    return {bytes.begin(), bytes.end()};
}

}  // namespace testsupport
