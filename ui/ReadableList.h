#pragma once
// A scrolled column of drawn widgets (a conversation's bubbles) that a screen reader reads as a list,
// item by item. The scroll area is the list and one Tab stop; its items are the TReadableItem children
// of its content widget that are not hidden, top to bottom. Up, Down, Home, End, Page Up and Page Down
// move the list's current item (ui::ReadableListKeys, ui/Habits.h); Return, Enter and Space press it.
// The current item is scrolled into view, shows its mark while the list has the keyboard focus, and
// is what a reader hears as the focused item. The focus coming into the list (by Tab, a click, the
// program) lands on the last item, where a conversation starts: its newest message.
// Nothing of the items is drawn differently for the list, but the current item's mark.
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QWidget>

class TReadableItem : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;

    // What a reader says of the item, in the chosen language, and what it adds after a pause.
    virtual QString SpokenName() const = 0;
    virtual QString SpokenDescription() const { return {}; }
    // Whether Return, Enter and Space (and a reader's press action) do something on it, and that.
    virtual bool CanPress() const { return false; }
    virtual void Press() {}
    // The controls inside it that take the focus themselves (a link): a reader finds them as the
    // item's children. Everything else inside it is read as part of its name.
    virtual QList<QWidget*> Controls() const { return {}; }
    // Shows or takes away the mark of the list's current item.
    virtual void SetCurrentMark(bool on) { (void)on; }

    // Tells a reader that what it says of the item changed.
    void SpokenChanged();
};

class TReadableList : public QScrollArea {
    Q_OBJECT
  public:
    explicit TReadableList(QWidget* parent = nullptr);

    // The items, top to bottom.
    QList<TReadableItem*> Items() const;
    // The current item's index in Items(); -1 when there is none (no item yet, or it went).
    int CurrentIndex() const;
    TReadableItem* Current() const { return current_; }
    // Makes the item at index (bounded to the items) current: scrolled into view, marked while the
    // list has the focus, and said to a reader then. Nothing happens without items.
    void SetCurrentIndex(int index);
    // How many items a Page Up or Page Down passes: those in view now, less one (at least one).
    int ItemsPerPage() const;

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // Sends the reader the focus on the current item (after the list's own focus event, when queued).
    void TellCurrent();
    QPointer<TReadableItem> current_;
};
