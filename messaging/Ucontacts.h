#pragma once
// The contact-list engine: the user's contacts in memory, in step with the local store and the
// service through a polling thread, with the operations that change a relation (add, accept,
// delete, invite). Every report to the chat screen runs on the GUI thread, never under the list
// lock; lookups hand out copies, never pointers into the list.
#include <QString>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "cipher/Dna.h"
#include "data/Ucontactrecord.h"
#include "messaging/EngineThreads.h"
#include "messaging/Ulinkedlist.h"

class ChatView;
class KXNotification;
class Tdata;

class KXContacts {
  public:
    // Loads the list (reporting each contact) before it returns, then starts the polling thread.
    KXContacts(Tdata& dm, KXNotification* notification, ChatView& view, chatengine::EngineTiming timing = {});
    ~KXContacts();
    KXContacts(const KXContacts&) = delete;
    KXContacts& operator=(const KXContacts&) = delete;

    // Brings the list up to date with the store (after asking the service for its contact list).
    void LoadContacts(bool first);

    std::optional<Contact> FindContactById(int id);
    // A copy of the listed record; an empty record (id_server -1) when none.
    Contact GetContactById(int id);
    Contact GetContactAt(int index);
    // The listed contact's DNA when it holds a whole, valid one; nullopt when the name is no
    // listed contact or its key is missing: nothing may be encrypted then.
    std::optional<DNA> GetContactDna(const QString& nick);
    // Held while a contact's key changes, from the service's answer that makes the pair's new key
    // theirs until the listed contact carries it; by a sender from reading a key until the service
    // has answered the text sent under it; and by a file's upload from its last look at the key until
    // the service has answered. So neither a text queued while the pair was apart nor a file under
    // way goes out under the old key once the service has taken the new one (the other side could
    // not read it). Taken only off the GUI thread.
    [[nodiscard]] std::unique_lock<std::mutex> HoldKeys() { return std::unique_lock(keyMutex_); }
    int GetContactsCount();

    void SetNewContactCallback(std::function<void(int)> callback);
    void SetPriorityCallback(std::function<void(int)> callback);

    // The service's code; 0: the contact is listed (and reported when it is new).
    int AddContact(const QString& nickOrEmail);
    int AcceptContact(const Contact& request);
    // true when the service deleted the contact; it then leaves the list.
    bool DeleteContact(const QString& nick);
    int InviteUser(const QString& email);

    std::atomic<bool> ready{false};

    void RequestStop();
    void Stop();

    // Counters for tests and benchmarks.
    uint64_t ReloadsForUnknownIds() const { return unknownReloads_.load(); }

  private:
    void PollingPass();
    void FetchMissingPictures();
    void QueuePicturePass();
    std::function<void(int)> Callback(const std::function<void(int)>& slot);
    // Appends c unless its id is listed; true when appended. Under listMutex.
    bool AppendIfNew(const Contact& c);
    // A listed contact added or accepted again: status 0 and the stored row's key. Under listMutex.
    void TakeRenewedRow(Contact& listed, const Contact& row);

    Tdata& dm_;
    KXNotification* notification;
    ChatView& view_;
    chatengine::EngineTiming timing_;

    Contact lastContact;
    LinkedList contacts;
    std::function<void(int)> newContactCallback;
    std::function<void(int)> priorityCallback;
    std::mutex listMutex;  // contacts, lastContact, the two callbacks
    std::mutex keyMutex_;  // HoldKeys(); taken before listMutex

    // Used by the polling thread only: ids of the status list that a reload did not bring into the
    // store, with the status they had then; reloaded again only when that status changes.
    std::map<int, int> unreachableIds_;
    std::atomic<uint64_t> unknownReloads_{0};

    std::mutex picturesMutex_;
    std::set<int> picturesAsked_;  // one picture request per contact per run
    std::atomic<bool> picturePassQueued_{false};

    // Reports and picture passes, in the order queued.
    chatengine::SerialWorker worker_;
    chatengine::LoopThread pollingThread;
};
