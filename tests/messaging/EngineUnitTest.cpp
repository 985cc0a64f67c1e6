// The engine's parts on their own: the contact list container, the display order of a page, text
// trimming, the friend-request store, forward-only status marks and the typing indicator's clock.
#include <QDateTime>
#include <QLocale>

#include "data/ChatMessages.h"
#include "tests/messaging/EngineFixture.h"

namespace enginetest {
namespace {

Contact Named(int id, const QString& nick) {
    Contact c;
    c.id_server = id;
    c.nick = nick;
    return c;
}

TEST(LinkedListTest, AppendsCopiesFindsAndRemovesById) {
    LinkedList list;
    EXPECT_EQ(list.Get(0), nullptr);
    EXPECT_EQ(list.Get(-1), nullptr);
    Contact a = Named(7, "ana");
    a.image = QImage(4, 4, QImage::Format_RGB32);
    a.image.fill(Qt::red);
    list.Append(a);
    list.Append(Named(8, "bob"));
    list.Append(Named(9, "carol"));
    a.image.fill(Qt::blue);  // the list holds its own copy
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Get(0)->contact.image.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(list.Get(2)->contact.nick, "carol");
    EXPECT_EQ(list.Get(3), nullptr);
    EXPECT_EQ(list.FindById(8)->contact.nick, "bob");
    EXPECT_TRUE(list.RemoveById(8));
    EXPECT_FALSE(list.RemoveById(8));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Get(1)->contact.nick, "carol");
    EXPECT_TRUE(list.RemoveById(7));  // the head
    EXPECT_EQ(list.Get(0)->contact.nick, "carol");
}

TEST(OrderConversationTest, SentAndReceivedByServerIdThenUnsentInPageOrder) {
    // A page as the store gives it: newest local id first.
    std::vector<KXMessage> page;
    for (int id : {-1000, 30, -999, 12, 30, 5}) {
        KXMessage m;
        m.id_message = id;
        m.content = QString::number(id) + "#" + QString::number(page.size());
        page.push_back(m);
    }
    KXConversations::OrderConversation(page);
    std::vector<QString> order;
    for (const auto& m : page) order.push_back(m.content);
    EXPECT_EQ(order, (std::vector<QString>{"5#5", "12#3", "30#1", "30#4", "-1000#0", "-999#2"}));
}

TEST(TrimMessageTextTest, OnlySpacesAndLineBreaksAtTheEnds) {
    const std::pair<QString, QString> cases[] = {
        {"  hola \r\n", "hola"}, {" \r\n \n", ""}, {"a  b", "a  b"}, {"\tx\t", "\tx\t"}, {"", ""}};
    for (const auto& [in, out] : cases) EXPECT_EQ(TrimMessageText(in), out) << in.toStdString();
}

TEST(FriendRequestStoreTest, OneReportPairPerRequestAndNoneForUnknownIds) {
    Recorder view;
    KXNotification store(view);
    EXPECT_TRUE(store.Push(Named(5, "eve")));
    EXPECT_FALSE(store.Push(Named(5, "eve")));  // the same request seen again
    EXPECT_TRUE(store.Push(Named(6, "fred")));
    EXPECT_FALSE(store.Erase(99));
    EXPECT_FALSE(store.Get(99).has_value());
    ASSERT_TRUE(store.Get(5).has_value());
    EXPECT_EQ(store.Get(5)->nick, "eve");
    ASSERT_TRUE(PumpUntil([&] { return view.requestReports == 2; }));
    EXPECT_EQ(view.requestCount, 2);
    EXPECT_TRUE(store.Erase(5));
    EXPECT_FALSE(store.Exists(5));
    ASSERT_TRUE(PumpUntil([&] { return view.requestReports == 3; }));
    EXPECT_EQ(view.requestCount, 1);
    EXPECT_EQ(view.requests.size(), 1u);
    EXPECT_TRUE(store.Push(Named(5, "eve")));  // asked again after the erase
    ASSERT_TRUE(PumpUntil([&] { return view.requestReports == 4; }));
    PumpFor(50ms);
    EXPECT_EQ(view.requestReports, 4);
    EXPECT_EQ(view.events,
              (std::vector<std::string>{"request 0 5", "request 0 6", "request 1 5", "request 0 5"}));
    store.Stop();
    EXPECT_EQ(view.offGuiCalls, 0);
}

using StoreOnlyTest = EngineTest;

TEST_F(StoreOnlyTest, StatusOfAnOwnMessageOnlyMovesForward) {
    auto ana = Client("Ana");
    constexpr MessageStatus sending = MessageStatus::Sending, sent = MessageStatus::Sent,
                            delivered = MessageStatus::Delivered, read = MessageStatus::Read;
    struct Case {
        MessageStatus from, to, expected;
    } cases[] = {{sending, sent, sent}, {sent, delivered, delivered}, {delivered, read, read},
                 {sent, read, read},    {read, delivered, read},      {delivered, sent, delivered},
                 {read, sent, read},    {sent, sending, sent},        {sending, read, read}};
    int serverId = 700;
    for (const Case& c : cases) {
        KXMessage m;
        m.sender = m.owner = "Ana";
        m.receiver = "nobody";
        m.type = 1;
        m.content = "x";
        m.status = c.from;
        m.id_message = ++serverId;
        const int32_t local = ana->dm().Messages().SaveMessageInDb(m);
        ASSERT_GT(local, 0);
        const auto r = ana->dm().Messages().MoveMessageStatusForward(serverId, c.to);
        ASSERT_TRUE(r.has_value()) << StoredValue(c.from) << "->" << StoredValue(c.to);
        EXPECT_EQ(r->first, local);
        EXPECT_EQ(r->second, c.expected) << StoredValue(c.from) << "->" << StoredValue(c.to);
    }
    EXPECT_FALSE(ana->dm().Messages().MoveMessageStatusForward(99999, MessageStatus::Delivered).has_value());
    EXPECT_FALSE(ana->dm()
                     .Messages()
                     .MoveMessageStatusForward(serverId, MessageStatusFromStored(3))
                     .has_value());  // no such status
    EXPECT_TRUE(ana->dm().Messages().EnsureChatIndexes());
    EXPECT_TRUE(ana->dm().Messages().EnsureChatIndexes());
}

TEST_F(StoreOnlyTest, TypingIndicatorFollowsTheClockAndIgnoresStrangersAndStaleNotices) {
    auto ana = Client("Ana");
    auto bob = Client("Bob");
    MakeContacts(*ana->client, *bob->client);
    const int bobId = bob->client->id;
    std::vector<std::pair<int, bool>> reports;
    chatengine::EngineTiming t = Timing();
    t.typingSweep = 1h;  // swept by hand below
    ImWrittingMgr typing(
        ana->dm(), [&](int id, bool on) { reports.emplace_back(id, on); }, t);

    const auto notice = [](const QString& who, double secondsAgo) {
        const QDateTime at =
            QDateTime::currentDateTimeUtc().addMSecs(static_cast<qint64>(-secondsAgo * 1000));
        const QString gmt = QLocale::c().toString(at, "ddd, dd MMM yyyy hh:mm:ss") + " GMT";
        return ImWritingNotification(1, QString(R"({"Contact":"%1","Date":"%2"})").arg(who, gmt));
    };
    const auto strangers = notice("Mallory", 0);
    typing.Update(&strangers);
    const auto stale = notice("Bob", 30);
    typing.Update(&stale);
    EXPECT_TRUE(reports.empty());

    const auto fresh = notice("Bob", 1);
    typing.Update(&fresh);
    EXPECT_EQ(reports, (std::vector<std::pair<int, bool>>{{bobId, true}}));
    typing.Sweep();
    EXPECT_TRUE(typing.IsTyping(bobId));  // 1 to 2 s old
    clockOffsetDays = 4.5 / 86400;
    typing.Sweep();
    EXPECT_TRUE(typing.IsTyping(bobId));  // 5.5 to 6.5 s: whole seconds below 7
    clockOffsetDays = 6.0 / 86400;
    typing.Sweep();
    EXPECT_FALSE(typing.IsTyping(bobId));
    EXPECT_EQ(reports, (std::vector<std::pair<int, bool>>{{bobId, true}, {bobId, false}}));
    typing.Stop();
}

}  // namespace
}  // namespace enginetest
