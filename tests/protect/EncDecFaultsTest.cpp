// What an encryption or decryption job does when the user's machine works against it: a source that
// changes while it is read, a file the user already has where an output goes, a file gone before its
// turn, a place that cannot be written. Nothing is lost, and the job says which file and why.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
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

// Large enough that the job is still reading it when the change comes (several chunks).
constexpr size_t kBig = 64u << 20;

void Append(const fs::path& p, size_t n) {
    FILE* f = std::fopen(p.c_str(), "ab");
    ASSERT_NE(f, nullptr);
    const auto bytes = PatternBytes(n, 77);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
}

// A source grown or cut while it is encrypted is kept as it now is, whatever the options; its
// output is dropped, and the job neither succeeds nor removes it. Its neighbour is done as usual.
TEST(EncDecFaults, ASourceThatChangesWhileItIsEncryptedIsKeptAndNamed) {
    struct Case {
        const char* what;
        bool grow;
        bool keep;
        bool replace;
        bool packed;
    };
    for (const Case c : {Case{"grown, originals removed", true, false, false, false},
                         Case{"grown, originals replaced", true, false, true, false},
                         Case{"grown, originals kept", true, true, false, false},
                         Case{"cut, originals removed", false, false, false, false},
                         Case{"cut, originals replaced", false, false, true, false},
                         Case{"grown, one packed file", true, true, false, true},
                         Case{"cut, one packed file", false, true, false, true}}) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        WriteFile(dir / "a.txt", PatternBytes(500, 1));
        WriteFile(dir / "big.bin", PatternBytes(kBig, 2));
        Job job;
        // The big file first: the job's progress is per file, so its first move then comes from the
        // big file being read (after the small one it could come before the big one is opened, and a
        // change then is no change to the file the job reads).
        AddFile(&job.tree, dir / "big.bin");
        AddFile(&job.tree, dir / "a.txt");
        job.op.keepOriginals = c.keep;
        job.op.replaceOriginals = c.replace;
        job.op.uniqueFile = c.packed;
        job.module.SetQuestions([&] { return std::optional<fs::path>(dir / "all.kxf"); }, {});
        const auto change = [&] {
            if (c.grow)
                Append(dir / "big.bin", 1 << 20);
            else
                ASSERT_EQ(::truncate((dir / "big.bin").c_str(), kBig / 2), 0);
        };
        EXPECT_EQ(job.Run(0, change), 2);
        const auto now = ReadFile(dir / "big.bin");
        EXPECT_EQ(now.size(), c.grow ? kBig + (1 << 20) : kBig / 2);
        EXPECT_FALSE(fs::exists(dir / "big.bin.kxp"));
        EXPECT_FALSE(fs::exists(dir / "all.kxf"));
        EXPECT_EQ(job.module.Report().changed, std::vector<fs::path>{dir / "big.bin"});
        if (!c.packed) {
            // The file that did not change is done as the options say.
            EXPECT_EQ(Decrypted(c.replace ? dir / "a.txt" : dir / "a.txt.kxp"), PatternBytes(500, 1));
            EXPECT_EQ(fs::exists(dir / "a.txt.kxp"), !c.replace);
            EXPECT_EQ(job.module.Report().written, 1);
        }
    }
}

// Decrypting or unpacking into a folder that holds the user's own file of an output's name: the
// user's file is untouched and the output takes the next free name; the job says how many.
TEST(EncDecFaults, DecryptionAndUnpackingNeverReplaceTheUsersFile) {
    for (bool packed : {false, true}) {
        SCOPED_TRACE(packed ? "unpacking" : "decrypting");
        TempDir dir;
        fs::create_directories(dir / "src/sub");
        WriteFile(dir / "src/notes.md", PatternBytes(300, 3));
        WriteFile(dir / "src/sub/readme.txt", PatternBytes(200, 4));
        {
            Job job;
            AddFile(&job.tree, dir / "src/notes.md");
            job.tree.AddFolder("sub");
            AddFile(&job.tree.folders[0], dir / "src/sub/readme.txt");
            job.op.uniqueFile = packed;
            job.op.keepOriginals = true;
            job.op.destinationFolder = packed ? fs::path() : dir / "enc";
            job.module.SetQuestions([&] { return std::optional<fs::path>(dir / "all.kxf"); }, {});
            ASSERT_EQ(job.Run(0), 0);
        }
        const std::vector<uint8_t> users{'U', 'S', 'E', 'R'};
        fs::create_directories(dir / "out/sub");
        WriteFile(dir / "out/notes.md", users);
        WriteFile(dir / "out/sub/readme.txt", users);
        Job back;
        if (packed) {
            AddFile(&back.tree, dir / "all.kxf");
        } else {
            AddFile(&back.tree, dir / "enc/notes.md.kxp");
            back.tree.AddFolder("sub");
            AddFile(&back.tree.folders[0], dir / "enc/sub/readme.txt.kxp");
            back.op.destinationFolder = dir / "out";
        }
        back.op.keepOriginals = true;
        back.module.SetQuestions({}, [&] { return std::optional<fs::path>(dir / "out"); });
        EXPECT_EQ(back.Run(1), 0);
        EXPECT_EQ(ReadFile(dir / "out/notes.md"), users);
        EXPECT_EQ(ReadFile(dir / "out/sub/readme.txt"), users);
        EXPECT_EQ(ReadFile(dir / "out/notes (2).md"), PatternBytes(300, 3));
        EXPECT_EQ(ReadFile(dir / "out/sub/readme (2).txt"), PatternBytes(200, 4));
        EXPECT_EQ(back.module.Report().renamed, 2);
        EXPECT_EQ(back.module.Report().written, 2);
    }
}

