#include "ui/Habits.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QStyle>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "ui/ReadableList.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace {

bool IsPlainKey(const QKeyEvent* event, int key) {
    return event->key() == key && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Space (and, with returnToo, Return and Enter) opens a list's current item.
class SpaceOpens : public QObject {
  public:
    SpaceOpens(QListWidget* list, QObject* context, std::function<void(QListWidgetItem*)> open,
               bool returnToo)
        : QObject(context), list_(list), open_(std::move(open)), returnToo_(returnToo) {
        list->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || list_.isNull()) return false;
        const auto* ke = static_cast<QKeyEvent*>(event);
        const bool isReturn = IsPlainKey(ke, Qt::Key_Return) || IsPlainKey(ke, Qt::Key_Enter);
        if (!IsPlainKey(ke, Qt::Key_Space) && !(returnToo_ && isReturn)) return false;
        QListWidgetItem* item = list_->currentItem();
        if (item != nullptr && !item->isHidden() && !ke->isAutoRepeat()) open_(item);
        return true;
    }

  private:
    QPointer<QListWidget> list_;
    std::function<void(QListWidgetItem*)> open_;
    bool returnToo_;
};

// The keys of one menu, on its entries and the menu itself.
class MenuKeysFilter : public QObject {
  public:
    MenuKeysFilter(QWidget* menu, const QList<QWidget*>& entries)
        : QObject(menu != nullptr ? static_cast<QObject*>(menu) : entries.value(0)), menu_(menu) {
        if (menu != nullptr) menu->installEventFilter(this);
        for (QWidget* entry : entries) {
            entries_.append(entry);
            entry->installEventFilter(this);
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* ke = static_cast<QKeyEvent*>(event);
        int key = 0;
        for (const int k : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End})
            if (IsPlainKey(ke, k)) key = k;
        if (key == 0) return false;
        QList<QWidget*> shown;
        for (const QPointer<QWidget>& entry : entries_)
            if (!entry.isNull() && entry->isVisible() && entry->isEnabled()) shown.append(entry.data());
        // A key that reached the menu from a control of it that is no entry stays that control's.
        const qsizetype at = shown.indexOf(qobject_cast<QWidget*>(watched));
        if (shown.isEmpty() || (at < 0 && (watched != menu_ || QApplication::focusWidget() != menu_)))
            return false;
        const qsizetype n = shown.size();
        qsizetype to = 0;
        if (key == Qt::Key_Home) to = 0;
        if (key == Qt::Key_End) to = n - 1;
        if (key == Qt::Key_Down) to = at < 0 ? 0 : (at + 1) % n;
        if (key == Qt::Key_Up) to = at < 0 ? n - 1 : (at + n - 1) % n;
        const bool back = key == Qt::Key_Up || key == Qt::Key_End;
        shown[to]->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return true;
    }

  private:
    QPointer<QWidget> menu_;
    QList<QPointer<QWidget>> entries_;
};

// The keys of a list of drawn items (TReadableList).
class ReadableListKeysFilter : public QObject {
  public:
    explicit ReadableListKeysFilter(TReadableList* list) : QObject(list), list_(list) {
        list->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != list_ || event->type() != QEvent::KeyPress) return false;
        const auto* ke = static_cast<QKeyEvent*>(event);
        if (IsPlainKey(ke, Qt::Key_Return) || IsPlainKey(ke, Qt::Key_Enter) ||
            IsPlainKey(ke, Qt::Key_Space)) {
            TReadableItem* item = list_->Current();
            if (item == nullptr || !item->CanPress()) return false;
            if (!ke->isAutoRepeat()) item->Press();
            return true;
        }
        int key = 0;
        for (const int k :
             {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown})
            if (IsPlainKey(ke, k)) key = k;
        if (key == 0) return false;
        const int count = static_cast<int>(list_->Items().size());
        if (count == 0) return true;  // nothing to move to; the view stays where it is
        const int at = list_->CurrentIndex();
        const int page = list_->ItemsPerPage();
        int to = count - 1;
        if (key == Qt::Key_Home) to = 0;
        if (at >= 0) {
            if (key == Qt::Key_Up) to = at - 1;
            if (key == Qt::Key_Down) to = at + 1;
            if (key == Qt::Key_PageUp) to = at - page;
            if (key == Qt::Key_PageDown) to = at + page;
        }
        list_->SetCurrentIndex(std::clamp(to, 0, count - 1));
        return true;
    }

  private:
    TReadableList* list_;
};

}  // namespace

namespace ui {

QString GroupedLangName(const QString& key, const QString& groupKey) {
    return lang::Translate(groupKey) + QStringLiteral(": ") + lang::Translate(key);
}

void SetGroupedLangName(QWidget* widget, const QString& key, const QString& groupKey) {
    // The language switch names it again from these keys, the group's first.
    widget->setProperty("langNameGroupKey", groupKey);
    lang::SetLangName(widget, key);
    widget->setAccessibleName(GroupedLangName(key, groupKey));
}

void WhenLanguageChanges(QWidget* owner, std::function<void()> rename) {
    // A hidden widget that carries a key: the switch gives it its text, which it takes as the cue.
    // Its title is cleared after each cue, so that the next switch changes it whatever the language.
    auto* watch = new QWidget(owner);
    watch->setObjectName("languageWatch");
    watch->hide();
    lang::SetLangText(watch, QStringLiteral(":loading:"));
    watch->setWindowTitle(QString());
    QObject::connect(watch, &QWidget::windowTitleChanged, owner,
                     [watch, rename = std::move(rename)](const QString& title) {
                         if (title.isEmpty()) return;
                         rename();
                         watch->setWindowTitle(QString());
                     });
}

void OpenItemsOfList(QListWidget* list, QObject* context, std::function<void(QListWidgetItem*)> open,
                     ListOpening opening) {
    // Once per list and handler's owner (a list may outlive the screen that wired it): the Space
    // filter lives with the owner and names the list it serves.
    const QString marker = QStringLiteral("spaceOpensItems");
    for (QObject* existing : context->findChildren<QObject*>(marker, Qt::FindDirectChildrenOnly))
        if (existing->property("list").value<void*>() == static_cast<void*>(list)) return;
    const bool oncePerPress = opening == ListOpening::kOncePerPress;
    const bool doubleClick = opening == ListOpening::kDoubleClick;
    // Return and a double click activate the current item; where the desktop activates on a single
    // click too, that click is the activation, so it is not also taken as a click. Once per press,
    // the activation is not taken at all: the filter has Return, and a click has opened already.
    // A list of choices takes no click at all: a click only makes its item current.
    const bool clickActivates =
        list->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, list) != 0;
    // A file list takes only the double click (a chord's activation opens nothing), and its keys in
    // the filter, once per press.
    if (oncePerPress || (opening == ListOpening::kActivation && !clickActivates))
        QObject::connect(list, &QListWidget::itemClicked, context, open);
    if (doubleClick)
        QObject::connect(list, &QListWidget::itemDoubleClicked, context, open);
    else if (!oncePerPress)
        QObject::connect(list, &QListWidget::itemActivated, context, open);
    auto* space = new SpaceOpens(list, context, std::move(open), oncePerPress || doubleClick);
    space->setObjectName(marker);
    space->setProperty("list", QVariant::fromValue(static_cast<void*>(list)));
}

void MenuKeys(QWidget* menu, const QList<QWidget*>& entries) {
    if (menu == nullptr && entries.isEmpty()) return;
    new MenuKeysFilter(menu, entries);
}

void ReadableListKeys(TReadableList* list) {
    if (list != nullptr) new ReadableListKeysFilter(list);
}

}  // namespace ui
