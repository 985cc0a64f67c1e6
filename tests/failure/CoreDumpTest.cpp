// A crash must not leave the program's secrets on disk, and other processes of the user must not read
// its memory: a process that has marked itself at start leaves no core file when it dies on a
// signal, even with the core limit raised, and /proc shows it as not dumpable. Checked on a forked
// child that has a password in memory, and on the two real programs.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QString>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/ProcessHardening.h"
#include "tests/failure/ChildRun.h"
#include "tests/support/TestSupport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Whom the children run as. /proc tells a process not dumpable only by giving its files to root, so a
// suite that runs as root starts its children as an unprivileged user.
struct RunAs {
    uid_t uid;
    gid_t gid;
};
RunAs ChildUser() {
    constexpr uid_t kNobody = 65534;
    return ::getuid() == 0 ? RunAs{kNobody, kNobody} : RunAs{::getuid(), ::getgid()};
}

// A folder the child user may write its core into; its core lands there (core_pattern "core") or
// where the system's pattern says, and the wait status tells either way.
void OpenToChild(const fs::path& folder) {
    fs::permissions(folder, fs::perms::all);
}

// In a child: the core limit raised as far as it goes (as after "ulimit -c unlimited"), the working
// folder set and the user changed. false when the folder or the user cannot be set.
bool PrepareCrashableChild(const fs::path& folder, RunAs as) {
    rlimit r{RLIM_INFINITY, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_CORE, &r) != 0 && ::getrlimit(RLIMIT_CORE, &r) == 0) {
        r.rlim_cur = r.rlim_max;
        (void)::setrlimit(RLIMIT_CORE, &r);
    }
    if (::chdir(folder.c_str()) != 0) return false;
    if (::getuid() != as.uid) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(as.gid, as.gid, as.gid) != 0 ||
            ::setresuid(as.uid, as.uid, as.uid) != 0)
            return false;
    }
    return true;
}

enum class ProcShows { Dumpable, NotDumpable, Unknown };

// A process not marked, or marked not dumpable, as /proc/<pid>/status shows it to anyone: the owner
// of the file is root for a marked process, while its Uid line names its own user.
ProcShows ProcStatusOf(pid_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/status";
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return ProcShows::Unknown;
    std::ifstream in(path);
    std::string line;
    long uid = -1;
    while (std::getline(in, line))
        if (line.starts_with("Uid:")) uid = std::stol(line.substr(4));
    if (uid <= 0) return ProcShows::Unknown;
    return st.st_uid == 0 ? ProcShows::NotDumpable : ProcShows::Dumpable;
}

std::vector<fs::path> CoreFilesIn(const fs::path& folder) {
    std::vector<fs::path> cores;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().starts_with("core")) cores.push_back(e.path());
    return cores;
}

bool FileHolds(const fs::path& file, const std::string& needle) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    return bytes.find(needle) != std::string::npos;
}

// Waits (bounded, for a loaded machine) until fd has a byte to read; reads it.
bool ReadReady(int fd, std::chrono::milliseconds limit) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(limit.count())) != 1) return false;
    char c = 0;
    return ::read(fd, &c, 1) == 1;
}

struct Pipe {
    int fds[2] = {-1, -1};
    Pipe() { EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0); }
    ~Pipe() {
        for (const int fd : fds)
            if (fd >= 0) ::close(fd);
    }
    int reader() const { return fds[0]; }
    int writer() const { return fds[1]; }
};

// The password as the log-in screen holds it once typed: UTF-16, built at run time so that only the
// child's memory holds it.
QString TypedPassword() {
    QString typed;
    for (const char c : std::string("Xq7-core-canary-9pT")) typed.append(QChar(static_cast<char16_t>(c)));
    return typed;
}
std::string Utf16Bytes(const QString& s) {
    return std::string(reinterpret_cast<const char*>(s.utf16()), static_cast<size_t>(s.size()) * 2);
}

