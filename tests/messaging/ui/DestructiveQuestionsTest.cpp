// The chat's questions whose "yes" destroys something, in the main window as a keyboard user meets
// them: each opens with the focus on "no", and Return or Escape pressed at once keeps what is there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "data/ChatMessages.h"
#include "tests/messaging/ui/ChatScreenFixture.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace chatscreen {
namespace {

class DestructiveQuestions : public ChatScreenTest {
  protected:
    void SetUp() override {
        alice = NewClient("alice");
        bob = NewClient("bob");
        MakeContacts(*alice, *bob);
    }
};

TEST_F(DestructiveQuestions, OpenOnNoAndReturnOrEscapeKeepsWhatIsThere) {
    StartScreenInWindow(*alice);
    TfrmMain* win = shell->window.get();
    QApplication::setActiveWindow(win);
    ASSERT_TRUE(QTest::qWaitForWindowActive(win));
    ASSERT_TRUE(WaitListed(*screen, bob->id));
    Open(*screen, bob->id);
    Type(*screen, QStringLiteral("kept"));
    screen->btnSendMessageClick();
    ASSERT_TRUE(PumpUntil([&] { return alice->dm->Messages().GetLastMessageIds(bob->id, false) != -1; }));

    auto* question = Part<TOverlay>(win, "rctConfirmDialog");
    auto* no = Part<QPushButton>(win, "btnConfirmNo");
    struct Case {
        const char* name;
        QString text;
        std::function<void()> ask;
    };
    const Case cases[] = {
        {"delete the conversation", lang::Translate(QStringLiteral(":delete_conversation_question:")),
         [&] {
             screen->btnContactMenuClick();
             screen->rctDeleteConversationMouseDown();
         }},
        {"delete the contact",
         lang::Translate(QStringLiteral(":delete_question:")) + QStringLiteral("bob Display?"),
         [&] {
             screen->btnContactMenuClick();
             screen->rctDeleteContactMouseDown();
         }},
    };
    for (const Case& c : cases) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Enter}) {
            SCOPED_TRACE(std::string(c.name) + ", key " + std::to_string(key));
            c.ask();
            ASSERT_TRUE(question->isVisible());
            EXPECT_EQ(Part<QLabel>(win, "lblConfirmMessage")->text(), c.text);
            EXPECT_EQ(QApplication::focusWidget(), no);
            QTest::keyClick(QApplication::focusWidget(), key);
            EXPECT_FALSE(question->isVisible());
            // Asked again after the refusal (as when the service was away): still on "no".
            win->AskAgain();
            EXPECT_EQ(QApplication::focusWidget(), no);
            QTest::keyClick(QApplication::focusWidget(), key);
            EXPECT_FALSE(question->isVisible());
            EXPECT_TRUE(WaitIdle(*screen));
            EXPECT_NE(screen->FindContactItem(bob->id), nullptr);
            EXPECT_NE(alice->dm->Messages().GetLastMessageIds(bob->id, false), -1);
            EXPECT_EQ(MessageBubbles(*screen).size(), 1u);
        }
    }
}

}  // namespace
}  // namespace chatscreen
