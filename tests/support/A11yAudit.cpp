#include "tests/support/A11yAudit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace a11y {

namespace {

QString PathOf(const QWidget* w) {
    QStringList parts;
    for (const QWidget* p = w; p != nullptr; p = p->parentWidget()) {
        const QString name = p->objectName();
        if (!name.isEmpty()) parts.prepend(name);
        if (p->isWindow()) break;
    }
    QString text;
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
    if (const auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
    QString where = QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()),
                                                parts.join(QLatin1Char('/')));
    if (!text.isEmpty()) where += QStringLiteral(" \"%1\"").arg(text.left(40));
    return where;
}

bool HasClickedSignal(const QWidget* w) {
    // A group box has the signal but only a checkable one can be clicked.
    if (const auto* box = qobject_cast<const QGroupBox*>(w)) return box->isCheckable();
    return w->metaObject()->indexOfSignal("clicked()") >= 0 ||
           w->metaObject()->indexOfSignal("clicked(bool)") >= 0;
}

bool IsShown(const QWidget* w) {
    return w->isVisible() && !w->visibleRegion().isEmpty();
}

// Why a name says nothing, or an empty string when it says something.
QString WhatIsWrongWith(const QString& rawName, const QWidget* w) {
    const QString name = rawName.trimmed();
    if (name.isEmpty()) return QStringLiteral("has no accessible name");
    if (!std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber(); }))
        return QStringLiteral("is named only by a symbol (\"%1\")").arg(name);
    static const QRegularExpression key(QStringLiteral("^:[a-z0-9_]+:$"));
    if (key.match(name).hasMatch()) return QStringLiteral("is named by a language key (%1)").arg(name);
    if (!w->objectName().isEmpty() && name == w->objectName())
        return QStringLiteral("is named by its object name (%1)").arg(name);
    static const QRegularExpression ident(
        QStringLiteral("^(btn|lbl|edt|ed|lst|lv|chk|rb|cb|rct|img|frame|tc|ti|ly)[A-Z0-9]\\w*$"));
    if (ident.match(name).hasMatch()) return QStringLiteral("is named by an identifier (%1)").arg(name);
    return {};
}

bool IsActingRole(QAccessible::Role role) {
    switch (role) {
        case QAccessible::Button:
        case QAccessible::Link:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::ListItem:
        case QAccessible::PageTab:
        case QAccessible::MenuItem:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
            return true;
        default:
            return false;
    }
}

double Luminance(const QColor& c) {
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The part of the window that the widget covers, as drawn now.
QImage GrabInWindow(QWidget* w) {
    QWidget* window = w->window();
    const QRect area(w->mapTo(window, QPoint(0, 0)), w->size());
    QImage image = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1.0);
    return image;
}

