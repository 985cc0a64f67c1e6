// The cipher's working memory is kept for the next operation of the process: whatever size comes
// back, it reads as zero, and nothing one operation wrote is seen by the next.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "cipher/internal/ZarnithstaticRegion.h"
#include "tests/cipher/FileCipherTestPeer.h"
#include "tests/cipher/FileCipherTestUtil.h"
#include "tests/support/TestSupport.h"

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

// What the process keeps for its next operation it gives back once it is idle: the cache's regions and
// the chunk buffers of the objects that ended an operation, never while an operation is under way.
TEST(FileCipherRegion, KeptBetweenBackToBackOperationsAndGivenBackWhenIdle) {
    ASSERT_TRUE(zarnith::ReleaseNow());
    constexpr size_t kBytes = size_t{40} << 20;
    uint64_t before = 0;
    {
        // Held for the whole look, so that a slow machine cannot make the process idle in between.
        const zarnith::OperationScope held;
        void* first = nullptr;
        {
            zarnith::Region r;
            r.Reset(kBytes);
            first = r.as<void>();
        }
        // The next operation takes the same region back.
        zarnith::Region again;
        again.Reset(kBytes);
        EXPECT_EQ(again.as<void>(), first);
        again.Reset(0);
        EXPECT_GE(zarnith::Figures().cachedBytes, kBytes);
        // Nothing is given back while an operation is under way.
        EXPECT_FALSE(zarnith::ReleaseNow());
        EXPECT_GE(zarnith::Figures().cachedBytes, kBytes);
        before = zarnith::Figures().releases;
    }
    // Once idle, the release thread gives it back by itself.
    ASSERT_TRUE(zarnith::WaitForRelease(before, std::chrono::seconds(60)));
    EXPECT_EQ(zarnith::Figures().cachedBytes, 0u);
    EXPECT_EQ(zarnith::Figures().cachedRegions, 0u);
}

void KeyCipher(FileCipher& c, int32_t* numbers) {
    c.SetRandomSource(fctest::SeededFill(33));
    std::memcpy(numbers, fctest::kNumbers, sizeof fctest::kNumbers);
    const DNA dna = fctest::DnaA();
    c.SetKey("pw", numbers, &dna);
}

TEST(FileCipherRegion, IdleObjectsLoseTheirChunkBuffersAndWorkOnWithTheSameBytes) {
    const std::vector<uint8_t> plain = testsupport::PatternBytes(3 << 20, 7);
    int32_t numbersA[10], numbersB[10];
    FileCipher a, b;
    KeyCipher(a, numbersA);
    KeyCipher(b, numbersB);
    auto& engineA = FileCipherTestPeer::Of(a);
    auto& engineB = FileCipherTestPeer::Of(b);

    std::vector<uint8_t> first, second, third;
    {
        // An operation under way (held for the whole look, so that a slow machine cannot make the
        // process idle in between): nothing is taken from anyone.
        const zarnith::OperationScope held;
        ASSERT_EQ(a.EncryptMemory(plain, "f.bin", first, nullptr), filecipher::kOk);
        ASSERT_EQ(b.EncryptMemory(plain, "f.bin", second, nullptr), filecipher::kOk);
        EXPECT_EQ(zarnith::Figures().idleCiphers, 2u);
        EXPECT_FALSE(zarnith::ReleaseNow());
        EXPECT_GT(engineA.chunk_work_.size(), 0u);
        EXPECT_GT(engineB.chunk_work_.size(), 0u);
    }
    ASSERT_TRUE(zarnith::ReleaseNow());
    for (auto* e : {&engineA, &engineB}) {
        EXPECT_EQ(e->chunk_work_.size(), 0u);
        EXPECT_TRUE(e->spare_buffers_.empty());
        EXPECT_EQ(e->writing_, nullptr);
    }
    EXPECT_EQ(zarnith::Figures().idleCiphers, 0u);
    EXPECT_EQ(zarnith::Figures().cachedBytes, 0u);

    // The objects make new buffers and give the same bytes; and decrypt what they made.
    KeyCipher(a, numbersA);
    ASSERT_EQ(a.EncryptMemory(plain, "f.bin", third, nullptr), filecipher::kOk);
    EXPECT_EQ(third, first);
    EXPECT_EQ(first, second);
    std::vector<uint8_t> back;
    const DNA dna = fctest::DnaA();
    ASSERT_EQ(b.DecryptMemory("pw", first, back, &dna, nullptr), filecipher::kOk);
    EXPECT_EQ(back, plain);

    // An object that is gone is not touched by a later release (the sanitizer build sees it).
    {
        FileCipher gone;
        int32_t numbers[10];
        KeyCipher(gone, numbers);
        std::vector<uint8_t> out;
        ASSERT_EQ(gone.EncryptMemory(plain, "f.bin", out, nullptr), filecipher::kOk);
        EXPECT_EQ(out, first);
    }
    EXPECT_TRUE(zarnith::ReleaseNow());
    EXPECT_EQ(zarnith::Figures().idleCiphers, 0u);
}

// A child made by fork() while another thread holds the cache's lock (the release thread does, now
// and then) can still use the cipher's memory: the lock is never left taken in the child.
TEST(FileCipherRegion, AForkWhileAnotherThreadHoldsTheLockLeavesTheChildAWorkingCache) {
    std::atomic<bool> stop{false};
    std::thread busy([&] {
        while (!stop.load()) (void)zarnith::Figures();
    });
    int stuck = 0;
    for (int i = 0; i < 200 && stuck == 0; ++i) {
        const pid_t child = ::fork();
        if (child == 0) {
            (void)zarnith::Figures();
            ::_exit(0);
        }
        ASSERT_GT(child, 0);
        int status = 0;
        pid_t done = 0;
        for (int waited = 0; waited < 500 && (done = ::waitpid(child, &status, WNOHANG)) == 0; ++waited)
            ::usleep(10000);
        if (done == 0) {
            ++stuck;
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
        }
    }
    stop = true;
    busy.join();
    EXPECT_EQ(stuck, 0) << "a child found the lock taken and waited for ever";
}

}  // namespace
