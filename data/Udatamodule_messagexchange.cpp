// Chat messages between the messaging engine and the service: the pending queue, a conversation's
// history, sending and read marks. A received batch is acknowledged only once it is in the store.
#include <QJsonObject>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "cipher/ZarnithtramasText.h"
#include "data/ChatMessages.h"
#include "data/GmtDate.h"
#include "data/ServiceReplies.h"
#include "data/Udatamodule.h"
#include "data/Udatamodule_store.h"
#include "data/Usqlite.h"
#include "platform/Log.h"
#include "platform/WorkerPool.h"

namespace {

// One message item as a record; nullopt when its id or type cannot be read. status is taken from
// the item only when keepStatus.
std::optional<KXMessage> ReadMessageItem(const QJsonObject& item, bool keepStatus) {
    const auto id = replies::Int32(item, QStringLiteral("ID"));
    const auto type = replies::Int32(item, QStringLiteral("MsgType"));
    const auto status = replies::Int32(item, QStringLiteral("Status"));
    // Service ids are positive; zero and negative ids belong to messages still queued here.
    if (!id || *id <= 0 || !type || (keepStatus && !status)) return std::nullopt;
    KXMessage m;
    m.sender = replies::Text(item, QStringLiteral("Sender")).value_or(QString());
    m.receiver = replies::Text(item, QStringLiteral("Recipient")).value_or(QString());
    m.owner = replies::Text(item, QStringLiteral("Owner")).value_or(QString());
    m.textLabel = replies::Text(item, QStringLiteral("TextLabel")).value_or(QString());
    m.content = replies::Text(item, QStringLiteral("Content")).value_or(QString());
    m.date = GMTToLocalDateTime(replies::Text(item, QStringLiteral("Date")).value_or(QString()));
    m.id_message = *id;
    m.id_msg = *id;
    m.type = *type;
    m.status = keepStatus ? MessageStatusFromStored(*status) : MessageStatus::Delivered;
    m.flag = 1;
    return m;
}

}  // namespace

Tdata::PendingMessagesResult ChatMessages::GetPendingMessages() {
    Tdata::PendingMessagesResult result;
    try {
        const int32_t owner = dm_.CurrentUser().id_user;
        // The batch is read and decrypted first, then stored in one transaction, and only what was
        // stored is acknowledged, in one exchange.
        std::vector<KXMessage> batch;
        std::vector<const DNA*> keys;                 // the sender's key of each message in batch
        std::map<QString, std::optional<DNA>> dnaOf;  // one look-up per sender and batch
        const auto keyOf = [&](const QString& sender) -> const std::optional<DNA>& {
            auto known = dnaOf.find(sender.toLower());
            if (known == dnaOf.end())
                known = dnaOf
                            .emplace(sender.toLower(), dm_.GetDNA(false, sender, dm_.CurrentUser().username,
                                                                  dm_.CurrentUser().password))
                            .first;
            return known->second;
        };

        // Messages kept aside earlier whose sender has a key by now join the batch. They were
        // acknowledged when set aside; they leave the aside table once stored.
        const size_t recovered = TakeReadableAside(owner, keyOf, batch, keys);

        const QJsonObject reply =
            dm_.PostJson(QJsonObject{{"Usuario", dm_.CurrentUser().username}, {"Token", dm_.SessionToken()}},
                         QStringLiteral("GetPendingMessages"));
        std::vector<KXMessage> unreadable;
        if (replies::CodeTextIsZero(reply)) {
            for (const QJsonObject& item : replies::ListItems(reply, QStringLiteral("nmessages"))) {
                auto read = ReadMessageItem(item, false);
                if (!read) continue;  // without an id it can be neither stored nor acknowledged
                const std::optional<DNA>& key = keyOf(read->sender);
                if (!key) {
                    // Not readable now. Left with the service, it would stay at the head of the
                    // queue and hold back every later message: kept aside here instead.
                    unreadable.push_back(std::move(*read));
                    continue;
                }
                keys.push_back(&*key);
                batch.push_back(std::move(*read));
            }
        }
        QString ids;
        const auto ack = [&ids](int32_t id) {
            ids += (ids.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(id);
        };
        if (!unreadable.empty()) {
            if (auto aside = SetAside(owner, unreadable)) {
                result.setAside = aside->first;
                result.dropped = aside->second;
                for (const KXMessage& m : unreadable) ack(m.id_message);
            }
        }
        if (batch.empty()) {
            if (!ids.isEmpty()) MessagesReceived(ids);
            return result;
        }
        // The texts are independent: decrypted on the worker pool, which a backlog keeps busy. One
        // text per range, so that a thread held up elsewhere on a busy machine holds up one text,
        // not a share of the batch.
        const auto count = static_cast<int64_t>(batch.size());
        platform::ParallelRanges(count, count, [&](int64_t begin, int64_t end) {
            for (auto i = static_cast<size_t>(begin); i < static_cast<size_t>(end); ++i)
                if (batch[i].type == 1) batch[i].content = DecryptMessageText(batch[i].content, keys[i]);
        });

        // The duplicate check of every stored message looks its server id up: without this index
        // (the chat engine's start makes it with its others, but may not have run yet) each look-up
        // reads the whole table, and a backlog takes quadratic time. Made alone: the engine's
        // statistics pass over the table would cost more than the batch's store. Without it the
        // store is only slower.
        (void)dm_.InStore<bool>(false, [](StoreScope& store) {
            store().ExecScript("CREATE INDEX IF NOT EXISTS messages_server_id ON messages (id_message)");
            return true;
        });
        const auto saved = SaveMessagesInDb(batch);
        if (!saved) {
            // Nothing stored: nothing of the batch acknowledged, offered again later.
            if (!ids.isEmpty()) MessagesReceived(ids);
            return result;
        }

        std::set<int32_t> storedHere;  // ids stored earlier in this batch
        std::vector<int32_t> recoveredStored;
        for (size_t i = 0; i < batch.size(); ++i) {
            if ((*saved)[i].localId < 0) continue;  // not stored: not acknowledged, offered again later
            KXMessage& m = batch[i];
            const bool fromThisBatch = storedHere.count(m.id_message) > 0;
            const bool storedBefore = (*saved)[i].heldBefore && !fromThisBatch;
            m.id_msg = (*saved)[i].localId;
            storedHere.insert(m.id_message);
            if (i < recovered)
                recoveredStored.push_back(m.id_message);
            else
                ack(m.id_message);
            result.anyStoredBefore = result.anyStoredBefore || storedBefore;
            result.messages.push_back({std::move(m), !storedBefore && !fromThisBatch});
        }
        DropAside(owner, recoveredStored);
        if (!ids.isEmpty()) MessagesReceived(ids);
    } catch (...) {
        VLOG_CAUGHT();
        // Nothing is acknowledged before the batch is stored; what was stored is handed over.
    }
    return result;
}

namespace {

// Received messages that could not be read when they came (no key for their sender), kept as the
// service sent them. A table of its own, made on demand: the messages table keeps only readable
// messages of listed contacts.
const char* const kAsideSchema = R"sql(
CREATE TABLE IF NOT EXISTS messages_unreadable (
    owner INTEGER NOT NULL,
    id_message INTEGER NOT NULL,
    sender VARCHAR(64) NOT NULL,
    receiver VARCHAR(64) NOT NULL,
    text_label TEXT NOT NULL,
    type INTEGER NOT NULL,
    content TEXT NOT NULL,
    date DATETIME NOT NULL,
    PRIMARY KEY (owner, id_message));
)sql";

}  // namespace

