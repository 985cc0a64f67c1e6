#include "messaging/Uconversations.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <set>

#include "cipher/ZarnithtramasText.h"
#include "data/ChatMessages.h"
#include "data/ContactBook.h"
#include "data/Udatamodule.h"
#include "messaging/ChatView.h"
#include "messaging/Ucontacts.h"
#include "platform/SecureWipe.h"

using chatengine::OnGui;
using chatengine::RunGuarded;

namespace {

constexpr int kPageSize = 20;

// In memory a status outside the order ranks below all (kUnrankedStatus), so any real mark replaces
// it; the store instead keeps such a stored value as final.
int Rank(MessageStatus status) {
    return MessageStatusRank(status);
}

constexpr MessageStatus kSending = MessageStatus::Sending;
constexpr MessageStatus kSent = MessageStatus::Sent;
constexpr MessageStatus kDelivered = MessageStatus::Delivered;
constexpr MessageStatus kRead = MessageStatus::Read;

double Day(double date) {
    return std::trunc(date);
}

// A received text whose decryption failed: its stored content is the failure text.
bool Undecryptable(const KXMessage& m) {
    return m.type == 1 && m.content == kInvalidMessageText && m.sender != m.owner;
}

const QString kUndecryptableKey = QStringLiteral(":message_undecryptable:");

}  // namespace

QString TrimMessageText(const QString& text) {
    const auto trimmed = [](QChar c) { return c == u' ' || c == u'\r' || c == u'\n'; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && trimmed(text[begin])) ++begin;
    while (end > begin && trimmed(text[end - 1])) --end;
    return text.mid(begin, end - begin);
}

KXConversations::KXConversations(Tdata& dm, KXContacts& contactList, ChatView& view,
                                 chatengine::EngineTiming timing)
    : dm_(dm), contacts(contactList), view_(view), timing_(std::move(timing)) {
    initThread_ = platform::Thread::Start(
        chatengine::kEngineThreadName, [this] { RunGuarded([this] { InitThreadProc(); }); },
        [stop = initStop_] { stop->Set(); });
}

KXConversations::~KXConversations() {
    Stop();
}

void KXConversations::RequestStop() {
    initStop_->Set();
    pollingThread.RequestStop();
    jobs_.RequestStop();
}

void KXConversations::Stop() {
    RequestStop();
    (void)initThread_.Join(platform::JoinWait::ServingGui);
    pollingThread.Stop();
    jobs_.Stop();
}

// ---- start-up and inbox states ----

void KXConversations::InitThreadProc() {
    dm_.Messages().EnsureChatIndexes();
    for (int i = 0; i < contacts.GetContactsCount(); ++i) AddInboxState(contacts.GetContactAt(i).id_server);
    RefreshInboxStates();
    // Bring each conversation's history up to date with the service.
    for (int i = 0; i < contacts.GetContactsCount(); ++i) {
        if (initStop_->IsSet()) return;
        const Contact c = contacts.GetContactAt(i);
        auto key = contacts.GetContactDna(c.nick);
        if (!key) continue;  // nothing is decrypted under a missing key
        (void)dm_.Messages().GetMessages(c.nick, &*key, dm_.Messages().GetLastMessageIds(c.id_server, true));
    }
    RefreshInboxStates();
    if (initStop_->IsSet()) return;
    pollingThread.Start([this] { PollingPass(); }, timing_.messagesPeriod);
    ready = true;
}

void KXConversations::AddInboxState(int contactId) {
    if (contactId == -1) return;
    std::lock_guard lk(inboxMutex);
    for (const InboxState& s : inboxes)
        if (s.contactId == contactId) return;
    InboxState s;
    s.contactId = contactId;
    inboxes.push_back(s);
}

std::optional<InboxState> KXConversations::GetInboxState(int contactId) {
    std::lock_guard lk(inboxMutex);
    for (const InboxState& s : inboxes)
        if (s.contactId == contactId) return s;
    return std::nullopt;
}

