// Messages between two clients through the loopback service: sending, the pending queue with its
// store-then-acknowledge rule, delivered and read marks, typing notices and a conversation's history.
#include <algorithm>

#include "cipher/ZarnithtramasText.h"
#include "data/ChatMessages.h"
#include "data/ContactBook.h"
#include "data/Unotifications.h"
#include "data/Usqlite.h"
#include "tests/data/ExchangeFixture.h"
#include "tests/support/StrangerMessages.h"

namespace exchangetest {
namespace {

const QString kGmt = "Sat, 12 Dec 2026 07:30:53 GMT";

QJsonObject Item(const QString& sender, const QString& recipient, const QString& content, const QString& id,
                 const QString& type = "1", const QString& status = "0") {
    return QJsonObject{{"Sender", sender}, {"Recipient", recipient}, {"Owner", recipient},
                       {"TextLabel", ""},  {"Content", content},     {"Date", kGmt},
                       {"ID", id},         {"MsgType", type},        {"Status", status}};
}

std::vector<int32_t> ServerIds(const std::vector<KXMessage>& page) {
    std::vector<int32_t> ids;
    for (const auto& m : page) ids.push_back(m.id_message);
    return ids;
}

class MessagesTest : public ExchangeTest {
  protected:
    void SetUp() override {
        ana = NewClient("Ana");
        bob = NewClient("Bob");
        MakeContacts(*ana, *bob);
        pairDna = *RowDna(*ana, "bob");
        ana->dm->Messages().GetPendingNotifications();  // the acceptance
    }
    int32_t Send(Client& from, const QString& to, const QString& text) {
        int32_t id = -1;
        EXPECT_EQ(from.dm->Messages().SendMessage(to, EncryptMessageText(text, &pairDna), &id), 0);
        return id;
    }
    std::unique_ptr<Client> ana, bob;
    DNA pairDna;
};

TEST_F(MessagesTest, TextTravelsIsAcknowledgedOnceStoredAndMarksComeBack) {
    const int32_t id = Send(*ana, "bob", "hola, Bob");
    ASSERT_GT(id, 0);
    EXPECT_EQ(PendingMessageIds("Bob"), std::vector<QString>{QString::number(id)});

    service.ClearReceived();
    const Tdata::PendingMessagesResult r = bob->dm->Messages().GetPendingMessages();
    EXPECT_EQ(Methods(), (std::vector<std::string>{"GetPendingMessages", "MessagesReceived"}));
    EXPECT_EQ(service.ReceivedFor("MessagesReceived")[0].json.value("Mensajes").toString(),
              QString::number(id));
    EXPECT_FALSE(r.anyStoredBefore);
    ASSERT_EQ(r.messages.size(), 1u);
    const KXMessage& m = r.messages[0].message;
    EXPECT_TRUE(r.messages[0].newlyStored);
    EXPECT_EQ(m.content, "hola, Bob");
    EXPECT_EQ(m.sender, "Ana");
    EXPECT_EQ(m.receiver, "Bob");
    EXPECT_EQ(m.status, MessageStatus::Delivered);
    EXPECT_EQ(m.type, 1);
    EXPECT_EQ(m.id_message, id);
    EXPECT_GT(m.date, 0.0);
    EXPECT_EQ(m.id_msg, bob->dm->Messages().GetLocalMessageId(id));  // the row's own local id
    EXPECT_TRUE(PendingMessageIds("Bob").empty());
    EXPECT_TRUE(bob->dm->Messages().GetPendingMessages().messages.empty());

    // Ana hears "delivered", then "read" once Bob marks it.
    auto notes = ana->dm->Messages().GetPendingNotifications();
    ASSERT_EQ(notes.size(), 1u);
    ASSERT_EQ(notes[0]->GetType(), MessageDeliveredNotification::kType);
    EXPECT_EQ(static_cast<MessageDeliveredNotification&>(*notes[0]).Id, id);
    EXPECT_EQ(bob->dm->Messages().MarkMessageAsReaded(QString::number(id)), 0);
    notes = ana->dm->Messages().GetPendingNotifications();
    ASSERT_EQ(notes.size(), 1u);
    ASSERT_EQ(notes[0]->GetType(), MessageReadedNotification::kType);
    EXPECT_EQ(static_cast<MessageReadedNotification&>(*notes[0]).Id, id);
    EXPECT_TRUE(ana->dm->Messages().GetPendingNotifications().empty());  // acknowledged

    // The id list goes out unchanged.
    EXPECT_EQ(bob->dm->Messages().MarkMessageAsReaded("7,8,9"), 0);
    EXPECT_EQ(service.ReceivedFor("MarkMessageAsReaded").back().json.value("IDS").toString(), "7,8,9");
}

TEST_F(MessagesTest, TypingNoticesReachTheContactOnly) {
    service.ClearReceived();
    EXPECT_EQ(bob->dm->Messages().ImWritting("ana"), 0);
    EXPECT_EQ(service.ReceivedFor("ImWritting")[0].json.value("Contact").toString(), "ana");
    const auto notes = ana->dm->Messages().GetPendingNotifications();
    ASSERT_EQ(notes.size(), 1u);
    ASSERT_EQ(notes[0]->GetType(), ImWritingNotification::kType);
    const auto& typing = static_cast<ImWritingNotification&>(*notes[0]);
    EXPECT_EQ(typing.ContactName, "Bob");
    EXPECT_GT(typing.Date, 0.0);
    EXPECT_NE(bob->dm->Messages().ImWritting("nobody"), 0);
}

TEST_F(MessagesTest, AMessageFromASenderNotYetKnownIsKeptAsideUntilTheContactListHasCaughtUp) {
    // Bob on a new machine: the service knows the pair, his store does not yet.
    auto bob2 = SecondMachine(*bob);
    const int32_t id = Send(*ana, "bob", "still here?");

    service.ClearReceived();
    const auto first = bob2->dm->Messages().GetPendingMessages();
    EXPECT_TRUE(first.messages.empty());
    EXPECT_EQ(first.setAside, 1);
    // Acknowledged: it no longer stands at the head of the queue.
    EXPECT_EQ(Methods(), (std::vector<std::string>{"GetPendingMessages", "MessagesReceived"}));
    EXPECT_LT(bob2->dm->Messages().GetLocalMessageId(id), 0);  // not among the conversation's messages
    EXPECT_TRUE(PendingMessageIds("Bob").empty());
    EXPECT_TRUE(bob2->dm->Messages().GetPendingMessages().messages.empty());  // still without a key

    ASSERT_EQ(bob2->dm->Contacts().GetContacts().contacts.size(), 1u);
    service.ClearReceived();
    const auto second = bob2->dm->Messages().GetPendingMessages();
    ASSERT_EQ(second.messages.size(), 1u);
    EXPECT_TRUE(second.messages[0].newlyStored);
    EXPECT_EQ(second.messages[0].message.content, "still here?");
    EXPECT_EQ(second.messages[0].message.sender.toLower(), "ana");
    EXPECT_GE(bob2->dm->Messages().GetLocalMessageId(id), 0);
    EXPECT_EQ(Methods(), (std::vector<std::string>{"GetPendingMessages"}));  // acknowledged before
    // Taken out of the aside store: never handed over twice.
    EXPECT_TRUE(bob2->dm->Messages().GetPendingMessages().messages.empty());
}

TEST_F(MessagesTest, AStrangersFloodNeitherHoldsTheQueueNorFillsTheStore) {
    testsupport::QueueStrangerMessages(service, "Mallory", "Bob", 600);
    const int32_t id = Send(*ana, "bob", "after the flood");

    auto r = bob->dm->Messages().GetPendingMessages();  // a page of 500, all unreadable
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(r.setAside, 500);
    r = bob->dm->Messages().GetPendingMessages();
    EXPECT_EQ(r.setAside, 100);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].message.id_message, id);
    EXPECT_TRUE(PendingMessageIds("Bob").empty());

