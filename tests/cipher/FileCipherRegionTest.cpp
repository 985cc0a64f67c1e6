// The cipher's working memory is kept for the next operation of the process: whatever size comes
// back, it reads as zero, and nothing one operation wrote is seen by the next.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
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

// A caller's job (its files' operations and the work around them) holds off the release, even while
// none of its operations runs; the release comes by itself once the job has ended.
TEST(FileCipherRegion, AJobHoldsOffTheReleaseUntilItEnds) {
    ASSERT_TRUE(zarnith::ReleaseNow());
    constexpr size_t kBytes = size_t{40} << 20;
    uint64_t before = 0;
    {
        const filecipher::JobScope job;
        {
            zarnith::Region r;
            r.Reset(kBytes);
        }
        EXPECT_FALSE(zarnith::ReleaseNow());
        // Longer than the idle time: no operation runs, but the job does.
        std::this_thread::sleep_for(3 * zarnith::kIdleRelease);
        EXPECT_GE(zarnith::Figures().cachedBytes, kBytes);
        before = zarnith::Figures().releases;
    }
    ASSERT_TRUE(zarnith::WaitForRelease(before, std::chrono::seconds(60)));
    EXPECT_EQ(zarnith::Figures().cachedBytes, 0u);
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

// A small file's chunk permutations, which an object keeps for its next files, go with its chunk buffers
// when the process is idle; the object draws them again and gives the same bytes.
TEST(FileCipherRegion, IdleObjectsLoseTheirKeptPermutationsAndWorkOnWithTheSameBytes) {
    const std::vector<uint8_t> plain = testsupport::PatternBytes(4096, 3);
    int32_t numbers[10];
    FileCipher c;
    KeyCipher(c, numbers);
    auto& engine = FileCipherTestPeer::Of(c);
    const auto kept = [&engine] {
        size_t bytes = engine.kept_draws_.size();
        for (const auto& k : engine.kept_perms_) bytes += k.perm.size();
        return bytes;
    };
    std::vector<uint8_t> first, second, third;
    {
        const zarnith::OperationScope held;
        ASSERT_EQ(c.EncryptMemory(plain, "f.bin", first, nullptr), filecipher::kOk);
        ASSERT_EQ(c.EncryptMemory(plain, "f.bin", second, nullptr), filecipher::kOk);
        EXPECT_GT(kept(), 0u);
    }
    ASSERT_TRUE(zarnith::ReleaseNow());
    EXPECT_EQ(kept(), 0u);
    EXPECT_EQ(zarnith::Figures().cachedBytes, 0u);
    c.SetRandomSource(fctest::SeededFill(34));
    ASSERT_EQ(c.EncryptMemory(plain, "f.bin", third, nullptr), filecipher::kOk);
    // Keyed afresh, the object gives its first file's bytes again; and it reads back all three.
    KeyCipher(c, numbers);
    std::vector<uint8_t> again;
    ASSERT_EQ(c.EncryptMemory(plain, "f.bin", again, nullptr), filecipher::kOk);
    EXPECT_EQ(again, first);
    for (const auto& sealed : {first, second, third}) {
        std::vector<uint8_t> back;
        const DNA dna = fctest::DnaA();
        ASSERT_EQ(c.DecryptMemory("pw", sealed, back, &dna, nullptr), filecipher::kOk);
        EXPECT_EQ(back, plain);
    }
}

// Bytes of [p, p + n) whose pages are in memory (whole pages counted).
size_t ResidentBytes(const void* p, size_t n) {
    constexpr size_t kPage = 4096;
    const auto at = reinterpret_cast<uintptr_t>(p) / kPage * kPage;
    const size_t pages = (reinterpret_cast<uintptr_t>(p) + n - at + kPage - 1) / kPage;
    std::vector<unsigned char> in(pages);
    if (::mincore(reinterpret_cast<void*>(at), pages * kPage, in.data()) != 0) return SIZE_MAX;
    return kPage *
           static_cast<size_t>(std::count_if(in.begin(), in.end(), [](unsigned char c) { return c & 1; }));
}

TEST(FileCipherRegion, DiscardClearsItsRangeKeepsTheRestAndGivesBackWholePages) {
    struct Case {
        const char* what;
        size_t bytes, from, to;
    };
    const Case cases[] = {
        {"inside one page", 100000, 5000, 6000},
        {"across pages, unaligned ends", 100000, 5000, 70000},
        {"to the end", 100000, 12345, 100000},
        {"huge pages, middle", size_t{6} << 20, size_t{1} << 20, size_t{5} << 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zarnith::Region r;
        r.Reset(c.bytes, false);
        auto* p = r.as<uint8_t>();
        std::memset(p, 0x5A, c.bytes);
        r.Discard(c.from, c.to);
        for (size_t i = 0; i < c.bytes; ++i)
            if (p[i] != (i >= c.from && i < c.to ? 0 : 0x5A)) {
                ADD_FAILURE() << "byte " << i << " is " << int(p[i]);
                break;
            }
        const size_t first = (c.from + 4095) / 4096 * 4096, last = c.to / 4096 * 4096;
        // The pages wholly inside were given back (the check above read them again: as zero pages,
        // which take no memory of their own), and the region still serves its owner.
        if (last > first) {
            r.Discard(c.from, c.to);
            EXPECT_EQ(ResidentBytes(p + first, last - first), 0u);
        }
        std::memset(p, 1, c.bytes);
        EXPECT_EQ(p[c.from], 1);
    }
}

// The key state an object keeps between jobs (the bit permutations it drew and their inverses, the
// key table's pool of bits, the generator's step tables) goes with the idle release too. The object
// draws again what its next file needs and gives the same bytes as an object that kept it, both ways.
TEST(FileCipherRegion, IdleObjectsLoseTheirKeyStateAndWorkOnWithTheSameBytes) {
    // Past 4,096 blocks a chunk reads every one of the 1,024 bit permutations.
    const std::vector<uint8_t> plain = testsupport::PatternBytes(3 << 20, 11);
    const DNA dna = fctest::DnaA();
    // The expected bytes: one object's two files in a row, nothing released between them.
    std::vector<uint8_t> expected[2];
    {
        const zarnith::OperationScope held;
        FileCipher kept;
        int32_t numbers[10];
        KeyCipher(kept, numbers);
        for (auto& out : expected)
            ASSERT_EQ(kept.EncryptMemory(plain, "f.bin", out, nullptr), filecipher::kOk);
    }
    FileCipher c, d;
    int32_t numbers[10];
    KeyCipher(c, numbers);
    auto& enc = FileCipherTestPeer::Of(c);
    auto& dec = FileCipherTestPeer::Of(d);
    std::vector<uint8_t> first, back;
    {
        const zarnith::OperationScope held;
        ASSERT_EQ(c.EncryptMemory(plain, "f.bin", first, nullptr), filecipher::kOk);
        ASSERT_EQ(d.DecryptMemory("pw", first, back, &dna, nullptr), filecipher::kOk);
        EXPECT_GE(ResidentBytes(enc.bit_perms_.as<void>(), enc.bit_perms_.size()), size_t{8} << 20);
        EXPECT_GE(ResidentBytes(dec.bit_perms_inv_.as<void>(), dec.bit_perms_inv_.size()), size_t{8} << 20);
    }
    EXPECT_EQ(first, expected[0]);
    EXPECT_EQ(back, plain);
    ASSERT_TRUE(zarnith::ReleaseNow());
    for (auto* e : {&enc, &dec}) {
        EXPECT_EQ(e->bit_perms_.size(), 0u);
        EXPECT_EQ(e->bit_perms_inv_.size(), 0u);
        EXPECT_EQ(std::count(e->bit_ready_.begin(), e->bit_ready_.end(), 2), 0);
        EXPECT_EQ(std::count(e->inverse_ready_.begin(), e->inverse_ready_.end(), 2), 0);
        // Of the schedule's region only the walker words and the generator's table stay in memory.
        const auto* steps = reinterpret_cast<const uint8_t*>(e->modular_steps_);
        const auto* end = e->schedule_.as<uint8_t>() + e->schedule_.size();
        EXPECT_LE(ResidentBytes(steps, size_t(end - steps)), 4096u);
    }
    EXPECT_EQ(zarnith::Figures().cachedBytes, 0u);

    // The encryption goes on from where it was (its numbers, its random stream), the decryption
    // under the key it had: the same bytes as with nothing released.
    std::vector<uint8_t> second, again;
    ASSERT_EQ(c.EncryptMemory(plain, "f.bin", second, nullptr), filecipher::kOk);
    EXPECT_EQ(second, expected[1]);
    ASSERT_EQ(d.DecryptMemory("pw", first, again, &dna, nullptr), filecipher::kOk);
    EXPECT_EQ(again, plain);
    ASSERT_TRUE(zarnith::ReleaseNow());
    again.clear();
    ASSERT_EQ(d.DecryptMemory("pw", second, again, &dna, nullptr), filecipher::kOk);
    EXPECT_EQ(again, plain);
}

// Releases come at any moment around one object's operations (another thread asks for one over and
// over, as the idle release may come between the files of a job): every encryption and decryption
// gives the bytes it gives with no release at all.
TEST(FileCipherRegion, ReleasesAroundOneObjectsOperationsChangeNoByte) {
    const size_t sizes[] = {5000, 300000, size_t{3} << 20};
    std::vector<std::vector<uint8_t>> plains, expected;
    for (const size_t size : sizes) {
        plains.push_back(testsupport::PatternBytes(size, static_cast<uint32_t>(size % 251)));
        FileCipher fresh;
        int32_t numbers[10];
        KeyCipher(fresh, numbers);
        expected.emplace_back();
        ASSERT_EQ(fresh.EncryptMemory(plains.back(), "f.bin", expected.back(), nullptr), filecipher::kOk);
    }
    std::atomic<bool> stop{false};
    std::thread releaser([&] {
        while (!stop.load()) {
            (void)zarnith::ReleaseNow();
            std::this_thread::yield();
        }
    });
    FileCipher c;
    int32_t numbers[10];
    const DNA dna = fctest::DnaA();
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < std::size(sizes); ++i) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", " << sizes[i] << " bytes");
            KeyCipher(c, numbers);
            std::vector<uint8_t> out, back;
            ASSERT_EQ(c.EncryptMemory(plains[i], "f.bin", out, nullptr), filecipher::kOk);
            EXPECT_EQ(out, expected[i]);
            ASSERT_EQ(c.DecryptMemory("pw", out, back, &dna, nullptr), filecipher::kOk);
            EXPECT_EQ(back, plains[i]);
            // And one for certain before the object's next operation.
            EXPECT_TRUE(zarnith::ReleaseNow());
        }
    }
    stop = true;
    releaser.join();
}