std::optional<std::pair<int32_t, int32_t>> ChatMessages::SetAside(int32_t owner,
                                                                  const std::vector<KXMessage>& list) {
    return dm_.InStore<std::optional<std::pair<int32_t, int32_t>>>(
        std::nullopt, [&](StoreScope& store) -> std::optional<std::pair<int32_t, int32_t>> {
            SqlDatabase& db = store();
            db.ExecScript(kAsideSchema);
            SqlTransaction tx(db);
            int64_t held = 0;
            {
                SqlStatement q(db, "SELECT COUNT(*) AS n FROM messages_unreadable WHERE owner = :ow");
                q.Bind(":ow", owner);
                if (q.Step()) held = q.Int64("n");
            }
            int32_t kept = 0;
            int32_t dropped = 0;
            for (const KXMessage& m : list) {
                if (held >= Tdata::kUnreadableKept) {
                    ++dropped;
                    continue;
                }
                SqlStatement q(
                    db,
                    "INSERT OR IGNORE INTO messages_unreadable (owner, id_message, sender, receiver, "
                    "text_label, type, content, date) VALUES (:ow, :id, :snd, :rcv, :lbl, :tp, :ct, :dt)");
                q.Bind(":ow", owner)
                    .Bind(":id", m.id_message)
                    .Bind(":snd", m.sender)
                    .Bind(":rcv", m.receiver)
                    .Bind(":lbl", m.textLabel)
                    .Bind(":tp", m.type)
                    .Bind(":ct", m.content)
                    .Bind(":dt", m.date);
                q.Execute();
                if (db.Changes() > 0) {
                    ++held;
                    ++kept;
                }
            }
            tx.Commit();
            return std::make_pair(kept, dropped);
        });
}

