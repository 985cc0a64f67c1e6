#include "messaging/Uimwrittingnotif.h"

#include <cmath>
#include <vector>

#include "data/ContactBook.h"
#include "data/Udatamodule.h"
#include "data/Unotifications.h"

ImWrittingMgr::ImWrittingMgr(Tdata& dm, std::function<void(int, bool)> onTyping,
                             chatengine::EngineTiming timing)
    : dm_(dm), OnTyping(std::move(onTyping)), timing_(std::move(timing)) {
    SweepThread.Start([this] { Sweep(); }, timing_.typingSweep, true);
}

ImWrittingMgr::~ImWrittingMgr() {
    Stop();
}

bool ImWrittingMgr::Expired(double time) const {
    // Whole seconds between the two instants, in either direction.
    const double seconds = std::fabs(timing_.Now() - time) * 86400.0;
    return std::floor(seconds + 1e-6) >= timing_.typingExpirySeconds;
}

void ImWrittingMgr::Update(const BaseNotification* notice) {
    const auto* typing = dynamic_cast<const ImWritingNotification*>(notice);
    if (typing == nullptr) return;
    const int id = dm_.Contacts().GetContactIDByNick(typing->ContactName);
    if (id == -1 || Expired(typing->Date)) return;
    {
        std::lock_guard lk(EntriesLock);
        Entries[id] = typing->Date;
    }
    if (OnTyping) chatengine::OnGui([&] { OnTyping(id, true); });
}

void ImWrittingMgr::Sweep() {
    std::vector<int> expired;
    {
        std::lock_guard lk(EntriesLock);
        for (auto it = Entries.begin(); it != Entries.end();) {
            if (Expired(it->second)) {
                expired.push_back(it->first);
                it = Entries.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const int id : expired) {
        // A notice that came in after the entry was taken out keeps the indicator on.
        chatengine::OnGui([&] {
            {
                std::lock_guard lk(EntriesLock);
                if (Entries.count(id)) return;
            }
            if (OnTyping) OnTyping(id, false);
        });
    }
}

bool ImWrittingMgr::IsTyping(int contactId) {
    std::lock_guard lk(EntriesLock);
    return Entries.count(contactId) > 0;
}
