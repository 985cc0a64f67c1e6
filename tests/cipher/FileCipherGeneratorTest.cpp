// The keyed generators are a storage format: a change to any of them makes old files unreadable.
// The frozen values below were derived independently (tests/data/fixtures/filecipher/reference.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>

#include "cipher/Zarnithstatic.h"
#include "tests/cipher/FileCipherTestPeer.h"
#include "tests/cipher/FileCipherTestUtil.h"
#include "tests/support/TestSupport.h"

namespace {

using fctest::DnaA;
using fctest::DnaB;
using fctest::Fnv;
using fctest::FnvWords;

// The engine behind a keyed object.
auto& Inside(FileCipher& c) {
    return FileCipherTestPeer::Of(c);
}

std::vector<int32_t> Numbers() {
    return {std::begin(fctest::kNumbers), std::end(fctest::kNumbers)};
}

bool IsPermutation(std::vector<int32_t> v) {
    std::sort(v.begin(), v.end());
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i] != static_cast<int32_t>(i)) return false;
    return true;
}

TEST(FileCipherGenerators, DigestDependsOnTheDnaOnly) {
    const DNA a = DnaA();
    uint8_t d[129];
    FileCipherTestPeer::DigestDna(&a, d);
    EXPECT_EQ(Fnv({d, 129}), 10779418876003113796ull);
    const std::vector<uint8_t> head(d, d + 8), tail(d + 100, d + 129);
    EXPECT_EQ(head, (std::vector<uint8_t>{222, 76, 187, 40, 32, 141, 252, 107}));
    EXPECT_EQ(tail, (std::vector<uint8_t>{57, 179, 36,  84, 9, 0, 0,   0, 163, 38,  117, 88,  0,   0, 0,
                                          0,  140, 217, 48, 0, 5, 155, 1, 0,   184, 123, 200, 245, 0}));
}

TEST(FileCipherGenerators, ModularTableShufflesAndMasks) {
    const DNA a = DnaA();
    auto nums = Numbers();
    FileCipher c;
    c.SetKey(nullptr, nums.data(), &a);
    const auto& t = Inside(c).ModularTable();
    EXPECT_EQ(std::vector<int32_t>(t.begin(), t.begin() + 8),
              (std::vector<int32_t>{14474, 28209, 24697, 27365, 6425, 17336, 7930, 16414}));
    EXPECT_EQ(FnvWords(t.data(), t.size()), 13608673582262757517ull);
    EXPECT_TRUE(IsPermutation({t.begin(), t.end()}));

    // Keyed mask bytes: seed 0 is a seed like any other, and a seed always gives the same bytes.
    Inside(c).MaskBytesKeyed(0, 16);
    EXPECT_EQ(std::vector<uint8_t>(Inside(c).MaskBuffer(), Inside(c).MaskBuffer() + 16),
              (std::vector<uint8_t>{253, 77, 185, 1, 37, 29, 4, 174, 201, 115, 71, 0, 75, 32, 123, 8}));
    Inside(c).MaskBytesKeyed(12345, 16);
    EXPECT_EQ(
        std::vector<uint8_t>(Inside(c).MaskBuffer(), Inside(c).MaskBuffer() + 16),
        (std::vector<uint8_t>{45, 255, 142, 196, 224, 182, 112, 180, 73, 223, 50, 147, 237, 2, 111, 1}));

    std::vector<int32_t> ten(10);
    Inside(c).ShuffleIndices(ten.data(), 10, 3, 7);
    EXPECT_EQ(ten, (std::vector<int32_t>{0, 9, 3, 5, 6, 7, 4, 1, 8, 2}));
    // Past 32,768 entries the draws span two buckets.
    std::vector<int32_t> big(40000);
    Inside(c).ShuffleIndices(big.data(), 40000, 1, 2);
    EXPECT_EQ(FnvWords(big.data(), big.size()), 7552621553238071817ull);
    EXPECT_TRUE(IsPermutation(big));
    int32_t one = -1;
    Inside(c).ShuffleIndices(&one, 1, 5, 9);
    EXPECT_EQ(one, 0);
    std::vector<int32_t> prefix(160);
    Inside(c).ShufflePrefix(prefix.data(), 40000, 160, 1, 2);
    EXPECT_TRUE(std::equal(prefix.begin(), prefix.end(), big.begin()));
}

