// Outputs whose durability the caller takes over: written straight into the caller's file with no
// sync or rename of their own, byte for byte what the default commit would have put in place.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include "tests/cipher/FileCipherTestUtil.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::PatternBytes;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

int32_t Encrypt(const fs::path& source, const fs::path& target, bool callerCommits) {
    FileCipher cipher;
    cipher.SetRandomSource(fctest::SeededFill(16));
    int32_t numbers[10];
    std::memcpy(numbers, fctest::kNumbers, sizeof numbers);
    const DNA dna = fctest::DnaA();
    cipher.SetKey("pw", numbers, &dna);
    fctest::Control c;
    c.record.caller_commits = callerCommits;
    return cipher.EncryptFile(source, target, &c.record);
}

int32_t Decrypt(const fs::path& source, const fs::path& target, bool callerCommits, std::string* name) {
    FileCipher cipher;
    const DNA dna = fctest::DnaA();
    fctest::Control c;
    c.record.caller_commits = callerCommits;
    const int32_t rc = cipher.DecryptFile("pw", source, target, &dna, &c.record);
    if (name) *name = c.name;
    return rc;
}

TEST(FileCipherCallerCommits, SameBytesAsTheDefaultCommitInBothDirections) {
    // Empty, one page, and more than a MiB (written in large pieces).
    for (const size_t size : {size_t{0}, size_t{4096}, size_t{2500001}}) {
        SCOPED_TRACE(size);
        TempDir dir;
        WriteFile(dir / "plain.bin", PatternBytes(size, 9));
        ASSERT_EQ(Encrypt(dir / "plain.bin", dir / "default.kxp", false), filecipher::kOk);
        // The caller's own file, holding older bytes that must not survive.
        WriteFile(dir / "work.kxp", PatternBytes(size + 5000, 1));
        ASSERT_EQ(Encrypt(dir / "plain.bin", dir / "work.kxp", true), filecipher::kOk);
        EXPECT_EQ(ReadFile(dir / "work.kxp"), ReadFile(dir / "default.kxp"));

        WriteFile(dir / "work.out", PatternBytes(size + 7000, 2));
        std::string name;
        ASSERT_EQ(Decrypt(dir / "work.kxp", dir / "work.out", true, &name), filecipher::kOk);
        EXPECT_EQ(ReadFile(dir / "work.out"), PatternBytes(size, 9));
        EXPECT_EQ(name, "plain.bin");
        EXPECT_EQ(testsupport::ListDir(dir.path()),
                  std::vector<std::string>({"default.kxp", "plain.bin", "work.kxp", "work.out"}));
    }
}

TEST(FileCipherCallerCommits, RefusesAMissingFileOrALinkAndCreatesNothing) {
    TempDir dir;
    WriteFile(dir / "plain.bin", PatternBytes(100, 3));
    WriteFile(dir / "elsewhere", PatternBytes(10, 4));
    ASSERT_EQ(::symlink((dir / "elsewhere").c_str(), (dir / "link").c_str()), 0);
    EXPECT_EQ(Encrypt(dir / "plain.bin", dir / "missing.kxp", true), filecipher::kCannotOpenTarget);
    EXPECT_EQ(Encrypt(dir / "plain.bin", dir / "link", true), filecipher::kCannotOpenTarget);
    ASSERT_EQ(Encrypt(dir / "plain.bin", dir / "good.kxp", false), filecipher::kOk);
    EXPECT_EQ(Decrypt(dir / "good.kxp", dir / "missing", true, nullptr), filecipher::kCannotOpenOutput);
    EXPECT_EQ(Decrypt(dir / "good.kxp", dir / "link", true, nullptr), filecipher::kCannotOpenOutput);
    EXPECT_EQ(ReadFile(dir / "elsewhere"), PatternBytes(10, 4));
    EXPECT_EQ(testsupport::ListDir(dir.path()),
              std::vector<std::string>({"elsewhere", "good.kxp", "link", "plain.bin"}));
}

