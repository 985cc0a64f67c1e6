#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "cipher/Dna.h"
#include "cipher/Zarnithtramas.h"
#include "cipher/internal/ZarnithtramasParts.h"
#include "tests/cipher/MessageReference.h"
#include "tests/support/TestDna.h"
#include "tests/support/TestSupport.h"

namespace {

DNA DerivedDna(uint8_t salt) {
    uint8_t secret[32];
    for (int i = 0; i < 32; ++i) secret[i] = static_cast<uint8_t>(i * 11 + 5 + salt);
    DNA d;
    DeriveDnaFromSecret(&d, secret, 32);
    return d;
}

DNA RandomDna() {
    DNA d;
    GenerateDNA(&d);
    return d;
}

struct Sealed {
    int code;
    std::vector<uint8_t> bytes;
};

Sealed Encrypt(const std::vector<uint8_t>& plain, int32_t n0, int32_t n1, const DNA& dna) {
    std::array<int32_t, 10> numbers{n0, n1, 7, 7, 7, 7, 7, 7, 7, 7};
    std::vector<uint8_t> out(kMessageMaxCipherBytes);
    int length = static_cast<int>(plain.size());
    const int code = EncryptMessage(plain.data(), out.data(), &length, numbers.data(), &dna);
    out.resize(code == kMessageOk ? static_cast<size_t>(length) : 0);
    return {code, out};
}

Sealed Decrypt(const std::vector<uint8_t>& text, const DNA& dna) {
    std::vector<uint8_t> out(text.size() + 1, 0xAB);
    int length = static_cast<int>(text.size());
    const int code = DecryptMessage(text.data(), out.data(), &length, &dna);
    if (code != kMessageOk) {
        // A failure leaves the caller's buffer and length alone.
        EXPECT_EQ(length, static_cast<int>(text.size()));
        for (uint8_t b : out) EXPECT_EQ(b, 0xAB);
        return {code, {}};
    }
    out.resize(static_cast<size_t>(length));
    return {code, out};
}

int BodyBytes(int L) {
    int n = 2;
    while (8LL * L >= 1LL * n * n * n) n += 2;
    return n * n * n / 8;
}

std::string Hex(const std::vector<uint8_t>& v) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (uint8_t b : v) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

}  // namespace

// The walkers' remainders are taken through double-precision division, and where the processor can
// sixteen at a time by a single-precision reciprocal while the divisors are large enough, else eight
// at a time: every way must give the integer remainder for every word, down to divisor 1 and up to the
// largest the longest text draws by, for stretches that do not fill the last sixteen or eight, and
// where the divisors pass from one way to the other inside a stretch.
TEST(MessageCipher, CountdownRemaindersAreExact) {
    uint32_t x = 77;
    auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    const uint32_t tops[] = {zarnithtramas_parts::kMaxCountdown - 1,
                             8 * uint32_t{kMessageMaxCipherBytes} + 8,
                             175624,
                             65536,
                             4099,
                             1039,
                             1040,
                             1057,
                             600,
                             37};
    for (const uint32_t top : tops) {
        for (const int32_t n : {1, 7, 8, 23, 37, 64}) {
            const int32_t count = std::min<int32_t>(n, static_cast<int32_t>(top));
            std::vector<uint32_t> words(static_cast<size_t>(count));
            for (int32_t j = 0; j < count; ++j) {
                // Extremes next to random words, and multiples of the divisor and one below them, where
                // a quotient rounded up in floating point would show.
                const uint32_t d = top - static_cast<uint32_t>(j);
                const uint32_t pick[] = {0u,
                                         0xFFFFFFFFu,
                                         next(),
                                         (0xFFFFFFFFu / d) * d,
                                         (0xFFFFFFFFu / d) * d - 1,
                                         (next() / d) * d - 1};
                words[static_cast<size_t>(j)] = pick[next() % 6];
            }
            std::vector<uint32_t> expected(words.size());
            for (int32_t j = 0; j < count; ++j)
                expected[static_cast<size_t>(j)] =
                    words[static_cast<size_t>(j)] % (top - static_cast<uint32_t>(j));
            std::vector<uint32_t> fast = words, plain = words;
            zarnithtramas_parts::ReduceByCountdown(fast.data(), count, top);
            zarnithtramas_parts::ReduceByCountdownPlain(plain.data(), count, top);
            SCOPED_TRACE(testing::Message() << "top " << top << " n " << count);
            EXPECT_EQ(fast, expected);
            EXPECT_EQ(plain, expected);
        }
    }
}

