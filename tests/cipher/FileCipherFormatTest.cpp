// Encrypting and decrypting whole files: round trips, the frozen format, every failure path, and
// what a failure leaves on disk.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "cipher/Digest.h"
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

int32_t Encrypt(const fs::path& src, const fs::path& dst, const DNA& dna, const char* pw = nullptr,
                Control* control = nullptr) {
    auto nums = fctest::Numbers();
    auto c = std::make_unique<FileCipher>();
    c->SetKey(pw, nums.data(), &dna);
    Control local;
    return c->EncryptFile(src, dst, &(control ? control : &local)->record);
}

int32_t Decrypt(const fs::path& src, const fs::path& dst, const DNA& dna, const char* pw = nullptr,
                Control* control = nullptr) {
    auto c = std::make_unique<FileCipher>();
    Control local;
    return c->DecryptFile(pw, src, dst, &dna, &(control ? control : &local)->record);
}

TEST(FileCipherFormat, ChunkRule) {
    const struct {
        int64_t size, chunks, cipher;
    } cases[] = {
        {0, 1, 0},
        {999, 1, 1011},
        {19969999, 1, 20449267},
        {19970000, 2, 20449280},  // 19,940,000 + 30,000
        {20000000, 2, 20480000},  // 19,940,000 + 60,000
        {39950000, 2, 40908800},  // 20,000,000 + 19,950,000
        {39980000, 3, 40939520},  // 20,000,000 + 19,940,000 + 40,000
    };
    for (const auto& c : cases) {
        EXPECT_EQ(filecipher::ChunkCount(c.size), c.chunks) << c.size;
        EXPECT_EQ(filecipher::BodyCipherLength(c.size), c.cipher) << c.size;
    }
    // A length decoded from a damaged header is measured at once, not chunk by chunk.
    const int64_t huge = 99999999999999999;
    EXPECT_EQ(filecipher::BodyCipherLength(huge) - huge,
              filecipher::BodyCipherLength(huge % 20000000 + 20000000) - (huge % 20000000 + 20000000) +
                  (huge / 20000000 - 1) * 480000);
}

TEST(FileCipherFormat, FrozenEncryptedFiles) {
    // Each fixture was decrypted by the independent reader in reference.py.
    const struct {
        const char* file;
        DNA dna;
        const char* password;
        size_t size;
        uint32_t pattern;
        uint64_t seed;
    } cases[] = {{"golden.kxp", fctest::DnaA(), nullptr, 1234, 7, 42},
                 {"golden-password.kxp", fctest::DnaB(), "Clave1", 777, 8, 43}};
    for (const auto& g : cases) {
        const auto fixture = ReadFile(testsupport::FixturesDir() / "filecipher" / g.file);
        const auto plain = PatternBytes(g.size, g.pattern);

        auto nums = fctest::Numbers();
        FileCipher writer;
        writer.SetRandomSource(fctest::SeededFill(g.seed));
        writer.SetKey(g.password, nums.data(), &g.dna);
        std::vector<uint8_t> again;
        ASSERT_EQ(writer.EncryptMemory(plain, "golden.txt", again, nullptr), 0);
        EXPECT_EQ(again, fixture) << g.file << ": the format drifted";

        Control control;
        FileCipher reader;
        std::vector<uint8_t> out;
        ASSERT_EQ(reader.DecryptMemory(g.password, fixture, out, &g.dna, &control.record), 0) << g.file;
        EXPECT_EQ(out, plain);
        EXPECT_STREQ(control.name, "golden.txt");
        EXPECT_EQ(control.progress.load(), 100);
    }
}