// An object that has shuffled a few times under its table takes a round of a shuffle from one table
// read: the same entries, and the generator left where the steps one by one leave it.
TEST(FileCipherGenerators, ShufflesByRoundsMatchTheStepsOneByOne) {
    for (const DNA& dna : {DnaA(), DnaB()}) {
        auto n1 = Numbers(), n2 = Numbers();
        FileCipher stepwise, rounds;
        stepwise.SetKey(nullptr, n1.data(), &dna);
        rounds.SetKey(nullptr, n2.data(), &dna);
        Inside(stepwise).shuffles_under_table_ = INT32_MIN;  // never makes the rounds' table
        Inside(rounds).BuildShuffleRounds();
        for (const int32_t n : {1, 2, 10, 129, 8000, 32768})
            for (const int32_t m : {0, 1, 160, n - 1, n})
                for (const int32_t a : {0, 3, -5, 32766, INT32_MAX, INT32_MIN})
                    for (const int32_t seed : {0, 7, 32767, -1, 123456}) {
                        SCOPED_TRACE(std::to_string(n) + " " + std::to_string(m) + " " + std::to_string(a) +
                                     " " + std::to_string(seed));
                        std::vector<int32_t> one(static_cast<size_t>(n), -1),
                            other(static_cast<size_t>(n), -1);
                        if (m == n) {
                            Inside(stepwise).ShuffleIndices(one.data(), n, a, seed);
                            Inside(rounds).ShuffleIndices(other.data(), n, a, seed);
                        } else {
                            Inside(stepwise).ShufflePrefix(one.data(), n, m, a, seed);
                            Inside(rounds).ShufflePrefix(other.data(), n, m, a, seed);
                        }
                        ASSERT_EQ(one, other);
                        ASSERT_EQ(Inside(stepwise).NextModular(), Inside(rounds).NextModular());
                    }
        EXPECT_FALSE(Inside(stepwise).shuffle_rounds_ready_);
        EXPECT_TRUE(Inside(rounds).shuffle_rounds_ready_);
    }
}

TEST(FileCipherGenerators, KeyScheduleUnderFixedNumbers) {
    const DNA a = DnaA();
    auto nums = Numbers();
    FileCipher c;
    c.SetKey(nullptr, nums.data(), &a);
    EXPECT_EQ(nums, (std::vector<int32_t>{1543340096, 5, 5, 1547483646, 1543360649, 0, 77777, 123456789,
                                          1000000000, 31337}));
    EXPECT_EQ(
        std::vector<int32_t>(Inside(c).RowParams(), Inside(c).RowParams() + 25),
        (std::vector<int32_t>{3217893,   3218094,    3218040,    3217986,  3218204, 249128039, 1658780826,
                              3218297,   1266034398, 249127745,  3218390,  3218591, 3218537,   3218483,
                              3218684,   3216811,    3218831,    3216958,  3218723, 3217105,   868637068,
                              211591298, 3219034,    1380089135, 868637379}));
    EXPECT_EQ(std::vector<uint8_t>(Inside(c).KeyTable(), Inside(c).KeyTable() + 8),
              (std::vector<uint8_t>{188, 172, 248, 203, 142, 164, 175, 139}));
    EXPECT_EQ(Fnv({Inside(c).KeyTable(), 20000}), 7029432697041835480ull);
    EXPECT_EQ(std::vector<int16_t>(Inside(c).BlockOrder(), Inside(c).BlockOrder() + 8),
              (std::vector<int16_t>{823, 328, 697, 181, 35, 538, 134, 251}));
    EXPECT_EQ(Inside(c).BlockCursor(), 382);
    EXPECT_EQ(std::vector<int16_t>(Inside(c).BitPermutation(0), Inside(c).BitPermutation(0) + 8),
              (std::vector<int16_t>{2840, 770, 2655, 583, 3659, 435, 1078, 1312}));
    EXPECT_EQ(FnvWords(Inside(c).BitPermutation(1023), 4096), 13204744750753442241ull);
    std::vector<int32_t> order(Inside(c).BlockOrder(), Inside(c).BlockOrder() + 1024);
    EXPECT_TRUE(IsPermutation(order));

    // The other maker's ranges, a zero in a word that is no divisor.
    const DNA b = DnaB();
    auto nums2 = Numbers();
    FileCipher cb;
    cb.SetKey(nullptr, nums2.data(), &b);
    EXPECT_EQ(Fnv({Inside(cb).KeyTable(), 20000}), 7478588283807310559ull);
    EXPECT_EQ(std::vector<int16_t>(Inside(cb).BlockOrder(), Inside(cb).BlockOrder() + 8),
              (std::vector<int16_t>{845, 904, 425, 92, 277, 130, 811, 542}));
    EXPECT_EQ(Inside(cb).BlockCursor(), 350);
}

