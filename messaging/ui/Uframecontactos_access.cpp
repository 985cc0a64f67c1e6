// The chat screen for keyboard and screen-reader users: the names its controls are read by (in the
// chosen language), the Tab order, Space on its lists, the keys of its overlays, and Tab kept
// inside an open overlay.

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <functional>
#include <utility>

#include "messaging/ui/Uframecontactos.h"
#include "messaging/ui/Uframecontactos_parts.h"
#include "messaging/ui/Umessagerect.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace {

// The key of a control's accessible name, kept so that a language change names it again.
constexpr const char* kNameKey = "accessibleNameKey";

void Name(QWidget* widget, const char* key) {
    widget->setProperty(kNameKey, QString::fromLatin1(key));
    widget->setAccessibleName(lang::Translate(QString::fromLatin1(key)));
}

void RenameUnder(QWidget* root) {
    if (root == nullptr) return;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        const QVariant key = w->property(kNameKey);
        if (key.isValid()) w->setAccessibleName(lang::Translate(key.toString()));
    }
}

bool IsPlainKey(const QKeyEvent* event, int key) {
    return event->key() == key && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// While its overlay is open, Tab and Shift+Tab go round the overlay's own controls instead of
// leaving for the screen underneath; in a menu, Down and Up do the same.
class KeepFocusInside : public QObject {
  public:
    KeepFocusInside(QWidget* overlay, bool arrows) : QObject(overlay), overlay_(overlay), arrows_(arrows) {
        overlay->installEventFilter(this);
        for (QWidget* w : overlay->findChildren<QWidget*>()) w->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !overlay_->isVisible()) return false;
        const auto* ke = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = ke->modifiers() & ~Qt::KeypadModifier;
        int step = 0;
        if (ke->key() == Qt::Key_Tab && mods == Qt::NoModifier) step = 1;
        if (ke->key() == Qt::Key_Backtab || (ke->key() == Qt::Key_Tab && mods == Qt::ShiftModifier))
            step = -1;
        if (arrows_ && IsPlainKey(ke, Qt::Key_Down)) step = 1;
        if (arrows_ && IsPlainKey(ke, Qt::Key_Up)) step = -1;
        if (step == 0) return false;
        const QList<QWidget*> chain = Chain();
        if (chain.isEmpty()) return true;
        const qsizetype at = chain.indexOf(QApplication::focusWidget());
        const qsizetype n = chain.size();
        const qsizetype next = at < 0 ? (step > 0 ? 0 : n - 1) : (at + step + n) % n;
        chain[next]->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

  private:
    // The overlay's controls that Tab can reach now, in the window's Tab order.
    QList<QWidget*> Chain() const {
        QList<QWidget*> out;
        int guard = 0;
        for (QWidget* w = overlay_->nextInFocusChain(); w != nullptr && w != overlay_ && guard < 100000;
             w = w->nextInFocusChain(), ++guard) {
            if (overlay_->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
                (w->focusPolicy() & Qt::TabFocus) != 0)
                out << w;
        }
        return out;
    }

    QWidget* overlay_;
    bool arrows_;
};

// Space opens a list's current item as Return and a double click do.
class SpaceOpens : public QObject {
  public:
    // Lives with context, whose handler open is.
    SpaceOpens(QListWidget* list, QObject* context, std::function<void(QListWidgetItem*)> open)
        : QObject(context), list_(list), open_(std::move(open)) {
        list->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || list_.isNull()) return false;
        const auto* ke = static_cast<QKeyEvent*>(event);
        if (!IsPlainKey(ke, Qt::Key_Space)) return false;
        QListWidgetItem* item = list_->currentItem();
        if (item != nullptr && !item->isHidden() && !ke->isAutoRepeat()) open_(item);
        return true;
    }

  private:
    QPointer<QListWidget> list_;
    std::function<void(QListWidgetItem*)> open_;
};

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

// Return and Enter press a focused push button as Space does (outside a dialog a push button takes
// only Space).
class ReturnClicks : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* ke = static_cast<QKeyEvent*>(event);
        if (!IsPlainKey(ke, Qt::Key_Return) && !IsPlainKey(ke, Qt::Key_Enter)) return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (button == nullptr || !button->isEnabled() || !button->isVisible()) return false;
        if (!ke->isAutoRepeat()) button->click();
        return true;
    }
};

}  // namespace