    // Beyond what is kept aside the rest is acknowledged and counted as dropped.
    testsupport::QueueStrangerMessages(service, "Mallory", "Bob",
                                       static_cast<int>(Tdata::kUnreadableKept) - 600 + 3);
    int32_t kept = 0, dropped = 0;
    for (int pass = 0; pass < 12 && !PendingMessageIds("Bob").empty(); ++pass) {
        r = bob->dm->Messages().GetPendingMessages();
        kept += r.setAside;
        dropped += r.dropped;
    }
    EXPECT_TRUE(PendingMessageIds("Bob").empty());
    EXPECT_EQ(kept, Tdata::kUnreadableKept - 600);
    EXPECT_EQ(dropped, 3);
}

TEST_F(MessagesTest, PendingBatchClassifiesExactlyTheNewMessages) {
    const QString good = EncryptMessageText("uno", &pairDna);
    // 502 is stored before; 503 comes twice; 504 does not decrypt; 505 is a file; 506 has no usable
    // id; 507's sender is no contact; 508 is fine.
    KXMessage before;
    before.sender = "Ana";
    before.receiver = "Bob";
    before.owner = "Bob";
    before.id_message = 502;
    before.type = 1;
    before.status = MessageStatus::Delivered;
    before.content = "dos";
    ASSERT_GE(bob->dm->Messages().SaveMessageInDb(before), 0);
    for (const QJsonObject& item :
         {Item("Ana", "Bob", good, "501"), Item("Ana", "Bob", good, "502"), Item("ana", "Bob", good, "503"),
          Item("Ana", "Bob", good, "503"), Item("Ana", "Bob", "AAAA", "504"),
          Item("Ana", "Bob", "foto.png", "505", "0"), Item("Ana", "Bob", good, "x506"),
          Item("Mallory", "Bob", good, "507"), Item("Ana", "Bob", good, "508"), Item("Ana", "Bob", good, "0"),
          Item("Ana", "Bob", good, "-2147483648")})
        QueueMessage("Bob", item);

    service.ClearReceived();
    const auto r = bob->dm->Messages().GetPendingMessages();
    EXPECT_TRUE(r.anyStoredBefore);
    std::vector<int32_t> ids;
    std::vector<bool> fresh;
    for (const auto& rm : r.messages) {
        ids.push_back(rm.message.id_message);
        fresh.push_back(rm.newlyStored);
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{501, 502, 503, 503, 504, 505, 508}));
    EXPECT_EQ(fresh, (std::vector<bool>{true, false, true, false, true, true, true}));
    EXPECT_EQ(r.messages[1].message.content, "uno");  // as received; the stored row keeps "dos"
    EXPECT_EQ(r.messages[4].message.content, kInvalidMessageText);
    EXPECT_EQ(r.messages[5].message.content, "foto.png");

    std::vector<QString> acked;
    for (const auto& req : service.ReceivedFor("MessagesReceived"))
        acked.push_back(req.json.value("Mensajes").toString());
    // Every message handed over, and the one kept aside (507, from an unknown sender), is
    // acknowledged, in one exchange once the batch is stored.
    EXPECT_EQ(r.setAside, 1);
    EXPECT_EQ(acked, (std::vector<QString>{"507,501,502,503,503,504,505,508"}));
    // Left with the service: those without a usable id.
    EXPECT_EQ(PendingMessageIds("Bob"), (std::vector<QString>{"x506", "0", "-2147483648"}));

    const int32_t anaId = bob->dm->Contacts().GetContactIDByNick("ana");
    EXPECT_EQ(ServerIds(bob->dm->Messages().GetConversationPage(anaId, 50, 1 << 30)),
              (std::vector<int32_t>{508, 505, 504, 503, 501, 502}));
    EXPECT_EQ(bob->dm->Messages().GetConversationPage(anaId, 50, 1 << 30).back().content, "dos");
}

