#include "platform/GuiThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <exception>
#include <stdexcept>
#include <system_error>

#include "platform/Threads.h"

namespace platform {

bool IsGuiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

void RunOnGuiThread(const std::function<void()>& fn) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() == app->thread()) {
        fn();
        return;
    }
    std::exception_ptr error;
    // The closure runs in the GUI thread's event loop while this thread waits for it, so the
    // references it holds stay valid.
    const bool queued = QMetaObject::invokeMethod(
        app,
        [&fn, &error] {
            try {
                fn();
            } catch (...) {
                error = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (!queued) throw std::runtime_error("the GUI thread could not run the call");
    if (error) std::rethrow_exception(error);
}

namespace {

// Queues fn on the GUI thread through the application object, which outlives every screen; the guard
// is only read there, on the thread that destroys the context, so the check cannot race the delete.
void PostGuarded(QPointer<QObject> guard, std::function<void()> fn) {
    QCoreApplication* app = QCoreApplication::instance();
    auto call = [guard, fn = std::move(fn)] {
        if (guard.isNull()) return;
        try {
            fn();
        } catch (...) {
            // A continuation must not throw into the event loop; nothing else can take it.
        }
    };
    if (app == nullptr) {
        call();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(call), Qt::QueuedConnection);
}

}  // namespace

void PostToGui(QObject* context, std::function<void()> fn) {
    if (context == nullptr) return;
    PostGuarded(QPointer<QObject>(context), std::move(fn));
}

}  // namespace platform
