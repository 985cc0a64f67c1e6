#pragma once
// The messaging engine as the chat screen starts it after log-in: one start-up thread builds the
// engine objects in order (friend-request store, contact list, conversations, typing notices, the
// notification poller), then watches the service's availability once per second. Stop() ends every
// thread (also while they wait for the GUI thread) and frees the objects; the destructor calls it.
#include <atomic>
#include <memory>

#include "messaging/EngineThreads.h"

class BaseNotification;
class ChatView;
class ImWrittingMgr;
class KXContacts;
class KXConversations;
class KXNotification;
class NotificationsThread;
class Tdata;

class ChatEngine {
  public:
    ChatEngine(Tdata& dm, ChatView& view, chatengine::EngineTiming timing = {});
    ~ChatEngine();
    ChatEngine(const ChatEngine&) = delete;
    ChatEngine& operator=(const ChatEngine&) = delete;

    // Starts the start-up thread and returns at once. Once only.
    void Init();
    // Any thread; on the GUI thread it keeps serving the hand-overs of the threads it waits for.
    void Stop();

    // Null until the start-up thread has built them; each stays valid until Stop().
    KXNotification* notificationStore() const { return notificationStore_.load(); }
    KXContacts* contactsEngine() const { return contactsEngine_.load(); }
    KXConversations* conversationsEngine() const { return conversationsEngine_.load(); }
    ImWrittingMgr* typingManager() const { return typingManager_.load(); }
    // True once every object is built and the status loop runs.
    bool Running() const { return running_.load(); }
    // True when the last status call found the service unavailable; false before the first call.
    bool serverOffline() const { return serverOffline_.load(); }

    // The dispatcher of the notification poller: typing notices, delivered and read marks.
    void PendingNotificationCallback(BaseNotification* notification);

  private:
    void InitThreadProc();
    // Sleeps in steps of the ready poll until flag is set; false when stopped first.
    bool WaitReady(const std::atomic<bool>& flag);

    Tdata& dm_;
    ChatView& view_;
    chatengine::EngineTiming timing_;

    std::unique_ptr<KXNotification> notificationOwned_;
    std::unique_ptr<KXContacts> contactsOwned_;
    std::unique_ptr<KXConversations> conversationsOwned_;
    std::unique_ptr<ImWrittingMgr> typingOwned_;
    std::unique_ptr<NotificationsThread> notificationsThread_;
    std::atomic<KXNotification*> notificationStore_{nullptr};
    std::atomic<KXContacts*> contactsEngine_{nullptr};
    std::atomic<KXConversations*> conversationsEngine_{nullptr};
    std::atomic<ImWrittingMgr*> typingManager_{nullptr};

    std::atomic<bool> running_{false};
    std::atomic<bool> serverOffline_{false};
    // Shared with the thread registry, which may set it at the process's end.
    std::shared_ptr<platform::StopSignal> chatStop = std::make_shared<platform::StopSignal>();
    platform::Thread initThread_;
};
