// A private work folder that cannot be had (a file or a link in its place, someone else's) is an
// error the unit's callers see as a result, never an exception out of its constructors; and a file
// of an encrypted unit is still extracted, since its work file lies beside the destination.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "protect/vault/VirtualUnit.h"
#include "tests/failure/ChildRun.h"
#include "tests/support/TestDna.h"
#include "tests/support/TestSupport.h"

namespace {
namespace fs = std::filesystem;
using testsupport::PatternBytes;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

const DNA& FolderKey() {
    static const DNA d = testsupport::MakeDna(2909);
    return d;
}

TEST(UnitWorkFolder, ABrokenPrivateFolderIsNeverAnExceptionOutOfAUnit) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& folder)> spoil;  // what takes the private folder's place
        bool needsRoot;
    };
    const Case cases[] = {
        {"a file in its place", [](const fs::path& p) { WriteFile(p, {1}); }, false},
        {"a link in its place",
         [](const fs::path& p) {
             fs::create_directory(p.parent_path() / "elsewhere");
             fs::create_directory_symlink(p.parent_path() / "elsewhere", p);
         },
         false},
        {"someone else's",
         [](const fs::path& p) {
             fs::create_directory(p);
             if (::chown(p.c_str(), 54321, 54321) != 0) std::abort();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && ::geteuid() != 0) {
            std::cout << "skipped (needs root to give a folder to another user): " << c.what << "\n";
            continue;
        }
        TempDir dir;
        const auto r = failtest::RunInChild([&] {
            // Both where the folder is looked for and where it used to be (the shared temp folder).
            fs::create_directory(dir / "run");
            fs::create_directory(dir / "tmp");
            c.spoil(dir / "run" / "velmorant");
            c.spoil(dir / "tmp" / ("velmorant-" + std::to_string(::geteuid())));
            ::setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
            ::setenv("TMPDIR", (dir / "tmp").c_str(), 1);
            // Made, opened, filled and read back with no private folder at all.
            TVirtualUnit made(dir / "u.kxvu", "U", false, 1000, {}, &FolderKey(), nullptr);
            if (!made.ready) return 1;
            TVirtualUnit missing(dir / "none.kxvu", {}, &FolderKey());
            if (missing.ready) return 2;
            TVirtualUnit unit(dir / "u.kxvu", {}, &FolderKey());
            if (!unit.ready) return 3;
            WriteFile(dir / "a.txt", PatternBytes(5000, 7));
            if (vault::AddNewFile(unit.GetRoot(), dir / "a.txt") != 0) return 4;
            EncDecOperation op;
            unit.UpdateUnit(&op);
            if (!op.done.load() || op.result.load() != 0) return 5;
            const TVirtualFile* stored = unit.GetRoot()->files.empty() ? nullptr : &unit.GetRoot()->files[0];
            if (stored == nullptr) return 6;
            QString name;
            std::atomic<int32_t> percent{0};
            std::atomic<bool> cancel{false};
            fs::create_directory(dir / "out");
            if (!unit.ExtractFile(stored, dir / "out" / "a.txt", name, &percent, &cancel)) return 7;
            if (ReadFile(dir / "out" / "a.txt") != PatternBytes(5000, 7)) return 8;
            if (testsupport::ListDir(dir / "out").size() != 1) return 9;  // no work file left
            return 0;
        });
        EXPECT_TRUE(r.exited) << r.describe();
        EXPECT_EQ(r.code, 0) << r.describe();
    }
}

}  // namespace
