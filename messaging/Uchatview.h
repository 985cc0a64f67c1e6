#pragma once
// What the messaging engine asks of the chat screen. The screen implements it; the engine calls
// every method on the GUI thread (never while holding one of its locks), with records that are the
// callee's own copies for the duration of the call.
#include <QString>

#include "data/Ucontactrecord.h"
#include "data/Umessagerecord.h"

// Message status shown on a bubble whose row the store refused: it will never be sent.
constexpr int32_t kStatusNotStored = -1;
// Shown on a bubble that waits for the contact's key (missing or not valid): failed for now, sent
// once the key is valid. The stored status stays "sending".
constexpr int32_t kStatusNoKey = -2;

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

    // first -1: contact's last-message line (an empty text changes nothing); first >= 0: a
    // conversation was opened with that contact status (second: the page is empty); 5 with contact
    // -1: nothing to open; 1 with contact -1: the open conversation got its first bubble.
    virtual void InboxCallback(int first, bool second, int contact, const QString& text) = 0;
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
    virtual void SetStatus(TMessageRect* bubble, int status) = 0;
    // Frees every bubble and separator of the message area.
    virtual void ClearView() = 0;
};
