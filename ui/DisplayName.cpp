#include "ui/DisplayName.h"

#include <QApplication>
#include <QFontMetrics>
#include <QResizeEvent>
#include <algorithm>

namespace display {

namespace {

bool Hidden(char32_t c) {
    switch (QChar::category(c)) {
        case QChar::Other_Control:        // C0 and C1 controls: newline, tab, escape...
        case QChar::Other_Format:         // bidi overrides, isolates and marks, zero-width characters
        case QChar::Separator_Line:       // U+2028
        case QChar::Separator_Paragraph:  // U+2029
        case QChar::Other_Surrogate:      // a half of a pair on its own
            return true;
        default:
            return false;
    }
}

QString Mark(char32_t c) {
    return QStringLiteral("<U+") +
           QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, u'0') + QStringLiteral(">");
}

}  // namespace

QString SafeName(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        char32_t code = c.unicode();
        qsizetype units = 1;
        if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, name.at(i + 1));
            units = 2;
        }
        if (Hidden(code))
            out += Mark(code);
        else
            out += name.mid(i, units);
        i += units - 1;
    }
    return out;
}

QString ElidedName(const QString& name, const QFontMetrics& metrics, int width) {
    return metrics.elidedText(SafeName(name), Qt::ElideMiddle, std::max(width, 0));
}

QString MessageName(const QString& name) {
    return ElidedName(name, QFontMetrics(QApplication::font()), kMessageNameWidth);
}

}  // namespace display

TNameLabel::TNameLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // The layout decides the width; the text follows it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TNameLabel::SetName(const QString& name) {
    name_ = name;
    named_ = true;
    setToolTip(display::SafeName(name));
    Elide();
}

QSize TNameLabel::sizeHint() const {
    const QSize own = QLabel::sizeHint();
    return {std::min(own.width(), kHintWidth), own.height()};
}

QSize TNameLabel::minimumSizeHint() const {
    const QSize own = QLabel::minimumSizeHint();
    return {std::min(own.width(), fontMetrics().horizontalAdvance(QStringLiteral("W…W"))), own.height()};
}

void TNameLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Elide();
}

void TNameLabel::Elide() {
    if (!named_) return;
    const int width = contentsRect().width() > 0 ? contentsRect().width() : kHintWidth;
    const QString shown = display::ElidedName(name_, fontMetrics(), width - 2 * margin());
    if (text() != shown) setText(shown);
}
