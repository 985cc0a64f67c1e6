#pragma once
// Running one call in a forked child under resource limits, as an unlucky user's machine would: too
// little memory (RLIMIT_AS), a full disk (RLIMIT_FSIZE, or a small tmpfs in a private mount
// namespace), or a kill in the middle. The child reports through its exit code, so a terminate or a
// signal in the call shows up as such instead of ending the test program.
//
// The parent must not have started threads the call relies on (a process-wide worker pool, say):
// only the forking thread lives on in the child. The fork waits until the parent's other threads are
// asleep, so that none is forked away holding the allocator's lock.
#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace failtest {

struct ChildLimits {
    // Bytes of address space the child may add to what it has at the fork; 0 for no limit.
    uint64_t extraAddressSpace = 0;
    // Largest file size the child may write; 0 for no limit. SIGXFSZ is ignored, so a write past it
    // fails with EFBIG instead of killing the child.
    uint64_t fileSize = 0;
    // When set, the limits wait until the child calls ApplyLimits(), so that it can first make the
    // inputs and objects of the call under test.
    bool armedByCall = false;
    // How long the child may run before it is killed (the result then says so).
    std::chrono::milliseconds timeout{60000};
};

struct ChildResult {
    bool exited = false;  // ended through exit; code holds the status
    int code = -1;
    int signal = 0;           // the signal that ended it, 0 when it exited
    bool coreDumped = false;  // the system wrote a core of it when the signal ended it
    bool timedOut = false;
    std::string describe() const;
};

// Runs fn in a child; its return value (0..255) becomes the exit code. An exception that escapes fn
// exits with 254.
ChildResult RunInChild(const std::function<int()>& fn, const ChildLimits& limits = {});

// In a child started with armedByCall: the limits take effect now.
void ApplyLimits();

// In a child: back to the limits it had before RunInChild's, for checking a call's result.
void LiftLimits();

// Starts fn in a child and returns its id at once; the caller ends it (KillAndReap) or waits
// (Reap). fn's return value is the exit code.
pid_t StartChild(const std::function<int()>& fn, const ChildLimits& limits = {});
ChildResult Reap(pid_t pid, std::chrono::milliseconds timeout);
ChildResult KillAndReap(pid_t pid, int sig = SIGKILL);

// In a child: a mount namespace of its own (a user namespace too where the process is not
// privileged), with the mounts made private. False where the system does not allow it.
bool EnterPrivateMountNamespace();
// In such a namespace: a tmpfs of `bytes` mounted on the (existing) folder.
bool MountSmallTmpfs(const std::filesystem::path& folder, uint64_t bytes);

// True in a build under AddressSanitizer, where running out of memory is reported and fatal by
// design, so memory-exhaustion cases cannot run.
bool UnderAddressSanitizer();

// Exit codes the child helpers below use for their own failures.
inline constexpr int kChildSetupFailed = 250;
inline constexpr int kChildUnsupported = 251;

}  // namespace failtest
