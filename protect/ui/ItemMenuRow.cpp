#include "protect/ui/ItemMenuRow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <mutex>

#include "ui/Uwidgets.h"

namespace {

class AccessibleMenuRow : public QAccessibleWidget {
  public:
    explicit AccessibleMenuRow(QWidget* widget) : QAccessibleWidget(widget, QAccessible::MenuItem) {
        addControllingSignal(QStringLiteral("clicked()"));
    }
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled()) names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& action) override {
        if (action == pressAction() && widget()->isEnabled()) {
            QMetaObject::invokeMethod(widget(), "clicked", Qt::QueuedConnection);
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (object == nullptr || !object->isWidgetType() || className != QLatin1String("TItemMenuRow"))
        return nullptr;
    return new AccessibleMenuRow(static_cast<QWidget*>(object));
}

}  // namespace

TItemMenuRow::TItemMenuRow(QWidget* parent) : QFrame(parent) {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(Factory); });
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
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        event->accept();
        if (parentWidget() == nullptr) return;
        const QList<TItemMenuRow*> rows =
            parentWidget()->findChildren<TItemMenuRow*>(QString(), Qt::FindDirectChildrenOnly);
        const qsizetype at = rows.indexOf(this);
        const qsizetype next = event->key() == Qt::Key_Up ? at - 1 : at + 1;
        if (at >= 0 && next >= 0 && next < rows.size()) rows[next]->setFocus(Qt::TabFocusReason);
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