TEST(FileCipherFormat, RoundTripsAroundBlockEdges) {
    TempDir dir;
    const DNA a = fctest::DnaA(), b = fctest::DnaB();
    for (size_t n : {0, 1, 499, 500, 501, 999, 1000, 123457})
        for (const char* pw : {static_cast<const char*>(nullptr), "pässwörd"}) {
            SCOPED_TRACE(testing::Message() << n << " bytes, password " << (pw ? pw : "none"));
            const auto plain = PatternBytes(n, static_cast<uint32_t>(n));
            WriteFile(dir / "in.bin", plain);
            const DNA& dna = n % 2 ? a : b;
            Control enc, dec;
            ASSERT_EQ(Encrypt(dir / "in.bin", dir / "in.kxp", dna, pw, &enc), 0);
            EXPECT_EQ(enc.progress.load(), 100);
            EXPECT_GE(fs::file_size(dir / "in.kxp"), 1000u);
            ASSERT_EQ(Decrypt(dir / "in.kxp", dir / "out.bin", dna, pw, &dec), 0);
            EXPECT_EQ(ReadFile(dir / "out.bin"), plain);
            EXPECT_STREQ(dec.name, "in.bin");
            EXPECT_EQ(dec.progress.load(), 100);
        }
    // Nothing but the three files is left beside them.
    EXPECT_EQ(testsupport::ListDir(dir.path()), (std::vector<std::string>{"in.bin", "in.kxp", "out.bin"}));
}

TEST(FileCipherFormat, OutputDoesNotDependOnThreads) {
    const DNA a = fctest::DnaA();
    const auto plain = PatternBytes(3 * 1024 * 1024 + 77, 5);
    std::vector<uint8_t> outs[2];
    for (int i = 0; i < 2; ++i) {
        auto nums = fctest::Numbers();
        FileCipher c;
        c.SetThreads(i == 0 ? 1 : 8);
        c.SetRandomSource(fctest::SeededFill(9));
        c.SetKey(nullptr, nums.data(), &a);
        ASSERT_EQ(c.EncryptMemory(plain, "x", outs[i], nullptr), 0);
    }
    EXPECT_EQ(outs[0], outs[1]);
    FileCipher d;
    d.SetThreads(3);
    std::vector<uint8_t> back;
    ASSERT_EQ(d.DecryptMemory(nullptr, outs[0], back, &a, nullptr), 0);
    EXPECT_EQ(back, plain);
}

TEST(FileCipherFormat, ManyBlocksPerBitPermutationGiveFrozenBytes) {
    // The small fixtures above take one block per bit permutation; a file of a few MiB takes several,
    // moved eight at a time (the vector kernels where the processor has them, else the plain ones),
    // with a partial last block and filler bits. Both kernels must give the bytes files always had.
    const DNA a = fctest::DnaA();
    const auto plain = PatternBytes(3 * 1024 * 1024 + 77, 11);
    const char* const kCipherDigest =
        "bbe097fd732cecb0cc9583a5e7f650250591be6b4289f8223eb2947874757eda"
        "9f75aad1ce6cd1e2eabf61435a4153d232ce77f67a6d3546ec4c14cadf3f7dba";
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "vector kernels where available" : "plain kernels");
        FileCipher::Engine::UseVectorKernels(wide);
        auto nums = fctest::Numbers();
        FileCipher writer;
        writer.SetRandomSource(fctest::SeededFill(17));
        writer.SetKey("Clave1", nums.data(), &a);
        std::vector<uint8_t> sealed;
        ASSERT_EQ(writer.EncryptMemory(plain, "many.bin", sealed, nullptr), 0);
        EXPECT_EQ(Sha512Hex(sealed), kCipherDigest);
        FileCipher reader;
        std::vector<uint8_t> back;
        ASSERT_EQ(reader.DecryptMemory("Clave1", sealed, back, &a, nullptr), 0);
        EXPECT_EQ(back, plain);
    }
    FileCipher::Engine::UseVectorKernels(true);
}

TEST(FileCipherFormat, ReusedObjectKeysLaterFilesWithTheFirstSet) {
    TempDir dir;
    const DNA a = fctest::DnaA();
    auto nums = fctest::Numbers();
    FileCipher c;
    c.SetKey(nullptr, nums.data(), &a);
    for (int i = 0; i < 3; ++i) {
        const auto plain = PatternBytes(700 + i * 300, i);
        WriteFile(dir / "p", plain);
        Control control;
        ASSERT_EQ(c.EncryptFile(dir / "p", dir / ("c" + std::to_string(i)), &control.record), 0);
        ASSERT_EQ(Decrypt(dir / ("c" + std::to_string(i)), dir / "back", a), 0);
        EXPECT_EQ(ReadFile(dir / "back"), plain);
    }
}