TEST_F(MessagesTest, PendingRepliesThatAreNotSuccessOrListNothingTouchNothing) {
    struct Case {
        const char* what;
        QJsonObject reply;
    } cases[] = {
        {"refused", {{"CodError", "-2"}}},
        {"no count", {{"CodError", "0"}, {"0", Item("Ana", "Bob", "x", "9")}}},
        {"empty list", {{"CodError", "0"}, {"nmessages", "0"}}},
        {"negative count", {{"CodError", "0"}, {"nmessages", "-1"}, {"0", Item("Ana", "Bob", "x", "9")}}},
    };
    for (const auto& c : cases) {
        service.Handle("GetPendingMessages", [&](testsupport::ServiceCall&) { return c.reply; });
        service.ClearReceived();
        const auto r = bob->dm->Messages().GetPendingMessages();
        EXPECT_TRUE(r.messages.empty()) << c.what;
        EXPECT_FALSE(r.anyStoredBefore) << c.what;
        EXPECT_EQ(Methods(), (std::vector<std::string>{"GetPendingMessages"})) << c.what;
    }
    // A count beyond the items present: those present are handled, then the pass stops cleanly.
    service.Handle("GetPendingMessages", [&](testsupport::ServiceCall&) {
        return QJsonObject{{"CodError", "0"},
                           {"nmessages", "5"},
                           {"0", Item("Ana", "Bob", "x", "31", "0")},
                           {"1", Item("Ana", "Bob", "y", "32", "0")}};
    });
    EXPECT_EQ(bob->dm->Messages().GetPendingMessages().messages.size(), 2u);
}

