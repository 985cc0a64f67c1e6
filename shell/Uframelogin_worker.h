#pragma once
// Inside TframeLogin only (its Uframelogin_*.cpp files): the one way the screen runs a service call.
#include <QCoreApplication>
#include <QPointer>

#include "platform/GuiThread.h"
#include "platform/Log.h"
#include "shell/Uframelogin.h"
#include "ui/Ugeneralthread.h"

template <class T>
void TframeLogin::RunWorker(std::function<T()> work, std::function<void(std::optional<T>)> done) {
    QPointer<TframeLogin> self(this);
    TGeneralThread::Start([self, work = std::move(work), done = std::move(done)]() mutable {
        std::optional<T> result;
        try {
            result = work();
        } catch (...) {
            VLOG_CAUGHT();
            result.reset();
        }
        // The last hand-over always runs, while the frame exists; it never waits for the GUI thread.
        platform::PostToGui(qApp, [self, done = std::move(done), result = std::move(result)] {
            if (self) done(result);
        });
    });
}