// Where the single-precision reciprocal's quotient has least room (the smallest divisors it takes, and
// words near 2^32 that are a multiple of the divisor or one below one), over every divisor up to 20,000
// and a sample of larger ones, in stretches of sixteen.
TEST(MessageCipher, CountdownRemaindersAreExactNearTheReciprocalsLimit) {
    std::vector<uint32_t> tops;
    for (uint32_t top = 1024 + 15; top < 20000; top += 16) tops.push_back(top);
    for (uint32_t top = 20000; top < zarnithtramas_parts::kMaxCountdown; top += 16 * 97) tops.push_back(top);
    for (const uint32_t top : tops) {
        for (int kind = 0; kind < 4; ++kind) {
            uint32_t words[16], expected[16];
            for (uint32_t j = 0; j < 16; ++j) {
                const uint32_t d = top - j;
                const uint32_t multiple = 0xFFFFFFFFu / d * d;
                const uint32_t kinds[] = {multiple, multiple - 1, multiple - d, 0xFFFFFFFFu - d / 2 * j};
                words[j] = kinds[kind];
                expected[j] = words[j] % d;
            }
            zarnithtramas_parts::ReduceByCountdown(words, 16, top);
            for (uint32_t j = 0; j < 16; ++j)
                ASSERT_EQ(words[j], expected[j]) << "divisor " << top - j << " kind " << kind;
        }
    }
}

