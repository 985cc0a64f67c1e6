// Outputs made durable in batches: a batch committed on a thread of its own while the next is made,
// failures that surface later, and jobs of more files than one batch holds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/TempFiles.h"
#include "protect/encdec/Uencdecmodule.h"
#include "protect/vault/BatchCommit.h"
#include "protect/vault/VirtualFileTree.h"
#include "tests/protect/EncDecJob.h"
#include "tests/support/TestDna.h"
#include "tests/support/TestSupport.h"

namespace {
namespace fs = std::filesystem;
using testsupport::ListDir;
using testsupport::PatternBytes;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

bool HiddenWorkFileIn(const fs::path& dir) {
    const auto names = ListDir(dir);
    return std::any_of(names.begin(), names.end(),
                       [](const std::string& n) { return n.rfind(".velmorant-", 0) == 0; });
}

TEST(EncDecBatches, AnOpenSiblingIsPrivateHiddenBesideItsTargetAndGoesUnlessKept) {
    TempDir dir;
    fs::path kept;
    {
        auto work = vault::BatchCommit::OpenSibling(dir / "out.kxp");
        ASSERT_TRUE(work);
        EXPECT_EQ(work->path().parent_path(), dir.path());
        struct stat st {};
        ASSERT_EQ(::fstat(work->fd(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        ASSERT_EQ(::write(work->fd(), "abc", 3), 3);
        EXPECT_TRUE(work->CloseFd());
        EXPECT_EQ(work->fd(), -1);
        EXPECT_EQ(ReadFile(work->path()), std::vector<uint8_t>({'a', 'b', 'c'}));
        auto other = vault::BatchCommit::OpenSibling(dir / "out.kxp");
        ASSERT_TRUE(other);
        EXPECT_NE(other->path(), work->path());
        kept = other->path();
        other->Keep();  // its descriptor still closes with it
    }
    EXPECT_EQ(ListDir(dir.path()), std::vector<std::string>({kept.filename().string()}));
}

// Six outputs in batches of two; the target of one cannot be taken (a folder with something in it).
// Whatever the caller hands over after Add reports a failure is left out, as it is when the
// batch is committed on the caller's thread: everything before the batch that failed is in place and
// counted, nothing from it on, and no work file is left.
TEST(EncDecBatches, AFailedBatchStopsEverythingAfterItInTheBackgroundToo) {
    struct Case {
        bool background;
        int blocked;  // -1: none
        int64_t committed;
    };
    for (const Case c : {Case{false, -1, 6}, Case{true, -1, 6}, Case{false, 2, 2}, Case{true, 2, 2},
                         Case{false, 5, 5}, Case{true, 5, 5}, Case{true, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.background) + " " + std::to_string(c.blocked));
        TempDir dir;
        if (c.blocked >= 0) fs::create_directories(dir / ("t" + std::to_string(c.blocked)) / "inside");
        bool ok = true;
        {
            vault::BatchCommit batch(2, int64_t{1} << 30);
            if (c.background) batch.CommitInBackground();
            for (int i = 0; i < 6 && ok; ++i) {
                const fs::path target = dir / ("t" + std::to_string(i));
                auto work = vault::BatchCommit::OpenSibling(target);
                ASSERT_TRUE(work);
                const auto bytes = PatternBytes(static_cast<size_t>(10 + i), static_cast<uint32_t>(i));
                ASSERT_EQ(::write(work->fd(), bytes.data(), bytes.size()),
                          static_cast<ssize_t>(bytes.size()));
                ASSERT_TRUE(work->CloseFd());
                ok = batch.Add(std::move(*work), target, static_cast<int64_t>(bytes.size()));
            }
            ok = batch.Flush() && ok;
            EXPECT_EQ(ok, c.blocked < 0);
            EXPECT_EQ(batch.Committed(), c.committed);
            if (c.blocked >= 0) {
                EXPECT_FALSE(batch.Flush());  // a failure stays reported
            }
        }
        for (int i = 0; i < 6; ++i) {
            const fs::path target = dir / ("t" + std::to_string(i));
            if (i < c.committed)
                EXPECT_EQ(ReadFile(target),
                          PatternBytes(static_cast<size_t>(10 + i), static_cast<uint32_t>(i)))
                    << i;
            else if (i == c.blocked)
                EXPECT_TRUE(fs::is_directory(target / "inside"));
            else
                EXPECT_FALSE(fs::exists(target)) << i;
        }
        EXPECT_FALSE(HiddenWorkFileIn(dir.path()));
    }
}

// Records what the batch tells one output's placement, in one log shared by the batch's outputs.
class LoggedPlacement : public vault::Placement {
  public:
    LoggedPlacement(std::vector<std::string>& log, std::string name, bool replace)
        : log_(log), name_(std::move(name)), replace_(replace) {}
    bool MayReplace() override { return replace_; }
    void Placed(const fs::path& placed) override {
        log_.push_back(name_ + " placed as " + placed.filename().string());
    }
    void Durable() override { log_.push_back(name_ + " durable"); }

  private:
    std::vector<std::string>& log_;
    std::string name_;
    bool replace_;
};

// With taken names kept: an output goes beside the user's file under the next free name unless its
// placement lets it replace the target; each placement hears where its output went, then that it is
// durable, on the caller's thread or the batch's own. An output that cannot be put in place stops the
// batch: those before it are still placed and durable, nothing after it is heard of.
TEST(EncDecBatches, APlacementHearsWhereItsOutputWentAndWhenItIsDurable) {
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background);
        TempDir dir;
        WriteFile(dir / "taken", PatternBytes(5, 1));
        WriteFile(dir / "mine", PatternBytes(6, 2));
        struct Output {
            const char* name;
            bool replace;
        };
        std::vector<std::string> log;
        bool ok = true;
        {
            vault::BatchCommit batch(3, int64_t{1} << 30);
            batch.KeepExisting();
            if (background) batch.CommitInBackground();
            for (const Output o :
                 {Output{"new", false}, Output{"taken", false}, Output{"mine", true}, Output{"taken", false},
                  Output{"blocked", false}, Output{"after", false}}) {
                auto work = vault::BatchCommit::OpenSibling(dir / o.name);
                ASSERT_TRUE(work);
                ASSERT_EQ(::write(work->fd(), o.name, 3), 3);
                ASSERT_TRUE(work->CloseFd());
                // An output whose work file went cannot be put in place.
                if (std::string(o.name) == "blocked") fs::remove(work->path());
                if (!batch.Add(std::move(*work), dir / o.name, 3,
                               std::make_unique<LoggedPlacement>(log, o.name, o.replace)))
                    ok = false;
            }
            ok = batch.Flush() && ok;
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(log,
                  std::vector<std::string>({"new placed as new", "taken placed as taken (2)",
                                            "mine placed as mine", "new durable", "taken durable",
                                            "mine durable", "taken placed as taken (3)", "taken durable"}));
        EXPECT_EQ(ReadFile(dir / "taken"), PatternBytes(5, 1));
        EXPECT_EQ(ReadFile(dir / "mine"), std::vector<uint8_t>({'m', 'i', 'n'}));
        EXPECT_FALSE(fs::exists(dir / "after"));
        EXPECT_FALSE(HiddenWorkFileIn(dir.path()));
    }
}

using encdectest::Key;

// More files than one batch holds (so the first is committed in the background while the rest are
// enciphered), every cipher object of the job in use. An output that cannot be put in place (under
// its name nor the next free one) fails
// the job: every item before it is finished (its output complete, its source gone), every item from
// it on untouched; nothing else is left behind.
TEST(EncDecBatches, AJobOfManyBatchesLeavesEachItemFinishedOrUntouched) {
    constexpr int kFiles = 1100;
    const auto plain = [](int i) {
        return PatternBytes(static_cast<size_t>(i % 97), static_cast<uint32_t>(i));
    };
    // Blocked in the batch committed in the background, and in the last one, committed in place.
    for (const int blocked : {7, 1050}) {
        SCOPED_TRACE(blocked);
        // The blocked item's name is as long as an output's may be: its output's name is taken (a
        // folder with something in it), and the next free name would be longer than a name can be.
        const auto name = [&](int i) {
            const std::string n = "f" + std::to_string(i);
            return i == blocked ? n + std::string(251 - n.size(), 'x') : n;
        };
        TempDir dir;
        fs::create_directories(dir / "in");
        EncDecOperation op;
        TVirtualFileTree tree;
        for (int i = 0; i < kFiles; ++i) {
            const fs::path src = dir / "in" / name(i);
            WriteFile(src, plain(i));
            TVirtualFile e;
            e.name = QString::fromStdString(src.filename().string());
            e.sourcePath = src;
            tree.files.push_back(e);  // distinct names: the duplicate scan is not under test
        }
        fs::create_directories(dir / "in" / (name(blocked) + ".kxp") / "inside");
        op.dna = Key();
        op.tree = &tree;
        {
            EncDecModule module(&op);
            module.Do();
            module.Wait();
            ASSERT_TRUE(op.done.load());
            EXPECT_EQ(module.Result(), 2);
        }
        // The outputs back, into a folder of their own, by a job of the same kind.
        EncDecOperation back;
        TVirtualFileTree outputs;
        const int finished = blocked;
        for (int i = 0; i < finished; ++i) {
            const fs::path src = dir / "in" / name(i);
            EXPECT_FALSE(fs::exists(src)) << i;
            TVirtualFile e;
            e.name = QString::fromStdString(name(i) + ".kxp");
            e.sourcePath = dir / "in" / (name(i) + ".kxp");
            outputs.files.push_back(e);
        }
        for (int i = finished; i < kFiles; ++i) {
            const fs::path src = dir / "in" / name(i);
            EXPECT_EQ(ReadFile(src), plain(i)) << i;
            if (i == blocked) continue;
            EXPECT_FALSE(fs::exists(dir / "in" / (name(i) + ".kxp"))) << i;
        }
        EXPECT_TRUE(fs::is_directory(dir / "in" / (name(blocked) + ".kxp") / "inside"));
        EXPECT_FALSE(HiddenWorkFileIn(dir / "in"));
        back.dna = Key();
        back.mode = 1;
        back.tree = &outputs;
        back.keepOriginals = true;
        back.destinationFolder = dir / "out";
        EncDecModule module(&back);
        module.Do();
        module.Wait();
        EXPECT_EQ(module.Result(), 0);
        for (int i = 0; i < finished; ++i) EXPECT_EQ(ReadFile(dir / "out" / name(i)), plain(i)) << i;
        EXPECT_EQ(ListDir(dir / "out").size(), static_cast<size_t>(finished));
    }
}

// Decryption beside the items, over many batches, one of whose outputs finds a folder of its name in
// the way: nothing there is replaced, that output takes the next free name, and every item is
// finished (plain file in place, item gone).
TEST(EncDecBatches, ADecryptionOfManyBatchesGoesAroundWhatIsInTheWay) {
    constexpr int kFiles = 1100;
    constexpr int kBlocked = 7;
    const auto plain = [](int i) {
        return PatternBytes(static_cast<size_t>(i % 89), static_cast<uint32_t>(i));
    };
    const auto name = [](int i, const char* ext) { return "f" + std::to_string(i) + ext; };
    TempDir dir;
    TVirtualFileTree tree;
    for (int i = 0; i < kFiles; ++i) {
        WriteFile(dir / name(i, ""), plain(i));
        TVirtualFile e;
        e.name = QString::fromStdString(name(i, ""));
        e.sourcePath = dir / name(i, "");
        tree.files.push_back(e);
    }
    EncDecOperation op;
    op.dna = Key();
    op.tree = &tree;
    {
        EncDecModule module(&op);
        module.Do();
        module.Wait();
        ASSERT_EQ(module.Result(), 0);
    }
    TVirtualFileTree items;
    for (int i = 0; i < kFiles; ++i) {
        ASSERT_FALSE(fs::exists(dir / name(i, "")));
        TVirtualFile e;
        e.name = QString::fromStdString(name(i, ".kxp"));
        e.sourcePath = dir / name(i, ".kxp");
        items.files.push_back(e);
    }
    fs::create_directories(dir / name(kBlocked, "") / "inside");
    EncDecOperation back;
    back.dna = Key();
    back.mode = 1;
    back.tree = &items;
    {
        EncDecModule module(&back);
        module.Do();
        module.Wait();
        ASSERT_TRUE(back.done.load());
        EXPECT_EQ(module.Result(), 0);
        EXPECT_EQ(module.Report().written, kFiles);
        EXPECT_EQ(module.Report().renamed, 1);
    }
    for (int i = 0; i < kFiles; ++i) {
        EXPECT_EQ(ReadFile(dir / (i == kBlocked ? name(i, " (2)") : name(i, ""))), plain(i)) << i;
        EXPECT_FALSE(fs::exists(dir / name(i, ".kxp"))) << i;
    }
    EXPECT_TRUE(fs::is_directory(dir / name(kBlocked, "") / "inside"));
    EXPECT_FALSE(HiddenWorkFileIn(dir.path()));
}

}  // namespace

namespace {

// The folders listed in this run's places file, one per line as written.
std::vector<std::string> PlacesLines() {
    std::vector<std::string> lines;
    const auto bytes = ReadFile(platform::RunDir() / "places");
    std::string line;
    for (const uint8_t b : bytes) {
        if (b == 0) {
            lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(b);
        }
    }
    return lines;
}

// The run keeps a list of the folders it wrote work files in (swept if it dies). Job after job in
// the same two folders, from the run's very start, lists each folder once.
TEST(EncDecBatches, TheRunListsEachOutputFolderOnceHoweverManyJobsWriteThere) {
    platform::EndRun();  // a run that has written nothing yet
    TempDir dir;
    const fs::path a = dir / "a", b = dir / "b";
    fs::create_directories(a);
    fs::create_directories(b);
    const DNA key = testsupport::MakeDna(9);
    for (int i = 0; i < 6; ++i) {
        const fs::path folder = i % 2 == 0 ? b : a;
        const fs::path source = folder / ("f" + std::to_string(i) + ".txt");
        WriteFile(source, PatternBytes(100, static_cast<uint8_t>(i)));
        EncDecOperation op;
        TVirtualFileTree tree;
        TVirtualFile e;
        e.name = QString::fromStdString(source.filename().string());
        e.sourcePath = source;
        ASSERT_EQ(tree.AddFile(&e), 0);
        op.dna = key;
        op.tree = &tree;
        op.keepOriginals = true;
        EncDecModule module(&op);
        module.Do();
        module.Wait();
        ASSERT_EQ(module.Result(), 0);
    }
    auto lines = PlacesLines();
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{a.string(), b.string()}));
}

}  // namespace
