#include "tests/failure/ChildRun.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace failtest {
namespace {

using Clock = std::chrono::steady_clock;

// Address space in use now, from /proc/self/status (VmSize, in KiB).
uint64_t AddressSpaceInUse() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with("VmSize:")) {
            std::istringstream fields(line.substr(7));
            uint64_t kib = 0;
            fields >> kib;
            return kib * 1024;
        }
    }
    return 0;
}

ChildLimits pendingLimits;

void Apply(const ChildLimits& limits) {
    // Only the soft limits: LiftLimits() can raise them again for checks after the call.
    if (limits.fileSize > 0) {
        rlimit r{};
        ::getrlimit(RLIMIT_FSIZE, &r);
        r.rlim_cur = limits.fileSize;
        if (::setrlimit(RLIMIT_FSIZE, &r) != 0) ::_exit(kChildSetupFailed);
    }
    if (limits.extraAddressSpace > 0) {
        rlimit r{};
        ::getrlimit(RLIMIT_AS, &r);
        r.rlim_cur = AddressSpaceInUse() + limits.extraAddressSpace;
        if (::setrlimit(RLIMIT_AS, &r) != 0) ::_exit(kChildSetupFailed);
    }
}

[[noreturn]] void ChildBody(const std::function<int()>& fn, const ChildLimits& limits) {
    ::signal(SIGXFSZ, SIG_IGN);
    if (limits.armedByCall)
        pendingLimits = limits;
    else
        Apply(limits);
    int code = 254;
    try {
        code = fn();
    } catch (...) {
        code = 254;
    }
    // _exit: the parent's atexit handlers and buffered streams are not the child's to run.
    ::_exit(code & 0xff);
}

}  // namespace

void ApplyLimits() {
    Apply(pendingLimits);
    pendingLimits = {};
}

void LiftLimits() {
    for (const int resource : {RLIMIT_AS, RLIMIT_FSIZE}) {
        rlimit r{};
        ::getrlimit(resource, &r);
        r.rlim_cur = r.rlim_max;
        ::setrlimit(resource, &r);
    }
}

std::string ChildResult::describe() const {
    if (timedOut) return "timed out";
    if (exited) return "exit " + std::to_string(code);
    return "signal " + std::to_string(signal) + " (" + ::strsignal(signal) + ")";
}

// Waits (up to two seconds) for a moment when no other thread of this process is running. A thread
// forked away in the middle of an allocation leaves the allocator's lock held in the child, which then
// hangs at its first allocation: the sanitizers' allocator takes no care of fork. Threads the parent
// has just started (a service's, say) are the ones still running then.
void WaitForQuietThreads() {
    const std::string self = std::to_string(::gettid());
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    auto running = [&] {
        std::error_code ec;
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
            if (task.path().filename() == self) continue;
            std::ifstream in(task.path() / "stat");
            std::string stat;
            std::getline(in, stat);
            // The state follows the name, which is in parentheses and may hold anything.
            const size_t close = stat.rfind(')');
            if (close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'R') return true;
        }
        return false;
    };
    // Twice in a row, a moment apart: a thread between two runs is not caught asleep as quiet.
    int quiet = 0;
    while (quiet < 2 && Clock::now() < deadline) {
        quiet = running() ? 0 : quiet + 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

pid_t StartChild(const std::function<int()>& fn, const ChildLimits& limits) {
    WaitForQuietThreads();
    const pid_t pid = ::fork();
    if (pid == 0) ChildBody(fn, limits);
    return pid;
}

ChildResult Reap(pid_t pid, std::chrono::milliseconds timeout) {
    ChildResult r;
    if (pid < 0) return r;
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t w = ::waitpid(pid, &status, WNOHANG);
        if (w == pid) {
            r.exited = WIFEXITED(status);
            r.code = r.exited ? WEXITSTATUS(status) : -1;
            r.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            r.coreDumped = WIFSIGNALED(status) && WCOREDUMP(status);
            return r;
        }
        if (w < 0) return r;
        if (Clock::now() >= deadline) {
            r = KillAndReap(pid);
            r.timedOut = true;
            return r;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

ChildResult KillAndReap(pid_t pid, int sig) {
    ::kill(pid, sig);
    return Reap(pid, std::chrono::seconds(30));
}

ChildResult RunInChild(const std::function<int()>& fn, const ChildLimits& limits) {
    return Reap(StartChild(fn, limits), limits.timeout);
}

namespace {

bool WriteText(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && ok;
}

}  // namespace

bool EnterPrivateMountNamespace() {
    if (::unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        // Keep our own ids inside the new user namespace, so files stay ours.
        WriteText("/proc/self/setgroups", "deny");
        if (!WriteText("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1\n") ||
            !WriteText("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1\n"))
            return false;
    }
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool MountSmallTmpfs(const std::filesystem::path& folder, uint64_t bytes) {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    return ::mount("velmorant-test", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

bool UnderAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

}  // namespace failtest
