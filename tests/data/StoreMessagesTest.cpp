// The messages table: storing, the send queue, status changes and the conversation queries, for
// two local users kept apart.
#include <atomic>
#include <thread>

#include "data/ChatMessages.h"
#include "tests/data/StoreFixture.h"
#include "tests/data/TdataTestPeer.h"

using storetest::MakeDna;
using storetest::StoreTest;

namespace {

constexpr MessageStatus kSending = MessageStatus::Sending;
constexpr MessageStatus kSent = MessageStatus::Sent;
constexpr MessageStatus kDelivered = MessageStatus::Delivered;
constexpr MessageStatus kRead = MessageStatus::Read;

KXMessage Msg(const QString& from, const QString& to, int32_t serverId, MessageStatus status,
              const QString& text, double date = 45000.0, int32_t type = 1) {
    KXMessage m;
    m.sender = from;
    m.receiver = to;
    m.owner = from;
    m.content = text;
    m.id_message = serverId;
    m.status = status;
    m.type = type;
    m.date = date;
    return m;
}

std::vector<int32_t> ServerIds(const std::vector<KXMessage>& v) {
    std::vector<int32_t> ids;
    for (const auto& m : v) ids.push_back(m.id_message);
    return ids;
}

}  // namespace

class MessagesTest : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        AddContact("ana", "pw1", "bob", 20, MakeDna(1));
        AddContact("ana", "pw1", "carl", 21, MakeDna(2));
        AddContact("eve", "pw2", "bob", 20, MakeDna(3));
        LogIn(1, "ana", "pw1");
    }
    // Switches to eve, stores a message with the same contact and server id, switches back.
    void StoreForEve(const KXMessage& m) {
        LogIn(2, "eve", "pw2");
        ASSERT_GT(module->Messages().SaveMessageInDb(m), 0);
        LogIn(1, "ana", "pw1");
    }
};

TEST_F(MessagesTest, SaveReturnsTheRealLocalIdAndStoresEachServerMessageOnce) {
    EXPECT_EQ(module->Messages().GetMessageIdBounds(), std::make_pair(1, -999));
    StoreForEve(Msg("bob", "eve", 500, kDelivered, "for eve"));
    StoreForEve(Msg("bob", "eve", 501, kDelivered, "for eve"));

    // Eve's rows hold the higher local ids, so the next id that the bounds predict is not the one
    // the store gives; the caller learns the real one from the save.
    const auto [next, provisional] = module->Messages().GetMessageIdBounds();
    EXPECT_EQ(next, 1);
    EXPECT_EQ(provisional, -999);
    const int32_t id = module->Messages().SaveMessageInDb(Msg("ana", "bob", provisional, kSending, "hello"));
    EXPECT_EQ(id, 3);
    EXPECT_EQ(module->Messages().SaveMessageInDb(Msg("ana", "bob", provisional, kSending, "hello again")), id)
        << "same server id: nothing stored, the existing row's id";
    EXPECT_EQ(module->Messages().SaveMessageInDb(Msg("bob", "ana", 500, kDelivered, "same id as eve's")), 4)
        << "another owner's server id does not count";
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM messages"), 4);

    // Names without a contacts row (the own name here) are stored as -1; the path only for files.
    {
        SqlStatement q(raw, "SELECT sender, receiver, path_file FROM messages WHERE id_msg = 3");
        ASSERT_TRUE(q.Step());
        EXPECT_EQ(q.Int("sender"), -1);
        EXPECT_EQ(q.Int("receiver"), 20);
    }
    KXMessage file = Msg("ana", "carl", 600, kSent, "doc.pdf", 45000.0, 0);
    file.path_file = "/home/ana/doc.pdf";
    KXMessage text = Msg("ana", "carl", 601, kSent, "hi");
    text.path_file = "/ignored";
    const int32_t fileId = module->Messages().SaveMessageInDb(file);
    const int32_t textId = module->Messages().SaveMessageInDb(text);
    EXPECT_EQ(
        Count(("SELECT COUNT(*) AS n FROM messages WHERE path_file = '/home/ana/doc.pdf' AND id_msg = " +
               std::to_string(fileId))
                  .c_str()),
        1);
    EXPECT_EQ(Count(("SELECT COUNT(*) AS n FROM messages WHERE path_file = '' AND id_msg = " +
                     std::to_string(textId))
                        .c_str()),
              1);
}

