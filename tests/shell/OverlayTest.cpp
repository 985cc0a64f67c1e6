#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "protect/ui/Uframeencdec.h"
#include "protect/ui/Ufrmnewvirtualunit.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/PumpUntil.h"
#include "ui/BusyImage.h"
#include "ui/Uwidgets.h"

namespace {

class Overlays : public ::testing::Test {
  protected:
    void SetUp() override {
        w = std::make_unique<ShellWindow>(docs.path(), "EN");
        ASSERT_TRUE(w->FormCreate());
        win = w->window.get();
        ShowMainPage(win);
        win->show();
        QApplication::setActiveWindow(win);
        ASSERT_TRUE(QTest::qWaitForWindowActive(win));
        messageOverlay = Part<TOverlay>(win, "rctGeneralMessage");
        messageText = Part<QLabel>(win, "lblPublicMessage");
        okButton = Part<QPushButton>(win, "btnCloseOwnMessage");
        questionOverlay = Part<TOverlay>(win, "rctConfirmDialog");
        questionText = Part<QLabel>(win, "lblConfirmMessage");
        yesButton = Part<QPushButton>(win, "btnConfirmYes");
        noButton = Part<QPushButton>(win, "btnConfirmNo");
        loadingOverlay = Part<TOverlay>(win, "rctLoading");
    }
    testsupport::TempDir docs;
    std::unique_ptr<ShellWindow> w;
    TfrmMain* win = nullptr;
    // The window's overlays and their controls.
    TOverlay* messageOverlay = nullptr;
    QLabel* messageText = nullptr;
    QPushButton* okButton = nullptr;
    TOverlay* questionOverlay = nullptr;
    QLabel* questionText = nullptr;
    QPushButton* yesButton = nullptr;
    QPushButton* noButton = nullptr;
    TOverlay* loadingOverlay = nullptr;
};

// A key pressed where a keyboard user's press goes: the widget with the focus.
void PressKey(TfrmMain* win, Qt::Key key, bool autoRepeat = false) {
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr) target = win;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(target, &release);
}

}  // namespace

