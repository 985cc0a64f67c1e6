// The conversation as a screen reader meets it, in the main window against the loopback service: the
// message area is a list whose items are the messages (sender, text, time and an own message's state;
// a file says it is one), the arrows move the focused item through them; a message is announced when it
// arrives, once, wherever the user is, and never when a conversation opens on its history.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDateTime>
#include <QTest>

#include "data/ChatMessages.h"
#include "platform/DayCount.h"
#include "shell/Ufrmmain.h"
#include "tests/messaging/ui/ChatScreenFixture.h"
#include "ui/AccessibleWidgets.h"
#include "ui/Dialogs.h"
#include "ui/Ulang.h"

namespace chatscreen {
namespace {

// Every announcement shown (a notification a reader speaks as it turns up), with its text.
class AnnouncementRecorder : public QObject {
  public:
    // What is said in window.
    explicit AnnouncementRecorder(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~AnnouncementRecorder() override { qApp->removeEventFilter(this); }
    QStringList said;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* a = qobject_cast<TAnnouncement*>(watched); a != nullptr && a->window() == window_)
                said << a->Text();
        return false;
    }

  private:
    QWidget* window_;
};

class ChatReader : public ChatScreenTest {
  protected:
    void SetUp() override {
        alice = NewClient("alice");
        bob = NewClient("bob");
        MakeContacts(*alice, *bob);
    }
    void TearDown() override { lang::SetActiveLanguage(QStringLiteral("EN")); }
    // A message in alice's store, written at 01:minute of the test's day; its time as a bubble
    // shows it.
    QString Store(int serverId, bool fromBob, int type, const QString& content, MessageStatus status,
                  int minute) {
        KXMessage m;
        m.sender = fromBob ? bob->name : alice->name;
        m.receiver = fromBob ? alice->name : bob->name;
        m.owner = alice->name;
        m.content = content;
        m.date = platform::ToDayCount(QDateTime(day, QTime(1, minute)));
        m.id_message = serverId;
        m.type = type;
        m.status = status;
        EXPECT_GT(alice->dm->Messages().SaveMessageInDb(m), 0);
        return platform::FromDayCount(m.date).toString(QStringLiteral("HH:mm"));
    }
    const QDate day = QDate::currentDate();
    TReadableList* Area() { return Control<TReadableList>(screen, "vsbInbox"); }
    QAccessibleInterface* AreaReader() { return QAccessible::queryAccessibleInterface(Area()); }
    QStringList ItemNames() {
        QStringList names;
        QAccessibleInterface* list = AreaReader();
        for (int i = 0; i < list->childCount(); ++i) names << list->child(i)->text(QAccessible::Name);
        return names;
    }
    // The message area takes the focus from the control before it, as Tab gives it.
    void TabIntoArea() {
        shell->window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(shell->window.get()));
        Control<QPushButton>(screen, "btnContactMenu")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), Area());
    }
};

TEST_F(ChatReader, TheMessageAreaIsAListOfTheMessagesWithSenderTextTimeAndState) {
    // Oldest first, as the page shows them; all of today, so one day's row opens the list.
    const QString t1 = Store(900001, true, 1, QStringLiteral("Here is the report"), MessageStatus::Read, 10);
    const QString t2 = Store(900002, true, 0, QStringLiteral("report-2026.pdf"), MessageStatus::Read, 20);
    const QString t3 = Store(900003, false, 1, QStringLiteral("Got it"), MessageStatus::Sent, 30);
    const QString t4 = Store(900004, false, 1, QStringLiteral("Reading it"), MessageStatus::Delivered, 40);
    const QString t5 = Store(900005, false, 1, QStringLiteral("Thanks"), MessageStatus::Read, 50);
    StartScreenInWindow(*alice);
    Open(*screen, bob->id);

    QAccessibleInterface* list = AreaReader();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Messages"));
    const QStringList expected = {day.toString(QStringLiteral("dd / MM / yyyy")),
                                  "bob: Here is the report, " + t1,
                                  "bob: File report-2026.pdf, " + t2,
                                  "You: Got it, " + t3 + ", Sent",
                                  "You: Reading it, " + t4 + ", Delivered",
                                  "You: Thanks, " + t5 + ", Read"};
    ASSERT_EQ(ItemNames(), expected);
    // Each item is the list's child both ways; what it holds is in its name, not items of its own (no
    // time label, no nameless status picture), but for a file's link, which takes the focus itself.
    for (int i = 0; i < list->childCount(); ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface* item = list->child(i);
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        EXPECT_EQ(item->parent(), list);
        EXPECT_EQ(list->indexOfChild(item), i);
        EXPECT_EQ(item->childCount(), i == 2 ? 1 : 0);
    }
    QAccessibleInterface* link = list->child(2)->child(0);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name), QStringLiteral("report-2026.pdf"));
    EXPECT_EQ(link->parent(), list->child(2)) << "the link sits in its message, not in a nameless frame";
    EXPECT_TRUE(
        list->child(2)->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    EXPECT_TRUE(list->child(1)->actionInterface()->actionNames().isEmpty());

    // A state that changes is said as the mark shows it; a failed message says why in its description.
    TMessageRect* delivered = BubbleWithText(*screen, QStringLiteral("Reading it"));
    ASSERT_NE(delivered, nullptr);
    screen->SetStatus(delivered, MessageStatus::Read);
    EXPECT_EQ(list->child(4)->text(QAccessible::Name), "You: Reading it, " + t4 + ", Read");
    screen->SetStatus(delivered, MessageStatus::NoKey);
    EXPECT_EQ(list->child(4)->text(QAccessible::Name), "You: Reading it, " + t4 + ", Not sent");
    EXPECT_TRUE(list->child(4)->text(QAccessible::Description).startsWith(QStringLiteral("Not sent yet:")));
    // Sending, as a composed message starts.
    Type(*screen, QStringLiteral("One more"));
    screen->btnSendMessageClick();
    TMessageRect* composed = BubbleWithText(*screen, QStringLiteral("One more"));
    ASSERT_NE(composed, nullptr);
    const QString sending = QAccessible::queryAccessibleInterface(composed)->text(QAccessible::Name);
    EXPECT_TRUE(sending.startsWith("You: One more, ") && sending.endsWith(", Sending"))
        << sending.toStdString();

    // In the language chosen, at once.
    lang::SetActiveLanguage(QStringLiteral("RU"));
    EXPECT_EQ(list->child(5)->text(QAccessible::Name), "Вы: Thanks, " + t5 + ", Прочитано");
    EXPECT_EQ(list->child(2)->text(QAccessible::Name), "bob: Файл report-2026.pdf, " + t2);
}

