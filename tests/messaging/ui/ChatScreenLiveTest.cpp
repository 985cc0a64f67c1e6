// The chat screen against the loopback service, with a second client's screen on the other side:
// messages shown as they arrive, read marks only while the conversation is on screen, delivery
// marks, typing notices and day separators.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>
#include <QTest>

#include "cipher/ZarnithtramasText.h"
#include "data/ChatMessages.h"
#include "data/Udatamodule.h"
#include "platform/DayCount.h"
#include "shell/Ufrmmain.h"
#include "tests/messaging/ui/ChatScreenFixture.h"

namespace chatscreen {
namespace {

int StatusOf(TframeContactos& s, const QString& text) {
    TMessageRect* b = BubbleWithText(s, text);
    return b != nullptr ? StoredValue(b->Status()) : -100;
}

class ChatScreenLive : public ChatScreenTest {
  protected:
    void SetUp() override {
        alice = NewClient("alice");
        bob = NewClient("bob");
        MakeContacts(*alice, *bob);
    }
};

TEST_F(ChatScreenLive, MessagesArriveOnScreenAndAreMarkedReadOnlyWhileShown) {
    StartScreen(*alice);
    StartPeer(*bob);
    Open(*screen, bob->id);
    Open(*peer, alice->id);
    EXPECT_EQ(Control<QLabel>(screen, "lblContactNameTitle")->text(), QStringLiteral("bob Display"));
    EXPECT_TRUE(
        Control<QFrame>(screen, "rctSendMessageSection")->isVisibleTo(Control<QWidget>(screen, "tiInbox")));

    // Shown: the message appears, and its sender sees it delivered and then read.
    Type(*peer, QStringLiteral("hello alice"));
    peer->btnSendMessageClick();
    EXPECT_TRUE(Control<QPlainTextEdit>(peer, "mmMsgToSend")->toPlainText().isEmpty());
    ASSERT_TRUE(PumpUntil([&] { return BubbleWithText(*screen, QStringLiteral("hello alice")) != nullptr; }));
    EXPECT_FALSE(BubbleWithText(*screen, QStringLiteral("hello alice"))->AlignedRight());
    ASSERT_TRUE(PumpUntil([&] { return StatusOf(*peer, QStringLiteral("hello alice")) == 2; }));
    EXPECT_TRUE(BubbleWithText(*peer, QStringLiteral("hello alice"))->AlignedRight());

    // Not shown (back on the list): delivered, counted on the badge, not read.
    screen->btnBackClick();
    const int marksBefore = CountRequests(service, "MarkMessageAsReaded");
    Type(*peer, QStringLiteral("are you there"));
    peer->btnSendMessageClick();
    ASSERT_TRUE(PumpUntil([&] { return ItemLine(*screen, bob->id) == QStringLiteral("are you there"); }));
    ASSERT_TRUE(PumpUntil([&] { return StatusOf(*peer, QStringLiteral("are you there")) == 1; }));
    EXPECT_FALSE(ItemBadge(*screen, bob->id)->isHidden());
    PumpFor(400ms);
    EXPECT_EQ(StatusOf(*peer, QStringLiteral("are you there")), 1);
    EXPECT_EQ(CountRequests(service, "MarkMessageAsReaded"), marksBefore);

    // Opening it again reads it.
    Open(*screen, bob->id);
    EXPECT_TRUE(ItemBadge(*screen, bob->id)->isHidden());
    EXPECT_NE(BubbleWithText(*screen, QStringLiteral("are you there")), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return StatusOf(*peer, QStringLiteral("are you there")) == 2; }));

    // An answer typed and sent with Enter goes the other way, through sent and read.
    QTest::keyClicks(Control<QPlainTextEdit>(screen, "mmMsgToSend"), QStringLiteral("yes, here"));
    QTest::keyClick(Control<QPlainTextEdit>(screen, "mmMsgToSend"), Qt::Key_Return);
    EXPECT_TRUE(Control<QPlainTextEdit>(screen, "mmMsgToSend")->toPlainText().isEmpty());
    TMessageRect* mine = BubbleWithText(*screen, QStringLiteral("yes, here"));
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(mine->AlignedRight());
    EXPECT_EQ(ListOrder(*screen).front(), bob->id);
    ASSERT_TRUE(PumpUntil([&] { return BubbleWithText(*peer, QStringLiteral("yes, here")) != nullptr; }));
    ASSERT_TRUE(PumpUntil([&] { return StatusOf(*screen, QStringLiteral("yes, here")) == 2; }));
}