void KXConversations::RefreshInboxStates() {
    struct Line {
        int32_t id;
        QString text;
        int32_t unread;
    };
    std::vector<Line> lines;
    {
        std::lock_guard lk(inboxMutex);
        for (const InboxState& s : inboxes) lines.push_back({s.contactId, QString(), 0});
    }
    for (Line& l : lines) {
        l.text = dm_.Messages().GetLastMessage(l.id);
        l.unread = dm_.Messages().GetUnreadCount(l.id);
    }
    {
        std::lock_guard lk(inboxMutex);
        for (const Line& l : lines)
            for (InboxState& s : inboxes)
                if (s.contactId == l.id) {
                    s.lastText = l.text;
                    s.unread = l.unread;
                }
    }
    // One hand-over for all lines.
    OnGui([&] {
        for (Line& l : lines) {
            if (l.text == kInvalidMessageText)
                RunGuarded([&] { l.text = view_.Translate(kUndecryptableKey); });
            RunGuarded([&] { view_.InboxCallback(InboxUpdate::LastLine(l.id, l.text)); });
            if (l.unread != 0) RunGuarded([&] { view_.PendingCountMsgCallback(0, l.id, l.unread); });
        }
    });
}

// ---- the polling thread ----

void KXConversations::PollingPass() {
    const Tdata::PendingMessagesResult received = dm_.Messages().GetPendingMessages();
    // Exactly the messages stored by this call: one that was offered again hides nothing else.
    for (const auto& rm : received.messages) {
        if (pollingThread.StopRequested()) return;
        if (!rm.newlyStored) continue;
        KXMessage m = rm.message;
        m.flag = 1;
        m.bubble = nullptr;
        RunGuarded([&] { ClassifyMessageReceived(m); });
    }
    if (pollingThread.StopRequested()) return;

    RetryUnrecordedIds();
    const std::deque<KXMessage> outgoing = dm_.Messages().GetMessagesSending();
    // Order is kept per receiver: a refusal holds back only that receiver's later messages.
    std::set<QString> heldBack;
    std::set<QString> keyMissing;
    std::set<QString> refused;           // the service answered: not a connected contact
    std::vector<int32_t> waitingForKey;  // local ids
    std::vector<int32_t> notConnected;   // local ids
    for (const KXMessage& m : outgoing) {
        if (pollingThread.StopRequested()) break;
        {
            std::lock_guard lk(statusMutex);
            if (unrecorded_.count(m.id_msg)) continue;  // sent already; only its store is pending
        }
        const QString receiver = m.receiver.toLower();
        if (keyMissing.count(receiver)) waitingForKey.push_back(m.id_msg);
        if (refused.count(receiver)) notConnected.push_back(m.id_msg);
        if (heldBack.count(receiver)) continue;
        int r = Tdata::kNoReply;
        bool noKey = false;
        if (!RunGuarded([&] { r = SendMessageW(m, &noKey); })) r = kSkipped;
        if (r == 0) NoteConnected(receiver, true);
        if (r == 0 || r == kUnsendable) continue;
        if (r == Tdata::kNoReply) break;  // the service cannot be reached: try again next pass
        heldBack.insert(receiver);
        if (noKey) {
            keyMissing.insert(receiver);
            waitingForKey.push_back(m.id_msg);
        } else if (r == ChatMessages::kNotConnected) {
            // Kept queued: it goes if the contact connects with the user again.
            NoteConnected(receiver, false);
            refused.insert(receiver);
            notConnected.push_back(m.id_msg);
        }
    }
    if (!waitingForKey.empty() || !notConnected.empty())
        OnGui([&] {
            ShowFailed(waitingForKey, MessageStatus::NoKey);
            ShowFailed(notConnected, MessageStatus::NotConnected);
        });
    if (!pollingThread.StopRequested()) RetryReadMarks();
}

void KXConversations::OweReadMarks(const std::vector<int32_t>& serverIds) {
    std::lock_guard lk(marksMutex_);
    owedReadMarks_.insert(serverIds.begin(), serverIds.end());
}

