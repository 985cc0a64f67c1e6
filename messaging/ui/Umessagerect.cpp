#include "messaging/ui/Umessagerect.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "data/Umessagerecord.h"
#include "platform/DayCount.h"
#include "ui/DisplayName.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace {

// Sizes in the message area's pixels. The text is measured in the font it is drawn in.
constexpr int kTextPixelSize = 13;
constexpr int kTimePixelSize = 11;
constexpr int kRowX = 20;
constexpr int kStatusRowHeight = 14;
constexpr int kBubbleBottomMargin = 2;

const QColor kTextFill(0xF6, 0xF6, 0xF6);
const QColor kOwnTextFill(0xC1, 0xE6, 0xFF);
const QColor kFileFill(0xF6, 0x8A, 0x8A);
const QColor kDateFill(0xC4, 0xE7, 0xFC);
const QColor kTimeColour(0x2F, 0x4F, 0x4F);
const QColor kFileTimeColour(0x20, 0x2A, 0x2A);
const QColor kFocusMark(0x01, 0x3C, 0xA6);

// Text and background both set: the labels do not take a desktop scheme's text colour, which is
// meant for the scheme's own backgrounds.
void SetColours(QLabel* label, const QColor& text, const QColor& background) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::Base, background);
    label->setPalette(pal);
}

}  // namespace

// --- TStatusIcon ---

TStatusIcon::TStatusIcon(QWidget* parent) : QWidget(parent) {
    setObjectName("StatusIcon");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedWidth(12);
}

void TStatusIcon::SetPicture(MessageStatus status) {
    switch (status) {
        case MessageStatus::Sending:
        case MessageStatus::Sent:
        case MessageStatus::Delivered:
        case MessageStatus::Read:
        case MessageStatus::NotStored:
        case MessageStatus::NoKey:
        case MessageStatus::NotConnected:
            if (picture_ != status) {
                picture_ = status;
                update();
            }
            break;
        default:
            break;  // no picture for it: the last one stays
    }
}

void TStatusIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal d = std::min(width(), height()) - 2.0;
    const QRectF r((width() - d) / 2.0, (height() - d) / 2.0, d, d);
    const QColor grey(0x8A, 0x94, 0x9C);
    const QColor blue(0x1E, 0x88, 0xE5);
    auto tick = [&](const QColor& c) {
        QPen pen(c, d / 7.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        QPainterPath path;
        path.moveTo(r.left() + d * 0.27, r.top() + d * 0.52);
        path.lineTo(r.left() + d * 0.44, r.top() + d * 0.70);
        path.lineTo(r.left() + d * 0.75, r.top() + d * 0.33);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    };
    switch (picture_) {
        case MessageStatus::Sending:
            p.setPen(QPen(grey, d / 8.0));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(r.adjusted(d / 16.0, d / 16.0, -d / 16.0, -d / 16.0));
            p.setPen(Qt::NoPen);
            p.setBrush(grey);
            p.drawEllipse(r.center(), d / 6.0, d / 6.0);
            break;
        case MessageStatus::Sent:
            p.setPen(QPen(grey, d / 8.0));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(r.adjusted(d / 16.0, d / 16.0, -d / 16.0, -d / 16.0));
            break;
        case MessageStatus::Delivered:
            p.setPen(Qt::NoPen);
            p.setBrush(grey);
            p.drawEllipse(r);
            tick(Qt::white);
            break;
        case MessageStatus::Read:
            p.setPen(Qt::NoPen);
            p.setBrush(blue);
            p.drawEllipse(r);
            tick(Qt::white);
            break;
        case MessageStatus::NotStored:
        case MessageStatus::NoKey:
        case MessageStatus::NotConnected: {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xD3, 0x2F, 0x2F));
            p.drawEllipse(r);
            p.setPen(QPen(Qt::white, d / 7.0, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(r.center().x(), r.top() + d * 0.25),
                       QPointF(r.center().x(), r.top() + d * 0.56));
            p.drawPoint(QPointF(r.center().x(), r.top() + d * 0.75));
            break;
        }
        default:
            break;
    }
}

