#pragma once
// Chat engines of several clients against one loopback test service, each reporting to a recording
// chat screen. The test's own thread is the GUI thread; PumpUntil turns its event loop.
#include <gtest/gtest.h>

#include <QString>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "data/Unotifications.h"
#include "messaging/ChatView.h"
#include "messaging/Uchatengine.h"
#include "messaging/Ucontacts.h"
#include "messaging/Uconversations.h"
#include "messaging/Uimwrittingnotif.h"
#include "messaging/Unotificationme.h"
#include "tests/data/ExchangeFixture.h"
#include "tests/support/PumpUntil.h"

// The bubble as the recorder keeps it; the engine only holds the pointer.
class TMessageRect {
  public:
    KXMessage message;
    std::vector<int> statuses;  // every status shown, in order, as its number
};

// The number a status is recorded as.
constexpr int Shown(MessageStatus status) {
    return static_cast<int>(status);
}

namespace enginetest {

using namespace std::chrono_literals;

using testsupport::PumpFor;
using testsupport::PumpUntil;

class Recorder : public ChatView {
  public:
    void NotificationCallback(int action, const Contact& request) override;
    void NotifyCountCallback(int up) override;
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

    // Everything below is touched on the GUI thread only (the callbacks and the test's own thread).
    int offGuiCalls = 0;
    int shown = -1;  // the contact whose conversation is on screen; -1: none
    std::vector<std::string> events;
    std::map<int, QString> lines;  // last-message line per contact
    std::map<int, int> badges;
    std::map<int, Contact> listed;
    int deletedReports = 0;
    std::map<int, Contact> requests;
    int requestCount = 0;
    int requestReports = 0;
    std::vector<std::unique_ptr<TMessageRect>> area;  // bubbles in the message area
    std::vector<std::unique_ptr<TMessageRect>> freed;
    int dateRects = 0;
    std::vector<KXMessage> arrivals;  // every arrival told, in order
    // Every status a bubble of this content showed, across view rebuilds.
    std::vector<int> StatusesOf(const QString& content) const;
    bool Shows(const QString& content) const;

  private:
    void Check();
};

struct EngineClient {
    // Stops the engine before the screen and the data module go; then checks the screen's calls.
    ~EngineClient();
    std::unique_ptr<exchangetest::Client> client;
    Recorder view;
    std::unique_ptr<ChatEngine> engine;

    Tdata& dm() { return *client->dm; }
    KXContacts& contacts() { return *engine->contactsEngine(); }
    KXConversations& conversations() { return *engine->conversationsEngine(); }
};

class EngineTest : public exchangetest::ExchangeTest {
  protected:
    // An engine's polling threads have requests in flight while an operation renews the session
    // token; the service keeps a few tokens working, as a session in use needs.
    EngineTest() {
        service.WithState([](testsupport::ServiceState& s) { s.tokensKept = 4; });
    }
    std::unique_ptr<EngineClient> Client(const QString& name);
    // Starts (or restarts) the client's engine and waits until it runs.
    void Start(EngineClient& c);
    chatengine::EngineTiming Timing();
    // The client's stored messages with a contact, ascending server id.
    std::vector<KXMessage> Stored(EngineClient& c, int contactId);
    int Requests(const std::string& method, const QString& key = {}, const QString& value = {});
    // Runs one statement on the client's store through a connection of its own.
    void RawSql(EngineClient& c, const std::string& sql);

    std::atomic<double> clockOffsetDays{0.0};
};

}  // namespace enginetest