void KXConversations::RetryReadMarks() {
    // At most this many ids in one request; the rest go on the next pass.
    constexpr size_t kMarksPerRequest = 500;
    std::vector<int32_t> ids;
    {
        std::lock_guard lk(marksMutex_);
        for (auto it = owedReadMarks_.begin(); it != owedReadMarks_.end() && ids.size() < kMarksPerRequest;
             ++it)
            ids.push_back(*it);
    }
    if (ids.empty()) return;
    QString text;
    for (const int32_t id : ids) {
        if (!text.isEmpty()) text += u',';
        text += QString::number(id);
    }
    if (dm_.Messages().MarkMessageAsReaded(text) != 0) return;  // still owed
    for (const int32_t id : ids) dm_.Messages().UpdateMessageStatusInDb(id, MessageStatus::Read);
    std::lock_guard lk(marksMutex_);
    for (const int32_t id : ids) owedReadMarks_.erase(id);
}

void KXConversations::ShowFailed(const std::vector<int32_t>& localIds, MessageStatus why) {
    for (const int32_t id : localIds)
        for (const KXMessage& m : messages) {
            if (m.id_msg != id || id == 0 || m.status != kSending) continue;
            auto [it, added] = failedShown_.emplace(id, why);
            if (!added && it->second == why) continue;
            it->second = why;
            RunGuarded([&] { view_.SetStatus(m.bubble, why); });
        }
}

void KXConversations::NoteConnected(const QString& receiver, bool connected) {
    std::lock_guard lk(refusedMutex_);
    if (connected)
        refusedReceivers_.erase(receiver);
    else
        refusedReceivers_.insert(receiver);
}

bool KXConversations::RefusedLately(const QString& receiver) {
    std::lock_guard lk(refusedMutex_);
    return refusedReceivers_.count(receiver.toLower()) > 0;
}

int KXConversations::SendMessageW(const KXMessage& message, bool* noKey) {
    // A row that can never go (not a text, or a text the cipher refuses) is left alone without a
    // request; a receiver without a valid key holds back its own messages.
    if (message.type != 1) return kUnsendable;
    // Until the service has answered: a key change waits for this text (Ucontacts.h).
    auto keys = contacts.HoldKeys();
    auto key = contacts.GetContactDna(message.receiver);
    if (!key) {
        if (noKey != nullptr) *noKey = true;
        return kSkipped;
    }
    QString cipher;
    const bool encrypted = RunGuarded([&] { cipher = EncryptMessageText(message.content, &*key); });
    key.reset();  // wiped as it goes
    if (!encrypted) return kUnsendable;

    int32_t serverId = 0;
    {
        // Held across the send so that a delivered mark for this id cannot be looked for before the
        // row carries the id.
        std::lock_guard lk(statusMutex);
        const int32_t r = dm_.Messages().SendMessage(message.receiver, cipher, &serverId);
        if (r != 0) return r;
        if (!dm_.Messages().UpdateMessageIdInDb(message, serverId)) unrecorded_[message.id_msg] = serverId;
    }
    keys.unlock();  // before the hand-over: the GUI thread may be waiting for it
    OnGui([&] { ShowStatus(message.id_msg, kSent, serverId); });
    return 0;
}

void KXConversations::RetryUnrecordedIds() {
    std::vector<std::pair<int32_t, MessageStatus>> shown;  // local id, status
    {
        std::lock_guard lk(statusMutex);
        for (auto it = unrecorded_.begin(); it != unrecorded_.end();) {
            KXMessage row;
            row.id_msg = it->first;
            if (!dm_.Messages().UpdateMessageIdInDb(row, it->second) ||
                dm_.Messages().GetLocalMessageId(it->second) != it->first) {
                ++it;
                continue;
            }
            MessageStatus status = kSent;
            if (auto mark = laterMarks_.find(it->second); mark != laterMarks_.end()) {
                if (auto moved = dm_.Messages().MoveMessageStatusForward(it->second, mark->second))
                    status = moved->second;
                laterMarks_.erase(mark);
            }
            shown.emplace_back(it->first, status);
            it = unrecorded_.erase(it);
        }
    }
    if (!shown.empty())
        OnGui([&] {
            for (const auto& [local, status] : shown) ShowStatus(local, status);
        });
}

