#pragma once
// Finding, stopping and starting processes through /proc and POSIX calls.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string_view>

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

// The running process with the lowest id whose executable file name (the name only) equals exeName
// exactly, the caller's own process excluded. When onlyFolder is not empty, the executable must also
// lie directly in that folder. An invalid handle when there is none.
ProcessHandle FindProcessByName(std::string_view exeName, const std::filesystem::path& onlyFolder = {});

// SIGTERM, up to `wait` for the process to end, then SIGKILL and up to `wait` again. True once the
// process has ended (a zombie counts as ended), false when it could not be stopped.
bool StopProcess(const ProcessHandle& process, std::chrono::milliseconds wait);

// Starts the program without arguments in its own session, not as our child, and does not wait for it.
// A program that is missing or cannot run is not reported.
void StartDetached(const std::filesystem::path& program);

}  // namespace updater
