#include "ui/ShellPlatform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QObject>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>
#include <cstdio>
#include <cstdlib>

namespace {

class SystemShellPlatform : public ShellPlatform {
  public:
    std::optional<QSize> ScreenSize() override {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (screen == nullptr) return std::nullopt;
        return screen->size();
    }
    void SystemMessage(const QString& text) override {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Velmorant"), text, QMessageBox::Ok);
        box.exec();
    }
    QString ExecutablePath() override { return QCoreApplication::applicationFilePath(); }
    bool StartDetached(const QString& program, const QStringList& arguments) override {
        return QProcess::startDetached(program, arguments);
    }
    void ExitProcess(int code) override {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    void OpenUrl(const QString& url) override {
        const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (launcher.isEmpty()) {
            if (!QDesktopServices::openUrl(QUrl(url))) ReportOpenFailure(url);
            return;
        }
        // The launcher usually hands the page over and ends at once; it may also stay as long as the
        // program it started. It is left running when this object goes: killing it could end the
        // user's viewer.
        auto* process = new QProcess;
        process->setProgram(launcher);
        process->setArguments({url});
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->setStandardInputFile(QProcess::nullDevice());
        QObject::connect(process, &QProcess::finished, &context_,
                         [this, url](int exitCode, QProcess::ExitStatus status) {
                             if (status != QProcess::NormalExit || exitCode != 0) ReportOpenFailure(url);
                         });
        QObject::connect(process, &QProcess::errorOccurred, &context_, [this, url](QProcess::ProcessError e) {
            if (e == QProcess::FailedToStart) ReportOpenFailure(url);
        });
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError e) {
            if (e == QProcess::FailedToStart) process->deleteLater();
        });
        process->start();
    }

  private:
    // Ends the launchers' reports when this object goes.
    QObject context_;
};

}  // namespace

std::unique_ptr<ShellPlatform> MakeSystemShellPlatform() {
    return std::make_unique<SystemShellPlatform>();
}
