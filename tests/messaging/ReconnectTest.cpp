// A contact who deletes the user and adds them again: the new pair key is the one in memory at once
// on both sides, texts refused meanwhile say why and go once the two are connected again, and a
// text that cannot be decrypted is shown as such and never marked read for its sender.
#include "cipher/ZarnithtramasText.h"
#include "data/ChatMessages.h"
#include "tests/messaging/EngineFixture.h"
#include "tests/support/TestDna.h"

namespace enginetest {
namespace {

class ReconnectTest : public EngineTest {
  protected:
    void SetUp() override {
        ana = Client("Ana");
        bob = Client("Bob");
        MakeContacts(*ana->client, *bob->client);
        anaId = ana->client->id;
        bobId = bob->client->id;
    }
    void Open(EngineClient& c, int contactId) {
        c.view.shown = contactId;
        c.conversations().BuildInbox(contactId);
    }
    bool Showed(EngineClient& c, const QString& text, MessageStatus status) {
        const auto s = c.view.StatusesOf(text);
        return std::find(s.begin(), s.end(), Shown(status)) != s.end();
    }
    std::optional<KXMessage> StoredText(EngineClient& c, int contactId, const QString& text) {
        for (const KXMessage& m : Stored(c, contactId))
            if (m.content == text) return m;
        return std::nullopt;
    }
    // Whether any read mark the service got names this server id.
    bool MarkedRead(int32_t serverId) {
        for (const auto& r : service.ReceivedFor("MarkMessageAsReaded"))
            for (const QString& id : r.json.value("IDS").toString().split(u','))
                if (id == QString::number(serverId)) return true;
        return false;
    }
    // A text from Ana to Bob sent past the engine, encrypted under key.
    int32_t RawText(const QString& text, const DNA& key) {
        int32_t id = 0;
        EXPECT_EQ(ana->dm().Messages().SendMessage("bob", EncryptMessageText(text, &key), &id), 0);
        return id;
    }

