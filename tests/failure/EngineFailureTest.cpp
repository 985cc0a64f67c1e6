// The engines on an unlucky machine: each call runs in a forked child with too little memory or too
// little disk, or is killed in the middle. Whatever happens, the call ends with a code (never a
// terminate), an old target stays as it was and nothing is left beside it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>

#include <array>
#include <atomic>
#include <cstring>
#include <set>
#include <thread>

#include "cipher/Ucorezarnith.h"
#include "cipher/Zarnithbmp.h"
#include "cipher/Zarnithstatic.h"
#include "cipher/Zarnithtramas.h"
#include "tests/failure/ChildRun.h"
#include "tests/support/BmpPicture.h"
#include "tests/support/TestDna.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using failtest::ChildLimits;
using failtest::ChildResult;
using failtest::RunInChild;
using testsupport::ListDir;
using testsupport::PatternBytes;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// What a child reports about its call.
enum ChildCode : int {
    kCallSucceeded = 0,  // and its result checked out
    kCallRefused = 1,    // the engine returned an error code
    kBadResult = 3,      // the engine reported success with a wrong result
};

const DNA& Dna() {
    static const DNA dna = testsupport::MakeDna(2323);
    return dna;
}

const std::vector<uint8_t> kOldTarget = {'o', 'l', 'd', ' ', 't', 'a', 'r', 'g', 'e', 't'};
constexpr size_t kPlainSize = 300000;

std::vector<uint8_t> Plain() {
    return PatternBytes(kPlainSize, 41);
}

int Verdict(int code, bool resultGood) {
    if (code != 0) return kCallRefused;
    return int{resultGood ? kCallSucceeded : kBadResult};
}

// One engine call that writes (or replaces) dir/"target", or works in memory only (no target).
struct Operation {
    const char* name;
    bool writesTarget;
    // Run in a child without limits before the cases: makes the inputs the call needs (the engines'
    // threads must not start in the test program itself, or a forked child would miss them).
    std::function<int(const fs::path& dir)> prepare;
    std::function<int(const fs::path& dir)> call;
    // Size the target grows to on success, for the disk-full cases.
    size_t targetSize = 0;
};

