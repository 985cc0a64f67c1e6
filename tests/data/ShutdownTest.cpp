// The data module's shutdown, the first step of every exit path: later calls are refused with
// neutral values, a service exchange in flight is cut, the store is closed and the settings are
// written, while the object stays usable by the threads still inside it.
#include <QJsonObject>
#include <atomic>
#include <chrono>
#include <thread>

#include "data/ChatMessages.h"
#include "data/ContactBook.h"
#include "data/FileTransfers.h"
#include "data/UserAccounts.h"
#include "platform/IniFile.h"
#include "tests/data/ServiceTestFixture.h"
#include "tests/data/TdataTestPeer.h"
#include "tests/support/TestSupport.h"

namespace servicetest {
namespace {

using testsupport::Fault;
using Clock = std::chrono::steady_clock;

// Waits (bounded) until the service has received n requests.
bool ReceivedAtLeast(const testsupport::TestService& service, size_t n) {
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (service.Received().size() < n) {
        if (Clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST_F(ServiceTest, ShutdownCutsTheExchangeInFlightAndTheOnesWaitingBehindIt) {
    // The transport looks at its cancel flag at least once a second while it waits. What would end
    // the silent exchange otherwise, its minute-long time-out or the silence's own minute, lies past
    // the load margin of that second: only the shutdown ends it within that.
    constexpr std::chrono::milliseconds kCancelLook{1000};
    dm = NewModule(60000);
    service.InjectFault("ServerStatus", Fault::Silence());
    QJsonObject inFlight;
    int32_t queued = 0;
    std::thread first([&] { inFlight = dm->PostJson(QJsonObject{}, "ServerStatus"); });
    ASSERT_TRUE(ReceivedAtLeast(service, 1));
    // A second caller waits for the server lock behind the silent exchange.
    std::thread second([&] { queued = dm->Accounts().UserExists("ana"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    const auto start = Clock::now();
    dm->Shutdown();
    first.join();
    second.join();
    const auto took = Clock::now() - start;
    service.ReleaseSilence();

    EXPECT_EQ(inFlight, (QJsonObject{{"CodError", "-999"}}));
    EXPECT_EQ(queued, -999);
    EXPECT_LT(took, testsupport::LoadProofBound(kCancelLook));
    EXPECT_EQ(service.Received().size(), 1u);  // the queued call never went out
}

TEST_F(ServiceTest, CallsAfterShutdownGetNeutralValuesAndReachNothing) {
    Account ana = SeedAccount("ana", "ana@example.test", "clave-ana");
    ASSERT_EQ(Tdata::ReplyCode(dm->Accounts().StartSession(ana.name, ana.password)), 0);
    ASSERT_TRUE(dm->Accounts().IsUserInDb("ana"));
    std::atomic<int> notices{0};
    dm->SetNotifier([&](const QString&) { ++notices; });
    service.ClearReceived();

    dm->Shutdown();
    EXPECT_TRUE(TdataTestPeer::IsShutDown(*dm));
    dm->Shutdown();  // idempotent

    // The store: closed, and not to be opened again.
    EXPECT_FALSE(dm->OpenDatabase(QString()));
    EXPECT_FALSE(dm->Accounts().IsUserInDb("ana"));
    EXPECT_FALSE(dm->Accounts().CheckUserInDb("ana", "clave-ana"));
    EXPECT_EQ(dm->GetLanguage(), "");
    EXPECT_FALSE(dm->Accounts().LoadUserFromDb("ana", "clave-ana"));
    KXMessage m;
    m.id_message = 5;
    m.sender = "ana";
    m.receiver = "bob";
    EXPECT_EQ(dm->Messages().SaveMessageInDb(m), -1);
    EXPECT_NO_THROW(dm->Messages().DeleteConversationInDb(3));
    std::vector<Contact> contacts;
    dm->Contacts().GetContactsFromDb(contacts);
    EXPECT_TRUE(contacts.empty());
    EXPECT_EQ(notices.load(), 0);  // a closed store is no failure to report
    // The queries that run on the GUI thread answer at once, without a hand-over.
    EXPECT_FALSE(dm->GetDNA(true, "", "ana", "clave-ana").has_value());
    EXPECT_EQ(TdataTestPeer::GetContactNickByID(*dm, 1), "");
    EXPECT_TRUE(dm->Messages().GetMessagesSending().empty());
    EXPECT_FALSE(dm->Contacts().UpdateStatusContactInDb(1, 2));

    // The service: -999 and its neutral forms, without a request.
    EXPECT_EQ(dm->Accounts().UserExists("bob"), -999);
    EXPECT_TRUE(dm->ServerStatus());
    EXPECT_FALSE(dm->Accounts().RenewSession());
    EXPECT_EQ(Tdata::ReplyCode(dm->Accounts().StartSession(ana.name, ana.password)), -999);
    EXPECT_TRUE(dm->Messages().GetPendingMessages().messages.empty());
    EXPECT_TRUE(dm->Messages().GetPendingNotifications().empty());
    EXPECT_TRUE(dm->Contacts().GetPendingContacts().empty());
    EXPECT_EQ(dm->Contacts().GetContacts().code, -999);
    EXPECT_EQ(dm->Contacts().AddContact("bob"), -999);
    EXPECT_EQ(dm->Files().SendMsgFile("bob", docs / "none", nullptr, nullptr), -999);
    EXPECT_TRUE(service.Received().empty());
}

TEST_F(ServiceTest, ShutdownWritesTheSettingsFile) {
    dm->sendWithEnter = false;
    dm->Shutdown();
    const platform::IniFile ini(docs / "Velmorant" / "Configuration.ini");
    EXPECT_EQ(ini.ReadString("CHAT", "SENDWITHENTER", "missing"), "0");
    dm.reset();
    EXPECT_FALSE(NewModule()->sendWithEnter);
}

}  // namespace
}  // namespace servicetest
