// Files of one to three chunks: the chunk rule, the work file between the passes, progress and
// cancellation seen from a monitor thread, and two large operations at once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "cipher/Zarnithstatic.h"
#include "cipher/internal/ZarnithstaticEngine.h"
#include "tests/cipher/FileCipherTestUtil.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::PatternBytes;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

using fctest::Control;

// Samples the progress word while an operation runs; optionally cancels once it passes a mark.
class Monitor {
  public:
    explicit Monitor(Control& c, int32_t abortAt = -1)
        : thread_([this, &c, abortAt] {
              while (!stop_) {
                  const int32_t p = c.progress.load();
                  if (p < last_) backwards_ = true;
                  last_ = p;
                  max_ = std::max(max_.load(), p);
                  if (abortAt >= 0 && p >= abortAt) c.abort = true;
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
          }) {}
    ~Monitor() { Stop(); }
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    int32_t Max() const { return max_; }
    bool WentBackwards() const { return backwards_; }

  private:
    std::atomic<bool> stop_{false}, backwards_{false};
    std::atomic<int32_t> max_{0};
    int32_t last_ = 0;
    std::thread thread_;
};

class ScopedTmp {
  public:
    ScopedTmp() { setenv("TMPDIR", dir_.path().c_str(), 1); }
    ~ScopedTmp() { unsetenv("TMPDIR"); }
    size_t Files() const {
        size_t n = 0;
        for (const auto& e : fs::recursive_directory_iterator(dir_.path()))
            if (e.is_regular_file()) ++n;
        return n;
    }

  private:
    TempDir dir_;
};

int32_t Encrypt(const fs::path& src, const fs::path& dst, const DNA& dna, Control& control,
                const char* pw = nullptr) {
    int32_t nums[10];
    std::copy(fctest::kNumbers, fctest::kNumbers + 10, nums);
    auto c = std::make_unique<FileCipher>();
    c->SetKey(pw, nums, &dna);
    return c->EncryptFile(src, dst, &control.record);
}

int32_t Decrypt(const fs::path& src, const fs::path& dst, const DNA& dna, Control& control,
                const char* pw = nullptr) {
    auto c = std::make_unique<FileCipher>();
    return c->DecryptFile(pw, src, dst, &dna, &control.record);
}

TEST(FileCipherLarge, RoundTripsAroundTheChunkRule) {
    TempDir dir;
    ScopedTmp tmp;
    const DNA a = fctest::DnaA();
    // One chunk whose inner layer no longer fits in memory; 19,940,000 + 60,000; 20,000,000 + 19,950,000;
    // 20,000,000 + 19,940,000 + 40,000.
    for (size_t n : {19970000u, 20000000u, 39950000u, 39980000u}) {
        SCOPED_TRACE(n);
        const auto plain = PatternBytes(n, static_cast<uint32_t>(n));
        WriteFile(dir / "in", plain);
        Control enc, dec;
        {
            Monitor m(enc);
            ASSERT_EQ(Encrypt(dir / "in", dir / "in.kxp", a, enc, n == 20000000u ? "pw" : nullptr), 0);
            m.Stop();
            EXPECT_FALSE(m.WentBackwards());
            EXPECT_LE(m.Max(), 100);
        }
        EXPECT_EQ(enc.progress.load(), 100);
        {
            Monitor m(dec);
            ASSERT_EQ(Decrypt(dir / "in.kxp", dir / "out", a, dec, n == 20000000u ? "pw" : nullptr), 0);
            m.Stop();
            EXPECT_FALSE(m.WentBackwards());
            EXPECT_LE(m.Max(), 100);
        }
        EXPECT_EQ(dec.progress.load(), 100);
        EXPECT_TRUE(ReadFile(dir / "out") == plain);
        EXPECT_EQ(tmp.Files(), 0u) << "work file left behind";
    }
}

TEST(FileCipherLarge, FrozenTwoChunkEncryption) {
    // Pins what only several chunks exercise: the reused full-chunk permutation, the block order
    // running on across chunks and the key-table XOR restarting at each chunk; and the bit
    // transposition of a chunk whose bit permutations serve some 39 blocks each (thirty-two at a
    // time with the vector kernels, eight at a time with the plain ones).
    const DNA a = fctest::DnaA();
    const auto plain = PatternBytes(20000000, 21);
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "vector kernels where available" : "plain kernels");
        FileCipher::Engine::UseVectorKernels(wide);
        int32_t nums[10];
        std::copy(fctest::kNumbers, fctest::kNumbers + 10, nums);
        FileCipher c;
        c.SetRandomSource(fctest::SeededFill(21));
        c.SetKey(nullptr, nums, &a);
        std::vector<uint8_t> out;
        ASSERT_EQ(c.EncryptMemory(plain, "two.bin", out, nullptr), 0);
        EXPECT_EQ(out.size(), 20975548u);  // 2,006 + 20,480,000 + 493,308 + 234
        EXPECT_EQ(fctest::Fnv(out), 11389152632033744959ull);
        FileCipher d;
        std::vector<uint8_t> back;
        ASSERT_EQ(d.DecryptMemory(nullptr, out, back, &a, nullptr), 0);
        EXPECT_TRUE(back == plain);
    }
    FileCipher::Engine::UseVectorKernels(true);
}

TEST(FileCipherLarge, CancelDuringTheSecondLayerLeavesNothing) {
    TempDir dir;
    ScopedTmp tmp;
    const DNA a = fctest::DnaA();
    WriteFile(dir / "in", PatternBytes(20000000, 1));
    Control enc;
    {
        // Set once the first layer's first chunk is done, while the second layer works on its 20 MB
        // first chunk: a monitor held up by a busy machine still cancels before the end (its tail
        // takes a few milliseconds only).
        Monitor m(enc, 25);
        EXPECT_EQ(Encrypt(dir / "in", dir / "in.kxp", a, enc), filecipher::kEncryptAborted);
    }
    EXPECT_FALSE(fs::exists(dir / "in.kxp"));
    EXPECT_EQ(testsupport::ListDir(dir.path()), std::vector<std::string>{"in"});
    EXPECT_EQ(tmp.Files(), 0u);
}

TEST(FileCipherLarge, TwoLargeOperationsAtOnce) {
    TempDir dir;
    ScopedTmp tmp;
    const DNA a = fctest::DnaA(), b = fctest::DnaB();
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t)
        threads.emplace_back([&, t] {
            const auto plain = PatternBytes(20000000 + 1000 * t, 50 + t);
            const fs::path p = dir / ("p" + std::to_string(t)), c = dir / ("c" + std::to_string(t)),
                           back = dir / ("b" + std::to_string(t));
            WriteFile(p, plain);
            Control enc, dec;
            const DNA& dna = t ? a : b;
            if (Encrypt(p, c, dna, enc) != 0 || Decrypt(c, back, dna, dec) != 0 || ReadFile(back) != plain)
                ++failures;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(tmp.Files(), 0u);
}

}  // namespace
