#pragma once
// Run-on-GUI-thread: runs the closure inline when called on the GUI (main) thread or when no
// application object exists; otherwise blocks the calling thread until the GUI thread's event loop
// has run it. An exception thrown by the closure is raised again in the caller.
//
// Never call it while holding a lock that the GUI thread may need, and never from a thread that
// the GUI thread is waiting for.
#include <functional>

class QObject;

namespace platform {

void RunOnGuiThread(const std::function<void()>& fn);
// True where RunOnGuiThread runs inline: on the GUI thread, or anywhere while no application exists.
bool IsGuiThread();

// Posts fn to the GUI thread without waiting; it runs only while context exists.
void PostToGui(QObject* context, std::function<void()> fn);

}  // namespace platform
