#pragma once
// Starting and watching the stand-in programs of the updater tests.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace updatertest {

// Copies the stand-in program into folder under name, executable.
std::filesystem::path PlaceTestProgram(const std::filesystem::path& folder, const std::string& name);

// Waits (bounded) until the file exists.
bool WaitForFile(const std::filesystem::path& file, std::chrono::milliseconds limit);

// A user other than root for programs started as someone else; for tests that run as root.
inline constexpr uid_t kOtherUser = 65534;

// A started program, killed and reaped when the object goes away if it still runs. With asUser it
// runs as that user (and group of the same number), which only root can do.
class RunningProgram {
  public:
    RunningProgram(const std::filesystem::path& program, const std::vector<std::string>& args = {},
                   std::optional<uid_t> asUser = std::nullopt);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    pid_t pid() const { return pid_; }
    // For a stand-in sleeper: until its "<name>.ready" file appears.
    bool WaitReady();
    // The same for this copy of the program: until "<name>.ready.<pid>" appears.
    bool WaitReadyThisCopy();
    bool Running();
    // The wait status once it has ended within the limit.
    std::optional<int> WaitExit(std::chrono::milliseconds limit);

  private:
    std::filesystem::path program_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Runs a program to its end (bounded) and returns its wait status.
std::optional<int> RunToEnd(const std::filesystem::path& program, const std::vector<std::string>& args);

}  // namespace updatertest
