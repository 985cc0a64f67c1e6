// The messages table: storing messages, the send queue's bookkeeping and the conversation queries.
// Every statement is limited to the current user's rows.
#include "cipher/ZarnithtramasText.h"
#include "data/ChatMessages.h"
#include "data/Udatamodule.h"
#include "data/Udatamodule_rows.h"
#include "data/Udatamodule_store.h"
#include "data/Usqlite.h"
#include "platform/Log.h"

namespace {

int32_t ContactIdLocked(SqlDatabase& db, const QString& nick) {
    SqlStatement q(db, "SELECT id_server FROM contacts WHERE contact = :name COLLATE NOCASE");
    q.Bind(":name", nick);
    return q.Step() ? q.Int("id_server") : -1;
}

// The local id of the user's row with this server id; -1 when there is none.
int32_t HeldMessageLocked(SqlDatabase& db, int32_t owner, int32_t serverId) {
    SqlStatement check(db, "SELECT id_msg FROM messages WHERE owner = :ow AND id_message = :id_msg");
    check.Bind(":ow", owner).Bind(":id_msg", serverId);
    return check.Step() ? check.Int("id_msg") : -1;
}

// Inserts the message as the user's row; the new local id. Raises SqlError.
int32_t InsertMessageLocked(SqlDatabase& db, int32_t owner, const KXMessage& m) {
    const int32_t sender = ContactIdLocked(db, m.sender);
    const int32_t receiver = ContactIdLocked(db, m.receiver);
    SqlStatement q(db,
                   "INSERT INTO messages (id_message, owner, sender, receiver, type, status, "
                   "content, path_file, date) "
                   "VALUES (:id, :owner, :sender, :receiver, :type, :status, :content, :pf, :date)");
    q.Bind(":id", m.id_message)
        .Bind(":owner", owner)
        .Bind(":sender", sender)
        .Bind(":receiver", receiver)
        .Bind(":type", m.type)
        .Bind(":status", StoredValue(m.status))
        .Bind(":content", m.content)
        .Bind(":pf", m.type == 0 ? m.path_file : QString(""))
        .Bind(":date", m.date);
    q.Execute();
    return static_cast<int32_t>(db.LastInsertRowId());
}

}  // namespace

std::optional<std::vector<ChatMessages::SavedMessage>> ChatMessages::SaveMessagesInDb(
    const std::vector<KXMessage>& messages) {
    const int32_t owner = dm_.CurrentUser().id_user;
    std::vector<SavedMessage> saved(messages.size());
    QString failure;
    const bool committed = dm_.InStore<bool>(
        false,
        [&](StoreScope& store) -> bool {
            SqlDatabase& db = store();
            SqlTransaction tx(db);
            for (size_t i = 0; i < messages.size(); ++i) {
                const int32_t held = HeldMessageLocked(db, owner, messages[i].id_message);
                if (held >= 0) {
                    saved[i] = {held, true};
                    continue;
                }
                // A savepoint per message: one that cannot be inserted is left out, the rest stay.
                db.ExecScript("SAVEPOINT one_message");
                try {
                    saved[i] = {InsertMessageLocked(db, owner, messages[i]), false};
                    db.ExecScript("RELEASE one_message");
                } catch (const std::exception& e) {
                    VLOG_CAUGHT();
                    db.ExecScript("ROLLBACK TO one_message");
                    db.ExecScript("RELEASE one_message");
                    if (failure.isEmpty()) failure = QString::fromUtf8(e.what());
                }
            }
            tx.Commit();
            return true;
        },
        &failure);
    if (!failure.isEmpty()) dm_.Notify(failure);
    if (!committed) return std::nullopt;
    return saved;
}

int32_t ChatMessages::SaveMessageInDb(const KXMessage& m) {
    const int32_t owner = dm_.CurrentUser().id_user;
    QString failure;
    bool inserting = false;
    // One hold for the duplicate check, the id look-ups and the insert, so two threads can never
    // both store the same server message.
    const int32_t id = dm_.InStore<int32_t>(
        -1,
        [&](StoreScope& store) -> int32_t {
            const int32_t held = HeldMessageLocked(store(), owner, m.id_message);
            if (held >= 0) return held;
            inserting = true;
            return InsertMessageLocked(store(), owner, m);
        },
        &failure);
    // Only a failed insert is shown; a store that could not even be read (or is closed) is not.
    if (id < 0 && inserting) dm_.Notify(failure);
    return id;
}

