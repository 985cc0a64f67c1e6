// Jobs of the protected-files engine killed at several points, in forked children: afterwards every
// source is intact or its output complete, and once the next job in that folder or the next
// start-up has run, no work file of ours (plain bytes of the user's files among them) is left.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <random>
#include <set>
#include <thread>

#include "cipher/Ucorezarnith.h"
#include "platform/TempFiles.h"
#include "protect/encdec/Uencdecmodule.h"
#include "protect/vault/PackedFolder.h"
#include "protect/vault/VirtualFileTree.h"
#include "tests/failure/ChildRun.h"
#include "tests/support/TestDna.h"
#include "tests/support/TestSupport.h"

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using failtest::ChildResult;
using failtest::RunInChild;
using testsupport::PatternBytes;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// This program's own private folder, so that what is left in it can be counted.
const fs::path& Runtime() {
    return testsupport::OwnRuntimeDir();
}
const bool kRuntimeSet = !Runtime().empty();

const DNA& Key() {
    static const DNA d = testsupport::MakeDna(2828);
    return d;
}

// The selection: many small files in a few folders and two larger ones.
struct Source {
    std::string rel;
    std::vector<uint8_t> bytes;
};
std::vector<Source> Sources() {
    std::vector<Source> s;
    for (int i = 0; i < 90; ++i)
        s.push_back({"docs/d" + std::to_string(i % 3) + "/f" + std::to_string(i) + ".txt",
                     PatternBytes(20000 + static_cast<size_t>(i) * 997, static_cast<uint32_t>(i + 1))});
    s.push_back({"big1.bin", PatternBytes(6u << 20, 501)});
    s.push_back({"docs/big2.bin", PatternBytes(5u << 20, 502)});
    return s;
}

void WriteSources(const fs::path& dir, const std::vector<Source>& sources) {
    for (const auto& s : sources) {
        fs::create_directories((dir / s.rel).parent_path());
        WriteFile(dir / s.rel, s.bytes);
    }
}

void FillTree(TVirtualFileTree& tree, const fs::path& dir) {
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.is_directory()) {
            tree.AddFolder(QString::fromStdString(e.path().filename().string()));
            FillTree(tree.folders.back(), e.path());
        } else {
            TVirtualFile f;
            f.name = QString::fromStdString(e.path().filename().string());
            f.sourcePath = e.path();
            tree.AddFile(&f);
        }
    }
}

// One job in the calling process (a child): 0 when it ended done.
int RunJob(int mode, bool unique, const fs::path& selection, const fs::path& savePath,
           const fs::path& folder) {
    EncDecOperation op;
    op.dna = Key();
    TVirtualFileTree tree;
    if (fs::is_directory(selection)) {
        FillTree(tree, selection);
    } else {
        TVirtualFile f;
        f.name = QString::fromStdString(selection.filename().string());
        f.sourcePath = selection;
        tree.AddFile(&f);
    }
    EncDecModule module(&op);
    module.SetQuestions([&] { return std::optional<fs::path>(savePath); },
                        [&] { return std::optional<fs::path>(folder); });
    op.uniqueFile = unique;
    op.mode = mode;
    op.tree = &tree;
    module.Do();
    module.Wait();
    return module.Result();
}

// Every regular file below dir, relative.
std::set<std::string> FilesBelow(const fs::path& dir) {
    std::set<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (!it->is_directory()) out.insert(fs::relative(it->path(), dir).string());
    return out;
}

// What a killed run may leave in the private folder until the next start-up: its lock and its
// notes, never a work file.
void ExpectNoWorkFileInPrivateFolder() {
    for (const auto& f : FilesBelow(Runtime())) {
        const std::string name = fs::path(f).filename().string();
        EXPECT_TRUE(name == "lock" || name == "places") << "left in the private folder: " << f;
    }
}

void ExpectNoWorkFileBelow(const fs::path& dir, const std::set<std::string>& allowed) {
    for (const auto& f : FilesBelow(dir)) EXPECT_TRUE(allowed.count(f)) << "left behind: " << f;
}

// A child running job, killed after `delay`; false when it ended before.
bool KillDuring(const std::function<int()>& job, std::chrono::microseconds delay) {
    const pid_t pid = failtest::StartChild(job);
    if (pid <= 0) return false;
    std::this_thread::sleep_for(delay);
    const ChildResult r = failtest::KillAndReap(pid);
    return r.signal == SIGKILL;
}

