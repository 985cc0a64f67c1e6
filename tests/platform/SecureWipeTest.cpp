#include "platform/SecureWipe.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

TEST(SecureWipe, ClearsRecordsAndVectorCapacity) {
    struct Record {
        uint8_t key[32];
        uint32_t words[4];
    } r{};
    std::iota(std::begin(r.key), std::end(r.key), uint8_t{1});
    r.words[2] = 0xdeadbeef;
    platform::SecureWipeObject(r);
    for (uint8_t b : r.key) EXPECT_EQ(b, 0);
    EXPECT_EQ(r.words[2], 0u);

    std::vector<uint8_t> v(64, 0xab);
    v.resize(8);  // the tail stays in the capacity and must be wiped too
    const uint8_t* block = v.data();
    platform::SecureWipe(v);
    EXPECT_TRUE(v.empty());
    for (size_t i = 0; i < 64; ++i) ASSERT_EQ(block[i], 0) << i;
}

TEST(SecureWipe, BufferKeepsContentAcrossGrowthShrinkAndAssignment) {
    platform::SecureBuffer b(4);
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i + 1);
    b.resize(1000);
    EXPECT_EQ(b.size(), 1000u);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[3], 4);
    EXPECT_EQ(b[999], 0);
    b.resize(2);
    EXPECT_EQ(b.size(), 2u);
    EXPECT_EQ(b[1], 2);

    const platform::SecureBuffer copy = b;
    platform::SecureBuffer moved;
    moved = platform::SecureBuffer(copy);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0], 1);
    moved.clear();
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(copy.size(), 2u);
}

}  // namespace