// Encrypting beside a source or into a folder that holds the user's own ".kxp" of an output's name
// (an older encrypted copy the user kept): the user's file is untouched, the output takes the next
// free name, and the job says how many and which. "Replace originals" still puts the encrypted file
// in its own source's place.
TEST(EncDecFaults, EncryptionNeverReplacesTheUsersFile) {
    struct Case {
        const char* what;
        bool intoFolder;
        bool replace;
    };
    const std::vector<uint8_t> users{'O', 'L', 'D'};
    for (const Case c : {Case{"beside the sources", false, false},
                         Case{"replacing the originals", false, true}, Case{"into a folder", true, false}}) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        fs::create_directories(dir / "src/Docs");
        WriteFile(dir / "src/b.txt", PatternBytes(300, 3));
        WriteFile(dir / "src/Docs/a.txt", PatternBytes(100, 1));
        WriteFile(dir / "src/Docs/n.txt", PatternBytes(50, 2));
        const fs::path out = c.intoFolder ? dir / "out" : dir / "src";
        fs::create_directories(out / "Docs");
        WriteFile(out / "b.txt.kxp", users);
        WriteFile(out / "Docs/a.txt.kxp", users);
        WriteFile(out / "Docs/a.txt (2).kxp", users);  // the next name is taken too
        Job job;
        job.tree.AddFolder("Docs");
        AddFile(&job.tree.folders[0], dir / "src/Docs/a.txt");
        AddFile(&job.tree.folders[0], dir / "src/Docs/n.txt");
        AddFile(&job.tree, dir / "src/b.txt");
        job.op.keepOriginals = !c.replace;
        job.op.replaceOriginals = c.replace;
        if (c.intoFolder) job.op.destinationFolder = out;
        ASSERT_EQ(job.Run(0), 0);
        for (const char* kept : {"b.txt.kxp", "Docs/a.txt.kxp", "Docs/a.txt (2).kxp"})
            EXPECT_EQ(ReadFile(out / kept), users) << kept;
        const EncDecModule::Outcome& report = job.module.Report();
        EXPECT_EQ(report.written, 3);
        if (c.replace) {
            // Each encrypted file bears its source's name; nothing else was written.
            EXPECT_EQ(Decrypted(dir / "src/b.txt"), PatternBytes(300, 3));
            EXPECT_EQ(Decrypted(dir / "src/Docs/a.txt"), PatternBytes(100, 1));
            EXPECT_FALSE(fs::exists(out / "b.txt (2).kxp"));
            EXPECT_FALSE(fs::exists(out / "Docs/a.txt (3).kxp"));
        } else {
            EXPECT_EQ(Decrypted(out / "b.txt (2).kxp"), PatternBytes(300, 3));
            EXPECT_EQ(Decrypted(out / "Docs/a.txt (3).kxp"), PatternBytes(100, 1));
            EXPECT_EQ(ReadFile(dir / "src/b.txt"), PatternBytes(300, 3));
        }
        EXPECT_EQ(Decrypted(c.replace ? dir / "src/Docs/n.txt" : out / "Docs/n.txt.kxp"),
                  PatternBytes(50, 2));
        // Replacing the originals, no output stays under another name than its source's.
        std::vector<fs::path> renamed = report.renamedTo;
        std::sort(renamed.begin(), renamed.end());
        if (c.replace) {
            EXPECT_EQ(report.renamed, 0);
            EXPECT_TRUE(renamed.empty());
        } else {
            EXPECT_EQ(report.renamed, 2);
            EXPECT_EQ(renamed, (std::vector<fs::path>{out / "Docs/a.txt (3).kxp", out / "b.txt (2).kxp"}));
        }
    }
}

// A file of a folder job gone before its turn is named in the result with its reason, and so is a
// file that cannot be read; the job goes on with the rest.
TEST(EncDecFaults, AFileGoneBeforeItsTurnIsNamed) {
    TempDir dir;
    WriteFile(dir / "a.txt", PatternBytes(100, 1));
    WriteFile(dir / "gone.txt", PatternBytes(100, 2));
    WriteFile(dir / "z.txt", PatternBytes(100, 3));
    Job job;
    AddFile(&job.tree, dir / "a.txt");
    AddFile(&job.tree, dir / "gone.txt");
    AddFile(&job.tree, dir / "z.txt");
    job.op.keepOriginals = true;
    fs::remove(dir / "gone.txt");
    EXPECT_EQ(job.Run(0), 0);
    ASSERT_EQ(job.module.Report().missed.size(), 1u);
    EXPECT_EQ(job.module.Report().missed[0].first, dir / "gone.txt");
    EXPECT_EQ(job.module.Report().missed[0].second, ENOENT);
    EXPECT_EQ(job.module.Report().written, 2);
}

}  // namespace
