#pragma once
// The start of VelmorantDesktop, behind main(): the single-instance rule first (a start that quits
// never opens the store), then the main window's start-up, then the event loop. Any exception that
// escapes the start-up shows the store-failure box and ends with a non-zero code.
#include <chrono>
#include <filesystem>

#include "shell/Ufrmmain.h"

class ShellPlatform;

struct DesktopStart {
    std::filesystem::path lockFile;
    bool hasArgument = false;  // any command-line argument ("CloseSession" after a relaunch)
    std::chrono::milliseconds waitForOldInstance{5000};
    TfrmMain::Options window;
    bool runEventLoop = true;  // tests stop after the window is shown
};

// 0 after a normal end (or a second start that quits), 1 when the start-up failed.
int RunVelmorantDesktop(ShellPlatform& system, DesktopStart start);

// The text of the system message box shown when the store cannot be opened.
inline constexpr const char* kStoreFailureText = "No se puede abrir el almacén de datos";
