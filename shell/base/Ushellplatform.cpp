#include "shell/base/Ushellplatform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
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
    void OpenUrl(const QString& url) override { QDesktopServices::openUrl(QUrl(url)); }
};

}  // namespace

std::unique_ptr<ShellPlatform> MakeSystemShellPlatform() {
    return std::make_unique<SystemShellPlatform>();
}
