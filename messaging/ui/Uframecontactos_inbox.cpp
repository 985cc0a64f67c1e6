// The open conversation: placing bubbles and day separators in the message area, and the composer
// (its height, the typing notice, sending).

#include <QFontMetricsF>
#include <QFrame>
#include <QLayout>
#include <QLocale>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "cipher/ZarnithtramasText.h"
#include "data/ChatMessages.h"
#include "data/Udatamodule.h"
#include "messaging/Uconversations.h"
#include "messaging/ui/Uframecontactos.h"
#include "messaging/ui/Uframecontactos_parts.h"
#include "messaging/ui/Umessagerect.h"
#include "platform/Log.h"
#include "ui/AccessibleWidgets.h"
#include "ui/DisplayName.h"
#include "ui/Jobs.h"
#include "ui/Ulang.h"

namespace {

constexpr int kTypingNoticeSeconds = 7;
constexpr int kFirstRowY = 10;

}  // namespace

// --- message area ---

int TframeContactos::MessageAreaWidth() const {
    return inboxContent->width();
}

void TframeContactos::PlaceFirstMessage() {
    const int w = std::min(std::max(0, inboxContent->width() - 40), 480);
    rctFirstMessage->setFixedWidth(w);
    rctFirstMessage->adjustSize();
    rctFirstMessage->move((inboxContent->width() - w) / 2, 12);
    rctFirstMessage->raise();
}

void TframeContactos::UpdateContentHeight() {
    const int h = std::max(nextY_ + 12, vsbInbox->viewport()->height());
    if (inboxContent->height() != h) inboxContent->resize(inboxContent->width(), h);
}

void TframeContactos::RelayoutBubbles() {
    const int w = vsbInbox->viewport()->width();
    if (inboxContent->width() != w) {
        inboxContent->resize(w, inboxContent->height());
        for (TMessageRect* b : bubbles_) {
            if (qobject_cast<TDateRect*>(b) != nullptr) {
                b->setGeometry(0, b->y(), w, b->height());
            } else {
                b->setGeometry(b->x(), b->y(), std::max(0, w - 40), b->height());
            }
        }
    }
    if (rctFirstMessage->isVisibleTo(inboxContent)) PlaceFirstMessage();
    UpdateContentHeight();
}

