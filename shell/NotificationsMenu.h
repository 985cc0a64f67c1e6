#pragma once
// The main window's notifications: the bell in the top bar with its count, and the menu it opens (a
// panel under the bell, with a callout pointing at it, listing the friend requests). A press outside
// the panel or Escape closes the menu; an empty list says so, on screen and to a screen reader.
#include <QObject>

struct Contact;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;
class TOverlay;

class NotificationsMenu : public QObject {
    Q_OBJECT
  public:
    // window: the main window, whose child the part is and over which the menu opens.
    explicit NotificationsMenu(QWidget* window);

    // Builds the bell in the top bar (bar) and returns its container, for the window to lay out.
    QWidget* MakeBell(QWidget* bar);
    // Builds the menu over the window (after the window's other overlays: it opens over them).
    void MakeMenu();
    // The bell, for the window's Tab order.
    QPushButton* Bell() const { return btnNotifications_; }
    QListWidget* List() const { return lbNotifications_; }

    // Opens the menu under the bell, the focus on the list.
    void Open();
    void Close();
    // Places the panel under the bell, inside the window.
    void Place();
    // Adds delta to the count on the bell (never below 0); the bell's badge shows while it is above 0.
    void ChangeCount(int delta);
    // A new contact-request row for the list (not yet in it): the caller adds it as the item widget of
    // a new item and owns it from then on.
    QWidget* NewRequestRow(const Contact& contact);
    // Ends the list's empty-state watchers (before the window's children go: the list resets its
    // model as it is destroyed).
    void StopWatching();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
    QWidget* lyNotificationContainer_ = nullptr;
    QPushButton* btnNotifications_ = nullptr;
    QFrame* crcNotif_ = nullptr;
    QLabel* lblNotifCount_ = nullptr;
    TOverlay* lyNotifMenu_ = nullptr;
    QFrame* rctNotifs_ = nullptr;
    QListWidget* lbNotifications_ = nullptr;
    QObject* watch_ = nullptr;  // context of the list's empty-state watchers
    // The callout's offset along the panel's top edge (0: pointing at the panel's own anchor).
    int calloutOffset_ = 0;
};
