#pragma once
// What the main window asks of the system, behind one interface so that tests can watch it: the
// screen size, the system message box, starting a program, ending the own process and opening a web
// page. The real one is made by MakeSystemShellPlatform().
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class ShellPlatform {
  public:
    virtual ~ShellPlatform() = default;
    // The primary screen's size; nullopt when it cannot be read.
    virtual std::optional<QSize> ScreenSize() = 0;
    // A modal system message box with one text.
    virtual void SystemMessage(const QString& text) = 0;
    // The own executable's full path.
    virtual QString ExecutablePath() = 0;
    // Starts a program on its own; false when it could not be started.
    virtual bool StartDetached(const QString& program, const QStringList& arguments) = 0;
    // Ends the own process at once with this code. The real one does not return.
    virtual void ExitProcess(int code) = 0;
    // Opens a web page in the user's browser.
    virtual void OpenUrl(const QString& url) = 0;
};

std::unique_ptr<ShellPlatform> MakeSystemShellPlatform();
