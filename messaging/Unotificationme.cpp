#include "messaging/Unotificationme.h"

#include "messaging/ChatView.h"

KXNotification::KXNotification(ChatView& view) : view_(view) {}

KXNotification::~KXNotification() {
    Stop();
}

bool KXNotification::Push(const Contact& request) {
    {
        std::lock_guard lk(RequestsLock);
        if (!Requests.emplace(request.id_server, request).second) return false;
    }
    reports_.Post([this, copy = request] {
        chatengine::OnGui([&] {
            view_.NotifyCountCallback(1);
            view_.NotificationCallback(0, copy);
        });
    });
    return true;
}

bool KXNotification::Erase(int id) {
    {
        std::lock_guard lk(RequestsLock);
        if (Requests.erase(id) == 0) return false;
    }
    reports_.Post([this, id] {
        Contact erased;
        erased.id_server = id;
        chatengine::OnGui([&] {
            view_.NotifyCountCallback(0);
            view_.NotificationCallback(1, erased);
        });
    });
    return true;
}

bool KXNotification::Exists(int id) {
    std::lock_guard lk(RequestsLock);
    return Requests.count(id) > 0;
}

std::optional<Contact> KXNotification::Get(int id) {
    std::lock_guard lk(RequestsLock);
    auto it = Requests.find(id);
    if (it == Requests.end()) return std::nullopt;
    return it->second;
}

int KXNotification::Count() {
    std::lock_guard lk(RequestsLock);
    return static_cast<int>(Requests.size());
}
