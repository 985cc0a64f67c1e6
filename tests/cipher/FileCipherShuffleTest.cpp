// A chunk permutation's swaps shared out among threads must give the permutation the swaps make one
// after another: it is a storage format (both layers' byte order), and encryption and decryption may
// run on machines with different numbers of processors.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "cipher/Zarnithstatic.h"
#include "tests/cipher/FileCipherTestPeer.h"
#include "tests/cipher/FileCipherTestUtil.h"

namespace {

using Engine = FileCipher::Engine;

TEST(FileCipherShuffle, SharedOutSwapsGiveTheOneByOnePermutation) {
    const DNA a = fctest::DnaA();
    std::vector<int32_t> nums(std::begin(fctest::kNumbers), std::end(fctest::kNumbers));
    FileCipher c;
    c.SetKey(nullptr, nums.data(), &a);
    Engine& e = FileCipherTestPeer::Of(c);
    Engine::WalkerState start = e.walker_;
    start.counter = 0;
    std::vector<int32_t> scratch(static_cast<size_t>(Engine::DrawScratch(Engine::kPermutationBatch + 1)));
    struct Case {
        int32_t n;
        // The narrowest window made in rounds: the small sizes go through rounds down to a pool of 16
        // (windows of one swap, every other swap waiting), the full chunk as the chunk loop draws it.
        int32_t narrowest;
    };
    for (const Case& k : {Case{1, 1}, Case{2, 1}, Case{32768, 1}, Case{32769, 1},
                          Case{static_cast<int32_t>(filecipher::kBlockSize), Engine::kNarrowestWindow}}) {
        const auto n = static_cast<size_t>(k.n);
        std::vector<int32_t> ref(n), got(n);
        for (const bool inverse : {false, true}) {
            e.SetThreads(8);
            e.DrawPermutationOneByOne(start, e.params_.data(), ref.data(), k.n, scratch.data(), inverse);
            for (const unsigned threads : {1u, 2u, 8u}) {
                SCOPED_TRACE(testing::Message()
                             << k.n << (inverse ? " inverse" : " forward") << ", " << threads << " threads");
                e.SetThreads(threads);
                std::fill(got.begin(), got.end(), -1);
                e.DrawPermutationSideBySide(start, e.params_.data(), got.data(), k.n, scratch.data(), inverse,
                                            k.narrowest);
                ASSERT_TRUE(got == ref);
            }
        }
        if (k.n == 32769) {
            // Past one bucket of draws the permutation is not the identity or its reversal.
            EXPECT_NE(ref[0], 0);
            EXPECT_NE(ref[0], k.n - 1);
        }
    }
}

// The chunk loop's own entry draws a large permutation with its draws made on the worker threads:
// the same entries on one thread and on many.
TEST(FileCipherShuffle, ChunkPermutationIsTheSameOnOneThreadAndOnMany) {
    const DNA a = fctest::DnaB();
    std::vector<int32_t> nums(std::begin(fctest::kNumbers), std::end(fctest::kNumbers));
    FileCipher c;
    c.SetKey(nullptr, nums.data(), &a);
    Engine& e = FileCipherTestPeer::Of(c);
    Engine::WalkerState start = e.walker_;
    start.counter = 0;
    const int32_t n = (1 << 20) + 12345;
    std::vector<int32_t> scratch(static_cast<size_t>(Engine::DrawScratch(n)));
    std::vector<int32_t> one(static_cast<size_t>(n)), many(static_cast<size_t>(n));
    for (const bool inverse : {false, true}) {
        SCOPED_TRACE(inverse);
        e.SetThreads(1);
        e.DrawPermutation(start, e.params_.data(), one.data(), n, scratch.data(), inverse);
        e.SetThreads(0);
        e.DrawPermutation(start, e.params_.data(), many.data(), n, scratch.data(), inverse);
        ASSERT_TRUE(one == many);
    }
}

}  // namespace
