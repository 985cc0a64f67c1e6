#include "ui/Habits.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QStyle>
#include <QVariant>
#include <QWidget>
#include <utility>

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

class ArrowsMove : public QObject {
  public:
    explicit ArrowsMove(QWidget* panel) : QObject(panel), panel_(panel) {
        panel->installEventFilter(this);
        for (QWidget* w : panel->findChildren<QWidget*>()) w->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !panel_->isVisible()) return false;
        const auto* ke = static_cast<QKeyEvent*>(event);
        const bool down = IsPlainKey(ke, Qt::Key_Down);
        if (!down && !IsPlainKey(ke, Qt::Key_Up)) return false;
        CycleFocusWithin(panel_, down);
        return true;
    }

  private:
    QWidget* panel_;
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
    // Return and a double click activate the current item; where the desktop activates on a single
    // click too, that click is the activation, so it is not also taken as a click. Once per press,
    // the activation is not taken at all: the filter has Return, and a click has opened already.
    // A list of choices takes no click at all: a click only makes its item current.
    const bool clickActivates =
        list->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, list) != 0;
    if (oncePerPress || (opening == ListOpening::kActivation && !clickActivates))
        QObject::connect(list, &QListWidget::itemClicked, context, open);
    if (!oncePerPress) QObject::connect(list, &QListWidget::itemActivated, context, open);
    auto* space = new SpaceOpens(list, context, std::move(open), oncePerPress);
    space->setObjectName(marker);
    space->setProperty("list", QVariant::fromValue(static_cast<void*>(list)));
}

void ArrowsMoveWithin(QWidget* panel) {
    new ArrowsMove(panel);
}

}  // namespace ui
