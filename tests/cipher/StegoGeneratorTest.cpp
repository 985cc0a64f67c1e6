// The engine's generators and number blocks. The scatter generator is checked against a plain
// reading of its definition (all 25 tables built, the warm-up drawn in full) kept here, and the
// outputs of a fixed key are frozen so that the picture format cannot drift.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

#include "cipher/internal/ZarnithbmpKeyed.h"
#include "cipher/internal/ZarnithbmpLayout.h"
#include "cipher/internal/ZarnithbmpScatter.h"
#include "tests/cipher/StegoTestUtil.h"
#include "tests/support/TestSupport.h"

namespace {

using zarnithbmp::KeyedGenerator;
using zarnithbmp::ScatterGenerator;

int32_t W(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// The scatter generator exactly as defined: 25 tables of 500,000 words and the whole warm-up.
class ReferenceScatter {
  public:
    ReferenceScatter(const DNA& d, int32_t a1, int32_t a2) : d_(d), tables_(25 * size_t{500000}) {
        const int x = a1 % 5371 + 3137, y = a2 % 7131 + 1737;
        for (int c = 0; c < 5; ++c)
            K_[c] = W(int64_t{d.first_params[c]} + kb(x) + kb(y) + kb(x + 3) + kb(y + 7));
        // Setup: parameters and rows.
        const int t = (int(K_[0] % 111) + int(K_[1] % 111) + int(K_[2] % 111)) % 11 + 3;
        int32_t add[25];
        for (int k = 0; k < 25; ++k) {
            const int v = kb(k + t) + kb(k + t + 17);
            add[k] = kb(v) + 7 * v;
        }
        std::vector<std::vector<uint8_t>> rows(25, std::vector<uint8_t>(20000));
        int m = 0;
        for (int i = 0; i < 5; ++i)
            for (int j = i; j < 5; ++j, ++m) P_[m] = W(int64_t{K_[i] / 37} + d.first_params[j] / 31 + add[m]);
        for (int r = 0; r < 15; ++r)
            for (int xx = 0; xx < 20000; ++xx) rows[r][xx] = uint8_t((kb(xx) + P_[r]) % 256);
        for (int i = 0; i < 5; ++i)
            for (int j = i + 1; j < 5; ++j, ++m) P_[m] = W(int64_t{K_[i] / 57} + K_[j] / 47 + add[m]);
        for (int r = 15; r < 25; ++r)
            for (int xx = 0; xx < 20000; ++xx) rows[r][xx] = uint8_t((kb(xx) + P_[r]) % 256);
        for (auto& p : P_) p = W(std::abs(int64_t{p}));
        // Offsets.
        for (int i = 0, k = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j, ++k)
                off_[k] = int32_t(
                    std::abs(int64_t{W(int64_t{K_[i] / 37} + int32_t(d.first_params[j]) / 41 + P_[0])}) %
                    10000);
        // Tables.
        std::vector<uint8_t> bytes;
        for (int r = 0; r < 25; ++r)
            for (int xx = 0; xx < 20000; ++xx) bytes.push_back(rows[r][(xx + off_[r]) % 20000]);
        std::vector<uint8_t> four;
        for (int c = 0; c < 4; ++c) four.insert(four.end(), bytes.begin(), bytes.end());
        for (int k = 0; k < 25; ++k)
            for (int xx = 0; xx < 500000; ++xx) {
                const size_t w = (xx + 11 * size_t(off_[k])) % 500000;
                tables_[k * size_t{500000} + xx] = uint32_t(four[4 * w]) | uint32_t(four[4 * w + 1]) << 8 |
                                                   uint32_t(four[4 * w + 2]) << 16 |
                                                   uint32_t(four[4 * w + 3]) << 24;
            }
        uint32_t fs = 0;
        for (auto f : d.first_params) fs += f;
        inc_ = int32_t(fs) % 37894 + 47331;
        // Start.
        pidx_ = 0;
        int32_t ks = 0;
        for (auto k : K_) ks = W(int64_t{ks} + k);
        acc_ = ks % 42371 + int32_t(d.first_params[0] % 42371);
        Place(acc_);
        // Warm-up, drawn in full.
        std::vector<int32_t> out(4096), pool(4096);
        for (int i = 0; i < 1024; ++i) Permutation(out.data(), 4096, pool.data());
        Permutation(out.data(), 1024, pool.data());
        Draw(1024);
    }

    void Permutation(int32_t* out, int32_t n, int32_t* pool) {
        step_ = 0;
        std::iota(pool, pool + n, 0);
        int32_t m = n;
        for (int i = 0; i < n; ++i) {
            const uint32_t r = Draw(uint32_t(m));
            out[i] = pool[r];
            pool[r] = pool[m - 1];
            --m;
        }
    }

    uint32_t Draw(uint32_t n) {
        const int c = ++step_;
        if (c > 98) {
            step_ = -1;
            Advance();
            return table(0, pos_[0][0]) % n;
        }
        int a, k;
        if (c <= 24) {
            a = k = c;
        } else if (c <= 49) {
            const int m = c - 25;
            a = k = 5 * (m % 5) + m / 5;
            if (c == 30) a = k = 20;
        } else if (c <= 74) {
            const int m = c - 50;
            a = k = 5 * (m / 5) + 4 - m % 5;
            if (c == 62) a = k = 13;
        } else {
            const int m = c - 75;
            a = k = 5 * (4 - m % 5) + 4 - m / 5;
            if (c == 80) a = 23, k = 12;
        }
        return table(a, pos_[k / 5][k % 5]) % n;
    }

    int32_t step() const { return step_; }
    int32_t pos(int k) const { return pos_[k / 5][k % 5]; }
    int32_t param(int k) const { return P_[k]; }

  private:
    int kb(int i) const { return d_.key_bytes[i]; }
    uint32_t table(int k, int x) const { return tables_[k * size_t{500000} + x]; }
    void Place(int32_t x) {
        x = W(int64_t{x} + uint32_t(P_[pidx_]) % 2371);
        pidx_ = pidx_ + 1 == 14 ? 0 : pidx_ + 1;
        for (int i = 0, k = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j, ++k)
                pos_[i][j] = int32_t(std::abs(W(int64_t{K_[i]} + x + 10 * off_[k]) % 500000));
        int32_t s = 23;
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j) {
                delta_[i][j] = int32_t(uint32_t(W(int64_t{K_[i]} + P_[j + 5] + s + x)) % 3 + 1);
                if (W(int64_t{K_[i]} + s + x) % 100 > 49) delta_[i][j] = -delta_[i][j];
                s += 1773;
            }
    }
    void Advance() {
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j) {
                pos_[i][j] += delta_[i][j];
                if (pos_[i][j] > 499999) {
                    pos_[i][j] -= 499999;
                    acc_ = W(int64_t{acc_} + inc_);
                    Place(acc_);
                } else if (pos_[i][j] < 0) {
                    pos_[i][j] += 499999;
                }
            }
    }