// A batch's files of one length share their chunk permutations, which an object keeps for its next
// files: whatever lengths and keys follow each other, every file has the bytes of an object keyed the
// same way that never made a file of its length (a file after the first of a key is keyed as later
// files are: the reference makes one of another length first), and one object decrypts them all back.
TEST(FileCipherFormat, KeptChunkPermutationsGiveTheBytesOfAnObjectWithout) {
    const DNA a = fctest::DnaA(), b = fctest::DnaB();
    auto n1 = fctest::Numbers(), n2 = fctest::Numbers();
    n2[3] = 4242;  // another inner layer under the same outer tables
    auto n3 = fctest::Numbers();
    n3[1] = 99;  // other outer tables too
    const struct {
        const DNA* dna;
        std::vector<int32_t>* nums;
        size_t size;
    } files[] = {
        {&a, &n1, 4096}, {&a, &n1, 4096}, {&a, &n1, 5000}, {&a, &n1, 4096}, {&a, &n1, 4096}, {&a, &n2, 4096},
        {&a, &n2, 4096}, {&a, &n3, 4096}, {&b, &n3, 4096}, {&a, &n1, 4096}, {&a, &n1, 4096},
    };
    FileCipher one;
    const std::vector<int32_t>* keyedWith = nullptr;
    const DNA* keyedDna = nullptr;
    std::vector<int32_t> oneNumbers;
    std::vector<std::vector<uint8_t>> plains, sealed;
    for (size_t i = 0; i < std::size(files); ++i) {
        SCOPED_TRACE(i);
        const auto& f = files[i];
        const bool first = keyedWith != f.nums || keyedDna != f.dna;
        if (first) {
            oneNumbers = *f.nums;
            one.SetKey(nullptr, oneNumbers.data(), f.dna);
            keyedWith = f.nums;
            keyedDna = f.dna;
        }
        plains.push_back(PatternBytes(f.size, static_cast<int>(i)));
        std::vector<uint8_t> mine, fresh;
        one.SetRandomSource(fctest::SeededFill(i));
        ASSERT_EQ(one.EncryptMemory(plains.back(), "f.bin", mine, nullptr), 0);
        FileCipher other;
        auto numbers = *f.nums;
        other.SetKey(nullptr, numbers.data(), f.dna);
        if (!first) {
            ASSERT_EQ(other.EncryptMemory(PatternBytes(777, 9), "other.bin", fresh, nullptr), 0);
        }
        other.SetRandomSource(fctest::SeededFill(i));
        ASSERT_EQ(other.EncryptMemory(plains.back(), "f.bin", fresh, nullptr), 0);
        EXPECT_EQ(mine, fresh);
        sealed.push_back(std::move(mine));
    }
    FileCipher reader;
    for (size_t i = 0; i < std::size(files); ++i) {
        SCOPED_TRACE(i);
        std::vector<uint8_t> back;
        ASSERT_EQ(reader.DecryptMemory(nullptr, sealed[i], back, files[i].dna, nullptr), 0);
        EXPECT_EQ(back, plains[i]);
    }
}

