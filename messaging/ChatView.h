#pragma once
// What the messaging engine asks of the chat screen. The screen implements it; the engine calls
// every method on the GUI thread (never while holding one of its locks), with records that are the
// callee's own copies for the duration of the call.
#include <QString>

#include "data/Ucontactrecord.h"
#include "data/Umessagerecord.h"

// What InboxCallback reports: a contact's new last-message line for the list, or the state of the
// conversation page just opened (which hint, notice and composer it shows).
struct InboxUpdate {
    // The contactStatus of a report that only changes a list line.
    static constexpr int kLineOnly = -1;
    // The contactStatus when there is no contact to open.
    static constexpr int kNothingToOpen = 5;

    // kLineOnly, or the relation status of the contact whose page is shown (Contact::statuscon:
    // 1 accepted, 3 disabled, others waiting for the contact).
    int contactStatus = kLineOnly;
    bool emptyConversation = false;  // the page opened holds no message yet
    int contact = -1;                // the contact's server id; -1: none
    QString line;                    // kLineOnly: the new line (an empty one changes nothing)

    static InboxUpdate LastLine(int contact, const QString& line) {
        return {kLineOnly, false, contact, line};
    }
    static InboxUpdate Opened(int contactStatus, bool emptyConversation, int contact) {
        return {contactStatus, emptyConversation, contact, QString()};
    }
    static InboxUpdate NothingToOpen() { return {kNothingToOpen, false, -1, QString()}; }
    // The open conversation, empty until now, got its first bubble.
    static InboxUpdate FirstBubble() { return {1, false, -1, QString()}; }
};

class ChatView {
  public:
    virtual ~ChatView() = default;

    // Friend requests: action 0 added, 1 erased (then only request.id_server is set).
    virtual void NotificationCallback(int action, const Contact& request) = 0;
    // The number of pending requests went up (1) or down (0).
    virtual void NotifyCountCallback(int up) = 0;

    // Contact list: code 0 a contact was listed; code 1 a contact was deleted (empty record).
    virtual void ContactsCallback(int code, const Contact& contact) = 0;
    // A listed contact's picture arrived (code 0).
    virtual void UpdateCallback(int code, const Contact& contact) = 0;
    // Move the contact's item to the top of the list.
    virtual void UpConversationPriority(int contactId) = 0;

    // A contact's last-message line, or the state of the conversation page opened (see InboxUpdate).
    virtual void InboxCallback(const InboxUpdate& update) = 0;
    // kind 0: show count as the contact's unread badge; kind 1: the badge is cleared (count 0).
    virtual void PendingCountMsgCallback(int kind, int contact, int count) = 0;

    // True only while the conversation with that contact is what the user sees now: its page is the
    // current one, the chat tab is the main window's current tab and the window is not minimised.
    virtual bool IsConversationShown(int contactId) = 0;
    // The text of a language key in the current language.
    virtual QString Translate(const QString& key) = 0;

    // The message area of the open conversation. A date separator for the day of date, placed
    // below what is there.
    virtual void AddDateRect(double date) = 0;
    // A bubble for the message (text or file by type, side by ownership, status, time), placed at
    // the bottom and scrolled into view. The pointer stays the view's; it is valid until ClearView.
    virtual TMessageRect* AddMessageRect(const KXMessage& message) = 0;
    // Shows a status on the bubble (the failed states NoKey, NotConnected and NotStored included).
    virtual void SetStatus(TMessageRect* bubble, MessageStatus status) = 0;
    // Frees every bubble and separator of the message area.
    virtual void ClearView() = 0;
    // A contact's message has just arrived (once per message, whether or not its conversation is
    // shown; after its bubble when it is). The content is as the bubble shows it.
    virtual void MessageReceived(const KXMessage& message) = 0;
};
