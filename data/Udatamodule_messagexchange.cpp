// Chat messages between the messaging engine and the service: the pending queue, a conversation's
// history, sending and read marks. A received batch is acknowledged only once it is in the store.
#include <QJsonObject>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "cipher/ZarnithtramasText.h"
#include "data/GmtDate.h"
#include "data/ServiceReplies.h"
#include "data/Udatamodule.h"
#include "data/Udatamodule_store.h"
#include "data/Usqlite.h"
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
    m.status = keepStatus ? *status : 1;
    m.flag = 1;
    return m;
}

}  // namespace

Tdata::PendingMessagesResult Tdata::GetPendingMessages() {
    PendingMessagesResult result;
    try {
        const QJsonObject reply =
            PostJson(QJsonObject{{"Usuario", CurrentUser.username}, {"Token", SessionToken()}},
                     QStringLiteral("GetPendingMessages"));
        if (!replies::CodeTextIsZero(reply)) return result;
        const std::vector<QJsonObject> items = replies::ListItems(reply, QStringLiteral("nmessages"));

        // The batch is read and decrypted first, then stored in one transaction, and only what was
        // stored is acknowledged, in one exchange.
        std::vector<KXMessage> batch;
        std::vector<const DNA*> keys;                 // the sender's key of each message in batch
        std::map<QString, std::optional<DNA>> dnaOf;  // one look-up per sender and batch
        for (const QJsonObject& item : items) {
            auto read = ReadMessageItem(item, false);
            if (!read) continue;  // without an id it can be neither stored nor acknowledged

            // No key for the sender yet: leave the message with the service until the contact
            // list has caught up.
            auto known = dnaOf.find(read->sender);
            if (known == dnaOf.end())
                known = dnaOf
                            .emplace(read->sender,
                                     GetDNA(false, read->sender, CurrentUser.username, CurrentUser.password))
                            .first;
            if (!known->second) continue;
            keys.push_back(&*known->second);
            batch.push_back(std::move(*read));
        }
        if (batch.empty()) return result;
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
        (void)InStore<bool>(false, [](StoreScope& store) {
            store().ExecScript("CREATE INDEX IF NOT EXISTS messages_server_id ON messages (id_message)");
            return true;
        });
        const auto saved = SaveMessagesInDb(batch);
        if (!saved) return result;  // nothing stored: nothing acknowledged, offered again later

        std::set<int32_t> storedHere;  // ids stored earlier in this batch
        QString ids;
        for (size_t i = 0; i < batch.size(); ++i) {
            if ((*saved)[i].localId < 0) continue;  // not stored: not acknowledged, offered again later
            KXMessage& m = batch[i];
            const bool fromThisBatch = storedHere.count(m.id_message) > 0;
            const bool storedBefore = (*saved)[i].heldBefore && !fromThisBatch;
            m.id_msg = (*saved)[i].localId;
            storedHere.insert(m.id_message);
            ids += (ids.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(m.id_message);
            result.anyStoredBefore = result.anyStoredBefore || storedBefore;
            result.messages.push_back({std::move(m), !storedBefore && !fromThisBatch});
        }
        if (!ids.isEmpty()) MessagesReceived(ids);
    } catch (...) {
        // Nothing is acknowledged before the batch is stored; what was stored is handed over.
    }
    return result;
}

int32_t Tdata::GetMessages(const QString& contactName, const DNA* dna, int32_t fromId) {
    try {
        const QJsonObject reply = PostJson(QJsonObject{{"Usuario", CurrentUser.username},
                                                       {"Token", SessionToken()},
                                                       {"ID", QString::number(fromId)},
                                                       {"Contacto", contactName}},
                                           QStringLiteral("GetMessages"));
        const int32_t code = ReplyCode(reply);
        if (code != 0) return code;
        std::vector<KXMessage> list;
        for (const QJsonObject& item : replies::ListItems(reply, QStringLiteral("nmessages"))) {
            auto m = ReadMessageItem(item, true);
            if (!m) continue;
            // A message to the user that the service still calls sent has reached this machine.
            if (m->owner.toLower() == m->receiver.toLower() && m->status == 0) m->status = 1;
            if (m->type == 1) m->content = DecryptMessageText(m->content, dna);
            list.push_back(std::move(*m));
        }
        SortMessagesById(list);
        // The store skips server ids it holds already, so the missing ones get rising local ids.
        for (const KXMessage& m : list) (void)SaveMessageInDb(m);
        return 0;
    } catch (...) {
        return kNoReply;
    }
}

void Tdata::SortMessagesById(std::vector<KXMessage>& messages) {
    std::stable_sort(messages.begin(), messages.end(),
                     [](const KXMessage& a, const KXMessage& b) { return a.id_message < b.id_message; });
}

int32_t Tdata::SendMessage(const QString& contactName, const QString& content, int32_t* serverId) {
    const QJsonObject reply = PostJson(QJsonObject{{"Usuario", CurrentUser.username},
                                                   {"Contacto", contactName},
                                                   {"Token", SessionToken()},
                                                   {"Content", content}},
                                       QStringLiteral("SendMessage"));
    const int32_t code = ReplyCode(reply);
    if (code != 0) return code;
    const auto id = replies::Int32(reply, QStringLiteral("ID"));
    if (!id) return kNoReply;
    if (serverId) *serverId = *id;
    return 0;
}

int32_t Tdata::MarkMessageAsReaded(const QString& ids) {
    return ReplyCode(
        PostJson(QJsonObject{{"User", CurrentUser.username}, {"Token", SessionToken()}, {"IDS", ids}},
                 QStringLiteral("MarkMessageAsReaded")));
}