// --- TBubbleFrame ---

TBubbleFrame::TBubbleFrame(QWidget* parent) : QWidget(parent) {
    setObjectName("Bubble");
}

void TBubbleFrame::SetFill(QColor fill) {
    fill_ = fill;
    update();
}

void TBubbleFrame::SetRadius(qreal radius) {
    radius_ = radius;
    update();
}

void TBubbleFrame::SetShadow(bool on) {
    shadow_ = on;
    update();
}

void TBubbleFrame::SetFocusMark(bool on) {
    focusMark_ = on;
    update();
}

void TBubbleFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -1.0, -1.5);
    if (shadow_) {
        // Two faint offset layers read as a soft shadow at a fraction of an effect's cost.
        p.setBrush(QColor(0, 0, 0, 14));
        p.drawRoundedRect(body.translated(0, 1.5), radius_ + 1, radius_ + 1);
        p.setBrush(QColor(0, 0, 0, 22));
        p.drawRoundedRect(body.translated(0, 0.8), radius_, radius_);
    }
    p.setBrush(fill_);
    p.drawRoundedRect(body, radius_, radius_);
    if (focusMark_) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kFocusMark, 2));
        p.drawRoundedRect(body.adjusted(1, 1, -1, -1), radius_, radius_);
    }
}

// --- TMessageRect ---

TMessageRect::TMessageRect(QWidget* messageArea) : TReadableItem(messageArea), scrollBox_(messageArea) {
    setObjectName("MessageRect");
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    const int areaWidth = messageArea != nullptr ? messageArea->width() : 0;
    setGeometry(kRowX, 0, std::max(0, areaWidth - 40), 45);

    bubble_ = new TBubbleFrame(this);
    const QFontMetricsF fm(MeasureFont(messageArea));
    bubble_->resize(225, static_cast<int>(fm.height()) + 20);
    bubble_->SetFill(kTextFill);

    statusRow_ = new QWidget(bubble_);
    statusRow_->setObjectName("StatusRow");
    statusRow_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(statusRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);

    timeLabel_ = new QLabel(statusRow_);
    timeLabel_->setObjectName("TimeLabel");
    QFont timeFont = TextFont(messageArea);
    timeFont.setPixelSize(kTimePixelSize);
    timeLabel_->setFont(timeFont);
    SetColours(timeLabel_, kTimeColour, kTextFill);
    timeLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(timeLabel_, 1);

    statusIcon_ = new TStatusIcon(statusRow_);
    statusIcon_->hide();
    row->addWidget(statusIcon_);
    SetStatus(MessageStatus::Sending);
    LayoutBubble();
}

TMessageRect::~TMessageRect() = default;

QFont TMessageRect::MeasureFont(const QWidget* messageArea) {
    return TextFont(messageArea);
}

QFont TMessageRect::TextFont(const QWidget* messageArea) {
    QFont f = messageArea != nullptr ? messageArea->font() : QFont();
    f.setPixelSize(kTextPixelSize);
    return f;
}

void TMessageRect::SetStatus(MessageStatus status) {
    if (bubble_ == nullptr) return;
    const MessageStatus shown = statusIcon_->Picture();
    status_ = status;
    statusIcon_->SetPicture(status);
    if (side_ == 0 && statusIcon_->Picture() != shown) SpokenChanged();
}

void TMessageRect::SetSender(const QString& sender) {
    sender_ = sender;
}

QString TMessageRect::SpokenState() const {
    switch (statusIcon_->Picture()) {
        case MessageStatus::Sending:
            return lang::Translate(QStringLiteral(":a11y_status_sending:"));
        case MessageStatus::Sent:
            return lang::Translate(QStringLiteral(":a11y_status_sent:"));
        case MessageStatus::Delivered:
            return lang::Translate(QStringLiteral(":a11y_status_delivered:"));
        case MessageStatus::Read:
            return lang::Translate(QStringLiteral(":a11y_status_read:"));
        case MessageStatus::NotStored:
        case MessageStatus::NoKey:
        case MessageStatus::NotConnected:
            return lang::Translate(QStringLiteral(":a11y_status_not_sent:"));
        default:
            return {};
    }
}

