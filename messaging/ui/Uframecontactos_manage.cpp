// Adding, inviting and deleting contacts, the contact menu and profile, and clearing a conversation.
// Service calls run on workers; their outcomes are shown on the GUI thread.

#include <QProgressBar>
#include <algorithm>

#include "data/Udatamodule.h"
#include "messaging/Ucontacts.h"
#include "messaging/Uconversations.h"
#include "messaging/ui/ChatHost.h"
#include "messaging/ui/Uframecontactos.h"
#include "messaging/ui/Uframecontactos_parts.h"
#include "platform/Log.h"
#include "platform/TextCodec.h"
#include "ui/Slide.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace {

bool SameNameAscii(const QString& a, const QString& b) {
    return platform::AsciiUpper(a) == platform::AsciiUpper(b);
}

}  // namespace

// --- contact management ---

void TframeContactos::btnAddContactClick() {
    btnAddContactModal->setEnabled(true);
    btnAddContactClose->setEnabled(true);
    rctAddContact->ShowOver(txtAddContactNick);
}

void TframeContactos::btnAddContactCloseClick() {
    ResetAddContactModal();
}

void TframeContactos::ResetAddContactModal() {
    txtAddContactNick->clear();
    btnAddContactModal->setEnabled(false);
    btnAddContactClose->setEnabled(true);
    aiAddContactHolder->hide();
    rctAddContact->hide();
}

void TframeContactos::btnAddContactModalClick() {
    aiAddContactHolder->show();
    btnAddContactModal->setEnabled(false);
    btnAddContactClose->setEnabled(false);
    AddContactThreadProc();
}

void TframeContactos::AddContactThreadProc() {
    // The checks read the controls, so they run here on the GUI thread; only the service call goes to
    // a worker.
    if (serverOffline()) {
        ShowAddOutcome(kOfflineOutcome);
        return;
    }
    const QString text = txtAddContactNick->text();
    if (Dm() != nullptr && (SameNameAscii(text, Dm()->CurrentUser().username) ||
                            SameNameAscii(text, Dm()->CurrentUser().email))) {
        ShowAddOutcome(kOwnContactOutcome);
        return;
    }
    KXContacts* contacts = contactsEngine();
    if (contacts == nullptr) {
        ShowAddOutcome(-999);
        return;
    }
    RunCountedJob([contacts, text] { return contacts->AddContact(text); },
                  [this](std::optional<int> r) { ShowAddOutcome(r.value_or(-999)); });
}

void TframeContactos::ShowAddOutcome(int result) {
    if (result == kOfflineOutcome) {
        ShowMessage(QStringLiteral(":verify_connection_msg:"));
        aiAddContactHolder->hide();
        btnAddContactModal->setEnabled(true);
        btnAddContactClose->setEnabled(true);
        return;
    }
    const char* key = ":connection_timeout:";
    if (result == kOwnContactOutcome) key = ":no_valid_contact:";
    if (result == 0) key = ":contact_created_successfully_title:";
    if (result == -8) key = ":inexistent_user:";
    if (result == -10) key = ":existent_user:";
    ShowMessage(QString::fromLatin1(key));
    ResetAddContactModal();
}

void TframeContactos::lblInviteFriendClick() {
    rctAddContact->hide();
    Button2->setEnabled(true);
    Button1->setEnabled(true);
    AniIndicator1->hide();
    rctInviteFriend->ShowOver(Edit1);
}

void TframeContactos::Button1Click() {
    rctInviteFriend->hide();
    rctAddContact->ShowOver(txtAddContactNick);
}

void TframeContactos::Button2Click() {
    AniIndicator1->show();
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    InviteUserThreadProc();
}

void TframeContactos::InviteUserThreadProc() {
    if (serverOffline()) {
        ShowInviteOutcome(kOfflineOutcome);
        return;
    }
    const QString text = Edit1->text();
    if (Dm() != nullptr && SameNameAscii(text, Dm()->CurrentUser().email)) {
        ShowInviteOutcome(kOwnContactOutcome);
        return;
    }
    KXContacts* contacts = contactsEngine();
    if (contacts == nullptr) {
        ShowInviteOutcome(-999);
        return;
    }
    RunCountedJob([contacts, text] { return contacts->InviteUser(text); },
                  [this](std::optional<int> r) { ShowInviteOutcome(r.value_or(-999)); });
}

void TframeContactos::ShowInviteOutcome(int result) {
    AniIndicator1->hide();
    Button1->setEnabled(true);
    Button2->setEnabled(true);
    if (result == kOfflineOutcome) {
        ShowMessage(QStringLiteral(":verify_connection_msg:"));
        return;
    }
    rctInviteFriend->hide();
    if (result == kOwnContactOutcome || result == 0 || result == -7) {
        ShowMessage(QString::fromLatin1(result == kOwnContactOutcome ? ":no_valid_contact:"
                                        : result == 0                ? ":invitation_sent:"
                                                                     : ":inexistent_user:"));
        btnAddContactClose->setEnabled(true);
        aiAddContactHolder->hide();
        rctAddContact->ShowOver(txtAddContactNick);
        return;
    }
    ShowMessage(QStringLiteral(":connection_timeout:"));
    ResetAddContactModal();
}