// One object decrypts the files of a whole job and keeps what it derived from the key between them:
// whatever order keys, passwords and numbers come in, each file decrypts exactly as a fresh object
// would decrypt it, and a wrong key is still refused.
TEST(FileCipherFormat, OneObjectDecryptsFilesOfManyKeysInAnyOrder) {
    TempDir dir;
    const DNA a = fctest::DnaA(), b = fctest::DnaB();
    DNA nearA = a;
    nearA.key_bytes[24999] ^= 0x01;
    DNA unusable = a;
    unusable.second_params[1] = 0;
    auto n1 = fctest::Numbers(), n2 = fctest::Numbers();
    n2[0] = 42;
    n2[8] = 4242;
    const auto make = [&](const std::string& name, const DNA& dna, const char* pw, std::vector<int32_t>& nums,
                          int files) {
        FileCipher c;
        c.SetKey(pw, nums.data(), &dna);
        for (int i = 0; i < files; ++i) {
            WriteFile(dir / "p", PatternBytes(3000 + 7 * static_cast<int>(name.size()) + i, i));
            Control control;
            ASSERT_EQ(c.EncryptFile(dir / "p", dir / (name + std::to_string(i)), &control.record), 0);
            fs::rename(dir / "p", dir / (name + std::to_string(i) + ".plain"));
        }
    };
    make("a", a, nullptr, n1, 2);  // a1 is keyed as later files of a job are
    make("a2-", a, nullptr, n2, 1);
    make("pw", a, "secret-word", n1, 1);
    make("b", b, nullptr, n1, 1);
    const struct {
        const char* file;
        const DNA* dna;
        const char* password;
        int32_t code;
    } steps[] = {
        {"a0", &a, nullptr, 0},
        {"a1", &a, nullptr, 0},
        {"a2-0", &a, nullptr, 0},
        {"a0", &a, nullptr, 0},
        {"a0", &nearA, nullptr, filecipher::kBadDna},
        {"a0", &a, nullptr, 0},
        {"pw0", &a, "secret-word", 0},
        // Only the password's first characters key the engine.
        {"pw0", &a, "secret-wore", 0},
        {"pw0", &a, "secretX", 0},
        {"pw0", &a, "secrex", filecipher::kBadDna},
        {"pw0", &a, nullptr, filecipher::kBadDna},
        {"a0", &a, "secret-word", filecipher::kBadDna},
        {"a0", &a, nullptr, 0},
        {"b0", &a, nullptr, filecipher::kBadDna},
        {"b0", &b, nullptr, 0},
        {"a0", &b, nullptr, filecipher::kBadDna},
        {"a0", &unusable, nullptr, filecipher::kUnusableDna},
        {"a1", &a, nullptr, 0},
        {"pw0", &a, "secret-word", 0},
    };
    FileCipher one;
    int i = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(std::to_string(i++) + ": " + s.file);
        fs::remove(dir / "out");
        Control control;
        ASSERT_EQ(one.DecryptFile(s.password, dir / s.file, dir / "out", s.dna, &control.record), s.code);
        if (s.code == 0)
            EXPECT_EQ(ReadFile(dir / "out"), ReadFile(dir / (std::string(s.file) + ".plain")));
        else
            EXPECT_FALSE(fs::exists(dir / "out"));
    }
    // An object keyed for encryption decrypts under its own key too, and needs keying again after.
    FileCipher keyed;
    keyed.SetKey(nullptr, n1.data(), &a);
    Control control;
    ASSERT_EQ(keyed.EncryptFile(dir / "a0.plain", dir / "again", &control.record), 0);
    for (const char* file : {"again", "b0", "again"}) {
        const DNA* dna = std::string(file) == "b0" ? &b : &a;
        ASSERT_EQ(keyed.DecryptFile(nullptr, dir / file, dir / "out", dna, &control.record), 0) << file;
        EXPECT_EQ(ReadFile(dir / "out"),
                  ReadFile(dir / (std::string(file) == "b0" ? "b0.plain" : "a0.plain")));
    }
    EXPECT_EQ(keyed.EncryptFile(dir / "a0.plain", dir / "again", &control.record), filecipher::kNotKeyed);
}

TEST(FileCipherFormat, RecordedNameIsCutToTheCallersBuffer) {
    const DNA a = fctest::DnaA();
    // Long, but one safe component (longer names are cut to 255 bytes first: see below).
    const std::string longName(250, 'n');
    auto nums = fctest::Numbers();
    FileCipher c;
    c.SetKey(nullptr, nums.data(), &a);
    std::vector<uint8_t> cipher;
    ASSERT_EQ(c.EncryptMemory(PatternBytes(10, 1), longName, cipher, nullptr), 0);
    for (size_t capacity : {size_t{1}, size_t{5}, size_t{250}, size_t{251}}) {
        std::vector<char> buffer(capacity + 8, '#');
        CipherControl control{nullptr, nullptr, buffer.data(), capacity};
        FileCipher d;
        std::vector<uint8_t> out;
        ASSERT_EQ(d.DecryptMemory(nullptr, cipher, out, &a, &control), 0);
        const size_t kept = std::min(capacity - 1, longName.size());
        EXPECT_EQ(std::string(buffer.data()), longName.substr(0, kept));
        EXPECT_EQ(buffer[capacity], '#') << "written past the buffer";
    }
}

