#include <gtest/gtest.h>

#include <sys/file.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <thread>

#include "protect/vault/UnitFile.h"
#include "protect/vault/UnitLock.h"
#include "protect/vault/VirtualUnit.h"
#include "tests/failure/ChildRun.h"
#include "tests/protect/VirtualUnitSupport.h"
#include "tests/support/TestDna.h"
#include "tests/support/TestSupport.h"

namespace {
using namespace vunittest;

TEST(VirtualUnit, FreshUnitSizesAndLayout) {
    TempDir dir;
    ASSERT_TRUE(Create(dir / "m0.kxvu", 0));
    const auto bytes = ReadFile(dir / "m0.kxvu");
    ASSERT_EQ(bytes.size(), 5000660u);
    EXPECT_EQ(vault::ReadLe32(bytes.data()), 0);
    EXPECT_EQ(vault::ReadLe64(bytes.data() + 4), 1000);
    EXPECT_EQ(bytes[12], 'U');
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 4 + 136), 128),
              vault::PasswordDigest(""));
    EXPECT_TRUE(std::all_of(bytes.begin() + 660, bytes.end(), [](uint8_t b) { return b == 0; }));
    auto u = Open(dir / "m0.kxvu", 0);
    ASSERT_TRUE(u.ready);
    EXPECT_EQ(u.dataOffset, 5000660);
    EXPECT_EQ(u.root.name, "");
    EXPECT_EQ(u.used, 0);
    EXPECT_EQ(u.capacity, 1000);
    EXPECT_EQ(u.name, "Unit");

    for (int mode : {1, 2}) {
        const fs::path p = dir / ("m" + std::to_string(mode) + ".kxvu");
        ASSERT_TRUE(Create(p, mode));
        const auto b = ReadFile(p);
        const int32_t n = vault::ReadLe32(b.data() + 4);
        EXPECT_EQ(vault::ReadLe32(b.data()), mode);
        EXPECT_EQ(static_cast<int64_t>(b.size()), 8 + n + 5000000) << mode;
        auto v = Open(p, mode);
        ASSERT_TRUE(v.ready) << mode;
        EXPECT_EQ(v.dataOffset, 8 + n + 5000000);
    }
}

TEST(VirtualUnit, CreationRulesAndReservation) {
    TempDir dir;
    WriteFile(dir / "old.kxvu", {1, 2, 3});
    TVirtualUnit u;
    EXPECT_FALSE(u.CreateUnitFile(dir / "old.kxvu", "n", true, 0, {}, nullptr, nullptr));
    EXPECT_EQ(ReadFile(dir / "old.kxvu"), std::vector<uint8_t>({1, 2, 3}));
    std::atomic<int32_t> progress{0};
    ASSERT_TRUE(u.CreateUnitFile(dir / "old.kxvu", "n", true, 250000000, {}, nullptr, &progress));
    EXPECT_EQ(progress.load(), 100);
    EXPECT_EQ(fs::file_size(dir / "old.kxvu"), 250000000u);
    EXPECT_TRUE(Open(dir / "old.kxvu", 0).ready);
    EXPECT_EQ(testsupport::ListDir(dir.path()), std::vector<std::string>({"old.kxvu"}));

    // A 40-character name comes back as its first 31 characters and the low byte of the 32nd.
    const QString longName = QString("abcdefghijklmnopqrstuvwxyz0123456789WXYZ");
    TVirtualUnit v;
    ASSERT_TRUE(v.CreateUnitFile(dir / "n.kxvu", longName, false, 5, {}, &Key(), nullptr));
    auto w = TVirtualUnit(dir / "n.kxvu", {}, &Key());
    ASSERT_TRUE(w.ready);
    EXPECT_EQ(w.name, longName.left(32));
    vault::UnitHeader h;
    ASSERT_EQ(vault::ReadUnitHeader(dir / "n.kxvu", &Key(), h), vault::HeaderResult::kOk);
    EXPECT_EQ(h.name, longName.left(32));
    EXPECT_EQ(h.capacity, 5);
    EXPECT_EQ(h.mode, 1);
    EXPECT_EQ(vault::ReadUnitHeader(dir / "n.kxvu", &OtherKey(), h), vault::HeaderResult::kNotThisUser);
    EXPECT_EQ(vault::ReadUnitHeader(dir / "none.kxvu", &Key(), h), vault::HeaderResult::kUnreadable);
}

