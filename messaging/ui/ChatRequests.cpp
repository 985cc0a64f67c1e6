// The friend requests: their rows in the host's list, the badge, and accepting a request. The badge
// never shows less than 0.
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <algorithm>
#include <optional>

#include "messaging/Ucontacts.h"
#include "messaging/Unotificationme.h"
#include "messaging/ui/ChatHost.h"
#include "messaging/ui/ChatRequests.h"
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
    auto* text = qobject_cast<QLabel*>(contactos::FindTagged(row, kRowText));
    auto* date = qobject_cast<QLabel*>(contactos::FindTagged(row, kRowDate));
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

ChatRequests::ChatRequests(contactos::ChatServices& services) : services_(services) {}

ChatRequests::~ChatRequests() = default;

void ChatRequests::NotificationCallback(int action, const Contact& request) {
    QListWidget* list = services_.Host().NotificationList();
    QListWidgetItem* existing = FindRequestItem(list, request.id_server);
    if (action == 0) {
        if (existing != nullptr) return;  // one item per request
        // The requester's name comes from the peer: the row draws it safe and elided.
        Contact shown = request;
        shown.name = display::MessageName(request.name);
        QWidget* row = services_.Host().NewFriendRequestRow(shown);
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
    if (pendingFriendItem_ == existing) pendingFriendItem_ = nullptr;
    delete list->takeItem(list->row(existing));
}

void ChatRequests::NameRequestItems() {
    QListWidget* list = services_.Host().NotificationList();
    if (list == nullptr) return;
    const QString wants = lang::Translate(QStringLiteral(":wants_to_be_your_friend:"));
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        const QString name = item->data(kRequestNameRole).toString();
        if (!name.isEmpty()) item->setData(Qt::AccessibleTextRole, name + QStringLiteral(" ") + wants);
    }
}

void ChatRequests::NotifyCountCallback(int up) {
    services_.Host().ChangeNotificationCount(up != 0 ? 1 : -1);
}

void ChatRequests::AcceptContactClick(QListWidgetItem* item) {
    if (item == nullptr) return;
    KXNotification* store = services_.notificationStore();
    if (store == nullptr) return;
    const int id = item->data(kRequestIdRole).toInt();
    const std::optional<Contact> request = store->Get(id);
    if (!request) return;  // already accepted or withdrawn: its removal report is on its way
    pendingFriendItem_ = item;
    services_.Host().HideNotifications();
    services_.Host().Ask(display::MessageName(request->name) + QStringLiteral(" ") +
                             lang::Translate(QStringLiteral(":wants_to_be_your_friend:")),
                         [this, id] { AcceptContactConfirmed(id); });
}

void ChatRequests::AcceptContactConfirmed(int id) {
    services_.Host().HideQuestion();
    KXNotification* store = services_.notificationStore();
    KXContacts* contacts = services_.contactsEngine();
    if (store == nullptr || contacts == nullptr) return;
    const std::optional<Contact> request = store->Get(id);
    if (!request) return;
    services_.Host().ShowLoading(lang::Translate(QStringLiteral(":loading:")));
    // The service call waits behind the polling threads for the server lock: never on this thread.
    services_.RunCounted([contacts, request] { return contacts->AcceptContact(*request); },
                         [this, id](std::optional<int> result) {
                             services_.Host().HideLoading();
                             if (result.value_or(-999) != 0) {
                                 services_.ShowMessage(QStringLiteral(":connection_timeout:"));
                                 return;
                             }
                             // The store's removal report lowers the badge; the item goes now, by its id.
                             QListWidget* list = services_.Host().NotificationList();
                             if (QListWidgetItem* item = FindRequestItem(list, id)) {
                                 if (pendingFriendItem_ == item) pendingFriendItem_ = nullptr;
                                 delete list->takeItem(list->row(item));
                             }
                         });
}
