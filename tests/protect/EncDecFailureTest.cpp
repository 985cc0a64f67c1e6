// An encryption job on the places a user's machine refuses: a full disk, a read-only mount, a folder
// the user may not write, a source gone before its turn. The job fails on the file that failed, with
// the system's reason, keeps what it finished, and leaves the sources as they were. Each run that
// needs a mount or another user goes in a child of its own (the parent starts no worker threads).
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "protect/encdec/Uencdecmodule.h"
#include "protect/vault/VirtualFileTree.h"
#include "tests/failure/ChildRun.h"
#include "tests/support/TestDna.h"
#include "tests/support/TestSupport.h"

namespace {
namespace fs = std::filesystem;
using testsupport::PatternBytes;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// The job's outcome, told through a child's exit code.
constexpr int kAsExpected = 0;
constexpr int kWrongResult = 10;
constexpr int kWrongFile = 11;
constexpr int kWrongReason = 12;
constexpr int kWrongCount = 13;
constexpr int kSourceChanged = 14;

// Encrypts src/a.txt (small) and src/b.bin (large) into out; checks what the job says against the
// file that must fail and its reason, and that one output (a.txt's) was written only when it fits.
int EncryptAndJudge(const fs::path& src, const fs::path& out, const fs::path& failing, int reason,
                    int64_t written) {
    EncDecOperation op;
    op.dna = testsupport::MakeDna(4154);
    TVirtualFileTree tree;
    for (const char* name : {"a.txt", "b.bin"}) {
        TVirtualFile e;
        e.name = QString::fromLatin1(name);
        e.sourcePath = src / name;
        if (tree.AddFile(&e) != 0) return failtest::kChildSetupFailed;
    }
    op.tree = &tree;
    op.destinationFolder = out;
    EncDecModule module(&op);
    module.Do();
    module.Wait();
    if (module.Result() != jobresult::kFailed) return kWrongResult;
    const auto& report = module.Report();
    if (report.failure.file != failing) return kWrongFile;
    if (report.failure.error != reason) return kWrongReason;
    if (report.written != written) return kWrongCount;
    if (ReadFile(src / "a.txt") != PatternBytes(20000, 1)) return kSourceChanged;
    if (fs::exists(src / "b.bin") && ReadFile(src / "b.bin") != PatternBytes(900000, 2))
        return kSourceChanged;
    return kAsExpected;
}

const char* Meaning(int code) {
    switch (code) {
        case kWrongResult:
            return "the job did not fail";
        case kWrongFile:
            return "another file named";
        case kWrongReason:
            return "another reason given";
        case kWrongCount:
            return "another count of outputs written";
        case kSourceChanged:
            return "a source changed";
        default:
            return "";
    }
}

TEST(EncDecFailure, AFailedJobNamesTheFileAndTheSystemsReason) {
    struct Case {
        const char* what;
        int reason;
    };
    for (const Case c : {Case{"a full disk", ENOSPC}, Case{"a read-only place", EROFS},
                         Case{"a folder the user may not write", EACCES}}) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path src = dir / "src";
        const fs::path out = dir / "out";
        fs::create_directories(src);
        WriteFile(src / "a.txt", PatternBytes(20000, 1));
        WriteFile(src / "b.bin", PatternBytes(900000, 2));
        fs::create_directories(out);
        const failtest::ChildResult r = failtest::RunInChild([&] {
            if (c.reason == EACCES) {
                // Another user than the folder's owner, who may read the sources but not write out.
                fs::permissions(dir.path(),
                                fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
                fs::permissions(src, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
                for (const char* n : {"a.txt", "b.bin"})
                    fs::permissions(src / n,
                                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
                fs::permissions(out, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
                if (::geteuid() == 0 &&
                    (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0))
                    return failtest::kChildUnsupported;
                return EncryptAndJudge(src, out, out / "a.txt.kxp", EACCES, 0);
            }
            if (!failtest::EnterPrivateMountNamespace()) return failtest::kChildUnsupported;
            // Room for a.txt's output, not for b.bin's.
            if (!failtest::MountSmallTmpfs(out, 256 << 10)) return failtest::kChildUnsupported;
            if (c.reason == EROFS) {
                if (::mount(nullptr, out.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                    return failtest::kChildUnsupported;
                return EncryptAndJudge(src, out, out / "a.txt.kxp", EROFS, 0);
            }
            return EncryptAndJudge(src, out, out / "b.bin.kxp", ENOSPC, 1);
        });
        if (r.exited && r.code == failtest::kChildUnsupported) {
            std::printf("skipped: %s cannot be made here\n", c.what);
            continue;
        }
        ASSERT_TRUE(r.exited) << r.describe();
        EXPECT_EQ(r.code, kAsExpected) << Meaning(r.code) << " " << r.describe();
    }
    // A source gone before its turn (no child needed: nothing is mounted or dropped).
    TempDir dir;
    fs::create_directories(dir / "src");
    WriteFile(dir / "src/a.txt", PatternBytes(20000, 1));
    WriteFile(dir / "src/b.bin", PatternBytes(900000, 2));
    const failtest::ChildResult r = failtest::RunInChild([&] {
        fs::remove(dir / "src/b.bin");
        return EncryptAndJudge(dir / "src", dir / "out", dir / "src/b.bin", ENOENT, 1);
    });
    ASSERT_TRUE(r.exited) << r.describe();
    EXPECT_EQ(r.code, kAsExpected) << Meaning(r.code);
}

}  // namespace