TEST_F(MessagesTest, ConcurrentSavesOfOneServerMessageStoreOneRow) {
    constexpr int kThreads = 8;
    std::atomic<int> ready{0};
    std::vector<int32_t> ids(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            ready.fetch_add(1);
            while (ready.load() < kThreads) std::this_thread::yield();
            for (int round = 0; round < 20; ++round)
                ids[t] = module->Messages().SaveMessageInDb(Msg("bob", "ana", 1000 + round, kDelivered, "x"));
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM messages"), 20);
    for (int32_t id : ids) EXPECT_EQ(id, ids[0]);
}

TEST_F(MessagesTest, InsertFailureIsShownAndReported) {
    std::vector<QString> shown;
    module->SetNotifier([&](const QString& t) { shown.push_back(t); });
    raw.ExecScript(
        "CREATE TRIGGER refuse BEFORE INSERT ON messages BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    EXPECT_EQ(module->Messages().SaveMessageInDb(Msg("bob", "ana", 7, kDelivered, "x")), -1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].contains("disk is full")) << shown[0].toStdString();
    raw.ExecScript("DROP TRIGGER refuse");
    EXPECT_GT(module->Messages().SaveMessageInDb(Msg("bob", "ana", 7, kDelivered, "x")), 0)
        << "the lock was released";
}

TEST_F(MessagesTest, ProvisionalServerIds) {
    struct Case {
        std::vector<int32_t> stored;
        int32_t provisional;
    };
    const Case cases[] = {
        {{}, -999}, {{5, 9}, -999}, {{0}, -999}, {{-999}, -1000}, {{-999, -1000, 12, 40}, -1001},
    };
    for (const Case& c : cases) {
        raw.ExecScript("DELETE FROM messages");
        for (int32_t id : c.stored) module->Messages().SaveMessageInDb(Msg("ana", "bob", id, kSending, "q"));
        EXPECT_EQ(module->Messages().GetMessageIdBounds().second, c.provisional) << c.stored.size();
    }
    // The next local id follows the user's highest existing row, not deleted ones.
    raw.ExecScript("DELETE FROM messages");
    const int32_t a = module->Messages().SaveMessageInDb(Msg("ana", "bob", 1, kSent, "a"));
    const int32_t b = module->Messages().SaveMessageInDb(Msg("ana", "bob", 2, kSent, "b"));
    EXPECT_EQ(module->Messages().GetMessageIdBounds().first, b + 1);
    raw.ExecScript(("DELETE FROM messages WHERE id_msg = " + std::to_string(b)).c_str());
    EXPECT_EQ(module->Messages().GetMessageIdBounds().first, a + 1);
    EXPECT_EQ(module->Messages().SaveMessageInDb(Msg("ana", "bob", 3, kSent, "c")), b + 1)
        << "the store never reuses an id";
}

TEST_F(MessagesTest, QueueSentStatusAndReadMarksStayWithTheirOwner) {
    StoreForEve(Msg("bob", "eve", 300, kDelivered, "eve's"));
    const int32_t q1 = module->Messages().SaveMessageInDb(Msg("ana", "bob", -999, kSending, "first"));
    module->Messages().SaveMessageInDb(Msg("bob", "ana", 300, kDelivered, "ana's copy of 300"));
    const int32_t q2 = module->Messages().SaveMessageInDb(Msg("ana", "carl", -1000, kSending, "second"));

    const auto queue = module->Messages().GetMessagesSending();
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue[0].id_msg, q1);
    EXPECT_EQ(queue[1].id_msg, q2);
    EXPECT_EQ(queue[0].content, "first");
    EXPECT_EQ(queue[0].receiver, "bob");
    EXPECT_EQ(queue[1].receiver, "carl");
    EXPECT_EQ(queue[0].sender, "") << "the own id has no contacts row";
    EXPECT_EQ(queue[0].flag, 1);
    EXPECT_EQ(queue[0].bubble, nullptr);

    EXPECT_TRUE(module->Messages().UpdateMessageIdInDb(queue[0], 777));
    EXPECT_EQ(module->Messages().GetMessagesSending().size(), 1u);
    EXPECT_EQ(module->Messages().GetLocalMessageId(777), q1);
    EXPECT_EQ(module->Messages().GetLocalMessageId(12345), -1);

    // Server id 300 exists for both users: a status change of ana's reaches only ana's row.
    EXPECT_TRUE(module->Messages().UpdateMessageStatusInDb(300, MessageStatus::Read));
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM messages WHERE id_message = 300 AND status = 2 AND owner = 1"),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM messages WHERE id_message = 300 AND status = 1 AND owner = 2"),
              1);
    EXPECT_TRUE(module->Messages().UpdateMessageStatusInDb(424242, MessageStatus::Delivered))
        << "no row: still ran";

    LogIn(2, "eve", "pw2");
    EXPECT_TRUE(module->Messages().GetMessagesSending().empty());
    EXPECT_EQ(module->Messages().GetLocalMessageId(777), -1);
}