std::pair<int32_t, int32_t> ChatMessages::GetMessageIdBounds() {
    return dm_.InStore<std::pair<int32_t, int32_t>>(
        {0, -999}, [&](StoreScope& store) -> std::pair<int32_t, int32_t> {
            const int32_t owner = dm_.CurrentUser().id_user;
            SqlDatabase& db = store();
            int32_t lowest = 0;
            int32_t highest = 0;
            {
                SqlStatement q(
                    db, "SELECT id_message FROM messages WHERE owner = :id ORDER BY id_message ASC LIMIT 1");
                q.Bind(":id", owner);
                if (q.Step()) lowest = q.Int("id_message");
            }
            {
                SqlStatement q(db,
                               "SELECT id_msg FROM messages WHERE owner = :id ORDER BY id_msg DESC LIMIT 1");
                q.Bind(":id", owner);
                if (q.Step()) highest = q.Int("id_msg");
            }
            // Unsigned arithmetic: an id at the end of the range wraps instead of overflowing.
            const auto next = static_cast<int32_t>(static_cast<uint32_t>(highest) + 1u);
            const int32_t provisional =
                lowest < 0 ? static_cast<int32_t>(static_cast<uint32_t>(lowest) - 1u) : -999;
            return {next, provisional};
        });
}

bool ChatMessages::UpdateMessageIdInDb(const KXMessage& m, int32_t serverId) {
    return dm_.InStore<bool>(false, [&](StoreScope& store) -> bool {
        const int32_t owner = dm_.CurrentUser().id_user;
        SqlStatement q(store(),
                       "UPDATE messages SET id_message = :idserv, status = :stus WHERE id_msg = :idlocal AND "
                       "owner = :ow");
        q.Bind(":idserv", serverId)
            .Bind(":stus", StoredValue(MessageStatus::Sent))
            .Bind(":idlocal", m.id_msg)
            .Bind(":ow", owner)
            .Execute();
        return true;
    });
}

bool ChatMessages::UpdateMessageStatusInDb(int32_t serverId, MessageStatus status) {
    return dm_.InStore<bool>(false, [&](StoreScope& store) -> bool {
        const int32_t owner = dm_.CurrentUser().id_user;
        SqlStatement q(store(),
                       "UPDATE messages SET status = :stus WHERE id_message = :idserv AND owner = :ow");
        q.Bind(":stus", StoredValue(status)).Bind(":idserv", serverId).Bind(":ow", owner).Execute();
        return true;
    });
}

int64_t ChatMessages::GetLocalMessageId(int64_t serverId) {
    return dm_.InStore<int64_t>(-1, [&](StoreScope& store) -> int64_t {
        const int32_t owner = dm_.CurrentUser().id_user;
        SqlStatement q(store(), "SELECT id_msg FROM messages WHERE owner = :ow AND id_message = :id");
        q.Bind(":ow", owner).Bind(":id", serverId);
        return q.Step() ? q.Int64("id_msg") : -1;
    });
}

void ChatMessages::DeleteConversationInDb(int32_t contactId) {
    const int32_t owner = dm_.CurrentUser().id_user;
    dm_.InStoreRaising([&](StoreScope& store) {
        if (dm_.shutDown_) return;  // refused quietly, as every call after shutdown
        SqlStatement q(store(),
                       "DELETE FROM messages WHERE owner = :owner AND (sender = :id OR receiver = :id)");
        q.Bind(":owner", owner).Bind(":id", contactId).Execute();
    });
}

// ---- conversation queries ----

QString ChatMessages::GetLastMessage(int32_t contactId) {
    return dm_.InStore<QString>(QString(), [&](StoreScope& store) -> QString {
        const int32_t owner = dm_.CurrentUser().id_user;
        SqlStatement q(store(),
                       "SELECT id_message, content FROM messages WHERE owner = :id AND (sender = :cnt OR "
                       "receiver = :cnt) "
                       "ORDER BY id_message DESC LIMIT 1");
        q.Bind(":id", owner).Bind(":cnt", contactId);
        return q.Step() ? q.Text("content") : QString();
    });
}