// SetKey leaves the costliest tables for the first file that needs them. They come from the key and
// numbers as SetKey had them, whatever the caller's numbers hold by then (the outer layer reads them
// again, the tables do not), and a decryption under that key and those outer numbers uses them.
// The key table is drawn only as far as it is read. Drawn a little at a time, started over when
// another user of the scratch overwrites its pool half-way, or extended after being left complete, it
// and its XOR pad are the table drawn at once.
TEST(FileCipherGenerators, KeyTableDrawnInPiecesIsTheWholeTable) {
    const DNA a = DnaA();
    auto whole = Numbers();
    FileCipher once;
    once.SetKey(nullptr, whole.data(), &a);
    auto& w = Inside(once);
    const std::vector<uint8_t> table(w.KeyTable(), w.KeyTable() + 20000);
    const std::vector<uint8_t> pad(w.xor_pad_.data(), w.xor_pad_.data() + 19999);
    EXPECT_EQ(Fnv({table.data(), 20000}), 7029432697041835480ull);

    const struct {
        const char* what;
        std::vector<int32_t> steps;  // bytes asked for in turn; 0 overwrites the scratch
    } cases[] = {
        {"one byte, then all", {1, 20000}},
        {"across runs", {700, 512, 513, 5000, 19999, 20000}},
        {"overwritten half-way", {3000, 0, 2999, 9000, 20000}},
        {"overwritten when complete", {20000, 0, 20000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto nums = Numbers();
        FileCipher pieces;
        pieces.SetKey(nullptr, nums.data(), &a);
        auto& e = Inside(pieces);
        int32_t asked = 0;
        for (const int32_t bytes : c.steps) {
            if (bytes == 0) {
                std::memset(e.Scratch(FileCipher::Engine::kScheduleScratch), 0xA5,
                            FileCipher::Engine::kScheduleScratch);
                continue;
            }
            e.FinishTables(bytes);
            asked = std::max(asked, bytes);
            ASSERT_EQ(0, std::memcmp(e.key_table_.data(), table.data(), static_cast<size_t>(asked)));
            ASSERT_EQ(0, std::memcmp(e.xor_pad_.data(), pad.data(), static_cast<size_t>(asked - 1)));
        }
    }
}

TEST(FileCipherGenerators, TablesLeftForFirstUseComeFromTheKeyAsSet) {
    const DNA a = DnaA();
    const auto plain = testsupport::PatternBytes(5000, 3);
    std::vector<uint8_t> outs[2];
    for (int drawnAtOnce = 0; drawnAtOnce < 2; ++drawnAtOnce) {
        auto nums = Numbers();
        FileCipher c;
        c.SetRandomSource(fctest::SeededFill(11));
        c.SetKey(nullptr, nums.data(), &a);
        if (drawnAtOnce) Inside(c).KeyTable();
        for (auto& n : nums) n = n / 3 + 1;
        ASSERT_EQ(c.EncryptMemory(plain, "x", outs[drawnAtOnce], nullptr), 0);
    }
    EXPECT_EQ(outs[0], outs[1]);

    auto nums = Numbers();
    FileCipher writer;
    writer.SetKey(nullptr, nums.data(), &a);
    std::vector<uint8_t> file, back;
    ASSERT_EQ(writer.EncryptMemory(plain, "x", file, nullptr), 0);
    FileCipher keyed;
    keyed.SetKey(nullptr, nums.data(), &a);
    ASSERT_EQ(keyed.DecryptMemory(nullptr, file, back, &a, nullptr), 0);
    EXPECT_EQ(back, plain);
}

// The shuffles' draws are remainders by every pool size from the largest chunk's down to 2; the
// quotients come from double precision, which must never show.
TEST(FileCipherGenerators, DrawRemaindersAreExact) {
    std::vector<uint32_t> words, expected;
    std::vector<int32_t> tops;
    for (const int32_t d :
         {2, 3, 4095, 4096, 32768, 160000, (1 << 22) - 1, 1 << 22, (1 << 22) + 1, 19999999, 20000000}) {
        const auto u = static_cast<uint32_t>(d);
        // Multiples of d (and their neighbours) at the bottom, the middle and the top of the range.
        const uint32_t mid = 0xFFFFFFFFu / u / 2 * u, top = 0xFFFFFFFFu / u * u;
        for (const uint32_t x :
             {0u, 1u, u - 1, u, mid - 1, mid, mid + 1, top - 1, top, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
            words.push_back(x);
            expected.push_back(x % static_cast<uint32_t>(d));
            tops.push_back(d);
        }
    }
    for (size_t i = 0; i < words.size(); ++i) {
        uint32_t r = 0;
        FileCipher::Engine::DrawRemainders(&words[i], &r, 1, tops[i]);
        EXPECT_EQ(r, expected[i]) << words[i] << " % " << tops[i];
    }
    // A run of draws from a pool that shrinks by one each time.
    std::vector<uint32_t> run(5000), got(5000);
    for (size_t i = 0; i < run.size(); ++i) run[i] = 0xFFFFFFFFu - static_cast<uint32_t>(i) * 2654435761u;
    FileCipher::Engine::DrawRemainders(run.data(), got.data(), 5000, 160000);
    for (size_t i = 0; i < run.size(); ++i) ASSERT_EQ(got[i], run[i] % (160000 - i)) << i;
}

// Decryption draws a chunk permutation's inverse directly (the swaps backwards, in batches from
// the last): it must be the inverse of the permutation encryption draws, across batch edges too.
TEST(FileCipherGenerators, InverseDrawMatchesThePermutation) {
    const DNA a = DnaA();
    auto nums = Numbers();
    FileCipher c;
    c.SetKey(nullptr, nums.data(), &a);
    auto& e = Inside(c);
    FileCipher::Engine::WalkerState start{};
    std::copy_n(e.walker_.pos, 25, start.pos);
    std::copy_n(e.walker_.step, 25, start.step);
    start.acc = e.walker_.acc;
    start.param_index = e.walker_.param_index;
    constexpr int32_t kBatch = FileCipher::Engine::kPermutationBatch;
    for (const int32_t n : {1, 2, 4097, kBatch, kBatch + 1, 2 * kBatch + 777}) {
        SCOPED_TRACE(n);
        std::vector<int32_t> perm(static_cast<size_t>(n)), inv(static_cast<size_t>(n)),
            draws(static_cast<size_t>(FileCipher::Engine::DrawScratch(n)));
        e.DrawPermutation(start, e.params_.data(), perm.data(), n, draws.data());
        e.DrawPermutation(start, e.params_.data(), inv.data(), n, draws.data(), true);
        ASSERT_TRUE(IsPermutation(perm));
        bool inverse = true;
        for (int32_t i = 0; i < n && inverse; ++i)
            inverse = inv[static_cast<size_t>(perm[static_cast<size_t>(i)])] == i;
        EXPECT_TRUE(inverse);
        // The inverse's first entries found from the draws alone: too few, the very last swaps made
        // among the low slots, all of it.
        for (const int32_t h : {1, 7, 4096, n / 2, n}) {
            if (h < 1 || h > n) continue;
            SCOPED_TRACE(h);
            std::vector<int32_t> prefix(static_cast<size_t>(h), -2);
            e.DrawInversePrefix(start, e.params_.data(), n, h, prefix.data());
            EXPECT_TRUE(std::equal(prefix.begin(), prefix.end(), inv.begin()));
        }
    }
}

// Decryption draws a bit permutation's inverse directly when the permutation itself was never drawn.
TEST(FileCipherGenerators, BitPermutationInversesDrawnDirectly) {
    const DNA a = DnaA();
    auto nums = Numbers();
    FileCipher c;
    c.SetKey(nullptr, nums.data(), &a);
    auto& e = Inside(c);
    // No idle release may take the regions from under the engine's own calls made here.
    const zarnith::OperationScope held;
    e.FinishTables();
    e.bit_perms_inv_.Reset(size_t{1024} * 4096 * sizeof(int16_t));
    for (const int t : {0, 1, 517, 1023}) {
        SCOPED_TRACE(t);
        std::vector<int16_t> inv(e.EnsureInverse(t), e.EnsureInverse(t) + 4096);
        const int16_t* perm = e.BitPermutation(t);
        bool inverse = true;
        for (int i = 0; i < 4096 && inverse; ++i) inverse = inv[static_cast<size_t>(perm[i])] == i;
        EXPECT_TRUE(inverse);
    }
}

TEST(FileCipherGenerators, PasswordMixing) {
    const DNA a = DnaA();
    auto keyWith = [&](const char* pw) {
        auto nums = Numbers();
        auto c = std::make_unique<FileCipher>();
        c->SetKey(pw, nums.data(), &a);
        return c;
    };
    auto secret = keyWith("secret");
    EXPECT_EQ(Fnv({Inside(*secret).KeyTable(), 20000}), 15008889371134808871ull);
    // Only the first six characters count; an empty password still mixes; none leaves the key alone.
    auto longer = keyWith("secretXYZ");
    EXPECT_EQ(0, std::memcmp(Inside(*secret).KeyTable(), Inside(*longer).KeyTable(), 20000));
    auto empty = keyWith("");
    auto none = keyWith(nullptr);
    EXPECT_NE(0, std::memcmp(Inside(*empty).KeyTable(), Inside(*none).KeyTable(), 20000));
    EXPECT_EQ(0, std::memcmp(Inside(*none).WorkingDna().key_bytes, a.key_bytes, 25000));
    EXPECT_NE(0, std::memcmp(Inside(*empty).WorkingDna().key_bytes, a.key_bytes, 25000));
}

TEST(FileCipherGenerators, NumberNormalisation) {
    const struct {
        int32_t in, out;
    } cases[] = {{2000000000, 1543340096},
                 {2147483647, 1543360649},
                 {1547483646, 1547483646},
                 {1547483647, 1542726773},
                 {-5, 5},
                 {0, 0},
                 {INT32_MIN, INT32_MAX},
                 {-2000000000, 2000000000}};
    for (const auto& c : cases) EXPECT_EQ(filecipher::NormaliseNumber(c.in), c.out) << c.in;
}

TEST(FileCipherGenerators, NumberBlocksCarryUpToSeventeenDigits) {
    const DNA a = DnaA();
    auto nums = Numbers();
    FileCipher c;
    c.SetRandomSource(fctest::SeededFill(3));
    c.SetKey(nullptr, nums.data(), &a);
    const int64_t values[] = {0, 7, 105, 32767, 1000000007, 99999999999999999};
    const uint32_t keys[] = {0, 1, 32767, 2099999999};
    for (int64_t v : values)
        for (uint32_t k : keys) {
            uint8_t one[125], two[125];
            Inside(c).Perforing(v, k, one);
            Inside(c).Perforing(v, k, two);
            EXPECT_EQ(Inside(c).Reperforing(k, one), v) << v << " key " << k;
            EXPECT_EQ(Inside(c).Reperforing(k, two), v);
            // Random background: the same value never gives the same block twice.
            EXPECT_NE(0, std::memcmp(one, two, 125));
        }
}

TEST(FileCipherGenerators, BitRoutines) {
    uint8_t bytes[3] = {0x80, 0x01, 0xA5};
    uint8_t entries[24];
    FileCipherTestPeer::UnpackBits(bytes, entries, 3);
    EXPECT_EQ(entries[0], 1);
    EXPECT_EQ(entries[7], 0);
    EXPECT_EQ(entries[15], 1);
    uint8_t back[3];
    FileCipherTestPeer::PackBits(entries, back, 3);
    EXPECT_EQ(0, std::memcmp(bytes, back, 3));
    int32_t word[32] = {1};
    EXPECT_EQ(FileCipherTestPeer::BitsToWord(word), 1u);
    word[0] = 0;
    word[31] = 3;  // only the lowest bit of an entry counts
    EXPECT_EQ(FileCipherTestPeer::BitsToWord(word), 0x80000000u);
}

}  // namespace
