// The file cipher when its devices or its memory fail: a source or a sink that gives out after N
// bytes, an allocation that fails inside a thread, an address-space limit. Every failure is a code;
// the old target stays as it was and no work sibling is left beside it.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>

#include "cipher/Ucorezarnith.h"
#include "cipher/Zarnithstatic.h"
#include "tests/cipher/FileCipherTestPeer.h"
#include "tests/cipher/FileCipherTestUtil.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ListDir;
using testsupport::PatternBytes;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

enum class Fault {
    kError,  // the device reports a failure
    kThrow,  // the device runs out of memory
};

[[noreturn]] void RunOutOfMemory() {
    throw std::bad_alloc();
}

// A source whose reads fail once they reach byte `limit`, as a disk with a bad sector there.
class FailingSource final : public zarnith::Source {
  public:
    FailingSource(std::unique_ptr<zarnith::Source> inner, int64_t limit, Fault fault)
        : inner_(std::move(inner)), limit_(limit), fault_(fault) {}
    int64_t Size() const override { return inner_->Size(); }
    int64_t ReadAt(int64_t off, uint8_t* dst, int64_t n) override {
        if (off + n > limit_ && off < Size()) {
            if (fault_ == Fault::kThrow) RunOutOfMemory();
            return -1;
        }
        return inner_->ReadAt(off, dst, n);
    }

  private:
    std::unique_ptr<zarnith::Source> inner_;
    int64_t limit_;
    Fault fault_;
};

// A sink that takes `limit` bytes and fails on the write that would pass them, after handing on
// what fits (a full disk); with `failCommit`, it takes everything and fails to make it final.
class FailingSink final : public zarnith::Sink {
  public:
    FailingSink(std::unique_ptr<zarnith::Sink> inner, int64_t limit, Fault fault, bool failCommit)
        : inner_(std::move(inner)), limit_(limit), fault_(fault), failCommit_(failCommit) {}
    bool Open() override { return inner_->Open(); }
    bool Write(const uint8_t* p, int64_t n) override {
        if (written_ + n > limit_) {
            if (limit_ > written_) inner_->Write(p, limit_ - written_);
            written_ = limit_;
            if (fault_ == Fault::kThrow) RunOutOfMemory();
            return false;
        }
        written_ += n;
        return inner_->Write(p, n);
    }
    bool Commit() override { return !failCommit_ && inner_->Commit(); }

  private:
    std::unique_ptr<zarnith::Sink> inner_;
    int64_t limit_;
    int64_t written_ = 0;
    Fault fault_;
    bool failCommit_;
};

// Where a failure strikes and what it should give.
struct FaultCase {
    const char* what;
    bool big;       // the two-chunk file, else the small one
    bool inSource;  // else in the sink
    int64_t at;     // bytes before the failure
    Fault fault;
    bool failCommit;
    int32_t code;
};

zarnith::DeviceFilter FilterFor(const FaultCase& c) {
    zarnith::DeviceFilter f;
    if (c.inSource)
        f.source = [c](std::unique_ptr<zarnith::Source> s) -> std::unique_ptr<zarnith::Source> {
            return std::make_unique<FailingSource>(std::move(s), c.at, c.fault);
        };
    else
        f.sink = [c](std::unique_ptr<zarnith::Sink> s) -> std::unique_ptr<zarnith::Sink> {
            return std::make_unique<FailingSink>(std::move(s), c.at, c.fault, c.failCommit);
        };
    return f;
}

constexpr int64_t kNever = INT64_MAX;

// Two chunks in each layer: the second chunk of the source is read ahead on the reader's thread, and
// the first chunk of the output is written on the writer's thread. The small file is one chunk, but
// longer than the 10,000 bytes read for the outer header.
constexpr size_t kBigSize = 20100000;
constexpr size_t kSmallSize = 30000;

// A plain file and its encryption.
struct Sample {
    fs::path plain, cipher;
    int64_t plainSize = 0, cipherSize = 0;
};

class FileCipherFailures : public testing::Test {
  protected:
    using Control = fctest::Control;
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        for (const bool big : {false, true}) {
            Sample& s = big ? big_ : small_;
            const std::string stem = big ? "big" : "small";
            s.plain = *dir_ / (stem + ".bin");
            s.cipher = *dir_ / (stem + ".kxp");
            s.plainSize = static_cast<int64_t>(big ? kBigSize : kSmallSize);
            WriteFile(s.plain, PatternBytes(big ? kBigSize : kSmallSize, 21));
            auto nums = fctest::Numbers();
            FileCipher c;
            c.SetKey(nullptr, nums.data(), &kDna);
            Control control;
            ASSERT_EQ(c.EncryptFile(s.plain, s.cipher, &control.record), 0);
            s.cipherSize = static_cast<int64_t>(fs::file_size(s.cipher));
        }
    }
    static void TearDownTestSuite() { delete dir_; }
    static const Sample& Of(const FaultCase& c) { return c.big ? big_ : small_; }

    static inline const DNA kDna = fctest::DnaA();
    static inline TempDir* dir_ = nullptr;
    static inline Sample small_, big_;
};

// After a failure the old target is whole and the folder holds only what it held before.
void ExpectNothingChanged(const fs::path& dir, const fs::path& target, const std::vector<std::string>& before,
                          const char* what) {
    EXPECT_EQ(ReadFile(target), fctest::kOld) << what << ": the old target was replaced";
    EXPECT_EQ(ListDir(dir), before) << what << ": a work sibling was left";
}