TEST_F(Overlays, ReturnAndEscapeAnswerEveryPrompt) {
    int yes = 0;
    const auto ask = [&] { win->Ask("Delete the conversation?", [&] { ++yes; }); };
    struct Case {
        const char* name;
        std::function<void()> show;
        std::function<QWidget*()> shown;  // what the case opens
        Qt::Key key;
        bool closes;
        int yesRuns;
        bool autoRepeat = false;
    };
    const auto message = [&] { return messageOverlay; };
    const auto question = [&] { return questionOverlay; };
    const Case cases[] = {
        {"message, Return", [&] { win->ShowMessage("Wrong password"); }, message, Qt::Key_Return, true, 0},
        {"message, Enter", [&] { win->ShowMessage("Wrong password"); }, message, Qt::Key_Enter, true, 0},
        {"message, Escape", [&] { win->ShowMessage("Wrong password"); }, message, Qt::Key_Escape, true, 0},
        {"message, a held Return's repeat", [&] { win->ShowMessage("Saved"); }, message, Qt::Key_Return,
         false, 0, true},
        {"message, another key", [&] { win->ShowMessage("Saved"); }, message, Qt::Key_A, false, 0},
        {"question, Return answers yes", ask, question, Qt::Key_Return, true, 1},
        {"question, Escape answers no", ask, question, Qt::Key_Escape, true, 0},
        {"question, Return on a focused no",
         [&] {
             ask();
             noButton->setFocus(Qt::TabFocusReason);
         },
         question, Qt::Key_Return, true, 0},
        {"question asked again, Return", [&] { win->AskAgain(); }, question, Qt::Key_Return, true, 1},
        {"question that destroys, Return answers no",
         [&] { win->AskToDestroy("Delete the conversation?", [&] { ++yes; }); }, question, Qt::Key_Return,
         true, 0},
        {"question that destroys asked again, Return", [&] { win->AskAgain(); }, question, Qt::Key_Return,
         true, 0},
        {"question that destroys, Return on a focused yes",
         [&] {
             win->AskToDestroy("Delete the conversation?", [&] { ++yes; });
             yesButton->setFocus(Qt::TabFocusReason);
         },
         question, Qt::Key_Return, true, 1},
        {"a plain question after one that destroys, Return answers yes", ask, question, Qt::Key_Return, true,
         1},
        {"about box, Return", [&] { win->imgAboutClick(); }, [&] { return Part<TOverlay>(win, "rctAbout"); },
         Qt::Key_Return, true, 0},
        {"about box, Escape", [&] { win->imgAboutClick(); }, [&] { return Part<TOverlay>(win, "rctAbout"); },
         Qt::Key_Escape, true, 0},
        {"settings of the encrypt screen, Escape",
         [&] { Part<TframeEncDec>(win, "frameEncDec")->btnEncSettingsClick(); },
         [&] { return testsupport::Control<TOverlay>(win, "rctAdvancedOptions"); }, Qt::Key_Escape, true, 0},
        {"notifications menu, Escape", [&] { win->btnNotificationsClick(); },
         [&] { return Part<TOverlay>(win, "lyNotifMenu"); }, Qt::Key_Escape, true, 0},
        {"profile drawer, Escape", [&] { win->lyUserClick(); },
         [&] { return Part<TDrawer>(win, "mvUsuario"); }, Qt::Key_Escape, true, 0},
        {"busy layer, Escape: nothing to answer", [&] { win->ShowLoading("Loading..."); },
         [&] { return loadingOverlay; }, Qt::Key_Escape, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        yes = 0;
        c.show();
        QWidget* shown = c.shown();
        ASSERT_TRUE(shown->isVisible());
        PressKey(win, c.key, c.autoRepeat);
        EXPECT_EQ(shown->isVisible(), !c.closes);
        EXPECT_EQ(yes, c.yesRuns);
        shown->hide();
        win->HideLoading();
    }
    // Escape with the drawer under a message closes the message only.
    win->lyUserClick();
    win->ShowMessage("Offline");
    PressKey(win, Qt::Key_Escape);
    EXPECT_FALSE(messageOverlay->isVisible());
    EXPECT_TRUE(Part<TDrawer>(win, "mvUsuario")->isVisible());
    PressKey(win, Qt::Key_Escape);
    EXPECT_FALSE(Part<TDrawer>(win, "mvUsuario")->isVisible());
}

TEST_F(Overlays, TheFocusGoesBackWhereItWasWhenAPromptCloses) {
    auto* edit = new QLineEdit(Part<TframeEncDec>(win, "frameEncDec"));
    edit->show();
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    win->ShowMessage("Wrong password");
    EXPECT_TRUE(okButton->hasFocus());
    PressKey(win, Qt::Key_Return);
    EXPECT_TRUE(edit->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), "typed");
    EXPECT_EQ(edit->text(), "typed");

    // Busy, then a message while still busy, then busy ends: closing the message still returns.
    win->ShowLoading("Logging in...");
    win->ShowMessage("No connection");
    win->HideLoading();
    EXPECT_TRUE(okButton->hasFocus());
    PressKey(win, Qt::Key_Escape);
    EXPECT_TRUE(edit->hasFocus());

    // A message over a question returns to the question.
    win->Ask("Delete?", [] {});
    win->ShowMessage("Check the connection");
    PressKey(win, Qt::Key_Return);
    EXPECT_TRUE(questionOverlay->isVisible());
    EXPECT_TRUE(yesButton->hasFocus());
    PressKey(win, Qt::Key_Escape);
    EXPECT_FALSE(questionOverlay->isVisible());
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(Overlays, TwoMessagesInARowShowTheSecond) {
    win->ShowMessage("first");
    win->ShowMessage("second");
    EXPECT_TRUE(messageOverlay->isVisible());
    EXPECT_EQ(messageText->text(), "second");
    EXPECT_TRUE(okButton->hasFocus());
    EXPECT_EQ(messageOverlay->geometry(), win->rect());
    QTest::mouseClick(okButton, Qt::LeftButton);
    EXPECT_FALSE(messageOverlay->isVisible());
}

TEST_F(Overlays, YesRunsOnlyTheActionOfTheLastQuestion) {
    int first = 0, second = 0;
    win->Ask("Delete the picture?", [&] { ++first; });
    EXPECT_EQ(questionText->text(), "Delete the picture?");
    QTest::mouseClick(noButton,
                      Qt::LeftButton);  // "No" leaves nothing behind that runs later
    EXPECT_FALSE(questionOverlay->isVisible());

    win->Ask("Accept the contact?", [&] { ++second; });
    QTest::mouseClick(yesButton, Qt::LeftButton);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(questionOverlay->isVisible());

    // The same question again, without a fresh text: the last text, the one action, once.
    win->AskAgain();
    EXPECT_EQ(questionText->text(), "Accept the contact?");
    QTest::mouseClick(yesButton, Qt::LeftButton);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(first, 0);
}

TEST_F(Overlays, AnActionMayAskTheNextQuestion) {
    int second = 0;
    win->Ask("One?", [&] { win->Ask("Two?", [&] { ++second; }); });
    QTest::mouseClick(yesButton, Qt::LeftButton);
    EXPECT_TRUE(questionOverlay->isVisible());
    EXPECT_EQ(questionText->text(), "Two?");
    QTest::mouseClick(yesButton, Qt::LeftButton);
    EXPECT_EQ(second, 1);
}

TEST_F(Overlays, TypingBehindAnOverlayReachesNothing) {
    auto* edit = new QLineEdit(Part<TframeEncDec>(win, "frameEncDec"));
    edit->show();
    edit->setFocus();
    QTest::keyClicks(edit, "ab");
    ASSERT_EQ(edit->text(), "ab");
    for (TOverlay* overlay :
         {messageOverlay, questionOverlay, loadingOverlay, static_cast<TOverlay*>(&win->Progress())}) {
        if (overlay == messageOverlay) win->ShowMessage("wait");
        if (overlay == questionOverlay) win->AskAgain();
        if (overlay == loadingOverlay) win->ShowLoading("Loading...");
        if (overlay == &win->Progress()) win->Progress().ShowOverWindow();
        QTest::keyClicks(edit, "cd");
        EXPECT_EQ(edit->text(), "ab") << overlay->objectName().toStdString();
        edit->setFocus();  // focus cannot be moved behind it either
        EXPECT_FALSE(edit->hasFocus()) << overlay->objectName().toStdString();
        overlay->hide();
        win->HideLoading();
    }
    EXPECT_EQ(edit->text(), "ab");
    edit->setFocus();
    edit->deselect();
    edit->end(false);
    QTest::keyClicks(edit, "e");
    EXPECT_EQ(edit->text(), "abe");
}

TEST_F(Overlays, BusyOverlayAndItsSpinner) {
    auto* spinner = Part<TRotatingImage>(win, "imgGeneralLoading");
    EXPECT_FALSE(ui::busy::Turning(spinner)) << "a hidden busy image does not turn";
    win->ShowLoading("Working...");
    EXPECT_TRUE(loadingOverlay->isVisible());
    EXPECT_EQ(Part<QLabel>(win, "lblLoading")->text(), "Working...");
    EXPECT_TRUE(ui::busy::Turning(spinner));
    const double before = spinner->RotationAngle();
    EXPECT_TRUE(testsupport::PumpUntil([&] { return spinner->RotationAngle() >= before + 10.0; }));
    win->HideLoading();
    EXPECT_FALSE(loadingOverlay->isVisible());
    EXPECT_FALSE(ui::busy::Turning(spinner));
    win->ShowLoading("Again");
    EXPECT_TRUE(ui::busy::Turning(spinner));
    win->HideLoading();
}

TEST_F(Overlays, ProgressAnimationsShareOneStop) {
    win->Progress().ShowOverWindow();
    win->ShowLoading("busy");
    auto* busyImage = testsupport::Control<TRotatingImage>(&win->Progress(), "imgProgressHolder");
    win->StartLoadingAnimation(busyImage);
    win->StartLoadingAnimation(Part<TRotatingImage>(win, "imgGeneralLoading"));
    EXPECT_EQ(win->RunningAnimations(), 2u);
    const double start = busyImage->RotationAngle();
    for (int i = 0; i < 200 && busyImage->RotationAngle() < start + 20.0; ++i) Pump(10);
    EXPECT_GE(busyImage->RotationAngle(), start + 20.0);
    win->StopLoadingAnimation();
    for (int i = 0; i < 200 && win->RunningAnimations() > 0; ++i) Pump(10);
    EXPECT_EQ(win->RunningAnimations(), 0u);
    EXPECT_FALSE(loadingOverlay->isVisible());
    EXPECT_TRUE(win->Progress().isVisible());  // the caller hides its own progress overlay
}

TEST(WizardMessage, EscapeClosesTheMessageAndNotTheWizardUnderIt) {
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Escape ? "Escape" : "Return");
        TfrmNewVirtualUnit wizard;
        wizard.show();
        QApplication::setActiveWindow(&wizard);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&wizard));
        auto* message = testsupport::Control<TOverlay>(&wizard, "rctGeneralMessage");
        message->ShowOver(testsupport::Control<QWidget>(&wizard, "btnCloseOwnMessage"));
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_FALSE(message->isVisible());
        EXPECT_TRUE(wizard.isVisible());
    }
}
