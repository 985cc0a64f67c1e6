#include "ui/ItemMenuRow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/AccessibleWidgets.h"
#include "ui/Uwidgets.h"

TItemMenuRow::TItemMenuRow(QWidget* parent) : QFrame(parent) {
    // A screen reader sees a menu item with a press action (ui/AccessibleWidgets.h).
    InstallAccessibleWidgets();
    setFocusPolicy(Qt::StrongFocus);
}

void TItemMenuRow::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) emit clicked();
}

void TItemMenuRow::keyPressEvent(QKeyEvent* event) {
    if (IsPressKey(event)) {
        event->accept();
        emit clicked();
        return;
    }
    QFrame::keyPressEvent(event);
}

void TItemMenuRow::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (!hasFocus()) return;
    // The focus mark: a ring inside the row, in the palette's highlight colour.
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}