// The pending fetches compare the code's text with "0"; the other calls read it as a number. A
// "00" must reach each as the service wrote it.
TEST_F(MessagesTest, ACodeOfTwoZerosFailsThePendingFetchesOnlyAndTheyAcknowledgeNothing) {
    const QJsonObject pendingMessage = Item("Ana", "Bob", EncryptMessageText("hola", &pairDna), "41");
    service.Handle("GetPendingMessages", [&](testsupport::ServiceCall&) {
        return QJsonObject{{"CodError", "00"}, {"nmessages", "1"}, {"0", pendingMessage}};
    });
    service.Handle("GetPendingContacts", [](testsupport::ServiceCall&) {
        return QJsonObject{
            {"CodError", "00"}, {"ncontacts", "1"}, {"0", QJsonObject{{"id", "5"}, {"nick", "x"}}}};
    });
    service.ClearReceived();
    const QJsonObject fetch{{"Usuario", bob->dm->CurrentUser().username}, {"Token", bob->dm->SessionToken()}};
    EXPECT_EQ(bob->dm->PostJson(fetch, "GetPendingMessages").value("CodError"), QJsonValue("00"));
    const auto r = bob->dm->Messages().GetPendingMessages();
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(bob->dm->Messages().GetLocalMessageId(41), -1);  // nothing stored
    EXPECT_TRUE(bob->dm->Contacts().GetPendingContacts().empty());
    // Nothing acknowledged, no picture asked for.
    EXPECT_EQ(Methods(),
              (std::vector<std::string>{"GetPendingMessages", "GetPendingMessages", "GetPendingContacts"}));

    // The same text with a list behind it is success for the calls that read a number.
    service.Handle("SendMessage", [](testsupport::ServiceCall&) {
        return QJsonObject{{"CodError", "00"}, {"ID", "77"}};
    });
    int32_t id = -1;
    EXPECT_EQ(bob->dm->Messages().SendMessage("ana", "x", &id), 0);
    EXPECT_EQ(id, 77);
    service.Handle("MarkMessageAsReaded", [](testsupport::ServiceCall&) {
        return QJsonObject{{"CodError", "00"}};
    });
    EXPECT_EQ(bob->dm->Messages().MarkMessageAsReaded("41"), 0);
    service.Handle("GetMessages", [&](testsupport::ServiceCall&) {
        return QJsonObject{{"CodError", "00"}, {"nmessages", "1"}, {"0", pendingMessage}};
    });
    EXPECT_EQ(bob->dm->Messages().GetMessages("ana", &pairDna, -1), 0);
    EXPECT_GE(bob->dm->Messages().GetLocalMessageId(41), 0);
}

TEST_F(MessagesTest, HistoryIsStoredInServerIdOrderWithTheStatusRule) {
    const int32_t m1 = Send(*ana, "bob", "uno");
    ASSERT_EQ(bob->dm->Messages().GetPendingMessages().messages.size(), 1u);  // m1 delivered
    const int32_t m2 = Send(*bob, "ana", "dos");
    const int32_t m3 = Send(*ana, "bob", "tres");
    // Ana's own store holds none of them; the history fills it in ascending order.
    auto anaFresh = SecondMachine(*ana);
    ASSERT_EQ(anaFresh->dm->Contacts().GetContacts().contacts.size(), 1u);
    service.ClearReceived();
    EXPECT_EQ(anaFresh->dm->Messages().GetMessages("bob", &pairDna, -1), 0);
    EXPECT_EQ(service.ReceivedFor("GetMessages")[0].json.value("ID").toString(), "-1");
    const int32_t bobId = anaFresh->dm->Contacts().GetContactIDByNick("bob");
    const auto page = anaFresh->dm->Messages().GetConversationPage(bobId, 50, 1 << 30);
    ASSERT_EQ(ServerIds(page), (std::vector<int32_t>{m3, m2, m1}));  // newest local id first
    EXPECT_EQ(page[0].content, "tres");
    EXPECT_EQ(page[1].content, "dos");
    EXPECT_EQ(page[1].status, MessageStatus::Delivered);  // to Ana, the service said 0: it has reached her
    EXPECT_EQ(page[0].status, MessageStatus::Sent);       // from Ana, not yet delivered
    EXPECT_EQ(page[2].status, MessageStatus::Delivered);  // from Ana, delivered to Bob above
    EXPECT_GT(page[0].id_msg, page[1].id_msg);
    EXPECT_GT(page[1].id_msg, page[2].id_msg);

    // Asking from the newest stored id adds only what is newer.
    const int32_t m4 = Send(*bob, "ana", "cuatro");
    EXPECT_EQ(anaFresh->dm->Messages().GetMessages("bob", &pairDna, m3), 0);
    EXPECT_EQ(ServerIds(anaFresh->dm->Messages().GetConversationPage(bobId, 50, 1 << 30)),
              (std::vector<int32_t>{m4, m3, m2, m1}));
    EXPECT_EQ(service.ReceivedFor("GetMessages").back().json.value("ID").toString(), QString::number(m3));
}

