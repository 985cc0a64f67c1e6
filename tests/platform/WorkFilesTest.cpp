// The private work folder and the work files of ours beside user files: where the folder may be,
// what refuses it, and which leftovers the sweeps remove (only ours, only when no run owns them).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/AtomicFile.h"
#include "platform/TempFiles.h"
#include "tests/failure/ChildRun.h"
#include "tests/support/TestSupport.h"

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// This program's own private folder, set before anything asks for it.
const fs::path& Runtime() {
    return testsupport::OwnRuntimeDir();
}
const bool kRuntimeSet = !Runtime().empty();

unsigned ModeOf(const fs::path& p) {
    struct stat st {};
    ::lstat(p.c_str(), &st);
    return st.st_mode & 07777;
}

void SetAge(const fs::path& p, time_t seconds) {
    const time_t t = ::time(nullptr) - seconds;
    struct timespec times[2] = {{t, 0}, {t, 0}};
    ::utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// A sibling made by a run of its own (a child), kept: the child ends without its exit path, as a
// killed process would. Returns its name.
std::string SiblingOfEndedRun(const fs::path& dir) {
    const fs::path note = dir / "note.name";
    const auto r = failtest::RunInChild([&] {
        auto w = platform::WorkFile::Sibling(dir, false);
        if (!w) return 1;
        std::ofstream(note) << w->path().filename().string();
        w->Keep();
        return 0;
    });
    EXPECT_TRUE(r.exited && r.code == 0) << r.describe();
    std::string name;
    std::ifstream(note) >> name;
    fs::remove(note);
    return name;
}

// A run that stays alive until killed, with a sibling in each of dirs; its names in order.
struct LiveRun {
    pid_t pid = -1;
    std::vector<std::string> names;
    LiveRun(const std::vector<fs::path>& dirs, const fs::path& scratch) {
        const fs::path note = scratch / "live.name", ready = scratch / "live.ready";
        pid = failtest::StartChild([&] {
            std::ofstream out(note);
            for (const auto& d : dirs) {
                auto w = platform::WorkFile::Sibling(d, false);
                if (!w) return 1;
                out << w->path().filename().string() << "\n";
                w->Keep();
            }
            out.close();
            std::ofstream(ready) << "1";
            ::pause();
            return 0;
        });
        for (int i = 0; i < 5000 && !fs::exists(ready); ++i) std::this_thread::sleep_for(1ms);
        std::ifstream in(note);
        for (std::string n; in >> n;) names.push_back(n);
        fs::remove(note);
        fs::remove(ready);
    }
    ~LiveRun() {
        if (pid > 0) failtest::KillAndReap(pid);
    }
};

// Where the private folder is and what it refuses. Each case in a child of its own: a run keeps
// its folder for its life.
TEST(WorkFiles, PrivateFolderIsOneNobodyElseCanMakeFirst) {
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* what;
        std::function<void(const fs::path& base)> setUp;  // also sets the environment
        const char* expected;                             // below base; nullptr: refused
        bool needsRoot = false;                           // gives a folder to another user
    };
    const auto runtime = [](const fs::path& base) {
        ::setenv("XDG_RUNTIME_DIR", (base / "run").c_str(), 1);
        fs::create_directories(base / "run");
    };
    const auto noRuntime = [](const fs::path& base) {
        ::unsetenv("XDG_RUNTIME_DIR");
        ::setenv("XDG_DATA_HOME", (base / "data").c_str(), 1);
    };
    const Case cases[] = {
        {"runtime folder", runtime, "run/velmorant"},
        {"ours but open to others: closed",
         [&](const fs::path& b) {
             runtime(b);
             fs::create_directory(b / "run/velmorant");
             ::chmod((b / "run/velmorant").c_str(), 0755);
         },
         "run/velmorant"},
        {"a file in its place",
         [&](const fs::path& b) {
             runtime(b);
             WriteFile(b / "run/velmorant", {1});
         },
         nullptr},
        {"a link in its place",
         [&](const fs::path& b) {
             runtime(b);
             fs::create_directory(b / "elsewhere");
             fs::create_directory_symlink(b / "elsewhere", b / "run/velmorant");
         },
         nullptr},
        {"someone else's",
         [&](const fs::path& b) {
             runtime(b);
             fs::create_directory(b / "run/velmorant");
             if (::chown((b / "run/velmorant").c_str(), 54321, 54321) != 0) std::abort();
         },
         nullptr, true},
        {"no runtime folder: the data folder", noRuntime, "data/Velmorant/work"},
        {"no runtime nor data folder: home",
         [](const fs::path& b) {
             ::unsetenv("XDG_RUNTIME_DIR");
             ::unsetenv("XDG_DATA_HOME");
             ::setenv("HOME", (b / "home").c_str(), 1);
             fs::create_directory(b / "home");
         },
         "home/.local/share/Velmorant/work"},
        {"a folder another user made first in the shared temp folder does not matter",
         [&](const fs::path& b) {
             noRuntime(b);
             fs::create_directories(b / "tmp" / ("velmorant-" + std::to_string(::geteuid())));
             ::setenv("TMPDIR", (b / "tmp").c_str(), 1);
             if (::chown((b / "tmp" / ("velmorant-" + std::to_string(::geteuid()))).c_str(), 54321, 54321) !=
                 0)
                 std::abort();
         },
         "data/Velmorant/work", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!root && c.needsRoot) {
            std::cout << "skipped (needs root to give a folder to another user): " << c.what << "\n";
            continue;
        }
        TempDir base;
        const auto r = failtest::RunInChild([&] {
            c.setUp(base.path());
            bool threw = false;
            fs::path got;
            try {
                got = platform::PrivateTempDir();
            } catch (const std::exception&) {
                threw = true;
            }
            if (c.expected == nullptr) {
                // Refused everywhere, and never by an exception where a result can say it.
                if (!threw) return 10;
                bool kxpThrew = false;
                try {
                    platform::KxpFilesDir();
                } catch (const std::exception&) {
                    kxpThrew = true;
                }
                if (!kxpThrew) return 11;
                if (platform::WorkFile::Create()) return 12;
                if (platform::SweepEndedRuns()) return 13;
                return 0;
            }
            if (threw) return 20;
            if (got != base.path() / c.expected) return 21;
            if (ModeOf(got) != 0700) return 22;
            const fs::path kxp = platform::KxpFilesDir();
            if (kxp.parent_path().parent_path() != got || ModeOf(kxp) != 0700) return 23;
            auto w = platform::WorkFile::Create();
            if (!w || w->path().parent_path() != platform::RunDir() || ModeOf(w->path()) != 0600) return 24;
            return 0;
        });
        EXPECT_TRUE(r.exited) << r.describe();
        EXPECT_EQ(r.code, 0) << r.describe();
    }
}

