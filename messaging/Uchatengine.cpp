#include "messaging/Uchatengine.h"

#include "data/Udatamodule.h"
#include "data/Unotifications.h"
#include "messaging/ChatView.h"
#include "messaging/Ucontacts.h"
#include "messaging/Uconversations.h"
#include "messaging/Uimwrittingnotif.h"
#include "messaging/Unotificationme.h"
#include "messaging/Unotificationthread.h"

ChatEngine::ChatEngine(Tdata& dm, ChatView& view, chatengine::EngineTiming timing)
    : dm_(dm), view_(view), timing_(std::move(timing)) {}

ChatEngine::~ChatEngine() {
    Stop();
}

void ChatEngine::Init() {
    if (initThread_.Started()) return;
    initThread_ = platform::Thread::Start(
        chatengine::kEngineThreadName, [this] { chatengine::RunGuarded([this] { InitThreadProc(); }); },
        [stop = chatStop] { stop->Set(); });
}

bool ChatEngine::WaitReady(const std::atomic<bool>& flag) {
    while (!flag.load())
        if (chatStop->WaitFor(timing_.readyPoll)) return false;
    return true;
}

void ChatEngine::InitThreadProc() {
    notificationOwned_ = std::make_unique<KXNotification>(view_);
    notificationStore_ = notificationOwned_.get();
    if (chatStop->IsSet()) return;

    contactsOwned_ = std::make_unique<KXContacts>(dm_, notificationOwned_.get(), view_, timing_);
    KXContacts* contacts = contactsOwned_.get();
    contactsEngine_ = contacts;
    contacts->SetPriorityCallback([this](int id) { view_.UpConversationPriority(id); });
    if (!WaitReady(contacts->ready)) return;

    conversationsOwned_ = std::make_unique<KXConversations>(dm_, *contacts, view_, timing_);
    KXConversations* conversations = conversationsOwned_.get();
    conversationsEngine_ = conversations;
    if (!WaitReady(conversations->ready)) return;
    contacts->SetNewContactCallback([conversations](int id) { conversations->AddInboxState(id); });

    typingOwned_ = std::make_unique<ImWrittingMgr>(
        dm_, [conversations](int id, bool typing) { conversations->TypingCallback(id, typing); }, timing_);
    typingManager_ = typingOwned_.get();
    if (chatStop->IsSet()) return;

    notificationsThread_ = std::make_unique<NotificationsThread>(
        dm_, [this](BaseNotification* n) { PendingNotificationCallback(n); }, timing_.notificationsPeriod);
    notificationsThread_->Start();

    running_ = true;
    while (!chatStop->IsSet()) {
        serverOffline_ = dm_.ServerStatus();
        if (chatStop->WaitFor(timing_.statusPeriod)) break;
    }
}

void ChatEngine::PendingNotificationCallback(BaseNotification* notification) {
    if (notification == nullptr) return;
    KXConversations* conversations = conversationsEngine_.load();
    switch (notification->GetType()) {
        case ImWritingNotification::kType:
            if (ImWrittingMgr* typing = typingManager_.load()) typing->Update(notification);
            break;
        case MessageDeliveredNotification::kType:
            if (conversations != nullptr)
                conversations->UpdateRectangleStatusMsg(
                    static_cast<MessageDeliveredNotification*>(notification)->Id, 0);
            break;
        case MessageReadedNotification::kType:
            if (conversations != nullptr)
                conversations->UpdateRectangleStatusMsg(
                    static_cast<MessageReadedNotification*>(notification)->Id, 1);
            break;
        default:
            break;  // contact events reach the client through the contact-list polling
    }
}

void ChatEngine::Stop() {
    // Every thread is told first, so none waits for another that is still running its pass; then
    // each is joined, and the objects are freed once no thread can use them.
    chatStop->Set();
    (void)initThread_.Join(platform::JoinWait::ServingGui);
    if (notificationsThread_) notificationsThread_->RequestStop();
    if (typingOwned_) typingOwned_->RequestStop();
    if (conversationsOwned_) conversationsOwned_->RequestStop();
    if (contactsOwned_) contactsOwned_->RequestStop();
    if (notificationOwned_) notificationOwned_->RequestStop();
    if (notificationsThread_) notificationsThread_->Stop();
    if (typingOwned_) typingOwned_->Stop();
    if (conversationsOwned_) conversationsOwned_->Stop();
    if (contactsOwned_) contactsOwned_->Stop();
    if (notificationOwned_) notificationOwned_->Stop();
    running_ = false;
    typingManager_ = nullptr;
    conversationsEngine_ = nullptr;
    contactsEngine_ = nullptr;
    notificationStore_ = nullptr;
    notificationsThread_.reset();
    typingOwned_.reset();
    conversationsOwned_.reset();
    contactsOwned_.reset();
    notificationOwned_.reset();
}
