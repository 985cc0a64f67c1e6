// The chat screen by keyboard alone, in the main window against the loopback service: every key
// goes to the control that has the focus, as a person's keys do.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include "tests/messaging/ui/ChatScreenFixture.h"
#include "tests/support/TestScreenHost.h"

namespace chatscreen {
namespace {

class ChatKeyboard : public ChatScreenTest {
  protected:
    void SetUp() override {
        alice = NewClient("alice");
        bob = NewClient("bob");
        MakeContacts(*alice, *bob);
    }
    // The window in use, active, as a person's is.
    void Activate(QWidget* window) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // A key (or chord) to whatever has the focus now.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no control has the focus";
        QTest::keyClick(focus, Qt::Key(key), modifiers);
        PumpFor(10ms);
    }
    void Write(const QString& text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, text);
    }
    static QString Focused() {
        QWidget* w = QApplication::focusWidget();
        return w != nullptr ? w->objectName() : QStringLiteral("(none)");
    }
};

TEST_F(ChatKeyboard, ListsEditorAndButtonsAnswerTheirKeysAndTheFocusFollowsThePages) {
    auto carol = NewClient("carol");
    MakeContacts(*alice, *carol);
    StartScreenInWindow(*alice);
    ASSERT_TRUE(WaitListed(*screen, bob->id));
    ASSERT_TRUE(WaitListed(*screen, carol->id));
    Activate(shell->window.get());

    // Reading order on the list page: the search, the list, the add button.
    screen->txtSearchEngine->setFocus();
    Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), screen->listContactos) << Focused().toStdString();
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), screen->btnAddContact) << Focused().toStdString();
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), screen->listContactos);

    // The arrows move the current item; Return opens it, and the focus goes on at the editor.
    screen->listContactos->setCurrentRow(0);
    Press(Qt::Key_Down);
    ASSERT_EQ(screen->listContactos->currentRow(), 1);
    const int second = screen->listContactos->currentItem()->data(Qt::UserRole).toInt();
    Press(Qt::Key_Return);
    ASSERT_EQ(screen->tcMain->currentWidget(), screen->tiInbox);
    EXPECT_EQ(screen->conversationsEngine()->CurrentContact().id_server, second);
    ASSERT_EQ(QApplication::focusWidget(), screen->mmMsgToSend) << Focused().toStdString();

    // Tab leaves the editor (no tab character), to attach and then send; Return on send sends.
    Write(QStringLiteral("by keys"));
    Press(Qt::Key_Tab);
    EXPECT_EQ(screen->mmMsgToSend->toPlainText(), QStringLiteral("by keys"));
    EXPECT_EQ(QApplication::focusWidget(), screen->btnSendFile) << Focused().toStdString();
    Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), screen->btnSendMessage) << Focused().toStdString();
    Press(Qt::Key_Return);
    EXPECT_TRUE(screen->mmMsgToSend->toPlainText().isEmpty());
    EXPECT_NE(BubbleWithText(*screen, QStringLiteral("by keys")), nullptr);

    // Backwards from the editor: the message area, the contact menu, the back arrow.
    screen->mmMsgToSend->setFocus();
    for (QWidget* expected :
         {static_cast<QWidget*>(screen->vsbInbox), static_cast<QWidget*>(screen->btnContactMenu),
          static_cast<QWidget*>(screen->btnBack)}) {
        Press(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), expected) << Focused().toStdString();
    }
    // Back: the list again, with the focus on it, never on the hidden page.
    screen->btnBack->setFocus();
    Press(Qt::Key_Return);
    ASSERT_EQ(screen->tcMain->currentWidget(), screen->tiContactList);
    EXPECT_EQ(QApplication::focusWidget(), screen->listContactos) << Focused().toStdString();

    // Space opens the current item too.
    Press(Qt::Key_Space);
    EXPECT_EQ(screen->tcMain->currentWidget(), screen->tiInbox);
    EXPECT_EQ(screen->conversationsEngine()->CurrentContact().id_server, second);
}

