// The contact list: its items (picture, name, last line, unread badge), their order, the search, and
// opening a conversation from an item. An item is found by the contact's id, never by its row.

#include <QCryptographicHash>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <mutex>
#include <optional>

#include "data/ContactBook.h"
#include "data/Udatamodule.h"
#include "messaging/Ucontacts.h"
#include "messaging/Uconversations.h"
#include "messaging/ui/ChatHost.h"
#include "messaging/ui/Uframecontactos.h"
#include "messaging/ui/Uframecontactos_parts.h"
#include "platform/Log.h"
#include "ui/Slide.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace {

constexpr int kItemHeight = 68;
// Item data: the contact's server id, user name and display name (the search reads these).
constexpr int kRoleId = Qt::UserRole;
constexpr int kRoleNick = Qt::UserRole + 1;
constexpr int kRoleName = Qt::UserRole + 2;

// A label that shows its text on one line, cut with "…" when it does not fit.
class TElidedLabel : public QLabel {
  public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
    QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        QString line = text();
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        const QRect r = contentsRect();
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(line, Qt::ElideRight, r.width()));
    }
};

}  // namespace

QImage contactos::InitialsPicture(const QString& nick, const QString& name) {
    static const QColor colours[] = {QColor(0x4C, 0x8D, 0xFF), QColor(0x2E, 0xA0, 0x6B),
                                     QColor(0xE0, 0x7A, 0x2F), QColor(0x8E, 0x5B, 0xD6),
                                     QColor(0xD1, 0x4B, 0x6B), QColor(0x2A, 0x9D, 0xB5)};
    const QByteArray h = QCryptographicHash::hash(nick.toUtf8(), QCryptographicHash::Md5);
    const QColor c = colours[static_cast<uint8_t>(h.at(0)) % 6];
    QImage img(96, 96, QImage::Format_ARGB32_Premultiplied);
    img.fill(c);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f;
    f.setPixelSize(44);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    const QString source = name.trimmed().isEmpty() ? nick : name.trimmed();
    p.drawText(img.rect(), Qt::AlignCenter,
               source.isEmpty() ? QStringLiteral("?") : source.left(1).toUpper());
    return img;
}

// --- contact list ---

QWidget* TframeContactos::FindTagged(QWidget* parent, int tag) {
    if (parent == nullptr) return nullptr;
    for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->property("tag").isValid() && w->property("tag").toInt() == tag) return w;
        if (QWidget* inner = FindTagged(w, tag); inner != nullptr && !w->property("tag").isValid())
            return inner;
    }
    return nullptr;
}

QListWidgetItem* TframeContactos::FindContactItem(int contactId) const {
    for (int i = 0; i < listContactos->count(); ++i) {
        QListWidgetItem* item = listContactos->item(i);
        if (item->data(kRoleId).toInt() == contactId) return item;
    }
    return nullptr;
}