// The engine computes only the table entries it reads; the full-table construction must give the
// same bytes, including numbers that push the walker sums past 32 bits and a long text whose walkers
// wrap around the tables.
TEST(MessageCipher, MatchesFullTableConstruction) {
    struct Case {
        int length;
        int32_t n0, n1;
        bool randomDna;
    };
    const Case cases[] = {
        {1, 1, 1, false},
        {63, 500000, 250000, false},
        {64, 999999, 1000000, true},
        {200, 1000000000, 1000000000, false},
        {1000, 1500000000, -7, true},
        {124999, 31337, 777, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const DNA dna = c.randomDna ? RandomDna() : DerivedDna(static_cast<uint8_t>(c.length));
        const auto plain =
            testsupport::PatternBytes(static_cast<size_t>(c.length), static_cast<uint32_t>(c.length));
        const Sealed sealed = Encrypt(plain, c.n0, c.n1, dna);
        ASSERT_EQ(sealed.code, kMessageOk);
        EXPECT_EQ(sealed.bytes, msgref::Encrypt(plain, c.n0, c.n1, dna));
        const Sealed opened = Decrypt(sealed.bytes, dna);
        ASSERT_EQ(opened.code, kMessageOk);
        EXPECT_EQ(opened.bytes, plain);
    }
}

// The engine takes shortcuts on long texts (a table of permutation steps, one master table, work
// tables kept between operations); over random keys, numbers and lengths on both sides of those
// shortcuts, one after another on one thread, every cipher text must still be the full-table
// construction's, and decrypt back.
TEST(MessageCipher, MatchesFullTableConstructionOverRandomKeysAndLengths) {
    uint32_t x = 20261212;
    auto next = [&x] {
        x = x * 1664525u + 1013904223u;
        return x >> 8;
    };
    // Lengths on both sides of where a 2,048-byte cipher text starts (plaintexts of 1,727 and 1,728
    // bytes) and of where the text's table permutation spans a second block of the pool (4,096
    // bytes: 3,374 and 3,375), then random ones.
    std::vector<int> lengths = {1, 1727, 1728, 3374, 3375};
    for (int i = 0; i < 4; ++i) lengths.push_back(1 + static_cast<int>(next() % 40000));
    for (const int L : lengths) {
        const DNA dna = testsupport::MakeDna(next());
        const auto n0 = static_cast<int32_t>(next() * 131u), n1 = static_cast<int32_t>(next() * 257u);
        SCOPED_TRACE(testing::Message() << "length " << L << " numbers " << n0 << "," << n1);
        const auto plain = testsupport::PatternBytes(static_cast<size_t>(L), next());
        const Sealed sealed = Encrypt(plain, n0, n1, dna);
        ASSERT_EQ(sealed.code, kMessageOk);
        EXPECT_EQ(sealed.bytes, msgref::Encrypt(plain, n0, n1, dna));
        const Sealed opened = Decrypt(sealed.bytes, dna);
        ASSERT_EQ(opened.code, kMessageOk);
        EXPECT_EQ(opened.bytes, plain);
    }
}

// A long text's bit permutation is walked in phases by the number of pool blocks of 32,768 its draws
// choose from, and the last block's in two halves. Texts whose bits fill exactly three blocks, a
// byte less, and a byte more (a fourth block of eight places), must still be the full-table
// construction's.
TEST(MessageCipher, TextPermutationAtWholeBlocksMatchesFullTableConstruction) {
    const int L = 11000;  // a body of 12,167 bytes: texts of 12,236..12,314 bytes
    ASSERT_EQ(BodyBytes(L), 12167);
    // A DNA whose header leaves room for fillers that reach all three lengths.
    uint32_t seed = 4096;
    auto header = [](const DNA& d) { return d.key_bytes[17577] % 40 + 17 + 45; };
    while (header(testsupport::MakeDna(seed)) < 12289 - 12167 - 46) ++seed;
    const DNA dna = testsupport::MakeDna(seed);
    const auto plain = testsupport::PatternBytes(static_cast<size_t>(L), 17);
    for (const int target : {12287, 12288, 12289}) {
        SCOPED_TRACE(testing::Message() << "text of " << target << " bytes");
        int32_t n0 = 1;
        while (n0 < 5000 && Encrypt(plain, n0, 99, dna).bytes.size() != static_cast<size_t>(target)) ++n0;
        ASSERT_LT(n0, 5000) << "no numbers give that length";
        const Sealed sealed = Encrypt(plain, n0, 99, dna);
        EXPECT_EQ(sealed.bytes, msgref::Encrypt(plain, n0, 99, dna));
        const Sealed opened = Decrypt(sealed.bytes, dna);
        ASSERT_EQ(opened.code, kMessageOk);
        EXPECT_EQ(opened.bytes, plain);
    }
}

// The walkers' vector kernels (the period's words sixteen walkers at a time, the remainders eight at
// a time) and the plain code must give the same texts: both against the full-table construction, on
// texts with and without a master table, with walkers that pass their tables' end, and decrypted by
// the other kind.
TEST(MessageCipher, PlainAndWideWalkerKernelsGiveTheSameTexts) {
    struct Case {
        int length;
        uint32_t dnaSeed;
        int32_t n0, n1;
    };
    const Case cases[] = {
        {300, 5, 1000, 2000},           // no master table
        {1728, 6, 999999999, 1},        // the shortest text with one
        {2000, 37, 293004, 874974},     // a walker passes its table's end
        {20000, 8, 123456789, 987654},  // a 10,000-character chat text
        {61000, 9, 77, 1000000000},
    };
    struct Restore {
        ~Restore() { zarnithtramas_parts::UseWideKernels(true); }
    } restore;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length);
        const DNA dna = testsupport::MakeDna(c.dnaSeed);
        const auto plain = testsupport::PatternBytes(static_cast<size_t>(c.length), c.dnaSeed);
        const std::vector<uint8_t> expected = msgref::Encrypt(plain, c.n0, c.n1, dna);
        for (const bool wide : {true, false}) {
            SCOPED_TRACE(wide ? "wide" : "plain");
            zarnithtramas_parts::UseWideKernels(wide);
            const Sealed sealed = Encrypt(plain, c.n0, c.n1, dna);
            ASSERT_EQ(sealed.code, kMessageOk);
            EXPECT_EQ(sealed.bytes, expected);
            zarnithtramas_parts::UseWideKernels(!wide);
            const Sealed opened = Decrypt(sealed.bytes, dna);
            ASSERT_EQ(opened.code, kMessageOk);
            EXPECT_EQ(opened.bytes, plain);
        }
    }
}

