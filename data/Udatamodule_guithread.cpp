// The five store queries that run their statement on the GUI thread, whatever thread calls them.
// Each procedure takes the database lock itself, so a caller must not hold it.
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
            q->Bind(":user", OwnerKey(userName, password)).Bind(":contact", contactName);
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
    return GetDNA(true, CurrentUser.username, CurrentUser.username, CurrentUser.password);
}

QString Tdata::LookupContactNick(int32_t serverId) {
    return InStore<QString>(QString(), [&](StoreScope& store) -> QString {
        SqlStatement q(store(), "SELECT contact FROM contacts WHERE id_server = :id");
        q.Bind(":id", serverId);
        return q.Step() ? q.Text("contact") : QString();
    });
}

QString Tdata::GetContactNickByID(int32_t serverId) {
    QString result;
    if (shutDown_) return result;
    try {
        platform::RunOnGuiThread([&] { result = LookupContactNick(serverId); });
    } catch (...) {
        VLOG_CAUGHT();
        return QString();
    }
    return result;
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
            const int32_t owner = CurrentUser.id_user;
            KXMessage m;
            {
                std::lock_guard lk(dbLock);
                SqlStatement q(Db(),
                               "SELECT * FROM messages WHERE owner = :usr_id AND (sender = :id_con OR "
                               "receiver = :id_con) "
                               "ORDER BY id_msg DESC LIMIT 1");
                q.Bind(":usr_id", owner).Bind(":id_con", serverId);
                if (!q.Step()) return;
                m = rows::ReadMessage(q, false);
            }
            ResolveNames(m);
            result = m;
        });
    } catch (...) {
        VLOG_CAUGHT();
        return KXMessage();
    }
    return result;
}

std::deque<KXMessage> Tdata::GetMessagesSending() {
    std::deque<KXMessage> result;
    if (shutDown_) return result;
    try {
        platform::RunOnGuiThread([&] {
            const int32_t owner = CurrentUser.id_user;
            std::deque<KXMessage> queued;
            {
                std::lock_guard lk(dbLock);
                SqlStatement q(Db(),
                               "SELECT * FROM messages WHERE owner = :ow AND status = 4 ORDER BY id_msg ASC");
                q.Bind(":ow", owner);
                while (q.Step()) queued.push_back(rows::ReadMessage(q, true));
            }
            for (KXMessage& m : queued) ResolveNames(m);
            result = std::move(queued);
        });
    } catch (...) {
        VLOG_CAUGHT();
        return {};
    }
    return result;
}

bool Tdata::UpdateStatusContactInDb(int32_t serverId, int32_t status) {
    bool result = false;
    if (shutDown_) return result;
    try {
        platform::RunOnGuiThread([&] {
            const QString owner = CurrentOwnerKey();
            std::lock_guard lk(dbLock);
            SqlStatement q(Db(),
                           "UPDATE contacts SET statuscon = :status WHERE user = :owner COLLATE NOCASE AND "
                           "id_server = :id");
            q.Bind(":status", status).Bind(":owner", owner).Bind(":id", serverId).Execute();
            result = true;
        });
    } catch (...) {
        VLOG_CAUGHT();
        return false;
    }
    return result;
}
