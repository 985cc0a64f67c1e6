#pragma once
// What a screen reader sees of our own widgets and of the toolkit's where its defaults mislead one:
//  - a clickable label is a link, a clickable picture a button, a menu entry a page tab (selected while
//    its "selected" property is true), an item menu's row a menu item; all name themselves from their
//    accessible name (else the label's text) and offer a press action;
//  - a plain frame that only groups controls, and a stack of pages, is a grouping, and a top-level
//    window of our own a window (a reader takes a "frame" for a top-level window and drops focus
//    events inside one that is not active; it says "layered pane" for a stack each time it is entered);
//  - a list of drawn items (TReadableList, ui/ReadableList.h) is a list whose children are its items,
//    each named by what it says, and the controls inside an item (a file's link) are that item's
//    children;
//  - a list that gets the focus says its current item (made the first shown when it has none);
//  - no accessibility event of a password field carries a typed character: its text events carry the
//    field's mask characters instead.
#include <QString>
#include <QWidget>

// Installs the accessibility factory once per process, and the password masking over whatever
// accessibility update handler is installed now (safe to call again; done at the application's start).
void InstallAccessibleWidgets();

// Says text to a screen reader without moving the focus (a message that arrives, a count that
// changes): a notification of the window that holds anywhere is shown with that text, once control
// is back in the event loop; texts announced before then are said together. Nothing is drawn.
void Announce(QWidget* anywhere, const QString& text);
// Announces a message that has just arrived: who sent it and what it says.
void AnnounceMessage(QWidget* anywhere, const QString& from, const QString& text);

// The never-drawn notification Announce shows; a screen reader reads its text.
class TAnnouncement : public QWidget {
    Q_OBJECT
  public:
    explicit TAnnouncement(QWidget* window);
    const QString& Text() const { return text_; }
    // Adds text to what is said next.
    void Say(const QString& text);

  private:
    void SayPending();
    QString text_;
    QStringList pending_;
};
