#include "messaging/Ucontacts.h"

#include <algorithm>
#include <vector>

#include "data/ContactBook.h"
#include "data/Udatamodule.h"
#include "messaging/ChatView.h"
#include "messaging/Unotificationme.h"

using chatengine::OnGui;

KXContacts::KXContacts(Tdata& dm, KXNotification* store, ChatView& view, chatengine::EngineTiming timing)
    : dm_(dm), notification(store), view_(view), timing_(std::move(timing)) {
    chatengine::RunGuarded([&] { LoadContacts(true); });
    ready = true;
    pollingThread.Start([this] { PollingPass(); }, timing_.contactsPeriod);
}

KXContacts::~KXContacts() {
    Stop();
}

void KXContacts::RequestStop() {
    pollingThread.RequestStop();
    worker_.RequestStop();
}

void KXContacts::Stop() {
    RequestStop();
    pollingThread.Stop();
    worker_.Stop();
}

std::function<void(int)> KXContacts::Callback(const std::function<void(int)>& slot) {
    std::lock_guard lk(listMutex);
    return slot;
}

void KXContacts::TakeRenewedRow(Contact& listed, const Contact& row) {
    // Added or accepted again: the pair may have a new key by now (the other side deleted the
    // contact and asked again), which the store already holds. Every text from here on goes under
    // it; the old one is not kept.
    lastContact.statuscon = 0;
    listed.statuscon = 0;
    if (dna::HasValidKeyBytes(row.dna)) listed.dna = row.dna;
}

bool KXContacts::AppendIfNew(const Contact& c) {
    if (contacts.FindById(c.id_server) != nullptr) return false;
    contacts.Append(c);
    return true;
}

void KXContacts::LoadContacts(bool first) {
    (void)dm_.Contacts().GetContacts();
    std::vector<Contact> rows;
    dm_.Contacts().GetContactsFromDb(rows);
    std::sort(rows.begin(), rows.end(),
              [](const Contact& a, const Contact& b) { return a.interaction > b.interaction; });
    std::vector<const Contact*> appended;
    for (const Contact& c : rows) {
        if (pollingThread.StopRequested()) break;
        bool added = false;
        {
            std::lock_guard lk(listMutex);
            added = AppendIfNew(c);
        }
        if (!added) continue;
        appended.push_back(&c);
    }
    // One hand-over for the whole batch: a thousand contacts cost one wait for the GUI thread.
    if (!appended.empty()) {
        OnGui([&] {
            for (const Contact* c : appended) chatengine::RunGuarded([&] { view_.ContactsCallback(0, *c); });
        });
        if (!first) {
            const auto added = Callback(newContactCallback);
            if (added)
                for (const Contact* c : appended) chatengine::RunGuarded([&] { added(c->id_server); });
        }
    }
    ready = true;
    QueuePicturePass();
}

void KXContacts::PollingPass() {
    // Friend requests: a request already held is neither pushed nor its picture fetched again.
    if (notification != nullptr) {
        const auto requests = dm_.Contacts().GetPendingContactRequests(
            [this](int32_t id) { return !notification->Exists(id); });
        for (const Contact& r : requests)
            if (!notification->Exists(r.id_server)) notification->Push(r);
    }
    if (pollingThread.StopRequested()) return;

    auto [statuses, code] = dm_.Contacts().GetStatusContacts();
    if (code != 0) return;
    bool reloaded = false;
    for (const Contact& s : statuses) {
        if (pollingThread.StopRequested()) return;
        std::optional<int> listed;
        {
            std::lock_guard lk(listMutex);
            if (const ContactNode* n = contacts.FindById(s.id_server)) listed = n->contact.statuscon;
        }
        if (!listed) {
            // An id that a reload could not store (a removed contact, a key that cannot be had) is
            // not reloaded for again until its status changes: one reload, not one per second.
            auto it = unreachableIds_.find(s.id_server);
            if (it != unreachableIds_.end() && it->second == s.statuscon) continue;
            if (!reloaded) {
                reloaded = true;
                unknownReloads_.fetch_add(1);
                LoadContacts(false);
            }
            {
                std::lock_guard lk(listMutex);
                if (const ContactNode* n = contacts.FindById(s.id_server)) listed = n->contact.statuscon;
            }
            if (!listed) {
                unreachableIds_[s.id_server] = s.statuscon;
                continue;
            }
            unreachableIds_.erase(s.id_server);
        }
        if (*listed != s.statuscon) {
            dm_.Contacts().UpdateStatusContactInDb(s.id_server, s.statuscon);
            std::lock_guard lk(listMutex);
            if (ContactNode* n = contacts.FindById(s.id_server)) n->contact.statuscon = s.statuscon;
        }
    }
}

void KXContacts::QueuePicturePass() {
    if (picturePassQueued_.exchange(true)) return;
    worker_.Post([this] {
        picturePassQueued_ = false;
        FetchMissingPictures();
    });
}

