#include "ui/AccessibleWidgets.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMetaObject>
#include <QPointer>
#include <QStyle>
#include <QTextDocumentFragment>
#include <QTimer>
#include <mutex>

#include "ui/ReadableList.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace {

// The item of a readable list that widget sits in; null when none.
TReadableItem* EnclosingItem(const QWidget* widget) {
    for (QWidget* w = widget->parentWidget(); w != nullptr; w = w->parentWidget())
        if (auto* item = qobject_cast<TReadableItem*>(w)) return item;
    return nullptr;
}

class AccessibleClickable : public QAccessibleWidget {
  public:
    AccessibleClickable(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {
        addControllingSignal(QStringLiteral("clicked()"));
    }

    // A link inside a list's item is that item's child (what lies between is drawing only).
    QAccessibleInterface* parent() const override {
        if (TReadableItem* item = EnclosingItem(widget())) return QAccessible::queryAccessibleInterface(item);
        return QAccessibleWidget::parent();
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

class AccessibleAnnouncement : public QAccessibleWidget {
  public:
    explicit AccessibleAnnouncement(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<const TAnnouncement*>(widget())->Text();
        return QAccessibleWidget::text(t);
    }
};

// A list of drawn items: its children are the items, and its focused child the current item while it
// has the focus (its scroll bars and content widget are no business of a reader's).
class AccessibleReadableList : public QAccessibleWidget {
  public:
    explicit AccessibleReadableList(TReadableList* list) : QAccessibleWidget(list, QAccessible::List) {}
    TReadableList* List() const { return static_cast<TReadableList*>(widget()); }

    int childCount() const override { return static_cast<int>(List()->Items().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<TReadableItem*> items = List()->Items();
        if (index < 0 || index >= items.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(items.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) return -1;
        return static_cast<int>(List()->Items().indexOf(qobject_cast<TReadableItem*>(child->object())));
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (TReadableItem* item : List()->Items()) {
            const QRect shown(item->mapToGlobal(QPoint(0, 0)), item->size());
            if (item->isVisible() && shown.contains(x, y)) return QAccessible::queryAccessibleInterface(item);
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        if (List()->hasFocus() && List()->Current() != nullptr)
            return QAccessible::queryAccessibleInterface(List()->Current());
        return QAccessibleWidget::focusChild();
    }
};

// An item of a readable list: says what the item says; focused and selected while it is the current
// item of a list that has the focus; its children are only the controls it names.
class AccessibleReadableItem : public QAccessibleWidget {
  public:
    explicit AccessibleReadableItem(TReadableItem* item) : QAccessibleWidget(item, QAccessible::ListItem) {}
    TReadableItem* Item() const { return static_cast<TReadableItem*>(widget()); }
    TReadableList* List() const {
        for (QWidget* w = widget()->parentWidget(); w != nullptr; w = w->parentWidget())
            if (auto* list = qobject_cast<TReadableList*>(w)) return list;
        return nullptr;
    }

    QAccessibleInterface* parent() const override {
        if (TReadableList* list = List()) return QAccessible::queryAccessibleInterface(list);
        return QAccessibleWidget::parent();
    }
    int childCount() const override { return static_cast<int>(Item()->Controls().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> controls = Item()->Controls();
        if (index < 0 || index >= controls.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(controls.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr || !child->object() || !child->object()->isWidgetType()) return -1;
        return static_cast<int>(Item()->Controls().indexOf(static_cast<QWidget*>(child->object())));
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override {
        for (QWidget* control : Item()->Controls())
            if (control->hasFocus()) return QAccessible::queryAccessibleInterface(control);
        return nullptr;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return Item()->SpokenName();
        if (t == QAccessible::Description) return Item()->SpokenDescription();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State st = QAccessibleWidget::state();
        st.focusable = true;
        st.selectable = true;
        const TReadableList* list = List();
        const bool current = list != nullptr && list->Current() == Item();
        st.selected = current;
        st.focused = current && list->hasFocus();
        return st;
    }

    QStringList actionNames() const override {
        return Item()->CanPress() ? QStringList{pressAction()} : QStringList();
    }
    void doAction(const QString& action) override {
        if (action != pressAction() || !Item()->CanPress()) return;
        QPointer<TReadableItem> item = Item();
        // After the reader's call has returned: pressing may open a dialog of its own.
        QTimer::singleShot(0, item, [item] {
            if (item) item->Press();
        });
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// A plain frame or widget: a window while it is one (a widget made without a parent may be put in
// one later, so asked each time), else a grouping when a frame and what the toolkit says when not.
class AccessiblePlain : public QAccessibleWidget {
  public:
    AccessiblePlain(QWidget* widget, bool frame)
        : QAccessibleWidget(widget, frame ? QAccessible::Grouping : QAccessible::Client) {}
    QAccessible::Role role() const override {
        return widget()->isWindow() ? QAccessible::Window : QAccessibleWidget::role();
    }
};

// The nearest class of the toolkit's own that the object is made from: whose accessibility it gets.
QLatin1StringView ToolkitClass(const QObject* object) {
    const QMetaObject* mo = object->metaObject();
    while (mo != nullptr && mo->className()[0] != 'Q') mo = mo->superClass();
    return QLatin1StringView(mo != nullptr ? mo->className() : "");
}

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // Lists of drawn items and their items, asked once for the object's own class.
    if (className == QLatin1StringView(object->metaObject()->className())) {
        if (auto* list = qobject_cast<TReadableList*>(object)) return new AccessibleReadableList(list);
        if (auto* item = qobject_cast<TReadableItem*>(object)) return new AccessibleReadableItem(item);
    }
    if (className == QLatin1String("TClickLabel")) return new AccessibleClickable(widget, QAccessible::Link);
    // The message and "loading" layers are made by their shared parts (ui/MessageOverlay.h,
    // ui/LoadingOverlay.h) and read as any other overlay.
    if (className == QLatin1String("TOverlay") || className == QLatin1String("MessageOverlay") ||
        className == QLatin1String("LoadingOverlay"))
        return new QAccessibleWidget(widget, QAccessible::Dialog);
    if (className == QLatin1String("TMenuEntry"))
        return new AccessibleClickable(widget, QAccessible::PageTab);
    if (className == QLatin1String("TCircleImage"))
        return new AccessibleClickable(widget, QAccessible::Button);
    if (className == QLatin1String("TItemMenuRow"))
        return new AccessibleClickable(widget, QAccessible::MenuItem);
    if (className == QLatin1String("TAnnouncement")) return new AccessibleAnnouncement(widget);
    // Plain frames and widgets, ours or the toolkit's, asked once for the object's own class: the
    // toolkit makes a frame a "frame" and a window a "filler".
    if (className != QLatin1StringView(object->metaObject()->className())) return nullptr;
    const QLatin1StringView base = ToolkitClass(object);
    // A stack of pages shows one page: a grouping, not a "layered pane" said before every control.
    if (base == QLatin1String("QFrame") || base == QLatin1String("QStackedWidget"))
        return new AccessiblePlain(widget, true);
    if (base == QLatin1String("QWidget")) return new AccessiblePlain(widget, false);
    return nullptr;
}

// The mask a password field shows for text (nothing for a field that shows nothing).
QString Masked(const QLineEdit* edit, const QString& text) {
    if (edit->echoMode() == QLineEdit::NoEcho) return {};
    const int mask = edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, edit);
    return QString(text.size(), QChar(mask > 0 ? mask : '*'));
}

QAccessible::UpdateHandler g_nextHandler = nullptr;
// The object whose focus event went out last.
QPointer<QObject> g_focused;
void MaskSecrets(QAccessibleEvent* event);

void Forward(QAccessibleEvent* event) {
    if (g_nextHandler != nullptr) return g_nextHandler(event);
    // Nothing was installed before us: the platform's bridge takes the event as it would without us.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(MaskSecrets);
}

// A password field's text events would carry the typed characters to every program on the bus.
// And a field moves its caret before the toolkit says it has the focus (and while another control has
// it, when it is emptied): a reader takes such a move for the focus and then says nothing of the field
// when it gets the focus. Only the focused field's caret moves are told; the focus event says where
// the caret is.
void MaskSecrets(QAccessibleEvent* event) {
    const QAccessible::Event type = event->type();
    if (type == QAccessible::Focus) g_focused = event->object();
    if ((type == QAccessible::TextCaretMoved || type == QAccessible::TextSelectionChanged) &&
        event->object() != g_focused)
        return;
    auto* edit = qobject_cast<QLineEdit*>(event->object());
    if (edit == nullptr || edit->echoMode() == QLineEdit::Normal) return Forward(event);
    switch (event->type()) {
        case QAccessible::TextInserted: {
            const auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
            QAccessibleTextInsertEvent masked(edit, e->changePosition(), Masked(edit, e->textInserted()));
            masked.setCursorPosition(e->cursorPosition());
            return Forward(&masked);
        }
        case QAccessible::TextRemoved: {
            const auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
            QAccessibleTextRemoveEvent masked(edit, e->changePosition(), Masked(edit, e->textRemoved()));
            masked.setCursorPosition(e->cursorPosition());
            return Forward(&masked);
        }
        case QAccessible::TextUpdated: {
            const auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
            QAccessibleTextUpdateEvent masked(edit, e->changePosition(), Masked(edit, e->textRemoved()),
                                              Masked(edit, e->textInserted()));
            masked.setCursorPosition(e->cursorPosition());
            return Forward(&masked);
        }
        case QAccessible::ValueChanged: {
            QAccessibleValueChangeEvent masked(edit, Masked(edit, edit->text()));
            return Forward(&masked);
        }
        default:
            return Forward(event);
    }
}

void InstallMasking() {
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(MaskSecrets);
    if (previous != MaskSecrets) g_nextHandler = previous;
}

// A window's focused control gets the focus before the window is active; a reader ignores focus
// outside the active window, so it is said again once the window is.
class FocusOnActivation : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowActivate || !watched->isWidgetType()) return false;
        QPointer<QWidget> window = static_cast<QWidget*>(watched);
        if (!window->isWindow()) return false;
        QTimer::singleShot(0, this, [window] {
            QWidget* focus = QApplication::focusWidget();
            if (window == nullptr || focus == nullptr || !window->isActiveWindow() ||
                focus->window() != window)
                return;
            QAccessibleEvent said(focus, QAccessible::Focus);
            QAccessible::updateAccessibility(&said);
        });
        return false;
    }
};

// A list that gets the keyboard's focus says the list alone ("list with 1 item"), not the item the
// arrows start from: once the list has the focus, that item (the current one, else the first shown)
// becomes current and is said as focused.
class ListFocusSaysItem : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn) return false;
        auto* view = qobject_cast<QAbstractItemView*>(watched);
        if (view == nullptr || static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
            return false;
        // After the toolkit's own focus event for the list, which follows this one.
        QTimer::singleShot(0, view, [view] { SayCurrentItem(view); });
        return false;
    }

  private:
    static void SayCurrentItem(QAbstractItemView* view) {
        QAbstractItemModel* model = view->model();
        if (!view->hasFocus() || model == nullptr || view->selectionModel() == nullptr) return;
        QModelIndex current = view->currentIndex();
        if (!current.isValid()) {
            const auto* list = qobject_cast<const QListView*>(view);
            for (int row = 0; row < model->rowCount(view->rootIndex()) && !current.isValid(); ++row)
                if (list == nullptr || !list->isRowHidden(row))
                    current = model->index(row, 0, view->rootIndex());
            if (!current.isValid() || !(model->flags(current) & Qt::ItemIsEnabled)) return;
            view->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        }
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
        QAccessibleTableInterface* table = iface != nullptr ? iface->tableInterface() : nullptr;
        QAccessibleInterface* cell =
            table != nullptr ? table->cellAt(current.row(), current.column()) : nullptr;
        const int child = cell != nullptr ? iface->indexOfChild(cell) : -1;
        if (child < 0) return;
        QAccessibleEvent said(view, QAccessible::Focus);
        said.setChild(child);
        QAccessible::updateAccessibility(&said);
    }
};

void InstallAtStart() {
    InstallAccessibleWidgets();
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallAtStart)

void InstallAccessibleWidgets() {
    // The newest factory is asked first: ours goes before the toolkit's, which the application installs
    // after the start-up functions have run.
    QAccessible::removeFactory(Factory);
    QAccessible::installFactory(Factory);
    InstallMasking();
    static std::once_flag once;
    std::call_once(once, [] {
        if (QCoreApplication* app = QCoreApplication::instance()) {
            app->installEventFilter(new FocusOnActivation(app));
            app->installEventFilter(new ListFocusSaysItem(app));
        }
    });
}

TAnnouncement::TAnnouncement(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("a11yAnnouncement"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
}

void TAnnouncement::Say(const QString& text) {
    pending_ += text;
    if (pending_.size() == 1) QTimer::singleShot(0, this, &TAnnouncement::SayPending);
}

void TAnnouncement::SayPending() {
    if (pending_.isEmpty()) return;
    // A reader speaks a notification when it turns up: hidden and shown again, with its new text.
    hide();
    text_ = pending_.join(QLatin1Char(' '));
    pending_.clear();
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    show();
}

void Announce(QWidget* anywhere, const QString& text) {
    if (anywhere == nullptr || text.isEmpty()) return;
    QWidget* window = anywhere->window();
    auto* announcement = window->findChild<TAnnouncement*>(QString(), Qt::FindDirectChildrenOnly);
    if (announcement == nullptr) announcement = new TAnnouncement(window);
    announcement->Say(text);
}

void AnnounceMessage(QWidget* anywhere, const QString& from, const QString& text) {
    Announce(anywhere, lang::Translate(QStringLiteral(":new_message_from:")) + QLatin1Char(' ') + from +
                           QStringLiteral(": ") + text);
}