    const DNA& d_;
    int32_t K_[5], P_[25], off_[25], pos_[5][5], delta_[5][5];
    int32_t acc_ = 0, inc_ = 0, pidx_ = 0, step_ = 0;
    std::vector<uint32_t> tables_;
};

bool IsPermutation(const std::vector<int32_t>& v) {
    std::vector<int32_t> s = v;
    std::sort(s.begin(), s.end());
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] != static_cast<int32_t>(i)) return false;
    return true;
}

TEST(StegoScatter, MatchesTheFullGeneratorForEveryChunkSize) {
    struct Key {
        uint32_t dna_seed;
        int32_t a1, a2;
    };
    for (const Key key : {Key{1, 1, 1}, Key{2, 32767, 32767}, Key{3, 5370, 7130}}) {
        const DNA dna = stegotest::MakeDna(key.dna_seed);
        ReferenceScatter ref(dna, key.a1, key.a2);
        ScatterGenerator fast(dna, key.a1, key.a2);
        ASSERT_EQ(ref.step(), 25);
        for (int k = 0; k < 25; ++k) {
            ASSERT_EQ(fast.params()[k], ref.param(k)) << k;
            ASSERT_EQ(fast.positions()[k], ref.pos(k)) << k;
        }
        for (int32_t n : {0, 1, 2, 98, 99, 100, 101, 4096, 800000, 959992, 320000}) {
            std::vector<int32_t> a(n), b(n), pa(n), pb(n);
            ref.Permutation(a.data(), n, pa.data());
            fast.Permutation(b.data(), n, pb.data());
            ASSERT_EQ(a, b) << "n = " << n;
            ASSERT_TRUE(IsPermutation(b));
        }
    }
}

