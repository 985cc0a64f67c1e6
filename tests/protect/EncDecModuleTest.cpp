#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <span>
#include <stdexcept>
#include <thread>

#include "cipher/Ucorezarnith.h"
#include "protect/encdec/Uencdecmodule.h"
#include "protect/vault/PackedFolder.h"
#include "protect/vault/VirtualFileTree.h"
#include "tests/protect/EncDecJob.h"
#include "tests/support/TestDna.h"
#include "tests/support/TestSupport.h"

namespace {
namespace fs = std::filesystem;
using testsupport::PatternBytes;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

using encdectest::AddFile;
using encdectest::Decrypted;
using encdectest::Job;
using encdectest::Key;

// Docs/a.txt, Docs/x/b.txt and a loose c.txt.
struct Selection {
    TempDir dir;
    Selection() {
        fs::create_directories(dir / "Docs/x");
        WriteFile(dir / "Docs/a.txt", PatternBytes(100, 1));
        WriteFile(dir / "Docs/x/b.txt", PatternBytes(200, 2));
        WriteFile(dir / "c.txt", PatternBytes(300, 3));
    }
    void Fill(TVirtualFileTree& tree) const {
        tree.AddFolder("Docs");
        tree.folders[0].AddFolder("x");
        AddFile(&tree.folders[0].folders[0], dir / "Docs/x/b.txt");
        AddFile(&tree.folders[0], dir / "Docs/a.txt");
        AddFile(&tree, dir / "c.txt");
    }
};

TEST(EncDecModule, EncryptionBesideTheSourcesKeepTimesReplace) {
    struct Case {
        bool keep, replace;
        bool sourcePlain;  // the source path still holds the plain file
        bool sourceEncrypted;
        bool kxpLeft;
    };
    const std::vector<Case> cases = {
        {true, false, true, false, true},
        {false, false, false, false, true},
        {false, true, false, true, false},
        {true, true, true, false, true},
    };
    const std::vector<uint8_t> older{1, 2, 3};
    for (const auto& c : cases) {
        Selection s;
        // An older ".kxp" the user kept stays as it is: c.txt's output takes the next free name.
        WriteFile(s.dir / "c.txt.kxp", older);
        Job job;
        s.Fill(job.tree);
        job.op.keepOriginals = c.keep;
        job.op.replaceOriginals = c.replace;
        EXPECT_EQ(job.Run(0), 0);
        EXPECT_EQ(job.op.currentCount.load(), 3);
        const std::string what = std::to_string(c.keep) + std::to_string(c.replace);
        EXPECT_EQ(ReadFile(s.dir / "c.txt.kxp"), older) << what;
        for (const auto& [rel, out, seed, size] : {std::tuple{"Docs/a.txt", "Docs/a.txt.kxp", 1u, 100},
                                                   std::tuple{"c.txt", "c.txt (2).kxp", 3u, 300}}) {
            const fs::path src = s.dir / rel;
            const fs::path kxp = s.dir / out;
            if (c.sourcePlain) {
                EXPECT_EQ(ReadFile(src), PatternBytes(size, seed)) << what;
            }
            if (c.sourceEncrypted) {
                EXPECT_EQ(Decrypted(src), PatternBytes(size, seed)) << what;
            }
            if (!c.sourcePlain && !c.sourceEncrypted) {
                EXPECT_FALSE(fs::exists(src)) << what;
            }
            EXPECT_EQ(fs::exists(kxp), c.kxpLeft) << what;
            if (c.kxpLeft) {
                EXPECT_EQ(Decrypted(kxp), PatternBytes(size, seed)) << what;
            }
        }
    }
}

TEST(EncDecModule, EncryptionIntoADestinationMirrorsTheTreeAndNeverTouchesSources) {
    for (bool keep : {false, true}) {
        for (bool replace : {false, true}) {
            Selection s;
            Job job;
            s.Fill(job.tree);
            job.op.keepOriginals = keep;
            job.op.replaceOriginals = replace;
            job.op.destinationFolder = s.dir / "out/new";
            EXPECT_EQ(job.Run(0), 0);
            EXPECT_EQ(job.op.currentCount.load(), 3);
            EXPECT_EQ(Decrypted(s.dir / "out/new/Docs/a.txt.kxp"), PatternBytes(100, 1));
            EXPECT_EQ(Decrypted(s.dir / "out/new/Docs/x/b.txt.kxp"), PatternBytes(200, 2));
            EXPECT_EQ(Decrypted(s.dir / "out/new/c.txt.kxp"), PatternBytes(300, 3));
            EXPECT_EQ(ReadFile(s.dir / "c.txt"), PatternBytes(300, 3));
            EXPECT_EQ(ReadFile(s.dir / "Docs/x/b.txt"), PatternBytes(200, 2));
        }
    }
}

TEST(EncDecModule, DecryptionKeepTimesReplaceTimesDestination) {
    for (bool keep : {false, true}) {
        for (bool replace : {false, true}) {
            for (bool toFolder : {false, true}) {
                const std::string what =
                    std::to_string(keep) + std::to_string(replace) + std::to_string(toFolder);
                TempDir dir;
                fs::create_directories(dir / "in");
                WriteFile(dir / "Photo.JPG", PatternBytes(500, 9));
                ASSERT_EQ(EncryptFileWithKey(dir / "Photo.JPG", dir / "in/renamed.kxp", Key()), 0);
                fs::remove(dir / "Photo.JPG");
                const fs::path targetDir = toFolder ? dir / "out" : dir / "in";
                fs::create_directories(targetDir);
                WriteFile(targetDir / "Photo.JPG", {1});  // the user's own file of that name stays
                Job job;
                AddFile(&job.tree, dir / "in/renamed.kxp");
                job.op.keepOriginals = keep;
                job.op.replaceOriginals = replace;
                if (toFolder) job.op.destinationFolder = targetDir;
                EXPECT_EQ(job.Run(1), 0) << what;
                EXPECT_EQ(ReadFile(targetDir / "Photo.JPG"), std::vector<uint8_t>{1}) << what;
                EXPECT_EQ(ReadFile(targetDir / "Photo (2).JPG"), PatternBytes(500, 9)) << what;
                EXPECT_EQ(job.module.Report().renamed, 1) << what;
                EXPECT_EQ(job.module.Report().written, 1) << what;
                EXPECT_EQ(fs::exists(dir / "in/renamed.kxp"), keep || replace) << what;
                for (const auto& name : testsupport::ListDir(targetDir))
                    EXPECT_NE(name.rfind(".velmorant-", 0), 0u) << what;
            }
        }
    }
}

TEST(EncDecModule, DecryptingAFileOverItselfKeepsTheResult) {
    TempDir dir;
    WriteFile(dir / "report.pdf", PatternBytes(800, 4));
    {
        Job job;
        AddFile(&job.tree, dir / "report.pdf");
        job.op.replaceOriginals = true;
        ASSERT_EQ(job.Run(0), 0);
    }
    ASSERT_EQ(testsupport::ListDir(dir.path()), std::vector<std::string>({"report.pdf"}));
    Job job;
    AddFile(&job.tree, dir / "report.pdf");
    EXPECT_EQ(job.Run(1), 0);
    EXPECT_EQ(ReadFile(dir / "report.pdf"), PatternBytes(800, 4));
}

// Encryption into a folder mirrors the selection's folders; decryption into a folder mirrors them
// back, so a tree comes back as the same tree (empty folders too). Two items of one folder that
// hold the same name still never replace each other.
TEST(EncDecModule, DecryptionIntoAFolderGivesTheTreeBack) {
    Selection s;
    {
        Job job;
        s.Fill(job.tree);
        job.tree.folders[0].AddFolder("empty");
        job.op.keepOriginals = true;
        job.op.destinationFolder = s.dir / "enc";
        ASSERT_EQ(job.Run(0), 0);
    }
    // A second item in Docs/x that holds the name "b.txt" as well.
    fs::create_directories(s.dir / "twin");
    WriteFile(s.dir / "twin/b.txt", PatternBytes(250, 6));
    ASSERT_EQ(EncryptFileWithKey(s.dir / "twin/b.txt", s.dir / "enc/Docs/x/renamed.kxp", Key()), 0);

    Job job;
    TVirtualFileTree* docs = job.tree.AddFolder("Docs");
    TVirtualFileTree* x = docs->AddFolder("x");
    AddFile(x, s.dir / "enc/Docs/x/b.txt.kxp");
    AddFile(x, s.dir / "enc/Docs/x/renamed.kxp");
    docs->AddFolder("empty");  // x moves with the folders it is among
    AddFile(docs, s.dir / "enc/Docs/a.txt.kxp");
    AddFile(&job.tree, s.dir / "enc/c.txt.kxp");
    job.op.keepOriginals = true;
    job.op.destinationFolder = s.dir / "back";
    EXPECT_EQ(job.Run(1), 0);
    EXPECT_EQ(ReadFile(s.dir / "back/Docs/a.txt"), PatternBytes(100, 1));
    EXPECT_EQ(ReadFile(s.dir / "back/Docs/x/b.txt"), PatternBytes(200, 2));
    EXPECT_EQ(ReadFile(s.dir / "back/Docs/x/b (2).txt"), PatternBytes(250, 6));
    EXPECT_EQ(ReadFile(s.dir / "back/c.txt"), PatternBytes(300, 3));
    EXPECT_EQ(testsupport::ListDir(s.dir / "back"), std::vector<std::string>({"Docs", "c.txt"}));
    EXPECT_EQ(testsupport::ListDir(s.dir / "back/Docs"), std::vector<std::string>({"a.txt", "empty", "x"}));
    EXPECT_TRUE(testsupport::ListDir(s.dir / "back/Docs/empty").empty());
}

TEST(EncDecModule, FailedDecryptionLosesNothing) {
    TempDir dir;
    WriteFile(dir / "plain.txt", PatternBytes(2000, 1));  // not an encrypted file
    WriteFile(dir / "good", PatternBytes(30, 2));
    ASSERT_EQ(EncryptFileWithKey(dir / "good", dir / "good.kxp", Key()), 0);
    fs::remove(dir / "good");
    Job job;
    AddFile(&job.tree, dir / "good.kxp");
    AddFile(&job.tree, dir / "plain.txt");
    AddFile(&job.tree, dir / "missing.kxp");  // skipped: cannot be read
    EXPECT_EQ(job.Run(1), 2);
    EXPECT_EQ(ReadFile(dir / "good"), PatternBytes(30, 2));
    EXPECT_EQ(ReadFile(dir / "plain.txt"), PatternBytes(2000, 1));
    EXPECT_FALSE(fs::exists(dir / "good.kxp"));  // its output was complete
    EXPECT_EQ(testsupport::ListDir(dir.path()), std::vector<std::string>({"good", "plain.txt"}));
}

// Items that are not regular files (a pipe, which an open would wait on for ever, and a folder) are
// left out both ways without a trace; the others are done.
TEST(EncDecModule, ItemsThatAreNotRegularFilesAreLeftOut) {
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        TempDir dir;
        const std::string ext = mode == 0 ? "" : ".kxp";
        WriteFile(dir / "good", PatternBytes(40, 5));
        if (mode == 1) {
            ASSERT_EQ(EncryptFileWithKey(dir / "good", dir / "good.kxp", Key()), 0);
            fs::remove(dir / "good");
        }
        ASSERT_EQ(::mkfifo((dir / ("pipe" + ext)).c_str(), 0600), 0);
        fs::create_directory(dir / ("folder" + ext));
        Job job;
        job.op.keepOriginals = true;
        for (const char* name : {"pipe", "good", "folder"}) AddFile(&job.tree, dir / (name + ext));
        EXPECT_EQ(job.Run(mode), 0);
        if (mode == 0) {
            EXPECT_EQ(Decrypted(dir / "good.kxp"), PatternBytes(40, 5));
        } else {
            EXPECT_EQ(ReadFile(dir / "good"), PatternBytes(40, 5));
        }
        EXPECT_EQ(testsupport::ListDir(dir.path()),
                  std::vector<std::string>({"folder" + ext, "good", "good.kxp", "pipe" + ext}));
    }
}

