#pragma once
// The contacts-and-chat screen. Its parts each own their controls and their state: the contact list
// (ChatContactList: search, items, the add and invite cards), the open conversation (ChatConversation:
// its header, the message area and its bubbles, the contact menu and profile), the composer
// (ChatComposer), the friend requests (ChatRequests) and the file transfers (ChatFileTransfers). The
// screen makes them, lays out their pages, wires them together and serves them (ChatServices). It
// owns the messaging engine (ChatEngine) and is the engine's ChatView, whose calls it hands to the
// parts: every ChatView call comes on the GUI thread. Long service calls run off the GUI thread
// (ui::JobRunner); nothing a slot calls lets an exception out. The window's overlays (messages,
// questions, loading, progress, the notifications panel) and the data module are the host's.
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
#include "messaging/ui/Uframecontactos_parts.h"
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
class ChatComposer;
class ChatContactList;
class ChatConversation;
class ChatFileTransfers;
class ChatRequests;

class TframeContactos : public QWidget, public ChatView, private contactos::ChatServices {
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
    Tdata* Dm() const override;
    // Periods of the engine's loops (tests shorten them). Before Init.
    void SetEngineTiming(chatengine::EngineTiming timing) { timing_ = std::move(timing); }
    // Stops every engine thread and frees the engine (the exit paths and tests); idempotent.
    void Stop();
    // The list page again (the conversation's back arrow).
    void btnBackClick();
    // Opens the conversation of the list's item (a click, Return, Space or a double click on it).
    void listContactosItemClick(QListWidgetItem* item);

    // The engine's objects; null until the start-up thread has built them.
    ChatEngine* Engine() const { return engine_.get(); }
    KXNotification* notificationStore() const override;
    KXContacts* contactsEngine() const override;
    KXConversations* conversationsEngine() const override;
    // True when the last status call found the service unavailable.
    bool serverOffline() const override;

    // --- ChatView (Uframecontactos.cpp): each call handed to its part ---
    void ContactsCallback(int code, const Contact& contact) override;
    void UpdateCallback(int code, const Contact& contact) override;
    void UpConversationPriority(int contactId) override;
    void InboxCallback(const InboxUpdate& update) override;
    void PendingCountMsgCallback(int kind, int contact, int count) override;
    bool IsConversationShown(int contactId) override;
    QString Translate(const QString& key) override;
    void AddDateRect(double date) override;
    TMessageRect* AddMessageRect(const KXMessage& message) override;
    void SetStatus(TMessageRect* bubble, MessageStatus status) override;
    void ClearView() override;
    void MessageReceived(const KXMessage& message) override;
    void NotificationCallback(int action, const Contact& request) override;
    void NotifyCountCallback(int up) override;

    // --- what tests reach of the parts as a user would, by the screen ---
    void PendingCount(int contactId, int count);
    // The list item whose tag is the contact's id; null when none.
    QListWidgetItem* FindContactItem(int contactId) const;
    // The child of an item (or of its badge) with the tag; null when none.
    static QWidget* FindTagged(QWidget* parent, int tag) { return contactos::FindTagged(parent, tag); }
    // The bubbles and separators in placing order.
    const std::vector<TMessageRect*>& Bubbles() const;
    void btnSendMessageClick();
    void btnAddContactClick();
    void btnAddContactModalClick();
    void lblInviteFriendClick();
    void Button1Click();
    void Button2Click();
    void ResetAddContactModal();
    void btnContactMenuClick();
    void rctShowProfileMouseDown();
    void rctDeleteConversationMouseDown();
    void rctDeleteContactMouseDown();
    void btnCloseContactInfoClick();
    void btnSendFileClick();
    // A click on a file bubble: the message's server id and the name as the bubble shows it.
    void FileEvent(QObject* sender, int messageId, const QString& shownName);
    void AcceptContactClick(QListWidgetItem* item);
    // Jobs of the add, invite, delete, accept and file actions whose outcome is not handled yet
    // (tests wait for 0).
    int BusyWorkers() const { return busyWorkers_; }
    // The key of the last message shown by this screen (tests read it).
    QString LastMessageKey() const { return lastMessageKey_; }
    // Typing notices started since construction.
    int TypingNoticesStarted() const;
    // True from a file transfer's start (its overlay up) until its end has been handled.
    bool TransferRunning() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // --- construction and wiring (Uframecontactos.cpp, Uframecontactos_access.cpp) ---
    void BuildParts();
    void Wire();
    // Names the controls in the chosen language and again after a language change; sets the Tab
    // order, the lists' keys and the overlays' Return, Escape and Tab. Once, from the constructor.
    void SetUpKeyboardAndNames();
    // The list page, and the focus on the list when it was in the conversation (or lost).
    void ShowList(bool focusList);
    // The end of a contact's deletion: the list, without the contact when it went.
    void ContactDeleteEnded(int contactId, bool deleted);

    // --- ChatServices ---
    ChatHost& Host() const override { return host_; }
    double Now() const override { return timing_.Now(); }
    // The key's text; arg and arg2, when given, fill its %1 and %2.
    void ShowMessage(const QString& key, const QString& arg = QString(),
                     const QString& arg2 = QString()) override;
    void RunCounted(std::function<int()> task, std::function<void(std::optional<int>)> done) override;
    void RunCountedWork(std::function<void()> work, std::function<void(bool ok)> done) override;
    void RunUncounted(std::function<void()> work) override;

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

    ChatHost& host_;
    // The pages of the header and under it; each part's page is one of them.
    QStackedWidget* tcHandler = nullptr;
    QStackedWidget* tcMain = nullptr;
    std::unique_ptr<ChatContactList> contactList_;
    std::unique_ptr<ChatConversation> conversation_;
    std::unique_ptr<ChatComposer> composer_;
    std::unique_ptr<ChatRequests> requests_;
    std::unique_ptr<ChatFileTransfers> transfers_;
    chatengine::EngineTiming timing_;
    std::unique_ptr<ChatEngine> engine_;
    int busyWorkers_ = 0;
    // The jobs started by this screen that may still run.
    ui::JobRunner jobs_{this};
    QString lastMessageKey_;
    bool initStarted_ = false;
};