// Which work files beside user files a sweep removes: those of runs that ended (at once), of runs
// nobody here knows (after a minute without writes), older forms by their age; never this run's, a
// running instance's (another profile of the same user), nor anything that only looks alike.
TEST(WorkFiles, SiblingSweepRemovesOnlyWorkFilesNoRunOwns) {
    TempDir dir, scratch;
    const std::string ended = SiblingOfEndedRun(dir.path());
    const std::string endedOld = SiblingOfEndedRun(dir.path());
    LiveRun live({dir.path()}, scratch.path());
    ASSERT_EQ(live.names.size(), 1u);
    auto own = platform::WorkFile::Sibling(scratch.path(), false);
    ASSERT_TRUE(own);
    const std::string ownName = own->path().filename().string();
    fs::rename(own->path(), dir / ownName);
    own->Keep();
    ASSERT_TRUE(platform::IsSiblingWorkName(ended));

    const std::string unknown = ".velmorant-00112233445566aa-0123456789abcdef.part";
    const std::string unknownOld = ".velmorant-00112233445566bb-0123456789abcdef.part";
    struct Case {
        std::string name;
        time_t age;
        bool swept;
    };
    const Case cases[] = {
        {ended, 0, true},  // its run ended: at once
        {endedOld, 3600, true},
        {live.names[0], 2 * 86400, false},  // a running instance's, however old
        {ownName, 2 * 86400, false},        // this run's
        {unknown, 5, false},                // a run nobody here knows, written just now
        {unknownOld, 120, true},
        {".velmorant-Ab12Cd.part", 20 * 60, true},  // the older form of a part file
        {".velmorant-Ab12Ce.part", 5, false},
        {".velmorant-00112233445566aa-0123456789abcdeF.part", 3600, false},  // only looks alike
        {".velmorant-00112233445566aa-0123456789abcdef.partx", 3600, false},
        {"report.txt", 3600, false},
    };
    for (const Case& c : cases) {
        if (!fs::exists(dir / c.name)) WriteFile(dir / c.name, {1, 2, 3});
        SetAge(dir / c.name, c.age);
    }
    // A link and a folder named like ours stay, and so does what the link points at.
    const std::string linkName = ".velmorant-00112233445566cc-0123456789abcdef.part";
    const std::string dirName = ".velmorant-00112233445566dd-0123456789abcdef.part";
    WriteFile(scratch / "target", {9});
    fs::create_symlink(scratch / "target", dir / linkName);
    fs::create_directory(dir / dirName);
    SetAge(dir / linkName, 3600);
    SetAge(dir / dirName, 3600);

    // The next output in that folder sweeps it.
    platform::AtomicOutput out(dir / "report.txt");
    ASSERT_TRUE(out.ok());
    for (const Case& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.swept) << c.name;
    EXPECT_TRUE(fs::is_symlink(dir / linkName));
    EXPECT_EQ(ReadFile(scratch / "target"), std::vector<uint8_t>{9});
    EXPECT_TRUE(fs::is_directory(dir / dirName));
    fs::remove(dir / ownName);
}