void KXConversations::ClassifyMessageReceived(const KXMessage& message) {
    const int32_t contactId = dm_.Contacts().GetContactIDByNick(message.sender);
    const bool undecryptable = Undecryptable(message);
    bool shown = false;
    // Decided on the GUI thread against what the user sees at this moment, together with the
    // bubble, so that a switch of conversation cannot come in between.
    OnGui([&] {
        shown =
            contactId != -1 && currentContact.id_server == contactId && view_.IsConversationShown(contactId);
        if (shown) {
            KXMessage copy = message;
            AddMessageBubble(copy);
        }
        QString text;
        int32_t unread = 0;
        bool found = false;
        if (contactId != -1) {
            std::lock_guard lk(inboxMutex);
            auto it = std::find_if(inboxes.begin(), inboxes.end(),
                                   [&](const InboxState& s) { return s.contactId == contactId; });
            if (it == inboxes.end()) {
                InboxState s;
                s.contactId = contactId;
                it = inboxes.insert(inboxes.end(), s);
            }
            it->lastText = undecryptable ? view_.Translate(kUndecryptableKey) : message.content;
            if (!shown) {
                it->unread += 1;
                if (!it->unreadIds.isEmpty()) it->unreadIds += u',';
                it->unreadIds += QString::number(message.id_message);
            }
            text = it->lastText;
            unread = it->unread;
            found = true;
        }
        if (!found) return;
        RunGuarded([&] { view_.InboxCallback(InboxUpdate::LastLine(contactId, text)); });
        if (!shown) RunGuarded([&] { view_.PendingCountMsgCallback(0, contactId, unread); });
        RunGuarded([&] { view_.MessageReceived(Displayed(message)); });
    });
    // The store says read only once the service has been told; until then the mark is owed. A text
    // that could not be decrypted was not read: its sender is never told so, it is only seen here.
    if (!shown) return;
    if (undecryptable) {
        dm_.Messages().UpdateMessageStatusInDb(message.id_message, MessageStatus::Read);
        return;
    }
    if (dm_.Messages().MarkMessageAsReaded(QString::number(message.id_message)) == 0)
        dm_.Messages().UpdateMessageStatusInDb(message.id_message, MessageStatus::Read);
    else
        OweReadMarks({message.id_message});
}

void KXConversations::UpdateRectangleStatusMsg(int64_t serverId, int read) {
    const MessageStatus status = read != 0 ? kRead : kDelivered;
    std::optional<std::pair<int64_t, MessageStatus>> row;
    {
        std::lock_guard lk(statusMutex);
        row = dm_.Messages().MoveMessageStatusForward(serverId, status);
        if (!row) {
            for (const auto& [local, server] : unrecorded_)
                if (server == serverId) {
                    auto& later = laterMarks_[serverId];
                    if (Rank(status) > Rank(later)) later = status;
                }
            return;
        }
    }
    OnGui([&] { ShowStatus(row->first, row->second); });
}

void KXConversations::ShowStatus(int64_t localId, MessageStatus status, std::optional<int32_t> serverId) {
    for (KXMessage& m : messages) {
        if (m.id_msg != localId || localId == 0) continue;
        if (serverId) m.id_message = *serverId;
        if (Rank(status) > Rank(m.status)) {
            m.status = status;
            RunGuarded([&] { view_.SetStatus(m.bubble, status); });
        }
        return;
    }
}

// ---- GUI thread ----

