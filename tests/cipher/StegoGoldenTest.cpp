// Frozen outputs of the steganography formats for one fixed key. A picture hidden by one client must
// extract on another, so any change here is a change of the stored format. The values were produced
// by tests/cipher/tools/stego_golden.py, a separate reading of the same definitions.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "cipher/Zarnithbmp.h"
#include "cipher/internal/ZarnithbmpKeyed.h"
#include "cipher/internal/ZarnithbmpLayout.h"
#include "cipher/internal/ZarnithbmpScatter.h"
#include "tests/cipher/StegoTestUtil.h"
#include "tests/support/TestSupport.h"

namespace {

using zarnithbmp::KeyedGenerator;
using zarnithbmp::ScatterGenerator;

uint64_t Fnv(const uint8_t* p, size_t n) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

TEST(StegoGolden, KeyedGeneratorAndNumberBlock) {
    const DNA dna = stegotest::MakeDna(42);
    KeyedGenerator g(dna);
    EXPECT_EQ(std::vector<int32_t>(g.table().begin(), g.table().begin() + 8),
              (std::vector<int32_t>{19195, 32252, 96, 32604, 10, 5623, 24221, 17531}));
    g.Seed(1000);
    std::vector<int32_t> next;
    for (int i = 0; i < 10; ++i) next.push_back(g.Next());
    EXPECT_EQ(next, (std::vector<int32_t>{23590, 919, 30245, 6058, 14641, 22806, 10528, 510, 11407, 24059}));

    int32_t order[8];
    g.Shuffle(order, 8, 123, 456);
    EXPECT_EQ(std::vector<int32_t>(order, order + 8), (std::vector<int32_t>{7, 3, 0, 5, 4, 1, 2, 6}));
    int32_t perm[256];
    g.Shuffle(perm, 256, 1234, 31000);
    EXPECT_EQ(std::vector<int32_t>(perm, perm + 12),
              (std::vector<int32_t>{212, 198, 197, 165, 204, 65, 76, 83, 155, 191, 87, 18}));

    uint8_t mask[16];
    g.Mask(0, 16, mask);
    EXPECT_EQ(
        std::vector<uint8_t>(mask, mask + 16),
        (std::vector<uint8_t>{106, 127, 235, 39, 34, 196, 63, 33, 78, 168, 51, 121, 137, 246, 81, 225}));

    uint8_t filler[125], block[125];
    for (int i = 0; i < 125; ++i) filler[i] = static_cast<uint8_t>(i * 37 + 11);
    g.Perforate(1234567, 77, filler, block);
    EXPECT_EQ(Fnv(block, 125), 0x9de0548622982c61ull);
    EXPECT_EQ(g.Reperforate(77, block), 1234567);
}

TEST(StegoGolden, ScatterGenerator) {
    const DNA dna = stegotest::MakeDna(42);
    ScatterGenerator sc(dna, 1234, 31000);
    EXPECT_EQ(sc.keys(), (std::array<int32_t, 5>{113842303, 2093852550, 1135916257, 936450432, 719464851}));
    EXPECT_EQ(sc.params(),
              (std::array<int32_t, 25>{6750606,  70620889, 39721524, 33286504, 26288242, 124135505, 93235076,
                                       86801794, 79800800, 67343473, 60909692, 53911749, 55518675,  48519822,
                                       42656515, 46548832, 26168034, 21923337, 17305581, 60904548,  56661414,
                                       52044816, 39855372, 35236958, 31739256}));
    EXPECT_EQ(sc.positions(),
              (std::array<int32_t, 25>{53414,  82744,  174404, 156875, 498900, 34228,  463557, 188888, 172354,
                                       80714,  163567, 160229, 284561, 99697,  109055, 322726, 150060, 140726,
                                       258856, 167216, 90389,  119719, 245049, 328515, 136875}));
    std::vector<int32_t> perm(800), pool(800);
    sc.Permutation(perm.data(), 800, pool.data());
    EXPECT_EQ(std::vector<int32_t>(perm.begin(), perm.begin() + 12),
              (std::vector<int32_t>{91, 428, 651, 227, 352, 521, 10, 262, 145, 314, 73, 418}));
    EXPECT_EQ(Fnv(reinterpret_cast<const uint8_t*>(perm.data()), perm.size() * 4), 0x8b14a2bcad1a4b15ull);
}

TEST(StegoGolden, HiddenPicture) {
    testsupport::TempDir dir;
    const DNA dna = stegotest::MakeDna(42);
    std::vector<uint8_t> payload(300);
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i * 7 + 3);
    testsupport::WriteFile(dir / "g.bin", payload);
    const auto picture = stegotest::MakeBmp(24 * 300 + 50000);
    testsupport::WriteFile(dir / "p.bmp", picture);
    zarnithbmp::HideDraws draws;
    draws.a1 = 1234;
    draws.a2 = 31000;
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 125; ++i) draws.filler[k][i] = static_cast<uint8_t>(k * 50 + i * 13);
    ASSERT_EQ(zarnithbmp::HideInBmpWith(nullptr, (dir / "g.bin").c_str(), (dir / "p.bmp").c_str(), nullptr,
                                        &dna, nullptr, &draws),
              kStegoOk);
    const auto out = testsupport::ReadFile(dir / "p.bmp");
    ASSERT_EQ(out.size(), 57654u);
    size_t changed = 0;
    for (size_t i = 0; i < out.size(); ++i) changed += out[i] != picture[i];
    EXPECT_EQ(changed, 3324u);
    EXPECT_EQ(Fnv(out.data(), out.size()), 0xfb7675b96d5de251ull);
}

}  // namespace