TEST_F(ChatReader, ArrowsMoveThroughTheMessagesFromTheNewestAndTellTheReader) {
    // More than a page: the area scrolls to the message the arrows reach.
    for (int i = 0; i < 18; ++i)
        Store(900100 + i, i % 2 == 0, 1, QStringLiteral("message %1").arg(i), MessageStatus::Read, i);
    StartScreenInWindow(*alice);
    Open(*screen, bob->id);
    const QStringList names = ItemNames();
    ASSERT_EQ(names.size(), 19);  // the day's row and the messages
    TReadableList* area = Area();
    const auto inView = [&](int index) {
        const QWidget* item = area->Items().at(index);
        const QRect shown(item->mapTo(area->viewport(), QPoint(0, 0)), item->size());
        return area->viewport()->rect().contains(shown);
    };

    // What a reader asks of the list: the item that has the focus (the event that tells it so goes
    // out only with a reader's bus: tests/ui/A11yEventsTest.cpp).
    const auto focused = [&] {
        QAccessibleInterface* item = AreaReader()->focusChild();
        return item != nullptr && item->state().focused ? item->text(QAccessible::Name) : QString();
    };
    TabIntoArea();
    // The newest is where the list starts.
    EXPECT_EQ(area->CurrentIndex(), 18);
    EXPECT_EQ(focused(), names.last());
    QAccessibleInterface* newest = AreaReader()->child(18);
    EXPECT_TRUE(newest->state().focused);
    EXPECT_TRUE(newest->state().selected);
    EXPECT_EQ(AreaReader()->focusChild(), newest);

    const struct {
        Qt::Key key;
        int to;
    } moves[] = {{Qt::Key_Up, 17},  {Qt::Key_Up, 16},   {Qt::Key_Down, 17},
                 {Qt::Key_Home, 0}, {Qt::Key_Up, 0},    {Qt::Key_PageDown, -1},
                 {Qt::Key_End, 18}, {Qt::Key_Down, 18}, {Qt::Key_PageUp, -2}};
    int at = 18;
    for (const auto& m : moves) {
        SCOPED_TRACE(static_cast<int>(m.key));
        const int page = area->ItemsPerPage();
        QTest::keyClick(area, m.key);
        int to = m.to;
        if (to == -1) to = at + page;  // a page down from the top
        if (to == -2) to = at - page;  // a page up from the bottom
        ASSERT_EQ(area->CurrentIndex(), to);
        EXPECT_GT(page, 1);
        EXPECT_EQ(focused(), names.at(to));
        EXPECT_TRUE(inView(to));
        if (to != 18) {
            EXPECT_FALSE(AreaReader()->child(18)->state().focused);
        }
        at = to;
    }
    // Leaving the list takes the focus from its item; coming back by Tab starts at the newest again.
    QTest::keyClick(area, Qt::Key_Tab);
    EXPECT_FALSE(AreaReader()->child(at)->state().focused);
    EXPECT_EQ(focused(), QString());
    TabIntoArea();
    EXPECT_EQ(focused(), names.last());
}

