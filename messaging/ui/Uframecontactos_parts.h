#pragma once
// What the chat screen's parts share: the screen's services they use, and small helpers.
#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <optional>

class ChatHost;
class KXContacts;
class KXConversations;
class KXNotification;
class QFrame;
class QPlainTextEdit;
class Tdata;

namespace contactos {

// What a part of the chat screen uses of the screen: the host and the data module, the engine's
// objects (null until the engine has started), the screen's messages and its jobs. The screen is the
// one implementation; each part is handed it when it is made.
class ChatServices {
  public:
    virtual ChatHost& Host() const = 0;
    virtual Tdata* Dm() const = 0;
    virtual KXContacts* contactsEngine() const = 0;
    virtual KXConversations* conversationsEngine() const = 0;
    virtual KXNotification* notificationStore() const = 0;
    // True when the last status call found the service unavailable.
    virtual bool serverOffline() const = 0;
    // The engine timing's clock (a day count).
    virtual double Now() const = 0;
    // The key's text on the host's message overlay; arg and arg2, when given, fill its %1 and %2.
    virtual void ShowMessage(const QString& key, const QString& arg = QString(),
                             const QString& arg2 = QString()) = 0;
    // Runs task off the GUI thread and then done with its result on the GUI thread while the screen
    // lives; counted in the screen's BusyWorkers until done has run.
    virtual void RunCounted(std::function<int()> task, std::function<void(std::optional<int>)> done) = 0;
    virtual void RunCountedWork(std::function<void()> work, std::function<void(bool ok)> done) = 0;
    // Runs work off the GUI thread; nothing follows its outcome.
    virtual void RunUncounted(std::function<void()> work) = 0;

  protected:
    ~ChatServices() = default;
};

// The picture of a contact without one: the first letter on a colour taken from the name.
QImage InitialsPicture(const QString& nick, const QString& name);

// Sizes the message editor to the most whole lines of its text that fit in the strip as the strip's
// height now stands. The editor scrolls by lines: with a height that is a whole number of lines no
// line shows cut at its lower edge, whichever line is scrolled to the top. Its scroll bar shows only
// while lines of the text are out of view.
void FitEditorToLines(QFrame* strip, QPlainTextEdit* editor);

// The child of parent (or of a tagged child's own children, for a badge) with the "tag" property;
// null when none.
QWidget* FindTagged(QWidget* parent, int tag);

// True when the focus of anywhere's window is on one of the pages (asked before a page change hides
// them: the focus then goes on in the page shown, never on a hidden control).
bool FocusIsOn(const QWidget* anywhere, std::initializer_list<QWidget*> pages);

// A card centred in an overlay (the sheet makes it white).
QFrame* MakeCard(QWidget* overlay, const char* name, int width);

// The focus mark of a control whose own edge cannot take one without moving what it shows: a ring
// drawn over host's edge while watched has the keyboard focus.
void AddFocusRing(QWidget* host, QWidget* watched);

}  // namespace contactos
