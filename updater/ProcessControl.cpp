#include "updater/ProcessControl.h"

#include <dirent.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>

namespace updater {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

ProcessHandle::ProcessHandle(ProcessHandle&& other) noexcept : pid_(other.pid_), pidfd_(other.pidfd_) {
    other.pid_ = -1;
    other.pidfd_ = -1;
}

ProcessHandle& ProcessHandle::operator=(ProcessHandle&& other) noexcept {
    if (this != &other) {
        if (pidfd_ >= 0) ::close(pidfd_);
        pid_ = other.pid_;
        pidfd_ = other.pidfd_;
        other.pid_ = -1;
        other.pidfd_ = -1;
    }
    return *this;
}

ProcessHandle::~ProcessHandle() {
    if (pidfd_ >= 0) ::close(pidfd_);
}

namespace {

// Called through syscall(): the C library's declarations are not usable from C++ on every system.
int PidfdOpen(pid_t pid) {
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}
int PidfdSendSignal(int pidfd, int sig) {
    return static_cast<int>(::syscall(SYS_pidfd_send_signal, pidfd, sig, nullptr, 0));
}

// The first line of /proc/<pid>/<file> that starts with `key`, without the key; empty when none.
std::string ProcField(pid_t pid, const char* file, std::string_view key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    std::string line;
    while (std::getline(in, line))
        if (line.starts_with(key)) return line.substr(key.size());
    return {};
}

// The user a process runs as (its real user id), from /proc/<pid>/status; -1 when it cannot be read.
long OwnerOf(pid_t pid) {
    const std::string ids = ProcField(pid, "status", "Uid:");
    try {
        return ids.empty() ? -1 : std::stol(ids);
    } catch (...) {
        return -1;
    }
}

// The executable named by the first word of a process's command line, when the name the kernel keeps
// for it (cut to 15 characters) agrees; empty otherwise.
fs::path ExecutableFromCommandLine(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    std::string first;
    std::getline(in, first, '\0');
    if (first.empty()) return {};
    const std::string kept = ProcField(pid, "comm", "");
    const fs::path exe = first;
    return exe.filename().string().substr(0, 15) == kept ? exe : fs::path{};
}

// The executable of a process, or empty when it cannot be read (a zombie, a kernel thread, a
// process that has just ended). The main program marks itself not dumpable, which hides its
// executable link from every unprivileged process, its own user's too: its command line names it then.
fs::path ExecutableOf(pid_t pid) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
        return ExecutableFromCommandLine(pid);
    if (ec) return {};
    // A program whose file was replaced while it runs (as after an earlier install) shows this suffix.
    static constexpr std::string_view kDeleted = " (deleted)";
    std::string text = exe.string();
    if (text.size() > kDeleted.size() && text.ends_with(kDeleted)) {
        text.resize(text.size() - kDeleted.size());
        exe = text;
    }
    return exe;
}

// Only the programs of the user who runs the updater are its to stop: an updater run by root must
// not end other people's programs.
bool Matches(pid_t pid, std::string_view exeName, const fs::path& onlyFolder) {
    if (OwnerOf(pid) != static_cast<long>(::getuid())) return false;
    const fs::path exe = ExecutableOf(pid);
    if (exe.empty() || exe.filename().string() != exeName) return false;
    return onlyFolder.empty() || exe.parent_path() == onlyFolder;
}

// Ended or a zombie, read from /proc/<pid>/stat (used where no pidfd is available).
bool HasEnded(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    if (!in) return true;
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    const size_t close = stat.rfind(')');  // the name in parentheses may hold blanks
    if (close == std::string::npos || close + 2 >= stat.size()) return true;
    const char state = stat[close + 2];
    return state == 'Z' || state == 'X';
}

bool WaitForEnd(const ProcessHandle& process, std::chrono::milliseconds wait) {
    if (process.pidfd() >= 0) {
        const auto deadline = Clock::now() + wait;
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            pollfd p{process.pidfd(), POLLIN, 0};
            const int n = ::poll(&p, 1, left > 0 ? static_cast<int>(left) : 0);
            if (n > 0) return true;
            if (n == 0 || errno != EINTR) return false;
        }
    }
    const auto deadline = Clock::now() + wait;
    while (!HasEnded(process.pid())) {
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// 0 when sent, otherwise the errno.
int SendSignal(const ProcessHandle& process, int sig) {
    const int rc = process.pidfd() >= 0 ? PidfdSendSignal(process.pidfd(), sig) : ::kill(process.pid(), sig);
    return rc == 0 ? 0 : errno;
}

}  // namespace

std::vector<ProcessHandle> FindProcessesByName(std::string_view exeName, const fs::path& onlyFolder) {
    std::vector<pid_t> ids;
    DIR* dir = ::opendir("/proc");
    if (!dir) return {};
    const pid_t self = ::getpid();
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name = e->d_name;
        if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string_view::npos)
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(std::string(name)));
        if (pid > 0 && pid != self && Matches(pid, exeName, onlyFolder)) ids.push_back(pid);
    }
    ::closedir(dir);
    std::sort(ids.begin(), ids.end());

    std::vector<ProcessHandle> found;
    for (const pid_t pid : ids) {
        const int pidfd = PidfdOpen(pid);
        if (pidfd < 0 && errno == ESRCH) continue;
        // With the pidfd held, check again that the id still names that program.
        if (!Matches(pid, exeName, onlyFolder)) {
            if (pidfd >= 0) ::close(pidfd);
            continue;
        }
        found.emplace_back(pid, pidfd);
    }
    return found;
}

bool StopProcesses(const std::vector<ProcessHandle>& processes, std::chrono::milliseconds wait) {
    // One deadline for all: they are asked together and end side by side.
    std::vector<const ProcessHandle*> left;
    bool ok = true;
    for (const ProcessHandle& p : processes) {
        if (!p.valid()) continue;
        const int err = SendSignal(p, SIGTERM);
        if (err == 0)
            left.push_back(&p);
        else if (err != ESRCH)
            ok = false;
    }
    auto waitAll = [&left](Clock::time_point deadline) {
        std::vector<const ProcessHandle*> still;
        for (const ProcessHandle* p : left) {
            const auto rest = std::max(Clock::duration::zero(), deadline - Clock::now());
            if (!WaitForEnd(*p, std::chrono::duration_cast<std::chrono::milliseconds>(rest)))
                still.push_back(p);
        }
        left.swap(still);
    };
    waitAll(Clock::now() + wait);
    if (left.empty()) return ok;
    for (const ProcessHandle* p : left) {
        const int err = SendSignal(*p, SIGKILL);
        if (err != 0 && err != ESRCH) ok = false;
    }
    waitAll(Clock::now() + wait);
    return ok && left.empty();
}

void StartDetached(const fs::path& program) {
    // Everything the children use is prepared before fork: after it only exec, setsid and _exit run.
    const std::string path = program.string();
    char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
    const pid_t child = ::fork();
    if (child < 0) return;
    if (child == 0) {
        // The middle process ends at once, so the program is adopted by init and never our zombie.
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::setsid();
            ::execv(path.c_str(), argv);
            ::_exit(127);
        }
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace updater
