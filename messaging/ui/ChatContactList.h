#pragma once
// The chat screen's contact list: the search header, the list page (items with picture, name, last
// line and unread badge, the "not found" note, the add button) and the add-contact and invite cards
// the add button opens. An item is found by the contact's id, never by its row. GUI thread only.
#include <QImage>
#include <QObject>
#include <QString>
#include <mutex>

#include "data/ResultCodes.h"
#include "messaging/ui/Uframecontactos_parts.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class TClickLabel;
class TOverlay;
struct Contact;

class ChatContactList : public QObject {
    Q_OBJECT
  public:
    // screen: the chat screen, which the add and invite cards cover.
    ChatContactList(contactos::ChatServices& services, QWidget* screen);
    ~ChatContactList() override;

    // Tags of the children of a contact item.
    static constexpr int kTagPicture = 101;
    static constexpr int kTagName = 102;
    static constexpr int kTagLine = 103;
    static constexpr int kTagBadge = 104;
    static constexpr int kTagCount = 100;

    // --- construction, in the screen's order (ChatContactList.cpp, ChatContactList_add.cpp) ---
    // The search header, added to the header stack; the list page, added to the page stack.
    void BuildHeader(QStackedWidget* header);
    void BuildPage(QStackedWidget* pages);
    void BuildAddContact();
    void BuildInviteFriend();
    QWidget* Page() const { return page_; }
    QWidget* HeaderPage() const { return header_; }

    // --- keyboard and names ---
    void NameControls();
    void NameCardControls();
    // The Tab order from the search field to the add button, and inside the cards.
    void OrderTabs();
    void OrderCardTabs();
    QWidget* LastTab() const;
    // Opening items from the keyboard and the cards' Return and Escape.
    void SetUpKeys();
    // The names the items are read by, again (after a language change).
    void NameItems();
    // True when the window's focus is in the list or its header.
    bool HasFocus() const;
    void FocusList();

    // --- the items ---
    // A contact listed (once) with its stored picture.
    void AddContact(const Contact& contact);
    // The item of a deleted contact goes (the contact's id, or the one being deleted when the
    // record has none), and the message says so.
    void ContactDeleted(const Contact& contact);
    // The id of the contact whose deletion was asked for last.
    void NoteDeleting(int contactId) { pendingDeleteId_ = contactId; }
    void RemoveContactItem(int contactId);
    void UpdatePicture(const Contact& contact);
    // Moves the contact's item to the top.
    void UpConversationPriority(int contactId);
    void SetContactItemText(int contactId, const QString& text);
    void PendingCount(int contactId, int count);
    bool IsContactListed(int contactId);
    QListWidgetItem* FindContactItem(int contactId) const;
    // The contact id of an item, and the picture it shows (null when none).
    static int ItemId(const QListWidgetItem* item);
    QImage ItemPicture(QListWidgetItem* item) const;
    QImage PictureOf(int contactId) const;
    void SearchChanged();

    // --- the add-contact and invite cards (ChatContactList_add.cpp) ---
    // Outcome of an add (offline, own contact, otherwise the service's code) and of an invite.
    static constexpr int kOfflineOutcome = resultcodes::kOffline;
    static constexpr int kOwnContactOutcome = resultcodes::kOwnContact;
    void btnAddContactClick();
    void btnAddContactCloseClick();
    void btnAddContactModalClick();
    void lblInviteFriendClick();
    void Button1Click();
    void Button2Click();
    void ResetAddContactModal();
    void ShowAddOutcome(int result);
    void ShowInviteOutcome(int result);

  signals:
    // An item opened by a click, Return, Space or a double click.
    void itemOpened(QListWidgetItem* item);

  private:
    // What a contact item shows; taking a row out of the list deletes its widget, so a moved item is
    // rebuilt from this.
    struct ItemState {
        int id = -1;
        QString nick;
        QString name;
        QString line;
        QImage picture;
        bool badgeVisible = false;
        QString count = QStringLiteral("0");
    };
    ItemState ReadItem(QListWidgetItem* item) const;
    QWidget* BuildContactItem(const ItemState& state);
    void NameContactItem(QListWidgetItem* item);
    void AddContactThreadProc();
    void InviteUserThreadProc();

    contactos::ChatServices& services_;
    QWidget* screen_;

    QWidget* header_ = nullptr;  // tiListHandler
    QLineEdit* txtSearchEngine = nullptr;
    QWidget* page_ = nullptr;  // tiContactList
    QListWidget* listContactos = nullptr;
    QLabel* lblNotFoundContact = nullptr;
    QPushButton* btnAddContact = nullptr;

    TOverlay* rctAddContact = nullptr;
    QLineEdit* txtAddContactNick = nullptr;
    QPushButton* btnAddContactModal = nullptr;
    QPushButton* btnAddContactClose = nullptr;
    QProgressBar* aiAddContactHolder = nullptr;
    TClickLabel* lblInviteFriend = nullptr;

    TOverlay* rctInviteFriend = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QProgressBar* AniIndicator1 = nullptr;

    // Taken on the GUI thread only, around walks over the list's items.
    std::mutex itemsMutex_;
    int pendingDeleteId_ = -1;
};