// How long a whole job takes, measured in a child; the kill points are spread over it.
std::chrono::microseconds Timed(const std::function<int()>& job) {
    const auto start = std::chrono::steady_clock::now();
    const ChildResult r = RunInChild(job);
    EXPECT_TRUE(r.exited && r.code == 0) << r.describe();
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
}

std::vector<std::chrono::microseconds> KillPoints(std::chrono::microseconds whole) {
    const unsigned seed = std::random_device{}();
    std::cout << "kill points seed " << seed << ", whole job " << whole.count() << " us\n";
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> jitter(0.7, 1.3);
    std::vector<std::chrono::microseconds> points;
    for (const double f : {0.02, 0.2, 0.45, 0.7, 0.9})
        points.emplace_back(static_cast<int64_t>(static_cast<double>(whole.count()) * f * jitter(rng)));
    return points;
}

// After each kill: either the next job in the same folder runs, or a start-up does.
enum class Then { kNextJob, kStartUp };

TEST(WorkFilesKilled, OneFileEncryptionKilledLeavesSourcesAndNoPlainPack) {
    const auto sources = Sources();
    TempDir root;
    const fs::path src = root / "src", out = root / "out";
    WriteSources(src, sources);
    fs::create_directories(out);
    const auto job = [&] { return RunJob(0, true, src, out / "bundle.kxf", {}); };
    const auto whole = Timed(job);
    fs::remove(out / "bundle.kxf");
    std::set<std::string> allowed;
    for (const auto& s : sources) allowed.insert("src/" + s.rel);

    int n = 0;
    for (const auto point : KillPoints(whole)) {
        const Then then = n++ % 2 == 0 ? Then::kNextJob : Then::kStartUp;
        SCOPED_TRACE("killed after " + std::to_string(point.count()) + " us");
        const bool killed = KillDuring(job, point);
        for (const auto& s : sources) ASSERT_EQ(ReadFile(src / s.rel), s.bytes) << s.rel;
        if (fs::exists(out / "bundle.kxf")) {
            // Complete: it decrypts and unpacks to the selection.
            const ChildResult r = RunInChild([&] {
                TempDir check;
                if (DecryptFileWithKey(out / "bundle.kxf", check / "pack", Key()) != 0) return 1;
                std::atomic<bool> cancel{false};
                std::atomic<int32_t> percent{0};
                if (!UnpackFolder(check / "pack", check / "tree", &cancel, &percent)) return 2;
                for (const auto& s : sources)
                    if (ReadFile(check / "tree" / s.rel) != s.bytes) return 3;
                return 0;
            });
            EXPECT_TRUE(r.exited && r.code == 0) << "an incomplete output: " << r.describe();
        } else {
            EXPECT_TRUE(killed) << "the job ended but left no output";
        }
        if (then == Then::kNextJob) {
            const ChildResult r = RunInChild([&] { return RunJob(0, true, src, out / "next.kxf", {}); });
            ASSERT_TRUE(r.exited && r.code == 0) << r.describe();
            fs::remove(out / "next.kxf");
        } else {
            ASSERT_TRUE(platform::SweepEndedRuns());
            EXPECT_TRUE(FilesBelow(Runtime()).empty());
        }
        fs::remove(out / "bundle.kxf");
        ExpectNoWorkFileBelow(root.path(), allowed);
        ExpectNoWorkFileInPrivateFolder();
    }
}