void KXContacts::FetchMissingPictures() {
    for (;;) {
        if (worker_.StopRequested()) return;
        QString nick;
        int id = -1;
        {
            std::lock_guard pl(picturesMutex_);
            std::lock_guard lk(listMutex);
            for (int i = 0; i < contacts.Count(); ++i) {
                const Contact& c = contacts.Get(i)->contact;
                if (c.image.width() != 0 || picturesAsked_.count(c.id_server)) continue;
                picturesAsked_.insert(c.id_server);
                nick = c.nick;
                id = c.id_server;
                break;
            }
        }
        if (id == -1) return;
        const auto picture = dm_.Contacts().GetContactData(nick);
        if (!picture || picture->width() == 0) continue;
        dm_.Contacts().UpdateContactImageInDb(*picture, nick);
        std::optional<Contact> copy;
        {
            std::lock_guard lk(listMutex);
            if (ContactNode* n = contacts.FindById(id)) {
                n->contact.image = *picture;
                copy = n->contact;
            }
        }
        if (copy) OnGui([&] { view_.UpdateCallback(0, *copy); });
    }
}

std::optional<Contact> KXContacts::FindContactById(int id) {
    std::lock_guard lk(listMutex);
    if (const ContactNode* n = contacts.FindById(id)) return n->contact;
    return std::nullopt;
}

Contact KXContacts::GetContactById(int id) {
    return FindContactById(id).value_or(Contact());
}

Contact KXContacts::GetContactAt(int index) {
    std::lock_guard lk(listMutex);
    if (const ContactNode* n = contacts.Get(index)) return n->contact;
    return Contact();
}

std::optional<DNA> KXContacts::GetContactDna(const QString& nick) {
    if (nick.isEmpty()) return std::nullopt;
    const int32_t id = dm_.Contacts().GetContactIDByNick(nick);
    if (id == -1) return std::nullopt;
    std::lock_guard lk(listMutex);
    const ContactNode* n = contacts.FindById(id);
    if (n == nullptr || dna::IsZero(n->contact.dna) || !dna::HasValidKeyBytes(n->contact.dna))
        return std::nullopt;
    return n->contact.dna;
}

int KXContacts::GetContactsCount() {
    std::lock_guard lk(listMutex);
    return contacts.Count();
}

void KXContacts::SetNewContactCallback(std::function<void(int)> callback) {
    std::lock_guard lk(listMutex);
    newContactCallback = std::move(callback);
}

void KXContacts::SetPriorityCallback(std::function<void(int)> callback) {
    std::lock_guard lk(listMutex);
    priorityCallback = std::move(callback);
}

int KXContacts::AddContact(const QString& nickOrEmail) {
    std::unique_ptr<Contact> row;
    bool added = false;
    {
        const auto keys = HoldKeys();
        const int r = dm_.Contacts().AddContact(nickOrEmail);
        if (r != 0) return r;
        row = dm_.Contacts().GetContactFromDb(nickOrEmail);
        if (row->id_server == -1) return r;
        std::lock_guard lk(listMutex);
        lastContact = *row;
        added = AppendIfNew(*row);
        if (!added) TakeRenewedRow(contacts.FindById(row->id_server)->contact, *row);
    }
    if (added) {
        worker_.Post([this, copy = *row] {
            OnGui([&] { view_.ContactsCallback(0, copy); });
            if (const auto up = Callback(priorityCallback)) OnGui([&] { up(copy.id_server); });
        });
        if (const auto added_ = Callback(newContactCallback))
            chatengine::RunGuarded([&] { added_(row->id_server); });
        QueuePicturePass();
    } else {
        dm_.Contacts().UpdateStatusContactInDb(row->id_server, 0);
    }
    return 0;
}

int KXContacts::AcceptContact(const Contact& request) {
    std::unique_ptr<Contact> row;
    bool added = false;
    {
        const auto keys = HoldKeys();
        const int r = dm_.Contacts().AcceptContact(request.nick, request.name, request.email, request.image,
                                                   request.id_server);
        if (r != 0) return r;
        row = dm_.Contacts().GetContactFromDb(request.nick);
        if (row->id_server != -1) {
            std::lock_guard lk(listMutex);
            lastContact = *row;
            added = AppendIfNew(*row);
            if (!added) TakeRenewedRow(contacts.FindById(row->id_server)->contact, *row);
        }
    }
    if (added) {
        if (const auto added_ = Callback(newContactCallback))
            chatengine::RunGuarded([&] { added_(row->id_server); });
        if (notification != nullptr) notification->Erase(request.id_server);
        worker_.Post([this, copy = *row] { OnGui([&] { view_.ContactsCallback(0, copy); }); });
        QueuePicturePass();
    } else {
        if (row->id_server != -1) dm_.Contacts().UpdateStatusContactInDb(row->id_server, 0);
        if (notification != nullptr) notification->Erase(request.id_server);
    }
    return 0;
}

bool KXContacts::DeleteContact(const QString& nick) {
    const int32_t id = dm_.Contacts().GetContactIDByNick(nick);
    if (!dm_.Contacts().DeleteContact(nick, false)) return false;
    {
        std::lock_guard lk(listMutex);
        contacts.RemoveById(id);
    }
    worker_.Post([this] { OnGui([&] { view_.ContactsCallback(1, Contact()); }); });
    return true;
}

int KXContacts::InviteUser(const QString& email) {
    return dm_.Contacts().InviteUser(email);
}