// A thread keeps the tables of its last few DNAs: more DNAs in turn than it keeps, and a DNA changed
// in place at the same address, must each still give the full-table construction's cipher text.
TEST(MessageCipher, KeptKeyTablesFollowTheDna) {
    const auto plain = testsupport::PatternBytes(300, 9);
    std::vector<DNA> dnas;
    for (uint32_t i = 0; i < 6; ++i) dnas.push_back(testsupport::MakeDna(1000 + i));
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < dnas.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "round " << round << " DNA " << i);
            const Sealed sealed = Encrypt(plain, 4242, 77, dnas[i]);
            ASSERT_EQ(sealed.code, kMessageOk);
            EXPECT_EQ(sealed.bytes, msgref::Encrypt(plain, 4242, 77, dnas[i]));
        }
    }

    DNA dna = DerivedDna(3);
    const Sealed before = Encrypt(plain, 5, 6, dna);
    ASSERT_EQ(before.code, kMessageOk);
    dna.key_bytes[10] = static_cast<uint8_t>(dna.key_bytes[10] % 255 + 1);
    const Sealed after = Encrypt(plain, 5, 6, dna);
    ASSERT_EQ(after.code, kMessageOk);
    EXPECT_NE(after.bytes, before.bytes);
    EXPECT_EQ(after.bytes, msgref::Encrypt(plain, 5, 6, dna));
    const Sealed opened = Decrypt(after.bytes, dna);
    ASSERT_EQ(opened.code, kMessageOk);
    EXPECT_EQ(opened.bytes, plain);
}

// A thread keeps the text permutations of its last few text lengths under each DNA. Texts of equal
// length under two DNAs, more lengths in turn than it keeps, and long texts that pass the room it
// gives them (and so push others out) must each give what a fresh thread, which keeps nothing yet,
// gives, and decrypt back.
TEST(MessageCipher, KeptTextPermutationsFollowLengthAndDna) {
    auto check = [](const std::vector<uint8_t>& plain, int32_t n0, const DNA& dna) {
        const Sealed sealed = Encrypt(plain, n0, 4000, dna);
        EXPECT_EQ(sealed.code, kMessageOk);
        Sealed fresh;
        std::thread([&] { fresh = Encrypt(plain, n0, 4000, dna); }).join();
        EXPECT_EQ(sealed.bytes, fresh.bytes);
        const Sealed opened = Decrypt(sealed.bytes, dna);
        EXPECT_EQ(opened.code, kMessageOk);
        EXPECT_EQ(opened.bytes, plain);
        return sealed.bytes.size();
    };

    // A second DNA with the same header size, and numbers that make its text as long as the first's.
    const DNA first = testsupport::MakeDna(2001);
    uint32_t seed = 2002;
    while (testsupport::MakeDna(seed).key_bytes[17577] % 40 != first.key_bytes[17577] % 40) ++seed;
    const DNA second = testsupport::MakeDna(seed);
    const auto plain = testsupport::PatternBytes(300, 5);
    const size_t size = check(plain, 100, first);
    int32_t n0 = 1;
    while (n0 < 1000 && Encrypt(plain, n0, 4000, second).bytes.size() != size) ++n0;
    ASSERT_LT(n0, 1000);
    check(plain, 100, first);
    check(plain, n0, second);

    std::vector<int> lengths;
    for (int i = 0; i < 14; ++i) lengths.push_back(90 + 173 * i);
    lengths.push_back(52000);
    for (int i = 13; i >= 0; i -= 2) lengths.push_back(90 + 173 * i);
    lengths.push_back(61000);
    lengths.push_back(52000);
    lengths.push_back(90);
    for (size_t i = 0; i < lengths.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "length " << lengths[i] << " at " << i);
        check(testsupport::PatternBytes(static_cast<size_t>(lengths[i]), static_cast<uint32_t>(i)),
              static_cast<int32_t>(100 + i % 3), i % 2 == 0 ? first : second);
    }
}

