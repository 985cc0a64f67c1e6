// The file cipher's byte endpoints: a large output written past the page cache comes out byte for
// byte whatever the shape of its pieces (a small header, chunks across the gathering buffer's edges,
// a tail short of a block), and a chunk read ahead in pieces side by side gives the bytes and the
// count one read would, a source that ends or fails inside a piece included. A chunk transposed
// straight into the pieces of the chunks it falls into gives the bytes it gives in one buffer. The
// chunk permutations of an encryption's two layers never hold more than two full ones' room.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "cipher/internal/ZarnithstaticIo.h"
#include "cipher/internal/ZarnithstaticPermutations.h"
#include "cipher/internal/ZarnithstaticRegion.h"
#include "tests/cipher/FileCipherTestPeer.h"
#include "tests/cipher/FileCipherTestUtil.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::PatternBytes;
using testsupport::ReadFile;
using testsupport::TempDir;

constexpr int64_t kMiB = int64_t{1} << 20;

// Keys c (seeded draws) and runs one small encryption, so that its key's tables are made.
void KeyAndMakeTables(FileCipher& c, uint32_t seed) {
    const DNA a = fctest::DnaA();
    int32_t nums[10];
    std::copy(fctest::kNumbers, fctest::kNumbers + 10, nums);
    c.SetRandomSource(fctest::SeededFill(seed));
    c.SetKey(nullptr, nums, &a);
    std::vector<uint8_t> sealed;
    ASSERT_EQ(c.EncryptMemory(PatternBytes(5000, 2), "k.bin", sealed, nullptr), 0);
}