// Into a range of a container the caller holds open: the same bytes as a file of its own, the
// bytes before the range untouched, and its length reported.
TEST(FileCipherCallerCommits, IntoADescriptorRangeTheSameBytesAtTheOffset) {
    for (const size_t size : {size_t{0}, size_t{4096}, size_t{2500001}}) {
        SCOPED_TRACE(size);
        TempDir dir;
        WriteFile(dir / "plain.bin", PatternBytes(size, 9));
        ASSERT_EQ(Encrypt(dir / "plain.bin", dir / "alone.kxp", false), filecipher::kOk);
        const auto alone = ReadFile(dir / "alone.kxp");
        const auto before = PatternBytes(777, 5);
        WriteFile(dir / "unit", before);
        FileCipher cipher;
        cipher.SetRandomSource(fctest::SeededFill(16));
        int32_t numbers[10];
        std::memcpy(numbers, fctest::kNumbers, sizeof numbers);
        const DNA dna = fctest::DnaA();
        cipher.SetKey("pw", numbers, &dna);
        const int fd = ::open((dir / "unit").c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        int64_t written = -1;
        fctest::Control c;
        EXPECT_EQ(cipher.EncryptFileInto(dir / "plain.bin", fd, 1000, &c.record, &written), filecipher::kOk);
        EXPECT_EQ(written, static_cast<int64_t>(alone.size()));
        EXPECT_EQ(cipher.EncryptFileInto(dir / "missing", fd, 0, &c.record, &written),
                  filecipher::kCannotOpenSource);
        EXPECT_EQ(cipher.EncryptFileInto(dir / "plain.bin", -1, 0, &c.record, &written),
                  filecipher::kCannotOpenTarget);
        FileCipher unkeyed;
        EXPECT_EQ(unkeyed.EncryptFileInto(dir / "plain.bin", fd, 0, &c.record, &written),
                  filecipher::kNotKeyed);
        ::close(fd);
        const auto unit = ReadFile(dir / "unit");
        ASSERT_EQ(unit.size(), 1000 + alone.size());
        EXPECT_TRUE(std::equal(before.begin(), before.end(), unit.begin()));
        EXPECT_TRUE(std::equal(alone.begin(), alone.end(), unit.begin() + 1000));
    }
}

}  // namespace

namespace {

// DecryptFileToStream with a consumer that keeps what it gets and refuses after `refuseAfter` bytes.
struct StreamRun {
    std::vector<uint8_t> got;
    int calls = 0;
    int32_t rc = -1;
    StreamRun(const fs::path& source, const char* password, const DNA& dna, int64_t refuseAfter = -1) {
        FileCipher cipher;
        fctest::Control c;
        rc = cipher.DecryptFileToStream(
            password, source,
            [&](const uint8_t* p, int64_t n) {
                ++calls;
                if (refuseAfter >= 0 && static_cast<int64_t>(got.size()) + n > refuseAfter) return false;
                got.insert(got.end(), p, p + n);
                return true;
            },
            &dna, &c.record);
    }
};

}  // namespace

TEST(FileCipherStream, HandsOverThePlaintextInOrderAndStopsWhenRefused) {
    TempDir dir;
    // More than one chunk: the pieces must arrive in order.
    const size_t size = static_cast<size_t>(filecipher::kBlockSize) + 123457;
    WriteFile(dir / "plain.bin", PatternBytes(size, 4));
    ASSERT_EQ(Encrypt(dir / "plain.bin", dir / "p.kxp", false), filecipher::kOk);
    const DNA dna = fctest::DnaA();

    StreamRun whole(dir / "p.kxp", "pw", dna);
    EXPECT_EQ(whole.rc, filecipher::kOk);
    EXPECT_GE(whole.calls, 2);
    EXPECT_EQ(whole.got, PatternBytes(size, 4));

    // A consumer that gives up ends the decryption with a write failure, after no further piece.
    StreamRun refused(dir / "p.kxp", "pw", dna, 1000);
    EXPECT_EQ(refused.rc, filecipher::kWriteFailed);
    EXPECT_EQ(refused.calls, 1);
    EXPECT_TRUE(refused.got.empty());

    // A wrong password or key is found before anything is handed over.
    StreamRun wrongPassword(dir / "p.kxp", "px", dna);
    EXPECT_EQ(wrongPassword.rc, filecipher::kBadDna);
    StreamRun wrongKey(dir / "p.kxp", "pw", fctest::DnaB());
    EXPECT_EQ(wrongKey.rc, filecipher::kBadDna);
    EXPECT_EQ(wrongPassword.calls + wrongKey.calls, 0);
    EXPECT_EQ(testsupport::ListDir(dir.path()), std::vector<std::string>({"p.kxp", "plain.bin"}));
}
