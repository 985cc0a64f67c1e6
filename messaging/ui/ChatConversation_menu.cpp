// The conversation's contact menu and profile card, deleting the contact and clearing the
// conversation. The deletion's service call runs on a worker; its outcome is handed to the screen.

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "messaging/Ucontacts.h"
#include "messaging/Uconversations.h"
#include "messaging/ui/ChatConversation.h"
#include "messaging/ui/ChatHost.h"
#include "platform/Log.h"
#include "platform/TextCodec.h"
#include "ui/FormHelpers.h"
#include "ui/Habits.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

// --- construction ---

void ChatConversation::BuildContactMenu(QWidget* overlayHost) {
    lyContactMenu = new TOverlay(overlayHost, QStringLiteral("lyContactMenu"));
    SetStyleLookup(lyContactMenu, "transparentlayerstyle");
    lyContactMenu->installEventFilter(this);
    rctItemMenu = new QFrame(lyContactMenu);
    rctItemMenu->setObjectName("rctItemMenu");
    auto* v = new QVBoxLayout(rctItemMenu);
    v->setContentsMargins(0, 6, 0, 6);
    v->setSpacing(0);
    auto entry = [&](const char* name, const char* key) {
        auto* l = new TClickLabel(rctItemMenu);
        l->setObjectName(name);
        lang::SetLangText(l, QString::fromLatin1(key));
        l->setCursor(Qt::PointingHandCursor);
        v->addWidget(l);
        return l;
    };
    rctShowProfile = entry("rctShowProfile", ":show_profile:");
    rctDeleteConversation = entry("rctDeleteConversation", ":delete_conversation:");
    rctDeleteContact = entry("rctDeleteContact", ":hint_delete_dna:");
    rctItemMenu->setFixedWidth(230);
    rctItemMenu->adjustSize();
    connect(rctShowProfile, &TClickLabel::clicked, this, [this] { rctShowProfileMouseDown(); });
    connect(rctDeleteConversation, &TClickLabel::clicked, this, [this] { rctDeleteConversationMouseDown(); });
    connect(rctDeleteContact, &TClickLabel::clicked, this, [this] { rctDeleteContactMouseDown(); });
    menuGuard_ = lyContactMenu;
}

void ChatConversation::BuildContactInfo(QWidget* overlayHost) {
    rctContactInfo = new TOverlay(overlayHost, QStringLiteral("rctContactInfo"));
    rctContactInfo->installEventFilter(this);
    rctContactInfoCard = contactos::MakeCard(rctContactInfo, "rctContactInfoCard", 340);
    auto* v = new QVBoxLayout(rctContactInfoCard);
    v->setContentsMargins(26, 26, 26, 20);
    v->setSpacing(8);
    cirContactPhoto = new TCircleImage(rctContactInfoCard);
    cirContactPhoto->setObjectName("cirContactPhoto");
    cirContactPhoto->setFixedSize(110, 110);
    v->addWidget(cirContactPhoto, 0, Qt::AlignHCenter);
    lblContactFullName = forms::MakeLabel(rctContactInfoCard, "lblContactFullName");
    lblContactFullName->setAlignment(Qt::AlignCenter);
    lblContactFullName->setWordWrap(true);
    v->addWidget(lblContactFullName);
    auto field = [&](const char* captionName, const char* key, QLabel*& value, const char* valueName) {
        QLabel* caption = forms::MakeLabel(rctContactInfoCard, captionName, key);
        v->addWidget(caption);
        value = forms::MakeLabel(rctContactInfoCard, valueName);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        v->addWidget(value);
    };
    field("lblContactAliasCaption", ":alias:", lblContactAlias, "lblContactAlias");
    field("lblContactEmailCaption", ":email:", lblContactEmail, "lblContactEmail");
    v->addSpacing(10);
    auto* row = new QHBoxLayout;
    Label1 = new TClickLabel(rctContactInfoCard);
    Label1->setObjectName("Label1");
    lang::SetLangText(Label1, QStringLiteral(":hint_delete_dna:"));
    Label1->setCursor(Qt::PointingHandCursor);
    row->addWidget(Label1);
    row->addStretch(1);
    btnCloseContactInfo =
        forms::MakeStyledButton(rctContactInfoCard, "btnCloseContactInfo", "buttonstyleEncrypt");
    lang::SetLangText(btnCloseContactInfo, QStringLiteral(":close:"));
    row->addWidget(btnCloseContactInfo);
    v->addLayout(row);
    connect(Label1, &TClickLabel::clicked, this, [this] { btnDeleteContactClick(); });
    connect(btnCloseContactInfo, &QPushButton::clicked, this, [this] { btnCloseContactInfoClick(); });
    infoGuard_ = rctContactInfo;
}

void ChatConversation::NameOverlays() {
    lang::SetLangName(lyContactMenu, ":a11y_contact_menu:");
    lang::SetLangName(rctContactInfo, ":show_profile:");
}

void ChatConversation::OrderOverlayTabs() {
    QWidget::setTabOrder(rctShowProfile, rctDeleteConversation);
    QWidget::setTabOrder(rctDeleteConversation, rctDeleteContact);
    QWidget::setTabOrder(Label1, btnCloseContactInfo);
}