// Start-up: the folders of runs that ended go, with their work files in the private folder and the
// siblings they left beside user files; a running instance's stay, whatever its age.
TEST(WorkFiles, StartUpSweepRemovesWhatEndedRunsLeftAndNothingElse) {
    TempDir a, b, scratch;
    const fs::path priv = platform::PrivateTempDir();
    LiveRun live({a.path(), b.path()}, scratch.path());
    ASSERT_EQ(live.names.size(), 2u);
    const fs::path note = scratch / "ended.run";
    const auto r = failtest::RunInChild([&] {
        WriteFile(platform::KxpFilesDir() / "plain.tmp", {1});
        fs::create_directories(platform::RunDir() / "opened-1-abc" / "f-1");
        WriteFile(platform::RunDir() / "opened-1-abc" / "f-1" / "letter.txt", {2});
        for (const auto& d : {a.path(), b.path()}) {
            auto w = platform::WorkFile::Sibling(d, true);
            if (!w || ::write(w->fd(), "plain", 5) != 5) return 1;
            w->Keep();
        }
        std::ofstream(note) << platform::RunDir().string();
        return 0;
    });
    ASSERT_TRUE(r.exited && r.code == 0) << r.describe();
    std::string endedDir;
    std::ifstream(note) >> endedDir;
    ASSERT_TRUE(fs::exists(endedDir));
    ASSERT_EQ(testsupport::ListDir(a.path()).size(), 2u);

    const fs::path ownRun = platform::RunDir();
    // A run folder without its lock is one being made (kept) or one that never got it (swept).
    const fs::path makingRun = priv / "run-00000000000000a1", brokenRun = priv / "run-00000000000000a2";
    fs::create_directory(makingRun);
    fs::create_directory(brokenRun);
    SetAge(brokenRun, 3600);

    EXPECT_TRUE(platform::SweepEndedRuns());
    EXPECT_FALSE(fs::exists(endedDir));
    EXPECT_EQ(testsupport::ListDir(a.path()), std::vector<std::string>{live.names[0]});
    EXPECT_EQ(testsupport::ListDir(b.path()), std::vector<std::string>{live.names[1]});
    EXPECT_TRUE(fs::exists(ownRun / "lock"));
    EXPECT_TRUE(fs::exists(makingRun));
    EXPECT_FALSE(fs::exists(brokenRun));
    size_t runs = 0;
    for (const auto& e : fs::directory_iterator(priv))
        runs += e.path().filename().string().rfind("run-", 0) == 0;
    EXPECT_EQ(runs, 3u) << "this run, the live one and the one being made";
    fs::remove(makingRun);

    // Exit and log-out: this run's folder goes with everything in it.
    WriteFile(platform::KxpFilesDir() / "x.tmp", {3});
    platform::EndRun();
    EXPECT_FALSE(fs::exists(ownRun));
}

}  // namespace
