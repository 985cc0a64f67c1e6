// The chat screen for keyboard and screen-reader users: the names its controls are read by (in the
// chosen language), the Tab order, its lists opened from the keyboard and the keys of its overlays,
// each through the shared helpers (ui/Habits.h).

#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <functional>
#include <utility>

#include "messaging/ui/Uframecontactos.h"
#include "messaging/ui/Uframecontactos_parts.h"
#include "messaging/ui/Umessagerect.h"
#include "ui/Habits.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace {

// The focus mark of a control whose own edge cannot take one without moving what it shows: a ring
// drawn over host's edge while watched has the keyboard focus.
class FocusRing : public QWidget {
  public:
    FocusRing(QWidget* host, QWidget* watched) : QWidget(host), host_(host) {
        setObjectName("focusRing");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
        host->installEventFilter(this);
        if (watched != host) watched->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == host_ && event->type() == QEvent::Resize) setGeometry(host_->rect());
        if (watched != host_ || event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            if (event->type() == QEvent::FocusIn) {
                setGeometry(host_->rect());
                raise();
                show();
            } else if (event->type() == QEvent::FocusOut) {
                hide();
            }
        }
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(QColor(0x4C, 0x8D, 0xFF), 2));
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }

  private:
    QWidget* host_;
};

}  // namespace

void TframeContactos::SetUpKeyboardAndNames() {
    // Tab leaves the editor (a tab character has no use in a chat message).
    mmMsgToSend->setTabChangesFocus(true);

    lang::SetLangName(txtSearchEngine, ":find_contacts:");
    lang::SetLangName(listContactos, ":a11y_contact_list:");
    // The search field's clear button (the toolkit's own, shown while there is text).
    for (QToolButton* clear : txtSearchEngine->findChildren<QToolButton*>())
        lang::SetLangName(clear, ":a11y_clear_search:");
    lang::SetLangName(btnAddContact, ":hint_add_dna:");
    lang::SetLangName(btnBack, ":back:");
    lang::SetLangName(btnContactMenu, ":a11y_contact_menu:");
    lang::SetLangName(vsbInbox, ":a11y_messages:");
    lang::SetLangName(mmMsgToSend, ":memo_prompt:");
    lang::SetLangName(btnSendFile, ":attach_file:");
    lang::SetLangName(btnSendMessage, ":a11y_send_message:");
    lang::SetLangName(txtAddContactNick, ":user_or_email:");
    lang::SetLangName(aiAddContactHolder, ":loading:");
    lang::SetLangName(Edit1, ":email:");
    lang::SetLangName(AniIndicator1, ":loading:");
    lang::SetLangName(rctAddContact, ":hint_add_dna:");
    lang::SetLangName(rctInviteFriend, ":invite_friend_short:");
    lang::SetLangName(lyContactMenu, ":a11y_contact_menu:");
    lang::SetLangName(rctContactInfo, ":show_profile:");

    // Reading order: the header, then the page under it.
    for (auto [a, b] : {std::pair<QWidget*, QWidget*>{txtSearchEngine, listContactos},
                        {listContactos, btnAddContact},
                        {btnAddContact, btnBack},
                        {btnBack, btnContactMenu},
                        {btnContactMenu, vsbInbox},
                        {vsbInbox, mmMsgToSend},
                        {mmMsgToSend, btnSendFile},
                        {btnSendFile, btnSendMessage},
                        {txtAddContactNick, btnAddContactClose},
                        {btnAddContactClose, btnAddContactModal},
                        {btnAddContactModal, lblInviteFriend},
                        {Edit1, Button1},
                        {Button1, Button2},
                        {rctShowProfile, rctDeleteConversation},
                        {rctDeleteConversation, rctDeleteContact},
                        {Label1, btnCloseContactInfo}})
        QWidget::setTabOrder(a, b);

    InstallReturnPressesButtons();

    new FocusRing(vsbInbox, vsbInbox);
    new FocusRing(rctSendMessageSection, mmMsgToSend);

    ui::OpenItemsOfList(listContactos, this, [this](QListWidgetItem* item) { listContactosItemClick(item); });

    // Return presses an overlay's main button and Escape closes it.
    rctAddContact->SetKeyButtons(btnAddContactModal, btnAddContactClose);
    rctInviteFriend->SetKeyButtons(Button2, Button1);
    rctContactInfo->SetKeyButtons(btnCloseContactInfo, btnCloseContactInfo);
    lyContactMenu->SetEscapeAction([this] { lyContactMenuMouseDown(); });
    // The overlays keep Tab inside themselves; in the menu, the arrows, Home and End move too.
    ui::MenuKeys(lyContactMenu, {rctShowProfile, rctDeleteConversation, rctDeleteContact});

    // The controls are named again by the language switch; the list items, which no widget carries,
    // by the screen.
    ui::WhenLanguageChanges(this, [this] { RetranslateNames(); });
}

void TframeContactos::RetranslateNames() {
    for (int i = 0; i < listContactos->count(); ++i) NameContactItem(listContactos->item(i));
    NameRequestItems();
}

void TframeContactos::OrderConversationTabs() {
    // The file bubbles come between the message area and the editor, in their order on the page.
    QWidget* previous = vsbInbox;
    for (TMessageRect* b : bubbles_) {
        auto* file = qobject_cast<TFileMessageRect*>(b);
        if (file == nullptr || file->TextLabel == nullptr) continue;
        QWidget::setTabOrder(previous, file->TextLabel);
        previous = file->TextLabel;
    }
    QWidget::setTabOrder(previous, mmMsgToSend);
    QWidget::setTabOrder(mmMsgToSend, btnSendFile);
    QWidget::setTabOrder(btnSendFile, btnSendMessage);
}

bool TframeContactos::FocusIsOn(std::initializer_list<QWidget*> pages) const {
    QWidget* focus = window()->focusWidget();
    if (focus == nullptr) return false;
    for (QWidget* page : pages)
        if (page == focus || page->isAncestorOf(focus)) return true;
    return false;
}