ComposeResult KXConversations::ComposeMessage(const QString& text) {
    const QString t = TrimMessageText(text);
    if (t.isEmpty()) return ComposeResult::Empty;
    if (t.size() > kMessageMaxTextUnits) return ComposeResult::TooLong;
    if (currentContact.id_server == -1 || currentContact.nick.isEmpty()) return ComposeResult::NoContact;

    const auto [nextLocal, provisional] = dm_.Messages().GetMessageIdBounds();
    KXMessage m;
    m.sender = dm_.CurrentUser().username;
    m.owner = dm_.CurrentUser().username;
    m.receiver = currentContact.nick;
    m.content = t;
    m.date = timing_.Now();
    m.id_message = provisional;
    m.id_msg = nextLocal;
    m.type = 1;
    m.status = kSending;
    m.flag = 1;
    const int32_t localId = dm_.Messages().SaveMessageInDb(m);
    if (localId < 0) {
        // Shown as refused: no row exists, so it will never be sent.
        m.id_msg = 0;
        m.status = MessageStatus::NotStored;
        AddMessageBubble(m);
        return ComposeResult::NotStored;
    }
    m.id_msg = localId;  // the row's own key, whatever the prediction was
    AddMessageBubble(m);
    // Stored and queued all the same: it goes once the contact's key is valid.
    const bool keyMissing = !contacts.GetContactDna(m.receiver);
    if (keyMissing)
        ShowFailed({localId}, MessageStatus::NoKey);
    else if (RefusedLately(m.receiver))
        ShowFailed({localId}, MessageStatus::NotConnected);
    const int32_t contactId = currentContact.id_server;
    {
        std::lock_guard lk(inboxMutex);
        for (InboxState& s : inboxes)
            if (s.contactId == contactId) s.lastText = t;
    }
    RunGuarded([&] { view_.InboxCallback(InboxUpdate::LastLine(contactId, t)); });
    pollingThread.Wake();
    return keyMissing ? ComposeResult::NoKey : ComposeResult::Composed;
}

void KXConversations::TypingCallback(int contactId, bool typing) {
    QString text;
    if (typing) {
        text = view_.Translate(QStringLiteral(":writting_msg_cnt:"));
    } else {
        {
            std::lock_guard lk(inboxMutex);
            for (const InboxState& s : inboxes)
                if (s.contactId == contactId) text = s.lastText;
        }
        // No message yet: the line shows the user name again, as the list first showed it.
        if (text.isEmpty()) {
            const QString nick = contacts.GetContactById(contactId).nick;
            if (!nick.isEmpty()) text = QStringLiteral("@") + nick.toLower();
        }
    }
    RunGuarded([&] { view_.InboxCallback(InboxUpdate::LastLine(contactId, text)); });
}

void KXConversations::OrderConversation(std::vector<KXMessage>& page) {
    std::vector<KXMessage> unsent;
    std::vector<KXMessage> rest;
    for (KXMessage& m : page) (m.id_message <= -999 ? unsent : rest).push_back(std::move(m));
    std::stable_sort(rest.begin(), rest.end(),
                     [](const KXMessage& a, const KXMessage& b) { return a.id_message < b.id_message; });
    page = std::move(rest);
    for (KXMessage& m : unsent) page.push_back(std::move(m));
}

