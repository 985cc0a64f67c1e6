// The contact list panel and the conversation page's hints, driven through the screen's callbacks
// the way the engine drives them (no engine, no service).
#include <gtest/gtest.h>

#include <QApplication>

#include "tests/messaging/ui/ChatScreenFixture.h"
#include "tests/support/TestScreenHost.h"

namespace chatscreen {
namespace {

Contact MakeContact(int id, const QString& nick, const QString& name) {
    Contact c;
    c.id_server = id;
    c.statuscon = 1;
    c.nick = nick;
    c.contact = nick;
    c.name = name;
    c.email = nick.toLower() + "@example.test";
    return c;
}

class ContactList : public ::testing::Test {
  protected:
    ContactList() {
        screen.resize(700, 560);
        screen.show();
        screen.ResetChatPanel();
    }
    void List(std::initializer_list<std::tuple<int, const char*, const char*>> contacts) {
        for (const auto& [id, nick, name] : contacts)
            screen.ContactsCallback(0, MakeContact(id, QString::fromUtf8(nick), QString::fromUtf8(name)));
    }
    TestScreenHost host;
    TframeContactos screen{host};
    QListWidget* list = Control<QListWidget>(&screen, "listContactos");
    QStackedWidget* pages = Control<QStackedWidget>(&screen, "tcMain");
    QStackedWidget* header = Control<QStackedWidget>(&screen, "tcHandler");
    QWidget* listPage = Control<QWidget>(&screen, "tiContactList");
    QWidget* inboxPage = Control<QWidget>(&screen, "tiInbox");
};

TEST_F(ContactList, AListedContactShowsNameUserNameAndAHiddenBadge) {
    List({{7, "Bob_Smith", "Bob Smith"}});
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(ItemName(screen, 7), QStringLiteral("Bob Smith"));
    EXPECT_EQ(ItemLine(screen, 7), QStringLiteral("@bob_smith"));
    ASSERT_NE(ItemBadge(screen, 7), nullptr);
    EXPECT_TRUE(ItemBadge(screen, 7)->isHidden());
    auto* picture = qobject_cast<TCircleImage*>(
        TframeContactos::FindTagged(list->itemWidget(screen.FindContactItem(7)), 101));
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->Picture().isNull());  // the stand-in picture when none is stored
}

TEST_F(ContactList, EmptyOrRepeatedRecordsGetNoItem) {
    screen.ContactsCallback(0, Contact());  // id -1
    List({{3, "ann", "Ann"}, {3, "ann", "Ann"}});
    EXPECT_EQ(ListOrder(screen), std::vector<int>{3});
}

TEST_F(ContactList, LastLinesAndBadges) {
    List({{1, "ann", "Ann"}, {2, "bob", "Bob"}});
    screen.InboxCallback(InboxUpdate::LastLine(2, QStringLiteral("see you")));
    screen.InboxCallback(InboxUpdate::LastLine(2, QString()));  // empty: no change
    screen.InboxCallback(InboxUpdate::LastLine(-1, QStringLiteral("x")));
    screen.InboxCallback(InboxUpdate::LastLine(99, QStringLiteral("x")));  // nobody's
    EXPECT_EQ(ItemLine(screen, 2), QStringLiteral("see you"));
    EXPECT_EQ(ItemLine(screen, 1), QStringLiteral("@ann"));

    screen.PendingCountMsgCallback(0, 1, 4);
    EXPECT_FALSE(ItemBadge(screen, 1)->isHidden());
    auto count = [&] {
        return qobject_cast<QLabel*>(TframeContactos::FindTagged(ItemBadge(screen, 1), 100))->text();
    };
    EXPECT_EQ(count(), QStringLiteral("4"));
    screen.PendingCountMsgCallback(1, 1, 0);
    EXPECT_TRUE(ItemBadge(screen, 1)->isHidden());
    EXPECT_EQ(count(), QStringLiteral("0"));
}

TEST_F(ContactList, InboxStateDecidesNoticeHintAndSendSection) {
    List({{5, "eve", "Eve"}});
    struct Case {
        int state;
        bool empty;
        int contact;
        bool notice;
        bool hint;
        const char* hintKey;
        bool send;
    };
    const Case cases[] = {
        {1, true, 5, true, false, ":hint_pending_contact:", true},
        {1, false, 5, false, false, ":hint_pending_contact:", true},
        {1, false, -1, false, false, ":hint_pending_contact:", true},  // the first bubble of an empty page
        {3, true, 5, false, true, ":hint_disabled_contact:", false},
        {0, true, 5, false, true, ":hint_pending_contact:", false},
        {2, false, 5, false, true, ":hint_pending_contact:", false},
        {5, false, -1, false, false, ":hint_pending_contact:", false},  // no contact to show
        {0, false, 42, false, false, ":hint_pending_contact:", false},  // not listed
    };
    pages->setCurrentWidget(inboxPage);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.empty << " " << c.contact);
        screen.InboxCallback(InboxUpdate::Opened(c.state, c.empty, c.contact));
        EXPECT_EQ(Control<QFrame>(&screen, "rctFirstMessage")
                      ->isVisibleTo(Control<QWidget>(&screen, "inboxContent")),
                  c.notice);
        EXPECT_EQ(Control<QLabel>(&screen, "lblWaitContact")->isVisibleTo(inboxPage), c.hint);
        EXPECT_EQ(Control<QLabel>(&screen, "lblWaitContact")->property("langKey").toString(),
                  QString::fromLatin1(c.hintKey));
        EXPECT_EQ(Control<QFrame>(&screen, "rctSendMessageSection")->isVisibleTo(inboxPage), c.send);
    }
}

