// The file cipher's entry points for a transfer: an encryption handed over (its length first, then its
// bytes as each chunk is final) is the file EncryptFile writes, and a decryption fed as the bytes
// arrive gives the plaintext, and nothing at all when the stream stops anywhere short of its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "tests/cipher/FileCipherTestUtil.h"
#include "tests/support/TestSupport.h"
#include "tests/support/UnevenPieces.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ListDir;
using testsupport::PatternBytes;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

void Key(FileCipher& c, int32_t* numbers) {
    c.SetRandomSource(fctest::SeededFill(41));
    std::memcpy(numbers, fctest::kNumbers, sizeof fctest::kNumbers);
    const DNA dna = fctest::DnaA();
    c.SetKey(nullptr, numbers, &dna);
}

// What an encryption handed over.
struct HandedOver {
    int32_t code = -1;
    int begins = 0;
    int64_t length = -1;
    bool wroteBeforeBegin = false;
    std::vector<int64_t> pieces;
    std::vector<uint8_t> bytes;
};

// Encrypts source into a stream; the taker refuses the length when refuseBegin, and its piece
// number refusePiece (0 based) when that is not negative.
HandedOver EncryptToStream(const fs::path& source, bool refuseBegin = false, int refusePiece = -1,
                           fctest::Control* control = nullptr) {
    FileCipher c;
    int32_t numbers[10];
    Key(c, numbers);
    HandedOver h;
    h.code = c.EncryptFileToStream(
        source,
        [&](int64_t length) {
            ++h.begins;
            h.length = length;
            return !refuseBegin;
        },
        [&](const uint8_t* p, int64_t n) {
            if (h.begins == 0) h.wroteBeforeBegin = true;
            if (static_cast<int>(h.pieces.size()) == refusePiece) return false;
            h.pieces.push_back(n);
            h.bytes.insert(h.bytes.end(), p, p + n);
            return true;
        },
        control ? &control->record : nullptr);
    return h;
}

std::vector<uint8_t> EncryptToFile(const fs::path& source, const fs::path& target) {
    FileCipher c;
    int32_t numbers[10];
    Key(c, numbers);
    EXPECT_EQ(c.EncryptFile(source, target, nullptr), filecipher::kOk);
    return ReadFile(target);
}

// Hands out `bytes` in uneven pieces; once `stopAt` bytes are out it returns `failure`.
using Arriving = testsupport::UnevenPieces<90001>;

int32_t DecryptArriving(Arriving& arriving, int64_t size, const fs::path& target, const DNA& dna,
                        fctest::Control* control = nullptr) {
    FileCipher d;
    return d.DecryptStreamToFile(
        nullptr, size, [&arriving](uint8_t* dst, int64_t n) { return arriving(dst, n); }, target, &dna,
        control ? &control->record : nullptr);
}

TEST(FileCipherTransferStream, HandsOverTheBytesOfEncryptFileAfterTheirLengthAndTakesThemBack) {
    // Empty, one page, a few MiB, and two chunks in each layer (the first handed over while the
    // second is being enciphered).
    for (const size_t size : {size_t{0}, size_t{4096}, size_t{2500001}, size_t{20030001}}) {
        SCOPED_TRACE(size);
        TempDir dir;
        const std::vector<uint8_t> plain = PatternBytes(size, 9);
        WriteFile(dir / "chosen file.pdf", plain);
        const std::vector<uint8_t> file = EncryptToFile(dir / "chosen file.pdf", dir / "file.kxp");

        const HandedOver h = EncryptToStream(dir / "chosen file.pdf");
        ASSERT_EQ(h.code, filecipher::kOk);
        EXPECT_EQ(h.begins, 1);
        EXPECT_FALSE(h.wroteBeforeBegin);
        EXPECT_EQ(h.length, static_cast<int64_t>(file.size()));
        EXPECT_TRUE(h.bytes == file);
        // The header goes first, then each outer chunk as it is final: a two-chunk layer in two.
        EXPECT_EQ(h.pieces.size(), size == 20030001 ? 3u : 2u);

        Arriving arriving{&h.bytes};
        fctest::Control control;
        const DNA dna = fctest::DnaA();
        ASSERT_EQ(DecryptArriving(arriving, h.length, dir / "back", dna, &control), filecipher::kOk);
        EXPECT_EQ(arriving.at, h.bytes.size());
        EXPECT_TRUE(ReadFile(dir / "back") == plain);
        EXPECT_STREQ(control.name, "chosen file.pdf");
        EXPECT_EQ(control.progress.load(), 100);
    }
}