TEST(MessageCipher, RoundTripsAndSizes) {
    const DNA dna = RandomDna();
    const int lengths[] = {1, 2, 63, 64, 65, 1000, 124998, 124999};
    for (const int L : lengths) {
        SCOPED_TRACE(L);
        const auto plain = testsupport::PatternBytes(static_cast<size_t>(L), static_cast<uint32_t>(L) + 3);
        const Sealed sealed = Encrypt(plain, 1 + L % 1000000, 1000000 - L % 999999, dna);
        ASSERT_EQ(sealed.code, kMessageOk);
        // T = H + k + B with a 62..101-byte header and a 7..46-byte filler.
        const int overhead = static_cast<int>(sealed.bytes.size()) - BodyBytes(L);
        EXPECT_GE(overhead, 62 + 7);
        EXPECT_LE(overhead, 101 + 46);
        EXPECT_LE(sealed.bytes.size(), static_cast<size_t>(kMessageMaxCipherBytes));
        const Sealed opened = Decrypt(sealed.bytes, dna);
        ASSERT_EQ(opened.code, kMessageOk);
        EXPECT_EQ(opened.bytes, plain);
    }
    EXPECT_EQ(BodyBytes(1), 8);
    EXPECT_EQ(BodyBytes(63), 64);
    EXPECT_EQ(BodyBytes(64), 125);
}

