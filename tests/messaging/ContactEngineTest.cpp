// The contact-list engine and friend requests between engines: request, accept, the shared key,
// repeated and parallel requests, delete, invite, and ids that never reach the store.
#include "data/ContactBook.h"
#include "tests/messaging/EngineFixture.h"

namespace enginetest {
namespace {

class ContactEngineTest : public EngineTest {};

TEST_F(ContactEngineTest, RequestsAreReportedOnceAcceptingOneListsThePairWithOneKey) {
    auto ana = Client("Ana");
    auto bob = Client("Bob");
    auto carol = Client("Carol");
    Start(*ana);
    Start(*bob);
    const int anaId = ana->client->id;
    const int bobId = bob->client->id;
    const int carolId = carol->client->id;

    ASSERT_EQ(ana->contacts().AddContact("Bob"), 0);
    ASSERT_EQ(carol->dm().Contacts().AddContact("Bob"), 0);  // from a client without engine
    // Ana lists Bob at once (awaiting him), with an inbox state. When the add itself listed him (and
    // not a polling pass that got there first), the move to the top follows his item.
    ASSERT_TRUE(PumpUntil([&] { return ana->view.listed.count(bobId) > 0; }));
    PumpFor(100ms);
    const auto& events = ana->view.events;
    const auto item = std::find(events.begin(), events.end(), "contact 0 bob");
    const auto top = std::find(events.begin(), events.end(), "top " + std::to_string(bobId));
    EXPECT_NE(item, events.end());
    if (top != events.end()) {
        EXPECT_LT(item, top);
    }
    EXPECT_TRUE(ana->conversations().GetInboxState(bobId).has_value());

    ASSERT_TRUE(PumpUntil([&] { return bob->view.requests.size() == 2; }));
    const int picturesBefore = Requests("GetContactData", "Contacto", "Ana");
    PumpFor(400ms);  // many polling passes see the same two requests
    EXPECT_EQ(bob->view.requestReports, 2);
    EXPECT_EQ(bob->view.requestCount, 2);
    EXPECT_EQ(Requests("GetContactData", "Contacto", "Ana"), picturesBefore) << "known request fetched again";
    EXPECT_GT(bob->view.requests[anaId].image.width(), 0);

    const auto request = bob->engine->notificationStore()->Get(anaId);
    ASSERT_TRUE(request.has_value());
    ASSERT_EQ(bob->contacts().AcceptContact(*request), 0);
    ASSERT_TRUE(PumpUntil([&] { return bob->view.listed.count(anaId) > 0 && bob->view.requestCount == 1; }));
    EXPECT_FALSE(bob->engine->notificationStore()->Exists(anaId));
    EXPECT_TRUE(bob->engine->notificationStore()->Exists(carolId));
    EXPECT_EQ(bob->view.requests.count(carolId), 1u);
    EXPECT_TRUE(bob->conversations().GetInboxState(anaId).has_value());

    // Both hold the same valid key; Ana's status pass learns that Bob accepted.
    const auto anaKey = ana->contacts().GetContactDna("bob");
    const auto bobKey = bob->contacts().GetContactDna("ana");
    ASSERT_TRUE(anaKey && bobKey);
    EXPECT_EQ(dna::ToBytes(*anaKey), dna::ToBytes(*bobKey));
    EXPECT_TRUE(PumpUntil([&] { return ana->contacts().GetContactById(bobId).statuscon == 1; }));
    // The records handed out are copies: changing one changes nothing listed.
    Contact copy = ana->contacts().GetContactById(bobId);
    copy.name = "changed";
    EXPECT_NE(ana->contacts().GetContactById(bobId).name, "changed");
    EXPECT_FALSE(ana->contacts().FindContactById(4242).has_value());
    EXPECT_EQ(ana->contacts().GetContactAt(99).id_server, -1);
    EXPECT_FALSE(ana->contacts().GetContactDna("nobody").has_value());

    // A refused add changes nothing.
    EXPECT_EQ(ana->contacts().AddContact("bob"), -10);
    EXPECT_EQ(ana->contacts().AddContact("nobody"), -8);
    PumpFor(100ms);
    EXPECT_EQ(ana->view.listed.size(), 1u);
    EXPECT_EQ(ana->contacts().GetContactsCount(), 1);
}

TEST_F(ContactEngineTest, DeleteLeavesTheListInviteTouchesNothing) {
    auto ana = Client("Ana");
    auto bob = Client("Bob");
    MakeContacts(*ana->client, *bob->client);
    Start(*ana);
    const int bobId = bob->client->id;
    ASSERT_TRUE(PumpUntil([&] { return ana->view.listed.count(bobId) > 0; }));

    EXPECT_FALSE(ana->contacts().DeleteContact("nobody"));  // refused: nothing reported
    EXPECT_TRUE(ana->contacts().DeleteContact("bob"));
    ASSERT_TRUE(PumpUntil([&] { return ana->view.deletedReports == 1; }));
    EXPECT_FALSE(ana->contacts().FindContactById(bobId).has_value());
    EXPECT_EQ(ana->contacts().GetContactsCount(), 0);
    EXPECT_EQ(ana->dm().Contacts().GetContactIDByNick("bob"), -1);

    EXPECT_EQ(ana->contacts().InviteUser("friend@example.test"), 0);
    EXPECT_EQ(ana->contacts().InviteUser("bob@example.test"), -7);  // has an account already
    EXPECT_EQ(service.WithState(
                  [](testsupport::ServiceState& s) { return s.invitations.count("friend@example.test"); }),
              1u);
    EXPECT_EQ(ana->contacts().GetContactsCount(), 0);
    PumpFor(200ms);
    EXPECT_EQ(ana->view.deletedReports, 1);
}

TEST_F(ContactEngineTest, AnIdThatNeverReachesTheStoreIsReloadedForOnceAndPicturesAreAskedOnce) {
    auto ana = Client("Ana");
    auto bob = Client("Bob");
    MakeContacts(*ana->client, *bob->client);
    const int bobId = bob->client->id;
    std::atomic<int> ghostStatus{3};
    // The status list also names a contact whose row can never be made here.
    service.Handle("GetStatusContacts", [&](testsupport::ServiceCall& c) {
        QJsonObject r = testsupport::ServiceReply(0);
        r["ncontacts"] = "2";
        r["0"] = QJsonObject{{"ID", QString::number(bobId)}, {"Status", "1"}};
        r["1"] = QJsonObject{{"ID", "424242"}, {"Status", QString::number(ghostStatus.load())}};
        (void)c;
        return r;
    });
    service.Handle("GetContactData", [](testsupport::ServiceCall&) { return testsupport::ServiceReply(-8); });
    service.ClearReceived();
    Start(*ana);
    PumpFor(600ms);  // some fifteen passes
    EXPECT_EQ(ana->contacts().ReloadsForUnknownIds(), 1u);
    EXPECT_EQ(Requests("GetContacts"), 2);  // the first load and one reload
    EXPECT_EQ(Requests("GetContactData", "Contacto", "bob"), 1);
    EXPECT_EQ(ana->view.listed.size(), 1u);

    ghostStatus = 1;  // its status changed: worth one more look
    ASSERT_TRUE(PumpUntil([&] { return ana->contacts().ReloadsForUnknownIds() == 2; }));
    PumpFor(300ms);
    EXPECT_EQ(ana->contacts().ReloadsForUnknownIds(), 2u);
    EXPECT_EQ(Requests("GetContactData", "Contacto", "bob"), 1);
}

}  // namespace
}  // namespace enginetest