TEST(EncDecModule, UniqueFileRoundTripAndCancelledQuestions) {
    Selection s;
    WriteFile(s.dir / "bundle.kxf", {7, 7});  // the user's file: kept, the output takes the next name
    Job job;
    s.Fill(job.tree);
    int asked = 0;
    job.module.SetQuestions(
        [&] { return ++asked == 1 ? std::nullopt : std::optional<fs::path>(s.dir / "bundle.kxf"); },
        [&] { return std::optional<fs::path>(s.dir / "restored"); });
    job.op.uniqueFile = true;
    EXPECT_EQ(job.Run(0), 1);
    EXPECT_EQ(ReadFile(s.dir / "bundle.kxf"), std::vector<uint8_t>({7, 7}));
    EXPECT_EQ(job.Run(0), 0);
    EXPECT_FALSE(job.op.showCounts.load());
    EXPECT_EQ(ReadFile(s.dir / "c.txt"), PatternBytes(300, 3));  // sources stay
    EXPECT_EQ(ReadFile(s.dir / "bundle.kxf"), std::vector<uint8_t>({7, 7}));
    EXPECT_EQ(job.module.outputPath, s.dir / "bundle (2).kxf");
    EXPECT_EQ(job.module.Report().renamed, 1);

    Job back;
    AddFile(&back.tree, s.dir / "bundle (2).kxf");
    bool cancelFolder = true;
    back.module.SetQuestions(
        {}, [&] { return cancelFolder ? std::nullopt : std::optional<fs::path>(s.dir / "restored"); });
    EXPECT_EQ(back.Run(1), 1);
    EXPECT_FALSE(fs::exists(s.dir / "restored"));
    cancelFolder = false;
    EXPECT_EQ(back.Run(1), 0);
    EXPECT_EQ(ReadFile(s.dir / "restored/Docs/x/b.txt"), PatternBytes(200, 2));
    EXPECT_EQ(ReadFile(s.dir / "restored/Docs/a.txt"), PatternBytes(100, 1));
    EXPECT_EQ(ReadFile(s.dir / "restored/c.txt"), PatternBytes(300, 3));
    EXPECT_FALSE(fs::exists(s.dir / "bundle (2).kxf"));  // keepOriginals is 0
}