void TframeContactos::ScrollToEnd() {
    UpdateContentHeight();
    QScrollBar* bar = vsbInbox->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void TframeContactos::AddDateRect(double date) {
    if (inboxContent->width() != vsbInbox->viewport()->width()) RelayoutBubbles();
    auto* sep = new TDateRect(inboxContent, date);
    sep->move(0, nextY_ + 5);
    nextY_ += 40;
    bubbles_.push_back(sep);
    sep->show();
    UpdateContentHeight();
}

TMessageRect* TframeContactos::AddMessageRect(const KXMessage& message) {
    if (inboxContent->width() != vsbInbox->viewport()->width()) RelayoutBubbles();
    TStdMessageRect* bubble = nullptr;
    if (message.type == 1) {
        bubble = new TStdMessageRect(inboxContent);
        bubble->SetMessageText(message.content);
    } else {
        auto* file = new TFileMessageRect(inboxContent);
        // The receive waits in its own event loop, where the view may be rebuilt: it runs after the
        // click has left the bubble, never inside the bubble's own event handling.
        file->OnFileEvent = [this](QObject* sender, int id, const QString& name) {
            QPointer<QObject> guard(sender);
            QMetaObject::invokeMethod(
                this,
                [this, guard, id, name] {
                    try {
                        FileEvent(guard.data(), id, name);
                    } catch (...) {
                        VLOG_CAUGHT();
                    }
                },
                Qt::QueuedConnection);
        };
        // The name comes from the peer: drawn safe (the click takes the name from the message itself).
        file->SetMessageText(display::SafeName(message.content));
        file->FileId = message.id_message;
        // A screen reader reads the link by the file's name, not the layout's spaces.
        file->TextLabel->setAccessibleName(display::SafeName(message.content));
        bubble = file;
    }
    bubble->SetStatus(message.status);
    bubble->MessageId = message.id_msg;
    bubble->SetMessageTime(message.date);
    // Own: the sender is the owner (rows read back from the store leave both names empty).
    const bool own = message.sender == message.owner;
    if (own) {
        bubble->SetSide(0);
    } else {
        bubble->SetSender(message.sender);
        bubble->SetTextBottomMargin(10);
    }
    bubble->move(20, nextY_);
    nextY_ += bubble->height();
    bubbles_.push_back(bubble);
    bubble->PlaceBubble();
    bubble->show();
    if (message.type != 1) OrderConversationTabs();
    ScrollToEnd();
    return bubble;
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

void TframeContactos::SetStatus(TMessageRect* bubble, MessageStatus status) {
    if (bubble == nullptr || std::find(bubbles_.begin(), bubbles_.end(), bubble) == bubbles_.end()) return;
    bubble->SetStatus(status);
    // The failed state says why on the bubble itself.
    const char* why = status == MessageStatus::NoKey          ? ":message_no_key:"
                      : status == MessageStatus::NotConnected ? ":message_not_connected:"
                                                              : nullptr;
    bubble->Bubble->setToolTip(why != nullptr ? lang::Translate(QString::fromLatin1(why)) : QString());
    if (why != nullptr) bubble->SpokenChanged();
}

void TframeContactos::ClearView() {
    for (TMessageRect* b : bubbles_) delete b;
    bubbles_.clear();
    nextY_ = kFirstRowY;
    UpdateContentHeight();
}

// --- composing ---

void contactos::FitEditorToLines(QFrame* strip, QPlainTextEdit* editor) {
    // One line as the editor lays it out (whole pixels, its font's height rounded up).
    QTextLayout probe(QStringLiteral("Mg"), editor->font());
    probe.beginLayout();
    const QTextLine line = probe.createLine();
    probe.endLayout();
    const int lineHeight = std::max(1, static_cast<int>(std::ceil(line.height())));
    const QMargins margins = strip->layout() != nullptr ? strip->layout()->contentsMargins() : QMargins();
    const int room = strip->contentsRect().height() - margins.top() - margins.bottom();
    const int rows = std::max(1, room / lineHeight);
    editor->setFixedHeight(rows * lineHeight);
    // The editor would count a last line that exactly fills it as cut, and show a scroll bar
    // squeezed into a line's height: the bar shows only while lines of the text are out of view.
    editor->setVerticalScrollBarPolicy(editor->document()->lineCount() > rows ? Qt::ScrollBarAsNeeded
                                                                              : Qt::ScrollBarAlwaysOff);
}

int TframeContactos::SendSectionHeight() const {
    const QString text = mmMsgToSend->toPlainText();
    if (text.isEmpty()) return 40;
    QFont f = mmMsgToSend->font();
    f.setPixelSize(18);
    const QFontMetricsF fm(f);
    const int canvas = mmMsgToSend->viewport()->width();
    // A canvas of 20 or less would divide by nothing: each line then counts one row.
    const double room = canvas - 20;
    int rows = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        rows += 1;
        if (room > 0) rows += static_cast<int>(1.3 * fm.horizontalAdvance(line) / room);
        if (rows >= 6) break;
    }
    rows = std::min(rows, 6);
    return rows == 0 ? 40 : 20 * rows + 20;
}

void TframeContactos::mmMsgToSendChangeTracking() {
    const QString text = mmMsgToSend->toPlainText();
    if (text.isEmpty()) {
        // The editor scrolls its viewport's children with the text: back where the first line starts.
        lblPromptMemo->move(0, 0);
        lblPromptMemo->show();
        btnSendMessage->setEnabled(false);
        rctSendMessageSection->setFixedHeight(40);
        contactos::FitEditorToLines(rctSendMessageSection, mmMsgToSend);
        return;
    }
    lblPromptMemo->hide();
    btnSendMessage->setEnabled(true);

    KXConversations* conv = conversationsEngine();
    if (conv != nullptr && conv->CurrentContact().id_server >= 0) {
        const int id = conv->CurrentContact().id_server;
        const double now = timing_.Now();
        auto it = typingNoticeTimes.find(id);
        bool start = false;
        if (it == typingNoticeTimes.end()) {
            typingNoticeTimes.emplace(id, now);
            start = true;
        } else if (std::trunc(std::fabs(now - it->second) * 86400.0) >= kTypingNoticeSeconds) {
            start = true;
            it->second = now;
        }
        if (start) {
            const QString nick = conv->CurrentContact().nick;
            ++typingNoticesStarted_;
            if (Tdata* dm = Dm()) {
                auto notice = [dm, nick] { (void)dm->Messages().ImWritting(nick); };
                jobs_.Run(std::move(notice), [](bool) {});  // nothing follows its outcome
            }
        }
    }
    rctSendMessageSection->setFixedHeight(SendSectionHeight());
    contactos::FitEditorToLines(rctSendMessageSection, mmMsgToSend);
}

bool TframeContactos::mmMsgToSendKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    if (modifiers.testFlag(Qt::ShiftModifier)) return false;
    if (Dm() == nullptr || !Dm()->sendWithEnter) return false;
    btnSendMessageClick();
    return true;
}

void TframeContactos::btnSendMessageClick() {
    try {
        const QString text = mmMsgToSend->toPlainText();
        KXConversations* conv = conversationsEngine();
        if (text.isEmpty() || conv == nullptr) return;
        const ComposeResult r = conv->ComposeMessage(text);
        if (r == ComposeResult::TooLong) {
            // Kept for the user to shorten.
            ShowMessage(QStringLiteral(":message_too_long:"), QLocale().toString(kMessageMaxTextUnits));
            return;
        }
        if (r == ComposeResult::Empty || r == ComposeResult::NoContact) return;
        rctFirstMessage->hide();
        // Sent from the button: emptying the editor disables the button, so the focus goes back to
        // the editor rather than on to whatever follows it.
        const bool fromButton = btnSendMessage->hasFocus();
        mmMsgToSend->setPlainText(QString());
        if (fromButton) mmMsgToSend->setFocus(Qt::OtherFocusReason);
        UpConversationPriority(conv->CurrentContact().id_server);
        if (r == ComposeResult::NoKey) ShowMessage(QStringLiteral(":message_no_key:"));
    } catch (...) {
        VLOG_CAUGHT();
    }
}
