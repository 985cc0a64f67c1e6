#include "tests/messaging/EngineFixture.h"
#include "data/ChatMessages.h"
#include "data/Usqlite.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <thread>

#include "platform/DayCount.h"
#include "platform/GuiThread.h"
#include "tests/support/FastEngineTiming.h"

namespace enginetest {
namespace {

// One application object for the whole program: the GUI thread is the test's main thread.
class AppEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { app_ = std::make_unique<QCoreApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

  private:
    int argc_ = 1;
    char name_[24] = "test_messaging";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const kApp = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

}  // namespace

void Recorder::Check() {
    if (!platform::IsGuiThread()) ++offGuiCalls;
}

void Recorder::NotificationCallback(int action, const Contact& request) {
    Check();
    ++requestReports;
    if (action == 0)
        requests[request.id_server] = request;
    else
        requests.erase(request.id_server);
    events.push_back("request " + std::to_string(action) + " " + std::to_string(request.id_server));
}

void Recorder::NotifyCountCallback(int up) {
    Check();
    requestCount += up == 1 ? 1 : -1;
}

void Recorder::ContactsCallback(int code, const Contact& contact) {
    Check();
    if (code == 0)
        listed[contact.id_server] = contact;
    else
        ++deletedReports;
    events.push_back("contact " + std::to_string(code) + " " + contact.nick.toStdString());
}

void Recorder::UpdateCallback(int, const Contact& contact) {
    Check();
    listed[contact.id_server] = contact;
    events.push_back("picture " + contact.nick.toStdString());
}

void Recorder::UpConversationPriority(int contactId) {
    Check();
    events.push_back("top " + std::to_string(contactId));
}

void Recorder::InboxCallback(const InboxUpdate& update) {
    Check();
    if (update.contactStatus == InboxUpdate::kLineOnly && !update.line.isEmpty())
        lines[update.contact] = update.line;
    events.push_back("inbox " + std::to_string(update.contactStatus) + " " +
                     (update.emptyConversation ? "empty " : "") + std::to_string(update.contact) + " " +
                     update.line.toStdString());
}

void Recorder::PendingCountMsgCallback(int, int contact, int count) {
    Check();
    badges[contact] = count;
}

bool Recorder::IsConversationShown(int contactId) {
    Check();
    return shown != -1 && shown == contactId;
}

QString Recorder::Translate(const QString& key) {
    Check();
    return key == ":writting_msg_cnt:" ? QStringLiteral("Writing ...") : key;
}

void Recorder::AddDateRect(double) {
    Check();
    ++dateRects;
}

TMessageRect* Recorder::AddMessageRect(const KXMessage& message) {
    Check();
    auto b = std::make_unique<TMessageRect>();
    b->message = message;
    b->statuses.push_back(Shown(message.status));
    area.push_back(std::move(b));
    return area.back().get();
}

void Recorder::SetStatus(TMessageRect* bubble, MessageStatus status) {
    Check();
    ASSERT_NE(bubble, nullptr);
    bool live = false;
    for (const auto& b : area) live = live || b.get() == bubble;
    EXPECT_TRUE(live) << "status set on a bubble that is not in the message area";
    bubble->statuses.push_back(Shown(status));
}

void Recorder::ClearView() {
    Check();
    for (auto& b : area) freed.push_back(std::move(b));
    area.clear();
}

void Recorder::MessageReceived(const KXMessage& message) {
    Check();
    arrivals.push_back(message);
}

std::vector<int> Recorder::StatusesOf(const QString& content) const {
    std::vector<int> all;
    for (const auto* list : {&freed, &area})
        for (const auto& b : *list)
            if (b->message.content == content) all.insert(all.end(), b->statuses.begin(), b->statuses.end());
    return all;
}

bool Recorder::Shows(const QString& content) const {
    for (const auto& b : area)
        if (b->message.content == content) return true;
    return false;
}

chatengine::EngineTiming EngineTest::Timing() {
    return testsupport::FastEngineTiming([this] { return platform::NowDayCount() + clockOffsetDays.load(); });
}

std::unique_ptr<EngineClient> EngineTest::Client(const QString& name) {
    auto c = std::make_unique<EngineClient>();
    c->client = NewClient(name);
    return c;
}

void EngineTest::Start(EngineClient& c) {
    c.engine = std::make_unique<ChatEngine>(c.dm(), c.view, Timing());
    c.engine->Init();
    ASSERT_TRUE(PumpUntil([&] { return c.engine->Running(); })) << "engine did not start";
}

EngineClient::~EngineClient() {
    if (engine) engine->Stop();
    engine.reset();
    EXPECT_EQ(view.offGuiCalls, 0) << "a report reached the screen off the GUI thread";
}

std::vector<KXMessage> EngineTest::Stored(EngineClient& c, int contactId) {
    auto page = c.dm().Messages().GetConversationPage(contactId, 1000, 1 << 30);
    ChatMessages::SortMessagesById(page);
    return page;
}

int EngineTest::Requests(const std::string& method, const QString& key, const QString& value) {
    int n = 0;
    for (const auto& r : service.ReceivedFor(method))
        if (key.isEmpty() || r.json.value(key).toString().compare(value, Qt::CaseInsensitive) == 0) ++n;
    return n;
}

void EngineTest::RawSql(EngineClient& c, const std::string& sql) {
    try {
        SqlDatabase db;
        db.Open(c.dm().DatabasePath());
        db.ExecScript(sql);
    } catch (const SqlError& e) {
        ADD_FAILURE() << e.what() << " (" << sql << ")";
    }
}

}  // namespace enginetest
