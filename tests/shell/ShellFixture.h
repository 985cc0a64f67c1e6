#pragma once
// What the shell tests share: a system stand-in that records what the main window asks of it, a
// main window built over a test's own documents folder, and screenshots.
#include <QDialog>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "shell/Uframeconfig.h"
#include "shell/Uframelogin.h"
#include "shell/Ufrmlang.h"
#include "shell/Ufrmmain.h"
#include "tests/support/Controls.h"
#include "tests/support/TestSupport.h"
#include "ui/ShellPlatform.h"
#include "ui/Uwidgets.h"

class FakeShellPlatform : public ShellPlatform {
  public:
    std::optional<QSize> screen = QSize(1024, 768);
    QStringList messages;  // system message boxes, in order
    struct Start {
        QString program;
        QStringList arguments;
    };
    std::vector<Start> starts;
    std::vector<int> exits;
    QStringList urls;
    // Runs when the process would end, before the call returns (tests look at the state there).
    std::function<void()> onExit;

    std::optional<QSize> ScreenSize() override { return screen; }
    void SystemMessage(const QString& text) override { messages << text; }
    QString ExecutablePath() override { return QStringLiteral("/opt/velmorant/VelmorantDesktop"); }
    bool StartDetached(const QString& program, const QStringList& arguments) override {
        starts.push_back({program, arguments});
        return true;
    }
    void ExitProcess(int code) override {
        if (onExit) onExit();
        exits.push_back(code);
    }
    // Opens through the real system seam (the desktop's launcher found on PATH) instead of only
    // recording; what it cannot open is reported as the real one reports it.
    bool useSystemLauncher = false;
    void OpenUrl(const QString& url) override {
        urls << url;
        if (!useSystemLauncher) return;
        if (!real_) {
            real_ = MakeSystemShellPlatform();
            real_->SetOpenFailureHandler([this](const QString& failed) { ReportOpenFailure(failed); });
        }
        real_->OpenUrl(url);
    }

  private:
    std::unique_ptr<ShellPlatform> real_;
};

// A main window over its own documents folder. The language chooser answers chooserAnswer ("" when
// it is closed without a choice) and records that it ran; exit paths wait at most exitWaitMs.
struct ShellWindow {
    explicit ShellWindow(const std::filesystem::path& documents, QString chooserAnswer = QStringLiteral("ES"),
                         int exitWaitMs = 3000);
    ~ShellWindow();
    // The window's start-up, its first run's language chooser answered with this window's answer
    // (and its caption, preset and ES mark recorded).
    bool FormCreate();
    FakeShellPlatform system;
    std::unique_ptr<TfrmMain> window;
    int chooserRuns = 0;
    QString chooserCaption;
    QString chooserPreset;
    bool chooserEsChecked = false;
    QString chooserChecked;  // the code whose radio button was checked when the chooser showed
    std::function<void(TfrmLang&)> onChooser;  // e.g. a screenshot

  private:
    QString chooserAnswer_;
};

// Runs window.FormCreate() with the first run's language chooser answered by `answer`, through the
// test's own ScriptedAnswers when one is installed (the answer is taken back afterwards).
bool FormCreateAnswering(TfrmMain& window, std::function<QString(QDialog& chooser)> answer);
// The same, answered with English.
bool FormCreateInEnglish(TfrmMain& window);

// A control found by its object name under root ("parent/child" looks under the named parent first):
// the one finder of tests/support/Controls.h, under the name these tests have long used.
template <class T = QWidget>
T* Part(const QObject* root, const QString& path) {
    return testsupport::Control<T>(root, path);
}

// The logged-in page of the main window, without the log-in that leads there.
void ShowMainPage(TfrmMain* window);

// Saves the widget's picture as <build>/screenshots/<name>.png and returns the path.
std::filesystem::path SaveScreenshot(QWidget* widget, const std::string& name);
// Lets queued events run for a moment.
void Pump(int ms = 20);