QString TMessageRect::SpokenName() const {
    const bool own = side_ == 0;
    const QString sender = own ? lang::Translate(QStringLiteral(":a11y_you:")) : sender_;
    QString said = sender.isEmpty() ? SpokenBody() : sender + QStringLiteral(": ") + SpokenBody();
    if (!timeLabel_->text().isEmpty()) said += QStringLiteral(", ") + timeLabel_->text();
    const QString state = own ? SpokenState() : QString();
    if (!state.isEmpty()) said += QStringLiteral(", ") + state;
    return said;
}

QString TMessageRect::SpokenDescription() const {
    // Why a message was not sent, as its tip says.
    return bubble_->toolTip();
}

void TMessageRect::SetCurrentMark(bool on) {
    bubble_->SetFocusMark(on);
}

void TMessageRect::SetMessageTime(double time) {
    messageTime_ = time;
    timeLabel_->setText(platform::FromDayCount(time).toString(QStringLiteral("HH:mm")));
}

void TMessageRect::SetSide(int side) {
    if (side == 0) {
        statusIcon_->show();
        alignRight_ = true;
        if ((messageType_ == 0 || messageType_ == 1) && textLabel_ != nullptr) {
            textLabel_->setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
        if (messageType_ != 0) bubble_->SetFill(kOwnTextFill);
        PlaceBubble();
    }
    side_ = side;
}

void TMessageRect::SetTextBottomMargin(int bottom) {
    const int grow = bottom - textMargins_.bottom();
    textMargins_.setBottom(bottom);
    // A row already sized for its text keeps the label's height: the row takes the difference.
    if (textSized_) {
        resize(width(), std::max(0, height() + grow));
        PlaceBubble();  // a hidden row gets its resize event only when shown
        return;
    }
    LayoutBubble();
}

void TMessageRect::PlaceBubble() {
    const int h = std::max(0, height() - kBubbleBottomMargin);
    const int x = alignRight_ ? std::max(0, width() - bubble_->width()) : 0;
    bubble_->setGeometry(x, 0, bubble_->width(), h);
    LayoutBubble();
}

void TMessageRect::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceBubble();
}

void TMessageRect::LayoutBubble() {
    const int w = bubble_->width();
    const int h = bubble_->height();
    statusRow_->setGeometry(6, h - kStatusRowHeight - 3, std::max(0, w - 6 - 6), kStatusRowHeight);
    if (textLabel_ != nullptr) {
        textLabel_->setGeometry(
            textMargins_.left(), textMargins_.top(),
            std::max(0, w - textMargins_.left() - textMargins_.right()),
            std::max(0, h - textMargins_.top() - textMargins_.bottom() - kStatusRowHeight));
    }
}

// --- TStdMessageRect ---

TStdMessageRect::TStdMessageRect(QWidget* messageArea) : TMessageRect(messageArea) {
    const int areaWidth = messageArea != nullptr ? messageArea->width() : 0;
    SetMaxWidth(static_cast<int>(areaWidth * 0.75));
    SetTextLabel(new QLabel(Bubble()));
    TextLabel()->setObjectName("TextLabel");
    TextLabel()->setFont(TextFont(messageArea));
    TextLabel()->setWordWrap(true);
    TextLabel()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    TextLabel()->setTextFormat(Qt::PlainText);
    TextLabel()->setTextInteractionFlags(Qt::TextSelectableByMouse);
    SetColours(TextLabel(), Qt::black, kTextFill);
    TextLabel()->resize(119, 65);
    SetMessageType(1);
    LayoutBubble();
}

