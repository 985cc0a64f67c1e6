#pragma once
// Finding, stopping and starting processes through /proc and POSIX calls.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string_view>
#include <vector>

namespace updater {

// A running process found by name. Where the kernel offers it, the handle holds a pidfd, so that the
// signals reach this process even if its id were reused.
class ProcessHandle {
  public:
    ProcessHandle() = default;
    ProcessHandle(pid_t pid, int pidfd) : pid_(pid), pidfd_(pidfd) {}
    ProcessHandle(ProcessHandle&& other) noexcept;
    ProcessHandle& operator=(ProcessHandle&& other) noexcept;
    ~ProcessHandle();

    bool valid() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    int pidfd() const { return pidfd_; }

  private:
    pid_t pid_ = -1;
    int pidfd_ = -1;
};

// Every running process of the caller's own user (its real user id) whose executable file name (the
// name only) equals exeName exactly, the caller's own process excluded, in order of their ids. When
// onlyFolder is not empty, the executable must also lie directly in that folder.
std::vector<ProcessHandle> FindProcessesByName(std::string_view exeName,
                                               const std::filesystem::path& onlyFolder = {});

// SIGTERM to all, up to `wait` for them to end, then SIGKILL to those left and up to `wait` again.
// True once all have ended (a zombie counts as ended), false when one could not be stopped.
bool StopProcesses(const std::vector<ProcessHandle>& processes, std::chrono::milliseconds wait);

// Starts the program without arguments in its own session, not as our child, and does not wait for it.
// A program that is missing or cannot run is not reported.
void StartDetached(const std::filesystem::path& program);

}  // namespace updater