void ChatConversation::SetUpKeys() {
    rctContactInfo->SetKeyButtons(btnCloseContactInfo, btnCloseContactInfo);
    lyContactMenu->SetEscapeAction([this] { lyContactMenuMouseDown(); });
    // The overlays keep Tab inside themselves; in the menu, the arrows, Home and End move too.
    ui::MenuKeys(lyContactMenu, {rctShowProfile, rctDeleteConversation, rctDeleteContact});
}

bool ChatConversation::MenuOrProfileEvent(QObject* watched, QEvent* event) {
    if (watched == lyContactMenu && event->type() == QEvent::MouseButtonPress) {
        // Only a press beside the menu's card closes it; the entries get their own clicks.
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (!rctItemMenu->geometry().contains(pos)) {
            lyContactMenuMouseDown();
            return true;
        }
    } else if (watched == rctContactInfo && event->type() == QEvent::MouseButtonRelease) {
        // The dimmed background closes the profile; the white card does not.
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (!rctContactInfoCard->geometry().contains(pos)) {
            rctContactInfoClick();
            return true;
        }
    }
    return false;
}

// --- the menu and the profile ---

void ChatConversation::btnContactMenuClick() {
    if (lyContactMenu->parentWidget() != nullptr) {
        QWidget* window = screen_->window();
        const QWidget* host = lyContactMenu->parentWidget();
        const QPoint corner =
            btnContactMenu->mapTo(window, QPoint(btnContactMenu->width(), btnContactMenu->height()));
        const QPoint inHost = host == window ? corner : host->mapFrom(window, corner);
        rctItemMenu->adjustSize();
        rctItemMenu->move(std::max(0, inHost.x() - rctItemMenu->width()), inHost.y() + 4);
    }
    lyContactMenu->ShowOver(rctShowProfile);
}

void ChatConversation::lyContactMenuMouseDown() {
    lyContactMenu->hide();
}

void ChatConversation::rctShowProfileMouseDown() {
    lyContactMenu->hide();
    if (!selectedContact_) return;
    const Contact& c = *selectedContact_;
    QImage picture = c.image;
    if ((picture.isNull() || picture.width() == 0) && listPicture_) {
        if (const QImage listed = listPicture_(c.id_server); !listed.isNull()) picture = listed;
    }
    if (picture.isNull()) picture = contactos::InitialsPicture(c.nick, c.name);
    cirContactPhoto->SetPicture(picture.copy());
    lblContactFullName->setText(c.name);
    cirContactPhoto->setAccessibleName(c.name);
    lblContactAlias->setText(QStringLiteral("@") + platform::AsciiLower(c.nick));
    lblContactEmail->setText(platform::AsciiLower(c.email));
    rctContactInfo->ShowOver(btnCloseContactInfo);
}

void ChatConversation::btnCloseContactInfoClick() {
    rctContactInfo->hide();
}

void ChatConversation::rctContactInfoClick() {
    rctContactInfo->hide();
}

void ChatConversation::rctDeleteContactMouseDown() {
    lyContactMenu->hide();
    AskDeleteContact();
}

void ChatConversation::btnDeleteContactClick() {
    rctContactInfo->hide();
    AskDeleteContact();
}

void ChatConversation::AskDeleteContact() {
    if (!selectedContact_) return;
    services_.Host().AskToDestroy(
        lang::Translate(QStringLiteral(":delete_question:")) + selectedContact_->name + QStringLiteral("?"),
        [this] { DeleteContactConfirmed(); });
}

void ChatConversation::DeleteContactConfirmed() {
    try {
        ChatHost& host = services_.Host();
        if (services_.serverOffline()) {
            // The question stays: the user may confirm again once the service is back, or refuse.
            host.AskAgain();
            services_.ShowMessage(QStringLiteral(":verify_connection_msg:"));
            return;
        }
        host.HideQuestion();
        KXContacts* contacts = services_.contactsEngine();
        if (!selectedContact_ || contacts == nullptr) return;
        const int id = selectedContact_->id_server;
        const QString nick = selectedContact_->nick;
        emit deletingContact(id);
        host.ShowLoading(lang::Translate(QStringLiteral(":loading:")));
        // The service call waits for the server lock behind the polling threads: never on this thread.
        services_.RunCounted(
            [contacts, nick] { return contacts->DeleteContact(nick) ? 1 : 0; },
            [this, id](std::optional<int> result) { emit contactDeleteEnded(id, result.value_or(0) == 1); });
    } catch (...) {
        VLOG_CAUGHT();
    }
}

void ChatConversation::rctDeleteConversationMouseDown() {
    lyContactMenu->hide();
    services_.Host().AskToDestroy(lang::Translate(QStringLiteral(":delete_conversation_question:")),
                                  [this] { DeleteConversationConfirmed(); });
}

void ChatConversation::DeleteConversationConfirmed() {
    try {
        if (KXConversations* conv = services_.conversationsEngine()) conv->ClearConversation();
    } catch (...) {
        VLOG_CAUGHT();
    }
    services_.Host().HideQuestion();
}
