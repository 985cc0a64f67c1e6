#pragma once
// The chat screen's open conversation: its header (back arrow, the contact's picture and name, the
// menu button), the message area (vsbInbox, whose bubbles and day separators it places one under the
// other), the notes over it (the first message's, the contact who has not accepted yet), and the
// contact menu with the profile card and the deletions it offers. The composer under the message
// area is a part of its own. GUI thread only.
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "data/Ucontactrecord.h"
#include "messaging/ChatView.h"
#include "messaging/ui/Uframecontactos_parts.h"

class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class TCircleImage;
class TClickLabel;
class TMessageRect;
class TOverlay;
class TReadableList;

class ChatConversation : public QObject {
    Q_OBJECT
  public:
    ChatConversation(contactos::ChatServices& services, QWidget* screen);
    // The menu and the profile, which live on the host's window, go with the conversation unless
    // the window's own destruction freed them first.
    ~ChatConversation() override;

    // --- construction, in the screen's order (ChatConversation.cpp, ChatConversation_menu.cpp) ---
    void BuildHeader(QStackedWidget* header);
    // The page down to the message area; the composer goes into the column returned, then
    // FinishPage adds the page to the stack.
    QVBoxLayout* BuildPage(QStackedWidget* pages);
    void FinishPage(QStackedWidget* pages);
    // The contact menu and the profile card, on the window that hosts the overlays.
    void BuildContactMenu(QWidget* overlayHost);
    void BuildContactInfo(QWidget* overlayHost);
    QWidget* Page() const { return page_; }
    QWidget* HeaderPage() const { return header_; }

    // --- keyboard and names ---
    void NameControls();
    void NameOverlays();
    QWidget* FirstTab() const;
    // The Tab order from the back arrow to the message area, and inside the menu and the profile.
    void OrderTabs();
    void OrderOverlayTabs();
    QWidget* LastTab() const;
    void AddFocusRing();
    // The profile's Return and Escape, the menu's Escape and arrow keys.
    void SetUpKeys();
    // True when the window's focus is in the conversation or its header.
    bool HasFocus() const;
    void FocusBack();

    // --- the contact and its page ---
    // The contact opened from the list: its name and picture in the header (listPicture when the
    // record has none).
    void ShowContact(const Contact& contact, const QImage& listPicture);
    // Lays the page out at its width and builds the contact's conversation into it.
    void Open(int contactId);
    // The notes for the contact's state: the first message's note (accepted and empty), the waiting
    // note (status 3: disabled; other: pending) while listed and not accepted.
    void ShowContactState(int contactStatus, bool emptyConversation, bool listed);
    void HideFirstMessage();
    // Where the profile takes the picture of a contact whose record has none.
    void SetListPicture(std::function<QImage(int contactId)> listPicture) {
        listPicture_ = std::move(listPicture);
    }

    // --- the message area ---
    void AddDateRect(double date);
    TMessageRect* AddMessageRect(const KXMessage& message);
    void SetStatus(TMessageRect* bubble, MessageStatus status);
    void ClearView();
    const std::vector<TMessageRect*>& Bubbles() const { return bubbles_; }
    int MessageAreaWidth() const;
    void RelayoutBubbles();
    void ScrollToEnd();

    // --- the contact menu and the profile (ChatConversation_menu.cpp) ---
    void btnContactMenuClick();
    void lyContactMenuMouseDown();
    void rctShowProfileMouseDown();
    void rctDeleteConversationMouseDown();
    void rctDeleteContactMouseDown();
    void btnDeleteContactClick();
    void btnCloseContactInfoClick();
    void rctContactInfoClick();
    void DeleteContactConfirmed();
    void DeleteConversationConfirmed();

  signals:
    void backRequested();
    // A click on a file bubble (queued: after the click has left the bubble): the message's server
    // id and the name as the bubble shows it.
    void fileClicked(int messageId, const QString& shownName);
    // The file bubbles were placed in the Tab order after the message area; last is the last of them
    // (or the message area).
    void fileTabsOrdered(QWidget* last);
    // A deletion of the contact was sent to the service, and its outcome.
    void deletingContact(int contactId);
    void contactDeleteEnded(int contactId, bool deleted);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void PlaceFirstMessage();
    void UpdateContentHeight();
    void OrderConversationTabs();
    void AskDeleteContact();
    // The menu's and the profile's own presses beside their cards; true when taken.
    bool MenuOrProfileEvent(QObject* watched, QEvent* event);

    contactos::ChatServices& services_;
    QWidget* screen_;
    std::function<QImage(int)> listPicture_;

    QWidget* header_ = nullptr;  // tiInboxHandler
    QPushButton* btnBack = nullptr;
    TCircleImage* crcContactPhoto = nullptr;
    QLabel* lblContactNameTitle = nullptr;
    QPushButton* btnContactMenu = nullptr;

    QWidget* page_ = nullptr;  // tiInbox
    QLabel* lblWaitContact = nullptr;
    TReadableList* vsbInbox = nullptr;  // the list a screen reader reads the messages in
    QWidget* inboxContent = nullptr;    // the scroll box's content: the bubbles' parent
    QFrame* rctFirstMessage = nullptr;
    QLabel* Label21 = nullptr;

    TOverlay* lyContactMenu = nullptr;
    QFrame* rctItemMenu = nullptr;
    TClickLabel* rctShowProfile = nullptr;
    TClickLabel* rctDeleteConversation = nullptr;
    TClickLabel* rctDeleteContact = nullptr;

    TOverlay* rctContactInfo = nullptr;
    QFrame* rctContactInfoCard = nullptr;
    TCircleImage* cirContactPhoto = nullptr;
    QLabel* lblContactFullName = nullptr;
    QLabel* lblContactEmail = nullptr;
    QLabel* lblContactAlias = nullptr;
    QPushButton* btnCloseContactInfo = nullptr;
    TClickLabel* Label1 = nullptr;
    QPointer<QWidget> menuGuard_;
    QPointer<QWidget> infoGuard_;

    // The contact of the conversation opened last from the list (a copy).
    std::optional<Contact> selectedContact_;
    // The bubbles and separators in placing order.
    std::vector<TMessageRect*> bubbles_;
    int nextY_ = 10;
};
