#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "protect/encdec/DnaFile.h"
#include "tests/support/TestDna.h"
#include "tests/support/TestSupport.h"

namespace {
namespace fs = std::filesystem;
using dnafile::ReadStatus;

bool Same(const DNA& a, const DNA& b) {
    return std::memcmp(&a, &b, sizeof(DNA)) == 0;
}

std::vector<uint8_t> FileBytes(const DNA& d, size_t record, uint8_t header, size_t extra) {
    std::vector<uint8_t> b(dnafile::kHeaderBytes + record + extra, 0xEE);
    std::fill_n(b.begin(), dnafile::kHeaderBytes, header);
    std::memcpy(b.data() + dnafile::kHeaderBytes, &d, record);
    return b;
}

// The rules both screens read keys by: the least record, trailing bytes, the header's contents, the
// empty key, and the words a short record lacks.
TEST(DnaFile, ParseRules) {
    const DNA key = testsupport::MakeDna(7);
    DNA zeroByte = key;
    zeroByte.key_bytes[100] = 0;
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        size_t least;
        ReadStatus want;
    } cases[] = {
        {"nothing", {}, 25000, ReadStatus::kInvalid},
        {"header only", FileBytes(key, 0, 0, 0), 25000, ReadStatus::kInvalid},
        {"64 + 24,999 bytes", FileBytes(key, 24999, 0, 0), 25000, ReadStatus::kInvalid},
        {"64 + 25,000 bytes", FileBytes(key, 25000, 0, 0), 25000, ReadStatus::kOk},
        {"64 + 25,000 bytes, whole record wanted", FileBytes(key, 25000, 0, 0), kDnaSize,
         ReadStatus::kInvalid},
        {"whole, trailing bytes, header not zero", FileBytes(key, kDnaSize, 0x5A, 500), kDnaSize,
         ReadStatus::kOk},
        {"a zero key byte", FileBytes(zeroByte, kDnaSize, 0, 0), 25000, ReadStatus::kInvalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DNA out = testsupport::MakeDna(99);
        const DNA before = out;
        ASSERT_EQ(dnafile::Parse(c.bytes, c.least, out), c.want);
        if (c.want != ReadStatus::kOk) {
            EXPECT_TRUE(Same(out, before)) << "a refused file changed the key";
            continue;
        }
        EXPECT_EQ(std::memcmp(out.key_bytes, key.key_bytes, sizeof(key.key_bytes)), 0);
        if (c.bytes.size() >= dnafile::kFileSize) {
            EXPECT_TRUE(Same(out, key));
        }
    }
    // A short record: the words it lacks are zero, divisor words 1, the same on every read.
    DNA cut = key;
    std::memset(reinterpret_cast<uint8_t*>(&cut) + 25000, 0, kDnaSize - 25000);
    DNA a = dna::Zero(), b = dna::Zero();
    ASSERT_EQ(dnafile::Parse(FileBytes(key, 25000, 0, 0), 25000, a), ReadStatus::kOk);
    ASSERT_EQ(dnafile::Parse(FileBytes(key, 25000, 0, 0), 25000, b), ReadStatus::kOk);
    EXPECT_TRUE(Same(a, b));
    for (size_t i = 0; i < std::size(a.second_params); ++i)
        EXPECT_EQ(a.second_params[i], cut.second_params[i] == 0 ? 1u : cut.second_params[i]) << i;
}

TEST(DnaFile, WriteReadAndPlacesThatAreNoKey) {
    testsupport::TempDir dir;
    const DNA key = testsupport::MakeDna(8);
    const fs::path file = dir.path() / "mine.dna";
    ASSERT_TRUE(dnafile::Write(file, key));
    EXPECT_EQ(fs::file_size(file), dnafile::kFileSize);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    const auto bytes = testsupport::ReadFile(file);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + dnafile::kHeaderBytes),
              std::vector<uint8_t>(dnafile::kHeaderBytes, 0));
    DNA back = dna::Zero();
    ASSERT_EQ(dnafile::Read(file, kDnaSize, back), ReadStatus::kOk);
    EXPECT_TRUE(Same(back, key));

    // A write that cannot happen says so; places that are no readable plain file are unreachable.
    EXPECT_FALSE(dnafile::Write(dir.path() / "no" / "such" / "k.dna", key));
    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
    for (const fs::path& p : {fs::path(), dir.path() / "missing.dna", dir.path(), dir.path() / "pipe"}) {
        SCOPED_TRACE(p.string());
        DNA out = dna::Zero();
        EXPECT_EQ(dnafile::Read(p, 25000, out), ReadStatus::kUnreachable);
        EXPECT_TRUE(dna::IsZero(out));
    }
    EXPECT_TRUE(Same(back, key));
    EXPECT_EQ(testsupport::ReadFile(file), bytes);
}

}  // namespace
