#include "shell/DesktopMain.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <exception>

#include "platform/Log.h"
#include "platform/TempFiles.h"
#include "shell/LangList.h"
#include "shell/SingleInstance.h"
#include "ui/ShellPlatform.h"
#include "ui/Style.h"
#include "ui/Ulang.h"

namespace {

// The code of the program's table for the system's language; "EN" when it has none.
QString SystemLanguageCode() {
    const QString code = DesktopLanguageCode();
    return code.isEmpty() ? QStringLiteral("EN") : code;
}

}  // namespace

QString FolderNotWritableText(const std::filesystem::path& wanted) {
    std::filesystem::path folder = wanted;
    std::error_code ec;
    while (!folder.empty() && !std::filesystem::exists(folder, ec) && folder != folder.parent_path())
        folder = folder.parent_path();
    const QString key = QStringLiteral(":startup_folder_not_writable:");
    QString head = lang::Lookup(SystemLanguageCode(), key);
    if (head.isEmpty()) head = lang::Lookup(QStringLiteral("EN"), key);
    return head + QLatin1Char('\n') + QString::fromStdString(folder.string());
}

bool RelaunchHandOver::StartDetached(const QString& program, const QStringList& arguments) {
    const bool own = program == system_.ExecutablePath();
    const bool handed = own && lock_.HandOver();
    const bool started = system_.StartDetached(program, arguments);
    if (handed && !started) lock_.TakeBack();
    return started;
}

int RunVelmorantDesktop(ShellPlatform& system, DesktopStart start) {
    try {
        InstanceLock lock(start.lockFile);
        const StartDecision decision = DecideStart(lock, start.hasArgument, start.waitForOldInstance);
        if (decision == StartDecision::CannotLock) {
            std::fprintf(stderr, "VelmorantDesktop cannot make its lock file %s: %s\n",
                         start.lockFile.c_str(), std::strerror(lock.OpenError()));
            system.SystemMessage(FolderNotWritableText(start.lockFile.parent_path()));
            return 1;
        }
        if (decision == StartDecision::Quit) {
            std::fprintf(stderr,
                         "VelmorantDesktop already runs for this profile (%s is held); not started again\n",
                         start.lockFile.c_str());
            return kAlreadyRunsExitCode;
        }
        (void)platform::SweepEndedRuns();  // work files of runs that were killed: plaintext among them
        ApplyStyleSheet();
        RelaunchHandOver windowSystem(system, lock);
        TfrmMain window(windowSystem, std::move(start.window));
        if (!window.FormCreate()) return 1;
        window.show();
        return start.runEventLoop ? QApplication::exec() : 0;
    } catch (...) {
        VLOG_CAUGHT();
        system.SystemMessage(QString::fromUtf8(kStoreFailureText));
        return 1;
    }
}