TEST(FileCipherTransferStream, EncryptionEndsWhereItsTakerOrItsCallerDoes) {
    TempDir dir;
    WriteFile(dir / "two chunks", PatternBytes(20030001, 4));
    WriteFile(dir / "small", PatternBytes(3000, 4));
    struct Case {
        const char* what;
        const char* source;
        bool refuseBegin;
        int refusePiece;
        bool abort;
        int32_t code;
        int begins;
        size_t pieces;  // handed over before the end
    };
    const Case cases[] = {
        {"the length refused", "small", true, -1, false, filecipher::kCannotOpenTarget, 1, 0},
        {"the header refused", "small", false, 0, false, filecipher::kWriteFailed, 1, 0},
        {"the first chunk refused", "two chunks", false, 1, false, filecipher::kWriteFailed, 1, 1},
        {"the last chunk refused", "two chunks", false, 2, false, filecipher::kWriteFailed, 1, 2},
        {"no such source", "missing", false, -1, false, filecipher::kCannotOpenSource, 0, 0},
        {"aborted", "two chunks", false, -1, true, filecipher::kEncryptAborted, 1, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fctest::Control control;
        control.abort = k.abort;
        const HandedOver h = EncryptToStream(dir / k.source, k.refuseBegin, k.refusePiece, &control);
        EXPECT_EQ(h.code, k.code);
        EXPECT_EQ(h.begins, k.begins);
        EXPECT_LE(h.pieces.size(), k.pieces);
    }
    FileCipher unkeyed;
    int begins = 0;
    EXPECT_EQ(unkeyed.EncryptFileToStream(
                  dir / "small",
                  [&](int64_t) {
                      ++begins;
                      return true;
                  },
                  [](const uint8_t*, int64_t) { return true; }, nullptr),
              filecipher::kNotKeyed);
    EXPECT_EQ(begins, 0);
}

TEST(FileCipherTransferStream, DecryptionOfAStreamThatStopsShortLeavesTheTargetAsItWas) {
    TempDir dir;
    const std::vector<uint8_t> plain = PatternBytes(300000, 8);
    WriteFile(dir / "plain", plain);
    const std::vector<uint8_t> file = EncryptToFile(dir / "plain", dir / "file.kxp");
    fs::remove(dir / "plain");
    fs::remove(dir / "file.kxp");
    const size_t n = file.size();
    const DNA right = fctest::DnaA();
    const DNA wrong = fctest::DnaB();

    struct Case {
        const char* what;
        size_t stopAt;    // bytes the stream gives
        int64_t failure;  // what it returns then
        int64_t size;     // bytes announced
        const DNA* dna;
        int32_t code;
    };
    const Case cases[] = {
        {"nothing comes", 0, 0, int64_t(n), &right, filecipher::kCannotOpenInput},
        {"fails in the signature", 5, -1, int64_t(n), &right, filecipher::kCannotOpenInput},
        {"stops in the headers", 2000, 0, int64_t(n), &right, filecipher::kCannotOpenInput},
        {"stops in the body", n / 2, 0, int64_t(n), &right, filecipher::kCannotReadInput},
        {"fails in the body", n / 2, -1, int64_t(n), &right, filecipher::kCannotReadInput},
        // The plaintext is all there by then: only waiting for the end tells the cut.
        {"stops in the closing filler", n - 100, 0, int64_t(n), &right, filecipher::kCannotReadInput},
        {"one byte fewer than announced", n, 0, int64_t(n) + 1, &right, filecipher::kCannotReadInput},
        {"announced shorter than it is", n, 0, int64_t(n / 2), &right, filecipher::kTruncated},
        {"not this key", n, 0, int64_t(n), &wrong, filecipher::kBadDna},
        {"too short to be one", n, 0, 999, &right, filecipher::kTooShort},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        WriteFile(dir / "kept.bin", {'o', 'l', 'd'});
        Arriving arriving{&file, k.stopAt, k.failure};
        EXPECT_EQ(DecryptArriving(arriving, k.size, dir / "kept.bin", *k.dna), k.code);
        EXPECT_EQ(ReadFile(dir / "kept.bin"), (std::vector<uint8_t>{'o', 'l', 'd'}));
        EXPECT_EQ(ListDir(dir.path()), std::vector<std::string>{"kept.bin"});
    }
    // The same stream whole replaces it.
    Arriving whole{&file};
    ASSERT_EQ(DecryptArriving(whole, int64_t(n), dir / "kept.bin", right), filecipher::kOk);
    EXPECT_TRUE(ReadFile(dir / "kept.bin") == plain);
}

TEST(FileCipherTransferStream, DecryptionOfTwoChunksCutInTheSecondLeavesNothing) {
    // The second outer chunk is read on the engine's own thread while the first is deciphered.
    TempDir dir;
    WriteFile(dir / "plain", PatternBytes(20030001, 2));
    const std::vector<uint8_t> file = EncryptToFile(dir / "plain", dir / "file.kxp");
    fs::remove(dir / "plain");
    fs::remove(dir / "file.kxp");
    for (const int64_t failure : {int64_t{0}, int64_t{-1}}) {
        Arriving arriving{&file, file.size() - 200000, failure};
        EXPECT_EQ(DecryptArriving(arriving, int64_t(file.size()), dir / "out", fctest::DnaA()),
                  filecipher::kCannotReadInput);
        EXPECT_TRUE(ListDir(dir.path()).empty());
    }
}

}  // namespace
