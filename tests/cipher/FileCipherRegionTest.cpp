// The cipher's working memory is kept for the next operation of the process: whatever size comes
// back, it reads as zero, and nothing one operation wrote is seen by the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "cipher/internal/ZarnithstaticRegion.h"

namespace {

bool AllZero(const zarnith::Region& r) {
    const auto* p = r.as<uint8_t>();
    return std::all_of(p, p + r.size(), [](uint8_t b) { return b == 0; });
}

TEST(FileCipherRegion, ReusedRegionsReadAsZeroWhateverWasWrittenOrLeftUntouched) {
    struct Case {
        const char* what;
        size_t bytes;
        size_t written;  // how much of it the first user writes
    };
    const Case cases[] = {
        {"small, all written", 100000, 100000},
        {"huge pages, all written", size_t{6} << 20, size_t{6} << 20},
        {"large, all written", size_t{40} << 20, size_t{40} << 20},
        {"large, partly written", size_t{40} << 20, size_t{3} << 20},
        {"large, nothing written", size_t{40} << 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int round = 0; round < 3; ++round) {
            zarnith::Region r;
            r.Reset(c.bytes);
            ASSERT_GE(r.size(), c.bytes);
            EXPECT_TRUE(AllZero(r));
            // Spread over the region, with gaps of untouched pages between the written runs.
            auto* p = r.as<uint8_t>();
            for (size_t at = 0; at < c.written; at += 3 * 4096)
                std::fill_n(p + at, std::min<size_t>(4096, c.written - at),
                            static_cast<uint8_t>(0xA5 + round));
        }
        // A slightly smaller request may be served by a kept region; it is clear too.
        zarnith::Region smaller;
        smaller.Reset(c.bytes - c.bytes / 64);
        EXPECT_TRUE(AllZero(smaller));
    }
}

}  // namespace
