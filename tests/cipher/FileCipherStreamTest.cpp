// Encryption of bytes pulled from a stream: the same file as EncryptFile of those bytes, and the same
// failure contract when the stream runs dry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "tests/cipher/FileCipherTestUtil.h"
#include "tests/support/TestSupport.h"
#include "tests/support/UnevenPieces.h"

namespace {

namespace fs = std::filesystem;
using testsupport::PatternBytes;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

void Key(FileCipher& c, int32_t* numbers) {
    c.SetRandomSource(fctest::SeededFill(33));
    std::memcpy(numbers, fctest::kNumbers, sizeof fctest::kNumbers);
    const DNA dna = fctest::DnaA();
    c.SetKey("pw", numbers, &dna);
}

// Hands out `bytes` in uneven pieces; after `stopAt` bytes it returns `failure`.
using Reader = testsupport::UnevenPieces<70001>;

int32_t EncryptStream(Reader& reader, int64_t size, const fs::path& target, bool callerCommits = false) {
    FileCipher c;
    int32_t numbers[10];
    Key(c, numbers);
    fctest::Control control;
    control.record.caller_commits = callerCommits;
    return c.EncryptStreamToFile(
        size, [&reader](uint8_t* dst, int64_t n) { return reader(dst, n); }, "inner name.txt", target,
        &control.record);
}

TEST(FileCipherEncryptStream, SameBytesAsEncryptFileOfTheSameBytes) {
    // Empty, one page, two MiB, and two chunks (the second read ahead on the engine's thread).
    for (const size_t size : {size_t{0}, size_t{4096}, size_t{2500001}, size_t{20030001}}) {
        SCOPED_TRACE(size);
        TempDir dir;
        const std::vector<uint8_t> plain = PatternBytes(size, 5);
        WriteFile(dir / "inner name.txt", plain);
        {
            FileCipher c;
            int32_t numbers[10];
            Key(c, numbers);
            ASSERT_EQ(c.EncryptFile(dir / "inner name.txt", dir / "file.kxp", nullptr), filecipher::kOk);
        }
        for (const bool callerCommits : {false, true}) {
            const fs::path target = dir / (callerCommits ? "work.kxp" : "stream.kxp");
            if (callerCommits) WriteFile(target, PatternBytes(size + 3000, 2));
            Reader reader{&plain};
            ASSERT_EQ(EncryptStream(reader, static_cast<int64_t>(size), target, callerCommits),
                      filecipher::kOk);
            EXPECT_EQ(reader.at, size);
            EXPECT_TRUE(ReadFile(target) == ReadFile(dir / "file.kxp"));
        }

        FileCipher d;
        const DNA dna = fctest::DnaA();
        fctest::Control control;
        ASSERT_EQ(d.DecryptFile("pw", dir / "stream.kxp", dir / "back", &dna, &control.record),
                  filecipher::kOk);
        EXPECT_TRUE(ReadFile(dir / "back") == plain);
        EXPECT_STREQ(control.name, "inner name.txt");
    }
}

TEST(FileCipherEncryptStream, ShortOrFailingReadIsAReadFailureAndLeavesNothing) {
    const std::vector<uint8_t> plain = PatternBytes(20030001, 6);
    struct Case {
        const char* what;
        size_t available;  // bytes the stream gives before it stops
        int64_t failure;   // what it returns then
    };
    const Case cases[] = {
        {"ends early in the only chunk", 5000, 0},
        {"fails in the only chunk", 5000, -1},
        {"ends early in the second chunk", 20010000, 0},
        {"fails in the second chunk", 20010000, -1},
        {"ends one byte short", 20030000, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const int64_t size = k.available <= 5000 ? 9000 : static_cast<int64_t>(plain.size());
        TempDir dir;
        Reader reader{&plain, k.available, k.failure};
        EXPECT_EQ(EncryptStream(reader, size, dir / "out.kxp"), filecipher::kCannotReadInput);
        EXPECT_TRUE(testsupport::ListDir(dir.path()).empty());
        // An older file at the target stays as it was.
        WriteFile(dir / "out.kxp", PatternBytes(100, 3));
        Reader again{&plain, k.available, k.failure};
        EXPECT_EQ(EncryptStream(again, size, dir / "out.kxp"), filecipher::kCannotReadInput);
        EXPECT_EQ(ReadFile(dir / "out.kxp"), PatternBytes(100, 3));
        EXPECT_EQ(testsupport::ListDir(dir.path()), std::vector<std::string>({"out.kxp"}));
    }
}

TEST(FileCipherEncryptStream, KeyAndArgumentFailuresAreEncryptFileCodes) {
    TempDir dir;
    const std::vector<uint8_t> plain = PatternBytes(10, 1);
    Reader reader{&plain};
    auto read = [&reader](uint8_t* dst, int64_t n) { return reader(dst, n); };
    FileCipher unkeyed;
    EXPECT_EQ(unkeyed.EncryptStreamToFile(10, read, "x", dir / "out", nullptr), filecipher::kNotKeyed);
    FileCipher c;
    int32_t numbers[10];
    Key(c, numbers);
    EXPECT_EQ(c.EncryptStreamToFile(-1, read, "x", dir / "out", nullptr), filecipher::kCannotOpenSource);
    EXPECT_EQ(c.EncryptStreamToFile(10, read, "x", dir / "missing" / "out", nullptr),
              filecipher::kCannotOpenTarget);
    EXPECT_TRUE(testsupport::ListDir(dir.path()).empty());
}

}  // namespace
