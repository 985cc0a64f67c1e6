// The store queries that run their statement on the GUI thread, whatever thread calls them.
// Each procedure takes the database lock itself, so a caller must not hold it.
#include "data/ChatMessages.h"
#include "data/ContactBook.h"
#include "data/Udatamodule.h"
#include "data/Udatamodule_rows.h"
#include "data/Udatamodule_store.h"
#include "data/Usqlite.h"
#include "platform/GuiThread.h"
#include "platform/Log.h"
#include "platform/SecretWipe.h"

std::optional<DNA> Tdata::LookupDna(bool ofUser, const QString& contactName, const QString& userName,
                                    const QString& password) {
    return InStore<std::optional<DNA>>(std::nullopt, [&](StoreScope& store) -> std::optional<DNA> {
        SqlDatabase& db = store();
        std::optional<SqlStatement> q;
        if (ofUser) {
            q.emplace(db, "SELECT dna FROM users WHERE username = :user COLLATE NOCASE");
            q->Bind(":user", userName);
        } else {
            q.emplace(db,
                      "SELECT dna FROM contacts WHERE user = :user COLLATE NOCASE AND contact = :contact "
                      "COLLATE NOCASE");
            q->Bind(":user", ContactBook::OwnerKey(userName, password)).Bind(":contact", contactName);
        }
        if (!q->Step()) return std::nullopt;
        std::vector<uint8_t> blob = q->Blob("dna");
        const secrets::WipedOnExit wiped(blob);
        if (q->Step()) return std::nullopt;  // ambiguous: more than one row
        return rows::DnaFromBlob(blob);
    });
}

std::optional<DNA> Tdata::GetDNA(bool ofUser, const QString& contactName, const QString& userName,
                                 const QString& password) {
    std::optional<DNA> result;
    // After shutdown the GUI thread may be waiting for this caller's thread: no hand-over then.
    if (shutDown_) return result;
    try {
        platform::RunOnGuiThread([&] { result = LookupDna(ofUser, contactName, userName, password); });
    } catch (...) {
        VLOG_CAUGHT();
        return std::nullopt;
    }
    return result;
}

std::optional<DNA> Tdata::OwnDna() {
    return GetDNA(true, CurrentUser().username, CurrentUser().username, CurrentUser().password);
}

QString Tdata::LookupContactNick(int32_t serverId) {
    return InStore<QString>(QString(), [&](StoreScope& store) -> QString {
        SqlStatement q(store(), "SELECT contact FROM contacts WHERE id_server = :id");
        q.Bind(":id", serverId);
        return q.Step() ? q.Text("contact") : QString();
    });
}

// Called without the database lock: each lookup takes it on its own.
void Tdata::ResolveNames(KXMessage& m) {
    m.sender = LookupContactNick(m.sender.toInt());
    m.receiver = LookupContactNick(m.receiver.toInt());
    m.owner = LookupContactNick(m.owner.toInt());
}

KXMessage Tdata::GetLastTimeMessage(int32_t serverId) {
    KXMessage result;
    if (shutDown_) return result;
    try {
        platform::RunOnGuiThread([&] {
            const int32_t owner = CurrentUser().id_user;
            auto m = InStore<std::optional<KXMessage>>(
                std::nullopt, [&](StoreScope& store) -> std::optional<KXMessage> {
                    SqlStatement q(store(),
                                   "SELECT * FROM messages WHERE owner = :usr_id AND (sender = :id_con OR "
                                   "receiver = :id_con) "
                                   "ORDER BY id_msg DESC LIMIT 1");
                    q.Bind(":usr_id", owner).Bind(":id_con", serverId);
                    if (!q.Step()) return std::nullopt;
                    return rows::ReadMessage(q, false);
                });
            if (!m) return;
            ResolveNames(*m);
            result = std::move(*m);
        });
    } catch (...) {
        VLOG_CAUGHT();
        return KXMessage();
    }
    return result;
}

std::deque<KXMessage> ChatMessages::GetMessagesSending() {
    std::deque<KXMessage> result;
    if (dm_.shutDown_) return result;
    try {
        platform::RunOnGuiThread([&] {
            const int32_t owner = dm_.CurrentUser().id_user;
            std::deque<KXMessage> queued =
                dm_.InStore<std::deque<KXMessage>>({}, [&](StoreScope& store) -> std::deque<KXMessage> {
                    SqlStatement q(store(), "SELECT * FROM messages WHERE owner = :ow AND status = " +
                                                std::to_string(StoredValue(MessageStatus::Sending)) +
                                                " ORDER BY id_msg ASC");
                    q.Bind(":ow", owner);
                    std::deque<KXMessage> list;
                    while (q.Step()) list.push_back(rows::ReadMessage(q, true));
                    return list;
                });
            for (KXMessage& m : queued) dm_.ResolveNames(m);
            result = std::move(queued);
        });
    } catch (...) {
        VLOG_CAUGHT();
        return {};
    }
    return result;
}

bool ContactBook::UpdateStatusContactInDb(int32_t serverId, int32_t status) {
    bool result = false;
    if (dm_.shutDown_) return result;
    try {
        platform::RunOnGuiThread([&] {
            const QString owner = dm_.CurrentOwnerKey();
            result = dm_.InStore<bool>(false, [&](StoreScope& store) -> bool {
                SqlStatement q(
                    store(),
                    "UPDATE contacts SET statuscon = :status WHERE user = :owner COLLATE NOCASE AND "
                    "id_server = :id");
                q.Bind(":status", status).Bind(":owner", owner).Bind(":id", serverId).Execute();
                return true;
            });
        });
    } catch (...) {
        VLOG_CAUGHT();
        return false;
    }
    return result;
}