TEST_F(FileCipherFailures, EncryptionSourceAndSinkGiveOutAfterNBytes) {
    // An encryption writes as many bytes as the one that made the sample did.
    const int64_t p = small_.plainSize, c = small_.cipherSize, bc = big_.cipherSize;
    const FaultCase cases[] = {
        {"source fails at once", false, true, 0, Fault::kError, false, filecipher::kCannotReadInput},
        {"source fails mid-body", false, true, p / 2, Fault::kError, false, filecipher::kCannotReadInput},
        {"source fails at its last byte", false, true, p - 1, Fault::kError, false,
         filecipher::kCannotReadInput},
        {"reader runs out of memory", true, true, 20050000, Fault::kThrow, false, filecipher::kInternalError},
        {"sink full at once", false, false, 0, Fault::kError, false, filecipher::kWriteFailed},
        {"sink full in the header", false, false, 1000, Fault::kError, false, filecipher::kWriteFailed},
        {"sink full mid-body", false, false, c / 2, Fault::kError, false, filecipher::kWriteFailed},
        {"sink full at the last byte", false, false, c - 1, Fault::kError, false, filecipher::kWriteFailed},
        {"sink cannot make it final", false, false, kNever, Fault::kError, true, filecipher::kWriteFailed},
        {"sink full in the chunk written behind", true, false, bc / 2, Fault::kError, false,
         filecipher::kWriteFailed},
        {"source whole", false, true, p, Fault::kError, false, filecipher::kOk},
        {"sink takes it all", false, false, c, Fault::kError, false, filecipher::kOk},
    };
    const fs::path target = *dir_ / "target";
    for (const auto& fc : cases) {
        WriteFile(target, fctest::kOld);
        const auto before = ListDir(dir_->path());
        auto nums = fctest::Numbers();
        FileCipher cipher;
        cipher.SetKey(nullptr, nums.data(), &kDna);
        Control control;
        const int32_t rc =
            FileCipherTestPeer::EncryptFile(cipher, Of(fc).plain, target, &control.record, FilterFor(fc));
        EXPECT_EQ(rc, fc.code) << fc.what;
        if (fc.code != filecipher::kOk) {
            ExpectNothingChanged(dir_->path(), target, before, fc.what);
        } else {
            EXPECT_EQ(static_cast<int64_t>(fs::file_size(target)), Of(fc).cipherSize) << fc.what;
            EXPECT_EQ(ListDir(dir_->path()), before) << fc.what;
        }
    }
}

TEST_F(FileCipherFailures, DecryptionSourceAndSinkGiveOutAfterNBytes) {
    const int64_t p = small_.plainSize, c = small_.cipherSize, bp = big_.plainSize;
    // The last 234 bytes of an encrypted file are filler that nobody reads.
    const int64_t lastBody = c - filecipher::kOuterFillerLength - 1;
    const int64_t bigLastBody = big_.cipherSize - filecipher::kOuterFillerLength - 1;
    const FaultCase cases[] = {
        {"source fails at once", false, true, 0, Fault::kError, false, filecipher::kCannotOpenInput},
        {"source fails in the header", false, true, 1000, Fault::kError, false, filecipher::kCannotOpenInput},
        {"source fails mid-body", false, true, c - 1000, Fault::kError, false, filecipher::kCannotReadInput},
        {"source fails at its last body byte", false, true, lastBody, Fault::kError, false,
         filecipher::kCannotReadInput},
        {"source fails in the chunk read ahead", true, true, bigLastBody, Fault::kError, false,
         filecipher::kCannotReadInput},
        {"sink full at once", false, false, 0, Fault::kError, false, filecipher::kWriteFailed},
        {"sink full mid-body", false, false, p / 2, Fault::kError, false, filecipher::kWriteFailed},
        {"sink full at the last byte", false, false, p - 1, Fault::kError, false, filecipher::kWriteFailed},
        {"sink cannot make it final", false, false, kNever, Fault::kError, true, filecipher::kWriteFailed},
        {"writer runs out of memory", true, false, bp / 2, Fault::kThrow, false, filecipher::kInternalError},
        {"source whole but its filler", false, true, lastBody + 1, Fault::kError, false, filecipher::kOk},
        {"sink takes it all", false, false, p, Fault::kError, false, filecipher::kOk},
    };
    const fs::path target = *dir_ / "target";
    for (const auto& fc : cases) {
        WriteFile(target, fctest::kOld);
        const auto before = ListDir(dir_->path());
        FileCipher cipher;
        Control control;
        const int32_t rc = FileCipherTestPeer::DecryptFile(cipher, nullptr, Of(fc).cipher, target, &kDna,
                                                           &control.record, FilterFor(fc));
        EXPECT_EQ(rc, fc.code) << fc.what;
        if (fc.code != filecipher::kOk) {
            ExpectNothingChanged(dir_->path(), target, before, fc.what);
        } else {
            EXPECT_TRUE(ReadFile(target) == ReadFile(Of(fc).plain)) << fc.what;
            EXPECT_EQ(ListDir(dir_->path()), before) << fc.what;
        }
    }
}

}  // namespace
