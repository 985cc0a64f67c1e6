#include "ui/AccessibleWidgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QMetaObject>
#include <QTextDocumentFragment>
#include <mutex>

#include "ui/Uwidgets.h"

namespace {

class AccessibleClickable : public QAccessibleWidget {
  public:
    AccessibleClickable(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {
        addControllingSignal(QStringLiteral("clicked()"));
    }

    QString text(QAccessible::Text t) const override {
        QString value = QAccessibleWidget::text(t);
        if (t != QAccessible::Name || !value.isEmpty()) return value;
        if (const auto* label = qobject_cast<const QLabel*>(widget())) {
            // Rich text ("<u>Register</u>") is read as its words.
            value = Qt::mightBeRichText(label->text())
                        ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                        : label->text();
            value.remove(QLatin1Char('&'));
        }
        return value.simplified();
    }

    QAccessible::State state() const override {
        QAccessible::State st = QAccessibleWidget::state();
        const QVariant selected = widget()->property("selected");
        if (selected.isValid()) {
            st.selectable = true;
            st.selected = selected.toBool();
        }
        return st;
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
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("TClickLabel")) return new AccessibleClickable(widget, QAccessible::Link);
    if (className == QLatin1String("TOverlay")) return new QAccessibleWidget(widget, QAccessible::Dialog);
    if (className == QLatin1String("TMenuEntry"))
        return new AccessibleClickable(widget, QAccessible::PageTab);
    if (className == QLatin1String("TCircleImage"))
        return new AccessibleClickable(widget, QAccessible::Button);
    return nullptr;
}

}  // namespace

void InstallAccessibleWidgets() {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(Factory); });
}
