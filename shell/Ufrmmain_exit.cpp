// The exit paths of the main window: the window's close, the close-session command and the system's
// suspend. Each stops the worker loops and the busy animations and waits for them (bounded, serving
// the GUI thread's hand-overs meanwhile, so a worker blocked in one can finish), shuts the data module
// down (store closed, settings written), and only then relaunches or ends the process. The module
// object itself is left to the process's end: a worker that outlived the wait finds it shut down.
#include <QDBusConnection>

#include "platform/TempFiles.h"
#include "protect/ui/Uframevirtualunits.h"
#include "shell/Ufrmmain.h"
#include "shell/base/Ugeneralthread.h"
#include "shell/base/Uloadinganimation.h"
#include "shell/base/Ushellplatform.h"

void TfrmMain::StopEverything() {
    exiting_ = true;
    stopLoading->Set();
    TGeneralThread::RequestStopAll();
    const auto wait = std::chrono::milliseconds(options_.exitWaitMs);
    (void)TGeneralThread::WaitAll(wait);
    for (auto& animation : animations_) (void)animation->Wait(wait);
    if (::data != nullptr) ::data->Shutdown();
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
