// Adding, inviting, inspecting and deleting contacts on the chat screen against the loopback
// service: each outcome's message and where the panels are left.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include "data/ChatMessages.h"
#include "tests/messaging/ui/ChatScreenFixture.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace chatscreen {
namespace {

class ContactManagement : public ChatScreenTest {
  protected:
    void SetUp() override {
        alice = NewClient("alice");
        bob = NewClient("bob");
        MakeContacts(*alice, *bob);
    }
    void GoOffline(bool offline) {
        InjectServerStatus(offline ? -1 : 0);
        ASSERT_TRUE(PumpUntil([&] { return screen->serverOffline() == offline; }));
    }
    TfrmMain& Main() { return *shell->window; }
};

TEST_F(ContactManagement, AddOutcomesGiveTheirMessageAndCloseThePanel) {
    auto carol = NewClient("carol");
    StartScreenInWindow(*alice);
    auto* panel = Control<TOverlay>(screen, "rctAddContact");
    auto* nick = Control<QLineEdit>(screen, "txtAddContactNick");
    struct Case {
        QString text;
        const char* key;
        bool asksService;
    };
    const Case cases[] = {
        {QStringLiteral("nobody_here"), ":inexistent_user:", true},
        {QStringLiteral("bob"), ":existent_user:", true},
        {QStringLiteral("ALIce"), ":no_valid_contact:", false},
        {QStringLiteral("Alice@Example.TEST"), ":no_valid_contact:", false},
        {QStringLiteral("carol"), ":contact_created_successfully_title:", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        auto asked = [&] {
            return CountRequests(service, "GetUserPub") + CountRequests(service, "AddContact");
        };
        const int before = asked();
        screen->btnAddContactClick();
        EXPECT_TRUE(panel->isVisible());
        EXPECT_TRUE(Control<QPushButton>(screen, "btnAddContactModal")->isEnabled());
        nick->setText(c.text);
        screen->btnAddContactModalClick();
        ASSERT_TRUE(WaitIdle(*screen));
        EXPECT_EQ(screen->LastMessageKey(), QString::fromLatin1(c.key));
        EXPECT_EQ(Part<QLabel>(&Main(), "lblPublicMessage")->text(),
                  lang::Translate(QString::fromLatin1(c.key)));
        EXPECT_FALSE(panel->isVisible());
        EXPECT_TRUE(nick->text().isEmpty());
        EXPECT_FALSE(Control<QProgressBar>(screen, "aiAddContactHolder")->isVisible());
        EXPECT_EQ(asked() > before, c.asksService);
    }
    // The new contact enters the list through the engine.
    EXPECT_TRUE(WaitListed(*screen, carol->id));
}

TEST_F(ContactManagement, AddingOrInvitingOfflineKeepsThePanelOpen) {
    StartScreen(*alice);
    auto* addPanel = Control<TOverlay>(screen, "rctAddContact");
    auto* nick = Control<QLineEdit>(screen, "txtAddContactNick");
    auto* invitePanel = Control<TOverlay>(screen, "rctInviteFriend");
    GoOffline(true);
    screen->btnAddContactClick();
    nick->setText(QStringLiteral("someone"));
    screen->btnAddContactModalClick();
    ASSERT_TRUE(WaitIdle(*screen));
    EXPECT_EQ(screen->LastMessageKey(), QStringLiteral(":verify_connection_msg:"));
    EXPECT_TRUE(addPanel->isVisible());
    EXPECT_EQ(nick->text(), QStringLiteral("someone"));
    EXPECT_TRUE(Control<QPushButton>(screen, "btnAddContactModal")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(screen, "btnAddContactClose")->isEnabled());
    EXPECT_FALSE(Control<QProgressBar>(screen, "aiAddContactHolder")->isVisible());

    screen->lblInviteFriendClick();
    EXPECT_FALSE(addPanel->isVisible());
    EXPECT_TRUE(invitePanel->isVisible());
    Control<QLineEdit>(screen, "Edit1")->setText(QStringLiteral("friend@example.test"));
    screen->Button2Click();
    ASSERT_TRUE(WaitIdle(*screen));
    EXPECT_EQ(screen->LastMessageKey(), QStringLiteral(":verify_connection_msg:"));
    EXPECT_TRUE(invitePanel->isVisible());
    EXPECT_TRUE(Control<QPushButton>(screen, "Button1")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(screen, "Button2")->isEnabled());
    EXPECT_EQ(CountRequests(service, "InviteUser"), 0);
    GoOffline(false);
}

TEST_F(ContactManagement, InviteOutcomesReturnToTheAddPanelOrTheList) {
    StartScreen(*alice);
    auto* invitePanel = Control<TOverlay>(screen, "rctInviteFriend");
    struct Case {
        QString email;
        std::optional<int> injected;
        const char* key;
        bool backToAddPanel;
    };
    const Case cases[] = {
        {QStringLiteral("ALICE@example.test"), std::nullopt, ":no_valid_contact:", true},
        {QStringLiteral("dave@example.test"), std::nullopt, ":invitation_sent:", true},
        {QStringLiteral("bob@example.test"), std::nullopt, ":inexistent_user:", true},  // refused: -7
        {QStringLiteral("erin@example.test"), -3, ":connection_timeout:", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.email.toStdString());
        service.ClearFaults();
        if (c.injected) {
            service.InjectFault(
                "InviteUser",
                testsupport::Fault::Raw(200, "{\"CodError\":\"" + std::to_string(*c.injected) + "\"}"));
        }
        screen->btnAddContactClick();
        screen->lblInviteFriendClick();
        Control<QLineEdit>(screen, "Edit1")->setText(c.email);
        screen->Button2Click();
        EXPECT_FALSE(Control<QPushButton>(screen, "Button2")->isEnabled() && screen->BusyWorkers() > 0);
        ASSERT_TRUE(WaitIdle(*screen));
        EXPECT_EQ(screen->LastMessageKey(), QString::fromLatin1(c.key));
        EXPECT_FALSE(invitePanel->isVisible());
        EXPECT_EQ(Control<TOverlay>(screen, "rctAddContact")->isVisible(), c.backToAddPanel);
        EXPECT_FALSE(Control<QProgressBar>(screen, "AniIndicator1")->isVisible());
        EXPECT_TRUE(Control<QPushButton>(screen, "btnAddContactClose")->isEnabled());
        screen->ResetAddContactModal();
    }
    service.ClearFaults();
}

TEST_F(ContactManagement, DeletingAsksFirstAndRemovesOnlyThatContact) {
    auto carol = NewClient("carol");
    MakeContacts(*alice, *carol);
    StartScreenInWindow(*alice);
    auto* menu = Control<TOverlay>(OverlayOwner(screen), "lyContactMenu");
    ASSERT_TRUE(WaitListed(*screen, carol->id));
    Open(*screen, bob->id);
    // Another row is the list's selection meanwhile: it must survive the deletion.
    Control<QListWidget>(screen, "listContactos")->setCurrentItem(screen->FindContactItem(carol->id));

    screen->btnContactMenuClick();
    EXPECT_EQ(menu->parentWidget(), &Main());
    EXPECT_TRUE(menu->isVisible());
    screen->rctDeleteContactMouseDown();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(Part<TOverlay>(&Main(), "rctConfirmDialog")->isVisible());
    EXPECT_EQ(Part<QLabel>(&Main(), "lblConfirmMessage")->text(),
              lang::Translate(QStringLiteral(":delete_question:")) + QStringLiteral("bob Display?"));

    GoOffline(true);
    Main().btnConfirmYesClick();
    EXPECT_EQ(screen->LastMessageKey(), QStringLiteral(":verify_connection_msg:"));
    EXPECT_TRUE(Part<TOverlay>(&Main(), "rctConfirmDialog")->isVisible());
    EXPECT_NE(screen->FindContactItem(bob->id), nullptr);
    EXPECT_EQ(CountRequests(service, "DeleteContact"), 0);

    GoOffline(false);
    // The service call runs on a worker: a slow service leaves the window working meanwhile. The click
    // returns with its worker still counted (its end is handed to this thread, which has not turned
    // its loop since): a click that waited for the reply would find it done.
    service.InjectFault("DeleteContact", testsupport::Fault::Delay(800ms));
    Main().btnConfirmYesClick();
    EXPECT_EQ(screen->BusyWorkers(), 1);
    EXPECT_TRUE(Part<TOverlay>(&Main(), "rctLoading")->isVisible());
    EXPECT_FALSE(Part<TOverlay>(&Main(), "rctConfirmDialog")->isVisible());
    ASSERT_TRUE(WaitIdle(*screen));
    EXPECT_FALSE(Part<TOverlay>(&Main(), "rctLoading")->isVisible());
    EXPECT_EQ(screen->LastMessageKey(), QStringLiteral(":contact_deleted_successfully:"));
    PumpFor(200ms);  // the engine's own removal report
    EXPECT_EQ(screen->FindContactItem(bob->id), nullptr);
    EXPECT_NE(screen->FindContactItem(carol->id), nullptr);
    EXPECT_EQ(Control<QStackedWidget>(screen, "tcMain")->currentWidget(),
              Control<QWidget>(screen, "tiContactList"));
    EXPECT_EQ(Control<QStackedWidget>(screen, "tcHandler")->currentWidget(),
              Control<QWidget>(screen, "tiListHandler"));
    EXPECT_TRUE(screen->Bubbles().empty());
}

TEST_F(ContactManagement, ARefusedDeletionKeepsTheContact) {
    StartScreenInWindow(*alice);
    Open(*screen, bob->id);
    service.InjectFault("DeleteContact", testsupport::Fault::Raw(200, "{\"CodError\":\"-1\"}"));
    screen->btnContactMenuClick();
    screen->rctDeleteContactMouseDown();
    Main().btnConfirmYesClick();
    ASSERT_TRUE(WaitIdle(*screen));
    EXPECT_EQ(screen->LastMessageKey(), QStringLiteral(":connection_timeout:"));
    EXPECT_NE(screen->FindContactItem(bob->id), nullptr);
    EXPECT_EQ(Control<QStackedWidget>(screen, "tcMain")->currentWidget(),
              Control<QWidget>(screen, "tiContactList"));
    service.ClearFaults();
}

// A screen closed while a service call of its own runs waits for the call (it uses the engine the
// screen frees) and hands its outcome over before it goes.
TEST_F(ContactManagement, ClosingTheScreenWaitsForItsRunningJob) {
    StartPeer(*bob);
    service.InjectFault("GetUserPub", testsupport::Fault::Delay(800ms));
    peer->btnAddContactClick();
    Control<QLineEdit>(peer, "txtAddContactNick")->setText(QStringLiteral("nobody_here"));
    peer->btnAddContactModalClick();
    ASSERT_EQ(peer->BusyWorkers(), 1);
    ASSERT_TRUE(PumpUntil([&] { return CountRequests(service, "GetUserPub") > 0; }));
    ASSERT_TRUE(peerHost->messages.isEmpty());
    QPointer<TframeContactos> closed(peer);
    peer = nullptr;
    peerWindow.reset();
    EXPECT_TRUE(closed.isNull());
    EXPECT_EQ(peerHost->messages, QStringList{lang::Translate(QStringLiteral(":inexistent_user:"))});
    service.ClearFaults();
}

TEST_F(ContactManagement, ProfileAndClearingTheConversation) {
    StartScreenInWindow(*alice);
    auto* menu = Control<TOverlay>(OverlayOwner(screen), "lyContactMenu");
    auto* profile = Control<TOverlay>(OverlayOwner(screen), "rctContactInfo");
    Open(*screen, bob->id);
    Type(*screen, QStringLiteral("to be cleared"));
    screen->btnSendMessageClick();
    ASSERT_FALSE(screen->Bubbles().empty());

    // A press beside the menu closes it; a click on an entry runs the entry.
    screen->btnContactMenuClick();
    QTest::mousePress(menu, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(menu->isVisible());
    screen->btnContactMenuClick();
    QTest::mouseClick(Control<TClickLabel>(OverlayOwner(screen), "rctShowProfile"), Qt::LeftButton);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(profile->parentWidget(), &Main());
    EXPECT_TRUE(profile->isVisible());
    EXPECT_EQ(Control<QLabel>(OverlayOwner(screen), "lblContactFullName")->text(),
              QStringLiteral("bob Display"));
    EXPECT_EQ(Control<QLabel>(OverlayOwner(screen), "lblContactAlias")->text(), QStringLiteral("@bob"));
    EXPECT_EQ(Control<QLabel>(OverlayOwner(screen), "lblContactEmail")->text(),
              QStringLiteral("bob@example.test"));
    EXPECT_FALSE(Control<TCircleImage>(OverlayOwner(screen), "cirContactPhoto")->Picture().isNull());
    QTest::mouseClick(Control<QFrame>(OverlayOwner(screen), "rctContactInfoCard"),
                      Qt::LeftButton);  // the card keeps it open
    EXPECT_TRUE(profile->isVisible());
    QTest::mouseClick(profile, Qt::LeftButton, {}, QPoint(5, 5));  // the background closes it
    EXPECT_FALSE(profile->isVisible());

    screen->btnContactMenuClick();
    screen->rctDeleteConversationMouseDown();
    EXPECT_EQ(Part<QLabel>(&Main(), "lblConfirmMessage")->text(),
              lang::Translate(QStringLiteral(":delete_conversation_question:")));
    Main().btnConfirmYesClick();
    EXPECT_TRUE(screen->Bubbles().empty());
    EXPECT_EQ(alice->dm->Messages().GetLastMessageIds(bob->id, false), -1);
    EXPECT_EQ(Control<QStackedWidget>(screen, "tcMain")->currentWidget(),
              Control<QWidget>(screen, "tiInbox"));
    EXPECT_TRUE(
        Control<QFrame>(screen, "rctFirstMessage")->isVisibleTo(Control<QWidget>(screen, "inboxContent")));
}

}  // namespace
}  // namespace chatscreen
