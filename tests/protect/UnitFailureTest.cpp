// A unit that cannot be opened or written says why (TVirtualUnit::error), and a record never writes
// into a file that is no longer the unit it was read from.
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <string>

#include "protect/vault/UnitFile.h"
#include "protect/vault/UnitLock.h"
#include "protect/vault/VirtualUnit.h"
#include "tests/failure/ChildRun.h"
#include "tests/protect/VirtualUnitSupport.h"

namespace {

using namespace vunittest;
using vault::UnitError;

// The file at the unit's path is replaced (another unit renamed over it, another unit's bytes
// copied into the same file) or changed by another record of the same unit since this record read
// it: its update, its directory save and its extraction refuse with kReplaced, and the file is left
// as it is, with no journal beside it.
TEST(UnitFailure, AFileThatIsNoLongerTheOpenedUnitIsNeverWrittenInto) {
    struct Case {
        const char* what;
        void (*change)(const fs::path& unit, const fs::path& stranger, int mode);
        bool anotherUnit;  // else the same unit, whose stored files still read
    };
    const Case cases[] = {
        {"another unit renamed over it",
         [](const fs::path& unit, const fs::path& stranger, int) { fs::rename(stranger, unit); }, true},
        {"another unit's bytes copied into it",
         [](const fs::path& unit, const fs::path& stranger, int) { WriteFile(unit, ReadFile(stranger)); },
         true},
        {"a file added through another record",
         [](const fs::path& unit, const fs::path& stranger, int mode) {
             auto other = Open(unit, mode);
             vault::AddNewFile(other.GetRoot(), stranger.parent_path() / "theirs.txt");
             EncDecOperation op;
             other.UpdateUnit(&op);
         },
         false},
    };
    for (const int mode : {0, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in mode " + std::to_string(mode));
            TempDir dir;
            const fs::path p = dir / "u.kxvu", stranger = dir / "stranger.kxvu";
            ASSERT_TRUE(Create(p, mode));
            ASSERT_TRUE(Create(stranger, mode));
            WriteFile(dir / "mine.txt", PatternBytes(3000, 1));
            WriteFile(dir / "theirs.txt", PatternBytes(2000, 2));
            WriteFile(dir / "new.txt", PatternBytes(1000, 3));
            auto u = Open(p, mode);
            vault::AddNewFile(u.GetRoot(), dir / "mine.txt");
            EncDecOperation op;
            ASSERT_EQ(Update(u, op), 0);
            c.change(p, stranger, mode);
            const auto there = ReadFile(p);

            vault::AddNewFile(u.GetRoot(), dir / "new.txt");
            EXPECT_EQ(Update(u, op), 2);
            EXPECT_EQ(u.error, UnitError::kReplaced);
            ASSERT_EQ(u.root.files.size(), 1u) << "the tree holds what the unit held";
            EXPECT_FALSE(u.SaveTree());
            EXPECT_EQ(u.error, UnitError::kReplaced);
            QString name;
            std::atomic<int32_t> percent{0};
            std::atomic<bool> cancel{false};
            EXPECT_EQ(u.ExtractFile(&u.root.files[0], dir / "out", name, &percent, &cancel), !c.anotherUnit);
            EXPECT_EQ(fs::exists(dir / "out"), !c.anotherUnit);
            EXPECT_EQ(ReadFile(p), there);
            EXPECT_FALSE(fs::exists(vault::JournalPath(p)));
        }
    }
}

// Why a unit cannot be opened, from its file and from its header.
TEST(UnitFailure, AnOpenThatFailsSaysWhy) {
    TempDir dir;
    const fs::path good = dir / "good.kxvu";
    ASSERT_TRUE(Create(good, 2));
    const auto bytes = ReadFile(good);
    struct Case {
        const char* what;
        std::function<fs::path()> make;
        UnitError why;
    };
    const std::vector<Case> cases = {
        {"nothing there", [&] { return dir / "none.kxvu"; }, UnitError::kMissing},
        {"a folder",
         [&] {
             fs::create_directories(dir / "folder.kxvu");
             return dir / "folder.kxvu";
         },
         UnitError::kNotAUnit},
        {"three bytes",
         [&] {
             WriteFile(dir / "three.kxvu", {1, 2, 3});
             return dir / "three.kxvu";
         },
         UnitError::kNotAUnit},
        {"cut inside its header",
         [&] {
             WriteFile(dir / "cut.kxvu", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 200));
             return dir / "cut.kxvu";
         },
         UnitError::kDamaged},
        {"keyed to another DNA",
         [&] {
             TVirtualUnit other;
             EXPECT_TRUE(
                 other.CreateUnitFile(dir / "other.kxvu", "O", false, 0, "s3cret", &OtherKey(), nullptr));
             return dir / "other.kxvu";
         },
         UnitError::kNotThisUser},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path p = c.make();
        const auto u = Open(p, 2);
        EXPECT_FALSE(u.ready);
        EXPECT_EQ(u.error, c.why);
        vault::UnitHeader header;
        UnitError why = UnitError::kNone;
        EXPECT_NE(vault::ReadUnitHeader(p, &Key(), header, &why), vault::HeaderResult::kOk);
        EXPECT_EQ(why, c.why);
    }
    vault::UnitFile holder;
    ASSERT_TRUE(holder.Open(good, false));
    const auto busy = Open(good, 2);
    EXPECT_FALSE(busy.ready);
    EXPECT_EQ(busy.error, UnitError::kInUse);
}

// A unit on a read-only file system (a tmpfs remounted read-only in a mount namespace of the test's
// own) cannot be opened, and says it is read-only; its header still reads.
TEST(UnitFailure, AUnitOnAReadOnlyMountSaysSo) {
    TempDir dir;
    fs::create_directories(dir / "mnt");
    const auto child = failtest::RunInChild([&] {
        if (!failtest::EnterPrivateMountNamespace()) return failtest::kChildUnsupported;
        if (!failtest::MountSmallTmpfs(dir / "mnt", 32 << 20)) return failtest::kChildUnsupported;
        const fs::path p = dir / "mnt" / "u.kxvu";
        if (!Create(p, 2)) return 10;
        if (::mount(nullptr, (dir / "mnt").c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return failtest::kChildUnsupported;
        const auto u = Open(p, 2);
        if (u.ready) return 11;
        if (u.error != UnitError::kReadOnly) return 20 + static_cast<int>(u.error);
        vault::UnitHeader header;
        return vault::ReadUnitHeader(p, &Key(), header) == vault::HeaderResult::kOk ? 0 : 12;
    });
    ASSERT_TRUE(child.exited) << child.describe();
    if (child.code == failtest::kChildUnsupported) GTEST_SKIP() << "no private mounts here";
    EXPECT_EQ(child.code, 0);
}

}  // namespace
