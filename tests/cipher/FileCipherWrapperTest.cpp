// The one-call wrappers: byte buffers stay in memory, files go through the cipher with fresh numbers.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cipher/Ucorezarnith.h"
#include "tests/cipher/FileCipherTestUtil.h"
#include "tests/support/TestDna.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::PatternBytes;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// Points the system temporary folder at a fresh one for the test, so its leftovers can be counted.
class ScopedTmp {
  public:
    ScopedTmp() {
        const char* old = std::getenv("TMPDIR");
        if (old) old_ = old;
        setenv("TMPDIR", dir_.path().c_str(), 1);
    }
    ~ScopedTmp() {
        if (old_.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", old_.c_str(), 1);
    }
    // Regular files anywhere below the folder.
    size_t Files() const {
        size_t n = 0;
        for (const auto& e : fs::recursive_directory_iterator(dir_.path()))
            if (e.is_regular_file()) ++n;
        return n;
    }

  private:
    TempDir dir_;
    std::string old_;
};

TEST(FileCipherWrappers, BytesRoundTripWithoutTouchingTheDisk) {
    ScopedTmp tmp;
    DNA key;
    GenerateDNA(&key);
    while (!filecipher::DnaUsable(key)) GenerateDNA(&key);
    DNA wrong = key;
    wrong.key_bytes[0] = wrong.key_bytes[0] == 1 ? 2 : 1;
    DNA payloadDna;
    GenerateDNA(&payloadDna);
    const std::vector<std::vector<uint8_t>> payloads = {
        PatternBytes(64, 1), testsupport::DnaBytes(payloadDna), {}};
    for (const auto& in : payloads) {
        std::vector<uint8_t> cipher = {9, 9, 9}, back = {1, 2, 3};
        ASSERT_EQ(EncryptBytes(in, key, cipher), 0);
        ASSERT_EQ(DecryptBytes(cipher, key, back), 0);
        EXPECT_EQ(back, in);
        // A failure leaves the caller's buffer as it was.
        std::vector<uint8_t> untouched = {4, 5};
        EXPECT_EQ(DecryptBytes(cipher, wrong, untouched), filecipher::kBadDna);
        EXPECT_EQ(untouched, (std::vector<uint8_t>{4, 5}));
        EXPECT_EQ(DecryptBytes(std::span(cipher).first(999), key, untouched), filecipher::kTooShort);
        EXPECT_EQ(untouched, (std::vector<uint8_t>{4, 5}));
        // Fresh numbers and filler every call.
        std::vector<uint8_t> second;
        ASSERT_EQ(EncryptBytes(in, key, second), 0);
        EXPECT_NE(second, cipher);
    }
    EXPECT_EQ(tmp.Files(), 0u) << "key material reached the disk";
}

TEST(FileCipherWrappers, BytesEqualTheFileOfTheSameContent) {
    TempDir dir;
    const DNA a = fctest::DnaA();
    const auto in = PatternBytes(2345, 6);
    WriteFile(dir / ucorezarnith::kStreamName, in);
    std::vector<uint8_t> fromBytes;
    ASSERT_EQ(ucorezarnith::EncryptBytes(in, a, fromBytes, fctest::SeededFill(5)), 0);
    ASSERT_EQ(ucorezarnith::EncryptFileWithKey(dir / ucorezarnith::kStreamName, dir / "c.kxp", a,
                                               fctest::SeededFill(5)),
              0);
    EXPECT_EQ(ReadFile(dir / "c.kxp"), fromBytes);
}

TEST(FileCipherWrappers, FilesRoundTripAndMissingSources) {
    TempDir dir;  // made before the temporary folder moves, so it is not counted
    ScopedTmp tmp;
    const DNA a = fctest::DnaA();
    const auto in = PatternBytes(54321, 3);
    WriteFile(dir / "doc.pdf", in);
    ASSERT_EQ(EncryptFileWithKey(dir / "doc.pdf", dir / "doc.kxp", a), 0);
    ASSERT_EQ(DecryptFileWithKey(dir / "doc.kxp", dir / "back.pdf", a), 0);
    EXPECT_EQ(ReadFile(dir / "back.pdf"), in);
    EXPECT_EQ(DecryptFileWithKey(dir / "absent.kxp", dir / "never", a), -1);
    EXPECT_FALSE(fs::exists(dir / "never"));
    EXPECT_EQ(EncryptFileWithKey(dir / "absent", dir / "never", a), filecipher::kCannotOpenSource);
    EXPECT_FALSE(fs::exists(dir / "never"));
    EXPECT_EQ(tmp.Files(), 0u) << "a work file was left behind";
}

TEST(FileCipherWrappers, NumbersCoverTheirWholeRange) {
    int32_t numbers[10];
    ucorezarnith::DrawNumbers(numbers,
                              [](std::span<uint8_t> out) { std::fill(out.begin(), out.end(), 0xFF); });
    for (int32_t v : numbers) EXPECT_EQ(v, INT32_MAX);
    ucorezarnith::DrawNumbers(numbers,
                              [](std::span<uint8_t> out) { std::fill(out.begin(), out.end(), 0x00); });
    for (int32_t v : numbers) EXPECT_EQ(v, 0);
}

}  // namespace