void KXConversations::BuildInbox(int contactId) {
    ClearView();
    currentContact = contacts.GetContactById(contactId);
    if (currentContact.id_server == -1) {
        RunGuarded([&] { view_.InboxCallback(InboxUpdate::NothingToOpen()); });
    } else {
        const int32_t bound = dm_.Messages().GetLastMessageIds(contactId, false) + 1;
        messages = dm_.Messages().GetConversationPage(contactId, kPageSize, bound);
        RunGuarded([&] {
            view_.InboxCallback(InboxUpdate::Opened(currentContact.statuscon, messages.empty(), contactId));
        });
        // Read marks for exactly this conversation, whatever is opened next.
        jobs_.Post([this, contactId] {
            (void)dm_.Messages().MarkUndecryptableSeenInDb(contactId);
            const QString text = dm_.Messages().GetUnreadMessageIds(contactId);
            if (text.isEmpty()) return;
            std::vector<int32_t> ids;
            for (const QString& id : text.split(u',', Qt::SkipEmptyParts)) ids.push_back(id.toInt());
            if (dm_.Messages().MarkMessageAsReaded(text) != 0) return OweReadMarks(ids);
            for (const int32_t id : ids) dm_.Messages().UpdateMessageStatusInDb(id, MessageStatus::Read);
            std::lock_guard lk(marksMutex_);
            for (const int32_t id : ids) owedReadMarks_.erase(id);
        });
        RunGuarded([&] { view_.PendingCountMsgCallback(1, contactId, 0); });
    }
    LayoutConversation();
    std::vector<int32_t> waiting;
    for (const KXMessage& m : messages)
        if (m.status == kSending) waiting.push_back(m.id_msg);
    if (!waiting.empty()) {
        if (!contacts.GetContactDna(currentContact.nick))
            ShowFailed(waiting, MessageStatus::NoKey);
        else if (RefusedLately(currentContact.nick))
            ShowFailed(waiting, MessageStatus::NotConnected);
    }
    std::lock_guard lk(inboxMutex);
    for (InboxState& s : inboxes) {
        s.open = s.contactId == contactId;
        if (s.open) {
            s.unread = 0;
            s.unreadIds.clear();
        }
    }
}

void KXConversations::ConversationVisible() {
    const int32_t id = currentContact.id_server;
    if (id == -1 || !view_.IsConversationShown(id)) return;
    bool missed = false;
    {
        std::lock_guard lk(inboxMutex);
        for (const InboxState& s : inboxes)
            if (s.contactId == id) missed = s.unread > 0;
    }
    // Opened again: the page shows the stored messages, the read marks go out and the badge clears.
    if (missed) BuildInbox(id);
}

void KXConversations::LayoutConversation() {
    if (messages.empty()) return;
    OrderConversation(messages);
    for (size_t i = 0; i < messages.size(); ++i) {
        KXMessage& m = messages[i];
        if (i == 0 || Day(m.date) > Day(lastDate)) {
            lastDate = m.date;
            RunGuarded([&] { view_.AddDateRect(m.date); });
        }
        RunGuarded([&] { m.bubble = view_.AddMessageRect(Displayed(m)); });
    }
}

KXMessage KXConversations::Displayed(const KXMessage& message) {
    KXMessage shown = message;
    if (Undecryptable(message)) shown.content = view_.Translate(kUndecryptableKey);
    return shown;
}

void KXConversations::AddMessageBubble(KXMessage& message) {
    if (messages.empty() || Day(message.date) > Day(lastDate)) {
        lastDate = message.date;
        RunGuarded([&] { view_.AddDateRect(message.date); });
    }
    RunGuarded([&] { message.bubble = view_.AddMessageRect(Displayed(message)); });
    messages.push_back(message);
    if (messages.size() == 1) RunGuarded([&] { view_.InboxCallback(InboxUpdate::FirstBubble()); });
}

void KXConversations::FileMessageSent(int contactId, KXMessage message) {
    if (contactId < 0) return;
    if (currentContact.id_server == contactId) AddMessageBubble(message);
    // Kept in the inbox state too: the line a typing notice falls back to is this one.
    {
        std::lock_guard lk(inboxMutex);
        for (InboxState& s : inboxes)
            if (s.contactId == contactId) s.lastText = message.content;
    }
    RunGuarded([&] { view_.InboxCallback(InboxUpdate::LastLine(contactId, message.content)); });
}

void KXConversations::ClearView() {
    RunGuarded([&] { view_.ClearView(); });
    messages.clear();
    failedShown_.clear();
}

void KXConversations::ClearConversation() {
    const int32_t id = currentContact.id_server;
    RunGuarded([&] { dm_.Messages().DeleteConversationInDb(id); });
    BuildInbox(id);
}
