// The chat screen by keyboard alone, in the main window against the loopback service: every key
// goes to the control that has the focus, as a person's keys do.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include "data/ChatMessages.h"
#include "data/ContactBook.h"
#include "platform/DayCount.h"
#include "tests/messaging/ui/ChatScreenFixture.h"
#include "tests/support/MenuKeys.h"
#include "tests/support/TestScreenHost.h"
#include "ui/Dialogs.h"

namespace chatscreen {
namespace {

class ChatKeyboard : public ChatScreenTest {
  protected:
    void SetUp() override {
        alice = NewClient("alice");
        bob = NewClient("bob");
        MakeContacts(*alice, *bob);
        // A file from bob in alice's store: its link is in the conversation's Tab order.
        KXMessage m;
        m.sender = bob->name;
        m.receiver = alice->name;
        m.owner = alice->name;
        m.content = QStringLiteral("minutes.txt");
        m.date = platform::NowDayCount() - 0.01;
        m.id_message = 800001;
        m.type = 0;
        m.status = MessageStatus::Read;
        ASSERT_GT(alice->dm->Messages().SaveMessageInDb(m), 0);
    }
    dialogs::ScriptedAnswers answers;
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
    auto* list = Control<QListWidget>(screen, "listContactos");
    auto* pages = Control<QStackedWidget>(screen, "tcMain");
    auto* editor = Control<QPlainTextEdit>(screen, "mmMsgToSend");
    auto* messageArea = Control<QScrollArea>(screen, "vsbInbox");
    auto* back = Control<QPushButton>(screen, "btnBack");

    // Reading order on the list page: the search, the list, the add button.
    Control<QLineEdit>(screen, "txtSearchEngine")->setFocus();
    Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), list) << Focused().toStdString();
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Control<QPushButton>(screen, "btnAddContact"))
        << Focused().toStdString();
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), list);

    // The arrows move the current item, marked while the list has the focus; Return opens it, and
    // the focus goes on at the editor.
    const int bobRow = list->row(screen->FindContactItem(bob->id));
    list->setCurrentRow(1 - bobRow);
    Press(bobRow == 1 ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(list->currentRow(), bobRow);
    SaveScreenshot(shell->window.get(), "chat_keys_list_focus");
    Press(Qt::Key_Return);
    ASSERT_EQ(pages->currentWidget(), Control<QWidget>(screen, "tiInbox"));
    EXPECT_EQ(screen->conversationsEngine()->CurrentContact().id_server, bob->id);
    ASSERT_EQ(QApplication::focusWidget(), editor) << Focused().toStdString();

    // Tab leaves the editor (no tab character), to attach and then send; Return on send sends.
    Write(QStringLiteral("by keys"));
    Press(Qt::Key_Tab);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("by keys"));
    EXPECT_EQ(QApplication::focusWidget(), Control<QPushButton>(screen, "btnSendFile"))
        << Focused().toStdString();
    SaveScreenshot(shell->window.get(), "chat_keys_attach_focus");
    Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Control<QPushButton>(screen, "btnSendMessage"))
        << Focused().toStdString();
    SaveScreenshot(shell->window.get(), "chat_keys_send_focus");
    Press(Qt::Key_Return);
    EXPECT_TRUE(editor->toPlainText().isEmpty());
    EXPECT_NE(BubbleWithText(*screen, QStringLiteral("by keys")), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), editor) << "the emptied editor takes the focus back";

    // Backwards from the editor: the file's link, the message area, the contact menu, the back arrow.
    editor->setFocus();
    SaveScreenshot(shell->window.get(), "chat_keys_editor_focus");
    TMessageRect* file = nullptr;
    for (TMessageRect* b : screen->Bubbles())
        if (qobject_cast<TFileMessageRect*>(b) != nullptr) file = b;
    ASSERT_NE(file, nullptr);
    const QWidget* backwards[] = {file->TextLabel(), messageArea,
                                  Control<QPushButton>(screen, "btnContactMenu"), back};
    for (const QWidget* expected : backwards) {
        Press(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), expected) << Focused().toStdString();
        if (expected == file->TextLabel()) SaveScreenshot(shell->window.get(), "chat_keys_file_link_focus");
        if (expected == messageArea) SaveScreenshot(shell->window.get(), "chat_keys_messages_focus");
    }
    // The file's link answers Space as a click: it asks for the folder to save in.
    int folderDialogs = 0;
    answers.AnswerFilesWith([&](const dialogs::Request& request) {
        if (request.kind == dialogs::Kind::kFolder) ++folderDialogs;
        return QStringList();
    });
    file->TextLabel()->setFocus();
    Press(Qt::Key_Space);
    EXPECT_TRUE(PumpUntil([&] { return folderDialogs == 1; }));
    // Back: the list again, with the focus on it, never on the hidden page.
    back->setFocus();
    Press(Qt::Key_Return);
    ASSERT_EQ(pages->currentWidget(), Control<QWidget>(screen, "tiContactList"));
    EXPECT_EQ(QApplication::focusWidget(), list) << Focused().toStdString();

    // Space opens the current item too.
    Press(Qt::Key_Space);
    EXPECT_EQ(pages->currentWidget(), Control<QWidget>(screen, "tiInbox"));
    EXPECT_EQ(screen->conversationsEngine()->CurrentContact().id_server, bob->id);
}

