// The contact list's add-contact and invite cards. The checks read the cards on the GUI thread; the
// service calls run on workers and their outcomes are shown on the GUI thread.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "data/Udatamodule.h"
#include "messaging/Ucontacts.h"
#include "messaging/ui/ChatContactList.h"
#include "platform/TextCodec.h"
#include "ui/FormHelpers.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace {

const char* const kAcceptedChars = "abcdefghijklmnopqrstuvwxyz\u00f1ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.@";

bool SameNameAscii(const QString& a, const QString& b) {
    return platform::AsciiUpper(a) == platform::AsciiUpper(b);
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const QString& promptKey) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    lang::SetLangText(e, promptKey);
    e->setMaxLength(64);
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(
            QStringLiteral("[%1]*").arg(QRegularExpression::escape(QString::fromUtf8(kAcceptedChars)))),
        e));
    return e;
}

QProgressBar* MakeBusy(QWidget* parent, const char* name) {
    auto* b = new QProgressBar(parent);
    b->setObjectName(name);
    b->setRange(0, 0);  // a moving bar: busy without a figure
    b->setTextVisible(false);
    b->setFixedHeight(4);
    b->hide();
    return b;
}

// A card of one field (adding a contact, inviting a friend): a title, the field, a busy bar and a row
// of a cancel and a main button.
struct FieldCardNames {
    const char* card;
    int bottomMargin;
    const char* title;
    const char* titleKey;
    const char* edit;
    const char* editKey;
    const char* busy;
    const char* cancel;
    const char* main;
    const char* mainKey;
};
struct FieldCard {
    QFrame* card;
    QVBoxLayout* layout;
    QLineEdit* edit;
    QProgressBar* busy;
    QPushButton* cancel;
    QPushButton* main;
};

FieldCard MakeFieldCard(TOverlay* overlay, const FieldCardNames& n) {
    FieldCard c{};
    c.card = contactos::MakeCard(overlay, n.card, 380);
    c.layout = new QVBoxLayout(c.card);
    c.layout->setContentsMargins(24, 22, 24, n.bottomMargin);
    c.layout->setSpacing(12);
    c.layout->addWidget(forms::MakeLabel(c.card, n.title, n.titleKey));
    c.edit = MakeEdit(c.card, n.edit, QString::fromLatin1(n.editKey));
    c.layout->addWidget(c.edit);
    c.busy = MakeBusy(c.card, n.busy);
    c.layout->addWidget(c.busy);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    c.cancel = forms::MakeStyledButton(c.card, n.cancel, "buttonstyleDecrypt");
    lang::SetLangText(c.cancel, QStringLiteral(":cancel:"));
    buttons->addWidget(c.cancel);
    c.main = forms::MakeStyledButton(c.card, n.main, "buttonstyleEncrypt");
    lang::SetLangText(c.main, QString::fromLatin1(n.mainKey));
    buttons->addWidget(c.main);
    c.layout->addLayout(buttons);
    return c;
}

}  // namespace

QFrame* contactos::MakeCard(QWidget* overlay, const char* name, int width) {
    auto* outer = new QGridLayout(overlay);
    auto* card = new QFrame(overlay);
    card->setObjectName(name);
    card->setFixedWidth(width);
    outer->addWidget(card, 0, 0, Qt::AlignCenter);
    return card;
}

// --- construction ---

void ChatContactList::BuildAddContact() {
    rctAddContact = new TOverlay(screen_, QStringLiteral("rctAddContact"));
    const FieldCard c = MakeFieldCard(
        rctAddContact,
        {"rctAddContactCard", 18, "lblAddContactTitle", ":hint_add_dna:", "txtAddContactNick",
         ":user_or_email:", "aiAddContactHolder", "btnAddContactClose", "btnAddContactModal", ":add:"});
    txtAddContactNick = c.edit;
    aiAddContactHolder = c.busy;
    btnAddContactClose = c.cancel;
    btnAddContactModal = c.main;
    btnAddContactModal->setEnabled(false);
    lblInviteFriend = new TClickLabel(c.card);
    lblInviteFriend->setObjectName("lblInviteFriend");
    lang::SetLangText(lblInviteFriend, QStringLiteral(":invite_friend:"));
    lblInviteFriend->setCursor(Qt::PointingHandCursor);
    lblInviteFriend->setWordWrap(true);
    c.layout->addWidget(lblInviteFriend);
    connect(btnAddContactClose, &QPushButton::clicked, this, [this] { btnAddContactCloseClick(); });
    connect(btnAddContactModal, &QPushButton::clicked, this, [this] { btnAddContactModalClick(); });
    connect(lblInviteFriend, &TClickLabel::clicked, this, [this] { lblInviteFriendClick(); });
}

