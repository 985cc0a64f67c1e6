// The friend-request panel: the host's badge and request list, and accepting a request. Every
// item is found by the requester's id (its "tag"), never by the list's selection, so a report or an
// acceptance touches only its own request. The badge follows the store's reports, which come only
// for requests really added or removed, and never shows less than 0.
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <algorithm>
#include <optional>

#include "messaging/Ucontacts.h"
#include "messaging/Unotificationme.h"
#include "messaging/ui/ChatHost.h"
#include "messaging/ui/Uframecontactos.h"
#include "messaging/ui/Uframecontactos_parts.h"
#include "ui/DisplayName.h"
#include "ui/Habits.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace {

constexpr int kRequestIdRole = Qt::UserRole;
constexpr int kRequestNameRole = Qt::UserRole + 1;  // the requester's name as the row shows it
// The host's request row tags its text and its date so.
constexpr int kRowText = 102;
constexpr int kRowDate = 103;

QListWidgetItem* FindRequestItem(QListWidget* list, int id) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(kRequestIdRole).toInt() == id) return list->item(i);
    return nullptr;
}

// The row's date keeps its whole width: a long name is elided to the room left beside it, where it
// would otherwise, as one unbroken word, squeeze the date from its start. Returns the name as shown.
QString FitRequestRow(QWidget* row, const QString& name, int width) {
    auto* text = qobject_cast<QLabel*>(TframeContactos::FindTagged(row, kRowText));
    auto* date = qobject_cast<QLabel*>(TframeContactos::FindTagged(row, kRowDate));
    QLayout* layout = row->layout();
    if (text == nullptr || date == nullptr || layout == nullptr) return display::MessageName(name);
    text->ensurePolished();
    date->ensurePolished();
    date->setMinimumWidth(date->sizeHint().width());
    const QMargins margins = layout->contentsMargins();
    int room = width - margins.left() - margins.right();
    for (int i = 0; i < layout->count(); ++i) {
        QWidget* w = layout->itemAt(i)->widget();
        if (i > 0) room -= std::max(0, layout->spacing());
        if (w != nullptr && w != text) room -= w->sizeHint().width();
    }
    const QString shown =
        display::ElidedName(name, text->fontMetrics(), std::clamp(room, 1, display::kMessageNameWidth));
    text->setText(shown + QStringLiteral(" ") + lang::Translate(QStringLiteral(":wants_to_be_your_friend:")));
    return shown;
}

}  // namespace

void TframeContactos::NotificationCallback(int action, const Contact& request) {
    QListWidget* list = host_.NotificationList();
    QListWidgetItem* existing = FindRequestItem(list, request.id_server);
    if (action == 0) {
        if (existing != nullptr) return;  // one item per request
        // The requester's name comes from the peer: the row draws it safe and elided.
        Contact shown = request;
        shown.name = display::MessageName(request.name);
        QWidget* row = host_.NewFriendRequestRow(shown);
        row->setProperty("tag", request.id_server);
        auto* item = new QListWidgetItem;
        item->setData(kRequestIdRole, request.id_server);
        // Clickable, not selectable: a selection would only suggest which request an action takes.
        item->setFlags(Qt::ItemIsEnabled);
        // Tall enough for the wrapped text at the list's width.
        // (The viewport's own width is not settled before the list is first shown.)
        const int width = list->width() - 2 * list->frameWidth() - 16;
        shown.name = FitRequestRow(row, request.name, width);
        const int height =
            row->layout() != nullptr ? row->layout()->totalHeightForWidth(width) : row->sizeHint().height();
        item->setSizeHint(QSize(width, std::max(height, 48)));
        item->setData(kRequestNameRole,
                      shown.name.isEmpty() ? display::MessageName(request.nick) : shown.name);
        list->addItem(item);
        list->setItemWidget(item, row);
        NameRequestItems();
        ui::OpenItemsOfList(list, this, [this](QListWidgetItem* it) { AcceptContactClick(it); });
        return;
    }
    if (existing == nullptr) return;
    if (PendingFriendItem == existing) PendingFriendItem = nullptr;
    delete list->takeItem(list->row(existing));
}

void TframeContactos::NameRequestItems() {
    QListWidget* list = host_.NotificationList();
    if (list == nullptr) return;
    const QString wants = lang::Translate(QStringLiteral(":wants_to_be_your_friend:"));
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        const QString name = item->data(kRequestNameRole).toString();
        if (!name.isEmpty()) item->setData(Qt::AccessibleTextRole, name + QStringLiteral(" ") + wants);
    }
}

void TframeContactos::NotifyCountCallback(int up) {
    host_.ChangeNotificationCount(up != 0 ? 1 : -1);
}

void TframeContactos::AcceptContactClick(QListWidgetItem* item) {
    if (item == nullptr) return;
    KXNotification* store = notificationStore();
    if (store == nullptr) return;
    const int id = item->data(kRequestIdRole).toInt();
    const std::optional<Contact> request = store->Get(id);
    if (!request) return;  // already accepted or withdrawn: its removal report is on its way
    PendingFriendItem = item;
    host_.HideNotifications();
    host_.Ask(display::MessageName(request->name) + QStringLiteral(" ") +
                  lang::Translate(QStringLiteral(":wants_to_be_your_friend:")),
              [this, id] { AcceptContactConfirmed(id); });
}

void TframeContactos::AcceptContactConfirmed(int id) {
    host_.HideQuestion();
    KXNotification* store = notificationStore();
    KXContacts* contacts = contactsEngine();
    if (store == nullptr || contacts == nullptr) return;
    const std::optional<Contact> request = store->Get(id);
    if (!request) return;
    host_.ShowLoading(lang::Translate(QStringLiteral(":loading:")));
    // The service call waits behind the polling threads for the server lock: never on this thread.
    RunCountedJob([contacts, request] { return contacts->AcceptContact(*request); },
                  [this, id](std::optional<int> result) {
                      host_.HideLoading();
                      if (result.value_or(-999) != 0) {
                          ShowMessage(QStringLiteral(":connection_timeout:"));
                          return;
                      }
                      // The store's removal report lowers the badge; the item goes now, by its id.
                      QListWidget* list = host_.NotificationList();
                      if (QListWidgetItem* item = FindRequestItem(list, id)) {
                          if (PendingFriendItem == item) PendingFriendItem = nullptr;
                          delete list->takeItem(list->row(item));
                      }
                  });
}