class UnitModes : public ::testing::TestWithParam<int> {};

TEST_P(UnitModes, AddReopenExtractRoundTrip) {
    const int mode = GetParam();
    TempDir dir;
    const fs::path p = dir / "u.kxvu";
    ASSERT_TRUE(Create(p, mode));
    WriteFile(dir / "a.txt", PatternBytes(3000, 1));
    WriteFile(dir / "b.bin", PatternBytes(70000, 2));
    WriteFile(dir / "empty", {});
    WriteFile(dir / "c.dat", PatternBytes(10, 3));
    fs::permissions(dir / "c.dat", fs::perms::owner_read);  // a read-only source is stored all the same
    {
        auto u = Open(p, mode);
        ASSERT_TRUE(u.ready);
        auto* root = u.GetRoot();
        ASSERT_EQ(vault::AddNewFile(root, dir / "a.txt"), 0);
        ASSERT_EQ(vault::AddNewFile(root, dir / "empty"), 0);
        auto* docs = vault::AddNewFolder(root, QString::fromUtf8("Docs ñ"));
        ASSERT_NE(docs, nullptr);
        ASSERT_EQ(vault::AddNewFile(docs, dir / "b.bin"), 0);
        ASSERT_EQ(vault::AddNewFile(&root->folders[0], dir / "c.dat"), 0);
        EncDecOperation op;
        EXPECT_EQ(Update(u, op), 0);
        EXPECT_EQ(op.failures.load(), 0);
        EXPECT_EQ(op.currentCount.load(), 4);
    }
    auto u = Open(p, mode);
    ASSERT_TRUE(u.ready);
    EXPECT_EQ(u.root.name, "/");
    ASSERT_EQ(u.root.folders.size(), 1u);
    EXPECT_EQ(u.root.folders[0].name, QString::fromUtf8("Docs ñ"));
    const auto& docs = u.root.folders[0];
    ASSERT_EQ(docs.files.size(), 2u);
    ASSERT_EQ(u.root.files.size(), 2u);
    QString name;
    EXPECT_EQ(Extract(u, u.root.files[0], &name), PatternBytes(3000, 1));
    EXPECT_EQ(name, "a.txt");
    EXPECT_EQ(Extract(u, u.root.files[1]), std::vector<uint8_t>());
    EXPECT_EQ(Extract(u, docs.files[0]), PatternBytes(70000, 2));
    EXPECT_EQ(Extract(u, docs.files[1]), PatternBytes(10, 3));
    // Stored sizes: plain in modes 0 and 3, the encrypted image in 1 and 2.
    if (mode == 0 || mode == 3)
        EXPECT_EQ(docs.files[0].size, 70000);
    else
        EXPECT_GT(docs.files[0].size, 70000);
    int64_t sum = 0;
    for (const TVirtualFile* f : std::initializer_list<const TVirtualFile*>{
             &u.root.files[0], &u.root.files[1], &docs.files[0], &docs.files[1]})
        sum += f->size;
    EXPECT_EQ(u.used, sum);

    // The whole tree back to disk.
    TempDir out;
    EncDecOperation op;
    EXPECT_TRUE(u.ExtractFolder(&u.root, out.path(), &op));
    EXPECT_EQ(op.failures.load(), 0);
    EXPECT_EQ(ReadFile(out / "Docs ñ" / "b.bin"), PatternBytes(70000, 2));
    EXPECT_EQ(ReadFile(out / "a.txt"), PatternBytes(3000, 1));
    // Again into the same folder: nothing is replaced, the second copies get free names.
    EXPECT_TRUE(u.ExtractFolder(&u.root, out.path(), &op));
    EXPECT_EQ(ReadFile(out / "a (2).txt"), PatternBytes(3000, 1));
}

