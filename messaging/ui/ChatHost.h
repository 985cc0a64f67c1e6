#pragma once
// What the chat screen asks of its window beyond what every screen does: the notifications panel,
// where contact requests wait for an answer. The main window implements it; tests give the screen
// tests/support/TestScreenHost.h.
#include "ui/ScreenHost.h"

class QListWidget;
class QWidget;
struct Contact;

class ChatHost : public ScreenHost {
  public:
    virtual QListWidget* NotificationList() = 0;
    // A new row for a contact request, not yet in the list: the caller adds it as the item widget
    // of a new item and owns it from then on.
    virtual QWidget* NewFriendRequestRow(const Contact& contact) = 0;
    // Adds delta to the bell's count (never below 0); the badge shows while it is above 0.
    virtual void ChangeNotificationCount(int delta) = 0;
    virtual void HideNotifications() = 0;
};
