#pragma once
// The chat screen's friend requests: their rows in the host's notifications panel, the panel's badge,
// and accepting a request. Every row is found by the requester's id (its "tag"), never by the list's
// selection, so a report or an acceptance touches only its own request. The badge follows the store's
// reports, which come only for requests really added or removed. GUI thread only.
#include <QObject>

#include "messaging/ui/Uframecontactos_parts.h"

class QListWidgetItem;
struct Contact;

class ChatRequests : public QObject {
    Q_OBJECT
  public:
    explicit ChatRequests(contactos::ChatServices& services);
    ~ChatRequests() override;

    // Adds (action 0) or removes the request's row in the host's notifications list; binds its click.
    void NotificationCallback(int action, const Contact& request);
    void NotifyCountCallback(int up);
    void AcceptContactClick(QListWidgetItem* item);
    // The "yes" of the question asked for the request of the requester with that id.
    void AcceptContactConfirmed(int id);
    // The names the rows are read by (again after a language change).
    void NameRequestItems();

  private:
    contactos::ChatServices& services_;
    // The request row whose acceptance is being confirmed (an item of the host's notifications
    // list); not owned.
    QListWidgetItem* pendingFriendItem_ = nullptr;
};