TEST_F(ContactList, MovingToTheTopRebuildsTheItemAsItWas) {
    List({{1, "a1", "A1"}, {2, "a2", "A2"}, {3, "a3", "A3"}, {4, "a4", "A4"}, {5, "a5", "A5"}});
    screen.InboxCallback(InboxUpdate::LastLine(5, QStringLiteral("last words")));
    screen.PendingCount(5, 2);
    screen.UpConversationPriority(1);  // already first
    EXPECT_EQ(ListOrder(screen), (std::vector<int>{1, 2, 3, 4, 5}));
    screen.UpConversationPriority(5);
    EXPECT_EQ(ListOrder(screen), (std::vector<int>{5, 1, 2, 3, 4}));
    EXPECT_EQ(ItemName(screen, 5), QStringLiteral("A5"));
    EXPECT_EQ(ItemLine(screen, 5), QStringLiteral("last words"));
    EXPECT_FALSE(ItemBadge(screen, 5)->isHidden());
    screen.UpConversationPriority(77);  // nobody's
    EXPECT_EQ(ListOrder(screen), (std::vector<int>{5, 1, 2, 3, 4}));
}

TEST_F(ContactList, SearchMatchesUserOrDisplayNameIgnoringCase) {
    List({{1, "alice", "Alice Liddell"}, {2, "bob", "Robert"}, {3, "carol", "Caroline Alvarez"}});
    struct Case {
        const char* query;
        std::vector<bool> shown;
        bool notFound;
    };
    const Case cases[] = {
        {"AL", {true, false, true}, false},  // user name alice, display name Alvarez
        {"rob", {false, true, false}, false},
        {"zzz", {false, false, false}, true},
        {"", {true, true, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        Control<QLineEdit>(&screen, "txtSearchEngine")->setText(QString::fromLatin1(c.query));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(!list->item(i)->isHidden(), c.shown[i]) << i;
        EXPECT_EQ(Control<QLabel>(&screen, "lblNotFoundContact")->isVisibleTo(listPage), c.notFound);
    }
}

TEST_F(ContactList, ADeletionRemovesTheDeletedContactNotTheSelectedOne) {
    List({{1, "ann", "Ann"}, {2, "bob", "Bob"}});
    list->setCurrentRow(1);
    // No deletion of this screen is pending: the report names nobody, so nothing goes.
    screen.ContactsCallback(1, Contact());
    EXPECT_EQ(ListOrder(screen), (std::vector<int>{1, 2}));
    EXPECT_EQ(screen.LastMessageKey(), QStringLiteral(":contact_deleted_successfully:"));
    EXPECT_EQ(list->currentRow(), -1);
    Contact gone = MakeContact(1, "ann", "Ann");
    list->setCurrentRow(1);
    screen.ContactsCallback(1, gone);
    EXPECT_EQ(ListOrder(screen), std::vector<int>{2});
}

TEST_F(ContactList, BackShowsTheListAndResetEmptiesTheEditor) {
    pages->setCurrentWidget(inboxPage);
    header->setCurrentWidget(Control<QWidget>(&screen, "tiInboxHandler"));
    screen.btnBackClick();
    EXPECT_EQ(pages->currentWidget(), listPage);
    EXPECT_EQ(header->currentWidget(), Control<QWidget>(&screen, "tiListHandler"));
    Control<QPlainTextEdit>(&screen, "mmMsgToSend")->setPlainText(QStringLiteral("draft"));
    pages->setCurrentWidget(inboxPage);
    screen.ResetChatPanel();
    EXPECT_EQ(pages->currentWidget(), listPage);
    EXPECT_TRUE(Control<QPlainTextEdit>(&screen, "mmMsgToSend")->toPlainText().isEmpty());
}

TEST_F(ContactList, ARefusedMessageShowsAsFailed) {
    pages->setCurrentWidget(inboxPage);
    KXMessage m;
    m.sender = m.owner = QStringLiteral("me");
    m.receiver = QStringLiteral("bob");
    m.content = QStringLiteral("never stored");
    m.type = 1;
    m.status = MessageStatus::NotStored;
    TMessageRect* b = screen.AddMessageRect(m);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->StatusIcon()->Picture(), MessageStatus::NotStored);
    EXPECT_FALSE(b->StatusIcon()->isHidden());
    screen.SetStatus(b, MessageStatus::Sent);
    EXPECT_EQ(b->StatusIcon()->Picture(), MessageStatus::Sent);
    screen.ClearView();
    screen.SetStatus(b, MessageStatus::Read);  // a freed bubble is left alone
    EXPECT_TRUE(screen.Bubbles().empty());
}

}  // namespace
}  // namespace chatscreen
