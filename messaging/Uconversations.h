#pragma once
// The conversation engine: one inbox state per contact, the open conversation, the outgoing queue
// and the message polling thread that receives, classifies and sends. Reports reach the chat screen
// on the GUI thread; the open conversation (currentContact, messages) is touched on the GUI thread
// only.
#include <QString>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "data/Ucontactrecord.h"
#include "data/Umessagerecord.h"
#include "messaging/EngineThreads.h"

class ChatView;
class KXContacts;
class Tdata;

struct InboxState {
    bool open = false;
    int32_t contactId = -1;
    QString lastText;
    int32_t unread = 0;
    QString unreadIds;  // comma-separated server ids counted in unread
};

// ComposeMessage results.
// NoKey: composed and stored, but the contact has no valid key yet: shown as failed, sent once the
// key is valid. (A text the service refuses because the contact is no longer connected with the
// user is composed as usual and shown failed once refused; it stays queued.)
enum class ComposeResult { Composed, Empty, TooLong, NoContact, NotStored, NoKey };

// The text without leading and trailing spaces, carriage returns and line feeds.
QString TrimMessageText(const QString& text);

class KXConversations {
  public:
    // Starts the start-up run on a thread of its own and returns at once (ready false).
    KXConversations(Tdata& dm, KXContacts& contacts, ChatView& view, chatengine::EngineTiming timing = {});
    ~KXConversations();
    KXConversations(const KXConversations&) = delete;
    KXConversations& operator=(const KXConversations&) = delete;

    std::atomic<bool> ready{false};

    void RequestStop();
    void Stop();

    // Any thread.
    void AddInboxState(int contactId);
    void RefreshInboxStates();
    std::optional<InboxState> GetInboxState(int contactId);
    // A delivered (read 0) or read mark for an own message; any thread.
    void UpdateRectangleStatusMsg(int64_t serverId, int read);

    // GUI thread.
    ComposeResult ComposeMessage(const QString& text);
    void TypingCallback(int contactId, bool typing);
    void BuildInbox(int contactId);
    // The open conversation became visible again (page, tab or window): what arrived meanwhile is
    // shown and marked read as if it had come while shown.
    void ConversationVisible();
    void AddMessageBubble(KXMessage& message);
    // A file the user has sent to the contact (its message already stored): its bubble when that
    // conversation is the open one, and the contact's last line in the list and in its inbox state.
    void FileMessageSent(int contactId, KXMessage message);
    void ClearConversation();
    void ClearView();
    const Contact& CurrentContact() const { return currentContact; }
    const std::vector<KXMessage>& Messages() const { return messages; }

    // Display order of a page: sent and received messages by server id ascending (equal ids keep
    // their order), then the unsent ones (id -999 or lower) in page order.
    static void OrderConversation(std::vector<KXMessage>& page);

  private:
    void InitThreadProc();
    void PollingPass();
    // 0 sent; the service's refusal code; kSkipped or kUnsendable when no request was made.
    // noKey, when given, is set when the receiver has no valid key.
    int SendMessageW(const KXMessage& message, bool* noKey = nullptr);
    void ClassifyMessageReceived(const KXMessage& message);
    void RetryUnrecordedIds();
    // Read marks the service did not take are owed: sent again, all in one request, on each pass
    // until it takes them.
    void OweReadMarks(const std::vector<int32_t>& serverIds);
    void RetryReadMarks();
    // GUI thread: the bubble of the local id moves to status when that is forward.
    void ShowStatus(int64_t localId, MessageStatus status, std::optional<int32_t> serverId = std::nullopt);
    void LayoutConversation();
    // The record as its bubble shows it: a received text that could not be decrypted says so in the
    // user's language (the record and the store keep the failure text).
    KXMessage Displayed(const KXMessage& message);
    // GUI thread: the bubbles of these local ids, while still waiting to be sent, show the failed
    // state why (MessageStatus::NoKey or NotConnected).
    void ShowFailed(const std::vector<int32_t>& localIds, MessageStatus why);
    // The service took (connected) or refused as no connected contact a text to this receiver (its
    // user name in lower case).
    void NoteConnected(const QString& receiver, bool connected);
    bool RefusedLately(const QString& receiver);

    static constexpr int kSkipped = 1;     // no listed contact or no valid key: holds the receiver back
    static constexpr int kUnsendable = 2;  // this row alone can never go

    Tdata& dm_;
    KXContacts& contacts;
    ChatView& view_;
    chatengine::EngineTiming timing_;

    // GUI thread only.
    double lastDate = 0.0;
    Contact currentContact;
    std::vector<KXMessage> messages;
    std::map<int32_t, MessageStatus> failedShown_;  // local ids whose bubble shows a failed state

    // Receivers whose last send the service refused as no connected contact (lower case).
    std::set<QString> refusedReceivers_;
    std::mutex refusedMutex_;

    std::vector<InboxState> inboxes;
    std::mutex inboxMutex;  // inboxes: appends, look-ups and updates

    // Sent messages whose server id the store refused: local id -> server id. The send is never
    // repeated; the store is retried each pass. Marks that came meanwhile wait in laterMarks_.
    std::map<int32_t, int32_t> unrecorded_;
    std::map<int64_t, MessageStatus> laterMarks_;
    std::mutex statusMutex;  // serialises sends, status marks and the two maps above

    // Shared with the thread registry, which may set it at the process's end.
    std::shared_ptr<platform::StopSignal> initStop_ = std::make_shared<platform::StopSignal>();
    platform::Thread initThread_;
    // Server ids of received messages the user has seen whose read mark the service has not taken
    // yet (their rows stay unread, status 1, until it has). Kept for this engine's life; a mark
    // still owed when the engine ends goes with the next opening of its conversation, as the
    // conversation's unread messages do.
    std::set<int32_t> owedReadMarks_;
    std::mutex marksMutex_;  // owedReadMarks_; never held across a request

    chatengine::SerialWorker jobs_;  // read marks of an opened conversation
    chatengine::LoopThread pollingThread;
};
