#include "messaging/Unotificationthread.h"

#include "data/ChatMessages.h"
#include "data/Udatamodule.h"

NotificationsThread::NotificationsThread(Tdata& dm, Callback callback, std::chrono::milliseconds period)
    : dm_(dm), callback_(std::move(callback)), period_(period) {}

NotificationsThread::~NotificationsThread() {
    Stop();
}

void NotificationsThread::Start() {
    if (!callback_) return;
    loop_.Start([this] { Execute(); }, period_);
}

void NotificationsThread::Execute() {
    auto list = dm_.Messages().GetPendingNotifications();
    // Every record is dispatched, also during a stop: the service has them acknowledged already.
    for (auto& n : list) {
        if (!n) continue;
        // One record that cannot be dispatched costs that record only.
        chatengine::RunGuarded([&] { callback_(n.get()); });
    }
}