TEST_F(ChatKeyboard, OverlaysTakeEscapeAndReturnAndKeepTabInside) {
    auto carol = NewClient("carol");
    StartScreenInWindow(*alice);
    ASSERT_TRUE(WaitListed(*screen, bob->id));
    Activate(shell->window.get());
    auto* addButton = Control<QPushButton>(screen, "btnAddContact");
    auto* addPanel = Control<TOverlay>(screen, "rctAddContact");
    auto* nick = Control<QLineEdit>(screen, "txtAddContactNick");
    auto* invitePanel = Control<TOverlay>(screen, "rctInviteFriend");
    auto* menuButton = Control<QPushButton>(screen, "btnContactMenu");
    auto* menu = Control<TOverlay>(OverlayOwner(screen), "lyContactMenu");
    auto* showProfile = Control<TClickLabel>(OverlayOwner(screen), "rctShowProfile");
    auto* deleteContact = Control<TClickLabel>(OverlayOwner(screen), "rctDeleteContact");
    auto* profile = Control<TOverlay>(OverlayOwner(screen), "rctContactInfo");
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
    addButton->setFocus();
    Press(Qt::Key_Return);
    ASSERT_TRUE(addPanel->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), nick);
    insideFor(addPanel, 5);
    Press(Qt::Key_Escape);
    EXPECT_FALSE(addPanel->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), addButton) << Focused().toStdString();

    // Invite: its link in the add panel, Escape goes back to the add panel.
    Press(Qt::Key_Return);
    ASSERT_TRUE(addPanel->isVisible());
    for (QWidget* expected : {static_cast<QWidget*>(Control<QPushButton>(screen, "btnAddContactClose")),
                              static_cast<QWidget*>(Control<QPushButton>(screen, "btnAddContactModal")),
                              static_cast<QWidget*>(Control<TClickLabel>(screen, "lblInviteFriend"))}) {
        Press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected) << Focused().toStdString();
    }
    SaveScreenshot(shell->window.get(), "chat_keys_invite_link_focus");
    Press(Qt::Key_Space);
    ASSERT_TRUE(invitePanel->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Control<QLineEdit>(screen, "Edit1"));
    insideFor(invitePanel, 4);
    Press(Qt::Key_Escape);
    EXPECT_FALSE(invitePanel->isVisible());
    ASSERT_TRUE(addPanel->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), nick);

    // Return in the add panel adds the contact typed.
    Write(QStringLiteral("carol"));
    Press(Qt::Key_Return);
    ASSERT_TRUE(WaitIdle(*screen));
    EXPECT_EQ(screen->LastMessageKey(), QStringLiteral(":contact_created_successfully_title:"));
    EXPECT_FALSE(addPanel->isVisible());
    // The window's message says so; Return closes it.
    QWidget* message = Part<QWidget>(shell->window.get(), "rctGeneralMessage");
    ASSERT_TRUE(message->isVisible());
    Press(Qt::Key_Return);
    EXPECT_FALSE(message->isVisible());

    // The contact menu: Space opens it on its first entry, it answers the keys of every menu, Escape
    // closes it.
    Open(*screen, bob->id);
    menuButton->setFocus();
    Press(Qt::Key_Space);
    ASSERT_TRUE(menu->isVisible()) << Focused().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), showProfile);
    SaveScreenshot(shell->window.get(), "chat_keys_menu_focus");
    testsupport::CheckMenuKeys(
        {showProfile, Control<TClickLabel>(OverlayOwner(screen), "rctDeleteConversation"), deleteContact});
    insideFor(menu, 3);
    Press(Qt::Key_Escape);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), menuButton) << Focused().toStdString();

    // Return on "Show profile" opens the profile; Escape and Return each close it.
    for (int closeKey : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(closeKey);
        Press(Qt::Key_Return);
        ASSERT_TRUE(menu->isVisible());
        Press(Qt::Key_Return);
        EXPECT_FALSE(menu->isVisible());
        ASSERT_TRUE(profile->isVisible());
        insideFor(profile, 3);
        // Return presses the focused control: the close button here (on "Delete contact" it asks).
        Control<QPushButton>(OverlayOwner(screen), "btnCloseContactInfo")->setFocus();
        SaveScreenshot(shell->window.get(), "chat_keys_profile_close_focus");
        Press(closeKey);
        EXPECT_FALSE(profile->isVisible());
        QWidget* f = QApplication::focusWidget();
        EXPECT_TRUE(f == menuButton) << Focused().toStdString();
    }
}

TEST_F(ChatKeyboard, AFriendRequestOpensByReturnOrSpaceAndReadsAsTheRequest) {
    auto carol = NewClient("carol");
    auto dave = NewClient("dave");
    StartScreen(*alice);
    ASSERT_EQ(dave->dm->Contacts().AddContact("alice"), 0);
    ASSERT_TRUE(PumpUntil([&] { return host->notifications.count() == 1; }));
    ASSERT_EQ(carol->dm->Contacts().AddContact("alice"), 0);
    ASSERT_TRUE(PumpUntil([&] { return host->notifications.count() == 2; }));
    QListWidget& list = host->notifications;
    EXPECT_EQ(list.item(1)->data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("carol Display wants to be your friend."));
    list.show();
    Activate(&list);
    list.setFocus();
    // The arrows move the current request.
    list.setCurrentRow(0);
    Press(Qt::Key_Down);
    ASSERT_EQ(list.currentRow(), 1);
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