TEST_P(UnitModes, WrongKeyOrPasswordIsRefusedAndTheFileUnchanged) {
    const int mode = GetParam();
    if (mode == 0) GTEST_SKIP() << "a plain unit has no key";
    TempDir dir;
    const fs::path p = dir / "u.kxvu";
    ASSERT_TRUE(Create(p, mode));
    WriteFile(dir / "a", PatternBytes(100, 1));
    {
        auto u = Open(p, mode);
        vault::AddNewFile(u.GetRoot(), dir / "a");
        EncDecOperation op;
        ASSERT_EQ(Update(u, op), 0);
    }
    const auto before = ReadFile(p);
    EXPECT_FALSE(TVirtualUnit(p, PasswordFor(mode), &OtherKey()).ready);
    if (mode >= 2) {
        EXPECT_FALSE(TVirtualUnit(p, "wrong", &Key()).ready);
        EXPECT_FALSE(TVirtualUnit(p, "", &Key()).ready);
    }
    EXPECT_FALSE(TVirtualUnit(p, PasswordFor(mode), nullptr).ready);
    EXPECT_EQ(ReadFile(p), before);
    EXPECT_TRUE(Open(p, mode).ready);
}

TEST_P(UnitModes, CrashBetweenEveryStepOfADirectorySaveLeavesOldOrNewDirectory) {
    const int mode = GetParam();
    for (int crashAt = 0; crashAt <= 5; ++crashAt) {
        TempDir dir;
        const fs::path p = dir / "u.kxvu";
        ASSERT_TRUE(Create(p, mode));
        WriteFile(dir / "a", PatternBytes(5000, 1));
        WriteFile(dir / "b", PatternBytes(6000, 2));
        {
            auto u = Open(p, mode);
            vault::AddNewFile(u.GetRoot(), dir / "a");
            EncDecOperation op;
            ASSERT_EQ(Update(u, op), 0);
            vault::AddNewFile(u.GetRoot(), dir / "b");
            vault::g_saveStepHook = [crashAt](int step) { return step != crashAt; };
            EXPECT_EQ(Update(u, op), 2) << crashAt;
            vault::g_saveStepHook = nullptr;
        }
        auto u = Open(p, mode);
        ASSERT_TRUE(u.ready) << "crash at " << crashAt;
        EXPECT_FALSE(fs::exists(vault::JournalPath(p))) << crashAt;
        const size_t expected = crashAt < 2 ? 1 : 2;  // the journal is committed at step 2
        ASSERT_EQ(u.root.files.size(), expected) << crashAt;
        EXPECT_EQ(Extract(u, u.root.files[0]), PatternBytes(5000, 1)) << crashAt;
        if (expected == 2) {
            EXPECT_EQ(Extract(u, u.root.files[1]), PatternBytes(6000, 2)) << crashAt;
        }
    }
}

// What a unit cannot tell (the format keeps no check of stored contents, and the README says so):
// bits changed in the data area come out as a different file of the same size, and the extraction
// reports success. An encrypted entry carries its own header inside its body, so a change can also
// land on one of that header's values and be refused as damage; the numbers drawn for each fill
// decide where, so a few fresh units are tried and at least one must show the silent change. A unit
// cut short of an entry's end is refused.
TEST_P(UnitModes, AlteredStoredBytesAreNotNoticedButACutUnitIs) {
    const int mode = GetParam();
    TempDir dir;
    const auto plain = PatternBytes(70000, 7);
    WriteFile(dir / "a", plain);
    int silent = 0;
    fs::path p;
    TVirtualFile e;
    for (int attempt = 0; attempt < 5 && silent == 0; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        p = dir / ("u" + std::to_string(attempt) + ".kxvu");
        ASSERT_TRUE(Create(p, mode));
        {
            auto u = Open(p, mode);
            vault::AddNewFile(u.GetRoot(), dir / "a");
            EncDecOperation op;
            ASSERT_EQ(Update(u, op), 0);
        }
        auto u = Open(p, mode);
        ASSERT_EQ(u.root.files.size(), 1u);
        e = u.root.files[0];
        auto bytes = ReadFile(p);
        // Inside the body, past the header an encrypted image starts with. One bit every 997 bytes
        // of the second half, as an encrypted image may also hold filler that no output byte comes
        // from.
        for (int64_t at = e.offset + e.size / 2; at < e.offset + e.size - 100; at += 997)
            bytes[static_cast<size_t>(at)] ^= 0x10;
        WriteFile(p, bytes);
        const auto got = Extract(u, e);
        if (got == std::vector<uint8_t>{0xEE}) {
            // Only an encrypted entry has values of its own to find out of range.
            EXPECT_TRUE(mode == 1 || mode == 2) << "a plain entry's extraction failed";
            continue;
        }
        ++silent;
        EXPECT_EQ(got.size(), plain.size());
        EXPECT_NE(got, plain);
    }
    EXPECT_EQ(silent, 1) << "no altered unit came out as a different file";

    auto bytes = ReadFile(p);
    bytes.resize(static_cast<size_t>(e.offset + e.size - 1));
    WriteFile(p, bytes);
    EXPECT_FALSE(Open(p, mode).ready);
}

