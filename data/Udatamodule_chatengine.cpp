// Store and service calls that the messaging engine needs beyond the common ones: indexes for its
// per-contact queries, forward-only status marks, and request polling that spares known pictures.
#include <QJsonObject>

#include "data/ChatMessages.h"
#include "data/ContactBook.h"
#include "data/ServiceReplies.h"
#include "data/Udatamodule.h"
#include "data/Udatamodule_store.h"
#include "data/Usqlite.h"
#include "platform/Log.h"

namespace {

// Created on demand: the schema script stays as the first run made it. The two per-side indexes
// let a conversation's "sender = c OR receiver = c" be answered from both at once.
const char* const kChatIndexes = R"sql(
CREATE INDEX IF NOT EXISTS messages_owner_sender ON messages (owner, sender, status);
CREATE INDEX IF NOT EXISTS messages_owner_receiver ON messages (owner, receiver);
CREATE INDEX IF NOT EXISTS messages_server_id ON messages (id_message);
CREATE INDEX IF NOT EXISTS messages_status_owner ON messages (status, owner);
)sql";

}  // namespace

bool ChatMessages::EnsureChatIndexes() {
    return dm_.InStore<bool>(false, [&](StoreScope& store) -> bool {
        SqlDatabase& db = store();
        db.ExecScript(kChatIndexes);
        // Without statistics the planner walks a conversation's OR through the whole table. They are
        // made again when the table has changed size by half or more since they were taken.
        int64_t rows = 0;
        {
            SqlStatement q(db, "SELECT COUNT(*) AS n FROM messages");
            if (q.Step()) rows = q.Int64("n");
        }
        int64_t analysed = -1;
        {
            SqlStatement q(db,
                           "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'sqlite_stat1'");
            if (q.Step()) {
                SqlStatement s(db, "SELECT stat FROM sqlite_stat1 WHERE tbl = 'messages' AND idx = :idx");
                s.Bind(":idx", QStringLiteral("messages_owner_sender"));
                if (s.Step()) analysed = s.Text("stat").section(u' ', 0, 0).toLongLong();
            }
        }
        if (analysed < 0 || rows > 2 * analysed || 2 * rows < analysed) db.ExecScript("ANALYZE messages");
        return true;
    });
}

std::optional<std::pair<int64_t, MessageStatus>> ChatMessages::MoveMessageStatusForward(
    int64_t serverId, MessageStatus status) {
    // A status outside the order is never written, and a stored one is final: it ranks above all.
    const int rank = MessageStatusRank(status);
    if (rank == kUnrankedStatus) return std::nullopt;
    static const std::string update =
        "UPDATE messages SET status = :stus WHERE owner = :ow AND id_message = :id AND " +
        MessageStatusRankSql("status", static_cast<int>(kMessageStatusOrder.size())) + " < :rank";
    const int32_t owner = dm_.CurrentUser().id_user;
    using Moved = std::optional<std::pair<int64_t, MessageStatus>>;
    return dm_.InStore<Moved>(std::nullopt, [&](StoreScope& store) -> Moved {
        SqlDatabase& db = store();
        {
            SqlStatement q(db, update);
            q.Bind(":stus", StoredValue(status)).Bind(":ow", owner).Bind(":id", serverId).Bind(":rank", rank);
            q.Execute();
        }
        SqlStatement q(db, "SELECT id_msg, status FROM messages WHERE owner = :ow AND id_message = :id");
        q.Bind(":ow", owner).Bind(":id", serverId);
        if (!q.Step()) return std::nullopt;
        return std::make_pair(q.Int64("id_msg"), MessageStatusFromStored(q.Int("status")));
    });
}

std::vector<Contact> ContactBook::GetPendingContactRequests(
    const std::function<bool(int32_t)>& pictureWanted) {
    std::vector<Contact> list;
    try {
        const QJsonObject reply =
            dm_.PostJson(QJsonObject{{"Usuario", dm_.CurrentUser().username}, {"Token", dm_.SessionToken()}},
                         QStringLiteral("GetPendingContacts"));
        if (!replies::CodeTextIsZero(reply)) return list;
        for (const QJsonObject& item : replies::ListItems(reply, QStringLiteral("ncontacts"))) {
            const auto id = replies::Int32(item, QStringLiteral("id"));
            const auto nick = replies::Text(item, QStringLiteral("nick"));
            if (!id || !nick || nick->isEmpty()) continue;
            Contact c;
            c.id_server = *id;
            c.nick = *nick;
            c.email = replies::Text(item, QStringLiteral("email")).value_or(QString());
            c.name = replies::Text(item, QStringLiteral("showname")).value_or(QString());
            if (!pictureWanted || pictureWanted(c.id_server)) {
                if (auto picture = GetContactData(c.nick)) c.image = std::move(*picture);
            }
            list.push_back(std::move(c));
        }
    } catch (...) {
        VLOG_CAUGHT();
        // What was read stays; the next pass asks again.
    }
    return list;
}