// Draws the widget's window with and without the widget's text; the text's contrast is that of its
// strongest pixel against what the window shows there without it. -1 when it has no text to check.
double TextContrast(QWidget* w) {
    auto* label = qobject_cast<QLabel*>(w);
    auto* button = qobject_cast<QAbstractButton*>(w);
    auto* edit = qobject_cast<QLineEdit*>(w);
    QString text;
    if (label != nullptr) {
        if (label->pixmap().isNull() == false || label->movie() != nullptr) return -1;
        text = label->text();
    } else if (button != nullptr) {
        text = button->text();
    } else if (edit != nullptr) {
        text = edit->text();
    } else {
        return -1;
    }
    if (text.trimmed().isEmpty()) return -1;

    const QSignalBlocker block(w);
    const QIcon icon = button != nullptr ? button->icon() : QIcon();
    const QString placeholder = edit != nullptr ? edit->placeholderText() : QString();
    if (button != nullptr) button->setIcon(QIcon());
    if (edit != nullptr) edit->setPlaceholderText(QString());
    const QImage with = GrabInWindow(w);
    if (label != nullptr) label->setText(QString());
    if (button != nullptr) button->setText(QString());
    if (edit != nullptr) edit->setText(QString());
    const QImage without = GrabInWindow(w);
    if (label != nullptr) label->setText(text);
    if (button != nullptr) {
        button->setText(text);
        button->setIcon(icon);
    }
    if (edit != nullptr) {
        edit->setText(text);
        edit->setPlaceholderText(placeholder);
    }

    double best = 1.0;
    bool any = false;
    const int height = std::min(with.height(), without.height());
    const int width = std::min(with.width(), without.width());
    for (int y = 0; y < height; ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(with.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(without.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (a[x] == b[x]) continue;
            any = true;
            best = std::max(best, ContrastRatio(QColor(a[x]), QColor(b[x])));
        }
    }
    return any ? best : 1.0;
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QStringList UnnamedControls(QWidget* root) {
    QStringList problems;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (!IsShown(w)) continue;
        const bool focusable = (w->focusPolicy() & Qt::TabFocus) != 0;
        const bool button = qobject_cast<QAbstractButton*>(w) != nullptr;
        const bool clickable = button || HasClickedSignal(w);
        if (!focusable && !clickable) continue;
        // A list's viewport and scroll bars belong to the list.
        if (qobject_cast<QAbstractItemView*>(w->parentWidget()) != nullptr && !clickable) continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        if (iface == nullptr) {
            problems << PathOf(w) + QStringLiteral(": has no accessible interface");
            continue;
        }
        const QString wrong = WhatIsWrongWith(iface->text(QAccessible::Name), w);
        if (!wrong.isEmpty()) problems << PathOf(w) + QStringLiteral(": ") + wrong;
        if (clickable && !button && !IsActingRole(iface->role()))
            problems << PathOf(w) + QStringLiteral(
                                        ": can be clicked but is not a button or a link to a screen reader");
        if (auto* view = qobject_cast<QAbstractItemView*>(w); view != nullptr && view->model() != nullptr) {
            const QAbstractItemModel* model = view->model();
            const QModelIndex parent = view->rootIndex();
            for (int row = 0; row < model->rowCount(parent); ++row) {
                const QModelIndex index = model->index(row, 0, parent);
                QString name = model->data(index, Qt::AccessibleTextRole).toString();
                if (name.isEmpty()) name = model->data(index, Qt::DisplayRole).toString();
                const QString itemWrong = WhatIsWrongWith(name, w);
                if (!itemWrong.isEmpty())
                    problems << PathOf(w) + QStringLiteral(": row %1 ").arg(row) + itemWrong;
            }
        } else if (iface->role() == QAccessible::List) {
            // A list of drawn items (a conversation's messages): its items as a reader finds them.
            for (int row = 0; row < iface->childCount(); ++row) {
                QAccessibleInterface* item = iface->child(row);
                const QString itemWrong = item != nullptr ? WhatIsWrongWith(item->text(QAccessible::Name), w)
                                                          : QStringLiteral("has no accessible interface");
                if (!itemWrong.isEmpty())
                    problems << PathOf(w) + QStringLiteral(": item %1 ").arg(row) + itemWrong;
            }
        }
    }
    return problems;
}

QStringList LowContrastTexts(QWidget* root, double minimum) {
    QStringList problems;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (!IsShown(w) || !w->isEnabled()) continue;
        const double ratio = TextContrast(w);
        if (ratio >= 0 && ratio < minimum)
            problems << PathOf(w) + QStringLiteral(": text contrast %1:1").arg(ratio, 0, 'f', 2);
    }
    return problems;
}

QPalette DarkSystemPalette() {
    QPalette p;
    const QColor window(0x2A, 0x2E, 0x32), base(0x1B, 0x1E, 0x20), text(0xEF, 0xF0, 0xF1);
    const QColor button(0x31, 0x36, 0x3B), highlight(0x3D, 0xAE, 0xE9), disabled(0x7F, 0x80, 0x81);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, button);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, disabled);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Light, QColor(0x40, 0x46, 0x4C));
    p.setColor(QPalette::Midlight, QColor(0x38, 0x3D, 0x42));
    p.setColor(QPalette::Mid, QColor(0x25, 0x28, 0x2B));
    p.setColor(QPalette::Dark, QColor(0x1A, 0x1C, 0x1E));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0x1D, 0x99, 0xF3));
    p.setColor(QPalette::LinkVisited, QColor(0x9B, 0x59, 0xB6));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    return p;
}

DarkPalette::DarkPalette() : before_(QApplication::palette()) {
    QApplication::setPalette(DarkSystemPalette());
    qApp->setStyleSheet(qApp->styleSheet());
}

DarkPalette::~DarkPalette() {
    QApplication::setPalette(before_);
    qApp->setStyleSheet(qApp->styleSheet());
}

QString Report(const QStringList& problems) {
    return problems.join(QLatin1Char('\n'));
}

}  // namespace a11y