QWidget* TframeContactos::BuildContactItem(const ContactItemState& s) {
    auto* row = new QWidget;
    row->setObjectName("lbiContact");
    row->setProperty("tag", s.id);
    row->setAttribute(Qt::WA_StyledBackground);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(16, 8, 16, 8);
    h->setSpacing(12);

    auto* picture = new TCircleImage(row);
    picture->setObjectName("Circle1");
    picture->setProperty("tag", kTagPicture);
    picture->setFixedSize(48, 48);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture->setAccessibleName(s.name.trimmed().isEmpty() ? s.nick : s.name);
    picture->SetPicture(s.picture.isNull() || s.picture.width() == 0
                            ? contactos::InitialsPicture(s.nick, s.name)
                            : s.picture);
    h->addWidget(picture);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new TElidedLabel(row);
    name->setObjectName("Label4");
    name->setProperty("tag", kTagName);
    name->setText(s.name);
    texts->addWidget(name);
    auto* line = new TElidedLabel(row);
    line->setObjectName("Label5");
    line->setProperty("tag", kTagLine);
    line->setText(s.line);
    texts->addWidget(line);
    h->addLayout(texts, 1);

    auto* badge = new QFrame(row);
    badge->setObjectName("Circle2");
    badge->setProperty("tag", kTagBadge);
    badge->setMinimumSize(22, 22);
    auto* bl = new QHBoxLayout(badge);
    bl->setContentsMargins(6, 0, 6, 0);
    auto* count = new QLabel(badge);
    count->setObjectName("Label8");
    count->setProperty("tag", kTagCount);
    count->setText(s.badgeVisible ? s.count : QStringLiteral("0"));
    count->setAlignment(Qt::AlignCenter);
    bl->addWidget(count);
    badge->setVisible(s.badgeVisible);
    h->addWidget(badge, 0, Qt::AlignVCenter);
    for (QWidget* w : row->findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    return row;
}

TframeContactos::ContactItemState TframeContactos::ReadItem(QListWidgetItem* item) const {
    ContactItemState s;
    s.id = item->data(kRoleId).toInt();
    s.nick = item->data(kRoleNick).toString();
    s.name = item->data(kRoleName).toString();
    QWidget* row = listContactos->itemWidget(item);
    if (auto* pic = qobject_cast<TCircleImage*>(FindTagged(row, kTagPicture))) s.picture = pic->Picture();
    if (auto* l = qobject_cast<QLabel*>(FindTagged(row, kTagName))) s.name = l->text();
    if (auto* l = qobject_cast<QLabel*>(FindTagged(row, kTagLine))) s.line = l->text();
    if (QWidget* badge = FindTagged(row, kTagBadge)) {
        s.badgeVisible = !badge->isHidden();
        if (auto* l = qobject_cast<QLabel*>(FindTagged(badge, kTagCount))) s.count = l->text();
    }
    return s;
}

void TframeContactos::ContactsCallback(int code, const Contact& contact) {
    if (code == 0) {
        // An empty record, or one already listed, gets no item.
        if (contact.id_server < 0 || FindContactItem(contact.id_server) != nullptr) return;
        ContactItemState s;
        s.id = contact.id_server;
        s.nick = contact.nick;
        s.name = contact.name;
        s.line = QStringLiteral("@") + contact.nick.toLower();
        QImage stored;
        if (Dm() != nullptr) stored = Dm()->Contacts().GetContactImageFromDb(contact.nick);
        if (!stored.isNull() && stored.width() != 0) s.picture = stored;
        auto* item = new QListWidgetItem;
        item->setData(kRoleId, s.id);
        item->setData(kRoleNick, s.nick);
        item->setData(kRoleName, s.name);
        item->setSizeHint(QSize(0, kItemHeight));
        listContactos->addItem(item);
        listContactos->setItemWidget(item, BuildContactItem(s));
        NameContactItem(item);
        if (!txtSearchEngine->text().isEmpty()) txtSearchEngineChangeTracking();
        return;
    }
    // A deletion: the deleted contact's own item goes, never whichever item happens to be selected.
    const int id = contact.id_server >= 0 ? contact.id_server : pendingDeleteId_;
    if (id >= 0) RemoveContactItem(id);
    listContactos->setCurrentRow(-1);
    ShowMessage(QStringLiteral(":contact_deleted_successfully:"));
}

void TframeContactos::RemoveContactItem(int contactId) {
    std::lock_guard lk(itemsMutex);
    if (QListWidgetItem* item = FindContactItem(contactId))
        delete listContactos->takeItem(listContactos->row(item));
}

void TframeContactos::UpdateCallback(int, const Contact& contact) {
    std::lock_guard lk(itemsMutex);
    QListWidgetItem* item = FindContactItem(contact.id_server);
    if (item == nullptr || contact.image.isNull() || contact.image.width() == 0) return;
    if (auto* pic = qobject_cast<TCircleImage*>(FindTagged(listContactos->itemWidget(item), kTagPicture))) {
        pic->SetPicture(contact.image);
    }
}

void TframeContactos::UpConversationPriority(int contactId) {
    std::lock_guard lk(itemsMutex);
    QListWidgetItem* item = FindContactItem(contactId);
    if (item == nullptr) return;
    const int row = listContactos->row(item);
    if (row == 0) return;
    const bool selected = listContactos->currentItem() == item;
    // Taking a row out deletes its item widget: it is built again from what it showed.
    const ContactItemState s = ReadItem(item);
    const bool hidden = item->isHidden();
    listContactos->takeItem(row);
    listContactos->insertItem(0, item);
    listContactos->setItemWidget(item, BuildContactItem(s));
    NameContactItem(item);
    item->setHidden(hidden);
    if (selected) listContactos->setCurrentItem(item);
}

void TframeContactos::SetContactItemText(int contactId, const QString& text) {
    if (contactId < 0 || text.isEmpty()) return;
    QListWidgetItem* item = FindContactItem(contactId);
    if (item == nullptr) return;
    if (auto* l = qobject_cast<QLabel*>(FindTagged(listContactos->itemWidget(item), kTagLine))) {
        l->setText(text);
        NameContactItem(item);
    }
}

void TframeContactos::NameContactItem(QListWidgetItem* item) {
    if (item == nullptr || listContactos->itemWidget(item) == nullptr) return;
    const ContactItemState s = ReadItem(item);
    QString name = s.name.trimmed().isEmpty() ? s.nick : s.name;
    if (!s.line.isEmpty())
        name += QStringLiteral(", ") + QString(s.line).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (s.badgeVisible)
        name += QStringLiteral(", ") + lang::Translate(QStringLiteral(":a11y_unread:")).arg(s.count);
    item->setData(Qt::AccessibleTextRole, name);
}

bool TframeContactos::IsContactListed(int contactId) {
    std::lock_guard lk(itemsMutex);
    return FindContactItem(contactId) != nullptr;
}

void TframeContactos::InboxCallback(const InboxUpdate& update) {
    if (update.contactStatus <= InboxUpdate::kLineOnly) {
        SetContactItemText(update.contact, update.line);
        return;
    }
    const bool accepted = update.contactStatus == 1;
    rctFirstMessage->setVisible(accepted && update.emptyConversation);
    if (rctFirstMessage->isVisibleTo(inboxContent)) PlaceFirstMessage();
    lang::SetLangText(lblWaitContact, update.contactStatus == 3 ? QStringLiteral(":hint_disabled_contact:")
                                                                : QStringLiteral(":hint_pending_contact:"));
    lblWaitContact->setVisible(IsContactListed(update.contact) && !accepted);
    rctSendMessageSection->setVisible(accepted);
}

void TframeContactos::PendingCountMsgCallback(int, int contact, int count) {
    PendingCount(contact, count);
}

void TframeContactos::PendingCount(int contactId, int count) {
    std::lock_guard lk(itemsMutex);
    QListWidgetItem* item = FindContactItem(contactId);
    if (item == nullptr) return;
    QWidget* badge = FindTagged(listContactos->itemWidget(item), kTagBadge);
    auto* label = qobject_cast<QLabel*>(FindTagged(badge, kTagCount));
    if (badge == nullptr || label == nullptr) return;
    if (count != 0) {
        label->setText(QString::number(count));
        badge->show();
    } else {
        label->setText(QStringLiteral("0"));
        badge->hide();
    }
    NameContactItem(item);
}

bool TframeContactos::IsConversationShown(int contactId) {
    KXConversations* conv = conversationsEngine();
    if (conv == nullptr || conv->CurrentContact().id_server != contactId) return false;
    if (tcMain->currentWidget() != tiInbox || !isVisible()) return false;
    if (!host_.IsShown(this)) return false;
    return !window()->isMinimized();
}

void TframeContactos::listContactosItemClick(QListWidgetItem* item) {
    try {
        KXContacts* contacts = contactsEngine();
        KXConversations* conv = conversationsEngine();
        // Items appear while the engine still starts: a click before the conversations exist waits for
        // a later one.
        if (item == nullptr || contacts == nullptr || conv == nullptr) return;
        const int id = item->data(kRoleId).toInt();
        std::optional<Contact> c = contacts->FindContactById(id);
        if (!c) return;
        selectedContact = std::move(c);
        lblContactNameTitle->setText(selectedContact->name);
        crcContactPhoto->setAccessibleName(selectedContact->name);
        const ContactItemState s = ReadItem(item);
        crcContactPhoto->SetPicture(selectedContact->image.width() != 0 ? selectedContact->image : s.picture);
        // The page is shown first, so that its message area has its real width when the bubbles
        // measure against it.
        const bool focusOnList = FocusIsOn({tiContactList, tiListHandler});
        tcHandler->setCurrentWidget(tiInboxHandler);
        slide::ToPage(tcMain, tiInbox, slide::Direction::Normal);
        if (auto* l = tiInbox->layout()) l->activate();
        RelayoutBubbles();
        conv->BuildInbox(id);
        ScrollToEnd();
        // A conversation opened from the keyboard goes on at its editor (or, while the contact
        // has not accepted, at the back arrow).
        if (focusOnList) {
            QWidget* next = rctSendMessageSection->isVisibleTo(tiInbox) ? static_cast<QWidget*>(mmMsgToSend)
                                                                        : static_cast<QWidget*>(btnBack);
            next->setFocus(Qt::OtherFocusReason);
        }
    } catch (...) {
        VLOG_CAUGHT();
    }
}

void TframeContactos::txtSearchEngineChangeTracking() {
    int shown = 0;
    {
        std::lock_guard lk(itemsMutex);
        const QString query = txtSearchEngine->text();
        for (int i = 0; i < listContactos->count(); ++i) {
            QListWidgetItem* item = listContactos->item(i);
            const bool match = query.isEmpty() ||
                               item->data(kRoleNick).toString().contains(query, Qt::CaseInsensitive) ||
                               item->data(kRoleName).toString().contains(query, Qt::CaseInsensitive);
            item->setHidden(!match);
            if (match) ++shown;
        }
    }
    lblNotFoundContact->setVisible(shown == 0);
}
