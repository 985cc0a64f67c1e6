#include "tests/updater/UpdaterTestSupport.h"

#include <grp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

extern char** environ;

namespace updatertest {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path PlaceTestProgram(const fs::path& folder, const std::string& name) {
    const fs::path to = folder / name;
    fs::copy_file(UPDATER_TEST_PROGRAM, to, fs::copy_options::overwrite_existing);
    fs::permissions(to, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    return to;
}

bool WaitForFile(const fs::path& file, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (!fs::exists(file)) {
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

namespace {

pid_t Spawn(const fs::path& program, const std::vector<std::string>& args,
            std::optional<uid_t> asUser = std::nullopt) {
    std::vector<std::string> all{program.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (asUser) {
        const uid_t id = *asUser;
        const pid_t child = ::fork();
        if (child < 0) throw std::runtime_error("cannot start " + program.string());
        if (child == 0) {
            if (::setgroups(0, nullptr) == 0 && ::setresgid(id, id, id) == 0 && ::setresuid(id, id, id) == 0)
                ::execve(argv[0], argv.data(), environ);
            ::_exit(127);
        }
        return child;
    }
    pid_t pid = -1;
    if (::posix_spawn(&pid, all[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + program.string());
    return pid;
}

std::optional<int> Reap(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) return status;
        if (r < 0 || Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

RunningProgram::RunningProgram(const fs::path& program, const std::vector<std::string>& args,
                               std::optional<uid_t> asUser)
    : program_(program), pid_(Spawn(program, args, asUser)) {}

RunningProgram::~RunningProgram() {
    if (status_) return;
    ::kill(pid_, SIGKILL);
    Reap(pid_, std::chrono::seconds(5));
}

bool RunningProgram::WaitReady() {
    fs::path ready = program_;
    ready += ".ready";
    return WaitForFile(ready, std::chrono::seconds(10));
}

bool RunningProgram::WaitReadyThisCopy() {
    fs::path ready = program_;
    ready += ".ready." + std::to_string(pid_);
    return WaitForFile(ready, std::chrono::seconds(10));
}

bool RunningProgram::Running() {
    if (status_) return false;
    status_ = Reap(pid_, std::chrono::milliseconds(0));
    return !status_;
}

std::optional<int> RunningProgram::WaitExit(std::chrono::milliseconds limit) {
    if (!status_) status_ = Reap(pid_, limit);
    return status_;
}

std::optional<int> RunToEnd(const fs::path& program, const std::vector<std::string>& args) {
    const pid_t pid = Spawn(program, args);
    auto status = Reap(pid, std::chrono::seconds(30));
    if (!status) {
        ::kill(pid, SIGKILL);
        Reap(pid, std::chrono::seconds(5));
    }
    return status;
}

}  // namespace updatertest