TEST(WorkFilesKilled, UnpackKilledLeavesTheSourceOrCompleteFilesOnly) {
    const auto sources = Sources();
    TempDir root;
    const fs::path src = root / "src", out = root / "out";
    WriteSources(src, sources);
    fs::create_directories(out);
    {
        const ChildResult r = RunInChild([&] { return RunJob(0, true, src, root / "bundle.kxf", {}); });
        ASSERT_TRUE(r.exited && r.code == 0) << r.describe();
    }
    fs::remove_all(src);
    const std::vector<uint8_t> bundle = ReadFile(root / "bundle.kxf");
    const auto job = [&] { return RunJob(1, false, out / "bundle.kxf", {}, out / "restored"); };
    const auto reset = [&] {
        fs::remove_all(out / "restored");
        WriteFile(out / "bundle.kxf", bundle);
    };
    reset();
    const auto whole = Timed(job);

    int n = 0;
    for (const auto point : KillPoints(whole)) {
        const Then then = n++ % 2 == 0 ? Then::kNextJob : Then::kStartUp;
        SCOPED_TRACE("killed after " + std::to_string(point.count()) + " us");
        reset();
        KillDuring(job, point);
        std::set<std::string> allowed;
        if (fs::exists(out / "bundle.kxf")) {
            EXPECT_EQ(ReadFile(out / "bundle.kxf"), bundle);
            allowed.insert("bundle.kxf");
        }
        size_t restored = 0;
        for (const auto& s : sources) {
            const fs::path p = out / "restored" / s.rel;
            if (!fs::exists(p)) continue;
            EXPECT_EQ(ReadFile(p), s.bytes) << s.rel << " is there but not complete";
            allowed.insert("restored/" + s.rel);
            ++restored;
        }
        if (!fs::exists(out / "bundle.kxf")) {
            EXPECT_EQ(restored, sources.size()) << "the source went before its output was complete";
        }
        if (then == Then::kNextJob) {
            // The next job writing into the same folders.
            const ChildResult r = RunInChild([&] {
                WriteFile(root / "again.kxf", bundle);
                return RunJob(1, false, root / "again.kxf", {}, out / "restored");
            });
            ASSERT_TRUE(r.exited && r.code == 0) << r.describe();
            for (const auto& s : sources) allowed.insert("restored/" + s.rel);
            // Names taken by the first run's files get " (2)" and so on: all complete.
            for (const auto& f : FilesBelow(out))
                if (f.rfind("restored/", 0) == 0 &&
                    fs::path(f).filename().string().rfind(".velmorant-", 0) != 0)
                    allowed.insert(f);
        } else {
            ASSERT_TRUE(platform::SweepEndedRuns());
            EXPECT_TRUE(FilesBelow(Runtime()).empty());
        }
        ExpectNoWorkFileBelow(out, allowed);
        ExpectNoWorkFileInPrivateFolder();
    }
}

TEST(WorkFilesKilled, PerFileEncryptionKilledLeavesEachSourceOrItsCompleteOutput) {
    const auto sources = Sources();
    TempDir root;
    const fs::path src = root / "src";
    const auto job = [&] { return RunJob(0, false, src, {}, {}); };
    WriteSources(src, sources);
    const auto whole = Timed(job);

    int n = 0;
    for (const auto point : KillPoints(whole)) {
        const Then then = n++ % 2 == 0 ? Then::kNextJob : Then::kStartUp;
        SCOPED_TRACE("killed after " + std::to_string(point.count()) + " us");
        fs::remove_all(src);
        WriteSources(src, sources);
        KillDuring(job, point);
        std::set<std::string> allowed;
        for (const auto& s : sources) {
            const fs::path plain = src / s.rel;
            fs::path kxp = plain;
            kxp += ".kxp";
            if (fs::exists(plain)) {
                EXPECT_EQ(ReadFile(plain), s.bytes) << s.rel;
                allowed.insert(s.rel);
            }
            if (fs::exists(kxp)) {
                allowed.insert(s.rel + ".kxp");
                const ChildResult r = RunInChild([&] {
                    TempDir check;
                    if (DecryptFileWithKey(kxp, check / "plain", Key()) != 0) return 1;
                    return ReadFile(check / "plain") == s.bytes ? 0 : 2;
                });
                EXPECT_TRUE(r.exited && r.code == 0) << s.rel << ": an incomplete output " << r.describe();
            } else {
                EXPECT_TRUE(fs::exists(plain)) << s.rel << " is gone with no output";
            }
        }
        if (then == Then::kNextJob) {
            // The next jobs writing into the same folders: one more file in each.
            for (const auto& dir : {fs::path(), fs::path("docs"), fs::path("docs/d0"), fs::path("docs/d1"),
                                    fs::path("docs/d2")}) {
                WriteFile(src / dir / "next.txt", {1, 2, 3});
                allowed.insert((dir / "next.txt.kxp").string());
            }
            const ChildResult r = RunInChild([&] {
                for (const auto& dir : {fs::path(), fs::path("docs"), fs::path("docs/d0"),
                                        fs::path("docs/d1"), fs::path("docs/d2")})
                    if (const int rc = RunJob(0, false, src / dir / "next.txt", {}, {}); rc != 0) return rc;
                return 0;
            });
            ASSERT_TRUE(r.exited && r.code == 0) << r.describe();
        } else {
            ASSERT_TRUE(platform::SweepEndedRuns());
            EXPECT_TRUE(FilesBelow(Runtime()).empty());
        }
        ExpectNoWorkFileBelow(src, allowed);
        ExpectNoWorkFileInPrivateFolder();
    }
}

}  // namespace
