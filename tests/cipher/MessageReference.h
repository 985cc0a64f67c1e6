#pragma once
// A straightforward implementation of the message cipher's encryption that fills every table in
// full, as the format describes it. The engine computes table entries only when read; its output
// must match this one byte for byte.
#include <cstdint>
#include <optional>
#include <vector>

#include "cipher/Dna.h"

namespace msgref {

// Values to write into the header instead of the real ones, for making texts the decoder must refuse.
struct HeaderOverrides {
    std::optional<int64_t> first;
    std::optional<int64_t> second;
    std::optional<int64_t> length;
};

std::vector<uint8_t> Encrypt(const std::vector<uint8_t>& plain, int32_t number0, int32_t number1,
                             const DNA& dna, const HeaderOverrides& overrides = {});

}  // namespace msgref
