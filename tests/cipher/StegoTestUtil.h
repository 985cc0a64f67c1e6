#pragma once
// Helpers for the steganography tests: a reproducible DNA and a minimal 24-bit BMP writer.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "cipher/Dna.h"
#include "tests/support/BmpPicture.h"
#include "tests/support/TestDna.h"

namespace stegotest {

using testsupport::MakeDna;

// A 24-bit noise BMP of at least min_bytes bytes.
inline std::vector<uint8_t> MakeBmp(int64_t min_bytes, uint32_t seed = 7) {
    return testsupport::MakeBmp(min_bytes, 256, seed);
}

}  // namespace stegotest
