// Starting and stopping the screen's engine, the page navigation, its messages and its workers, and
// the events it watches.

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTimer>
#include <chrono>
#include <functional>

#include "data/Udatamodule.h"
#include "messaging/Uchatengine.h"
#include "messaging/Uconversations.h"
#include "messaging/ui/ChatHost.h"
#include "messaging/ui/Uframecontactos.h"
#include "messaging/ui/Uframecontactos_parts.h"
#include "platform/Log.h"
#include "ui/Slide.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

// --- start-up and navigation ---

void TframeContactos::ResetChatPanel() {
    tcMain->setCurrentWidget(tiContactList);
    tcHandler->setCurrentWidget(tiListHandler);
    mmMsgToSend->setPlainText(QString());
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

void TframeContactos::btnBackClick() {
    const bool focusOnConversation = FocusIsOn({tiInbox, tiInboxHandler});
    tcHandler->setCurrentWidget(tiListHandler);
    slide::ToPage(tcMain, tiContactList, slide::Direction::Normal);
    if (focusOnConversation) listContactos->setFocus(Qt::OtherFocusReason);
}

QString TframeContactos::Translate(const QString& key) {
    return lang::Translate(key);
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

bool TframeContactos::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mmMsgToSend && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (mmMsgToSendKeyDown(ke->key(), ke->modifiers())) return true;
    } else if (watched == mmMsgToSend && event->type() == QEvent::Resize) {
        // A new width wraps the text anew: the scroll bar follows the lines now out of view.
        contactos::FitEditorToLines(rctSendMessageSection, mmMsgToSend);
    } else if (watched == tiInbox && event->type() == QEvent::Show) {
        // After the show has finished (the window's state and current pages are settled by then).
        QTimer::singleShot(0, this, [this] {
            if (KXConversations* conv = conversationsEngine()) conv->ConversationVisible();
        });
    } else if (watched == vsbInbox->viewport() && event->type() == QEvent::Resize) {
        RelayoutBubbles();
    } else if (watched == lyContactMenu && event->type() == QEvent::MouseButtonPress) {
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
    return QWidget::eventFilter(watched, event);
}

void TframeContactos::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RelayoutBubbles();
}