TEST(MessageCipher, OnlyTheFirstTwoNumbersAfterReductionMatter) {
    const DNA dna = DerivedDna(1);
    const std::vector<uint8_t> plain = {'h', 0, 'i', 0};
    const auto base = Encrypt(plain, 995771356, 5, dna);
    ASSERT_EQ(base.code, kMessageOk);

    std::array<int32_t, 10> others{995771356, 5, 1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<uint8_t> out(kMessageMaxCipherBytes);
    int length = 4;
    ASSERT_EQ(EncryptMessage(plain.data(), out.data(), &length, others.data(), &dna), kMessageOk);
    out.resize(static_cast<size_t>(length));
    EXPECT_EQ(out, base.bytes);

    // 1,500,000,000 reduces to 995,771,356 after 106 steps; a negative number counts by its size.
    EXPECT_EQ(Encrypt(plain, 1500000000, -5, dna).bytes, base.bytes);
    EXPECT_NE(Encrypt(plain, 995771356, 6, dna).bytes, base.bytes);
}

TEST(MessageCipher, RefusesWhatItCannotEncrypt) {
    const DNA dna = DerivedDna(2);
    const std::vector<uint8_t> big(kMessageMaxPlainBytes + 1, 'x');
    struct Case {
        std::vector<uint8_t> plain;
        int32_t n0, n1;
        int code;
    };
    const Case cases[] = {
        {{}, 1, 1, kMessageBadSize},
        {big, 1, 1, kMessageBadSize},
        {{1, 2}, 0, 1, kMessageBadFirstNumber},
        {{1, 2}, 1, 0, kMessageBadSecondNumber},
        {{1, 2}, 1, INT32_MIN, kMessageBadSecondNumber},
    };
    for (const Case& c : cases) EXPECT_EQ(Encrypt(c.plain, c.n0, c.n1, dna).code, c.code);
}

TEST(MessageCipher, WrongKeyDamageAndTruncationFail) {
    const DNA dna = DerivedDna(3);
    const auto plain = testsupport::PatternBytes(40, 9);
    const Sealed sealed = Encrypt(plain, 4242, 2424, dna);
    ASSERT_EQ(sealed.code, kMessageOk);

    EXPECT_EQ(Decrypt(sealed.bytes, DerivedDna(4)).code, kMessageBadDna);
    EXPECT_EQ(Decrypt(sealed.bytes, RandomDna()).code, kMessageBadDna);

    // The format has no integrity check over the body: a flipped bit that lands in the body or
    // filler reads back as a changed (or even the same) plaintext, and one in a length digit as a
    // shorter or longer one that still fits. A flip in the check bytes is caught, and nothing reads
    // outside its buffers either way.
    int caught = 0;
    for (size_t i = 0; i < sealed.bytes.size(); ++i) {
        auto damaged = sealed.bytes;
        damaged[i] ^= 0x10;
        const Sealed opened = Decrypt(damaged, dna);
        if (opened.code != kMessageOk)
            ++caught;
        else
            EXPECT_LT(opened.bytes.size(), damaged.size());
    }
    EXPECT_GT(caught, 0);
    auto scrambled = sealed.bytes;
    for (auto& b : scrambled) b ^= 0x5A;
    EXPECT_NE(Decrypt(scrambled, dna).code, kMessageOk);
    for (size_t n = 0; n < sealed.bytes.size(); ++n) {
        const std::vector<uint8_t> cut(sealed.bytes.begin(), sealed.bytes.begin() + static_cast<long>(n));
        EXPECT_NE(Decrypt(cut, dna).code, kMessageOk) << "length " << n;
    }
    EXPECT_EQ(Decrypt(std::vector<uint8_t>(kMessageMaxCipherBytes + 1, 1), dna).code, kMessageBadSize);
}

// Headers with valid check bytes but fields the decoder must refuse, made with the reference coder.
TEST(MessageCipher, RefusesHeaderFieldsOutOfRange) {
    const DNA dna = DerivedDna(5);
    const auto plain = testsupport::PatternBytes(10, 1);
    enum Field { kFirst, kSecond, kLength };
    struct Case {
        const char* name;
        Field field;
        int64_t value;
        int code;
    };
    const Case cases[] = {
        {"first 0", kFirst, 0, kMessageBadFirstNumber},
        {"first over", kFirst, 1000000001, kMessageBadFirstNumber},
        {"second 0", kSecond, 0, kMessageBadSecondNumber},
        {"second over", kSecond, 9999999999, kMessageBadSecondNumber},
        {"length 0", kLength, 0, kMessageBadLength},
        {"length over", kLength, 128001, kMessageBadLength},
        {"length beyond the text", kLength, 5000, kMessageBadSize},
        {"largest length", kLength, 128000, kMessageBadSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        msgref::HeaderOverrides fields;
        (c.field == kFirst ? fields.first : c.field == kSecond ? fields.second : fields.length) = c.value;
        EXPECT_EQ(Decrypt(msgref::Encrypt(plain, 1234, 5678, dna, fields), dna).code, c.code);
    }
}

// Frozen so that the format cannot drift: texts already stored or in flight must stay readable.
TEST(MessageCipher, FrozenCipherText) {
    const DNA dna = DerivedDna(0);
    const std::u16string text = u"Hola, mundo";
    std::vector<uint8_t> plain;
    for (char16_t u : text) {
        plain.push_back(static_cast<uint8_t>(u & 0xFF));
        plain.push_back(static_cast<uint8_t>(u >> 8));
    }
    const Sealed sealed = Encrypt(plain, 123456, 654321, dna);
    ASSERT_EQ(sealed.code, kMessageOk);
    EXPECT_EQ(
        Hex(sealed.bytes),
        "abfb129921598da630c6c23254f851e9b92c0ff001dbf63230bead62c299a0014bf87d2a0f89ab3f8c9ff28a4d88eaeee2"
        "c18d3be9730dbef1757ba305f960aba822ac3064e592cfa0c636ded51c1f7342a85546a6179c9874a840afbdee3f0d5b"
        "fe6fc051e5e5b444851f0bdc953b74c8ff213c55c2eb95dd7e6966cf06968f4d0c6102813100d0fefe6fc70cca5eaaae"
        "6d3a111785162a0636717e57bca6812c7755");
    const Sealed opened = Decrypt(sealed.bytes, dna);
    ASSERT_EQ(opened.code, kMessageOk);
    EXPECT_EQ(opened.bytes, plain);
}

// A GenerateDNA-like record whose five first words sum past 2^31, so the reposition stride comes
// from a negative 32-bit sum, and a 1,000-character text long enough for a walker to pass the end of
// its table: the stride is taken signed, as every other sum of the cipher. Taken unsigned, this
// text came out 6 bytes longer and different, and a client following the text could not read it.
TEST(MessageCipher, FrozenCipherTextUnderNegativeFirstWordSum) {
    const DNA dna = testsupport::MakeDna(37);
    uint32_t sum = 0;
    for (uint32_t w : dna.first_params) sum += w;
    ASSERT_LT(static_cast<int32_t>(sum), 0);

    const std::u16string alphabet = u"abcdefghijklmnopqrstuvwxyz \u00f1\u00e1\u00e9,.";
    std::vector<uint8_t> plain;
    for (int i = 0; i < 1000; ++i) {
        const char16_t u = alphabet[static_cast<size_t>(i) % alphabet.size()];
        plain.push_back(static_cast<uint8_t>(u & 0xFF));
        plain.push_back(static_cast<uint8_t>(u >> 8));
    }
    const Sealed sealed = Encrypt(plain, 293004, 874974, dna);
    ASSERT_EQ(sealed.code, kMessageOk);
    EXPECT_EQ(sealed.bytes, msgref::Encrypt(plain, 293004, 874974, dna));
    // FNV-1a of the 2,301 cipher-text bytes.
    uint64_t digest = 1469598103934665603ull;
    for (uint8_t b : sealed.bytes) digest = (digest ^ b) * 1099511628211ull;
    EXPECT_EQ(sealed.bytes.size(), 2301u);
    EXPECT_EQ(digest, 0x44e33c7bf4c41986ull);
    const Sealed opened = Decrypt(sealed.bytes, dna);
    ASSERT_EQ(opened.code, kMessageOk);
    EXPECT_EQ(opened.bytes, plain);
}

TEST(MessageCipher, ConcurrentOperationsDoNotInterfere) {
    constexpr int kThreads = 8;
    struct Job {
        DNA dna;
        std::vector<uint8_t> plain;
        std::vector<uint8_t> expected;
    };
    std::vector<Job> jobs(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        jobs[t].dna = DerivedDna(static_cast<uint8_t>(40 + t));
        jobs[t].plain =
            testsupport::PatternBytes(static_cast<size_t>(50 + 300 * t), static_cast<uint32_t>(t));
        jobs[t].expected = Encrypt(jobs[t].plain, 1000 + t, 2000 + t, jobs[t].dna).bytes;
    }
    std::vector<int> failures(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 6; ++round) {
                const Sealed sealed = Encrypt(jobs[t].plain, 1000 + t, 2000 + t, jobs[t].dna);
                const Sealed opened = Decrypt(jobs[t].expected, jobs[t].dna);
                if (sealed.bytes != jobs[t].expected || opened.bytes != jobs[t].plain) ++failures[t];
            }
        });
    }
    for (auto& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[t], 0) << "thread " << t;
}