TEST_F(MessagesTest, HistoryReplyIsSortedAndSkipsWhatIsStored) {
    // Ids 9, 3, 5 and another 3 (5 stored before): 3 stored first, the second 3 kept once, 5 skipped.
    KXMessage five;
    five.sender = "Ana";
    five.receiver = "Bob";
    five.id_message = 5;
    five.type = 1;
    five.content = "five before";
    ASSERT_GE(bob->dm->Messages().SaveMessageInDb(five), 0);
    const QString text = EncryptMessageText("t", &pairDna);
    service.Handle("GetMessages", [&](testsupport::ServiceCall&) {
        return QJsonObject{{"CodError", "0"},
                           {"nmessages", "4"},
                           {"0", Item("Ana", "Bob", text, "9")},
                           {"1", Item("Ana", "Bob", EncryptMessageText("first three", &pairDna), "3")},
                           {"2", Item("Ana", "Bob", text, "5")},
                           {"3", Item("Ana", "Bob", EncryptMessageText("second three", &pairDna), "3")}};
    });
    EXPECT_EQ(bob->dm->Messages().GetMessages("ana", &pairDna, -1), 0);
    const auto page =
        bob->dm->Messages().GetConversationPage(bob->dm->Contacts().GetContactIDByNick("ana"), 50, 1 << 30);
    ASSERT_EQ(ServerIds(page), (std::vector<int32_t>{9, 3, 5}));
    EXPECT_EQ(page[1].content, "first three");
    EXPECT_EQ(page[2].content, "five before");

    service.Handle("GetMessages", [](testsupport::ServiceCall&) { return testsupport::ServiceReply(-3); });
    EXPECT_EQ(bob->dm->Messages().GetMessages("ana", &pairDna, -1), -3);
    service.Handle("GetMessages", [](testsupport::ServiceCall&) { return QJsonObject{{"CodError", 0}}; });
    EXPECT_EQ(bob->dm->Messages().GetMessages("ana", &pairDna, -1), 0);
}

TEST(MessageSort, ServerIdOrderKeepsEqualIdsInPlace) {
    auto make = [](std::vector<std::pair<int32_t, const char*>> in) {
        std::vector<KXMessage> list;
        for (auto [id, tag] : in) {
            KXMessage m;
            m.id_message = id;
            m.textLabel = tag;
            list.push_back(m);
        }
        return list;
    };
    auto tags = [](const std::vector<KXMessage>& list) {
        std::string s;
        for (const auto& m : list) s += m.textLabel.toStdString();
        return s;
    };
    struct Case {
        std::vector<std::pair<int32_t, const char*>> in;
        const char* out;
    } cases[] = {
        {{}, ""},
        {{{4, "a"}}, "a"},
        {{{9, "a"}, {3, "b"}, {5, "c"}, {3, "d"}}, "bdca"},
        {{{-2, "a"}, {7, "b"}, {-5, "c"}}, "cab"},
        {{{2147483647, "a"}, {-2147483647 - 1, "b"}, {0, "c"}}, "bca"},
    };
    for (const auto& c : cases) {
        auto list = make(c.in);
        ChatMessages::SortMessagesById(list);
        EXPECT_EQ(tags(list), c.out);
    }
}

TEST_F(MessagesTest, SendWritesTheServerIdOnlyOnSuccess) {
    struct Case {
        const char* what;
        QJsonObject reply;
        int32_t code;
        int32_t id;
    } cases[] = {
        {"success", {{"CodError", "0"}, {"ID", "812"}}, 0, 812},
        {"number id", {{"CodError", 0}, {"ID", 813}}, 0, 813},
        {"refused", {{"CodError", "-1"}, {"ID", "814"}}, -1, -77},
        {"success without id", {{"CodError", "0"}}, -999, -77},
        {"id not a number", {{"CodError", "0"}, {"ID", "8x"}}, -999, -77},
    };
    for (const auto& c : cases) {
        service.Handle("SendMessage", [&](testsupport::ServiceCall&) { return c.reply; });
        int32_t id = -77;
        EXPECT_EQ(ana->dm->Messages().SendMessage("bob", "cipher", &id), c.code) << c.what;
        EXPECT_EQ(id, c.id) << c.what;
    }
    const QJsonObject sent = service.ReceivedFor("SendMessage").back().json;
    EXPECT_EQ(sent.value("Contacto").toString(), "bob");
    EXPECT_EQ(sent.value("Content").toString(), "cipher");
}

}  // namespace
}  // namespace exchangetest