TEST_F(ChatReader, ReturnOnAFileMessageSavesItAsAClickOnItsName) {
    Store(900001, true, 0, QStringLiteral("minutes.txt"), MessageStatus::Read, 10);
    Store(900002, true, 1, QStringLiteral("the minutes"), MessageStatus::Read, 20);
    StartScreenInWindow(*alice);
    Open(*screen, bob->id);
    dialogs::ScriptedAnswers answers;
    int folderDialogs = 0;
    answers.AnswerFilesWith([&](const dialogs::Request& request) {
        if (request.kind == dialogs::Kind::kFolder) ++folderDialogs;
        return QStringList();
    });
    TabIntoArea();
    TReadableList* area = Area();
    QTest::keyClick(area, Qt::Key_Return);  // a text: nothing to open
    QTest::keyClick(area, Qt::Key_Up);
    ASSERT_TRUE(area->Current()->CanPress());
    QTest::keyClick(area, Qt::Key_Return);
    EXPECT_TRUE(PumpUntil([&] { return folderDialogs == 1; }));
    PumpFor(50ms);
    EXPECT_EQ(folderDialogs, 1) << "the text message opened nothing";
}

TEST_F(ChatReader, AnArrivalIsAnnouncedOnceWhereverTheUserIsAndOpeningAnnouncesNoHistory) {
    Store(900001, true, 1, QStringLiteral("An old message"), MessageStatus::Read, 10);
    Store(900002, true, 1, QStringLiteral("Another old one"), MessageStatus::Delivered, 20);
    StartScreenInWindow(*alice);
    StartPeer(*bob);
    Open(*peer, alice->id);
    TfrmMain* w = shell->window.get();
    auto* modules = Part<QStackedWidget>(w, "tcMainModules");
    AnnouncementRecorder announced(w);
    const auto send = [&](const QString& text) {
        Type(*peer, text);
        peer->btnSendMessageClick();
    };
    const auto heard = [&](const QString& text) {
        return announced.said.filter(QStringLiteral("New message from bob: ") + text).size();
    };

    // Opening a conversation, once and again, says nothing of what it holds.
    ASSERT_TRUE(WaitListed(*screen, bob->id));
    Open(*screen, bob->id);
    screen->btnBackClick();
    Open(*screen, bob->id);
    ASSERT_NE(BubbleWithText(*screen, QStringLiteral("Another old one")), nullptr);

    // Shown: the arrival is said once, with its bubble.
    send(QStringLiteral("one"));
    ASSERT_TRUE(PumpUntil([&] { return BubbleWithText(*screen, QStringLiteral("one")) != nullptr; }));
    ASSERT_TRUE(PumpUntil([&] { return heard(QStringLiteral("one")) == 1; }));

    // On another screen of the window, the conversation still open behind it: said once, and the
    // conversation catching up when it shows again says nothing more.
    modules->setCurrentWidget(Part<QWidget>(w, "tiEncDec"));
    send(QStringLiteral("two"));
    ASSERT_TRUE(PumpUntil([&] { return heard(QStringLiteral("two")) == 1; }));
    modules->setCurrentWidget(Part<QWidget>(w, "tiContacts"));
    ASSERT_TRUE(PumpUntil([&] { return BubbleWithText(*screen, QStringLiteral("two")) != nullptr; }));

    // On the contact list: said once; opening the conversation then says nothing.
    screen->btnBackClick();
    send(QStringLiteral("three"));
    ASSERT_TRUE(PumpUntil([&] { return heard(QStringLiteral("three")) == 1; }));
    Open(*screen, bob->id);
    ASSERT_NE(BubbleWithText(*screen, QStringLiteral("three")), nullptr);

    // Open again: the next arrival is said once.
    send(QStringLiteral("four"));
    ASSERT_TRUE(PumpUntil([&] { return BubbleWithText(*screen, QStringLiteral("four")) != nullptr; }));
    ASSERT_TRUE(PumpUntil([&] { return heard(QStringLiteral("four")) == 1; }));
    for (const char* text : {"one", "two", "three"}) EXPECT_EQ(heard(QString::fromLatin1(text)), 1) << text;
    EXPECT_EQ(announced.said.filter(QStringLiteral("New message from")).size(), 4)
        << announced.said.join(QStringLiteral(" | ")).toStdString();
    for (const QString& s : announced.said) {
        EXPECT_FALSE(s.contains(QStringLiteral("old"))) << "history was announced: " << s.toStdString();
        EXPECT_FALSE(s.contains(QStringLiteral("by alice"))) << s.toStdString();
    }
    // Alice's own messages are never news to her.
    Type(*screen, QStringLiteral("by alice"));
    screen->btnSendMessageClick();
    ASSERT_TRUE(PumpUntil([&] { return BubbleWithText(*peer, QStringLiteral("by alice")) != nullptr; }));
    send(QStringLiteral("five"));
    ASSERT_TRUE(PumpUntil([&] { return heard(QStringLiteral("five")) == 1; }));
    EXPECT_TRUE(announced.said.filter(QStringLiteral("by alice")).isEmpty());

    // A file says it is one.
    KXMessage file;
    file.sender = bob->name;
    file.receiver = alice->name;
    file.owner = alice->name;
    file.content = QStringLiteral("plans.odt");
    file.type = 0;
    screen->MessageReceived(file);
    EXPECT_TRUE(PumpUntil([&] { return heard(QStringLiteral("File plans.odt")) == 1; }));
}

}  // namespace
}  // namespace chatscreen