// A selection that holds what the job could not store as it is (a name that is not UTF-8 and its
// twin, which the selection could not take in; a backslash; a folder too deep for the reader) is
// refused before anything is asked, written or removed, naming the entry; with "replace originals"
// every source stays.
TEST(EncDecModule, WhatCannotBeStoredAsItIsRefusesTheJobBeforeWriting) {
    struct Case {
        const char* what;
        bool uniqueFile;
        std::function<std::string(const fs::path& dir, TVirtualFileTree& tree)> build;
    };
    const auto latin1 = [](const fs::path& dir, TVirtualFileTree& tree) {
        WriteFile(dir / "caf\xe9", PatternBytes(50, 5));
        WriteFile(dir / "caf\xe8", PatternBytes(60, 6));
        AddFile(&tree, dir / "caf\xe9");
        // The twin is shown under the same stand-in name: the selection lists it instead.
        tree.unstorable.push_back(dir / "caf\xe8");
        return (dir / "caf\xe8").string();
    };
    const std::vector<Case> cases = {
        {"latin-1 names, packed", true, latin1},
        {"latin-1 names, each file", false, latin1},
        {"a backslash, packed", true,
         [](const fs::path& dir, TVirtualFileTree& tree) {
             WriteFile(dir / "back\\slash", PatternBytes(70, 7));
             AddFile(&tree, dir / "back\\slash");
             return (dir / "back\\slash").string();
         }},
        {"too deep, packed", true,
         [](const fs::path&, TVirtualFileTree& tree) {
             TVirtualFileTree* node = &tree;
             std::string path;
             for (int i = 0; i <= kxf::kMaxDepth; ++i) {
                 node = node->AddFolder(QString::number(i));
                 path += (i ? "/" : "") + std::to_string(i);
             }
             return path;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Selection s;
        Job job;
        s.Fill(job.tree);
        const std::string entry = c.build(s.dir.path(), job.tree);
        const auto before = testsupport::ListDir(s.dir.path());
        int asked = 0;
        job.module.SetQuestions([&] { return ++asked, std::optional<fs::path>(s.dir / "bundle.kxf"); }, {});
        job.op.uniqueFile = c.uniqueFile;
        job.op.replaceOriginals = true;
        EXPECT_EQ(job.Run(0), 2);
        EXPECT_EQ(asked, 0);
        EXPECT_EQ(job.op.refused.Get().toStdString(), QString::fromStdString(entry).toStdString());
        EXPECT_EQ(testsupport::ListDir(s.dir.path()), before);
        EXPECT_EQ(ReadFile(s.dir / "c.txt"), PatternBytes(300, 3));
        EXPECT_EQ(ReadFile(s.dir / "Docs/x/b.txt"), PatternBytes(200, 2));
    }
}

// A packed job checks the whole selection first and names every entry it refuses in one go, in the
// order the pack meets them (a refused folder stands for what it holds).
TEST(EncDecModule, PackedEncryptionNamesEveryRefusedEntryAtOnce) {
    Selection s;
    Job job;
    s.Fill(job.tree);
    fs::create_directories(s.dir / "bad\\folder");
    WriteFile(s.dir / "bad\\folder/inside.txt", PatternBytes(10, 1));
    TVirtualFileTree* bad = job.tree.folders[0].AddFolder("bad\\folder");
    AddFile(bad, s.dir / "bad\\folder/inside.txt");
    WriteFile(s.dir / "Docs/x/back\\slash", PatternBytes(70, 7));
    AddFile(&job.tree.folders[0].folders[0], s.dir / "Docs/x/back\\slash");
    WriteFile(s.dir / "caf\xe9", PatternBytes(50, 5));
    job.tree.unstorable.push_back(s.dir / "caf\xe9");
    const auto before = testsupport::ListDir(s.dir.path());
    int asked = 0;
    job.module.SetQuestions([&] { return ++asked, std::optional<fs::path>(s.dir / "bundle.kxf"); }, {});
    job.op.uniqueFile = true;
    EXPECT_EQ(job.Run(0), 2);
    EXPECT_EQ(asked, 0);
    std::vector<std::string> named;
    for (const auto& p : job.module.Refused()) named.push_back(p.string());
    EXPECT_EQ(named, std::vector<std::string>({(s.dir / "caf\xe9").string(),
                                               (s.dir / "Docs/x/back\\slash").string(), "Docs/bad\\folder"}));
    EXPECT_EQ(job.op.refused.Get(), QString::fromStdString((s.dir / "caf\xe9").string()));
    EXPECT_EQ(testsupport::ListDir(s.dir.path()), before);

    // A good selection afterwards refuses nothing.
    Job good;
    s.Fill(good.tree);
    good.module.SetQuestions([&] { return std::optional<fs::path>(s.dir / "bundle.kxf"); }, {});
    good.op.uniqueFile = true;
    EXPECT_EQ(good.Run(0), 0);
    EXPECT_TRUE(good.module.Refused().empty());
}

// Per-file encryption refuses, before anything is written and naming every one of them, each name
// that would not come back from its ".kxp" as it is; the good files around them are not touched
// either. A name that fits exactly (251 bytes, 255 with ".kxp") is encrypted and decrypted back.
TEST(EncDecModule, PerFileEncryptionNamesEveryNameItCannotCarryBeforeWriting) {
    struct Name {
        const char* what;
        std::string name;
    };
    const std::vector<Name> refused = {
        {"backslash", "back\\slash.txt"},
        {"newline", "two\nlines.txt"},
        {"C0 control", std::string("bell\x07.txt")},
        {"C1 control", "next\xc2\x85line.txt"},
        {"right-to-left override",
         "bidi\xe2\x80\xae"
         "evil.txt"},
        {"zero-width space", "zero\xe2\x80\x8bwidth.txt"},
        {"left-to-right isolate",
         "iso\xe2\x81\xa6"
         "late.txt"},
        {"252 bytes: 256 with .kxp", std::string(248, 'n') + ".txt"},
        {"not UTF-8", "caf\xe9.txt"},
        {"one of our work-file names", ".velmorant-mine.txt"},
    };
    // Each name alone among good files, then all of them in one selection.
    std::vector<std::vector<Name>> selections;
    for (const auto& n : refused) selections.push_back({n});
    selections.push_back(refused);
    for (const bool mirrored : {false, true}) {
        for (const auto& names : selections) {
            SCOPED_TRACE(std::string(mirrored ? "into a destination folder: " : "beside the sources: ") +
                         (names.size() == 1 ? names[0].what : "all of them"));
            TempDir dir;
            Job job;
            std::vector<std::string> expected;
            WriteFile(dir / "first.txt", PatternBytes(10, 1));
            AddFile(&job.tree, dir / "first.txt");
            for (const auto& n : names) {
                WriteFile(dir / n.name, PatternBytes(20, 2));
                TVirtualFile e;
                e.name = QString::fromStdString(n.name);
                e.sourcePath = dir / n.name;
                ASSERT_EQ(job.tree.AddFile(&e), 0) << n.what;
                // The selection lists a name that is not UTF-8, as the file list does.
                if (n.name == "caf\xe9.txt") job.tree.unstorable.push_back(dir / n.name);
                expected.push_back((dir / n.name).string());
            }
            WriteFile(dir / "last.txt", PatternBytes(30, 3));
            AddFile(&job.tree, dir / "last.txt");
            if (mirrored) job.op.destinationFolder = dir / "out";
            const auto before = testsupport::ListDir(dir.path());
            EXPECT_EQ(job.Run(0), 2);
            std::vector<std::string> named;
            for (const auto& p : job.module.Refused()) named.push_back(p.string());
            std::sort(named.begin(), named.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(named, expected);
            EXPECT_EQ(testsupport::ListDir(dir.path()), before);
            EXPECT_FALSE(fs::exists(dir / "out"));
        }
    }

    // The longest name that fits, and names that only look unusual, go and come back as they are.
    for (const std::string& name : {std::string(247, 'n') + ".txt", std::string("año ñandú.txt"),
                                    std::string("emoji \xf0\x9f\x98\x80.txt")}) {
        TempDir dir;
        Job job;
        WriteFile(dir / name, PatternBytes(40, 4));
        AddFile(&job.tree, dir / name);
        job.op.keepOriginals = true;
        ASSERT_EQ(job.Run(0), 0) << name;
        EXPECT_TRUE(job.module.Refused().empty());
        fs::path kxp = dir / name;
        kxp += ".kxp";
        ASSERT_TRUE(fs::exists(kxp)) << name;
        fs::remove(dir / name);
        Job back;
        AddFile(&back.tree, kxp);
        ASSERT_EQ(back.Run(1), 0) << name;
        EXPECT_EQ(ReadFile(dir / name), PatternBytes(40, 4)) << name;
    }
}

TEST(EncDecModule, PackedFolderThatCannotBeUnpackedEndsTheJobAndKeepsTheSource) {
    // The files are written while the rest is still being decrypted: a file that cannot be placed
    // must end both, with the decryption still holding megabytes for the unpacker.
    Selection s;
    WriteFile(s.dir / "c.txt", PatternBytes(6000000, 3));
    Job job;
    s.Fill(job.tree);
    job.module.SetQuestions([&] { return std::optional<fs::path>(s.dir / "bundle.kxf"); }, {});
    job.op.uniqueFile = true;
    ASSERT_EQ(job.Run(0), 0);

    // A file where a folder goes (a folder where a file goes only moves the file to the next free name).
    fs::create_directories(s.dir / "restored/Docs");
    WriteFile(s.dir / "restored/Docs/x", {7});
    Job back;
    AddFile(&back.tree, s.dir / "bundle.kxf");
    back.module.SetQuestions({}, [&] { return std::optional<fs::path>(s.dir / "restored"); });
    EXPECT_EQ(back.Run(1), 2);
    EXPECT_TRUE(fs::exists(s.dir / "bundle.kxf"));
    // Nothing half-written is left, the user's file is untouched, and the failure names it.
    EXPECT_EQ(ReadFile(s.dir / "restored/Docs/x"), std::vector<uint8_t>{7});
    EXPECT_FALSE(fs::exists(s.dir / "restored/c.txt"));
    EXPECT_EQ(testsupport::ListDir(s.dir / "restored"), std::vector<std::string>({"Docs"}));
    EXPECT_EQ(testsupport::ListDir(s.dir / "restored/Docs"), std::vector<std::string>({"x"}));
    EXPECT_EQ(back.module.Report().failure.file, s.dir / "restored/Docs/x");
    EXPECT_EQ(back.module.Report().written, 0);

    // Cleared, the same file unpacks whole.
    fs::remove_all(s.dir / "restored");
    back.op.keepOriginals = true;
    EXPECT_EQ(back.Run(1), 0);
    EXPECT_EQ(ReadFile(s.dir / "restored/c.txt"), PatternBytes(6000000, 3));
    EXPECT_EQ(ReadFile(s.dir / "restored/Docs/a.txt"), PatternBytes(100, 1));
    EXPECT_TRUE(fs::exists(s.dir / "bundle.kxf"));
}

// A key and a random source that two cipher objects can share exactly.
void FixedKey(FileCipher& c, int32_t* numbers) {
    const int32_t fixed[10] = {912345, 77, 400000001, 3, 65536, 999999937, 12, 5000, 271828, 31415};
    std::copy(std::begin(fixed), std::end(fixed), numbers);
    c.SetRandomSource([state = uint32_t{2463534242}](std::span<uint8_t> out) mutable {
        for (auto& b : out) {
            state ^= state << 13, state ^= state >> 17, state ^= state << 5;
            b = static_cast<uint8_t>(state);
        }
    });
    c.SetKey(nullptr, numbers, &Key());
}

// The streamed pack gives the very file that packing to disk and then encrypting gave, and the
// decryption unpacks it: nested and empty folders, empty files, and a pack over one cipher chunk.
TEST(EncDecModule, StreamedPackIsTheTwoStepFileByteForByte) {
    TempDir dir;
    const fs::path src = dir / "src";
    fs::create_directories(src / "deep/er/est");
    fs::create_directories(src / "hollow");
    WriteFile(src / "big.bin", PatternBytes(20000123, 9));
    WriteFile(src / "deep/empty", {});
    WriteFile(src / "deep/er/est/leaf.txt", PatternBytes(4096, 5));
    WriteFile(src / "deep/er/mid.txt", PatternBytes(70001, 6));
    WriteFile(src / "zero", {});
    Job job;
    auto* deep = job.tree.AddFolder("deep");
    job.tree.AddFolder("hollow");
    deep = &job.tree.folders[0];
    auto* er = deep->AddFolder("er");
    AddFile(er->AddFolder("est"), src / "deep/er/est/leaf.txt");
    AddFile(er, src / "deep/er/mid.txt");
    AddFile(deep, src / "deep/empty");
    AddFile(&job.tree, src / "big.bin");
    AddFile(&job.tree, src / "zero");

    std::atomic<bool> cancel{false};
    std::atomic<int32_t> percent{0};
    const fs::path plain = dir / kxf::kPlainName;
    ASSERT_TRUE(PackFolder(plain, &job.tree, nullptr, &cancel, &percent, 5));
    {
        FileCipher c;
        int32_t numbers[10];
        FixedKey(c, numbers);
        ASSERT_EQ(c.EncryptFile(plain, dir / "two-step.kxf", nullptr), filecipher::kOk);
    }
    PackStream pack(&job.tree, nullptr, &cancel, nullptr, 5);
    ASSERT_TRUE(pack.Measure());
    EXPECT_EQ(pack.Size(), static_cast<int64_t>(fs::file_size(plain)));
    fs::remove(plain);
    {
        FileCipher c;
        int32_t numbers[10];
        FixedKey(c, numbers);
        ASSERT_EQ(c.EncryptStreamToFile(
                      pack.Size(), [&](uint8_t* p, int64_t n) { return pack.Read(p, n); }, kxf::kPlainName,
                      dir / "streamed.kxf", nullptr),
                  filecipher::kOk);
    }
    EXPECT_TRUE(ReadFile(dir / "streamed.kxf") == ReadFile(dir / "two-step.kxf"));
    EXPECT_EQ(testsupport::ListDir(dir.path()),
              std::vector<std::string>({"src", "streamed.kxf", "two-step.kxf"}));

    Job back;
    AddFile(&back.tree, dir / "streamed.kxf");
    back.op.keepOriginals = true;
    back.module.SetQuestions({}, [&] { return std::optional<fs::path>(dir / "out"); });
    ASSERT_EQ(back.Run(1), 0);
    for (const char* f : {"big.bin", "deep/empty", "deep/er/est/leaf.txt", "deep/er/mid.txt", "zero"})
        EXPECT_TRUE(ReadFile(dir / "out" / f) == ReadFile(src / f)) << f;
    EXPECT_TRUE(fs::is_directory(dir / "out/hollow"));
    EXPECT_TRUE(fs::is_empty(dir / "out/hollow"));
}

// A source that changes while the save question is open (after the listing is measured) fails the
// job: the file already at the chosen path stays as it was, nothing is left beside it, and with
// "replace originals" no source is removed. A cancel then ends it as cancelled, the same way.
TEST(EncDecModule, UniqueFileWhoseSourceChangedFailsAndLeavesNothing) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&, EncDecOperation&)> change;
        int32_t result;
    };
    const std::vector<Case> cases = {
        {"grown", [](const fs::path& d, EncDecOperation&) { WriteFile(d / "c.txt", PatternBytes(301, 3)); },
         2},
        {"shrunk",
         [](const fs::path& d, EncDecOperation&) { WriteFile(d / "Docs/a.txt", PatternBytes(99, 1)); }, 2},
        {"vanished", [](const fs::path& d, EncDecOperation&) { fs::remove(d / "Docs/x/b.txt"); }, 2},
        {"cancelled", [](const fs::path&, EncDecOperation& op) { op.abort = true; }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Selection s;
        WriteFile(s.dir / "bundle.kxf", {7, 7});
        Job job;
        s.Fill(job.tree);
        job.module.SetQuestions(
            [&] {
                c.change(s.dir.path(), job.op);
                return std::optional<fs::path>(s.dir / "bundle.kxf");
            },
            {});
        job.op.uniqueFile = true;
        job.op.replaceOriginals = true;
        job.op.mode = 0;
        job.op.tree = &job.tree;
        job.op.done = false;
        job.module.Do();
        job.module.Wait();
        EXPECT_EQ(job.module.Result(), c.result);
        EXPECT_EQ(ReadFile(s.dir / "bundle.kxf"), std::vector<uint8_t>({7, 7}));
        for (const auto& name : testsupport::ListDir(s.dir.path()))
            EXPECT_EQ(name.rfind(".velmorant-", 0), std::string::npos) << name;
        const std::string what = c.what;
        if (what != "vanished") {
            EXPECT_EQ(ReadFile(s.dir / "Docs/x/b.txt"), PatternBytes(200, 2));
        }
        if (what != "shrunk") {
            EXPECT_EQ(ReadFile(s.dir / "Docs/a.txt"), PatternBytes(100, 1));
        }
        if (what != "grown") {
            EXPECT_EQ(ReadFile(s.dir / "c.txt"), PatternBytes(300, 3));
        }
    }
}

TEST(EncDecModule, AnExceptionInsideAJobStillEndsIt) {
    Selection s;
    Job job;
    s.Fill(job.tree);
    job.op.uniqueFile = true;
    job.module.SetQuestions([]() -> std::optional<fs::path> { throw std::runtime_error("dialog failed"); },
                            {});
    EXPECT_EQ(job.Run(0), 2);
    EncDecModule idle;
    EXPECT_EQ(idle.Result(), 0);
}

TEST(EncDecModule, CancelStopsTheJobAndKeepsFinishedFiles) {
    Selection s;
    Job job;
    s.Fill(job.tree);
    job.op.mode = 0;
    job.op.tree = &job.tree;
    job.op.abort = true;  // set before the first file
    job.op.done = false;
    job.module.Do();
    job.module.Wait();
    EXPECT_EQ(job.module.Result(), 1);
    EXPECT_EQ(ReadFile(s.dir / "c.txt"), PatternBytes(300, 3));
    EXPECT_FALSE(fs::exists(s.dir / "c.txt.kxp"));
}

// Every item either finished (source gone, output complete) or untouched (source as it was, no
// output), and no work sibling left behind.
// The bytes of item i of a batch test: small files, the last one as large as asked.
std::vector<uint8_t> ItemBytes(int i, int n, size_t lastSize = 0) {
    const size_t size = (i == n - 1 && lastSize != 0) ? lastSize : static_cast<size_t>(50 + i);
    return PatternBytes(size, static_cast<uint32_t>(i));
}

void ExpectEachItemWholeOrUntouched(const fs::path& dir, int n, size_t lastSize = 0) {
    for (int i = 0; i < n; ++i) {
        const fs::path src = dir / ("f" + std::to_string(i));
        fs::path kxp = src;
        kxp += ".kxp";
        const auto want = ItemBytes(i, n, lastSize);
        if (fs::exists(src)) {
            EXPECT_EQ(ReadFile(src), want) << i;
            EXPECT_FALSE(fs::exists(kxp)) << i;
        } else {
            EXPECT_EQ(Decrypted(kxp), want) << i;
        }
    }
    for (const auto& name : testsupport::ListDir(dir))
        EXPECT_EQ(name.rfind(".velmorant-", 0), std::string::npos) << name;
}

TEST(EncDecModule, AFailedCommitInTheMiddleOfABatchLosesNothing) {
    TempDir dir;
    Job job;
    // The second source's name is as long as an output's may be: when its output's name is taken,
    // the next free name ("... (2).kxp") is longer than a name can be, and the output cannot be put
    // in place.
    const std::string second = "f1" + std::string(249, 'x');
    for (const std::string& name : {std::string("f0"), second, std::string("f2")}) {
        const fs::path src = dir / name;
        WriteFile(src, PatternBytes(50 + name.size() % 7, static_cast<uint32_t>(name.size())));
        AddFile(&job.tree, src);
    }
    fs::create_directories(dir / (second + ".kxp/inside"));
    EXPECT_EQ(job.Run(0), 2);
    EXPECT_FALSE(fs::exists(dir / "f0"));
    EXPECT_EQ(Decrypted(dir / "f0.kxp"), PatternBytes(50 + 2 % 7, 2));
    EXPECT_EQ(ReadFile(dir / second),
              PatternBytes(50 + second.size() % 7, static_cast<uint32_t>(second.size())));
    EXPECT_EQ(ReadFile(dir / "f2"), PatternBytes(50 + 2 % 7, 2));
    EXPECT_TRUE(fs::is_directory(dir / (second + ".kxp/inside")));
    EXPECT_EQ(testsupport::ListDir(dir.path()),
              std::vector<std::string>({"f0.kxp", second, second + ".kxp", "f2"}));
}

TEST(EncDecModule, CancelInTheMiddleOfABatchLeavesEachItemWholeOrUntouched) {
    constexpr int kFiles = 120;
    // The small files go by in a few milliseconds; the large last one keeps the job running long
    // enough for the cancel to land before the end on a busy machine too.
    constexpr size_t kLastSize = size_t{16} << 20;
    for (const int mode : {0, 1}) {
        TempDir dir;
        for (int i = 0; i < kFiles; ++i) {
            const fs::path src = dir / ("f" + std::to_string(i));
            WriteFile(src, ItemBytes(i, kFiles, kLastSize));
            if (mode == 1) {
                fs::path kxp = src;
                kxp += ".kxp";
                ASSERT_EQ(EncryptFileWithKey(src, kxp, Key()), 0);
            }
        }
        const fs::path lastSealed = dir / ("f" + std::to_string(kFiles - 1) + ".kxp");
        const std::vector<uint8_t> lastSealedBytes =
            mode == 1 ? ReadFile(lastSealed) : std::vector<uint8_t>{};
        Job job;
        for (int i = 0; i < kFiles; ++i) {
            fs::path item = dir / ("f" + std::to_string(i));
            if (mode == 1) {
                fs::remove(item);
                item += ".kxp";
            }
            AddFile(&job.tree, item);
        }
        job.op.mode = mode;
        job.op.tree = &job.tree;
        job.op.abort = false;
        job.op.done = false;
        job.module.Do();
        while (job.op.currentCount.load() < 10 && !job.op.done.load()) std::this_thread::yield();
        job.op.abort = true;
        job.module.Wait();
        EXPECT_EQ(job.module.Result(), 1);
        // The nine items complete before the cancel were committed with it; the last was never begun.
        for (int i = 0; i < 9; ++i)
            EXPECT_FALSE(
                fs::exists(dir / (mode == 0 ? "f" + std::to_string(i) : "f" + std::to_string(i) + ".kxp")))
                << i;
        EXPECT_TRUE(fs::exists(dir / (mode == 0 ? "f119" : "f119.kxp")));
        if (mode == 0) {
            ExpectEachItemWholeOrUntouched(dir.path(), kFiles, kLastSize);
            continue;
        }
        // Decryption: each item is either its plain output (source gone) or its untouched source.
        for (int i = 0; i < kFiles; ++i) {
            const fs::path plain = dir / ("f" + std::to_string(i));
            fs::path kxp = plain;
            kxp += ".kxp";
            const auto want = ItemBytes(i, kFiles, kLastSize);
            if (fs::exists(kxp)) {
                EXPECT_FALSE(fs::exists(plain)) << i;
                if (i == kFiles - 1)
                    EXPECT_TRUE(ReadFile(kxp) == lastSealedBytes);  // the one being decrypted at the cancel
                else
                    EXPECT_EQ(Decrypted(kxp), want) << i;
            } else {
                EXPECT_EQ(ReadFile(plain), want) << i;
            }
        }
        for (const auto& name : testsupport::ListDir(dir.path()))
            EXPECT_EQ(name.rfind(".velmorant-", 0), std::string::npos) << name;
    }
}

// The user's own file under an output's name, itself a source of the job: never replaced by that
// output (which takes the next free name), and encrypted and removed as the job asks.
TEST(EncDecModule, ASourceNamedLikeAnOutputIsNeitherReplacedNorLost) {
    TempDir dir;
    WriteFile(dir / "a", PatternBytes(40, 1));
    WriteFile(dir / "a.kxp", PatternBytes(60, 2));  // the user's own file of that name
    Job job;
    AddFile(&job.tree, dir / "a");
    AddFile(&job.tree, dir / "a.kxp");
    EXPECT_EQ(job.Run(0), 0);
    EXPECT_EQ(Decrypted(dir / "a (2).kxp"), PatternBytes(40, 1));
    EXPECT_EQ(Decrypted(dir / "a.kxp.kxp"), PatternBytes(60, 2));
    EXPECT_EQ(testsupport::ListDir(dir.path()), std::vector<std::string>({"a (2).kxp", "a.kxp.kxp"}));
}

}  // namespace