TEST(FileCipherFormat, RefusalsAndWrongKeys) {
    TempDir dir;
    const DNA a = fctest::DnaA();
    WriteFile(dir / "plain", PatternBytes(2500, 1));
    ASSERT_EQ(Encrypt(dir / "plain", dir / "plain.kxp", a, "abc"), 0);
    ASSERT_EQ(Encrypt(dir / "plain", dir / "nopw.kxp", a), 0);
    WriteFile(dir / "999", PatternBytes(999, 2));
    auto unsigned1000 = PatternBytes(1000, 3);
    WriteFile(dir / "1000", unsigned1000);
    WriteFile(dir / "empty", {});

    DNA other = a;
    other.key_bytes[12345] ^= 0x40;
    DNA zeroDivisor = a, zeroFiller = a, wideFirst = a, wideSecond = a;
    zeroDivisor.second_params[1] = 0;
    zeroFiller.second_params[2] = 0;
    wideFirst.first_params[3] = 0xFFFFFFFFu;
    wideSecond.second_params[0] = 2100000000u;

    const struct {
        const char* what;
        const char* file;
        DNA dna;
        const char* password;
        int32_t code;
    } cases[] = {
        {"999 bytes", "999", a, nullptr, filecipher::kTooShort},
        {"empty", "empty", a, nullptr, filecipher::kTooShort},
        {"no signature", "1000", a, nullptr, filecipher::kNotCipherFile},
        {"missing", "nothing-here", a, nullptr, filecipher::kCannotOpenSource},
        {"other DNA", "plain.kxp", other, "abc", filecipher::kBadDna},
        {"wrong password", "plain.kxp", a, "abd", filecipher::kBadDna},
        {"password missing", "plain.kxp", a, nullptr, filecipher::kBadDna},
        {"password not used", "nopw.kxp", a, "abc", filecipher::kBadDna},
        {"zero prefix divisor", "plain.kxp", zeroDivisor, "abc", filecipher::kUnusableDna},
        {"zero filler divisor", "plain.kxp", zeroFiller, "abc", filecipher::kUnusableDna},
        {"first word out of range", "plain.kxp", wideFirst, "abc", filecipher::kUnusableDna},
        {"second word out of range", "plain.kxp", wideSecond, "abc", filecipher::kUnusableDna},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decrypt(dir / c.file, dir / "out", c.dna, c.password), c.code) << c.what;
        EXPECT_FALSE(fs::exists(dir / "out")) << c.what;
    }
    for (const DNA* bad : {&zeroDivisor, &zeroFiller, &wideFirst, &wideSecond})
        EXPECT_EQ(Encrypt(dir / "plain", dir / "out", *bad), filecipher::kUnusableDna);
    EXPECT_EQ(Encrypt(dir / "nothing-here", dir / "out", a), filecipher::kCannotOpenSource);
    EXPECT_EQ(Encrypt(dir / "plain", dir / "no-folder" / "out", a), filecipher::kCannotOpenTarget);
    EXPECT_EQ(Decrypt(dir / "nopw.kxp", dir / "no-folder" / "out", a), filecipher::kCannotOpenOutput);
    FileCipher unkeyed;
    EXPECT_EQ(unkeyed.EncryptFile(dir / "plain", dir / "out", nullptr), filecipher::kNotKeyed);
    EXPECT_FALSE(fs::exists(dir / "out"));
    // Both makers' records work as keys.
    DNA generated, derived;
    GenerateDNA(&generated);
    const uint8_t secret[32] = {1, 2, 3};
    DeriveDnaFromSecret(&derived, secret, 32);
    for (const DNA* d : {&generated, &derived}) {
        if (!filecipher::DnaUsable(*d)) continue;  // a derived record may, rarely, hold a zero divisor
        ASSERT_EQ(Encrypt(dir / "plain", dir / "k", *d), 0);
        ASSERT_EQ(Decrypt(dir / "k", dir / "back", *d), 0);
        EXPECT_EQ(ReadFile(dir / "back"), ReadFile(dir / "plain"));
    }
}

