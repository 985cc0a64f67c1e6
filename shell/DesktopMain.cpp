#include "shell/DesktopMain.h"

#include <QApplication>
#include <cstdio>
#include <exception>

#include "platform/Log.h"
#include "platform/TempFiles.h"
#include "shell/SingleInstance.h"
#include "ui/ShellPlatform.h"
#include "ui/Style.h"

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
        if (DecideStart(lock, start.hasArgument, start.waitForOldInstance) == StartDecision::Quit) {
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