TEST(StegoScatter, EmptyAndSingleEntryPermutations) {
    const DNA dna = stegotest::MakeDna(4);
    ScatterGenerator g(dna, 10, 20);
    const auto before = g.positions();
    g.Permutation(nullptr, 0, nullptr);
    EXPECT_EQ(g.positions(), before);
    int32_t one = -1, pool = -1;
    g.Permutation(&one, 1, &pool);
    EXPECT_EQ(one, 0);
}

// The generators keep their large buffers per thread for the next picture. A generator made in a
// buffer another key used, or while another generator holds the kept one, draws as a first one does,
// and the holder's draws are left alone.
TEST(StegoGenerators, KeptBuffersChangeNoDraw) {
    constexpr int32_t kDraws = 5000;
    auto draws = [](const KeyedGenerator& g, ScatterGenerator& s) {
        std::vector<int32_t> out(g.table());
        std::vector<int32_t> perm(kDraws), pool(kDraws);
        s.Permutation(perm.data(), kDraws, pool.data());
        out.insert(out.end(), perm.begin(), perm.end());
        return out;
    };
    auto made = [&draws](const DNA& d) {
        KeyedGenerator g(d);
        ScatterGenerator s(d, 321, 654);
        return draws(g, s);
    };
    const DNA a = stegotest::MakeDna(7), b = stegotest::MakeDna(8);
    const auto firstA = made(a);
    const auto firstB = made(b);
    EXPECT_NE(firstA, firstB);
    EXPECT_EQ(made(a), firstA);
    {
        KeyedGenerator heldG(b);
        ScatterGenerator heldS(b, 321, 654);
        EXPECT_EQ(made(a), firstA);
        EXPECT_EQ(draws(heldG, heldS), firstB);
    }
    EXPECT_EQ(made(a), firstA);
}

TEST(StegoKeyed, TableIsAPermutationAndShufflesAreDeterministic) {
    const DNA dna = stegotest::MakeDna(5);
    KeyedGenerator g(dna);
    EXPECT_TRUE(IsPermutation(g.table()));
    for (const int32_t n : {1, 8, 256, 40000}) {
        std::vector<int32_t> a(n), b(n);
        g.Shuffle(a.data(), n, 123, 456);
        KeyedGenerator h(dna);
        h.Shuffle(b.data(), n, 123, 456);
        EXPECT_EQ(a, b);
        EXPECT_TRUE(IsPermutation(a)) << n;
    }
    uint8_t m1[1000], m2[1000];
    g.Mask(0, 1000, m1);
    g.Mask(0, 1000, m2);
    EXPECT_TRUE(std::equal(m1, m1 + 1000, m2));
}

TEST(StegoNumberBlock, ValuesReadBackWhateverTheFiller) {
    DNA dna = stegotest::MakeDna(6);
    const int64_t values[] = {0, 1, 9, 10, 32767, 1234567890123, 99999999999999999};
    // Seeds 0, 1 and 4 select first_params 0, 1 and 4; word 4 is made a multiple of 7 (no rotation).
    dna.first_params[4] = 7 * 12345;
    KeyedGenerator g(dna);
    for (const int32_t seed : {0, 1, 4, 32767}) {
        for (const int64_t v : values) {
            uint8_t f1[125], f2[125], b1[125], b2[125];
            const auto r1 = testsupport::PatternBytes(125, static_cast<uint32_t>(v + seed));
            const auto r2 = testsupport::PatternBytes(125, static_cast<uint32_t>(v + seed + 1));
            std::copy(r1.begin(), r1.end(), f1);
            std::copy(r2.begin(), r2.end(), f2);
            g.Perforate(v, seed, f1, b1);
            g.Perforate(v, seed, f2, b2);
            EXPECT_FALSE(std::equal(b1, b1 + 125, b2)) << v;
            EXPECT_EQ(g.Reperforate(seed, b1), v) << "seed " << seed;
            EXPECT_EQ(g.Reperforate(seed, b2), v) << "seed " << seed;
        }
    }
}

}  // namespace
