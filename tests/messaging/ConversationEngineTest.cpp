// Conversations between two engines: composing, the send queue and its statuses, receiving and
// classifying, read marks only for what is on screen, typing, restarts and stopping.
#include <QCoreApplication>
#include <thread>

#include "cipher/ZarnithtramasText.h"
#include "data/ChatMessages.h"
#include "tests/messaging/EngineFixture.h"
#include "tests/support/StrangerMessages.h"

namespace enginetest {
namespace {

class ConversationTest : public EngineTest {
  protected:
    void SetUp() override {
        ana = Client("Ana");
        bob = Client("Bob");
        MakeContacts(*ana->client, *bob->client);
        anaId = ana->client->id;
        bobId = bob->client->id;
        pairDna = *RowDna(*ana->client, "bob");
    }
    // Opens the conversation on screen, as a click on the contact's item does.
    void Open(EngineClient& c, int contactId) {
        c.view.shown = contactId;
        c.conversations().BuildInbox(contactId);
    }
    ComposeResult Compose(EngineClient& c, const QString& text) {
        return c.conversations().ComposeMessage(text);
    }
    bool HasStatus(EngineClient& c, const QString& text, int status) {
        const auto s = c.view.StatusesOf(text);
        return std::find(s.begin(), s.end(), status) != s.end();
    }
    int32_t StoredStatus(EngineClient& c, int contactId, const QString& text) {
        for (const KXMessage& m : Stored(c, contactId))
            if (m.content == text) return StoredValue(m.status);
        return -100;
    }
    int32_t ServerIdOf(EngineClient& c, int contactId, const QString& text) {
        for (const KXMessage& m : Stored(c, contactId))
            if (m.content == text) return m.id_message;
        return 0;
    }
    std::vector<QString> Texts(EngineClient& c, int contactId) {
        std::vector<QString> t;
        for (const KXMessage& m : Stored(c, contactId)) t.push_back(m.content);
        return t;
    }