// A child made by fork() while another thread holds the cache's lock (the release thread does, now
// and then) can still use the cipher's memory: the lock is never left taken in the child.
TEST(FileCipherRegion, AForkWhileAnotherThreadHoldsTheLockLeavesTheChildAWorkingCache) {
    std::atomic<bool> stop{false}, running{false};
    std::thread busy([&] {
        running = true;
        while (!stop.load()) (void)zarnith::Figures();
    });
    // Not while the thread is still starting: a thread's start asks the heap, whose locks the
    // sanitizer's build does not make safe for a fork().
    while (!running.load()) std::this_thread::yield();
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
        // 30 s: a child that waits for ever, not one slowed by a loaded machine.
        for (int waited = 0; waited < 3000 && (done = ::waitpid(child, &status, WNOHANG)) == 0; ++waited)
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

// A frame with guard zones around an array (the sanitizer's build marks them), parked until told.
[[gnu::noinline]] void ParkInFrame(std::mutex& m, std::condition_variable& cv, int& parked, const bool& go) {
    volatile char frame[512];
    for (auto& c : frame) c = 1;
    std::unique_lock<std::mutex> lk(m);
    ++parked;
    cv.notify_all();
    cv.wait(lk, [&] { return go; });
    frame[0] = 2;
}

// A child made by fork() has none of its parent's other threads; the C library gives their stacks
// back as the child's own threads come and go, and a region the child maps may land where one was.
// The child works in it and enciphers the same bytes as its parent (the sanitizer's build aborted the
// child when a region's first write fell on what it still took for a parked frame of another thread).
TEST(FileCipherRegion, AForkedChildWorksInRegionsMappedWhereItsParentsThreadsHadTheirStacks) {
    const std::vector<uint8_t> plain = testsupport::PatternBytes(300000, 5);
    std::vector<uint8_t> expected;
    {
        FileCipher c;
        int32_t numbers[10];
        KeyCipher(c, numbers);
        ASSERT_EQ(c.EncryptMemory(plain, "f.bin", expected, nullptr), filecipher::kOk);
    }
    std::mutex m;
    std::condition_variable cv;
    bool go = false;
    int parked = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < 12; ++i) threads.emplace_back([&] { ParkInFrame(m, cv, parked, go); });
    {
        // All parked, so that none is in the middle of its start (in the heap) when the fork comes.
        std::unique_lock<std::mutex> lk(m);
        cv.wait(lk, [&] { return parked == 12; });
    }
    // Nothing kept: every region of the child is a fresh mapping.
    ASSERT_TRUE(zarnith::ReleaseNow());
    const pid_t child = ::fork();
    if (child == 0) {
        // Threads of its own that end, so that the parent's stacks are given back.
        for (int i = 0; i < 4; ++i) std::thread([] {}).join();
        std::vector<std::unique_ptr<zarnith::Region>> regions;
        for (int i = 0; i < 32; ++i) {
            regions.push_back(std::make_unique<zarnith::Region>());
            regions.back()->Reset(size_t{6} << 20);
            std::memset(regions.back()->as<void>(), 0x5A, regions.back()->size());
        }
        regions.clear();
        (void)zarnith::ReleaseNow();
        FileCipher c;
        int32_t numbers[10];
        KeyCipher(c, numbers);
        std::vector<uint8_t> out;
        const bool same = c.EncryptMemory(plain, "f.bin", out, nullptr) == filecipher::kOk && out == expected;
        ::_exit(same ? 0 : 1);
    }
    {
        std::lock_guard<std::mutex> guard(m);
        go = true;
    }
    cv.notify_all();
    for (auto& t : threads) t.join();
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child enciphered other bytes";
}

}  // namespace