TEST_F(MessagesTest, ReadMarksAndDeletionOfAConversation) {
    module->Messages().SaveMessageInDb(Msg("bob", "ana", 17, kDelivered, "a"));
    module->Messages().SaveMessageInDb(Msg("ana", "bob", 18, kDelivered, "own, delivered"));
    module->Messages().SaveMessageInDb(Msg("carl", "ana", 19, kDelivered, "other contact"));
    StoreForEve(Msg("bob", "eve", 17, kDelivered, "eve's"));

    EXPECT_TRUE(TdataTestPeer::MarkConversationReadInDb(*module, 20));
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM messages WHERE status = 2"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM messages WHERE id_message = 18 AND status = 1"), 1);

    module->Messages().DeleteConversationInDb(20);
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM messages WHERE owner = 1"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM messages WHERE owner = 2"), 1);

    raw.ExecScript("DROP TABLE messages");
    EXPECT_THROW(module->Messages().DeleteConversationInDb(21), SqlError);
    EXPECT_EQ(module->GetLanguage(), "ES") << "the lock was released";
}

TEST_F(MessagesTest, ConversationQueries) {
    // An empty conversation.
    const KXMessage none = TdataTestPeer::GetLastTimeMessage(*module, 20);
    EXPECT_EQ(none.date, 0.0);
    EXPECT_EQ(none.id_msg, 0);
    EXPECT_EQ(none.flag, 1);
    EXPECT_EQ(module->Messages().GetLastMessage(20), "");
    EXPECT_EQ(module->Messages().GetUnreadCount(20), 0);
    EXPECT_EQ(module->Messages().GetUnreadMessageIds(20), "");
    EXPECT_TRUE(module->Messages().GetConversationPage(20, 20, 1000).empty());
    EXPECT_EQ(module->Messages().GetLastMessageIds(20, true), -1);
    EXPECT_EQ(module->Messages().GetLastMessageIds(20, false), -1);

    module->Messages().SaveMessageInDb(Msg("bob", "ana", 17, kDelivered, "m17", 45010.0));
    EXPECT_EQ(module->Messages().GetUnreadMessageIds(20), "17");
    module->Messages().SaveMessageInDb(Msg("bob", "ana", 18, kDelivered, "m18", 45011.0));
    module->Messages().SaveMessageInDb(Msg("ana", "bob", 30, kDelivered, "own delivered", 45012.0));
    module->Messages().SaveMessageInDb(Msg("bob", "ana", 25, kDelivered, "m25", 45013.0));
    module->Messages().SaveMessageInDb(Msg("bob", "ana", 16, kRead, "read one", 45014.0));
    StoreForEve(Msg("bob", "eve", 99, kDelivered, "eve's unread"));

    EXPECT_EQ(module->Messages().GetUnreadCount(20), 3);
    EXPECT_EQ(module->Messages().GetUnreadMessageIds(20), "17,18,25");
    EXPECT_EQ(module->Messages().GetLastMessage(20), "own delivered") << "highest server id";

    // A queued message (negative server id, highest local id, older date).
    const int32_t queued =
        module->Messages().SaveMessageInDb(Msg("ana", "bob", -999, kSending, "queued", 44000.0));
    EXPECT_EQ(module->Messages().GetLastMessage(20), "own delivered");
    EXPECT_EQ(module->Messages().GetLastMessageIds(20, false), queued);
    EXPECT_EQ(module->Messages().GetLastMessageIds(20, true), -999);
    const KXMessage last = TdataTestPeer::GetLastTimeMessage(*module, 20);
    EXPECT_EQ(last.id_msg, queued);
    EXPECT_EQ(last.date, 44000.0) << "the highest local id wins even with an older date";
    EXPECT_EQ(last.receiver, "bob");
    EXPECT_EQ(last.sender, "");
    EXPECT_EQ(last.path_file, "");

    const auto page = module->Messages().GetConversationPage(20, 20, queued + 1);
    EXPECT_EQ(ServerIds(page), (std::vector<int32_t>{-999, 16, 25, 30, 18, 17}));
    EXPECT_EQ(page[1].sender, "bob");
    EXPECT_EQ(ServerIds(module->Messages().GetConversationPage(20, 2, queued)),
              (std::vector<int32_t>{16, 25}));
    EXPECT_TRUE(module->Messages().GetConversationPage(20, 20, page.back().id_msg).empty())
        << "bound at the oldest";
    EXPECT_TRUE(module->Messages().GetConversationPage(20, 0, queued + 1).empty());
    EXPECT_TRUE(module->Messages().GetConversationPage(20, -1, queued + 1).empty());
    EXPECT_TRUE(module->Messages().GetConversationPage(21, 20, queued + 1).empty());
}