QString TStdMessageRect::BreakLongRuns(const QString& text, int maxWidth, const QFontMetricsF& metrics) {
    // No limit below 30: a limit of zero or less would cut before every character.
    const bool limited = maxWidth >= 30;
    const qreal limit = maxWidth - 30;
    // The label's width in the widest bubble: no piece may pass it, or the label (which wraps only
    // at spaces) would cut it at its edge.
    const qreal room = maxWidth - kTextMarginsX;
    QString line;
    line.reserve(text.size() + text.size() / 4 + 1);
    qsizetype wordStart = 0;  // the word is text[wordStart, i]
    bool cut = false;         // the last piece ended at a cut, not at a space
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character wide enough to carry the word past the label before it reaches the limit
        // starts the next piece.
        if (limited && i > wordStart && text.at(i) != QLatin1Char(' ') &&
            metrics.horizontalAdvance(text.mid(wordStart, i + 1 - wordStart)) > room) {
            line += QLatin1Char(' ');
            line += QStringView(text).mid(wordStart, i - wordStart);
            wordStart = i;
            cut = true;
        }
        const qsizetype len = i + 1 - wordStart;
        if (text.at(i) == QLatin1Char(' ')) {
            // What follows a cut piece up to the space is a piece of its own too.
            if (cut && len > 1) line += QLatin1Char(' ');
            line += QStringView(text).mid(wordStart, len);
            wordStart = i + 1;
            cut = false;
        }
        const QString word = text.mid(wordStart, i + 1 - wordStart);
        if (limited && metrics.horizontalAdvance(word) >= limit) {
            line += QLatin1Char(' ');
            line += word;
            wordStart = i + 1;
            cut = true;
        }
    }
    if (line.startsWith(QLatin1Char(' '))) line.remove(0, 1);
    // What remains after a cut is a piece of its own: joined to the last piece it could be twice as
    // wide as the label, which wraps only at spaces and would cut it at its edge.
    if (cut && wordStart < text.size()) line += QLatin1Char(' ');
    line += QStringView(text).mid(wordStart);
    return line;
}

TStdMessageRect::Size TStdMessageRect::MeasureSize(const QString& text, int maxWidth,
                                                   const QFontMetricsF& metrics) {
    // The widest line as it stands (a line break is a line of its own); it decides the bubble's
    // width, and the text wrapped at the label's width decides the height.
    qreal widest = 0;
    for (const QStringView line : QStringView(text).split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line.toString()));
    const int natural = static_cast<int>(std::ceil(widest));
    Size s{};
    // A message area too narrow for any width (0) lays each line out unwrapped.
    s.bubbleWidth = maxWidth > 0 && natural + kTextSlack > maxWidth ? maxWidth : natural + kTextSlack;
    if (s.bubbleWidth < 50) s.bubbleWidth = 50;
    s.labelWidth = std::max(1, s.bubbleWidth - kTextMarginsX);
    // Wrapped as the label wraps it: at spaces and line breaks (the long runs were cut with spaces).
    const QRectF wrapped = metrics.boundingRect(QRectF(0, 0, s.labelWidth, 1e7),
                                                Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    s.textHeight = std::max(static_cast<int>(std::ceil(wrapped.height())),
                            static_cast<int>(std::ceil(metrics.height())));
    s.rowHeight = s.textHeight + kRowExtra;
    return s;
}

void TStdMessageRect::SetMessageText(const QString& text) {
    StoreText(text);
    const QFontMetricsF fm(TextLabel()->font());
    const QString shown = BreakLongRuns(text, MaxWidth(), fm);
    Size s = MeasureSize(shown, MaxWidth(), fm);
    TextLabel()->setText(shown);
    // The label's own layout has the last word, either way: a row taller than the lines it draws
    // would show an empty band above the time, a shorter one would cut the last line.
    const int own =
        std::max(TextLabel()->heightForWidth(s.labelWidth), static_cast<int>(std::ceil(fm.height())));
    s.rowHeight += own - s.textHeight;
    s.textHeight = own;
    Bubble()->resize(s.bubbleWidth, Bubble()->height());
    resize(width(), s.rowHeight);
    textSized_ = true;
    PlaceBubble();
}

// --- TFileMessageRect ---