// The disk fills up while a unit is being filled (a file-size limit in a forked child, SIGXFSZ
// ignored): the update reports failure and says it was the space, the unit is as it was (the space
// the fill took is given back), the record's tree holds what the unit holds, it opens with the files
// it held, and the same file goes in once there is room again.
TEST_P(UnitModes, FullDiskWhileFillingFailsAndKeepsTheUnit) {
    const int mode = GetParam();
    const auto big = PatternBytes(300000, 2);
    for (const int64_t room : {int64_t{0}, int64_t{1}, int64_t{150000}}) {
        SCOPED_TRACE("room " + std::to_string(room));
        TempDir dir;
        const fs::path p = dir / "u.kxvu";
        ASSERT_TRUE(Create(p, mode));
        WriteFile(dir / "a", PatternBytes(5000, 1));
        WriteFile(dir / "big", big);
        {
            auto u = Open(p, mode);
            vault::AddNewFile(u.GetRoot(), dir / "a");
            EncDecOperation op;
            ASSERT_EQ(Update(u, op), 0);
        }
        const auto before = ReadFile(p);
        failtest::ChildLimits limits;
        limits.fileSize = before.size() + static_cast<uint64_t>(room);
        const auto child = failtest::RunInChild(
            [&] {
                auto u = Open(p, mode);
                if (!u.ready) return 10;
                vault::AddNewFile(u.GetRoot(), dir / "big");
                EncDecOperation op;
                u.UpdateUnit(&op);
                if (!op.done.load()) return 11;
                if (op.result.load() != 2) return op.result.load();
                if (u.error != vault::UnitError::kNoSpace) return 20 + static_cast<int>(u.error);
                if (u.root.files.size() != 1 || u.root.files[0].name != "a") return 12;
                return 2;
            },
            limits);
        ASSERT_TRUE(child.exited) << child.describe();
        EXPECT_EQ(child.code, 2)
            << "the update did not report the failure, its reason or what the unit holds";
        // The space the failed fill took is given back.
        EXPECT_EQ(ReadFile(p), before);
        EXPECT_FALSE(fs::exists(vault::JournalPath(p)));
        auto u = Open(p, mode);
        ASSERT_TRUE(u.ready);
        ASSERT_EQ(u.root.files.size(), 1u);
        EXPECT_EQ(Extract(u, u.root.files[0]), PatternBytes(5000, 1));
        vault::AddNewFile(u.GetRoot(), dir / "big");
        EncDecOperation op;
        ASSERT_EQ(Update(u, op), 0);
        auto v = Open(p, mode);
        ASSERT_EQ(v.root.files.size(), 2u);
        EXPECT_EQ(Extract(v, v.root.files[0]), PatternBytes(5000, 1));
        EXPECT_EQ(Extract(v, v.root.files[1]), big);
    }
}