void contactos::OpenItemsOfList(QListWidget* list, QObject* context,
                                std::function<void(QListWidgetItem*)> open) {
    // Once per list and handler's owner (a list may outlive the screen that wired it): the Space
    // filter lives with the owner and names the list it serves.
    const QString marker = QStringLiteral("spaceOpensItems");
    for (QObject* existing : context->findChildren<QObject*>(marker, Qt::FindDirectChildrenOnly))
        if (existing->property("list").value<void*>() == static_cast<void*>(list)) return;
    // Return and a double click activate the current item; where the desktop activates on a single
    // click too, that click is the activation, so it is not also taken as a click.
    if (!list->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, list))
        QObject::connect(list, &QListWidget::itemClicked, context, open);
    QObject::connect(list, &QListWidget::itemActivated, context, open);
    auto* space = new SpaceOpens(list, context, std::move(open));
    space->setObjectName(marker);
    space->setProperty("list", QVariant::fromValue(static_cast<void*>(list)));
}

void TframeContactos::SetUpKeyboardAndNames() {
    // Tab leaves the editor (a tab character has no use in a chat message).
    mmMsgToSend->setTabChangesFocus(true);

    Name(txtSearchEngine, ":find_contacts:");
    Name(listContactos, ":a11y_contact_list:");
    // The search field's clear button (the toolkit's own, shown while there is text).
    for (QToolButton* clear : txtSearchEngine->findChildren<QToolButton*>())
        Name(clear, ":a11y_clear_search:");
    Name(btnAddContact, ":hint_add_dna:");
    Name(btnBack, ":back:");
    Name(btnContactMenu, ":a11y_contact_menu:");
    Name(vsbInbox, ":a11y_messages:");
    Name(mmMsgToSend, ":memo_prompt:");
    Name(btnSendFile, ":attach_file:");
    Name(btnSendMessage, ":a11y_send_message:");
    Name(txtAddContactNick, ":user_or_email:");
    Name(aiAddContactHolder, ":loading:");
    Name(Edit1, ":email:");
    Name(AniIndicator1, ":loading:");
    Name(rctAddContact, ":hint_add_dna:");
    Name(rctInviteFriend, ":invite_friend_short:");
    Name(lyContactMenu, ":a11y_contact_menu:");
    Name(rctContactInfo, ":show_profile:");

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

    auto* returnClicks = new ReturnClicks(this);
    for (QWidget* root : {static_cast<QWidget*>(this), static_cast<QWidget*>(lyContactMenu),
                          static_cast<QWidget*>(rctContactInfo)})
        for (QPushButton* b : root->findChildren<QPushButton*>()) b->installEventFilter(returnClicks);

    new FocusRing(vsbInbox, vsbInbox);
    new FocusRing(rctSendMessageSection, mmMsgToSend);

    contactos::OpenItemsOfList(listContactos, this,
                               [this](QListWidgetItem* item) { listContactosItemClick(item); });

    // Return presses an overlay's main button and Escape closes it.
    rctAddContact->SetKeyButtons(btnAddContactModal, btnAddContactClose);
    rctInviteFriend->SetKeyButtons(Button2, Button1);
    rctContactInfo->SetKeyButtons(btnCloseContactInfo, btnCloseContactInfo);
    lyContactMenu->SetEscapeAction([this] { lyContactMenuMouseDown(); });
    new KeepFocusInside(rctAddContact, false);
    new KeepFocusInside(rctInviteFriend, false);
    new KeepFocusInside(rctContactInfo, false);
    new KeepFocusInside(lyContactMenu, true);

    // The language tables re-translate only the widgets that carry a key; a hidden one carrying a
    // key tells the screen when to name its controls again.
    auto* languageWatch = new QWidget(this);
    languageWatch->setObjectName("languageWatch");
    languageWatch->hide();
    lang::SetLangText(languageWatch, QStringLiteral(":memo_prompt:"));
    connect(languageWatch, &QWidget::windowTitleChanged, this, [this] { RetranslateNames(); });
}

void TframeContactos::RetranslateNames() {
    RenameUnder(this);
    RenameUnder(lyContactMenu);
    RenameUnder(rctContactInfo);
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
