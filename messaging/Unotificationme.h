#pragma once
// The store of pending friend requests, keyed by the requester's server id. Every change is reported
// to the chat screen, in the order of the changes, by the store's own reporting thread.
#include <map>
#include <mutex>
#include <optional>

#include "data/Ucontactrecord.h"
#include "messaging/EngineThreads.h"

class ChatView;

class KXNotification {
  public:
    explicit KXNotification(ChatView& view);
    ~KXNotification();
    KXNotification(const KXNotification&) = delete;
    KXNotification& operator=(const KXNotification&) = delete;

    // Stores a request not held yet and reports it (count up, then the request). false when the id
    // was held already: nothing is stored or reported twice.
    bool Push(const Contact& request);
    // Removes the request and reports it (count down, then the erased id). false when the id was not
    // held: nothing is reported, so the count never goes below the requests shown.
    bool Erase(int id);
    bool Exists(int id);
    // A copy of the stored request; nullopt when the id is not held.
    std::optional<Contact> Get(int id);
    int Count();

    void RequestStop() { reports_.RequestStop(); }
    void Stop() { reports_.Stop(); }

  private:
    ChatView& view_;
    std::map<int, Contact> Requests;
    std::mutex RequestsLock;
    chatengine::SerialWorker reports_;
};