TEST(FileCipherIo, FileSinkWritesEveryShapeOfPiecesByteForByte) {
    struct Case {
        const char* what;
        int64_t expected;  // told before Open
        bool direct;       // asked for: large outputs then take direct writes
        std::vector<int64_t> pieces;
    };
    const Case cases[] = {
        {"a header, a full chunk, a short chunk and the filler",
         21 * kMiB,
         true,
         {2006, 20480000, 493308, 234}},
        {"the same through the page cache", 21 * kMiB, false, {2006, 20480000, 493308, 234}},
        {"whole blocks only", 9 * kMiB, true, {8192, 3 * kMiB, 6 * kMiB - 8192}},
        {"small and large pieces across the buffer's edges",
         12 * kMiB,
         true,
         {1, 5 * kMiB, kMiB - 1, 2 * kMiB, 3 * kMiB + 7, 17}},
        {"told large, only a tail short of a block written", 16 * kMiB, true, {3000}},
        {"told large, nothing written", 16 * kMiB, true, {}},
        {"small output through the page cache", 5000, true, {2006, 2994}},
        {"length not told", -1, true, {2006, 3 * kMiB, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        testsupport::WriteFile(dir / "out", std::vector<uint8_t>(5, 9));  // replaced on commit
        int64_t total = 0;
        for (const int64_t n : c.pieces) total += n;
        const auto bytes = PatternBytes(static_cast<size_t>(total), 7);
        auto sink = zarnith::AtomicFileSink(dir / "out");
        if (c.expected >= 0) sink->Expect(c.expected);
        if (c.direct) sink->PreferDirect();
        ASSERT_TRUE(sink->Open());
        int64_t at = 0;
        for (const int64_t n : c.pieces) {
            ASSERT_TRUE(sink->Write(bytes.data() + at, n));
            at += n;
        }
        ASSERT_TRUE(sink->Commit());
        sink.reset();
        EXPECT_TRUE(ReadFile(dir / "out") == bytes);
        EXPECT_EQ(testsupport::ListDir(dir.path()), std::vector<std::string>{"out"});
    }
}

TEST(FileCipherIo, AnUncommittedLargeOutputLeavesTheTargetAsItWas) {
    TempDir dir;
    const std::vector<uint8_t> before(100, 3);
    testsupport::WriteFile(dir / "out", before);
    {
        auto sink = zarnith::AtomicFileSink(dir / "out");
        sink->Expect(32 * kMiB);
        sink->PreferDirect();
        ASSERT_TRUE(sink->Open());
        const auto bytes = PatternBytes(static_cast<size_t>(9 * kMiB), 3);
        ASSERT_TRUE(sink->Write(bytes.data(), static_cast<int64_t>(bytes.size())));
    }
    EXPECT_TRUE(ReadFile(dir / "out") == before);
    EXPECT_EQ(testsupport::ListDir(dir.path()), std::vector<std::string>{"out"});
}

// A source over bytes in memory that ends where its bytes do, fails (or throws) for a read that
// starts at or past `failFrom`, and counts its reads.
class FakeSource final : public zarnith::Source {
  public:
    FakeSource(std::vector<uint8_t> bytes, bool anywhere, int64_t failFrom, bool raise)
        : bytes_(std::move(bytes)), anywhere_(anywhere), failFrom_(failFrom), raise_(raise) {}
    int64_t Size() const override { return static_cast<int64_t>(bytes_.size()); }
    int64_t ReadAt(int64_t off, uint8_t* dst, int64_t n) override {
        ++reads;
        if (off >= failFrom_) {
            if (raise_) throw std::runtime_error("read failed");
            return -1;
        }
        const int64_t k = std::clamp<int64_t>(Size() - off, 0, n);
        std::memcpy(dst, bytes_.data() + off, static_cast<size_t>(k));
        return k;
    }
    bool ReadsAnywhere() const override { return anywhere_; }
    std::atomic<int> reads{0};

  private:
    std::vector<uint8_t> bytes_;
    bool anywhere_;
    int64_t failFrom_;
    bool raise_;
};

TEST(FileCipherIo, AReadInPiecesGivesTheBytesAndCountOfOneRead) {
    constexpr int64_t kOff = 1000, kWant = 20 * kMiB + 3;
    struct Case {
        const char* what;
        bool anywhere;
        int64_t size;      // of the source
        int64_t failFrom;  // reads starting here or later fail
        int64_t expect;    // what Join gives
        int reads;         // how many reads the source saw
    };
    const int64_t never = INT64_MAX;
    const Case cases[] = {
        {"whole, in four pieces", true, kOff + kWant + 50, never, kWant, 4},
        {"whole, one read from a source read in order", false, kOff + kWant, never, kWant, 1},
        {"the source ends inside the third piece", true, kOff + 12 * kMiB, never, 12 * kMiB, 4},
        {"the source ends where the read starts", true, kOff, never, 0, 4},
        {"the third piece fails", true, kOff + kWant, kOff + 10 * kMiB, -1, 4},
        {"the first piece fails", true, kOff + kWant, 0, -1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeSource src(PatternBytes(static_cast<size_t>(c.size), 5), c.anywhere, c.failFrom, false);
        std::vector<uint8_t> out(static_cast<size_t>(kWant), 0xEE);
        zarnith::ReadAhead reader;
        reader.Start(src, kOff, out.data(), kWant);
        EXPECT_EQ(reader.Join(), c.expect);
        EXPECT_EQ(src.reads.load(), c.reads);
        if (c.expect > 0) {
            const auto bytes = PatternBytes(static_cast<size_t>(c.size), 5);
            EXPECT_TRUE(std::equal(out.begin(), out.begin() + c.expect, bytes.begin() + kOff));
        }
    }
    // What a piece's read raises is raised again by Join, and the reader can start again after it.
    FakeSource raising(PatternBytes(static_cast<size_t>(kOff + kWant), 5), true, kOff + 6 * kMiB, true);
    std::vector<uint8_t> out(static_cast<size_t>(kWant));
    zarnith::ReadAhead reader;
    reader.Start(raising, kOff, out.data(), kWant);
    EXPECT_THROW(reader.Join(), std::runtime_error);
    reader.Start(raising, kOff, out.data(), 5 * kMiB);
    EXPECT_EQ(reader.Join(), 5 * kMiB);
}

TEST(FileCipherIo, AChunkTransposedIntoPiecesGivesTheBytesOfOneBuffer) {
    FileCipher c;
    ASSERT_NO_FATAL_FAILURE(KeyAndMakeTables(c, 3));
    FileCipher::Engine& e = FileCipherTestPeer::Of(c);
    const zarnith::OperationScope busy;
    e.MapBitPermutations();
    // 400 blocks and a tail of 423 bytes.
    const int64_t m = 500 * 400 + 423, len = filecipher::CipherLength(m);
    const auto plain = PatternBytes(static_cast<size_t>(m), 4);
    const uint8_t filler[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const FileCipher::Engine::LayerCursor start = e.CurrentCursor();
    std::vector<uint8_t> whole(static_cast<size_t>(len));
    FileCipher::Engine::LayerCursor cursor = start;
    ASSERT_EQ(e.TransposeChunk(m, plain.data(), whole.data(), cursor, filler), len);
    const struct {
        const char* what;
        std::vector<int64_t> lengths;  // all but the last piece; the last takes the rest
    } shapes[] = {
        {"one piece", {}},
        {"cut inside a block", {1000}},
        {"cut on a block's edge", {1024}},
        {"two cuts inside one block", {1000, 10}},
        {"cut inside the tail", {len - 300}},
        {"four pieces", {100, 700, 5000}},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.what);
        std::vector<std::vector<uint8_t>> buffers;
        std::vector<FileCipher::Engine::OutPiece> pieces;
        int64_t left = len;
        for (const int64_t n : shape.lengths) {
            buffers.emplace_back(static_cast<size_t>(n), 0xAB);
            left -= n;
        }
        buffers.emplace_back(static_cast<size_t>(left), 0xAB);
        for (auto& b : buffers) pieces.push_back({b.data(), static_cast<int64_t>(b.size())});
        cursor = start;
        ASSERT_EQ(e.TransposeChunk(m, plain.data(), pieces, cursor, filler), len);
        std::vector<uint8_t> joined;
        for (const auto& b : buffers) joined.insert(joined.end(), b.begin(), b.end());
        EXPECT_TRUE(joined == whole);
    }
    // Pieces that do not add up to the chunk's cipher length are refused, nothing written.
    std::vector<uint8_t> shortBuffer(static_cast<size_t>(len - 1));
    const FileCipher::Engine::OutPiece wrong{shortBuffer.data(), len - 1};
    cursor = start;
    EXPECT_THROW(e.TransposeChunk(m, plain.data(), std::span(&wrong, 1), cursor, filler),
                 zarnith::CipherFailure);
}

TEST(FileCipherIo, TwoLayersPermutationsStayWithinTheRoomOfTwoFullOnes) {
    // Two layers of a full chunk and a 10 MB rest each, listed as an encryption lists them: the
    // first layer's rest held until the second layer's first is listed (the supply's threads are
    // given time to take the room meanwhile), the second layer's first asked for at once, then each
    // layer's chunks taken in turn.
    FileCipher c;
    ASSERT_NO_FATAL_FAILURE(KeyAndMakeTables(c, 5));
    FileCipher::Engine& e = FileCipherTestPeer::Of(c);
    const zarnith::OperationScope busy;
    const int64_t size = filecipher::kBlockSize + 10000000;
    zarnith::PermutationSupply perms(e, false, 2);
    zarnith::LayerPerms inner = perms.AddLayer(e.walker_, e.params_.data(), size, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    zarnith::LayerPerms outer = perms.AddLayer(e.walker_, e.params_.data(), size);
    perms.DrawHeld();
    // The encryption asks for the outer layer's first before its first inner chunk.
    ASSERT_NE(perms.Get(outer.full), nullptr);
    for (const int64_t m : {filecipher::kBlockSize, int64_t{10000000}}) {
        for (zarnith::LayerPerms* layer : {&inner, &outer}) {
            ASSERT_NE(perms.ForChunk(*layer, m), nullptr);
            perms.Finished(*layer, m == filecipher::kBlockSize ? 10000000 : 0);
        }
    }
    EXPECT_LE(perms.MostAliveEntries(), 2 * filecipher::kBlockSize);
}

}  // namespace