// A fill cancelled in the middle gives the space back too; the tree holds what the unit holds, and
// the same files go in whole with the next update.
TEST_P(UnitModes, CancelledFillGivesTheSpaceBack) {
    const int mode = GetParam();
    TempDir dir;
    WriteFile(dir / "a", PatternBytes(5000, 1));
    const auto big = PatternBytes(24 << 20, 3);
    WriteFile(dir / "big", big);
    // The cancel comes from another thread once the second file's bytes are on their way; on a busy
    // machine that thread may not get in before the fill ends, so a fill that ended is tried again
    // on a fresh unit.
    for (int attempt = 0;; ++attempt) {
        SCOPED_TRACE(attempt);
        const fs::path p = dir / ("u" + std::to_string(attempt) + ".kxvu");
        ASSERT_TRUE(Create(p, mode));
        auto u = Open(p, mode);
        vault::AddNewFile(u.GetRoot(), dir / "a");
        vault::AddNewFile(u.GetRoot(), dir / "big");
        const auto before = ReadFile(p);
        EncDecOperation op;
        std::atomic<bool> stop{false};
        std::thread canceller([&] {
            while (!stop.load() && !(op.currentCount.load() == 2 && op.percent.load() > 0))
                std::this_thread::yield();
            op.abort = true;
        });
        const int32_t r = Update(u, op);
        stop = true;
        canceller.join();
        if (r == 0 && attempt < 9) continue;  // the cancel came too late this time
        ASSERT_EQ(r, 1);
        EXPECT_EQ(ReadFile(p), before);
        // The tree shows what the unit holds: nothing of the stopped fill.
        EXPECT_TRUE(u.root.files.empty());
        vault::AddNewFile(u.GetRoot(), dir / "a");
        vault::AddNewFile(u.GetRoot(), dir / "big");
        op.abort = false;
        ASSERT_EQ(Update(u, op), 0);
        auto v = Open(p, mode);
        ASSERT_EQ(v.root.files.size(), 2u);
        EXPECT_EQ(Extract(v, v.root.files[0]), PatternBytes(5000, 1));
        EXPECT_EQ(Extract(v, v.root.files[1]), big);
        return;
    }
}

INSTANTIATE_TEST_SUITE_P(AllModes, UnitModes, ::testing::Values(0, 1, 2, 3));

TEST(VirtualUnit, PlacementIsAppendOnlyInTreeOrder) {
    TempDir dir;
    const fs::path p = dir / "u.kxvu";
    ASSERT_TRUE(Create(p, 0));
    WriteFile(dir / "1", PatternBytes(100, 1));
    WriteFile(dir / "2", PatternBytes(200, 2));
    WriteFile(dir / "3", PatternBytes(300, 3));
    auto u = Open(p, 0);
    vault::AddNewFile(u.GetRoot(), dir / "1");
    vault::AddNewFile(u.GetRoot(), dir / "2");
    vault::AddNewFile(u.GetRoot(), dir / "3");
    EncDecOperation op;
    ASSERT_EQ(Update(u, op), 0);
    EXPECT_EQ(u.root.files[0].offset, 5000660);
    EXPECT_EQ(u.root.files[1].offset, 5000760);
    EXPECT_EQ(u.root.files[2].offset, 5000960);
    EXPECT_EQ(u.dataEnd, 5001260);
    // The last entry removed and saved: the next file takes its place.
    u.root.files.pop_back();
    ASSERT_EQ(Update(u, op), 0);
    WriteFile(dir / "4", PatternBytes(50, 4));
    vault::AddNewFile(u.GetRoot(), dir / "4");
    ASSERT_EQ(Update(u, op), 0);
    EXPECT_EQ(u.root.files[2].offset, 5000960);
    // An update with nothing new rewrites the directory and counts no file.
    op.currentCount = 0;
    ASSERT_EQ(Update(u, op), 0);
    EXPECT_EQ(op.currentCount.load(), 0);
}

TEST(VirtualUnit, EmptyDirectoryIsThirteenBytesInModeZero) {
    TempDir dir;
    const fs::path p = dir / "u.kxvu";
    ASSERT_TRUE(Create(p, 0));
    auto u = Open(p, 0);
    EncDecOperation op;
    ASSERT_EQ(Update(u, op), 0);
    const auto b = ReadFile(p);
    EXPECT_EQ(vault::ReadLe32(b.data() + 660), 13);
    const std::vector<uint8_t> stream(b.begin() + 664, b.begin() + 677);
    EXPECT_EQ(stream, std::vector<uint8_t>({0, 0, 0, 0, 0, 0, 0, 0, 4, '/', 0, 0, 0}));
}

