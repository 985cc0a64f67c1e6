// The contact list: its items (picture, name, last line, unread badge), their order, the search, and
// the item that opens a conversation.

#include "messaging/ui/ChatContactList.h"

#include <QCryptographicHash>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/ContactBook.h"
#include "data/Ucontactrecord.h"
#include "data/Udatamodule.h"
#include "ui/FormHelpers.h"
#include "ui/Habits.h"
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

QWidget* contactos::FindTagged(QWidget* parent, int tag) {
    if (parent == nullptr) return nullptr;
    for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->property("tag").isValid() && w->property("tag").toInt() == tag) return w;
        if (QWidget* inner = FindTagged(w, tag); inner != nullptr && !w->property("tag").isValid())
            return inner;
    }
    return nullptr;
}

ChatContactList::ChatContactList(contactos::ChatServices& services, QWidget* screen)
    : services_(services), screen_(screen) {}

ChatContactList::~ChatContactList() = default;

// --- construction ---

void ChatContactList::BuildHeader(QStackedWidget* header) {
    header_ = new QWidget(header);
    header_->setObjectName("tiListHandler");
    auto* lh = new QHBoxLayout(header_);
    lh->setContentsMargins(16, 11, 16, 11);
    txtSearchEngine = new QLineEdit(header_);
    txtSearchEngine->setObjectName("txtSearchEngine");
    lang::SetLangText(txtSearchEngine, QStringLiteral(":find_contacts:"));
    txtSearchEngine->setClearButtonEnabled(true);
    lh->addWidget(txtSearchEngine);
    connect(txtSearchEngine, &QLineEdit::textChanged, this, [this] { SearchChanged(); });
    header->addWidget(header_);
}

void ChatContactList::BuildPage(QStackedWidget* pages) {
    page_ = new QWidget(pages);
    page_->setObjectName("tiContactList");
    auto* grid = new QGridLayout(page_);
    grid->setContentsMargins(0, 0, 0, 0);

    listContactos = new QListWidget(page_);
    listContactos->setObjectName("listContactos");
    SetStyleLookup(listContactos, "transparentlistboxstyle");
    listContactos->setFrameShape(QFrame::NoFrame);
    listContactos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listContactos->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Its items open on a click, Return, Space and a double click (SetUpKeys).
    grid->addWidget(listContactos, 0, 0);

    lblNotFoundContact = forms::MakeLabel(page_, "lblNotFoundContact", ":not_found_search:");
    lblNotFoundContact->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblNotFoundContact->hide();
    grid->addWidget(lblNotFoundContact, 0, 0, Qt::AlignHCenter | Qt::AlignTop);

    btnAddContact = forms::MakeStyledButton(page_, "btnAddContact", "btnAddStyle");
    btnAddContact->setText(QStringLiteral("+"));
    btnAddContact->setFixedSize(54, 54);
    lang::SetLangHint(btnAddContact, QStringLiteral(":hint_add_dna:"));
    connect(btnAddContact, &QPushButton::clicked, this, [this] { btnAddContactClick(); });
    // The floating button keeps off the window's corner.
    auto* fab = new QWidget(page_);
    auto* fabLayout = new QHBoxLayout(fab);
    fabLayout->setContentsMargins(0, 0, 24, 22);
    btnAddContact->setParent(fab);
    fabLayout->addWidget(btnAddContact);
    grid->addWidget(fab, 0, 0, Qt::AlignRight | Qt::AlignBottom);
    pages->addWidget(page_);
}

// --- keyboard and names ---

void ChatContactList::NameControls() {
    lang::SetLangName(txtSearchEngine, ":find_contacts:");
    lang::SetLangName(listContactos, ":a11y_contact_list:");
    // The search field's clear button (the toolkit's own, shown while there is text).
    for (QToolButton* clear : txtSearchEngine->findChildren<QToolButton*>())
        lang::SetLangName(clear, ":a11y_clear_search:");
    lang::SetLangName(btnAddContact, ":hint_add_dna:");
}

void ChatContactList::OrderTabs() {
    QWidget::setTabOrder(txtSearchEngine, listContactos);
    QWidget::setTabOrder(listContactos, btnAddContact);
}

QWidget* ChatContactList::LastTab() const {
    return btnAddContact;
}

void ChatContactList::SetUpKeys() {
    ui::OpenItemsOfList(listContactos, this, [this](QListWidgetItem* item) { emit itemOpened(item); });
    // Return presses a card's main button and Escape closes it.
    rctAddContact->SetKeyButtons(btnAddContactModal, btnAddContactClose);
    rctInviteFriend->SetKeyButtons(Button2, Button1);
}

void ChatContactList::NameItems() {
    for (int i = 0; i < listContactos->count(); ++i) NameContactItem(listContactos->item(i));
}

bool ChatContactList::HasFocus() const {
    return contactos::FocusIsOn(page_, {page_, header_});
}

void ChatContactList::FocusList() {
    listContactos->setFocus(Qt::OtherFocusReason);
}

// --- the items ---

QListWidgetItem* ChatContactList::FindContactItem(int contactId) const {
    for (int i = 0; i < listContactos->count(); ++i) {
        QListWidgetItem* item = listContactos->item(i);
        if (item->data(kRoleId).toInt() == contactId) return item;
    }
    return nullptr;
}