size_t ChatMessages::TakeReadableAside(int32_t owner,
                                       const std::function<const std::optional<DNA>&(const QString&)>& keyOf,
                                       std::vector<KXMessage>& batch, std::vector<const DNA*>& keys) {
    // Senders that are listed contacts now; the others stay aside without a key look-up.
    const QString ownerKey = dm_.CurrentOwnerKey();
    const auto senders = dm_.InStore<std::vector<QString>>({}, [&](StoreScope& store) {
        std::vector<QString> found;
        SqlDatabase& db = store();
        {
            SqlStatement t(
                db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'messages_unreadable'");
            if (!t.Step()) return found;
        }
        SqlStatement q(
            db,
            "SELECT DISTINCT u.sender AS sender FROM messages_unreadable u WHERE u.owner = :ow AND "
            "EXISTS (SELECT 1 FROM contacts c WHERE c.user = :user COLLATE NOCASE AND c.contact = "
            "u.sender COLLATE NOCASE)");
        q.Bind(":ow", owner).Bind(":user", ownerKey);
        while (q.Step()) found.push_back(q.Text("sender"));
        return found;
    });
    size_t added = 0;
    for (const QString& sender : senders) {
        const std::optional<DNA>& key = keyOf(sender);
        if (!key) continue;
        const auto rows = dm_.InStore<std::vector<KXMessage>>({}, [&](StoreScope& store) {
            std::vector<KXMessage> list;
            SqlStatement q(store(),
                           "SELECT id_message, sender, receiver, text_label, type, content, date FROM "
                           "messages_unreadable WHERE owner = :ow AND sender = :snd COLLATE NOCASE "
                           "ORDER BY id_message LIMIT 500");
            q.Bind(":ow", owner).Bind(":snd", sender);
            while (q.Step()) {
                KXMessage m;
                m.id_message = q.Int("id_message");
                m.id_msg = m.id_message;
                m.sender = q.Text("sender");
                m.receiver = q.Text("receiver");
                m.owner = dm_.CurrentUser().username;
                m.textLabel = q.Text("text_label");
                m.type = q.Int("type");
                m.content = q.Text("content");
                m.date = q.Double("date");
                m.status = MessageStatus::Delivered;
                m.flag = 1;
                list.push_back(std::move(m));
            }
            return list;
        });
        for (const KXMessage& m : rows) {
            batch.push_back(m);
            keys.push_back(&*key);
            ++added;
        }
    }
    return added;
}

void ChatMessages::DropAside(int32_t owner, const std::vector<int32_t>& serverIds) {
    if (serverIds.empty()) return;
    (void)dm_.InStore<bool>(false, [&](StoreScope& store) {
        SqlDatabase& db = store();
        SqlTransaction tx(db);
        for (const int32_t id : serverIds) {
            SqlStatement q(db, "DELETE FROM messages_unreadable WHERE owner = :ow AND id_message = :id");
            q.Bind(":ow", owner).Bind(":id", id);
            q.Execute();
        }
        tx.Commit();
        return true;
    });
}

int32_t ChatMessages::GetMessages(const QString& contactName, const DNA* dna, int32_t fromId) {
    try {
        const QJsonObject reply = dm_.PostJson(QJsonObject{{"Usuario", dm_.CurrentUser().username},
                                                           {"Token", dm_.SessionToken()},
                                                           {"ID", QString::number(fromId)},
                                                           {"Contacto", contactName}},
                                               QStringLiteral("GetMessages"));
        const int32_t code = Tdata::ReplyCode(reply);
        if (code != 0) return code;
        std::vector<KXMessage> list;
        for (const QJsonObject& item : replies::ListItems(reply, QStringLiteral("nmessages"))) {
            auto m = ReadMessageItem(item, true);
            if (!m) continue;
            // A message to the user that the service still calls sent has reached this machine.
            if (m->owner.toLower() == m->receiver.toLower() && m->status == MessageStatus::Sent)
                m->status = MessageStatus::Delivered;
            if (m->type == 1) m->content = DecryptMessageText(m->content, dna);
            list.push_back(std::move(*m));
        }
        SortMessagesById(list);
        // The store skips server ids it holds already, so the missing ones get rising local ids.
        for (const KXMessage& m : list) (void)SaveMessageInDb(m);
        return 0;
    } catch (...) {
        VLOG_CAUGHT();
        return Tdata::kNoReply;
    }
}

void ChatMessages::SortMessagesById(std::vector<KXMessage>& messages) {
    std::stable_sort(messages.begin(), messages.end(),
                     [](const KXMessage& a, const KXMessage& b) { return a.id_message < b.id_message; });
}

int32_t ChatMessages::SendMessage(const QString& contactName, const QString& content, int32_t* serverId) {
    const QJsonObject reply = dm_.PostJson(QJsonObject{{"Usuario", dm_.CurrentUser().username},
                                                       {"Contacto", contactName},
                                                       {"Token", dm_.SessionToken()},
                                                       {"Content", content}},
                                           QStringLiteral("SendMessage"));
    const int32_t code = Tdata::ReplyCode(reply);
    if (code != 0) return code;
    const auto id = replies::Int32(reply, QStringLiteral("ID"));
    if (!id) return Tdata::kNoReply;
    if (serverId) *serverId = *id;
    return 0;
}

int32_t ChatMessages::MarkMessageAsReaded(const QString& ids) {
    return Tdata::ReplyCode(dm_.PostJson(
        QJsonObject{{"User", dm_.CurrentUser().username}, {"Token", dm_.SessionToken()}, {"IDS", ids}},
        QStringLiteral("MarkMessageAsReaded")));
}