// A stored status that is none of the known ones comes back as it was and is final: no mark moves
// it (the bubble keeps its picture for it, see BubbleStatus).
TEST_F(MessagesTest, AStatusNoneOfTheKnownOnesIsKeptAsItCame) {
    ASSERT_GT(module->Messages().SaveMessageInDb(Msg("ana", "bob", 40, MessageStatusFromStored(3), "odd")),
              0);
    const auto page = module->Messages().GetConversationPage(20, 20, 1 << 30);
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(StoredValue(page[0].status), 3);
    const auto moved = module->Messages().MoveMessageStatusForward(40, MessageStatus::Read);
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(StoredValue(moved->second), 3);
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM messages WHERE id_message = 40 AND status = 3"), 1);
}

TEST_F(MessagesTest, PagesOfALongConversation) {
    int32_t newest = 0;
    for (int i = 1; i <= 25; ++i)
        newest = module->Messages().SaveMessageInDb(Msg("bob", "ana", i, kRead, QString::number(i)));
    const auto page = module->Messages().GetConversationPage(20, 20, newest + 1);
    ASSERT_EQ(page.size(), 20u);
    EXPECT_EQ(page.front().id_message, 25);
    EXPECT_EQ(page.back().id_message, 6);
    const auto rest = module->Messages().GetConversationPage(20, 20, page.back().id_msg);
    ASSERT_EQ(rest.size(), 5u);
    EXPECT_EQ(rest.back().id_message, 1);
}
