#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstring>

#include "cipher/Dna.h"

namespace {

std::string Sha256Hex(const DNA& d) {
    unsigned char md[32];
    unsigned int len = 0;
    EVP_Digest(&d, sizeof d, md, &len, EVP_sha256(), nullptr);
    std::string s;
    char buf[3];
    for (unsigned i = 0; i < len; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", md[i]);
        s += buf;
    }
    return s;
}

struct Golden {
    std::vector<uint8_t> secret;
    const char* sha256;
    uint32_t first[5];
    uint32_t second[4];
};

std::vector<uint8_t> Secret(uint8_t (*f)(int)) {
    std::vector<uint8_t> s(32);
    for (int i = 0; i < 32; ++i) s[i] = f(i);
    return s;
}

}  // namespace

// Frozen from an independent re-implementation of the derivation; a change here means records
// derived by existing clients would no longer match.
TEST(DeriveDnaFromSecret, GoldenRecords) {
    const Golden cases[] = {
        {Secret([](int i) { return uint8_t(i); }),
         "2c61965f29a98373f6b5ab42ae2cd1bc5a6c5be6a9a4628e97773b165151706b",
         {28322, 43696, 36226, 4926, 37255},
         {986724900, 826375200, 1108847040, 1875561984}},
        {Secret([](int) { return uint8_t(0xff); }),
         "459e4f0ce0c1b83c7b7f7aa78cc5cd1b7530c6cd64a53c9c64316ae99721d885",
         {45242, 23510, 33782, 33971, 38831},
         {1605961824, 1276714560, 920510160, 673565920}},
        {Secret([](int i) { return uint8_t((i * 37 + 11) % 256); }),
         "ea286eed8c3328c402a3cd7fc6eb9e21215680af9618bd9454950cd10b16d277",
         {40651, 45832, 16270, 15790, 54699},
         {62486760, 970617504, 118402500, 1986160720}},
    };
    for (const auto& c : cases) {
        DNA d;
        std::memset(static_cast<void*>(&d), 0xAB, sizeof d);  // the maker must overwrite everything
        EXPECT_EQ(DeriveDnaFromSecret(&d, c.secret.data(), 32), &d);
        EXPECT_EQ(Sha256Hex(d), c.sha256);
        for (int g = 0; g < 5; ++g) EXPECT_EQ(d.first_params[g], c.first[g]);
        for (int g = 0; g < 4; ++g) EXPECT_EQ(d.second_params[g], c.second[g]);
        EXPECT_TRUE(dna::HasValidKeyBytes(d));
    }
}

TEST(DeriveDnaFromSecret, FirstAndLastSecretBytesReachTheRecord) {
    // s[0] only feeds one digest text and s[31] the other: both must still change the record.
    auto base = Secret([](int i) { return uint8_t(i * 7); });
    DNA a, b, c;
    DeriveDnaFromSecret(&a, base.data(), 32);
    auto s0 = base;
    s0[0] ^= 1;
    DeriveDnaFromSecret(&b, s0.data(), 32);
    auto s31 = base;
    s31[31] ^= 1;
    DeriveDnaFromSecret(&c, s31.data(), 32);
    EXPECT_NE(std::memcmp(&a, &b, sizeof a), 0);
    EXPECT_NE(std::memcmp(&a, &c, sizeof a), 0);
}

TEST(GenerateDNA, RangesAndFreshness) {
    DNA a, b;
    GenerateDNA(&a);
    GenerateDNA(&b);
    EXPECT_TRUE(dna::HasValidKeyBytes(a));
    EXPECT_NE(std::memcmp(a.key_bytes, b.key_bytes, kDnaKeyBytes), 0);
    for (int i = 0; i < 50; ++i) {
        GenerateDNA(&a);
        for (auto w : a.second_params) {
            EXPECT_GE(w, 1u);
            EXPECT_LE(w, 65213u);
        }
        for (auto w : a.first_params) EXPECT_LT(w, 2100000000u);
    }
}

TEST(DnaBytes, RoundTripAndSizeCheck) {
    DNA a;
    GenerateDNA(&a);
    const auto bytes = dna::ToBytes(a);
    ASSERT_EQ(bytes.size(), kDnaSize);
    // Words are little-endian at their documented offsets.
    uint32_t w;
    std::memcpy(&w, bytes.data() + 25020, 4);
    EXPECT_EQ(w, a.second_params[0]);
    auto back = dna::FromBytes(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::memcmp(&*back, &a, kDnaSize), 0);
    EXPECT_FALSE(dna::FromBytes(std::span(bytes).first(kDnaSize - 1)));
    EXPECT_TRUE(dna::IsZero(dna::Zero()));
    EXPECT_FALSE(dna::HasValidKeyBytes(dna::Zero()));
}