TEST_F(ChatKeyboard, OverlaysTakeEscapeAndReturnAndKeepTabInside) {
    auto carol = NewClient("carol");
    StartScreenInWindow(*alice);
    ASSERT_TRUE(WaitListed(*screen, bob->id));
    Activate(shell->window.get());
    auto insideFor = [this](QWidget* overlay, int presses) {
        for (int i = 0; i < presses; ++i) {
            Press(Qt::Key_Tab);
            QWidget* f = QApplication::focusWidget();
            EXPECT_TRUE(f != nullptr && overlay->isAncestorOf(f))
                << "Tab left the overlay for " << Focused().toStdString();
            Press(Qt::Key_Tab, Qt::ShiftModifier);
            f = QApplication::focusWidget();
            EXPECT_TRUE(f != nullptr && overlay->isAncestorOf(f))
                << "Shift+Tab left the overlay for " << Focused().toStdString();
            Press(Qt::Key_Tab);
        }
    };

    // Add contact: opened by Return on the add button, closed by Escape, focus back where it was.
    screen->btnAddContact->setFocus();
    Press(Qt::Key_Return);
    ASSERT_TRUE(screen->rctAddContact->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), screen->txtAddContactNick);
    insideFor(screen->rctAddContact, 5);
    Press(Qt::Key_Escape);
    EXPECT_FALSE(screen->rctAddContact->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), screen->btnAddContact) << Focused().toStdString();

    // Invite: its link in the add panel, Escape goes back to the add panel.
    Press(Qt::Key_Return);
    ASSERT_TRUE(screen->rctAddContact->isVisible());
    for (QWidget* expected : {static_cast<QWidget*>(screen->btnAddContactClose),
                              static_cast<QWidget*>(screen->btnAddContactModal),
                              static_cast<QWidget*>(screen->lblInviteFriend)}) {
        Press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected) << Focused().toStdString();
    }
    Press(Qt::Key_Space);
    ASSERT_TRUE(screen->rctInviteFriend->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), screen->Edit1);
    insideFor(screen->rctInviteFriend, 4);
    Press(Qt::Key_Escape);
    EXPECT_FALSE(screen->rctInviteFriend->isVisible());
    ASSERT_TRUE(screen->rctAddContact->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), screen->txtAddContactNick);

    // Return in the add panel adds the contact typed.
    Write(QStringLiteral("carol"));
    Press(Qt::Key_Return);
    ASSERT_TRUE(WaitIdle(*screen));
    EXPECT_EQ(screen->LastMessageKey(), QStringLiteral(":contact_created_successfully_title:"));
    EXPECT_FALSE(screen->rctAddContact->isVisible());
    // The window's message says so; Return closes it.
    QWidget* message = Part<QWidget>(shell->window.get(), "rctGeneralMessage");
    ASSERT_TRUE(message->isVisible());
    Press(Qt::Key_Return);
    EXPECT_FALSE(message->isVisible());

    // The contact menu: Space opens it on its first entry, the arrows go round, Escape closes it.
    Open(*screen, bob->id);
    screen->btnContactMenu->setFocus();
    Press(Qt::Key_Space);
    ASSERT_TRUE(screen->lyContactMenu->isVisible()) << Focused().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), screen->rctShowProfile);
    for (QWidget* expected :
         {static_cast<QWidget*>(screen->rctDeleteConversation),
          static_cast<QWidget*>(screen->rctDeleteContact), static_cast<QWidget*>(screen->rctShowProfile)}) {
        Press(Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), expected) << Focused().toStdString();
    }
    Press(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), screen->rctDeleteContact);
    insideFor(screen->lyContactMenu, 3);
    Press(Qt::Key_Escape);
    EXPECT_FALSE(screen->lyContactMenu->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), screen->btnContactMenu) << Focused().toStdString();

    // Return on "Show profile" opens the profile; Escape and Return each close it.
    for (int closeKey : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(closeKey);
        Press(Qt::Key_Return);
        ASSERT_TRUE(screen->lyContactMenu->isVisible());
        Press(Qt::Key_Return);
        EXPECT_FALSE(screen->lyContactMenu->isVisible());
        ASSERT_TRUE(screen->rctContactInfo->isVisible());
        insideFor(screen->rctContactInfo, 3);
        // Return presses the focused control: the close button here (on "Delete contact" it asks).
        screen->btnCloseContactInfo->setFocus();
        Press(closeKey);
        EXPECT_FALSE(screen->rctContactInfo->isVisible());
        QWidget* f = QApplication::focusWidget();
        EXPECT_TRUE(f == screen->btnContactMenu) << Focused().toStdString();
    }
}

TEST_F(ChatKeyboard, AFriendRequestOpensByReturnOrSpaceAndReadsAsTheRequest) {
    auto carol = NewClient("carol");
    StartScreen(*alice);
    ASSERT_EQ(carol->dm->AddContact("alice"), 0);
    ASSERT_TRUE(PumpUntil([&] { return host->notifications.count() == 1; }));
    QListWidget& list = host->notifications;
    EXPECT_EQ(list.item(0)->data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("carol Display wants to be your friend."));
    list.show();
    Activate(&list);
    list.setFocus();
    list.setCurrentRow(0);
    for (int key : {Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        const qsizetype before = host->questions.size();
        Press(key);
        ASSERT_EQ(host->questions.size(), before + 1);
        EXPECT_EQ(host->questions.back(), QStringLiteral("carol Display wants to be your friend."));
        host->AnswerQuestion(false);
        list.setFocus();
    }
}

}  // namespace
}  // namespace chatscreen
