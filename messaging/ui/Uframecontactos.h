#pragma once
// The contacts-and-chat screen: the contact list (pictures, last lines, unread badges, search), the
// open conversation (bubbles, day separators, delivery marks, the composer), adding, inviting and
// deleting contacts, and the hand-over points of file transfers and friend requests. It owns the
// messaging engine (ChatEngine) and is the engine's ChatView: every ChatView call comes on the GUI
// thread. Long service calls run off the GUI thread (ui::JobRunner); nothing a slot calls lets an
// exception out. The window's overlays (messages, questions, loading, progress, the notifications
// panel) and the data module are the host's.
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "data/ResultCodes.h"
#include "data/Ucontactrecord.h"
#include "messaging/ChatView.h"
#include "messaging/EngineThreads.h"
#include "platform/Log.h"
#include "ui/JobRunner.h"
#include "ui/ReadableList.h"

class ChatEngine;
class KXContacts;
class KXConversations;
class KXNotification;
class QProgressBar;
class ChatHost;
class TCircleImage;
class TClickLabel;
class TDateRect;
class TFileMessageRect;
class TMessageRect;
class TOverlay;
class Tdata;
namespace contactos {
class FileTransfers;
}

class TframeContactos : public QWidget, public ChatView {
    Q_OBJECT
  public:
    // host: the window the screen lives in; it outlives the screen.
    explicit TframeContactos(ChatHost& host, QWidget* parent = nullptr);
    ~TframeContactos() override;

    // Tags of the children of a contact item.
    static constexpr int kTagPicture = 101;
    static constexpr int kTagName = 102;
    static constexpr int kTagLine = 103;
    static constexpr int kTagBadge = 104;
    static constexpr int kTagCount = 100;

    // --- start-up and navigation (Uframecontactos_startup.cpp) ---
    // The list page with the search header; the editor emptied.
    void ResetChatPanel();
    // Builds the messaging engine on its own thread and returns at once. Once only.
    void Init();
    // The data module the screen and its engine use: the host's (null while none is open).
    Tdata* Dm() const;
    // Periods of the engine's loops (tests shorten them). Before Init.
    void SetEngineTiming(chatengine::EngineTiming timing) { timing_ = std::move(timing); }
    // Stops every engine thread and frees the engine (the exit paths and tests); idempotent.
    void Stop();
    void btnBackClick();

    // The engine's objects; null until the start-up thread has built them.
    ChatEngine* Engine() const { return engine_.get(); }
    KXNotification* notificationStore() const;
    KXContacts* contactsEngine() const;
    KXConversations* conversationsEngine() const;
    // True when the last status call found the service unavailable.
    bool serverOffline() const;

    // --- ChatView: contact list panel (Uframecontactos_list.cpp) ---
    void ContactsCallback(int code, const Contact& contact) override;
    void UpdateCallback(int code, const Contact& contact) override;
    void UpConversationPriority(int contactId) override;
    void InboxCallback(const InboxUpdate& update) override;
    void PendingCountMsgCallback(int kind, int contact, int count) override;
    bool IsConversationShown(int contactId) override;
    QString Translate(const QString& key) override;
    void PendingCount(int contactId, int count);
    void SetContactItemText(int contactId, const QString& text);
    bool IsContactListed(int contactId);
    // The list item whose tag is the contact's id; null when none.
    QListWidgetItem* FindContactItem(int contactId) const;
    // The child of an item (or of its badge) with the tag; null when none.
    static QWidget* FindTagged(QWidget* parent, int tag);
    void listContactosItemClick(QListWidgetItem* item);
    void txtSearchEngineChangeTracking();

    // --- ChatView: the message area (Uframecontactos_inbox.cpp) ---
    void AddDateRect(double date) override;
    TMessageRect* AddMessageRect(const KXMessage& message) override;
    void SetStatus(TMessageRect* bubble, MessageStatus status) override;
    void ClearView() override;
    void MessageReceived(const KXMessage& message) override;
    // The bubbles and separators in placing order.
    const std::vector<TMessageRect*>& Bubbles() const { return bubbles_; }
    // Width of the message area the bubbles are measured against.
    int MessageAreaWidth() const;

