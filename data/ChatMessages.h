#pragma once
// Chat messages: the messages table (storing, the send queue's bookkeeping, the conversation
// queries) and the service calls that carry messages, read marks, typing notices and
// notifications. Part of the data module (Tdata::Messages()); it uses the module's store, session
// and signed-in user, and holds no state of its own. Every statement is limited to the current
// user's rows.
#include <QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "cipher/Dna.h"
#include "data/Udatamodule.h"
#include "data/Umessagerecord.h"
#include "data/Unotifications.h"

class ChatMessages {
  public:
    explicit ChatMessages(Tdata& dm) : dm_(dm) {}
    ChatMessages(const ChatMessages&) = delete;
    ChatMessages& operator=(const ChatMessages&) = delete;

    // --- messages table ---
    // Stores a message of the current user. Returns the row's local id: the new row's, or the
    // existing row's when the user already holds this server id; -1 on error (an insert error is
    // also handed to the notifier).
    int32_t SaveMessageInDb(const KXMessage& message);
    // (next local id, provisional negative server id); (0, -999) on error.
    std::pair<int32_t, int32_t> GetMessageIdBounds();
    // Gives the row with message.id_msg the server id and the status sent; false on error.
    bool UpdateMessageIdInDb(const KXMessage& message, int32_t serverId);
    // Sets the status of the current user's rows with this server id; false on error.
    bool UpdateMessageStatusInDb(int32_t serverId, MessageStatus status);
    // The local id of the user's row with this server id; -1 when none or on error.
    int64_t GetLocalMessageId(int64_t serverId);
    // Deletes the user's conversation with the contact. Raises SqlError on failure.
    void DeleteConversationInDb(int32_t contactId);
    // The user's queued (sending) messages, ascending local id; empty on error. The statement runs
    // on the GUI thread (see data/Udatamodule.h).
    std::deque<KXMessage> GetMessagesSending();
    // Indexes on the messages table for the per-contact queries; idempotent. false on error.
    bool EnsureChatIndexes();
    // Moves the status of the user's own message with this server id forward only (sending, sent,
    // delivered, read, in that order): a late "delivered" never turns a read message back. A status
    // outside the order is never written. The row's local id and its status afterwards (moved or
    // not, as stored); nullopt when the user has no row with that server id, for a status outside
    // the order, or on error.
    std::optional<std::pair<int64_t, MessageStatus>> MoveMessageStatusForward(int64_t serverId,
                                                                              MessageStatus status);

    // --- conversation queries ---
    // Content of the conversation's message with the highest server id; "" when none or on error.
    QString GetLastMessage(int32_t contactId);
    // Received unread messages from the contact; 0 when none or on error.
    int32_t GetUnreadCount(int32_t contactId);
    // Their server ids joined by "," in local-id order; "" when none or on error. A text that could
    // not be decrypted (its stored content is the decryption's failure text) is left out: its
    // sender is never told it was read.
    QString GetUnreadMessageIds(int32_t contactId);
    // The contact's unread texts that could not be decrypted become read here only (the service is
    // not told); false on error.
    bool MarkUndecryptableSeenInDb(int32_t contactId);
    // At most limit messages with local id below localIdBound, newest first; empty on error.
    std::vector<KXMessage> GetConversationPage(int32_t contactId, int32_t limit, int32_t localIdBound);
    // Server id (serverIdWanted) or local id of the newest message; -1 when none or on error.
    int32_t GetLastMessageIds(int32_t contactId, bool serverIdWanted);

    // --- service calls ---
    // Fetches the user's pending messages, decrypts texts under the sender's DNA, stores the batch in
    // one transaction and only then acknowledges what was stored, in one exchange. A message whose sender has
    // no key yet is kept aside (undecrypted) and acknowledged, so it cannot hold the queue; once its sender
    // has a key it is decrypted, stored and returned as new. Beyond Tdata::kUnreadableKept aside messages the
    // rest are acknowledged and dropped, counted. Never raises.
    Tdata::PendingMessagesResult GetPendingMessages();
    // Stores the conversation's messages newer than fromId that the store lacks, in ascending server
    // id order, texts decrypted under dna. The reply's code (-999 also for an unusable reply).
    int32_t GetMessages(const QString& contactName, const DNA* dna, int32_t fromId);
    // Ascending server id; equal ids keep their order.
    static void SortMessagesById(std::vector<KXMessage>& messages);
    // The service's refusal of a text (or of a file's reservation) for a user who is not a connected
    // contact of the sender's: the other side deleted the contact, or has not accepted it yet.
    static constexpr int32_t kNotConnected = -1;
    // Posts an encrypted text; on 0 the new server id goes to *serverId (untouched otherwise). A
    // success reply without a readable "ID" counts as no reply (-999).
    int32_t SendMessage(const QString& contactName, const QString& content, int32_t* serverId);
    int32_t MarkMessageAsReaded(const QString& ids);
    // Acknowledges received messages (ids as decimal text); the reply's code.
    int32_t MessagesReceived(const QString& ids);

    // The user's pending notifications in reply order, one entry per item read (null for a type
    // that builds nothing or data that cannot be read), and every item with a readable id
    // acknowledged before returning. Never raises.
    std::vector<std::unique_ptr<BaseNotification>> GetPendingNotifications();
    int32_t MarkNotificationAsReceived(const QString& ids);
    // Tells the contact that the user is typing; the reply's code.
    int32_t ImWritting(const QString& contactName);

  private:
    // A batch of received messages stored as SaveMessageInDb stores each, in one transaction. Per
    // message: its local id (-1 when its own insert failed; the others are kept) and whether the
    // user held its server id before (an earlier message of the same batch counts). nullopt when the
    // transaction could not be committed: nothing is stored. Insert errors go to the notifier.
    struct SavedMessage {
        int32_t localId = -1;
        bool heldBefore = false;
    };
    std::optional<std::vector<SavedMessage>> SaveMessagesInDb(const std::vector<KXMessage>& messages);
    // Received messages kept aside while their sender has no key (GetPendingMessages): (kept, dropped
    // for want of room); nullopt when the store failed.
    std::optional<std::pair<int32_t, int32_t>> SetAside(int32_t owner, const std::vector<KXMessage>& list);
    // Appends the aside messages whose sender has a key by now (with that key); returns how many.
    size_t TakeReadableAside(int32_t owner,
                             const std::function<const std::optional<DNA>&(const QString&)>& keyOf,
                             std::vector<KXMessage>& batch, std::vector<const DNA*>& keys);
    void DropAside(int32_t owner, const std::vector<int32_t>& serverIds);

    Tdata& dm_;
};