void ChatContactList::BuildInviteFriend() {
    rctInviteFriend = new TOverlay(screen_, QStringLiteral("rctInviteFriend"));
    const FieldCard c = MakeFieldCard(
        rctInviteFriend, {"rctInviteFriendCard", 20, "lblInviteTitle", ":invite_friend_short:", "Edit1",
                          ":email:", "AniIndicator1", "Button1", "Button2", ":invite:"});
    Edit1 = c.edit;
    AniIndicator1 = c.busy;
    Button1 = c.cancel;
    Button2 = c.main;
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void ChatContactList::NameCardControls() {
    lang::SetLangName(txtAddContactNick, ":user_or_email:");
    lang::SetLangName(aiAddContactHolder, ":loading:");
    lang::SetLangName(Edit1, ":email:");
    lang::SetLangName(AniIndicator1, ":loading:");
    lang::SetLangName(rctAddContact, ":hint_add_dna:");
    lang::SetLangName(rctInviteFriend, ":invite_friend_short:");
}

void ChatContactList::OrderCardTabs() {
    QWidget::setTabOrder(txtAddContactNick, btnAddContactClose);
    QWidget::setTabOrder(btnAddContactClose, btnAddContactModal);
    QWidget::setTabOrder(btnAddContactModal, lblInviteFriend);
    QWidget::setTabOrder(Edit1, Button1);
    QWidget::setTabOrder(Button1, Button2);
}

// --- adding a contact ---

void ChatContactList::btnAddContactClick() {
    btnAddContactModal->setEnabled(true);
    btnAddContactClose->setEnabled(true);
    rctAddContact->ShowOver(txtAddContactNick);
}

void ChatContactList::btnAddContactCloseClick() {
    ResetAddContactModal();
}

void ChatContactList::ResetAddContactModal() {
    txtAddContactNick->clear();
    btnAddContactModal->setEnabled(false);
    btnAddContactClose->setEnabled(true);
    aiAddContactHolder->hide();
    rctAddContact->hide();
}

void ChatContactList::btnAddContactModalClick() {
    aiAddContactHolder->show();
    btnAddContactModal->setEnabled(false);
    btnAddContactClose->setEnabled(false);
    AddContactThreadProc();
}

void ChatContactList::AddContactThreadProc() {
    // The checks read the controls, so they run here on the GUI thread; only the service call goes to
    // a worker.
    if (services_.serverOffline()) {
        ShowAddOutcome(kOfflineOutcome);
        return;
    }
    const QString text = txtAddContactNick->text();
    Tdata* dm = services_.Dm();
    if (dm != nullptr &&
        (SameNameAscii(text, dm->CurrentUser().username) || SameNameAscii(text, dm->CurrentUser().email))) {
        ShowAddOutcome(kOwnContactOutcome);
        return;
    }
    KXContacts* contacts = services_.contactsEngine();
    if (contacts == nullptr) {
        ShowAddOutcome(-999);
        return;
    }
    services_.RunCounted([contacts, text] { return contacts->AddContact(text); },
                         [this](std::optional<int> r) { ShowAddOutcome(r.value_or(-999)); });
}

void ChatContactList::ShowAddOutcome(int result) {
    if (result == kOfflineOutcome) {
        services_.ShowMessage(QStringLiteral(":verify_connection_msg:"));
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
    services_.ShowMessage(QString::fromLatin1(key));
    ResetAddContactModal();
}

// --- inviting a friend ---

void ChatContactList::lblInviteFriendClick() {
    rctAddContact->hide();
    Button2->setEnabled(true);
    Button1->setEnabled(true);
    AniIndicator1->hide();
    rctInviteFriend->ShowOver(Edit1);
}

void ChatContactList::Button1Click() {
    rctInviteFriend->hide();
    rctAddContact->ShowOver(txtAddContactNick);
}

void ChatContactList::Button2Click() {
    AniIndicator1->show();
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    InviteUserThreadProc();
}

void ChatContactList::InviteUserThreadProc() {
    if (services_.serverOffline()) {
        ShowInviteOutcome(kOfflineOutcome);
        return;
    }
    const QString text = Edit1->text();
    if (services_.Dm() != nullptr && SameNameAscii(text, services_.Dm()->CurrentUser().email)) {
        ShowInviteOutcome(kOwnContactOutcome);
        return;
    }
    KXContacts* contacts = services_.contactsEngine();
    if (contacts == nullptr) {
        ShowInviteOutcome(-999);
        return;
    }
    services_.RunCounted([contacts, text] { return contacts->InviteUser(text); },
                         [this](std::optional<int> r) { ShowInviteOutcome(r.value_or(-999)); });
}

void ChatContactList::ShowInviteOutcome(int result) {
    AniIndicator1->hide();
    Button1->setEnabled(true);
    Button2->setEnabled(true);
    if (result == kOfflineOutcome) {
        services_.ShowMessage(QStringLiteral(":verify_connection_msg:"));
        return;
    }
    rctInviteFriend->hide();
    if (result == kOwnContactOutcome || result == 0 || result == -7) {
        services_.ShowMessage(QString::fromLatin1(result == kOwnContactOutcome ? ":no_valid_contact:"
                                                  : result == 0                ? ":invitation_sent:"
                                                                               : ":inexistent_user:"));
        btnAddContactClose->setEnabled(true);
        aiAddContactHolder->hide();
        rctAddContact->ShowOver(txtAddContactNick);
        return;
    }
    services_.ShowMessage(QStringLiteral(":connection_timeout:"));
    ResetAddContactModal();
}
