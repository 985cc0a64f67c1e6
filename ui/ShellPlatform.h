#pragma once
// What the main window asks of the system, behind one interface so that tests can watch it: the
// screen size, the start-up's system message box, starting a program, ending the own process and opening a
// web page or a file. The real one is made by MakeSystemShellPlatform().
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class ShellPlatform {
  public:
    virtual ~ShellPlatform() = default;
    // The primary screen's size; nullopt when it cannot be read.
    virtual std::optional<QSize> ScreenSize() = 0;
    // A modal system message box with one text: only for what goes wrong while the program starts,
    // before its window is shown (a running window shows its messages in its message overlay).
    virtual void SystemMessage(const QString& text) = 0;
    // The own executable's full path.
    virtual QString ExecutablePath() = 0;
    // Starts a program on its own; false when it could not be started.
    virtual bool StartDetached(const QString& program, const QStringList& arguments) = 0;
    // Ends the own process at once with this code. The real one does not return.
    virtual void ExitProcess(int code) = 0;
    // Opens a web page or a file ("file:" URL) with the desktop's program for it. GUI thread. When
    // nothing could open it, the open-failure handler is told, now or once the launcher has ended.
    virtual void OpenUrl(const QString& url) = 0;

    // Receives, on the GUI thread, the URL that OpenUrl could not open. Unset: nobody is told.
    using OpenFailureHandler = std::function<void(const QString& url)>;
    void SetOpenFailureHandler(OpenFailureHandler handler) { openFailure_ = std::move(handler); }

  protected:
    void ReportOpenFailure(const QString& url) {
        // A copy: the handler may replace itself.
        const OpenFailureHandler handler = openFailure_;
        if (handler) handler(url);
    }

  private:
    OpenFailureHandler openFailure_;
};

// Opens pages and files with the desktop's launcher, "xdg-open", found on PATH; a launcher that
// cannot be started or ends with a failure is reported. Without one, the toolkit's own way is tried
// (a desktop portal, a browser named in the environment) and its refusal is reported.
std::unique_ptr<ShellPlatform> MakeSystemShellPlatform();