TEST_F(ChatScreenLive, AConversationHiddenAndShownAgainCatchesUpAndMarksRead) {
    StartScreenInWindow(*alice);
    StartPeer(*bob);
    Open(*screen, bob->id);
    Open(*peer, alice->id);
    TfrmMain* w = shell->window.get();
    struct Case {
        const char* name;
        std::function<void()> hide;
        std::function<void()> show;
    };
    const Case cases[] = {
        {"another screen of the main window",
         [&] { Part<QStackedWidget>(w, "tcMainModules")->setCurrentWidget(Part<QWidget>(w, "tiEncDec")); },
         [&] { Part<QStackedWidget>(w, "tcMainModules")->setCurrentWidget(Part<QWidget>(w, "tiContacts")); }},
        {"window minimised", [&] { w->showMinimized(); }, [&] { w->showNormal(); }},
        {"window hidden", [&] { w->hide(); }, [&] { w->show(); }},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++round;
        const QString first = QStringLiteral("first %1").arg(round);
        const QString second = QStringLiteral("second %1").arg(round);
        c.hide();
        PumpFor(50ms);
        ASSERT_FALSE(screen->IsConversationShown(bob->id));
        const int marksBefore = CountRequests(service, "MarkMessageAsReaded");
        for (const QString& t : {first, second}) {
            Type(*peer, t);
            peer->btnSendMessageClick();
        }
        ASSERT_TRUE(PumpUntil([&] { return StatusOf(*peer, second) == 1 && StatusOf(*peer, first) == 1; }));
        ASSERT_TRUE(PumpUntil([&] { return !ItemBadge(*screen, bob->id)->isHidden(); }));
        PumpFor(200ms);
        EXPECT_EQ(CountRequests(service, "MarkMessageAsReaded"), marksBefore);
        EXPECT_EQ(StatusOf(*peer, first), 1);

        c.show();
        // Shown again: both bubbles on the open page, the badge gone, the sender sees them read.
        ASSERT_TRUE(PumpUntil([&] {
            return BubbleWithText(*screen, first) != nullptr && BubbleWithText(*screen, second) != nullptr;
        }));
        EXPECT_TRUE(ItemBadge(*screen, bob->id)->isHidden());
        ASSERT_TRUE(PumpUntil([&] { return StatusOf(*peer, first) == 2 && StatusOf(*peer, second) == 2; }));
        // And the next one, arriving while shown, is read at once as before.
        const QString third = QStringLiteral("third %1").arg(round);
        Type(*peer, third);
        peer->btnSendMessageClick();
        ASSERT_TRUE(PumpUntil(
            [&] { return BubbleWithText(*screen, third) != nullptr && StatusOf(*peer, third) == 2; }));
    }
}

TEST_F(ChatScreenLive, AnOverlongTextStaysInTheEditorWithItsReason) {
    StartScreenInWindow(*alice);
    Open(*screen, bob->id);
    auto* editor = Control<QPlainTextEdit>(screen, "mmMsgToSend");
    const QString text(kMessageMaxTextUnits + 1, u'x');
    editor->setPlainText(text);
    screen->btnSendMessageClick();
    EXPECT_EQ(editor->toPlainText(), text);
    EXPECT_EQ(screen->LastMessageKey(), QStringLiteral(":message_too_long:"));
    EXPECT_TRUE(MessageBubbles(*screen).empty());
    EXPECT_TRUE(Part<QLabel>(shell->window.get(), "lblPublicMessage")
                    ->text()
                    .contains(QLocale().toString(kMessageMaxTextUnits)))
        << Part<QLabel>(shell->window.get(), "lblPublicMessage")->text().toStdString();
    // Shortened to the limit, it goes and the editor empties.
    editor->setPlainText(text.left(kMessageMaxTextUnits));
    screen->btnSendMessageClick();
    EXPECT_TRUE(editor->toPlainText().isEmpty());
    EXPECT_EQ(MessageBubbles(*screen).size(), 1u);
}

