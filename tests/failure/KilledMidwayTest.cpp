// A process killed in the middle of an encryption or a decryption, in a forked child: what remains.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>

#include <atomic>
#include <thread>

#include "cipher/Ucorezarnith.h"
#include "cipher/Zarnithstatic.h"
#include "tests/failure/ChildRun.h"
#include "tests/support/TestDna.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using failtest::ChildResult;
using failtest::RunInChild;
using testsupport::ListDir;
using testsupport::PatternBytes;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

const DNA& Dna() {
    static const DNA dna = testsupport::MakeDna(2323);
    return dna;
}

const std::vector<uint8_t> kOldTarget = {'o', 'l', 'd', ' ', 't', 'a', 'r', 'g', 'e', 't'};

class KilledMidway : public ::testing::Test {
  protected:
    fs::path work() const { return dir_ / "work"; }
    TempDir dir_;
};

// A process killed in the middle of an encryption or a decryption leaves the old target as it was
// and nothing beside it: no partial cipher text, and above all no partial plain text.
TEST_F(KilledMidway, EncryptionOrDecryptionLeavesOnlyTheOldTarget) {
    constexpr size_t kBig = 24u << 20;
    for (const bool decrypt : {false, true}) {
        SCOPED_TRACE(decrypt ? "decryption" : "encryption");
        fs::remove_all(work());
        fs::create_directories(work());
        const ChildResult made = RunInChild([&] {
            WriteFile(work() / "plain", PatternBytes(kBig, 46));
            return decrypt ? EncryptFileWithKey(work() / "plain", work() / "cipher", Dna()) : 0;
        });
        ASSERT_TRUE(made.exited && made.code == 0) << made.describe();
        if (decrypt) fs::remove(work() / "plain");
        WriteFile(work() / "target", kOldTarget);
        const auto before = ListDir(work());

        // Progress in shared memory tells the parent the operation is under way.
        auto* progress = static_cast<std::atomic<int32_t>*>(::mmap(nullptr, sizeof(std::atomic<int32_t>),
                                                                   PROT_READ | PROT_WRITE,
                                                                   MAP_SHARED | MAP_ANONYMOUS, -1, 0));
        ASSERT_NE(progress, MAP_FAILED);
        new (progress) std::atomic<int32_t>(-1);
        const pid_t pid = failtest::StartChild([&] {
            FileCipher c;
            int32_t numbers[10] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
            CipherControl control;
            control.progress = progress;
            if (decrypt)
                return c.DecryptFile(nullptr, work() / "cipher", work() / "target", &Dna(), &control);
            c.SetKey(nullptr, numbers, &Dna());
            return c.EncryptFile(work() / "plain", work() / "target", &control);
        });
        ASSERT_GT(pid, 0);
        // Under way: progress reported, or anything new in the folder with bytes in it.
        const auto start = std::chrono::steady_clock::now();
        bool underWay = false;
        while (!underWay && std::chrono::steady_clock::now() - start < 30s) {
            underWay = progress->load() > 0;
            for (const auto& name : ListDir(work())) {
                std::error_code ec;
                if (name != "target" && name != "plain" && name != "cipher" &&
                    fs::file_size(work() / name, ec) > 0)
                    underWay = true;
            }
            if (!underWay) std::this_thread::sleep_for(1ms);
        }
        const ChildResult r = failtest::KillAndReap(pid);
        ::munmap(progress, sizeof(std::atomic<int32_t>));
        ASSERT_TRUE(underWay) << "the operation never got going";
        ASSERT_EQ(r.signal, SIGKILL) << "ended before the kill: " << r.describe();
        EXPECT_EQ(ReadFile(work() / "target"), kOldTarget);
        EXPECT_EQ(ListDir(work()), before) << "a partial output is left beside the target";
    }
}

}  // namespace