    std::unique_ptr<EngineClient> ana, bob;
    int anaId = 0, bobId = 0;
};

TEST_F(ReconnectTest, DeletedAndAddedAgainTheNewKeyServesBothSidesAtOnce) {
    const DNA oldKey = *RowDna(*ana->client, "bob");
    Start(*ana);
    Start(*bob);
    Open(*ana, bobId);

    // Bob deletes Ana; Ana is not told and writes on. The service refuses her text: it says so on
    // its bubble and stays queued.
    ASSERT_TRUE(bob->contacts().DeleteContact("ana"));
    ASSERT_EQ(ana->conversations().ComposeMessage("hola"), ComposeResult::Composed);
    ASSERT_TRUE(PumpUntil([&] { return Showed(*ana, "hola", MessageStatus::NotConnected); }));
    PumpFor(150ms);  // several passes: it stays refused, shown once
    EXPECT_EQ(ana->view.StatusesOf("hola"), (std::vector<int>{4, Shown(MessageStatus::NotConnected)}));
    EXPECT_EQ(StoredValue(StoredText(*ana, bobId, "hola")->status), StoredValue(MessageStatus::Sending));
    // A text composed while refused shows the reason at once.
    ASSERT_EQ(ana->conversations().ComposeMessage("sigues?"), ComposeResult::Composed);
    EXPECT_EQ(ana->view.StatusesOf("sigues?"), (std::vector<int>{4, Shown(MessageStatus::NotConnected)}));

    // Bob adds Ana again and she accepts: both hold the pair's new key in memory at once.
    ASSERT_EQ(bob->contacts().AddContact("ana"), 0);
    ASSERT_TRUE(PumpUntil([&] { return ana->engine->notificationStore()->Get(bobId).has_value(); }));
    ASSERT_EQ(ana->contacts().AcceptContact(*ana->engine->notificationStore()->Get(bobId)), 0);
    const auto anaKey = ana->contacts().GetContactDna("bob");
    const auto bobKey = bob->contacts().GetContactDna("ana");
    ASSERT_TRUE(anaKey && bobKey);
    EXPECT_EQ(dna::ToBytes(*anaKey), dna::ToBytes(*bobKey));
    EXPECT_NE(dna::ToBytes(*anaKey), dna::ToBytes(oldKey));
    EXPECT_EQ(dna::ToBytes(*anaKey), dna::ToBytes(*RowDna(*ana->client, "bob")));

    // What waited goes now, under the new key, and so does what she writes next.
    ASSERT_EQ(ana->conversations().ComposeMessage("otra vez"), ComposeResult::Composed);
    const std::vector<QString> texts{"hola", "sigues?", "otra vez"};
    ASSERT_TRUE(PumpUntil([&] {
        for (const QString& t : texts)
            if (!StoredText(*bob, anaId, t)) return false;
        return true;
    })) << "Bob could not read what Ana sent";
    EXPECT_FALSE(StoredText(*bob, anaId, kInvalidMessageText).has_value());

    // Bob reads them: Ana's marks turn to read, for these texts.
    Open(*bob, anaId);
    for (const QString& t : texts) EXPECT_TRUE(bob->view.Shows(t)) << t.toStdString();
    ASSERT_TRUE(PumpUntil([&] {
        for (const QString& t : texts)
            if (StoredValue(StoredText(*ana, bobId, t)->status) != StoredValue(MessageStatus::Read))
                return false;
        return true;
    }));
    EXPECT_TRUE(PumpUntil([&] {
        for (const QString& t : texts)
            if (!Showed(*ana, t, MessageStatus::Read)) return false;
        return true;
    }));
}

TEST_F(ReconnectTest, ATextThatCannotBeDecryptedIsShownSoAndNeverMarkedRead) {
    const DNA pairKey = *RowDna(*ana->client, "bob");
    const DNA otherKey = testsupport::MakeDna(77);
    Start(*bob);
    Open(*bob, anaId);

    // While the conversation is on screen: the readable text is marked read, the other is shown as
    // not decrypted and its sender never hears "read".
    const int32_t bad = RawText("secreto", otherKey);
    const int32_t good = RawText("legible", pairKey);
    ASSERT_TRUE(PumpUntil([&] { return bob->view.Shows("legible") && MarkedRead(good); }));
    EXPECT_TRUE(bob->view.Shows(":message_undecryptable:"));
    EXPECT_FALSE(bob->view.Shows(kInvalidMessageText));
    // The store keeps the failure text; here it counts as seen.
    const auto kept = StoredText(*bob, anaId, kInvalidMessageText);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->id_message, bad);
    EXPECT_EQ(StoredValue(kept->status), StoredValue(MessageStatus::Read));

    // Arriving while Bob is on the list: the line says it could not be decrypted; opening the
    // conversation clears the badge and marks only the readable one.
    bob->view.shown = -1;
    const int32_t bad2 = RawText("otro secreto", otherKey);
    ASSERT_TRUE(PumpUntil([&] { return bob->view.badges[anaId] == 1; }));
    EXPECT_EQ(bob->view.lines[anaId], ":message_undecryptable:");
    const int32_t good2 = RawText("otra legible", pairKey);
    ASSERT_TRUE(PumpUntil([&] { return bob->view.badges[anaId] == 2; }));
    Open(*bob, anaId);
    EXPECT_EQ(bob->view.badges[anaId], 0);
    ASSERT_TRUE(PumpUntil([&] { return MarkedRead(good2); }));
    PumpFor(150ms);
    EXPECT_FALSE(MarkedRead(bad));
    EXPECT_FALSE(MarkedRead(bad2));
    EXPECT_EQ(bob->dm().Messages().GetUnreadCount(anaId), 0);
    for (const int32_t id : {bad, bad2}) {
        const auto item = service.WithState([&](testsupport::ServiceState& s) { return s.HistoryItem(id); });
        ASSERT_TRUE(item.has_value());
        EXPECT_NE(item->value("Status").toString(), "2") << id;
    }
}

}  // namespace
}  // namespace enginetest
