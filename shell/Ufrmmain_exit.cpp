// The exit paths of the main window: the window's close, the close-session command and the system's
// suspend. Each stops every listed thread (platform/Threads.h) and waits for them (bounded, serving
// the GUI thread's hand-overs meanwhile, so a worker blocked in one can finish; those still running
// at the end of the wait are counted in the opt-in log), shuts the data module down (store closed,
// settings written), and only then relaunches or ends the process. The module object itself is left
// to the process's end: a worker that outlived the wait finds it shut down.
#include <QDBusConnection>

#include "platform/Log.h"
#include "platform/TempFiles.h"
#include "platform/Threads.h"
#include "protect/ui/Uframevirtualunits.h"
#include "shell/Ufrmmain.h"
#include "ui/BusyImage.h"
#include "ui/ShellPlatform.h"

void TfrmMain::StopEverything() {
    exiting_ = true;
    ui::busy::StopTurningWithin(this);
    // Every listed thread (workers, engine loops, continuations) is told, then all are waited for
    // together within the one bound.
    platform::RequestStopAllThreads();
    const auto wait = std::chrono::milliseconds(options_.exitWaitMs);
    const std::vector<std::string> late = platform::WaitForAllThreads(wait);
    if (!late.empty()) VLOG_FAILED(static_cast<int>(late.size()));
    if (Tdata* module = Data()) module->Shutdown();
    // Files opened from a unit were extracted into a private folder that must not outlive the run.
    if (frameVirtualUnits != nullptr) frameVirtualUnits->Shutdown();
    platform::EndRun();
}

void TfrmMain::FormCloseQuery() {
    StopEverything();
    platform_.ExitProcess(0);
}

void TfrmMain::btnCloseSessionClick() {
    StopEverything();
    (void)platform_.StartDetached(platform_.ExecutablePath(), {QStringLiteral("CloseSession")});
    platform_.ExitProcess(0);
}

void TfrmMain::PrepareForSleep(bool start) {
    if (start) btnCloseSessionClick();
}

void TfrmMain::onPrepareForSleep(bool start) {
    PrepareForSleep(start);
}

void TfrmMain::ConnectSuspendSignal() {
    // Without a system bus (containers, tests) no suspend notice ever arrives; nothing else changes.
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) return;
    bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                SLOT(onPrepareForSleep(bool)));
}