TEST(FileCipherFormat, AbortLeavesNothingAndKeepsTheOldTarget) {
    TempDir dir;
    const DNA a = fctest::DnaA();
    WriteFile(dir / "plain", PatternBytes(4000, 1));
    ASSERT_EQ(Encrypt(dir / "plain", dir / "good.kxp", a), 0);
    const std::vector<uint8_t> old = {'o', 'l', 'd'};
    WriteFile(dir / "target", old);
    Control enc, dec;
    enc.abort = true;
    dec.abort = true;
    EXPECT_EQ(Encrypt(dir / "plain", dir / "target", a, nullptr, &enc), filecipher::kEncryptAborted);
    EXPECT_EQ(Decrypt(dir / "good.kxp", dir / "target", a, nullptr, &dec), filecipher::kDecryptAborted);
    EXPECT_EQ(ReadFile(dir / "target"), old);
    EXPECT_EQ(testsupport::ListDir(dir.path()), (std::vector<std::string>{"good.kxp", "plain", "target"}));
    // A successful decryption replaces a longer file whole.
    WriteFile(dir / "target", PatternBytes(9000, 4));
    ASSERT_EQ(Decrypt(dir / "good.kxp", dir / "target", a), 0);
    EXPECT_EQ(ReadFile(dir / "target"), ReadFile(dir / "plain"));
}

TEST(FileCipherFormat, DamagedAndTruncatedFilesFailCleanly) {
    TempDir dir;
    const DNA a = fctest::DnaA();
    const auto plain = PatternBytes(3000, 11);
    std::vector<uint8_t> good;
    {
        auto nums = fctest::Numbers();
        FileCipher c;
        c.SetKey(nullptr, nums.data(), &a);
        ASSERT_EQ(c.EncryptMemory(plain, "p.bin", good, nullptr), 0);
    }
    const std::vector<uint8_t> old = {'k', 'e', 'e', 'p'};
    auto attempt = [&](const std::vector<uint8_t>& bytes) {
        WriteFile(dir / "in.kxp", bytes);
        WriteFile(dir / "out", old);
        const int32_t rc = Decrypt(dir / "in.kxp", dir / "out", a);
        const auto after = ReadFile(dir / "out");
        if (rc != 0) {
            EXPECT_EQ(after, old) << "a failure replaced the target";
        } else {
            EXPECT_EQ(after.size(), plain.size()) << "success with a short output";
        }
        EXPECT_EQ(testsupport::ListDir(dir.path()).size(), 2u) << "a partial file was left";
        return rc;
    };
    // Every truncation fails, the outer filler included.
    for (size_t len : {size_t{0}, size_t{999}, size_t{1000}, size_t{1500}, good.size() / 2, good.size() - 235,
                       good.size() - 1})
        EXPECT_NE(attempt({good.begin(), good.begin() + static_cast<ptrdiff_t>(len)}), 0) << len;
    // Damage to the fixed marks gives their codes.
    auto sig = good;
    sig[3] ^= 1;
    EXPECT_EQ(attempt(sig), filecipher::kNotCipherFile);
    auto check = good;
    check[11] ^= 1;
    EXPECT_EQ(attempt(check), filecipher::kBadCheckCode);
    // Damage anywhere else: a code, or (no integrity check covers the body) the right length.
    auto rng = fctest::SeededFill(77);
    for (int i = 0; i < 60; ++i) {
        auto bad = good;
        uint8_t r[4];
        rng(r);
        const size_t at = (r[0] | r[1] << 8 | r[2] << 16) % bad.size();
        bad[at] ^= static_cast<uint8_t>(r[3] | 1);
        attempt(bad);
    }
    // Noise behind a valid signature and check code.
    for (int i = 0; i < 8; ++i) {
        auto noise = PatternBytes(1000 + 2497 * i, 100 + i);
        std::memcpy(noise.data(), good.data(), 91);
        EXPECT_NE(attempt(noise), 0);
    }
}

TEST(FileCipherFormat, IndependentOperationsRunAtOnce) {
    TempDir dir;
    const DNA a = fctest::DnaA(), b = fctest::DnaB();
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([&, t] {
            const fs::path p = dir / ("p" + std::to_string(t)), c = dir / ("c" + std::to_string(t)),
                           back = dir / ("b" + std::to_string(t));
            const auto plain = PatternBytes(5000 + 1000 * t, t);
            WriteFile(p, plain);
            const DNA& dna = t % 2 ? a : b;
            for (int round = 0; round < 3; ++round) {
                if (Encrypt(p, c, dna) != 0 || Decrypt(c, back, dna) != 0 || ReadFile(back) != plain)
                    ++failures;
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
}

}  // namespace