    std::unique_ptr<EngineClient> ana, bob;
    int anaId = 0, bobId = 0;
    DNA pairDna;
};

TEST_F(ConversationTest, TextTravelsAndIsReadOnlyWhileShown) {
    Start(*ana);
    Start(*bob);
    Open(*ana, bobId);
    EXPECT_EQ(ana->view.events.back(),
              "inbox 1 empty " + std::to_string(bobId) + " ");  // accepted, no message

    ASSERT_EQ(Compose(*ana, "  uno \r\n"), ComposeResult::Composed);
    EXPECT_TRUE(ana->view.Shows("uno"));
    EXPECT_EQ(ana->view.lines[bobId], "uno");
    // Bob is on his list page: line and badge, nothing marked read.
    ASSERT_TRUE(PumpUntil([&] { return bob->view.lines[anaId] == "uno" && bob->view.badges[anaId] == 1; }));
    ASSERT_TRUE(PumpUntil([&] { return HasStatus(*ana, "uno", 1); }));
    EXPECT_EQ(ana->view.StatusesOf("uno"), (std::vector<int>{4, 0, 1}));
    PumpFor(200ms);
    EXPECT_FALSE(HasStatus(*ana, "uno", 2));

    // Bob opens the conversation: his badge clears and Ana sees "read".
    Open(*bob, anaId);
    EXPECT_EQ(bob->view.badges[anaId], 0);
    EXPECT_TRUE(bob->view.Shows("uno"));
    ASSERT_TRUE(PumpUntil([&] { return HasStatus(*ana, "uno", 2); }));
    EXPECT_EQ(StoredStatus(*ana, bobId, "uno"), 2);
    EXPECT_TRUE(PumpUntil([&] { return StoredStatus(*bob, anaId, "uno") == 2; }));

    // Bob switches to another tab; the conversation stays his current one but is not shown.
    bob->view.shown = -1;
    ASSERT_EQ(Compose(*ana, "dos"), ComposeResult::Composed);
    ASSERT_TRUE(PumpUntil([&] { return bob->view.badges[anaId] == 1 && HasStatus(*ana, "dos", 1); }));
    EXPECT_FALSE(bob->view.Shows("dos"));
    PumpFor(300ms);
    EXPECT_FALSE(HasStatus(*ana, "dos", 2)) << "read mark sent while not on screen";
    EXPECT_EQ(StoredStatus(*bob, anaId, "dos"), 1);

    // Back on the conversation: reopened, it is read; while shown, the next one is read on arrival.
    Open(*bob, anaId);
    ASSERT_TRUE(PumpUntil([&] { return HasStatus(*ana, "dos", 2); }));
    ASSERT_EQ(Compose(*ana, "tres"), ComposeResult::Composed);
    ASSERT_TRUE(PumpUntil([&] { return bob->view.Shows("tres") && HasStatus(*ana, "tres", 2); }));
    EXPECT_EQ(bob->view.badges[anaId], 0);
    EXPECT_EQ(Texts(*bob, anaId), (std::vector<QString>{"uno", "dos", "tres"}));

    // Bob answers; Ana, showing the conversation, gets the bubble.
    ASSERT_EQ(Compose(*bob, "vale"), ComposeResult::Composed);
    ASSERT_TRUE(PumpUntil([&] { return ana->view.Shows("vale") && HasStatus(*bob, "vale", 2); }));
}

// Each message that arrives is told to the screen once, shown or not; a conversation opened on its
// history, or opened again, tells nothing; the user's own messages are never told.
TEST_F(ConversationTest, EachArrivalIsToldOnceAndOpeningTellsNothing) {
    Start(*ana);
    Start(*bob);
    Open(*ana, bobId);
    const auto told = [](EngineClient& c) {
        std::vector<QString> texts;
        for (const KXMessage& m : c.view.arrivals) texts.push_back(m.sender + ": " + m.content);
        return texts;
    };
    const QString from = ana->client->name + ": ";
    // Bob on his list: told, not shown.
    ASSERT_EQ(Compose(*ana, "uno"), ComposeResult::Composed);
    ASSERT_TRUE(PumpUntil([&] { return bob->view.arrivals.size() == 1; }));
    EXPECT_FALSE(bob->view.Shows("uno"));
    // Bob opens the conversation, twice: its history is shown and not told.
    Open(*bob, anaId);
    Open(*bob, anaId);
    EXPECT_TRUE(bob->view.Shows("uno"));
    // Shown: told once, with its bubble.
    ASSERT_EQ(Compose(*ana, "dos"), ComposeResult::Composed);
    ASSERT_TRUE(PumpUntil([&] { return bob->view.Shows("dos"); }));
    // Not shown again, then shown: the catching up tells nothing more.
    bob->view.shown = -1;
    ASSERT_EQ(Compose(*ana, "tres"), ComposeResult::Composed);
    ASSERT_TRUE(PumpUntil([&] { return bob->view.badges[anaId] == 1; }));
    bob->view.shown = anaId;
    bob->conversations().ConversationVisible();
    EXPECT_TRUE(bob->view.Shows("tres"));
    // A last one marks the end: nothing was told twice before it.
    ASSERT_EQ(Compose(*ana, "cuatro"), ComposeResult::Composed);
    ASSERT_TRUE(PumpUntil([&] { return bob->view.Shows("cuatro"); }));
    EXPECT_EQ(told(*bob), (std::vector<QString>{from + "uno", from + "dos", from + "tres", from + "cuatro"}));
    EXPECT_TRUE(ana->view.arrivals.empty()) << "her own messages are no news to her";
}

// A read mark the service does not take (it is down, or refuses) is owed, not lost: it goes again
// on each pass until the service takes it, with the conversation still open and nothing reopened;
// only then does the row say read. Messages that came while the conversation was not shown are not
// swept into it.
TEST_F(ConversationTest, ReadMarksTheServiceDidNotTakeAreSentAgainUntilItDoes) {
    Start(*ana);
    Start(*bob);
    Open(*ana, bobId);
    Open(*bob, anaId);
    service.InjectFault("MarkMessageAsReaded", testsupport::Fault::Raw(503, "").Times(-1));
    ASSERT_EQ(Compose(*ana, "uno"), ComposeResult::Composed);
    ASSERT_TRUE(PumpUntil([&] { return bob->view.Shows("uno") && HasStatus(*ana, "uno", 1); }));
    EXPECT_TRUE(PumpUntil([&] { return Requests("MarkMessageAsReaded") >= 3; }, 3s)) << "not tried again";
    EXPECT_EQ(StoredStatus(*bob, anaId, "uno"), 1);

    // Bob steps away; what comes meanwhile is unread, and stays so while "uno"'s mark is retried.
    bob->view.shown = -1;
    ASSERT_EQ(Compose(*ana, "dos"), ComposeResult::Composed);
    ASSERT_TRUE(PumpUntil([&] { return bob->view.badges[anaId] == 1; }));
    service.ClearFaults();
    EXPECT_TRUE(PumpUntil([&] { return HasStatus(*ana, "uno", 2); }));
    EXPECT_TRUE(PumpUntil([&] { return StoredStatus(*bob, anaId, "uno") == 2; }));
    PumpFor(300ms);
    EXPECT_FALSE(HasStatus(*ana, "dos", 2)) << "a mark went for a message never shown";
    EXPECT_EQ(StoredStatus(*bob, anaId, "dos"), 1);

    // The marks of an opening the service refuses are owed the same way.
    service.InjectFault("MarkMessageAsReaded", testsupport::Fault::Raw(503, "").Times(2));
    Open(*bob, anaId);
    ASSERT_TRUE(PumpUntil([&] { return HasStatus(*ana, "dos", 2); }));
    EXPECT_TRUE(PumpUntil([&] { return StoredStatus(*bob, anaId, "dos") == 2; }));
    // Nothing owed is left: no further marks.
    PumpFor(200ms);
    const int marks = Requests("MarkMessageAsReaded");
    PumpFor(400ms);
    EXPECT_EQ(Requests("MarkMessageAsReaded"), marks);
}

TEST_F(ConversationTest, ComposingRefusesEmptyOverlongAndContactlessTexts) {
    Start(*ana);
    EXPECT_EQ(Compose(*ana, "hola"), ComposeResult::NoContact);
    Open(*ana, bobId);
    EXPECT_EQ(Compose(*ana, "  \r\n \n"), ComposeResult::Empty);
    EXPECT_EQ(Compose(*ana, QString(kMessageMaxTextUnits + 1, u'x')), ComposeResult::TooLong);
    EXPECT_TRUE(ana->view.area.empty());
    EXPECT_TRUE(Stored(*ana, bobId).empty());
    // The longest text goes through the cipher and arrives whole.
    const QString longest(kMessageMaxTextUnits, u'y');
    ASSERT_EQ(Compose(*ana, longest), ComposeResult::Composed);
    ASSERT_TRUE(PumpUntil([&] { return HasStatus(*ana, longest, 0); }));
    EXPECT_EQ(bob->dm().Messages().GetPendingMessages().messages.at(0).message.content, longest);
}

TEST_F(ConversationTest, QueuedWhileOfflineGoesInOrderOnceTheServiceIsBack) {
    Start(*ana);
    Open(*ana, bobId);
    service.InjectFault("SendMessage", testsupport::Fault::Raw(503, "").Times(-1));
    for (const char* t : {"one", "two", "three"}) ASSERT_EQ(Compose(*ana, t), ComposeResult::Composed);
    PumpFor(300ms);
    for (const char* t : {"one", "two", "three"})
        EXPECT_EQ(ana->view.StatusesOf(t), std::vector<int>{4}) << t;
    service.ClearFaults();
    ASSERT_TRUE(PumpUntil([&] { return HasStatus(*ana, "three", 0); }));
    EXPECT_EQ(ana->view.StatusesOf("one"), (std::vector<int>{4, 0}));
    EXPECT_EQ(Texts(*ana, bobId), (std::vector<QString>{"one", "two", "three"}));  // server ids in order
    const auto got = bob->dm().Messages().GetPendingMessages();
    ASSERT_EQ(got.messages.size(), 3u);
    EXPECT_EQ(got.messages[0].message.content, "one");
    EXPECT_EQ(got.messages[2].message.content, "three");
}

TEST_F(ConversationTest, ARefusedReceiverHoldsBackOnlyItsOwnMessages) {
    auto carol = Client("Carol");
    MakeContacts(*ana->client, *carol->client);
    const int carolId = carol->client->id;
    // Rows that can never go: a receiver that is no contact, and an empty text to Carol.
    KXMessage ghost;
    ghost.sender = ghost.owner = "Ana";
    ghost.receiver = "ghost";
    ghost.type = 1;
    ghost.status = MessageStatus::Sending;
    ghost.content = "to nobody";
    ghost.id_message = -999;
    ASSERT_GT(ana->dm().Messages().SaveMessageInDb(ghost), 0);
    KXMessage empty = ghost;
    empty.receiver = "carol";
    empty.content = "";
    empty.id_message = -1000;
    ASSERT_GT(ana->dm().Messages().SaveMessageInDb(empty), 0);
    // The service refuses messages to Bob for now.
    const auto setBob = [&](const char* state) {
        service.WithState([&](testsupport::ServiceState& s) {
            s.FindUser("Ana")->contacts["bob"]["state"] = QString::fromLatin1(state);
        });
    };
    setBob("requested");
    Start(*ana);
    Open(*ana, bobId);
    ASSERT_EQ(Compose(*ana, "b1"), ComposeResult::Composed);
    ASSERT_EQ(Compose(*ana, "b2"), ComposeResult::Composed);
    Open(*ana, carolId);
    ASSERT_EQ(Compose(*ana, "c1"), ComposeResult::Composed);
    ASSERT_TRUE(PumpUntil([&] { return HasStatus(*ana, "c1", 0); }));
    PumpFor(200ms);
    EXPECT_EQ(Requests("SendMessage", "Contacto", "ghost"), 0);
    EXPECT_EQ(Requests("SendMessage", "Contacto", "carol"), 1);  // the empty text never went
    const int bobTries = Requests("SendMessage", "Contacto", "bob");
    EXPECT_GT(bobTries, 1);
    EXPECT_EQ(StoredStatus(*ana, bobId, "b1"), 4);
    EXPECT_EQ(StoredStatus(*ana, bobId, "b2"), 4);

    setBob("accepted");
    ASSERT_TRUE(PumpUntil([&] { return StoredStatus(*ana, bobId, "b2") == 0; }));
    EXPECT_EQ(Texts(*ana, bobId), (std::vector<QString>{"b1", "b2"}));  // b1 got the lower server id
    EXPECT_EQ(Texts(*carol, anaId).size(), 0u);
    const auto got = carol->dm().Messages().GetPendingMessages();
    ASSERT_EQ(got.messages.size(), 1u);
    EXPECT_EQ(got.messages[0].message.content, "c1");
}

TEST_F(ConversationTest, UnderAMissingKeyNothingIsSentAndTheMessageShowsAsFailed) {
    RawSql(*ana, "UPDATE contacts SET dna = zeroblob(25036)");
    Start(*ana);
    Open(*ana, bobId);
    ASSERT_EQ(Compose(*ana, "secreto"), ComposeResult::NoKey);
    ASSERT_EQ(Compose(*ana, "otro"), ComposeResult::NoKey);
    PumpFor(300ms);
    EXPECT_EQ(Requests("SendMessage"), 0);
    // Kept queued (to go once the key is valid) but shown as failed, once, not left "sending".
    EXPECT_EQ(StoredStatus(*ana, bobId, "secreto"), 4);
    EXPECT_EQ(ana->view.StatusesOf("secreto"), (std::vector<int>{4, Shown(MessageStatus::NoKey)}));
    EXPECT_EQ(ana->view.StatusesOf("otro"), (std::vector<int>{4, Shown(MessageStatus::NoKey)}));
    EXPECT_FALSE(ana->contacts().GetContactDna("bob").has_value());
    // Reopened, it shows failed again.
    Open(*ana, bobId);
    ASSERT_EQ(ana->view.area.size(), 2u);
    EXPECT_EQ(ana->view.area.front()->statuses, (std::vector<int>{4, Shown(MessageStatus::NoKey)}));
}

TEST_F(ConversationTest, AStrangersFloodDoesNotHoldBackAContactsMessage) {
    Start(*bob);
    testsupport::QueueStrangerMessages(service, "Mallory", "Bob", 600);
    int32_t id = 0;
    ASSERT_EQ(ana->dm().Messages().SendMessage("bob", EncryptMessageText("still there?", &pairDna), &id), 0);
    ASSERT_TRUE(
        PumpUntil([&] { return bob->view.lines[anaId] == "still there?" && bob->view.badges[anaId] == 1; }));
    EXPECT_TRUE(PumpUntil([&] {
        return service.WithState(
            [](testsupport::ServiceState& s) { return s.FindUser("Bob")->messages.empty(); });
    }));
    Open(*bob, anaId);
    EXPECT_TRUE(bob->view.Shows("still there?"));
    // The stranger's messages are fetched once, not on every pass.
    const int fetches = Requests("GetPendingMessages");
    PumpFor(300ms);
    EXPECT_EQ(
        service.WithState([](testsupport::ServiceState& s) { return s.FindUser("Bob")->messages.size(); }),
        0u);
    // Still polling, with nothing held (a pass may take longer than the wait above on a busy machine).
    EXPECT_TRUE(PumpUntil([&] { return Requests("GetPendingMessages") > fetches; }, 5s));
}

TEST_F(ConversationTest, OnlyTheNewlyStoredMessagesOfABatchAreClassified) {
    Start(*bob);
    int32_t first = -1;
    ASSERT_EQ(ana->dm().Messages().SendMessage("bob", EncryptMessageText("uno", &pairDna), &first), 0);
    ASSERT_TRUE(PumpUntil([&] { return bob->view.badges[anaId] == 1; }));

    // Hold Bob's receiving while the batch forms: the first message offered again, two new ones.
    service.InjectFault("GetPendingMessages", testsupport::Fault::Raw(503, "").Times(-1));
    PumpFor(100ms);
    service.WithState([&](testsupport::ServiceState& s) {
        QJsonObject item = s.chatMessages[first];
        item["Owner"] = "Bob";
        s.FindUser("Bob")->messages.push_back(item);
    });
    int32_t id = 0;
    ASSERT_EQ(ana->dm().Messages().SendMessage("bob", EncryptMessageText("dos", &pairDna), &id), 0);
    ASSERT_EQ(ana->dm().Messages().SendMessage("bob", EncryptMessageText("tres", &pairDna), &id), 0);
    service.ClearFaults();
    ASSERT_TRUE(PumpUntil([&] { return bob->view.badges[anaId] == 3; }));
    EXPECT_EQ(bob->view.lines[anaId], "tres");
    PumpFor(200ms);
    EXPECT_EQ(bob->view.badges[anaId], 3);
    EXPECT_EQ(bob->conversations().GetInboxState(anaId)->unreadIds,
              QString::number(first) + "," + QString::number(id - 1) + "," + QString::number(id));
}

TEST_F(ConversationTest, StatusMarksOnlyMoveForward) {
    Start(*ana);
    Open(*ana, bobId);
    ASSERT_EQ(Compose(*ana, "hola"), ComposeResult::Composed);
    ASSERT_TRUE(PumpUntil([&] { return HasStatus(*ana, "hola", 0); }));
    const int32_t id = ServerIdOf(*ana, bobId, "hola");
    ASSERT_GT(id, 0);
    const auto note = [&](int type) {
        QueueNotification("Ana", QJsonObject{{"Type", QString::number(type)},
                                             {"ID", QString::number(900 + type)},
                                             {"Data", QJsonObject{{"ID", QString::number(id)}}}});
    };
    note(2);  // delivered and read in one batch
    note(3);
    ASSERT_TRUE(PumpUntil([&] { return HasStatus(*ana, "hola", 2); }));
    EXPECT_EQ(StoredStatus(*ana, bobId, "hola"), 2);
    note(2);  // a late delivered
    ASSERT_TRUE(PumpUntil([&] {
        return service.WithState(
            [](testsupport::ServiceState& s) { return s.FindUser("Ana")->notifications.empty(); });
    }));
    PumpFor(150ms);
    EXPECT_EQ(StoredStatus(*ana, bobId, "hola"), 2);
    EXPECT_EQ(ana->view.StatusesOf("hola"), (std::vector<int>{4, 0, 1, 2}));
    // Reopened from the store, the bubble shows read.
    Open(*ana, bobId);
    EXPECT_EQ(ana->view.area.back()->statuses, std::vector<int>{2});
}

TEST_F(ConversationTest, StoreRefusalsAreShownAndASentMessageIsNeverSentTwice) {
    Start(*ana);
    Open(*ana, bobId);
    // A row the store will not take.
    RawSql(*ana,
           "CREATE TRIGGER refuse_insert BEFORE INSERT ON messages WHEN NEW.status = 4 "
           "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_EQ(Compose(*ana, "perdido"), ComposeResult::NotStored);
    EXPECT_EQ(ana->view.StatusesOf("perdido"), std::vector<int>{Shown(MessageStatus::NotStored)});
    RawSql(*ana, "DROP TRIGGER refuse_insert");

    // The send succeeds but the server id cannot be stored: never sent again, stored later.
    RawSql(*ana,
           "CREATE TRIGGER refuse_id BEFORE UPDATE OF id_message ON messages "
           "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    ASSERT_EQ(Compose(*ana, "una vez"), ComposeResult::Composed);
    ASSERT_TRUE(PumpUntil([&] { return HasStatus(*ana, "una vez", 0); }));
    ASSERT_TRUE(PumpUntil(
        [&] { return bob->dm().Messages().GetPendingMessages().messages.size() == 1; }));  // delivered
    PumpFor(400ms);
    EXPECT_EQ(Requests("SendMessage"), 1);
    EXPECT_EQ(StoredStatus(*ana, bobId, "una vez"), 4);
    RawSql(*ana, "DROP TRIGGER refuse_id");
    // The kept id is stored, and the delivered mark that came meanwhile is applied.
    ASSERT_TRUE(PumpUntil([&] { return StoredStatus(*ana, bobId, "una vez") == 1; }));
    EXPECT_GT(ServerIdOf(*ana, bobId, "una vez"), 0);
    EXPECT_TRUE(PumpUntil([&] { return HasStatus(*ana, "una vez", 1); }));
    EXPECT_EQ(Requests("SendMessage"), 1);
}

TEST_F(ConversationTest, TypingShowsAndThenGivesTheLineBack) {
    Start(*ana);
    int32_t id = 0;
    ASSERT_EQ(bob->dm().Messages().SendMessage("ana", EncryptMessageText("hola", &pairDna), &id), 0);
    ASSERT_TRUE(PumpUntil([&] { return ana->view.lines[bobId] == "hola"; }));
    ASSERT_EQ(bob->dm().Messages().ImWritting("ana"), 0);
    ASSERT_TRUE(PumpUntil([&] { return ana->view.lines[bobId] == "Writing ..."; }));
    EXPECT_TRUE(ana->engine->typingManager()->IsTyping(bobId));
    PumpFor(200ms);  // well within the expiry
    EXPECT_EQ(ana->view.lines[bobId], "Writing ...");
    clockOffsetDays = 9.0 / 86400;
    ASSERT_TRUE(PumpUntil([&] { return ana->view.lines[bobId] == "hola"; }));
    EXPECT_FALSE(ana->engine->typingManager()->IsTyping(bobId));
}

TEST_F(ConversationTest, TypingOffGivesTheUserNameBackWhenThereIsNoMessageYet) {
    Start(*ana);
    ASSERT_EQ(bob->dm().Messages().ImWritting("ana"), 0);
    ASSERT_TRUE(PumpUntil([&] { return ana->view.lines[bobId] == "Writing ..."; }));
    clockOffsetDays = 9.0 / 86400;
    ASSERT_TRUE(PumpUntil([&] { return ana->view.lines[bobId] != "Writing ..."; }));
    EXPECT_EQ(ana->view.lines[bobId], "@bob");
    EXPECT_FALSE(ana->engine->typingManager()->IsTyping(bobId));
}

TEST_F(ConversationTest, ARestartSendsWhatTheLastRunLeftQueued) {
    service.InjectFault("SendMessage", testsupport::Fault::Raw(503, "").Times(-1));
    Start(*ana);
    Open(*ana, bobId);
    ASSERT_EQ(Compose(*ana, "pendiente"), ComposeResult::Composed);
    PumpFor(150ms);
    ana->engine->Stop();
    ana->engine.reset();
    service.ClearFaults();
    ana->view = Recorder();
    Start(*ana);
    ASSERT_TRUE(PumpUntil([&] { return StoredStatus(*ana, bobId, "pendiente") == 0; }));
    EXPECT_EQ(service.WithState([](testsupport::ServiceState& s) { return s.chatMessages.size(); }), 1u);
    EXPECT_EQ(ana->view.lines[bobId], "pendiente");
}

TEST_F(ConversationTest, OpeningShowsTheNewestPageWithDaySeparatorsAndClearingEmptiesIt) {
    // 25 stored messages over two days, the last three still unsent.
    for (int i = 0; i < 25; ++i) {
        KXMessage m;
        m.sender = i % 2 ? "Bob" : "Ana";
        m.owner = "Ana";
        m.receiver = i % 2 ? "Ana" : "Bob";
        m.type = 1;
        m.status = i >= 22 ? MessageStatus::Sending : MessageStatus::Read;
        m.content = "m" + QString::number(i);
        m.id_message = i >= 22 ? -999 - (i - 22) : 100 + i;
        m.date = 46000.5 + (i < 15 ? 0 : 1);
        ASSERT_GT(ana->dm().Messages().SaveMessageInDb(m), 0);
    }
    // The three stay unsent while the page is read: a send would give one of them the service's next
    // id, which here is lower than the stored ones, and move it to the front of the page.
    service.InjectFault("SendMessage", testsupport::Fault::Raw(503, "").Times(-1));
    Start(*ana);
    // The page reports the contact's relation as the engine's contact list has it: the list is read
    // from the service after the start, so the page is opened once it knows bob has accepted.
    ASSERT_TRUE(PumpUntil([&] { return ana->contacts().GetContactById(bobId).statuscon == 1; }));
    Open(*ana, bobId);
    ASSERT_EQ(ana->view.area.size(), 20u);
    EXPECT_EQ(ana->view.area.front()->message.content, "m5");
    EXPECT_EQ(ana->view.area[16]->message.content, "m21");
    EXPECT_EQ(ana->view.area.back()->message.content, "m22");  // unsent last, newest of them first
    EXPECT_EQ(ana->view.dateRects, 2);
    EXPECT_EQ(ana->view.badges[bobId], 0);

    ana->conversations().ClearConversation();
    EXPECT_TRUE(ana->view.area.empty());
    EXPECT_TRUE(Stored(*ana, bobId).empty());
    EXPECT_EQ(ana->view.events.back(), "inbox 1 empty " + std::to_string(bobId) + " ");
}

TEST_F(ConversationTest, EnginesStopWhileTheirThreadsWaitForTheGuiThread) {
    Start(*ana);
    Start(*bob);
    Open(*ana, bobId);
    Open(*bob, anaId);
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(Compose(*ana, "ping " + QString::number(i)), ComposeResult::Composed);
        ASSERT_EQ(Compose(*bob, "pong " + QString::number(i)), ComposeResult::Composed);
    }
    // The GUI thread is busy: every engine thread that reaches a hand-over waits for it.
    std::this_thread::sleep_for(300ms);
    ana->engine->Stop();
    // The other one from a worker thread while the GUI thread keeps its loop turning.
    std::atomic<bool> stopped{false};
    std::thread stopper([&] {
        bob->engine->Stop();
        stopped = true;
    });
    // A stop that waited on a GUI thread that waits on it would never end.
    EXPECT_TRUE(PumpUntil([&] { return stopped.load(); }, 60s));
    stopper.join();
    EXPECT_EQ(ana->engine->conversationsEngine(), nullptr);
    // Nothing runs after the stop: no report reaches the screens any more.
    const size_t anaEvents = ana->view.events.size();
    PumpFor(200ms);
    EXPECT_EQ(ana->view.events.size(), anaEvents);
}

}  // namespace
}  // namespace enginetest
