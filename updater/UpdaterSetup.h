#pragma once
// Where the updater connects to and where it works. The program runs with DefaultSetup(); tests
// pass their own endpoint port, folder and shorter waits.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

namespace updater {

struct UpdaterSetup {
    std::string host = "127.0.0.1";
    uint16_t port = 8080;
    // The updater's own folder: "Updated", the main program and the follow-up program lie in it.
    std::filesystem::path exeFolder;
    std::chrono::milliseconds connectTimeout{10000};
    // Bounds each reply line, each chunk and each line sent.
    std::chrono::milliseconds readTimeout{30000};
    // How long a stopped main program gets after SIGTERM, and again after SIGKILL.
    std::chrono::milliseconds stopWait{5000};
    // When set, only a main program running from this folder is stopped, so that tests never touch
    // a process of the same name elsewhere on the machine.
    std::filesystem::path onlyStopIn;
};

// The program's constants and the folder of the running executable.
UpdaterSetup DefaultSetup();

// Process exit codes. Linux keeps the low 8 bits: a parent sees 999 as 231, 998 as 230, 997 as 229.
inline constexpr int kExitOk = 0;
// An unknown verb, or no connection to the update endpoint.
inline constexpr int kExitRefused = 999;
// Connected, but no complete download: unusable reply, time-out, short transfer or a disk error.
inline constexpr int kExitDownloadFailed = 998;
// No complete download to install, the main program would not stop, or the replacement failed.
inline constexpr int kExitInstallFailed = 997;

}  // namespace updater
