// The composer: the editor's height and lines, the typing notice, sending.

#include "messaging/ui/ChatComposer.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "cipher/ZarnithtramasText.h"
#include "data/ChatMessages.h"
#include "data/Udatamodule.h"
#include "messaging/Uconversations.h"
#include "platform/Log.h"
#include "ui/FormHelpers.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace {

constexpr int kTypingNoticeSeconds = 7;

// The attach button's picture: a paper clip.
QIcon PaperclipIcon() {
    QPixmap pm(40, 40);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(20, 20);
    p.rotate(40);
    p.setPen(QPen(QColor(0x4A, 0x55, 0x6B), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath clip;
    clip.moveTo(3, 8);
    clip.lineTo(3, -9);
    clip.arcTo(-5, -15, 8, 10, 0, 180);
    clip.lineTo(-5, 11);
    clip.arcTo(-5, 5, 12, 12, 180, 180);
    clip.lineTo(7, -11);
    p.drawPath(clip);
    return QIcon(pm);
}

}  // namespace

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

ChatComposer::ChatComposer(contactos::ChatServices& services) : services_(services) {}

ChatComposer::~ChatComposer() = default;

void ChatComposer::Build(QWidget* page, QVBoxLayout* column) {
    rctSendMessageSection = new QFrame(page);
    rctSendMessageSection->setObjectName("rctSendMessageSection");
    rctSendMessageSection->setFixedHeight(40);
    auto* sl = new QHBoxLayout(rctSendMessageSection);
    sl->setContentsMargins(9, 3, 10, 3);
    sl->setSpacing(6);
    mmMsgToSend = new QPlainTextEdit(rctSendMessageSection);
    mmMsgToSend->setObjectName("mmMsgToSend");
    SetStyleLookup(mmMsgToSend, "memostyleedit");
    mmMsgToSend->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Wrapped text never needs to scroll sideways; only spaces at a line's end could reach past the
    // width, and a bar for them would take a line's room.
    mmMsgToSend->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mmMsgToSend->setFrameShape(QFrame::NoFrame);
    // No margin above the first line: the editor is sized to whole lines and centred in the strip.
    mmMsgToSend->document()->setDocumentMargin(0);
    mmMsgToSend->installEventFilter(this);
    connect(mmMsgToSend, &QPlainTextEdit::textChanged, this, [this] { TextChanged(); });
    sl->addWidget(mmMsgToSend, 1, Qt::AlignVCenter);
    lblPromptMemo = forms::MakeLabel(mmMsgToSend->viewport(), "lblPromptMemo", ":memo_prompt:");
    lblPromptMemo->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblPromptMemo->move(0, 0);  // where the first line's text starts
    lblPromptMemo->adjustSize();

    btnSendFile =
        forms::MakeStyledButton(rctSendMessageSection, "btnSendFile", "transparentcirclebuttonstyle");
    btnSendFile->setIcon(PaperclipIcon());
    btnSendFile->setIconSize(QSize(20, 20));
    lang::SetLangHint(btnSendFile, QStringLiteral(":attach_file:"));
    btnSendFile->setFixedSize(34, 34);
    connect(btnSendFile, &QPushButton::clicked, this, [this] {
        try {
            emit sendFileRequested();
        } catch (...) {
            VLOG_CAUGHT();
        }
    });
    sl->addWidget(btnSendFile, 0, Qt::AlignVCenter);
    btnSendMessage =
        forms::MakeStyledButton(rctSendMessageSection, "btnSendMessage", "transparentcirclebuttonstyle");
    btnSendMessage->setText(QStringLiteral("\u27A4"));
    btnSendMessage->setFixedSize(34, 34);
    btnSendMessage->setEnabled(false);
    connect(btnSendMessage, &QPushButton::clicked, this, [this] { btnSendMessageClick(); });
    sl->addWidget(btnSendMessage, 0, Qt::AlignVCenter);
    column->addWidget(rctSendMessageSection);
    contactos::FitEditorToLines(rctSendMessageSection, mmMsgToSend);
}

// --- keyboard and names ---

void ChatComposer::NameControls() {
    // Tab leaves the editor (a tab character has no use in a chat message).
    mmMsgToSend->setTabChangesFocus(true);
    lang::SetLangName(mmMsgToSend, ":memo_prompt:");
    lang::SetLangName(btnSendFile, ":attach_file:");
    lang::SetLangName(btnSendMessage, ":a11y_send_message:");
}

QWidget* ChatComposer::FirstTab() const {
    return mmMsgToSend;
}

void ChatComposer::OrderTabsAfter(QWidget* previous) {
    QWidget::setTabOrder(previous, mmMsgToSend);
    OrderTabs();
}

void ChatComposer::OrderTabs() {
    QWidget::setTabOrder(mmMsgToSend, btnSendFile);
    QWidget::setTabOrder(btnSendFile, btnSendMessage);
}

void ChatComposer::AddFocusRing() {
    contactos::AddFocusRing(rctSendMessageSection, mmMsgToSend);
}

// --- state ---

void ChatComposer::SetShown(bool shown) {
    rctSendMessageSection->setVisible(shown);
}

bool ChatComposer::IsShownIn(const QWidget* page) const {
    return rctSendMessageSection->isVisibleTo(page);
}

void ChatComposer::Clear() {
    mmMsgToSend->setPlainText(QString());
}

void ChatComposer::FocusEditor() {
    mmMsgToSend->setFocus(Qt::OtherFocusReason);
}

void ChatComposer::FocusEditorIfShown() {
    if (mmMsgToSend->isVisible()) mmMsgToSend->setFocus(Qt::OtherFocusReason);
}

int ChatComposer::SendSectionHeight() const {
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

void ChatComposer::TextChanged() {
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

    KXConversations* conv = services_.conversationsEngine();
    if (conv != nullptr && conv->CurrentContact().id_server >= 0) {
        const int id = conv->CurrentContact().id_server;
        const double now = services_.Now();
        auto it = typingNoticeTimes_.find(id);
        bool start = false;
        if (it == typingNoticeTimes_.end()) {
            typingNoticeTimes_.emplace(id, now);
            start = true;
        } else if (std::trunc(std::fabs(now - it->second) * 86400.0) >= kTypingNoticeSeconds) {
            start = true;
            it->second = now;
        }
        if (start) {
            const QString nick = conv->CurrentContact().nick;
            ++typingNoticesStarted_;
            if (Tdata* dm = services_.Dm())
                services_.RunUncounted([dm, nick] { (void)dm->Messages().ImWritting(nick); });
        }
    }
    rctSendMessageSection->setFixedHeight(SendSectionHeight());
    contactos::FitEditorToLines(rctSendMessageSection, mmMsgToSend);
}

bool ChatComposer::KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    if (modifiers.testFlag(Qt::ShiftModifier)) return false;
    if (services_.Dm() == nullptr || !services_.Dm()->sendWithEnter) return false;
    btnSendMessageClick();
    return true;
}

void ChatComposer::btnSendMessageClick() {
    try {
        const QString text = mmMsgToSend->toPlainText();
        KXConversations* conv = services_.conversationsEngine();
        if (text.isEmpty() || conv == nullptr) return;
        const ComposeResult r = conv->ComposeMessage(text);
        if (r == ComposeResult::TooLong) {
            // Kept for the user to shorten.
            services_.ShowMessage(QStringLiteral(":message_too_long:"),
                                  QLocale().toString(kMessageMaxTextUnits));
            return;
        }
        if (r == ComposeResult::Empty || r == ComposeResult::NoContact) return;
        // Sent from the button: emptying the editor disables the button, so the focus goes back to
        // the editor rather than on to whatever follows it.
        const bool fromButton = btnSendMessage->hasFocus();
        emit messageSent(conv->CurrentContact().id_server);
        mmMsgToSend->setPlainText(QString());
        if (fromButton) mmMsgToSend->setFocus(Qt::OtherFocusReason);
        if (r == ComposeResult::NoKey) services_.ShowMessage(QStringLiteral(":message_no_key:"));
    } catch (...) {
        VLOG_CAUGHT();
    }
}

bool ChatComposer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mmMsgToSend && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (KeyDown(ke->key(), ke->modifiers())) return true;
    } else if (watched == mmMsgToSend && event->type() == QEvent::Resize) {
        // A new width wraps the text anew: the scroll bar follows the lines now out of view.
        contactos::FitEditorToLines(rctSendMessageSection, mmMsgToSend);
    }
    return QObject::eventFilter(watched, event);
}