int32_t ChatMessages::GetUnreadCount(int32_t contactId) {
    return dm_.InStore<int32_t>(0, [&](StoreScope& store) -> int32_t {
        const int32_t owner = dm_.CurrentUser().id_user;
        SqlStatement q(
            store(),
            "SELECT COUNT(*) AS n FROM messages WHERE owner = :ow AND (sender = :cnt AND status = :unread)");
        q.Bind(":ow", owner).Bind(":cnt", contactId).Bind(":unread", StoredValue(MessageStatus::Delivered));
        return q.Step() ? q.Int("n") : 0;
    });
}

QString ChatMessages::GetUnreadMessageIds(int32_t contactId) {
    return dm_.InStore<QString>(QString(), [&](StoreScope& store) -> QString {
        const int32_t owner = dm_.CurrentUser().id_user;
        SqlStatement q(store(),
                       "SELECT id_message FROM messages WHERE owner = :ow AND (sender = :cnt AND status = "
                       ":unread) AND NOT (type = 1 AND content = :failed) ORDER BY id_msg ASC");
        q.Bind(":ow", owner)
            .Bind(":cnt", contactId)
            .Bind(":unread", StoredValue(MessageStatus::Delivered))
            .Bind(":failed", kInvalidMessageText);
        QString ids;
        while (q.Step()) {
            if (!ids.isEmpty()) ids += u',';
            ids += QString::number(q.Int("id_message"));
        }
        return ids;
    });
}

bool ChatMessages::MarkUndecryptableSeenInDb(int32_t contactId) {
    return dm_.InStore<bool>(false, [&](StoreScope& store) -> bool {
        const int32_t owner = dm_.CurrentUser().id_user;
        SqlStatement q(store(),
                       "UPDATE messages SET status = :read WHERE owner = :ow AND sender = :cnt AND status = "
                       ":unread AND type = 1 AND content = :failed");
        q.Bind(":read", StoredValue(MessageStatus::Read))
            .Bind(":ow", owner)
            .Bind(":cnt", contactId)
            .Bind(":unread", StoredValue(MessageStatus::Delivered))
            .Bind(":failed", kInvalidMessageText)
            .Execute();
        return true;
    });
}

std::vector<KXMessage> ChatMessages::GetConversationPage(int32_t contactId, int32_t limit,
                                                         int32_t localIdBound) {
    if (limit <= 0) return {};
    const int32_t owner = dm_.CurrentUser().id_user;
    std::vector<KXMessage> page =
        dm_.InStore<std::vector<KXMessage>>({}, [&](StoreScope& store) -> std::vector<KXMessage> {
            SqlStatement q(store(),
                           "SELECT * FROM messages WHERE owner = :ow AND (sender = :c OR receiver = :c) AND "
                           "id_msg < :offset "
                           "ORDER BY id_msg DESC LIMIT :lim");
            q.Bind(":ow", owner).Bind(":c", contactId).Bind(":offset", localIdBound).Bind(":lim", limit);
            std::vector<KXMessage> list;
            while (q.Step()) list.push_back(rows::ReadMessage(q, true));
            return list;
        });
    // Names looked up once the lock is released: each look-up takes it on its own.
    for (KXMessage& m : page) dm_.ResolveNames(m);
    return page;
}

int32_t ChatMessages::GetLastMessageIds(int32_t contactId, bool serverIdWanted) {
    return dm_.InStore<int32_t>(-1, [&](StoreScope& store) -> int32_t {
        const int32_t owner = dm_.CurrentUser().id_user;
        SqlStatement q(store(),
                       "SELECT id_msg, id_message FROM messages WHERE (owner = :ow) AND (sender = :cnt OR "
                       "receiver = :cnt) "
                       "ORDER BY id_msg DESC LIMIT 1");
        q.Bind(":ow", owner).Bind(":cnt", contactId);
        if (!q.Step()) return -1;
        return serverIdWanted ? q.Int("id_message") : q.Int("id_msg");
    });
}