namespace exchangetest {
namespace {

// A batch is stored in one transaction and acknowledged in one exchange, and only what was stored:
// a message whose own insert fails stays with the service while the rest go through, and a batch
// whose transaction fails stores and acknowledges nothing.
TEST_F(MessagesTest, PendingBatchIsStoredTogetherAndOnlyTheStoredPartAcknowledged) {
    const QString good = EncryptMessageText("hola", &pairDna);
    SqlDatabase side;  // a second connection to Bob's store, to make inserts fail on purpose
    side.Open(bob->dm->DatabasePath());
    side.ExecScript(
        "CREATE TRIGGER refuse_one BEFORE INSERT ON messages WHEN NEW.id_message = 602 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    for (const char* id : {"601", "602", "603"}) QueueMessage("Bob", Item("Ana", "Bob", good, id));

    service.ClearReceived();
    auto r = bob->dm->Messages().GetPendingMessages();
    EXPECT_EQ(ServerIds([&] {
                  std::vector<KXMessage> v;
                  for (const auto& rm : r.messages) v.push_back(rm.message);
                  return v;
              }()),
              (std::vector<int32_t>{601, 603}));
    EXPECT_EQ(Methods(), (std::vector<std::string>{"GetPendingMessages", "MessagesReceived"}));
    EXPECT_EQ(service.ReceivedFor("MessagesReceived")[0].json.value("Mensajes").toString(), "601,603");
    EXPECT_EQ(PendingMessageIds("Bob"), std::vector<QString>{"602"});
    EXPECT_LT(bob->dm->Messages().GetLocalMessageId(602), 0);

    // The whole transaction undone: nothing of the batch stays, nothing is acknowledged.
    side.ExecScript(
        "DROP TRIGGER refuse_one;"
        "CREATE TRIGGER undo_all BEFORE INSERT ON messages WHEN NEW.id_message = 605 "
        "BEGIN SELECT RAISE(ROLLBACK, 'undone'); END;");
    for (const char* id : {"604", "605"}) QueueMessage("Bob", Item("Ana", "Bob", good, id));
    service.ClearReceived();
    r = bob->dm->Messages().GetPendingMessages();
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(Methods(), (std::vector<std::string>{"GetPendingMessages"}));
    EXPECT_EQ(PendingMessageIds("Bob"), (std::vector<QString>{"602", "604", "605"}));
    for (const int32_t id : {602, 604, 605}) EXPECT_LT(bob->dm->Messages().GetLocalMessageId(id), 0) << id;

    // Once the store takes them, all three arrive together.
    side.ExecScript("DROP TRIGGER undo_all;");
    r = bob->dm->Messages().GetPendingMessages();
    EXPECT_EQ(r.messages.size(), 3u);
    EXPECT_FALSE(r.anyStoredBefore);
    EXPECT_TRUE(PendingMessageIds("Bob").empty());
}

// Every message of a batch is first looked up by its server id; on a store the chat engine has not
// indexed yet, each look-up read the whole table and a backlog of thousands took minutes.
TEST_F(MessagesTest, PendingBatchLooksServerIdsUpThroughAnIndex) {
    QueueMessage("Bob", Item("Ana", "Bob", EncryptMessageText("hola", &pairDna), "701"));
    ASSERT_EQ(bob->dm->Messages().GetPendingMessages().messages.size(), 1u);

    SqlDatabase side;
    side.Open(bob->dm->DatabasePath());
    SqlStatement plan(side,
                      "EXPLAIN QUERY PLAN SELECT id_msg FROM messages WHERE owner = 1 AND id_message = 701");
    QString details;
    while (plan.Step()) details += plan.Text("detail") + "\n";
    EXPECT_TRUE(details.contains("USING INDEX")) << details.toStdString();
    EXPECT_FALSE(details.contains("SCAN")) << details.toStdString();
}

}  // namespace
}  // namespace exchangetest
