// Pending notifications, their acknowledgement, and the service status.
#include "data/ChatMessages.h"
#include "data/ContactBook.h"
#include "data/ServiceReplies.h"
#include "data/Unotifications.h"
#include "data/UserAccounts.h"
#include "tests/data/ExchangeFixture.h"

namespace exchangetest {
namespace {

QJsonObject Note(const QString& type, const QString& id, const QJsonValue& data) {
    return QJsonObject{{"Type", type}, {"ID", id}, {"Data", data}};
}

std::vector<int> Types(const std::vector<std::unique_ptr<BaseNotification>>& notes) {
    std::vector<int> types;
    for (const auto& n : notes) types.push_back(n ? n->GetType() : 0);
    return types;
}

class NotificationsTest : public ExchangeTest {
  protected:
    void SetUp() override { ana = NewClient("Ana"); }
    std::vector<QString> Acknowledged() {
        std::vector<QString> out;
        for (const auto& r : service.ReceivedFor("MarkNotificationAsReceived"))
            out.push_back(r.json.value("IDS").toString());
        return out;
    }
    size_t Waiting() {
        return service.WithState(
            [](testsupport::ServiceState& s) { return s.FindUser("Ana")->notifications.size(); });
    }
    std::unique_ptr<Client> ana;
};

TEST_F(NotificationsTest, EachItemBecomesItsRecordAndTheWholeBatchIsAcknowledged) {
    const QJsonObject typing{{"Contact", "bob"}, {"Date", "Sat, 12 Dec 2026 07:30:53 GMT"}};
    QueueNotification("Ana", Note("1", "17", typing));
    QueueNotification("Ana", Note("4", "18", QJsonObject{{"ID", "3"}}));
    QueueNotification("Ana", Note("2", "25", QJsonObject{{"ID", 42}}));
    QueueNotification("Ana", Note("7", "26", QJsonObject{}));
    QueueNotification("Ana", Note("3", "27", QJsonObject{{"ID", "43"}}));
    QueueNotification("Ana", Note("6", "28", QJsonObject{{"ID", "1002"}}));

    service.ClearReceived();
    const auto notes = ana->dm->Messages().GetPendingNotifications();
    EXPECT_EQ(Types(notes), (std::vector<int>{1, 0, 2, 0, 3, 6}));
    EXPECT_EQ(static_cast<ImWritingNotification&>(*notes[0]).ContactName, "bob");
    EXPECT_EQ(notes[0]->NotificationId, 17);
    EXPECT_EQ(static_cast<MessageDeliveredNotification&>(*notes[2]).Id, 42);  // the data's id
    EXPECT_EQ(notes[2]->NotificationId, 25);                                  // the item's id
    EXPECT_EQ(static_cast<MessageReadedNotification&>(*notes[4]).Id, 43);
    EXPECT_EQ(static_cast<DeleteContactNotification&>(*notes[5]).Id, 1002);
    EXPECT_EQ(Acknowledged(), std::vector<QString>{"17,18,25,26,27,28"});
    EXPECT_EQ(service.ReceivedFor("GetPendingNotifications")[0].json.value("User").toString(), "Ana");
    EXPECT_EQ(Waiting(), 0u);
}

TEST_F(NotificationsTest, AnItemThatCannotBeReadIsSkippedAndDoesNotHoldBackTheOthers) {
    QueueNotification("Ana", Note("2", "30", QJsonObject{{"ID", "50"}}));
    QueueNotification("Ana", Note("2", "31", QJsonObject{{"Other", "x"}}));      // no id in the data
    QueueNotification("Ana", Note("1", "32", QJsonObject{{"Contact", "bob"}}));  // no date
    QueueNotification("Ana", Note("3", "33", "not an object"));                  // data not an object
    QueueNotification("Ana", Note("x", "34", QJsonObject{{"ID", "51"}}));        // unreadable type
    QueueNotification("Ana", Note("2", "bad", QJsonObject{{"ID", "52"}}));       // unreadable item id
    QueueNotification("Ana", Note("3", "35", QJsonObject{{"ID", "53"}}));

    const auto notes = ana->dm->Messages().GetPendingNotifications();
    EXPECT_EQ(Types(notes), (std::vector<int>{2, 0, 0, 0, 0, 0, 3}));
    EXPECT_EQ(static_cast<MessageReadedNotification&>(*notes[6]).Id, 53);
    EXPECT_EQ(Acknowledged(), std::vector<QString>{"30,31,32,33,34,35"});
    // Only the item whose id could not be read stays with the service.
    EXPECT_EQ(Waiting(), 1u);
    // And it does not block what comes later.
    QueueNotification("Ana", Note("2", "36", QJsonObject{{"ID", "54"}}));
    const auto later = ana->dm->Messages().GetPendingNotifications();
    EXPECT_EQ(Types(later), (std::vector<int>{0, 2}));
}

TEST_F(NotificationsTest, RepliesWithoutItemsAcknowledgeNothing) {
    struct Case {
        const char* what;
        QJsonObject reply;
        size_t entries;
        std::vector<QString> acked;
    } cases[] = {
        {"refused",
         {{"CodError", "-2"}, {"nnotifications", "1"}, {"0", Note("2", "1", QJsonObject{{"ID", 1}})}},
         0,
         {}},
        {"empty", {{"CodError", "0"}, {"nnotifications", "0"}}, 0, {}},
        {"negative", {{"CodError", "0"}, {"nnotifications", "-3"}}, 0, {}},
        {"no count", {{"CodError", "0"}, {"0", Note("2", "1", QJsonObject{{"ID", 1}})}}, 0, {}},
        {"count beyond the items",
         {{"CodError", "0"},
          {"nnotifications", "4"},
          {"0", Note("2", "8", QJsonObject{{"ID", 1}})},
          {"1", Note("3", "9", QJsonObject{{"ID", 2}})}},
         2,
         {"8,9"}},
    };
    for (const auto& c : cases) {
        service.Handle("GetPendingNotifications", [&](testsupport::ServiceCall&) { return c.reply; });
        service.ClearReceived();
        EXPECT_EQ(ana->dm->Messages().GetPendingNotifications().size(), c.entries) << c.what;
        EXPECT_EQ(Acknowledged(), c.acked) << c.what;
    }
}

TEST_F(NotificationsTest, ServiceStatusIsOfflineForAnythingButZero) {
    EXPECT_FALSE(ana->dm->ServerStatus());
    const auto request = service.ReceivedFor("ServerStatus").back();
    EXPECT_EQ(request.body, "{}");
    for (int code : {-999, -1, 5}) {
        service.Handle("ServerStatus",
                       [code](testsupport::ServiceCall&) { return testsupport::ServiceReply(code); });
        EXPECT_TRUE(ana->dm->ServerStatus()) << code;
    }
    // Unreachable: a module pointed at a port where nothing listens, for the same user.
    TdataOptions options;
    options.documentsDir = ana->docs.path();
    options.machineIdPath = ana->docs / "machine-id";
    options.service.baseUrl = "https://127.0.0.1:1/";
    options.service.caFile = service.CaFile().string();
    options.service.totalTimeoutMs = 3000;
    ana->dm = std::make_unique<Tdata>(options);
    ASSERT_TRUE(ana->dm->OpenDatabase(QString()));
    ASSERT_TRUE(ana->dm->Accounts().LoadUserFromDb(ana->name, ana->password));
    EXPECT_TRUE(ana->dm->ServerStatus());
    EXPECT_TRUE(ana->dm->Messages().GetPendingNotifications().empty());
    EXPECT_EQ(ana->dm->Messages().ImWritting("bob"), -999);
    EXPECT_TRUE(ana->dm->Messages().GetPendingMessages().messages.empty());
    EXPECT_EQ(ana->dm->Contacts().AddContact("bob"), -999);
    EXPECT_EQ(ana->dm->Contacts().GetContacts().code, -999);
}

TEST(ServiceReplies, ValuesAreReadThroughTheirText) {
    const QJsonObject o{
        {"s", "42"},   {"n", 42},      {"neg", "-7"}, {"big", "2147483648"},  {"min", "-2147483648"},
        {"frac", 4.5}, {"word", "4x"}, {"empty", ""}, {"obj", QJsonObject{}}, {"plus", "+3"}};
    EXPECT_EQ(replies::Int32(o, "s"), 42);
    EXPECT_EQ(replies::Int32(o, "n"), 42);
    EXPECT_EQ(replies::Int32(o, "neg"), -7);
    EXPECT_EQ(replies::Int32(o, "min"), -2147483647 - 1);
    EXPECT_EQ(replies::Int32(o, "plus"), 3);
    for (const char* bad : {"big", "frac", "word", "empty", "obj", "missing"})
        EXPECT_FALSE(replies::Int32(o, bad).has_value()) << bad;
    EXPECT_EQ(replies::Text(o, "n"), "42");
    EXPECT_EQ(replies::Code(QJsonObject{{"CodError", "abc"}}), -999);
    EXPECT_TRUE(replies::CodeTextIsZero(QJsonObject{{"CodError", "0"}}));
    EXPECT_TRUE(replies::CodeTextIsZero(QJsonObject{{"CodError", 0}}));
    EXPECT_FALSE(replies::CodeTextIsZero(QJsonObject{{"CodError", "00"}}));
    EXPECT_EQ(replies::Code(QJsonObject{{"CodError", "00"}}), 0);
}

}  // namespace
}  // namespace exchangetest