TEST(CoreDumps, CrashAfterAPasswordWasTypedLeavesNoCoreOnceMarked) {
    const RunAs as = ChildUser();
    const struct {
        const char* name;
        bool marked;
    } cases[] = {{"unmarked: the system writes a core holding the password", false},
                 {"marked at start", true}};
    bool systemWritesCores = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A sanitizer build would dump its shadow memory as well: the unmarked case is left out there.
        if (!c.marked && failtest::UnderAddressSanitizer()) continue;
        testsupport::TempDir dir;
        OpenToChild(dir.path());
        Pipe ready;
        const pid_t pid = failtest::StartChild([&] {
            if (!PrepareCrashableChild(dir.path(), as)) return failtest::kChildSetupFailed;
            // As a program started with exec is: a change of user left it unmarked for now.
            ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
            if (c.marked && !platform::DisableCoreDumps()) return failtest::kChildSetupFailed;
            static QString typed;
            typed = TypedPassword();
            if (::write(ready.writer(), "r", 1) != 1) return failtest::kChildSetupFailed;
            for (;;) ::pause();
        });
        ASSERT_GT(pid, 0);
        const bool up = ReadReady(ready.reader(), 60s);
        const ProcShows shown = ProcStatusOf(pid);
        const failtest::ChildResult r = failtest::KillAndReap(pid, SIGABRT);
        ASSERT_TRUE(up) << r.describe();
        ASSERT_EQ(r.signal, SIGABRT) << r.describe();
        const std::vector<fs::path> cores = CoreFilesIn(dir.path());
        if (!c.marked) {
            EXPECT_EQ(shown, ProcShows::Dumpable);
            systemWritesCores = r.coreDumped;
            if (systemWritesCores && !cores.empty()) {
                EXPECT_TRUE(FileHolds(cores.front(), Utf16Bytes(TypedPassword())));
            }
            continue;
        }
        EXPECT_EQ(shown, ProcShows::NotDumpable);
        EXPECT_FALSE(r.coreDumped);
        EXPECT_TRUE(cores.empty());
    }
    if (!systemWritesCores && !failtest::UnderAddressSanitizer())
        std::printf("note: this system wrote no core for the unmarked child either\n");
}

// The real programs, started by an unprivileged user with the core limit raised: each marks itself
// before it is ready.
struct ProgramCase {
    const char* name;
    const char* path;
    std::vector<std::string> args;
    bool waitsForLockFile;  // else for its first line on standard output
};

std::vector<std::string> ChildEnvironment(const fs::path& home) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string v = *e;
        if (v.starts_with("HOME=") || v.starts_with("XDG_") || v.starts_with("TMPDIR=")) continue;
        env.push_back(v);
    }
    env.push_back("HOME=" + home.string());
    env.push_back("TMPDIR=" + home.string());
    env.push_back("QT_QPA_PLATFORM=offscreen");
    return env;
}

TEST(CoreDumps, BothProgramsMarkThemselvesBeforeTheyAreReady) {
    const std::vector<ProgramCase> programs = {
#ifdef VELMORANT_LOCALSERVICE_PROGRAM
        {"local service", VELMORANT_LOCALSERVICE_PROGRAM, {"--port", "0"}, false},
#endif
#ifdef VELMORANT_DESKTOP_PROGRAM
        {"VelmorantDesktop", VELMORANT_DESKTOP_PROGRAM, {}, true},
#endif
    };
    if (programs.empty()) GTEST_SKIP() << "the programs are not part of this build";
    const RunAs as = ChildUser();
    for (const ProgramCase& c : programs) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        OpenToChild(dir.path());
        const fs::path lockFile = dir.path() / "Documents" / "Velmorant" / "VelmorantDesktop.lock";
        std::vector<std::string> argv{c.path};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const std::vector<std::string> env = ChildEnvironment(dir.path());
        // Made before the fork: after it the child only changes its ids and execs.
        std::vector<char*> argvPtrs, envPtrs;
        for (const auto& a : argv) argvPtrs.push_back(const_cast<char*>(a.c_str()));
        for (const auto& e : env) envPtrs.push_back(const_cast<char*>(e.c_str()));
        argvPtrs.push_back(nullptr);
        envPtrs.push_back(nullptr);
        Pipe out;
        const pid_t pid = failtest::StartChild([&] {
            if (!PrepareCrashableChild(dir.path(), as)) return failtest::kChildSetupFailed;
            if (::dup2(out.writer(), STDOUT_FILENO) < 0) return failtest::kChildSetupFailed;
            // A build folder the unprivileged user cannot reach.
            if (::access(argvPtrs[0], X_OK) != 0) return failtest::kChildUnsupported;
            ::execve(argvPtrs[0], argvPtrs.data(), envPtrs.data());
            return 127;
        });
        ASSERT_GT(pid, 0);
        ::close(out.fds[1]);
        out.fds[1] = -1;
        bool up = false;
        if (c.waitsForLockFile) {
            const auto deadline = Clock::now() + 120s;
            // Until the file is made, or the program has ended (looked at without reaping it).
            const auto ended = [pid] {
                siginfo_t info{};
                return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                       info.si_pid == pid;
            };
            while (!(up = fs::exists(lockFile)) && !ended() && Clock::now() < deadline)
                std::this_thread::sleep_for(20ms);
        } else {
            up = ReadReady(out.reader(), 120s);
        }
        const ProcShows shown = ProcStatusOf(pid);
        const failtest::ChildResult r = failtest::KillAndReap(pid, SIGABRT);
        if (r.exited && r.code == failtest::kChildUnsupported)
            GTEST_SKIP() << c.path << " cannot be run by an unprivileged user from where it was built";
        ASSERT_TRUE(up) << r.describe();
        EXPECT_EQ(r.signal, SIGABRT) << r.describe();
        EXPECT_EQ(shown, ProcShows::NotDumpable);
        EXPECT_FALSE(r.coreDumped);
        EXPECT_TRUE(CoreFilesIn(dir.path()).empty());
    }
}

}  // namespace