TEST(VirtualUnit, EntriesThatCannotBeStoredAreReportedAndLeftOut) {
    TempDir dir;
    const fs::path p = dir / "u.kxvu";
    ASSERT_TRUE(Create(p, 1));
    WriteFile(dir / "ok", PatternBytes(10, 1));
    auto u = Open(p, 1);
    vault::AddNewFile(u.GetRoot(), dir / "ok");
    vault::AddNewFile(u.GetRoot(), dir / "missing");
    EncDecOperation op;
    EXPECT_EQ(Update(u, op), 0);
    EXPECT_EQ(op.failures.load(), 1);
    // Named, and gone from the tree: the tree holds what the unit holds.
    EXPECT_EQ(u.notAdded, std::vector<fs::path>{dir / "missing"});
    ASSERT_EQ(u.root.files.size(), 1u);
    EXPECT_EQ(u.root.files[0].name, "ok");
    auto again = Open(p, 1);
    ASSERT_EQ(again.root.files.size(), 1u);
    EXPECT_EQ(again.root.files[0].name, "ok");
}

TEST(VirtualUnit, DirectoryLimitsRefuseBeforeWriting) {
    TempDir dir;
    const fs::path p = dir / "u.kxvu";
    ASSERT_TRUE(Create(p, 0));
    const std::string longName(127, 'n');
    WriteFile(dir / longName, {1});
    WriteFile(dir / std::string(126, 'n'), {1});
    auto u = Open(p, 0);
    EXPECT_EQ(vault::AddNewFile(u.GetRoot(), dir / longName), -3);
    EXPECT_EQ(vault::AddNewFolder(u.GetRoot(), QString(127, 'f')), nullptr);
    EXPECT_EQ(vault::AddNewFile(u.GetRoot(), dir / std::string(126, 'n')), 0);
    EncDecOperation op;
    ASSERT_EQ(Update(u, op), 0);
    const auto before = ReadFile(p);

    // A name that reached the tree some other way is refused by the save; the file stays as it was.
    TVirtualFile bad;
    bad.name = QString(127, 'x');
    bad.state = 0;
    bad.offset = u.dataOffset;
    u.root.AddFile(&bad);
    EXPECT_FALSE(u.SaveTree());
    u.root.files.pop_back();
    // A directory larger than its region is refused before anything is written.
    for (int i = 0; i < 19000; ++i) {
        TVirtualFile e;
        e.name = QString("%1").arg(i, 126, 10, QLatin1Char('0'));
        e.offset = u.dataOffset;
        u.root.files.push_back(e);
    }
    EXPECT_FALSE(u.SaveTree());
    EXPECT_EQ(ReadFile(p), before);
    EXPECT_FALSE(fs::exists(vault::JournalPath(p)));
    EXPECT_EQ(Open(p, 0).root.files.size(), 1u);
}

