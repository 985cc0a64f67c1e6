#include "messaging/ui/Uframecontactos.h"

#include <QVBoxLayout>

#include "messaging/Uchatengine.h"
#include "messaging/Ucontacts.h"
#include "messaging/Uconversations.h"
#include "messaging/ui/ChatComposer.h"
#include "messaging/ui/ChatContactList.h"
#include "messaging/ui/ChatConversation.h"
#include "messaging/ui/ChatFileTransfers.h"
#include "messaging/ui/ChatHost.h"
#include "messaging/ui/ChatRequests.h"
#include "platform/Log.h"
#include "ui/AccessibleWidgets.h"
#include "ui/DisplayName.h"
#include "ui/Slide.h"
#include "ui/Ulang.h"

// --- construction ---

TframeContactos::TframeContactos(ChatHost& host, QWidget* parent) : QWidget(parent), host_(host) {
    setObjectName("frameContactos");
    setAttribute(Qt::WA_StyledBackground);
    contactos::ChatServices& services = *this;
    contactList_ = std::make_unique<ChatContactList>(services, this);
    conversation_ = std::make_unique<ChatConversation>(services, this);
    composer_ = std::make_unique<ChatComposer>(services);
    requests_ = std::make_unique<ChatRequests>(services);
    BuildParts();
    SetUpKeyboardAndNames();
    transfers_ = std::make_unique<ChatFileTransfers>(services, this);
    Wire();

    // The conversation pages are up until ResetChatPanel shows the list (the window does so when it
    // opens the screen after a log-in).
    tcMain->setCurrentWidget(conversation_->Page());
    tcHandler->setCurrentWidget(conversation_->HeaderPage());
}

TframeContactos::~TframeContactos() {
    // The jobs end, their outcomes shown, before the engine stops; then nothing of them runs.
    Stop();
    jobs_.Close();
}

void TframeContactos::BuildParts() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    // The header: the search over the list, the contact over the conversation.
    tcHandler = new QStackedWidget(this);
    tcHandler->setObjectName("tcHandler");
    tcHandler->setFixedHeight(62);
    tcHandler->setAttribute(Qt::WA_StyledBackground);
    contactList_->BuildHeader(tcHandler);
    conversation_->BuildHeader(tcHandler);
    root->addWidget(tcHandler);
    tcMain = new QStackedWidget(this);
    tcMain->setObjectName("tcMain");
    root->addWidget(tcMain, 1);
    contactList_->BuildPage(tcMain);
    // The composer sits under the message area, on the conversation's page.
    QVBoxLayout* column = conversation_->BuildPage(tcMain);
    composer_->Build(conversation_->Page(), column);
    conversation_->FinishPage(tcMain);
    contactList_->BuildAddContact();
    contactList_->BuildInviteFriend();
    conversation_->BuildContactMenu(OverlayHost());
    conversation_->BuildContactInfo(OverlayHost());
}

void TframeContactos::Wire() {
    connect(contactList_.get(), &ChatContactList::itemOpened, this,
            [this](QListWidgetItem* item) { listContactosItemClick(item); });
    connect(conversation_.get(), &ChatConversation::backRequested, this, [this] { btnBackClick(); });
    connect(conversation_.get(), &ChatConversation::fileClicked, this,
            [this](int id, const QString& name) { transfers_->Receive(id, name); });
    connect(conversation_.get(), &ChatConversation::fileTabsOrdered, composer_.get(),
            [this](QWidget* last) { composer_->OrderTabsAfter(last); });
    connect(conversation_.get(), &ChatConversation::deletingContact, contactList_.get(),
            [this](int id) { contactList_->NoteDeleting(id); });
    connect(conversation_.get(), &ChatConversation::contactDeleteEnded, this,
            [this](int id, bool deleted) { ContactDeleteEnded(id, deleted); });
    conversation_->SetListPicture([this](int id) { return contactList_->PictureOf(id); });
    connect(composer_.get(), &ChatComposer::sendFileRequested, this, [this] { btnSendFileClick(); });
    connect(composer_.get(), &ChatComposer::messageSent, this, [this](int contactId) {
        conversation_->HideFirstMessage();
        contactList_->UpConversationPriority(contactId);
    });
    // The keyboard goes back to the editor once a transfer ends, also through the message that may
    // follow: the overlay came up after a dialog, when nothing in the window had the focus to return to.
    connect(transfers_.get(), &ChatFileTransfers::ended, composer_.get(),
            [this] { composer_->FocusEditorIfShown(); });
    connect(transfers_.get(), &ChatFileTransfers::sendEnded, contactList_.get(),
            [this](int contactId) { contactList_->UpConversationPriority(contactId); });
}

QWidget* TframeContactos::OverlayHost() {
    return host_.DialogOwner();
}

void TframeContactos::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    conversation_->RelayoutBubbles();
}

// --- ChatView ---