TEST_F(ChatScreenLive, TypingShowsOnTheOtherSideAndNoticesAreThrottled) {
    StartScreen(*alice);
    StartPeer(*bob);
    Open(*screen, bob->id);
    peer->btnBackClick();
    Type(*screen, QStringLiteral("h"));
    EXPECT_EQ(screen->TypingNoticesStarted(), 1);
    ASSERT_TRUE(PumpUntil([&] { return ItemLine(*peer, alice->id) == QStringLiteral("Writing ..."); }));
    Type(*screen, QStringLiteral("he"));
    Type(*screen, QStringLiteral("hel"));
    EXPECT_EQ(screen->TypingNoticesStarted(), 1);
    Type(*screen, QString());  // emptying sends nothing
    EXPECT_EQ(screen->TypingNoticesStarted(), 1);
    clockOffsetDays = 7.2 / 86400.0;
    Type(*screen, QStringLiteral("hell"));
    EXPECT_EQ(screen->TypingNoticesStarted(), 2);
    Type(*screen, QStringLiteral("hello"));
    EXPECT_EQ(screen->TypingNoticesStarted(), 2);
}

TEST_F(ChatScreenLive, DaySeparatorsOpenEachNewDay) {
    const QDate day(2026, 3, 9);
    struct Stored {
        int serverId;
        QDateTime when;
    };
    const Stored page[] = {
        {101, QDateTime(day, QTime(23, 50))},
        {102, QDateTime(day.addDays(1), QTime(0, 10))},
        {103, QDateTime(day.addDays(1), QTime(8, 0))},
        {104, QDateTime(day, QTime(22, 0))},  // earlier than the last separator's day: none
        {105, QDateTime(day.addDays(2), QTime(9, 0))},
    };
    for (const Stored& s : page) {
        KXMessage m;
        m.sender = bob->name;
        m.receiver = alice->name;
        m.owner = alice->name;
        m.content = QStringLiteral("m%1").arg(s.serverId);
        m.date = platform::ToDayCount(s.when);
        m.id_message = s.serverId;
        m.type = 1;
        m.status = MessageStatus::Read;
        ASSERT_GT(alice->dm->Messages().SaveMessageInDb(m), 0);
    }
    StartScreen(*alice);
    Open(*screen, bob->id);
    std::vector<QString> rows;
    int bottom = 0;
    for (TMessageRect* b : screen->Bubbles()) {
        rows.push_back(qobject_cast<TDateRect*>(b) != nullptr
                           ? QStringLiteral("date ") + b->TextLabel()->text()
                           : b->TextLabel()->text());
        EXPECT_GE(b->y(), bottom) << rows.back().toStdString();  // no overlap
        bottom = b->y() + b->height();
    }
    const std::vector<QString> expected = {
        "date 09 / 03 / 2026", "m101", "date 10 / 03 / 2026", "m102", "m103", "m104",
        "date 11 / 03 / 2026", "m105"};
    EXPECT_EQ(rows, expected);
    EXPECT_GE(Control<QWidget>(screen, "inboxContent")->height(), bottom);
    EXPECT_FALSE(
        Control<QFrame>(screen, "rctFirstMessage")->isVisibleTo(Control<QWidget>(screen, "inboxContent")));
}

TEST_F(ChatScreenLive, AnEmptyConversationShowsTheNoticeUntilTheFirstMessage) {
    StartScreen(*alice);
    Open(*screen, bob->id);
    EXPECT_TRUE(screen->Bubbles().empty());
    EXPECT_TRUE(
        Control<QFrame>(screen, "rctFirstMessage")->isVisibleTo(Control<QWidget>(screen, "inboxContent")));
    Type(*screen, QStringLiteral("first"));
    screen->btnSendMessageClick();
    EXPECT_FALSE(
        Control<QFrame>(screen, "rctFirstMessage")->isVisibleTo(Control<QWidget>(screen, "inboxContent")));
    ASSERT_EQ(screen->Bubbles().size(), 2u);  // the day, then the message
    EXPECT_NE(qobject_cast<TDateRect*>(screen->Bubbles()[0]), nullptr);
    ASSERT_TRUE(PumpUntil([&] {
        return StatusOf(*screen, QStringLiteral("first")) >= 0 &&
               StatusOf(*screen, QStringLiteral("first")) != 4;
    }));
}

}  // namespace
}  // namespace chatscreen