    // --- composing (Uframecontactos_inbox.cpp) ---
    void mmMsgToSendChangeTracking();
    // true when the key was taken (Enter sent the message).
    bool mmMsgToSendKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void btnSendMessageClick();
    // Height of the send strip for the editor's text (40 to 140).
    int SendSectionHeight() const;

    // --- contact management (Uframecontactos_manage.cpp) ---
    void btnAddContactClick();
    void btnAddContactCloseClick();
    void btnAddContactModalClick();
    void lblInviteFriendClick();
    void Button1Click();
    void Button2Click();
    void ResetAddContactModal();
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
    // Outcome of an add (offline, own contact, otherwise the service's code) and of an invite,
    // applied to the panels on the GUI thread.
    static constexpr int kOfflineOutcome = resultcodes::kOffline;
    static constexpr int kOwnContactOutcome = resultcodes::kOwnContact;
    void ShowAddOutcome(int result);
    void ShowInviteOutcome(int result);
    // Jobs of the add, invite, delete, accept and file actions whose outcome is not handled yet
    // (tests wait for 0).
    int BusyWorkers() const { return busyWorkers_; }

    // --- sending a file (Uframecontactos_files.cpp) ---
    void btnSendFileClick();
    // A click on a file bubble: the message's server id and the name as the bubble shows it.
    void FileEvent(QObject* sender, int messageId, const QString& shownName);

    // --- friend requests (Uframecontactos_requests.cpp) ---
    // Adds (action 0) or removes the request's item in the host's notifications list; binds its
    // click.
    void NotificationCallback(int action, const Contact& request) override;
    void NotifyCountCallback(int up) override;
    void AcceptContactClick(QListWidgetItem* item);
    // The "yes" of the question asked for the request of the requester with that id.
    void AcceptContactConfirmed(int id);

    // --- keyboard and screen readers (Uframecontactos_access.cpp) ---
    // Names the controls in the chosen language and again after a language change; sets the Tab
    // order, the lists' Space key and the overlays' Return, Escape and Tab. Once, from the constructor.
    void SetUpKeyboardAndNames();
    void RetranslateNames();
    // The name a contact item is read by: the contact's name, the last line and the unread count.
    void NameContactItem(QListWidgetItem* item);
    // The names the friend-request items are read by (the host's list).
    void NameRequestItems();
    // The Tab order of the open conversation: its file bubbles between the message area and the
    // editor (after each file bubble placed).
    void OrderConversationTabs();
    // True when the window's focus is on one of the pages (asked before a page change hides them:
    // the focus then goes on in the page shown, never on a hidden control).
    bool FocusIsOn(std::initializer_list<QWidget*> pages) const;

    // The key of the last message shown by this screen (tests read it).
    QString LastMessageKey() const { return lastMessageKey_; }
    // Typing notices started since construction.
    int TypingNoticesStarted() const { return typingNoticesStarted_; }
    // True from a file transfer's start (its overlay up) until its end has been handled.
    bool TransferRunning() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // --- controls (tests and the style sheet find them by these object names; built in
    // Uframecontactos.cpp) ---
    QStackedWidget* tcMain;
    QWidget* tiContactList;
    QWidget* tiInbox;
    QListWidget* listContactos;
    QLabel* lblNotFoundContact;
    QPushButton* btnAddContact;
    TReadableList* vsbInbox;  // the list a screen reader reads the messages in
    QWidget* inboxContent;    // the scroll box's content: the bubbles' parent
    QFrame* rctFirstMessage;
    QLabel* Label21;
    QLabel* lblWaitContact;
    QFrame* rctSendMessageSection;
    QPlainTextEdit* mmMsgToSend;
    QLabel* lblPromptMemo;
    QPushButton* btnSendMessage;
    QPushButton* btnSendFile;
    QStackedWidget* tcHandler;
    QWidget* tiListHandler;
    QWidget* tiInboxHandler;
    QLineEdit* txtSearchEngine;
    QPushButton* btnBack;
    TCircleImage* crcContactPhoto;
    QLabel* lblContactNameTitle;
    QPushButton* btnContactMenu;