// An entry the directory cannot hold as it stands is refused before any byte is written (the data
// would otherwise go in and then the directory save fail, leaving bytes nothing reaches), named in
// the record; a name is never cut ("back\slash" went in as "slash" beside the real "slash").
TEST(VirtualUnit, EntriesTheDirectoryCannotHoldRefuseTheFillBeforeWriting) {
    struct Case {
        const char* what;
        std::function<QString(const fs::path& dir, TVirtualFileTree& root)> build;
    };
    const auto newFile = [](TVirtualFileTree& folder, const fs::path& disk, const QString& name) {
        WriteFile(disk, PatternBytes(100, 9));
        TVirtualFile e;
        e.name = name;
        e.sourcePath = disk;
        e.state = 1;
        folder.AddFile(&e);
    };
    const std::vector<Case> cases = {
        {"a folder name of 127 units",
         [&](const fs::path& dir, TVirtualFileTree& root) {
             newFile(*root.AddFolder(QString(127, 'f')), dir / "x", "x");
             return QStringLiteral("/") + QString(127, 'f');
         }},
        {"a folder nested too deep",
         [&](const fs::path& dir, TVirtualFileTree& root) {
             TVirtualFileTree* node = &root;
             QString path;
             for (int i = 0; i <= vault::kMaxDepth; ++i) {
                 node = node->AddFolder(QString::number(i));
                 path += QStringLiteral("/") + node->name;
             }
             newFile(*node, dir / "x", "x");
             return path;
         }},
        {"a file name of 127 units",
         [&](const fs::path& dir, TVirtualFileTree& root) {
             newFile(root, dir / "x", QString(127, 'n'));
             return QString::fromStdString((dir / "x").string());
         }},
        {"a backslash in a file name",
         [&](const fs::path& dir, TVirtualFileTree& root) {
             newFile(root, dir / "slash", "slash");
             newFile(root, dir / "back\\slash", "back\\slash");
             return QString::fromStdString((dir / "back\\slash").string());
         }},
        {"a disk name that is not UTF-8",
         [&](const fs::path& dir, TVirtualFileTree& root) {
             newFile(root, dir / "caf\xe9", QString::fromStdString("caf\xe9"));
             return QString::fromStdString((dir / "caf\xe9").string());
         }},
        {"an entry the selection could not take in",
         [&](const fs::path& dir, TVirtualFileTree& root) {
             newFile(root, dir / "ok", "ok");
             root.unstorable.push_back(dir / "caf\xe8");
             return QString::fromStdString((dir / "caf\xe8").string());
         }},
    };
    for (const int mode : {0, 2}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in mode " + std::to_string(mode));
            TempDir dir;
            const fs::path p = dir / "u.kxvu";
            ASSERT_TRUE(Create(p, mode));
            WriteFile(dir / "kept", PatternBytes(700, 4));
            auto u = Open(p, mode);
            vault::AddNewFile(u.GetRoot(), dir / "kept");
            EncDecOperation op;
            ASSERT_EQ(Update(u, op), 0);
            const auto before = ReadFile(p);
            const QString named = c.build(dir.path(), u.root);
            EXPECT_EQ(Update(u, op), 2);
            EXPECT_EQ(op.refused.Get(), named);
            EXPECT_EQ(ReadFile(p), before);
            auto again = Open(p, mode);
            ASSERT_EQ(again.root.files.size(), 1u);
            EXPECT_EQ(Extract(again, again.root.files[0]), PatternBytes(700, 4));
        }
    }

    // The limits themselves go in and come back.
    TempDir dir;
    const fs::path p = dir / "u.kxvu";
    ASSERT_TRUE(Create(p, 0));
    auto u = Open(p, 0);
    TVirtualFileTree* node = vault::AddNewFolder(u.GetRoot(), QString(126, 'f'));
    ASSERT_NE(node, nullptr);
    for (int i = 1; i < vault::kMaxDepth; ++i) node = node->AddFolder(QString::number(i));
    WriteFile(dir / std::string(126, 'n'), PatternBytes(10, 5));
    ASSERT_EQ(vault::AddNewFile(node, dir / std::string(126, 'n')), 0);
    EncDecOperation op;
    ASSERT_EQ(Update(u, op), 0);
    auto again = Open(p, 0);
    const TVirtualFileTree* leaf = &again.root;
    for (int i = 0; i < vault::kMaxDepth; ++i) {
        ASSERT_EQ(leaf->folders.size(), 1u) << i;
        leaf = &leaf->folders[0];
    }
    ASSERT_EQ(leaf->files.size(), 1u);
    EXPECT_EQ(Extract(again, leaf->files[0]), PatternBytes(10, 5));
}

TEST(VirtualUnit, AUnitOpenElsewhereIsRefused) {
    TempDir dir;
    const fs::path p = dir / "u.kxvu";
    ASSERT_TRUE(Create(p, 0));
    {
        vault::UnitFile holder;
        ASSERT_TRUE(holder.Open(p, false));
        EXPECT_FALSE(Open(p, 0).ready);
        vault::UnitHeader h;
        EXPECT_EQ(vault::ReadUnitHeader(p, nullptr, h), vault::HeaderResult::kUnreadable);
    }
    EXPECT_TRUE(Open(p, 0).ready);
}

