#pragma once
// The start of VelmorantDesktop, behind main(): the single-instance rule first (a start that quits
// never opens the store), then the main window's start-up, then the event loop. Any exception that
// escapes the start-up shows the store-failure box and ends with a non-zero code.
#include <chrono>
#include <filesystem>

#include "shell/Ufrmmain.h"
#include "ui/ShellPlatform.h"

class InstanceLock;

struct DesktopStart {
    std::filesystem::path lockFile;
    bool hasArgument = false;  // any command-line argument ("CloseSession" after a relaunch)
    std::chrono::milliseconds waitForOldInstance{5000};
    TfrmMain::Options window;
    bool runEventLoop = true;  // tests stop after the window is shown
};

// A second start of a profile that runs ends with this code (and says so on standard error).
inline constexpr int kAlreadyRunsExitCode = 3;

// 0 after a normal end, 1 when the start-up failed, kAlreadyRunsExitCode for a second start. A lock
// file that cannot be made (its folder cannot be written) is said in a system message box that names
// the folder, and ends with 1.
int RunVelmorantDesktop(ShellPlatform& system, DesktopStart start);

// The start-up's message that a folder cannot be written, naming the folder nearest to `wanted` that
// exists (where the program could not write what it needed). No language is chosen yet at that
// point: the text is in the system's language where the program has a table for it, else English.
QString FolderNotWritableText(const std::filesystem::path& wanted);

// The system as the main window sees it while the program holds its profile's lock: a start of the
// own program (the "Close session" relaunch) inherits the hold, so the lock never falls free between
// the two instances. Everything else goes to `system` unchanged.
class RelaunchHandOver : public ShellPlatform {
  public:
    // What the system could not open is told to this object's handler (the window's).
    RelaunchHandOver(ShellPlatform& system, InstanceLock& lock) : system_(system), lock_(lock) {
        system_.SetOpenFailureHandler([this](const QString& url) { ReportOpenFailure(url); });
    }
    ~RelaunchHandOver() override { system_.SetOpenFailureHandler({}); }
    RelaunchHandOver(const RelaunchHandOver&) = delete;
    RelaunchHandOver& operator=(const RelaunchHandOver&) = delete;
    std::optional<QSize> ScreenSize() override { return system_.ScreenSize(); }
    void SystemMessage(const QString& text) override { system_.SystemMessage(text); }
    QString ExecutablePath() override { return system_.ExecutablePath(); }
    bool StartDetached(const QString& program, const QStringList& arguments) override;
    void ExitProcess(int code) override { system_.ExitProcess(code); }
    void OpenUrl(const QString& url) override { system_.OpenUrl(url); }

  private:
    ShellPlatform& system_;
    InstanceLock& lock_;
};

// The text of the system message box shown when the store cannot be opened.
inline constexpr const char* kStoreFailureText = "No se puede abrir el almacén de datos";