    TOverlay* lyContactMenu;
    QFrame* rctItemMenu;
    TClickLabel* rctShowProfile;
    TClickLabel* rctDeleteConversation;
    TClickLabel* rctDeleteContact;

    TOverlay* rctContactInfo;
    QFrame* rctContactInfoCard;
    TCircleImage* cirContactPhoto;
    QLabel* lblContactFullName;
    QLabel* lblContactEmail;
    QLabel* lblContactAlias;
    QPushButton* btnCloseContactInfo;
    TClickLabel* Label1;

    TOverlay* rctAddContact;
    QLineEdit* txtAddContactNick;
    QPushButton* btnAddContactModal;
    QPushButton* btnAddContactClose;
    QProgressBar* aiAddContactHolder;
    TClickLabel* lblInviteFriend;

    TOverlay* rctInviteFriend;
    QLineEdit* Edit1;
    QPushButton* Button1;
    QPushButton* Button2;
    QProgressBar* AniIndicator1;

    // --- state ---
    // The contact of the conversation opened last from the list (a copy).
    std::optional<Contact> selectedContact;
    // The friend-request item whose acceptance is being confirmed (an item of the host's
    // notifications list); not owned.
    QListWidgetItem* PendingFriendItem = nullptr;
    // Time (day count) of the last typing notice started per contact.
    std::map<int, double> typingNoticeTimes;
    // Taken on the GUI thread only, around walks over the list's items.
    std::mutex itemsMutex;

    // The one file transfer at a time and its cipher (Uframecontactos_files.cpp).
    std::unique_ptr<contactos::FileTransfers> transfers_;
    void SetUpTransfers();

    // What a contact item shows; taking a row out of the list deletes its widget, so a moved item is
    // rebuilt from this.
    struct ContactItemState {
        int id = -1;
        QString nick;
        QString name;
        QString line;
        QImage picture;
        bool badgeVisible = false;
        QString count = QStringLiteral("0");
    };
    ContactItemState ReadItem(QListWidgetItem* item) const;
    QWidget* BuildContactItem(const ContactItemState& state);
    void RemoveContactItem(int contactId);
    void PlaceFirstMessage();
    void UpdateContentHeight();
    void ScrollToEnd();
    void AskDeleteContact();
    void BuildListPage();
    void BuildInboxPage();
    void BuildHeader();
    void BuildContactMenu();
    void BuildContactInfo();
    void BuildAddContact();
    void BuildInviteFriend();
    void RelayoutBubbles();
    void AddContactThreadProc();
    void InviteUserThreadProc();
    // Runs task off the GUI thread (ui::JobRunner) and then done with its result on the GUI thread
    // while this screen lives; counted in BusyWorkers until done has run, and waited for by Stop.
    template <class Task, class Done>
    void RunCountedJob(Task task, Done done) {
        ++busyWorkers_;
        jobs_.Run(std::move(task), [this, done = std::move(done)](auto result) mutable {
            --busyWorkers_;
            try {
                done(std::move(result));
            } catch (...) {
                VLOG_CAUGHT();
            }
        });
    }
    // The overlays' owner: the host's window.
    QWidget* OverlayHost();
    // The key's text; arg and arg2, when given, fill its %1 and %2.
    void ShowMessage(const QString& key, const QString& arg = QString(), const QString& arg2 = QString());

    ChatHost& host_;
    QPointer<QWidget> menuGuard_;
    QPointer<QWidget> infoGuard_;
    chatengine::EngineTiming timing_;
    std::unique_ptr<ChatEngine> engine_;
    std::vector<TMessageRect*> bubbles_;
    int nextY_ = 10;
    int busyWorkers_ = 0;
    // The jobs started by this screen that may still run.
    ui::JobRunner jobs_{this};
    int pendingDeleteId_ = -1;
    QString lastMessageKey_;
    int typingNoticesStarted_ = 0;
    bool initStarted_ = false;
};