// A mode-0 unit whose directory region holds the given stream (and L), padded to size.
void CraftUnit(const fs::path& p, const std::vector<uint8_t>& stream, int32_t length, int64_t size) {
    std::vector<uint8_t> b(static_cast<size_t>(size), 0);
    std::memcpy(b.data() + 4 + 136, vault::PasswordDigest("").data(), 128);
    vault::WriteLe(b.data() + 660, static_cast<uint32_t>(length), 4);
    std::memcpy(b.data() + 664, stream.data(), std::min(stream.size(), b.size() - 664));
    WriteFile(p, b);
}

struct Stream {
    std::vector<uint8_t> b;
    Stream& u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    Stream& u64(uint64_t v) {
        for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    Stream& name(const std::u16string& s) {
        b.push_back(static_cast<uint8_t>(2 * s.size() + 2));
        for (char16_t c : s) {
            b.push_back(static_cast<uint8_t>(c));
            b.push_back(static_cast<uint8_t>(c >> 8));
        }
        b.push_back(0);
        b.push_back(0);
        return *this;
    }
};

TEST(VirtualUnit, DamagedDirectoriesAreRefused) {
    const int64_t size = 5000660 + 100;
    const int64_t data = 5000660;
    struct Case {
        const char* what;
        std::vector<uint8_t> stream;
        int32_t length;
        bool ok;
        size_t files;
    };
    auto nested = [](int depth) {
        Stream s;
        for (int i = 0; i < depth; ++i) s.u32(1).u32(0).name(u"d");
        return s.u32(0).u32(0).name(u"d").b;
    };
    const std::vector<Case> cases = {
        {"one file", Stream().u32(0).u32(1).name(u"/").u64(data).u64(10).name(u"a").b, 0, true, 1},
        {"duplicate names keep the first",
         Stream().u32(0).u32(2).name(u"/").u64(data).u64(10).name(u"a").u64(data + 10).u64(5).name(u"a").b, 0,
         true, 1},
        {"negative length", Stream().u32(0).u32(0).name(u"/").b, -5, false, 0},
        {"length past the end", Stream().u32(0).u32(0).name(u"/").b, 6000000, false, 0},
        {"huge counts", Stream().u32(0x7fffffff).u32(0x7fffffff).name(u"/").b, 0, false, 0},
        {"negative count", Stream().u32(0xffffffff).u32(0).name(u"/").b, 0, false, 0},
        {"name past the stream",
         [] {
             auto b = Stream().u32(0).u32(0).b;
             b.push_back(50);
             return b;
         }(),
         0, false, 0},
        {"offset inside the directory region",
         Stream().u32(0).u32(1).name(u"/").u64(700).u64(10).name(u"a").b, 0, false, 0},
        {"entry past the end of the file", Stream().u32(0).u32(1).name(u"/").u64(data).u64(101).name(u"a").b,
         0, false, 0},
        {"negative size", Stream().u32(0).u32(1).name(u"/").u64(data).u64(~uint64_t{0}).name(u"a").b, 0,
         false, 0},
        {"too deep", nested(vault::kMaxDepth + 3), 0, false, 0},
        {"deep but allowed", nested(30), 0, true, 0},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const fs::path p = dir / "u.kxvu";
        CraftUnit(p, c.stream, c.length ? c.length : static_cast<int32_t>(c.stream.size()), size);
        auto u = Open(p, 0);
        EXPECT_EQ(u.ready, c.ok) << c.what;
        if (c.ok) {
            EXPECT_EQ(u.root.files.size(), c.files) << c.what;
        }
    }
}

TEST(VirtualUnit, DataAreaFollowsTheStoredDirectoryLength) {
    TempDir dir;
    const fs::path p = dir / "u.kxvu";
    auto stream = Stream().u32(0).u32(0).name(u"/").b;
    stream.resize(4999996, 0);
    CraftUnit(p, stream, 4999996, 5000660 + 10);
    auto u = Open(p, 0);
    ASSERT_TRUE(u.ready);
    EXPECT_EQ(u.dataOffset, 5000660);
    stream.resize(5000001, 0);
    CraftUnit(p, stream, 5000001, 10000660 + 10);
    auto v = Open(p, 0);
    ASSERT_TRUE(v.ready);
    EXPECT_EQ(v.dataOffset, 10000660);
}

}  // namespace