void TframeContactos::btnContactMenuClick() {
    if (lyContactMenu->parentWidget() != nullptr) {
        const QWidget* host = lyContactMenu->parentWidget();
        const QPoint corner =
            btnContactMenu->mapTo(window(), QPoint(btnContactMenu->width(), btnContactMenu->height()));
        const QPoint inHost = host == window() ? corner : host->mapFrom(window(), corner);
        rctItemMenu->adjustSize();
        rctItemMenu->move(std::max(0, inHost.x() - rctItemMenu->width()), inHost.y() + 4);
    }
    lyContactMenu->ShowOver(rctShowProfile);
}

void TframeContactos::lyContactMenuMouseDown() {
    lyContactMenu->hide();
}

void TframeContactos::rctShowProfileMouseDown() {
    lyContactMenu->hide();
    if (!selectedContact) return;
    const Contact& c = *selectedContact;
    QImage picture = c.image;
    if (picture.isNull() || picture.width() == 0) {
        if (QListWidgetItem* item = FindContactItem(c.id_server)) picture = ReadItem(item).picture;
    }
    if (picture.isNull()) picture = contactos::InitialsPicture(c.nick, c.name);
    cirContactPhoto->SetPicture(picture.copy());
    lblContactFullName->setText(c.name);
    cirContactPhoto->setAccessibleName(c.name);
    lblContactAlias->setText(QStringLiteral("@") + platform::AsciiLower(c.nick));
    lblContactEmail->setText(platform::AsciiLower(c.email));
    rctContactInfo->ShowOver(btnCloseContactInfo);
}

void TframeContactos::btnCloseContactInfoClick() {
    rctContactInfo->hide();
}

void TframeContactos::rctContactInfoClick() {
    rctContactInfo->hide();
}

void TframeContactos::rctDeleteContactMouseDown() {
    lyContactMenu->hide();
    AskDeleteContact();
}

void TframeContactos::btnDeleteContactClick() {
    rctContactInfo->hide();
    AskDeleteContact();
}

void TframeContactos::AskDeleteContact() {
    if (!selectedContact) return;
    host_.AskToDestroy(
        lang::Translate(QStringLiteral(":delete_question:")) + selectedContact->name + QStringLiteral("?"),
        [this] { DeleteContactConfirmed(); });
}

void TframeContactos::DeleteContactConfirmed() {
    try {
        if (serverOffline()) {
            // The question stays: the user may confirm again once the service is back, or refuse.
            host_.AskAgain();
            ShowMessage(QStringLiteral(":verify_connection_msg:"));
            return;
        }
        host_.HideQuestion();
        KXContacts* contacts = contactsEngine();
        if (!selectedContact || contacts == nullptr) return;
        const int id = selectedContact->id_server;
        const QString nick = selectedContact->nick;
        pendingDeleteId_ = id;
        host_.ShowLoading(lang::Translate(QStringLiteral(":loading:")));
        // The service call waits for the server lock behind the polling threads: never on this thread.
        RunCountedJob([contacts, nick] { return contacts->DeleteContact(nick) ? 1 : 0; },
                      [this, id](std::optional<int> result) {
                          const bool deleted = result.value_or(0) == 1;
                          host_.HideLoading();
                          if (deleted) RemoveContactItem(id);
                          ShowMessage(deleted ? QStringLiteral(":contact_deleted_successfully:")
                                              : QStringLiteral(":connection_timeout:"));
                          // The question's answer took the focus from the conversation (its
                          // overlay is gone by now): it goes on in the list.
                          QWidget* focus = window()->focusWidget();
                          const bool focusLost =
                              focus == nullptr || !focus->isVisible() || FocusIsOn({tiInbox, tiInboxHandler});
                          tcHandler->setCurrentWidget(tiListHandler);
                          slide::ToPage(tcMain, tiContactList, slide::Direction::Normal);
                          if (KXConversations* conv = conversationsEngine()) conv->ClearView();
                          rctFirstMessage->hide();
                          if (focusLost) listContactos->setFocus(Qt::OtherFocusReason);
                      });
    } catch (...) {
        VLOG_CAUGHT();
    }
}

void TframeContactos::rctDeleteConversationMouseDown() {
    lyContactMenu->hide();
    host_.AskToDestroy(lang::Translate(QStringLiteral(":delete_conversation_question:")),
                       [this] { DeleteConversationConfirmed(); });
}

void TframeContactos::DeleteConversationConfirmed() {
    try {
        if (KXConversations* conv = conversationsEngine()) conv->ClearConversation();
    } catch (...) {
        VLOG_CAUGHT();
    }
    host_.HideQuestion();
}
