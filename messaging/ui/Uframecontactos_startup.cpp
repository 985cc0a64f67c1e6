// Starting and stopping the screen's engine, its messages and its workers, and what tests reach of
// the parts through the screen.

#include <chrono>
#include <functional>

#include "data/Udatamodule.h"
#include "messaging/Uchatengine.h"
#include "messaging/Uconversations.h"
#include "messaging/ui/ChatComposer.h"
#include "messaging/ui/ChatContactList.h"
#include "messaging/ui/ChatConversation.h"
#include "messaging/ui/ChatFileTransfers.h"
#include "messaging/ui/ChatHost.h"
#include "messaging/ui/ChatRequests.h"
#include "messaging/ui/Uframecontactos.h"
#include "platform/Log.h"
#include "ui/Ulang.h"

// --- start-up and navigation ---

void TframeContactos::ResetChatPanel() {
    tcMain->setCurrentWidget(contactList_->Page());
    tcHandler->setCurrentWidget(contactList_->HeaderPage());
    composer_->Clear();
}

void TframeContactos::Init() {
    if (initStarted_ || Dm() == nullptr) return;
    initStarted_ = true;
    engine_ = std::make_unique<ChatEngine>(*Dm(), *this, timing_);
    engine_->Init();
}

void TframeContactos::Stop() {
    // Jobs use the engine's objects: they end first (serving their GUI hand-overs meanwhile).
    (void)jobs_.WaitAll(std::chrono::seconds(60));
    if (engine_) engine_->Stop();
}

Tdata* TframeContactos::Dm() const {
    return host_.Data();
}

KXNotification* TframeContactos::notificationStore() const {
    return engine_ ? engine_->notificationStore() : nullptr;
}

KXContacts* TframeContactos::contactsEngine() const {
    return engine_ ? engine_->contactsEngine() : nullptr;
}

KXConversations* TframeContactos::conversationsEngine() const {
    return engine_ ? engine_->conversationsEngine() : nullptr;
}

bool TframeContactos::serverOffline() const {
    return engine_ ? engine_->serverOffline() : false;
}

void TframeContactos::ShowMessage(const QString& key, const QString& arg, const QString& arg2) {
    QString text = lang::Translate(key);
    if (!arg2.isEmpty()) {
        text = text.arg(arg, arg2);
    } else if (!arg.isEmpty()) {
        text = text.arg(arg);
    }
    host_.ShowMessage(text);
    lastMessageKey_ = key;
}

void TframeContactos::RunCounted(std::function<int()> task, std::function<void(std::optional<int>)> done) {
    RunCountedJob(std::move(task), std::move(done));
}

void TframeContactos::RunCountedWork(std::function<void()> work, std::function<void(bool)> done) {
    RunCountedJob(std::move(work), std::move(done));
}

void TframeContactos::RunUncounted(std::function<void()> work) {
    jobs_.Run(std::move(work), [](bool) {});  // nothing follows its outcome
}

// --- the parts, as tests reach them ---

void TframeContactos::PendingCount(int contactId, int count) {
    contactList_->PendingCount(contactId, count);
}

QListWidgetItem* TframeContactos::FindContactItem(int contactId) const {
    return contactList_->FindContactItem(contactId);
}

const std::vector<TMessageRect*>& TframeContactos::Bubbles() const {
    return conversation_->Bubbles();
}

void TframeContactos::btnSendMessageClick() {
    composer_->btnSendMessageClick();
}

void TframeContactos::btnAddContactClick() {
    contactList_->btnAddContactClick();
}

void TframeContactos::btnAddContactModalClick() {
    contactList_->btnAddContactModalClick();
}

void TframeContactos::lblInviteFriendClick() {
    contactList_->lblInviteFriendClick();
}

void TframeContactos::Button1Click() {
    contactList_->Button1Click();
}

void TframeContactos::Button2Click() {
    contactList_->Button2Click();
}

void TframeContactos::ResetAddContactModal() {
    contactList_->ResetAddContactModal();
}

void TframeContactos::btnContactMenuClick() {
    conversation_->btnContactMenuClick();
}

void TframeContactos::rctShowProfileMouseDown() {
    conversation_->rctShowProfileMouseDown();
}

void TframeContactos::rctDeleteConversationMouseDown() {
    conversation_->rctDeleteConversationMouseDown();
}

void TframeContactos::rctDeleteContactMouseDown() {
    conversation_->rctDeleteContactMouseDown();
}

void TframeContactos::btnCloseContactInfoClick() {
    conversation_->btnCloseContactInfoClick();
}

void TframeContactos::btnSendFileClick() {
    transfers_->SendFile();
}

void TframeContactos::FileEvent(QObject*, int messageId, const QString& shownName) {
    transfers_->Receive(messageId, shownName);
}

void TframeContactos::AcceptContactClick(QListWidgetItem* item) {
    requests_->AcceptContactClick(item);
}

int TframeContactos::TypingNoticesStarted() const {
    return composer_->TypingNoticesStarted();
}

bool TframeContactos::TransferRunning() const {
    return transfers_ && transfers_->Running();
}