int ChatContactList::ItemId(const QListWidgetItem* item) {
    return item->data(kRoleId).toInt();
}

QImage ChatContactList::ItemPicture(QListWidgetItem* item) const {
    return ReadItem(item).picture;
}

QImage ChatContactList::PictureOf(int contactId) const {
    QListWidgetItem* item = FindContactItem(contactId);
    return item != nullptr ? ReadItem(item).picture : QImage();
}

QWidget* ChatContactList::BuildContactItem(const ItemState& s) {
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

ChatContactList::ItemState ChatContactList::ReadItem(QListWidgetItem* item) const {
    using contactos::FindTagged;
    ItemState s;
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

void ChatContactList::AddContact(const Contact& contact) {
    // An empty record, or one already listed, gets no item.
    if (contact.id_server < 0 || FindContactItem(contact.id_server) != nullptr) return;
    ItemState s;
    s.id = contact.id_server;
    s.nick = contact.nick;
    s.name = contact.name;
    s.line = QStringLiteral("@") + contact.nick.toLower();
    QImage stored;
    if (services_.Dm() != nullptr) stored = services_.Dm()->Contacts().GetContactImageFromDb(contact.nick);
    if (!stored.isNull() && stored.width() != 0) s.picture = stored;
    auto* item = new QListWidgetItem;
    item->setData(kRoleId, s.id);
    item->setData(kRoleNick, s.nick);
    item->setData(kRoleName, s.name);
    item->setSizeHint(QSize(0, kItemHeight));
    listContactos->addItem(item);
    listContactos->setItemWidget(item, BuildContactItem(s));
    NameContactItem(item);
    if (!txtSearchEngine->text().isEmpty()) SearchChanged();
}

void ChatContactList::ContactDeleted(const Contact& contact) {
    // The deleted contact's own item goes, never whichever item happens to be selected.
    const int id = contact.id_server >= 0 ? contact.id_server : pendingDeleteId_;
    if (id >= 0) RemoveContactItem(id);
    listContactos->setCurrentRow(-1);
    services_.ShowMessage(QStringLiteral(":contact_deleted_successfully:"));
}

void ChatContactList::RemoveContactItem(int contactId) {
    std::lock_guard lk(itemsMutex_);
    if (QListWidgetItem* item = FindContactItem(contactId))
        delete listContactos->takeItem(listContactos->row(item));
}

void ChatContactList::UpdatePicture(const Contact& contact) {
    std::lock_guard lk(itemsMutex_);
    QListWidgetItem* item = FindContactItem(contact.id_server);
    if (item == nullptr || contact.image.isNull() || contact.image.width() == 0) return;
    if (auto* pic = qobject_cast<TCircleImage*>(
            contactos::FindTagged(listContactos->itemWidget(item), kTagPicture))) {
        pic->SetPicture(contact.image);
    }
}

void ChatContactList::UpConversationPriority(int contactId) {
    std::lock_guard lk(itemsMutex_);
    QListWidgetItem* item = FindContactItem(contactId);
    if (item == nullptr) return;
    const int row = listContactos->row(item);
    if (row == 0) return;
    const bool selected = listContactos->currentItem() == item;
    // Taking a row out deletes its item widget: it is built again from what it showed.
    const ItemState s = ReadItem(item);
    const bool hidden = item->isHidden();
    listContactos->takeItem(row);
    listContactos->insertItem(0, item);
    listContactos->setItemWidget(item, BuildContactItem(s));
    NameContactItem(item);
    item->setHidden(hidden);
    if (selected) listContactos->setCurrentItem(item);
}

void ChatContactList::SetContactItemText(int contactId, const QString& text) {
    if (contactId < 0 || text.isEmpty()) return;
    QListWidgetItem* item = FindContactItem(contactId);
    if (item == nullptr) return;
    if (auto* l = qobject_cast<QLabel*>(contactos::FindTagged(listContactos->itemWidget(item), kTagLine))) {
        l->setText(text);
        NameContactItem(item);
    }
}

void ChatContactList::NameContactItem(QListWidgetItem* item) {
    if (item == nullptr || listContactos->itemWidget(item) == nullptr) return;
    const ItemState s = ReadItem(item);
    QString name = s.name.trimmed().isEmpty() ? s.nick : s.name;
    if (!s.line.isEmpty())
        name += QStringLiteral(", ") + QString(s.line).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (s.badgeVisible)
        name += QStringLiteral(", ") + lang::Translate(QStringLiteral(":a11y_unread:")).arg(s.count);
    item->setData(Qt::AccessibleTextRole, name);
}

bool ChatContactList::IsContactListed(int contactId) {
    std::lock_guard lk(itemsMutex_);
    return FindContactItem(contactId) != nullptr;
}

void ChatContactList::PendingCount(int contactId, int count) {
    std::lock_guard lk(itemsMutex_);
    QListWidgetItem* item = FindContactItem(contactId);
    if (item == nullptr) return;
    QWidget* badge = contactos::FindTagged(listContactos->itemWidget(item), kTagBadge);
    auto* label = qobject_cast<QLabel*>(contactos::FindTagged(badge, kTagCount));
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

void ChatContactList::SearchChanged() {
    int shown = 0;
    {
        std::lock_guard lk(itemsMutex_);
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
