#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>

#include "protect/vault/PackedFolder.h"
#include "tests/failure/ChildRun.h"
#include "tests/support/TestSupport.h"

namespace {
namespace fs = std::filesystem;
using testsupport::PatternBytes;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

struct Progress {
    SharedText name;
    std::atomic<bool> cancel{false};
    std::atomic<int32_t> percent{0};
};

void AddDiskFile(TVirtualFileTree* folder, const fs::path& disk, const QString& name) {
    TVirtualFile e;
    e.name = name;
    e.sourcePath = disk;
    ASSERT_EQ(folder->AddFile(&e), 0);
}

bool Pack(const fs::path& target, const TVirtualFileTree& root) {
    Progress p;
    return PackFolder(target, &root, &p.name, &p.cancel, &p.percent,
                      static_cast<int32_t>(TVirtualFileTree::CountFiles(&root)));
}

bool Unpack(const fs::path& packed, const fs::path& dest) {
    Progress p;
    return UnpackFolder(packed, dest, &p.cancel, &p.percent);
}

TEST(PackedFolder, EmptyRootIsTwelveBytesAndUnpacksToNothing) {
    TempDir dir;
    TVirtualFileTree root;
    ASSERT_TRUE(Pack(dir / "p.kxf", root));
    const std::vector<uint8_t> expected = {'K', 'X', 'F', 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(ReadFile(dir / "p.kxf"), expected);
    fs::create_directory(dir / "out");
    EXPECT_TRUE(Unpack(dir / "p.kxf", dir / "out"));
    EXPECT_TRUE(fs::is_empty(dir / "out"));
}

TEST(PackedFolder, LayoutPutsChildSubtreesBeforeFiles) {
    TempDir dir;
    WriteFile(dir / "f", {'h', 'i'});
    TVirtualFileTree root;
    AddDiskFile(&root, dir / "f", "f.txt");
    root.AddFolder("A");
    ASSERT_TRUE(Pack(dir / "p.kxf", root));
    std::vector<uint8_t> expected = {'K', 'X', 'F', 0,   1,   0,   0, 0, 1, 0, 0, 0, 1, 0, 0,   0,  0, 0,
                                     0,   0,   'A', 0,   0,   0,   0, 0, 0, 0, 0, 5, 0, 0, 0,   0,  0, 0,
                                     0,   'f', '.', 't', 'x', 't', 2, 0, 0, 0, 0, 0, 0, 0, 'h', 'i'};
    EXPECT_EQ(ReadFile(dir / "p.kxf"), expected);
}

TEST(PackedFolder, RoundTripsEmptyLargeAndDeepFiles) {
    TempDir dir;
    fs::create_directory(dir / "src");
    WriteFile(dir / "src/empty", {});
    WriteFile(dir / "src/big", PatternBytes(1000001, 7));
    WriteFile(dir / "src/small", PatternBytes(4096, 8));
    TVirtualFileTree root;
    AddDiskFile(&root, dir / "src/empty", "empty");
    root.AddFolder("A");
    root.AddFolder("B");
    // Pointers into a list hold only until the list changes: taken after both are added.
    auto* a = &root.folders[0];
    auto* b = &root.folders[1];
    AddDiskFile(a, dir / "src/big", "big.bin");
    TVirtualFileTree* deep = b;
    for (int i = 0; i < 40; ++i) deep = deep->AddFolder(QString("d%1").arg(i));
    AddDiskFile(deep, dir / "src/small", "leaf.txt");
    ASSERT_TRUE(Pack(dir / "p.kxf", root));
    ASSERT_TRUE(Unpack(dir / "p.kxf", dir / "out"));
    EXPECT_EQ(ReadFile(dir / "out/empty").size(), 0u);
    EXPECT_EQ(ReadFile(dir / "out/A/big.bin"), PatternBytes(1000001, 7));
    fs::path leaf = dir / "out/B";
    for (int i = 0; i < 40; ++i) leaf /= "d" + std::to_string(i);
    EXPECT_EQ(ReadFile(leaf / "leaf.txt"), PatternBytes(4096, 8));
    // No work file is left beside the outputs.
    for (const auto& e : fs::recursive_directory_iterator(dir / "out"))
        EXPECT_NE(e.path().filename().string().rfind(".velmorant-", 0), 0u) << e.path();
}

TEST(PackedFolder, PackingFailsForVanishedSourceOrCancel) {
    TempDir dir;
    WriteFile(dir / "a", {1});
    TVirtualFileTree root;
    AddDiskFile(&root, dir / "gone", "gone");
    EXPECT_FALSE(Pack(dir / "p.kxf", root));
    TVirtualFileTree ok;
    AddDiskFile(&ok, dir / "a", "a");
    Progress p;
    p.cancel = true;
    EXPECT_FALSE(PackFolder(dir / "q.kxf", &ok, &p.name, &p.cancel, &p.percent, 1));
    p.cancel = false;
    EXPECT_TRUE(PackFolder(dir / "q.kxf", &ok, &p.name, &p.cancel, &p.percent, 1));
    EXPECT_EQ(p.percent.load(), 100);
    EXPECT_EQ(p.name.Get(), "a");
}

// The stream hands over exactly the bytes PackFolder writes, whatever pieces it is asked for, and
// checks every source (an empty one at the very end too) when its data is reached.
TEST(PackedFolder, StreamGivesThePackedFileInAnyPieces) {
    TempDir dir;
    WriteFile(dir / "big", PatternBytes(4500001, 3));
    WriteFile(dir / "small", PatternBytes(777, 4));
    WriteFile(dir / "empty", {});
    TVirtualFileTree root;
    root.AddFolder("A");
    root.AddFolder("hollow");
    AddDiskFile(&root.folders[0], dir / "big", "big");
    AddDiskFile(root.folders[0].AddFolder("B"), dir / "empty", "e0");
    AddDiskFile(&root, dir / "small", "small");
    AddDiskFile(&root, dir / "empty", "last-empty");
    ASSERT_TRUE(Pack(dir / "p.kxf", root));
    const std::vector<uint8_t> packed = ReadFile(dir / "p.kxf");
    for (const int64_t piece : {int64_t{7}, int64_t{4093}, int64_t{20000000}}) {
        SCOPED_TRACE(piece);
        Progress p;
        PackStream stream(&root, &p.name, &p.cancel, &p.percent, 4);
        ASSERT_TRUE(stream.Measure());
        ASSERT_EQ(stream.Size(), static_cast<int64_t>(packed.size()));
        std::vector<uint8_t> out(packed.size());
        int64_t at = 0;
        while (at < stream.Size()) {
            const int64_t got = stream.Read(out.data() + at, std::min(piece, stream.Size() - at));
            ASSERT_GT(got, 0) << at;
            at += got;
        }
        EXPECT_TRUE(out == packed);
        EXPECT_EQ(p.percent.load(), 100);
        EXPECT_EQ(p.name.Get(), "empty");
    }
}

// A source that changed between Measure and the reading of its data fails the stream for good.
TEST(PackedFolder, StreamFailsWhenASourceChangedAfterMeasure) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> change;
        bool cancel = false;
    };
    const std::vector<Case> cases = {
        {"grown", [](const fs::path& d) { WriteFile(d / "b", PatternBytes(5001, 2)); }},
        {"shrunk", [](const fs::path& d) { WriteFile(d / "b", PatternBytes(4999, 2)); }},
        {"vanished", [](const fs::path& d) { fs::remove(d / "b"); }},
        {"now a folder",
         [](const fs::path& d) {
             fs::remove(d / "b");
             fs::create_directory(d / "b");
         }},
        {"the empty last file vanished", [](const fs::path& d) { fs::remove(d / "z"); }},
        {"cancelled", [](const fs::path&) {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        WriteFile(dir / "a", PatternBytes(3000, 1));
        WriteFile(dir / "b", PatternBytes(5000, 2));
        WriteFile(dir / "z", {});
        TVirtualFileTree root;
        AddDiskFile(&root, dir / "a", "a");
        AddDiskFile(&root, dir / "b", "b");
        AddDiskFile(&root, dir / "z", "z");
        Progress p;
        PackStream stream(&root, &p.name, &p.cancel, &p.percent, 3);
        ASSERT_TRUE(stream.Measure());
        c.change(dir.path());
        p.cancel = c.cancel;
        std::vector<uint8_t> out(static_cast<size_t>(stream.Size()));
        int64_t at = 0, got = 0;
        while (at < stream.Size() && (got = stream.Read(out.data() + at, stream.Size() - at)) > 0) at += got;
        EXPECT_LT(got, 0);
        p.cancel = false;
        EXPECT_LT(stream.Read(out.data(), 1), 0);  // and stays failed
    }
    TempDir dir;
    TVirtualFileTree missing;
    AddDiskFile(&missing, dir / "gone", "gone");
    EXPECT_FALSE(PackStream(&missing, nullptr, nullptr, nullptr, 1).Measure());
}

// A file the user already has is never replaced: the unpacked one takes the next free name.
TEST(PackedFolder, UnpackKeepsExistingFilesReusesFoldersAndClearsAnEarlyCancel) {
    TempDir dir;
    WriteFile(dir / "new", {9, 9});
    TVirtualFileTree root;
    auto* a = root.AddFolder("A");
    AddDiskFile(a, dir / "new", "x");
    ASSERT_TRUE(Pack(dir / "p.kxf", root));
    fs::create_directories(dir / "out/A");
    WriteFile(dir / "out/A/x", {1, 2, 3});
    WriteFile(dir / "out/A/keep", {4});
    Progress p;
    p.cancel = true;  // cleared at the start
    UnpackReport report;
    ASSERT_TRUE(UnpackFolder(dir / "p.kxf", dir / "out", &p.cancel, &p.percent, &report));
    EXPECT_EQ(ReadFile(dir / "out/A/x"), std::vector<uint8_t>({1, 2, 3}));
    EXPECT_EQ(ReadFile(dir / "out/A/x (2)"), std::vector<uint8_t>({9, 9}));
    EXPECT_EQ(ReadFile(dir / "out/A/keep"), std::vector<uint8_t>({4}));
    EXPECT_EQ(report.written, 1);
    EXPECT_EQ(report.renamed, 1);
    // Again: the next free name, never one of the earlier outputs.
    ASSERT_TRUE(UnpackFolder(dir / "p.kxf", dir / "out", &p.cancel, &p.percent, &report));
    EXPECT_EQ(ReadFile(dir / "out/A/x (2)"), std::vector<uint8_t>({9, 9}));
    EXPECT_EQ(ReadFile(dir / "out/A/x (3)"), std::vector<uint8_t>({9, 9}));
    EXPECT_FALSE(UnpackFolder(dir / "p.kxf", dir / "out", nullptr, &p.percent));
}

// Byte builders for crafted packed files.
struct Bytes {
    std::vector<uint8_t> b{'K', 'X', 'F', 0};
    Bytes& i32(int32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& i64(int64_t v) {
        for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& name(const std::string& s) {
        i64(static_cast<int64_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& raw(std::vector<uint8_t> v) {
        b.insert(b.end(), v.begin(), v.end());
        return *this;
    }
};

Bytes NestedFolders(int depth) {
    Bytes x;
    for (int i = 0; i < depth; ++i) x.i32(1).i32(0).name("d");
    return x.i32(0).i32(0);
}

TEST(PackedFolder, HostileInputsFailCleanlyAndStayInside) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"three bytes", {'K', 'X', 'F'}, false},
        {"nonzero fourth byte", {'K', 'X', 'F', 1, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {"counts missing", Bytes().i32(0).b, false},
        {"negative child count", Bytes().i32(-1).i32(0).b, false},
        {"negative file count", Bytes().i32(0).i32(-5).b, false},
        {"huge counts", Bytes().i32(INT32_MAX).i32(INT32_MAX).b, false},
        {"negative name length", Bytes().i32(0).i32(1).i64(-3).raw({'a', 0, 0, 0, 0, 0, 0, 0, 0}).b, false},
        {"huge name length", Bytes().i32(0).i32(1).i64(int64_t{1} << 60).raw(std::vector<uint8_t>(16, 'a')).b,
         false},
        {"zero name length", Bytes().i32(0).i32(1).i64(0).i64(0).raw({1}).b, false},
        {"data longer than the file", Bytes().i32(0).i32(1).name("f").i64(100).raw({1, 2, 3}).b, false},
        {"negative data length", Bytes().i32(0).i32(1).name("f").i64(-1).raw(std::vector<uint8_t>(9, 0)).b,
         false},
        {"dot-dot file", Bytes().i32(0).i32(1).name("..").i64(1).raw({7}).b, false},
        {"dot-dot folder", Bytes().i32(1).i32(0).name("..").i32(0).i32(0).b, false},
        {"control character", Bytes().i32(0).i32(1).name("a\nb").i64(1).raw({7}).b, false},
        {"too deep", NestedFolders(kxf::kMaxDepth + 5).b, false},
        {"deep but allowed", NestedFolders(20).b, true},
        {"path in a name stays inside", Bytes().i32(0).i32(1).name("../../escape").i64(1).raw({7}).b, true},
        {"absolute name stays inside", Bytes().i32(0).i32(1).name("/tmp/abs").i64(1).raw({7}).b, true},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const fs::path dest = dir / "a/b/out";
        fs::create_directories(dest);
        WriteFile(dir / "in.kxf", c.bytes);
        EXPECT_EQ(Unpack(dir / "in.kxf", dest), c.ok) << c.what;
        // Nothing outside the destination, and no work file left anywhere.
        EXPECT_EQ(testsupport::ListDir(dir.path()), std::vector<std::string>({"a", "in.kxf"})) << c.what;
        EXPECT_EQ(testsupport::ListDir(dir / "a"), std::vector<std::string>({"b"})) << c.what;
        for (const auto& e : fs::recursive_directory_iterator(dest))
            EXPECT_NE(e.path().filename().string().rfind(".velmorant-", 0), 0u) << c.what;
    }
}

TEST(PackedFolder, TruncatedDataNeverReplacesAGoodFile) {
    TempDir dir;
    const fs::path dest = dir / "out";
    fs::create_directories(dest);
    WriteFile(dest / "f", {1, 2, 3});
    WriteFile(dir / "in.kxf",
              Bytes().i32(0).i32(2).name("g").i64(2).raw({5, 6}).name("f").i64(10).raw({9}).b);
    EXPECT_FALSE(Unpack(dir / "in.kxf", dest));
    EXPECT_EQ(ReadFile(dest / "f"), std::vector<uint8_t>({1, 2, 3}));
    EXPECT_EQ(ReadFile(dest / "g"), std::vector<uint8_t>({5, 6}));  // completed before the damage
    EXPECT_EQ(testsupport::ListDir(dest), std::vector<std::string>({"f", "g"}));
}

// Many small files (written several at once) and a failure part way: exactly the files before it
// come out, complete, whatever was written after it; nothing after it, and no work file. A folder
// where a file goes is no failure: the file takes the next free name.
TEST(PackedFolder, ManySmallFilesKeepExactlyThoseBeforeAFailure) {
    constexpr int kFiles = 1500;  // more than one batch
    constexpr int kFailAt = 1100;
    const auto name = [](int i) {
        char n[16];
        std::snprintf(n, sizeof n, "f%04d", i);
        return std::string(n);
    };
    const auto data = [](int i) {
        return PatternBytes(static_cast<size_t>(i % 7 == 0 ? 70000 : 100 + i), i);
    };
    struct Case {
        const char* what;
        bool folderInTheWay;  // else the stream ends inside file kFailAt
    };
    for (const Case c : {Case{"a folder where a file goes", true}, Case{"truncated", false}}) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Bytes b;
        b.i32(0).i32(kFiles);
        for (int i = 0; i < kFiles; ++i) {
            const auto bytes = data(i);
            b.name(name(i)).i64(static_cast<int64_t>(bytes.size()));
            if (!c.folderInTheWay && i == kFailAt) {
                b.raw({bytes.begin(), bytes.begin() + 10});
                break;
            }
            b.raw(bytes);
        }
        WriteFile(dir / "in.kxf", b.b);
        const fs::path dest = dir / "out";
        fs::create_directories(dest);
        if (c.folderInTheWay) fs::create_directory(dest / name(kFailAt));
        EXPECT_EQ(Unpack(dir / "in.kxf", dest), c.folderInTheWay);
        for (int i = 0; i < kFailAt; ++i) ASSERT_EQ(ReadFile(dest / name(i)), data(i)) << name(i);
        std::vector<std::string> expected;
        if (c.folderInTheWay) {
            EXPECT_TRUE(fs::is_directory(dest / name(kFailAt)));
            EXPECT_EQ(ReadFile(dest / (name(kFailAt) + " (2)")), data(kFailAt));
            for (int i = 0; i < kFiles; ++i) expected.push_back(name(i));
            expected.push_back(name(kFailAt) + " (2)");
            std::sort(expected.begin(), expected.end());
        } else {
            for (int i = 0; i < kFailAt; ++i) expected.push_back(name(i));
        }
        EXPECT_EQ(testsupport::ListDir(dest), expected);
    }
}

TEST(PackedFolder, FolderThatIsALinkIsNotFollowed) {
    TempDir dir;
    fs::create_directories(dir / "out");
    fs::create_directories(dir / "elsewhere");
    fs::create_directory_symlink(dir / "elsewhere", dir / "out/A");
    WriteFile(dir / "in.kxf", Bytes().i32(1).i32(0).name("A").i32(0).i32(1).name("x").i64(1).raw({1}).b);
    EXPECT_FALSE(Unpack(dir / "in.kxf", dir / "out"));
    EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
}

// A selection whose packed form would not come back as it is: refused before the target exists,
// naming the entry; the same selection without the faulty entry packs and comes back byte for byte.
TEST(PackedFolder, WhatCannotBeReadBackIsRefusedBeforeWriting) {
    struct Case {
        const char* what;
        // Builds the faulty selection under root from files made in src; returns the entry to name.
        std::function<std::string(const fs::path& src, TVirtualFileTree& root)> build;
    };
    const auto diskFile = [](const fs::path& src, TVirtualFileTree& folder, const std::string& name) {
        WriteFile(src / name, PatternBytes(10, static_cast<uint32_t>(name.size())));
        AddDiskFile(&folder, src / name, QString::fromStdString(name));
        return (src / name).string();
    };
    const auto chain = [](TVirtualFileTree& root, int depth) {
        TVirtualFileTree* node = &root;
        QString path;
        for (int i = 0; i < depth; ++i) {
            node = node->AddFolder(QString("d%1").arg(i));
            path += (i ? "/" : "") + node->name;
        }
        return std::make_pair(node, path.toStdString());
    };
    const std::vector<Case> cases = {
        // Old Latin-1 names: shown with a stand-in, they would be stored under another name.
        {"a name that is not UTF-8",
         [&](const fs::path& src, TVirtualFileTree& root) { return diskFile(src, root, "caf\xe9"); }},
        // The second of two such names, which the selection could not take in, is listed there.
        {"a name the selection could not take in",
         [&](const fs::path& src, TVirtualFileTree& root) {
             diskFile(src, root, "ok.txt");
             root.unstorable.push_back(src / "caf\xe8");
             return (src / "caf\xe8").string();
         }},
        // "back\slash" was stored as "slash" and replaced the real "slash" on the way back.
        {"a backslash in a file name",
         [&](const fs::path& src, TVirtualFileTree& root) {
             diskFile(src, root, "slash");
             return diskFile(src, root, "back\\slash");
         }},
        {"a backslash in a folder name",
         [&](const fs::path& src, TVirtualFileTree& root) {
             diskFile(src, *root.AddFolder("back\\slash"), "f");
             return std::string("back\\slash");
         }},
        {"a name the reader would change",
         [&](const fs::path& src, TVirtualFileTree& root) {
             return diskFile(src, root, "invoice\u202Efdp.sh");
         }},
        {"a name the reader would take for a work file",
         [&](const fs::path& src, TVirtualFileTree& root) {
             return diskFile(src, root, ".velmorant-x.part");
         }},
        {"a folder deeper than the reader takes",
         [&](const fs::path& src, TVirtualFileTree& root) {
             auto [leaf, path] = chain(root, kxf::kMaxDepth + 1);
             diskFile(src, *leaf, "f");
             return path;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        fs::create_directories(dir / "src");
        TVirtualFileTree root;
        const std::string entry = c.build(dir / "src", root);
        const auto named = UnpackableEntry(&root);
        ASSERT_TRUE(named);
        EXPECT_EQ(named->toStdString(), QString::fromStdString(entry).toStdString());
        EXPECT_FALSE(Pack(dir / "p.kxf", root));
        EXPECT_FALSE(fs::exists(dir / "p.kxf"));
    }

    // The deepest nesting and the names the reader keeps as they are pack and come back whole.
    TempDir dir;
    fs::create_directories(dir / "src");
    TVirtualFileTree root;
    auto [leaf, path] = chain(root, kxf::kMaxDepth);
    diskFile(dir / "src", *leaf, "deepest");
    const std::string kept = "fotograf\u00eda \u05d0 \U0001F600.txt";
    diskFile(dir / "src", root, kept);
    diskFile(dir / "src", root, std::string(255, 'n'));
    EXPECT_FALSE(UnpackableEntry(&root));
    ASSERT_TRUE(Pack(dir / "p.kxf", root));
    ASSERT_TRUE(Unpack(dir / "p.kxf", dir / "out"));
    EXPECT_EQ(ReadFile(dir / "out" / path / "deepest"), ReadFile(dir / "src/deepest"));
    EXPECT_EQ(ReadFile(dir / "out" / kept), ReadFile(dir / "src" / kept));
    EXPECT_EQ(ReadFile(dir / "out" / std::string(255, 'n')), ReadFile(dir / "src" / std::string(255, 'n')));
}

// A packed file that holds two names reducing to one ("back\slash" and "slash", from elsewhere or
// from an older packer that kept folder names whole): both entries come out, neither replaces the
// other.
TEST(PackedFolder, StoredNamesThatReduceToOneAllComeOut) {
    TempDir dir;
    WriteFile(dir / "in.kxf", Bytes()
                                  .i32(2)
                                  .i32(3)
                                  .name("back\\dir")
                                  .i32(0)
                                  .i32(1)
                                  .name("x")
                                  .i64(1)
                                  .raw({1})
                                  .name("dir")
                                  .i32(0)
                                  .i32(1)
                                  .name("x")
                                  .i64(1)
                                  .raw({2})
                                  .name("back\\slash.txt")
                                  .i64(1)
                                  .raw({3})
                                  .name("slash.txt")
                                  .i64(1)
                                  .raw({4})
                                  .name("slash\u200B.txt")
                                  .i64(1)
                                  .raw({5})
                                  .b);
    ASSERT_TRUE(Unpack(dir / "in.kxf", dir / "out"));
    EXPECT_EQ(testsupport::ListDir(dir / "out"),
              std::vector<std::string>({"dir", "dir (2)", "slash (2).txt", "slash (3).txt", "slash.txt"}));
    EXPECT_EQ(ReadFile(dir / "out/dir/x"), std::vector<uint8_t>({1}));
    EXPECT_EQ(ReadFile(dir / "out/dir (2)/x"), std::vector<uint8_t>({2}));
    EXPECT_EQ(ReadFile(dir / "out/slash.txt"), std::vector<uint8_t>({3}));
    EXPECT_EQ(ReadFile(dir / "out/slash (2).txt"), std::vector<uint8_t>({4}));
    EXPECT_EQ(ReadFile(dir / "out/slash (3).txt"), std::vector<uint8_t>({5}));
}

}  // namespace

namespace {

// A full disk (a file-size limit in a forked child, SIGXFSZ ignored) while packing and while
// unpacking: the call fails, the file the user had stays as it was, and no work file is left.
TEST(PackedFolder, FullDiskFailsAndKeepsWhatWasThere) {
    TempDir dir;
    const std::vector<uint8_t> big = PatternBytes(300000, 7);
    WriteFile(dir / "big.bin", big);
    TVirtualFileTree root;
    AddDiskFile(&root, dir / "big.bin", "big.bin");
    // Packed in a child too: this process starts no cipher threads, so no fork below can copy a heap
    // lock that one of them holds (the sanitizer's heap is not made safe for a fork).
    const auto good = failtest::RunInChild([&] { return Pack(dir / "good.kxf", root) ? 0 : 1; }, {});
    ASSERT_TRUE(good.exited && good.code == 0) << good.describe();

    const std::vector<uint8_t> old = {'o', 'l', 'd'};
    for (const uint64_t limit : {uint64_t{1}, uint64_t{100000}}) {
        SCOPED_TRACE("file-size limit " + std::to_string(limit));
        // Unpacking over an existing file of the same name.
        fs::create_directories(dir / "out");
        WriteFile(dir / "out" / "big.bin", old);
        failtest::ChildLimits limits;
        limits.fileSize = limit;
        const auto unpacked =
            failtest::RunInChild([&] { return Unpack(dir / "good.kxf", dir / "out") ? 1 : 0; }, limits);
        EXPECT_TRUE(unpacked.exited) << unpacked.describe();
        EXPECT_EQ(unpacked.code, 0) << "the unpack reported success";
        EXPECT_EQ(ReadFile(dir / "out" / "big.bin"), old);
        EXPECT_EQ(testsupport::ListDir(dir / "out"), std::vector<std::string>({"big.bin"}));

        // Packing into a fresh work file.
        const auto packed = failtest::RunInChild([&] { return Pack(dir / "new.kxf", root) ? 1 : 0; }, limits);
        EXPECT_TRUE(packed.exited) << packed.describe();
        EXPECT_EQ(packed.code, 0) << "the pack reported success";
        EXPECT_EQ(ReadFile(dir / "big.bin"), big);
        fs::remove(dir / "new.kxf");
    }
}

}  // namespace

namespace {

// Every folder at or below dir (dir itself apart) that holds nothing.
std::vector<fs::path> EmptyFolders(const fs::path& dir) {
    std::vector<fs::path> empty;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_directory() && fs::is_empty(e.path())) empty.push_back(e.path());
    return empty;
}

}  // namespace

// A tree whose deepest path only just fits the system's limit under the destination: the work file
// that each output is written to first must not be what makes a path too long. One folder name
// deeper than that, the file that cannot be written is named with its reason, every other file is
// still written, and no folder the unpack made is left empty.
TEST(PackedFolder, ADeepTreeUnpacksUpToTheSystemsPathLimit) {
    TempDir dir;
    WriteFile(dir / "deep", PatternBytes(40, 1));
    WriteFile(dir / "mid", PatternBytes(300000, 2));  // large enough to go through the large-file path
    WriteFile(dir / "top", PatternBytes(30, 3));
    // 19 levels of 200-byte names, the deep file at the bottom, one file near the top and one at it.
    TVirtualFileTree root;
    AddDiskFile(&root, dir / "top", "top.txt");
    TVirtualFileTree* node = &root;
    fs::path relative;
    fs::path midFolder;
    constexpr int kLevels = 19;
    for (int level = 0; level < kLevels; ++level) {
        const std::string name = std::string(199, static_cast<char>('a' + level)) + "x";
        node = node->AddFolder(QString::fromStdString(name));
        ASSERT_NE(node, nullptr);
        relative /= name;
        if (level == 1) {
            AddDiskFile(node, dir / "mid", "mid.bin");
            midFolder = relative;
        }
    }
    AddDiskFile(node, dir / "deep", "d.txt");
    ASSERT_TRUE(Pack(dir / "p.kxf", root));
    const size_t deepest = (relative / "d.txt").native().size();
    // A destination of exactly `length` bytes: dir / padding names of at most 200 bytes.
    const auto destination = [&](size_t length) {
        fs::path dest = dir.path();
        while (dest.native().size() < length) {
            const size_t left = length - dest.native().size() - 1;
            // Never a last name of no bytes (a separator alone).
            const size_t take = left > 200 && left - 200 < 2 ? 190 : std::min<size_t>(left, 200);
            dest /= std::string(take, 'p');
        }
        return dest;
    };
    // The deepest output's path is 4,094 bytes: it fits, its work file's would not.
    {
        const fs::path dest = destination(PATH_MAX - 2 - deepest - 1);
        UnpackReport report;
        Progress p;
        EXPECT_TRUE(UnpackFolder(dir / "p.kxf", dest, &p.cancel, &p.percent, &report));
        EXPECT_EQ(report.written, 3);
        EXPECT_EQ(ReadFile(dest / relative / "d.txt"), PatternBytes(40, 1));
        EXPECT_EQ(ReadFile(dest / midFolder / "mid.bin"), PatternBytes(300000, 2));
        EXPECT_EQ(ReadFile(dest / "top.txt"), PatternBytes(30, 3));
        fs::remove_all(dest);
    }
    // Seven bytes more: the deepest file cannot be written, the others are.
    {
        const fs::path dest = destination(PATH_MAX - 2 - deepest - 1 + 7);
        fs::create_directories(dest);
        UnpackReport report;
        Progress p;
        EXPECT_FALSE(UnpackFolder(dir / "p.kxf", dest, &p.cancel, &p.percent, &report));
        EXPECT_EQ(report.written, 2);
        EXPECT_EQ(report.failure.file, dest / relative / "d.txt");
        EXPECT_EQ(report.failure.error, ENAMETOOLONG);
        EXPECT_EQ(ReadFile(dest / "top.txt"), PatternBytes(30, 3));
        EXPECT_EQ(ReadFile(dest / midFolder / "mid.bin"), PatternBytes(300000, 2));
        EXPECT_EQ(EmptyFolders(dest), std::vector<fs::path>{});
        EXPECT_TRUE(fs::exists(dest));  // the chosen folder was there before
    }
    // A folder too long to be made: its subtree is left out, named; the destination the unpack made
    // holds what fitted.
    {
        const fs::path dest = destination(PATH_MAX - 2 - deepest - 1 + 150);
        UnpackReport report;
        Progress p;
        EXPECT_FALSE(UnpackFolder(dir / "p.kxf", dest, &p.cancel, &p.percent, &report));
        EXPECT_EQ(report.written, 2);
        EXPECT_EQ(report.failure.error, ENAMETOOLONG);
        EXPECT_EQ(EmptyFolders(dest), std::vector<fs::path>{});
    }
}
