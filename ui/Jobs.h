#pragma once
// The one way a screen runs work off the GUI thread and comes back with its result.
//
//   ui::RunJob(owner, [=] { return engine.Slow(x); }, [this](std::optional<int> r) { Show(r); });
//
// The task runs on a worker listed in the thread registry (a TGeneralThread, so the exit paths stop
// and wait for it); the callback then runs on the GUI thread, and only while the owner still exists:
// a screen closed meanwhile gets nothing. A task that throws is logged and gives the callback an empty
// result. A task with no result gives the callback true when it ended normally.
//
// The task must not reach the owner itself (it may be gone by then): it captures what it works on by
// value, or things that outlive the screen. The returned thread may be kept to wait for the task.
#include <QCoreApplication>
#include <QPointer>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/GuiThread.h"
#include "platform/Log.h"
#include "ui/Ugeneralthread.h"

namespace ui {

template <class Task, class Done>
std::shared_ptr<TGeneralThread> RunJob(QObject* owner, Task task, Done done) {
    using Result = std::invoke_result_t<Task&>;
    QPointer<QObject> guard(owner);
    return TGeneralThread::Start([guard, task = std::move(task), done = std::move(done)]() mutable {
        if constexpr (std::is_void_v<Result>) {
            bool ok = false;
            try {
                task();
                ok = true;
            } catch (...) {
                VLOG_CAUGHT();
            }
            // The owner is looked at on the GUI thread only, where it is destroyed.
            platform::PostToGui(qApp, [guard, done = std::move(done), ok]() mutable {
                if (guard) done(ok);
            });
        } else {
            std::optional<Result> result;
            try {
                result.emplace(task());
            } catch (...) {
                VLOG_CAUGHT();
            }
            platform::PostToGui(qApp, [guard, done = std::move(done), result = std::move(result)]() mutable {
                if (guard) done(std::move(result));
            });
        }
    });
}

}  // namespace ui
