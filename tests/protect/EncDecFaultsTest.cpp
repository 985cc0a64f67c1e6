// What an encryption or decryption job does when the user's machine works against it: a source that
// changes while it is read, a file the user already has where an output goes, a file gone before its
// turn, a place that cannot be written. Nothing is lost, and the job says which file and why.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include "cipher/Ucorezarnith.h"
#include "protect/encdec/Uencdecmodule.h"
#include "protect/vault/PackedFolder.h"
#include "protect/vault/VirtualFileTree.h"
#include "tests/support/TestDna.h"
#include "tests/support/TestSupport.h"

namespace {
namespace fs = std::filesystem;
using testsupport::PatternBytes;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

const DNA& Key() {
    static const DNA d = testsupport::MakeDna(4154);
    return d;
}

std::vector<uint8_t> Decrypted(const fs::path& kxp) {
    TempDir out;
    if (DecryptFileWithKey(kxp, out / "plain", Key()) != 0) return {0xEE};
    return ReadFile(out / "plain");
}

void AddFile(TVirtualFileTree* folder, const fs::path& disk) {
    TVirtualFile e;
    e.name = QString::fromStdString(disk.filename().string());
    e.sourcePath = disk;
    ASSERT_EQ(folder->AddFile(&e), 0);
}

struct Job {
    EncDecOperation op;
    TVirtualFileTree tree;
    EncDecModule module;
    Job() {
        op.dna = Key();
        EncDecModule bound(&op);
        module = bound;
    }
    // Runs the job; during, once the job's progress shows it is reading, calls change (if any).
    int32_t Run(int mode, const std::function<void()>& change = {}) {
        op.mode = mode;
        op.tree = &tree;
        op.abort = false;
        op.done = false;
        module.Do();
        if (change) {
            while (op.percent.load() == 0 && !op.done.load()) std::this_thread::yield();
            EXPECT_FALSE(op.done.load()) << "the job ended before the source could be changed";
            change();
        }
        module.Wait();
        EXPECT_TRUE(op.done.load());
        return module.Result();
    }
};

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
        AddFile(&job.tree, dir / "a.txt");
        AddFile(&job.tree, dir / "big.bin");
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
