#pragma once
// Keeping the program's secrets (passwords as typed, private keys, DNA copies, plaintexts) out of
// crash dumps and away from other processes of the same user.

namespace platform {

// Sets the core limit to 0 (soft and hard, so nothing this process starts can raise it again) and
// marks the process not dumpable: no core file is written when it crashes, and only a privileged
// process may attach to it or read its memory (/proc/<pid>/mem, a debugger). Each program calls it
// first thing in main, before any secret exists; the mark does not survive exec, the limit does.
// True when both took effect.
bool DisableCoreDumps() noexcept;

}  // namespace platform
