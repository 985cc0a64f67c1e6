#include "ui/ReadableList.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "ui/Habits.h"

void TReadableItem::SpokenChanged() {
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
}

TReadableList::TReadableList(QWidget* parent) : QScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    ui::ReadableListKeys(this);
}

QList<TReadableItem*> TReadableList::Items() const {
    if (widget() == nullptr) return {};
    QList<TReadableItem*> items;
    for (TReadableItem* item : widget()->findChildren<TReadableItem*>(Qt::FindDirectChildrenOnly))
        if (!item->isHidden()) items.append(item);
    std::stable_sort(items.begin(), items.end(),
                     [](const TReadableItem* a, const TReadableItem* b) { return a->y() < b->y(); });
    return items;
}

int TReadableList::CurrentIndex() const {
    if (current_.isNull()) return -1;
    return static_cast<int>(Items().indexOf(current_.data()));
}

void TReadableList::SetCurrentIndex(int index) {
    const QList<TReadableItem*> items = Items();
    if (items.isEmpty()) return;
    TReadableItem* next = items.at(std::clamp<qsizetype>(index, 0, items.size() - 1));
    if (!current_.isNull() && current_ != next) current_->SetCurrentMark(false);
    current_ = next;
    ensureWidgetVisible(next, 0, 0);
    next->SetCurrentMark(hasFocus());
    TellCurrent();
}

int TReadableList::ItemsPerPage() const {
    const QRect view(QPoint(0, verticalScrollBar()->value()), viewport()->size());
    int shown = 0;
    for (const TReadableItem* item : Items())
        if (view.intersects(item->geometry())) ++shown;
    return std::max(1, shown - 1);
}

void TReadableList::focusInEvent(QFocusEvent* event) {
    QScrollArea::focusInEvent(event);
    const QList<TReadableItem*> items = Items();
    if (items.isEmpty()) return;
    // Coming back to the window or from a popup keeps the place; a click keeps the view where it is
    // and starts at the last item in it; any other way in starts at the last item.
    const Qt::FocusReason reason = event->reason();
    const bool back = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    TReadableItem* start = items.last();
    if (back && CurrentIndex() >= 0) {
        start = current_;
    } else if (reason == Qt::MouseFocusReason) {
        const QRect view(QPoint(0, verticalScrollBar()->value()), viewport()->size());
        for (TReadableItem* item : items)
            if (view.intersects(item->geometry())) start = item;
    }
    if (!current_.isNull() && current_ != start) current_->SetCurrentMark(false);
    current_ = start;
    if (reason != Qt::MouseFocusReason) ensureWidgetVisible(current_, 0, 0);
    current_->SetCurrentMark(true);
    // The list's own focus event goes out after this handler: the item's follows it.
    QTimer::singleShot(0, this, [this] { TellCurrent(); });
}

void TReadableList::focusOutEvent(QFocusEvent* event) {
    QScrollArea::focusOutEvent(event);
    if (!current_.isNull()) current_->SetCurrentMark(false);
}

void TReadableList::TellCurrent() {
    const int index = CurrentIndex();
    if (index < 0 || !hasFocus()) return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(index);
    QAccessible::updateAccessibility(&focus);
}