TFileMessageRect::TFileMessageRect(QWidget* messageArea) : TStdMessageRect(messageArea) {
    // The name is a link: reached by Tab, pressed by Return, Enter or Space as by a click, and read
    // as a link by a screen reader.
    auto* link = new TClickLabel(Bubble());
    link->setObjectName("TextLabel");
    link->setFont(TextLabel()->font());
    link->setWordWrap(true);
    link->setAlignment(TextLabel()->alignment());
    link->setTextFormat(Qt::PlainText);
    link->setTextInteractionFlags(Qt::NoTextInteraction);
    link->setFocusPolicy(Qt::StrongFocus);  // after the flags, which set a label's focus policy
    link->setPalette(TextLabel()->palette());
    link->setGeometry(TextLabel()->geometry());
    delete TextLabel();
    SetTextLabel(link);
    QFont f = TextLabel()->font();
    f.setUnderline(true);
    TextLabel()->setFont(f);
    TextLabel()->installEventFilter(this);
    connect(link, &TClickLabel::clicked, this, [this] { LabelClick(); });
    SetMessageType(0);
    Bubble()->SetFill(kFileFill);
    // The time's usual grey is too faint on the file fill.
    SetColours(TimeLabel(), kFileTimeColour, kFileFill);
}

void TFileMessageRect::SetMessageText(const QString& name) {
    // One line: a name wider than the widest label is elided in its middle, so that its end (the
    // extension) stays; the whole name is the link's tip. The run cutting of texts, whose limit lies
    // above this width, leaves it whole.
    const QString safe = display::SafeName(name);
    QString shown = safe;
    if (MaxWidth() > 0) {
        const int room = std::max(MaxWidth() - kTextSlack - kElideSpare, kElideSpare);
        shown = display::ElidedName(safe, QFontMetrics(TextLabel()->font()), room);
    }
    TextLabel()->setToolTip(shown != safe ? safe : QString());
    TStdMessageRect::SetMessageText(shown);
    StoreText(safe);
}

QString TFileMessageRect::SpokenBody() const {
    return lang::Translate(QStringLiteral(":a11y_file_message:")).arg(Text());
}

void TFileMessageRect::LabelClick() {
    const int id = static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(fileId_) & 0xFFFFFFFFu));
    const QString shown = TextLabel()->text();
    if (onFileEvent_) onFileEvent_(TextLabel(), id, shown);
    emit fileClicked(TextLabel(), id, shown);
}

bool TFileMessageRect::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TextLabel()) {
        if (event->type() == QEvent::MouseButtonRelease) {
            // Only the left button clicks (the link's own release would take any).
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::LeftButton && TextLabel()->rect().contains(me->position().toPoint()))
                LabelClick();
            return true;
        }
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            Bubble()->SetFocusMark(event->type() == QEvent::FocusIn);
    }
    return TStdMessageRect::eventFilter(watched, event);
}

// --- TDateRect ---

TDateRect::TDateRect(QWidget* messageArea, double date) : TMessageRect(messageArea) {
    setObjectName("DateRect");
    setGeometry(0, 0, width() + 40, 25);
    StatusRow()->hide();
    Bubble()->SetFill(kDateFill);
    Bubble()->SetRadius(12);
    Bubble()->SetShadow(false);
    SetTextLabel(new QLabel(Bubble()));
    TextLabel()->setObjectName("TextLabel");
    QFont f = TextFont(messageArea);
    f.setPixelSize(13);
    f.setBold(true);
    TextLabel()->setFont(f);
    SetColours(TextLabel(), QColor(0x21, 0x3B, 0x52), kDateFill);
    TextLabel()->setAlignment(Qt::AlignCenter);
    TextLabel()->setText(platform::FromDayCount(date).toString(QStringLiteral("dd / MM / yyyy")));
    StoreMessageTime(date);
    PlaceBubble();
}

QString TDateRect::SpokenName() const {
    return TextLabel()->text();
}

void TDateRect::LayoutBubble() {
    // A pill centred across the row, as wide as the date needs.
    const int w = width();
    const int pill = std::min(w, 150);
    if (Bubble()->width() != pill || Bubble()->x() != (w - pill) / 2) {
        Bubble()->setGeometry((w - pill) / 2, 0, pill, std::max(0, height() - kBubbleBottomMargin));
    }
    if (TextLabel() != nullptr) TextLabel()->setGeometry(Bubble()->rect());
}