int HideCall(const fs::path& file, const fs::path& picture) {
    int32_t numbers[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    StegoOperation op;
    return HideInBmp(nullptr, file.c_str(), picture.c_str(), picture.c_str(), numbers, &Dna(), &op);
}

int ExtractCall(const fs::path& picture, const fs::path& output) {
    StegoOperation op;
    return ExtractFromBmp(nullptr, picture.c_str(), output.c_str(), picture.c_str(), &Dna(), &op);
}

constexpr size_t kHiddenSize = 20000;
std::vector<uint8_t> Hidden() {
    return PatternBytes(kHiddenSize, 43);
}
std::vector<uint8_t> Picture() {
    return testsupport::MakeBmp(24 * kHiddenSize + 50000, 256, 44);
}

std::vector<Operation> Operations() {
    return {
        {"EncryptFileWithKey", true,
         [](const fs::path& dir) {
             WriteFile(dir / "plain", Plain());
             return 0;
         },
         [](const fs::path& dir) {
             failtest::ApplyLimits();
             const int code = EncryptFileWithKey(dir / "plain", dir / "target", Dna());
             failtest::LiftLimits();
             std::vector<uint8_t> back;
             return Verdict(code, code == 0 && DecryptBytes(ReadFile(dir / "target"), Dna(), back) == 0 &&
                                      back == Plain());
         },
         kPlainSize + kPlainSize / 20 + 4000},
        {"DecryptFileWithKey", true,
         [](const fs::path& dir) {
             WriteFile(dir / "plain", Plain());
             return EncryptFileWithKey(dir / "plain", dir / "cipher", Dna());
         },
         [](const fs::path& dir) {
             failtest::ApplyLimits();
             const int code = DecryptFileWithKey(dir / "cipher", dir / "target", Dna());
             failtest::LiftLimits();
             return Verdict(code, code == 0 && ReadFile(dir / "target") == Plain());
         },
         kPlainSize},
        {"EncryptBytes", false, [](const fs::path&) { return 0; },
         [](const fs::path&) {
             const std::vector<uint8_t> plain = Plain();
             std::vector<uint8_t> sealed;
             std::vector<uint8_t> back;
             failtest::ApplyLimits();
             const int code = EncryptBytes(plain, Dna(), sealed);
             failtest::LiftLimits();
             return Verdict(code, code == 0 && DecryptBytes(sealed, Dna(), back) == 0 && back == Plain());
         }},
        {"DecryptBytes", false,
         [](const fs::path& dir) {
             std::vector<uint8_t> sealed;
             const int code = EncryptBytes(Plain(), Dna(), sealed);
             WriteFile(dir / "cipher", sealed);
             return code;
         },
         [](const fs::path& dir) {
             const std::vector<uint8_t> sealed = ReadFile(dir / "cipher");
             std::vector<uint8_t> back;
             failtest::ApplyLimits();
             const int code = DecryptBytes(sealed, Dna(), back);
             failtest::LiftLimits();
             return Verdict(code, code == 0 && back == Plain());
         }},
        {"FileCipher::EncryptMemory", false, [](const fs::path&) { return 0; },
         [](const fs::path&) {
             FileCipher c;
             int32_t numbers[10] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
             c.SetKey(nullptr, numbers, &Dna());
             const std::vector<uint8_t> plain = Plain();
             std::vector<uint8_t> sealed;
             failtest::ApplyLimits();
             const int code = c.EncryptMemory(plain, "p", sealed, nullptr);
             failtest::LiftLimits();
             return Verdict(code, code == 0 && sealed.size() > kPlainSize);
         }},
        {"HideInBmp", true,
         [](const fs::path& dir) {
             WriteFile(dir / "hidden", Hidden());
             return 0;
         },
         // The picture is the target: it is replaced only when the whole layout is written.
         [](const fs::path& dir) {
             failtest::ApplyLimits();
             const int code = HideCall(dir / "hidden", dir / "target");
             failtest::LiftLimits();
             if (code != 0) return int{kCallRefused};
             const bool good =
                 ExtractCall(dir / "target", dir / "check") == 0 && ReadFile(dir / "check") == Hidden();
             fs::remove(dir / "check");
             return int{good ? kCallSucceeded : kBadResult};
         },
         0},
        {"ExtractFromBmp", true,
         [](const fs::path& dir) {
             WriteFile(dir / "hidden", Hidden());
             WriteFile(dir / "picture", Picture());
             return HideCall(dir / "hidden", dir / "picture");
         },
         [](const fs::path& dir) {
             failtest::ApplyLimits();
             const int code = ExtractCall(dir / "picture", dir / "target");
             failtest::LiftLimits();
             return Verdict(code, code == 0 && ReadFile(dir / "target") == Hidden());
         },
         kHiddenSize},
        {"EncryptMessage / DecryptMessage", false, [](const fs::path&) { return 0; },
         [](const fs::path&) {
             const std::vector<uint8_t> text = PatternBytes(20000, 45);
             std::vector<uint8_t> sealed(static_cast<size_t>(MessageCipherTextBound(20000)));
             const int32_t numbers[10] = {5, 6, 7, 7, 7, 7, 7, 7, 7, 7};
             int length = static_cast<int>(text.size());
             failtest::ApplyLimits();
             int code = EncryptMessage(text.data(), sealed.data(), &length, numbers, &Dna());
             if (code != 0) return int{kCallRefused};
             std::vector<uint8_t> back(static_cast<size_t>(length));
             code = DecryptMessage(sealed.data(), back.data(), &length, &Dna());
             back.resize(code == 0 ? static_cast<size_t>(length) : 0);
             return Verdict(code, back == text);
         }},
    };
}

int RunOperation(const Operation& op, const fs::path& dir) {
    return op.call(dir);
}

class EngineFailure : public ::testing::Test {
  protected:
    // Prepares the operation's inputs in a fresh folder and puts the old target in place.
    void Prepare(const Operation& op) {
        fs::remove_all(work());
        fs::create_directories(work());
        const ChildResult r = RunInChild([&] { return op.prepare(work()); });
        ASSERT_TRUE(r.exited && r.code == 0) << op.name << ": " << r.describe();
        if (std::string(op.name) == "HideInBmp") {
            WriteFile(work() / "target", Picture());
        } else if (op.writesTarget) {
            WriteFile(work() / "target", kOldTarget);
        }
        before_ = ListDir(work());
        oldTarget_ = op.writesTarget ? ReadFile(work() / "target") : std::vector<uint8_t>{};
    }

    // After a call in a child: a code, never a signal; on a refusal the old target is intact; and in
    // any case the folder holds what it held before.
    void CheckOutcome(const Operation& op, const ChildResult& r, bool mayFail) {
        ASSERT_TRUE(r.exited) << r.describe();
        ASSERT_TRUE(r.code == kCallSucceeded || (mayFail && r.code == kCallRefused)) << r.describe();
        if (op.writesTarget && r.code == kCallRefused) {
            EXPECT_EQ(ReadFile(work() / "target"), oldTarget_);
        }
        EXPECT_EQ(ListDir(work()), before_);
    }

    fs::path work() const { return dir_ / "work"; }
    void ExhaustMemory(const std::set<std::string>& names);

    TempDir dir_;
    std::vector<std::string> before_;
    std::vector<uint8_t> oldTarget_;
};

// Too little memory for each engine call at a range of budgets: the smallest fail at the first
// allocation, the middle ones somewhere inside (a worker thread's stack, a chunk region, a table).
void EngineFailure::ExhaustMemory(const std::set<std::string>& names) {
    if (failtest::UnderAddressSanitizer())
        GTEST_SKIP() << "AddressSanitizer makes running out of memory fatal";
    for (const Operation& op : Operations()) {
        if (!names.contains(op.name)) continue;
        for (const uint64_t mib : {1u, 4u, 16u, 48u, 128u}) {
            SCOPED_TRACE(std::string(op.name) + " with " + std::to_string(mib) + " MiB");
            Prepare(op);
            ChildLimits limits;
            limits.extraAddressSpace = mib << 20;
            limits.armedByCall = true;
            limits.timeout = 20s;
            const ChildResult r = RunInChild([&] { return RunOperation(op, work()); }, limits);
            CheckOutcome(op, r, true);
            // The limit bites: with almost nothing to spare the call cannot succeed.
            if (mib == 1) {
                EXPECT_EQ(r.code, kCallRefused);
            }
        }
    }
}

TEST_F(EngineFailure, MemoryExhaustionInTheFileCipherEndsInACode) {
    ExhaustMemory({"EncryptFileWithKey", "DecryptFileWithKey", "EncryptBytes", "DecryptBytes"});
}

TEST_F(EngineFailure, MemoryExhaustionInEncryptMemoryEndsInACode) {
    ExhaustMemory({"FileCipher::EncryptMemory"});
}

TEST_F(EngineFailure, MemoryExhaustionInStegoAndMessageCipherEndsInACode) {
    ExhaustMemory({"HideInBmp", "ExtractFromBmp", "EncryptMessage / DecryptMessage"});
}

// A full disk for each call that writes a file: a file-size limit below the output's size, and a
// small tmpfs in a private mount namespace where the system allows one.
TEST_F(EngineFailure, DiskFullKeepsTheOldTargetAndLeavesNothing) {
    for (const Operation& op : Operations()) {
        if (!op.writesTarget) continue;
        const size_t size = std::string(op.name) == "HideInBmp" ? Picture().size() : op.targetSize;
        for (const uint64_t limit : {uint64_t{0}, uint64_t{4096}, uint64_t{size / 2}}) {
            SCOPED_TRACE(std::string(op.name) + " with a file-size limit of " + std::to_string(limit));
            Prepare(op);
            ChildLimits limits;
            limits.fileSize = limit == 0 ? 1 : limit;
            limits.armedByCall = true;
            const ChildResult r = RunInChild([&] { return RunOperation(op, work()); }, limits);
            CheckOutcome(op, r, true);
            EXPECT_EQ(r.code, kCallRefused);
        }
        SCOPED_TRACE(std::string(op.name) + " on a full tmpfs");
        Prepare(op);
        const ChildResult r = RunInChild([&] {
            // The work folder's files are staged into the small tmpfs mounted over it.
            std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
            for (const auto& name : ListDir(work())) files.emplace_back(name, ReadFile(work() / name));
            if (!failtest::EnterPrivateMountNamespace()) return failtest::kChildUnsupported;
            uint64_t staged = 0;
            for (const auto& f : files) staged += f.second.size();
            // Room for the inputs and half the output.
            if (!failtest::MountSmallTmpfs(work(), staged + size / 2)) return failtest::kChildUnsupported;
            for (const auto& f : files) WriteFile(work() / f.first, f.second);
            const int code = RunOperation(op, work());
            if (code != kCallRefused) return code;
            // The mount goes with the child, so the folder is judged here.
            if (ListDir(work()) != before_) return 20;
            if (ReadFile(work() / "target") != oldTarget_) return 21;
            return int{kCallRefused};
        });
        if (r.exited && r.code == failtest::kChildUnsupported) continue;
        ASSERT_TRUE(r.exited) << r.describe();
        EXPECT_EQ(r.code, kCallRefused) << "20: something left beside the target, 21: old target changed";
    }
}

// A process killed in the middle of an encryption or a decryption leaves the old target as it was
// and nothing beside it: no partial cipher text, and above all no partial plain text.
TEST_F(EngineFailure, KilledMidOperationLeavesOnlyTheOldTarget) {
    constexpr size_t kBig = 48u << 20;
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
