#pragma once
// Which unit inputs of fuzz_vu_open that ask for the key get it: one in 64, by a hash of the whole
// input, so that the same input always runs the same way and the seed maker can make its keyed
// seeds pass.
#include <cstdint>
#include <span>

namespace vault_fuzz {

inline bool KeyedSample(std::span<const uint8_t> input) {
    uint32_t h = 2166136261u;
    for (const uint8_t b : input) h = (h ^ b) * 16777619u;
    return (h & 63u) == 0;
}

}  // namespace vault_fuzz