void TframeContactos::ContactsCallback(int code, const Contact& contact) {
    if (code == 0) {
        contactList_->AddContact(contact);
    } else {
        contactList_->ContactDeleted(contact);
    }
}

void TframeContactos::UpdateCallback(int, const Contact& contact) {
    contactList_->UpdatePicture(contact);
}

void TframeContactos::UpConversationPriority(int contactId) {
    contactList_->UpConversationPriority(contactId);
}

void TframeContactos::InboxCallback(const InboxUpdate& update) {
    if (update.contactStatus <= InboxUpdate::kLineOnly) {
        contactList_->SetContactItemText(update.contact, update.line);
        return;
    }
    conversation_->ShowContactState(update.contactStatus, update.emptyConversation,
                                    contactList_->IsContactListed(update.contact));
    composer_->SetShown(update.contactStatus == 1);
}

void TframeContactos::PendingCountMsgCallback(int, int contact, int count) {
    contactList_->PendingCount(contact, count);
}

bool TframeContactos::IsConversationShown(int contactId) {
    KXConversations* conv = conversationsEngine();
    if (conv == nullptr || conv->CurrentContact().id_server != contactId) return false;
    if (tcMain->currentWidget() != conversation_->Page() || !isVisible()) return false;
    if (!host_.IsShown(this)) return false;
    return !window()->isMinimized();
}

QString TframeContactos::Translate(const QString& key) {
    return lang::Translate(key);
}

void TframeContactos::AddDateRect(double date) {
    conversation_->AddDateRect(date);
}

TMessageRect* TframeContactos::AddMessageRect(const KXMessage& message) {
    return conversation_->AddMessageRect(message);
}

void TframeContactos::SetStatus(TMessageRect* bubble, MessageStatus status) {
    conversation_->SetStatus(bubble, status);
}

void TframeContactos::ClearView() {
    conversation_->ClearView();
}

void TframeContactos::MessageReceived(const KXMessage& message) {
    // Said wherever the user is, the open conversation or not, once: the history a conversation
    // shows when it opens is no news.
    const QString text =
        message.type == 1
            ? message.content
            : lang::Translate(QStringLiteral(":a11y_file_message:")).arg(display::SafeName(message.content));
    AnnounceMessage(this, message.sender, text);
}

void TframeContactos::NotificationCallback(int action, const Contact& request) {
    requests_->NotificationCallback(action, request);
}

void TframeContactos::NotifyCountCallback(int up) {
    requests_->NotifyCountCallback(up);
}

// --- opening a conversation and going back ---

void TframeContactos::listContactosItemClick(QListWidgetItem* item) {
    try {
        KXContacts* contacts = contactsEngine();
        KXConversations* conv = conversationsEngine();
        // Items appear while the engine still starts: a click before the conversations exist waits for
        // a later one.
        if (item == nullptr || contacts == nullptr || conv == nullptr) return;
        const int id = ChatContactList::ItemId(item);
        std::optional<Contact> c = contacts->FindContactById(id);
        if (!c) return;
        conversation_->ShowContact(*c, contactList_->ItemPicture(item));
        // The page is shown first, so that its message area has its real width when the bubbles
        // measure against it.
        const bool focusOnList = contactList_->HasFocus();
        tcHandler->setCurrentWidget(conversation_->HeaderPage());
        slide::ToPage(tcMain, conversation_->Page(), slide::Direction::Normal);
        conversation_->Open(id);
        // A conversation opened from the keyboard goes on at its editor (or, while the contact
        // has not accepted, at the back arrow).
        if (focusOnList) {
            if (composer_->IsShownIn(conversation_->Page())) {
                composer_->FocusEditor();
            } else {
                conversation_->FocusBack();
            }
        }
    } catch (...) {
        VLOG_CAUGHT();
    }
}

void TframeContactos::btnBackClick() {
    ShowList(conversation_->HasFocus());
}

void TframeContactos::ShowList(bool focusList) {
    tcHandler->setCurrentWidget(contactList_->HeaderPage());
    slide::ToPage(tcMain, contactList_->Page(), slide::Direction::Normal);
    if (focusList) contactList_->FocusList();
}

void TframeContactos::ContactDeleteEnded(int contactId, bool deleted) {
    host_.HideLoading();
    if (deleted) contactList_->RemoveContactItem(contactId);
    ShowMessage(deleted ? QStringLiteral(":contact_deleted_successfully:")
                        : QStringLiteral(":connection_timeout:"));
    // The question's answer took the focus from the conversation (its overlay is gone by now): it goes
    // on in the list.
    QWidget* focus = window()->focusWidget();
    const bool focusLost = focus == nullptr || !focus->isVisible() || conversation_->HasFocus();
    tcHandler->setCurrentWidget(contactList_->HeaderPage());
    slide::ToPage(tcMain, contactList_->Page(), slide::Direction::Normal);
    if (KXConversations* conv = conversationsEngine()) conv->ClearView();
    conversation_->HideFirstMessage();
    if (focusLost) contactList_->FocusList();
}
