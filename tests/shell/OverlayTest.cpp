#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "protect/ui/Uframeencdec.h"
#include "shell/base/Uwidgets.h"
#include "tests/shell/ShellFixture.h"

namespace {

class Overlays : public ::testing::Test {
  protected:
    void SetUp() override {
        w = std::make_unique<ShellWindow>(docs.path(), "EN");
        ASSERT_TRUE(w->window->FormCreate());
        win = w->window.get();
        win->tcProgramModules->setCurrentWidget(win->tiModuleMain);
        win->show();
        QApplication::setActiveWindow(win);
        ASSERT_TRUE(QTest::qWaitForWindowActive(win));
    }
    testsupport::TempDir docs;
    std::unique_ptr<ShellWindow> w;
    TfrmMain* win = nullptr;
};

}  // namespace

TEST_F(Overlays, TwoMessagesInARowShowTheSecond) {
    win->ShowGeneralMessage("first");
    win->ShowGeneralMessage("second");
    EXPECT_TRUE(win->rctGeneralMessage->isVisible());
    EXPECT_EQ(win->lblPublicMessage->text(), "second");
    EXPECT_TRUE(win->btnCloseOwnMessage->hasFocus());
    EXPECT_EQ(win->rctGeneralMessage->geometry(), win->rect());
    QTest::mouseClick(win->btnCloseOwnMessage, Qt::LeftButton);
    EXPECT_FALSE(win->rctGeneralMessage->isVisible());
}

TEST_F(Overlays, YesRunsOnlyTheActionOfTheLastQuestion) {
    int first = 0, second = 0;
    win->confirmText = "Delete the picture?";
    win->BindConfirmYes([&] { ++first; });
    win->ShowConfirmDialog();
    EXPECT_EQ(win->lblConfirmMessage->text(), "Delete the picture?");
    QTest::mouseClick(win->btnConfirmNo, Qt::LeftButton);  // "No" leaves nothing behind that runs later
    EXPECT_FALSE(win->rctConfirmDialog->isVisible());

    win->confirmText = "Accept the contact?";
    win->BindConfirmYes([&] { ++second; });
    win->ShowConfirmDialog();
    QTest::mouseClick(win->btnConfirmYes, Qt::LeftButton);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(win->rctConfirmDialog->isVisible());

    // The same question again, without a fresh text: the last text, the one action, once.
    win->ShowConfirmDialog();
    EXPECT_EQ(win->lblConfirmMessage->text(), "Accept the contact?");
    QTest::mouseClick(win->btnConfirmYes, Qt::LeftButton);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(first, 0);
}

TEST_F(Overlays, AnActionMayAskTheNextQuestion) {
    int second = 0;
    win->confirmText = "One?";
    win->BindConfirmYes([&] {
        win->confirmText = "Two?";
        win->BindConfirmYes([&] { ++second; });
        win->ShowConfirmDialog();
    });
    win->ShowConfirmDialog();
    QTest::mouseClick(win->btnConfirmYes, Qt::LeftButton);
    EXPECT_TRUE(win->rctConfirmDialog->isVisible());
    EXPECT_EQ(win->lblConfirmMessage->text(), "Two?");
    QTest::mouseClick(win->btnConfirmYes, Qt::LeftButton);
    EXPECT_EQ(second, 1);
}

TEST_F(Overlays, TypingBehindAnOverlayReachesNothing) {
    auto* edit = new QLineEdit(win->frameEncDec);
    edit->show();
    edit->setFocus();
    QTest::keyClicks(edit, "ab");
    ASSERT_EQ(edit->text(), "ab");
    for (TOverlay* overlay : {win->rctGeneralMessage, win->rctConfirmDialog, win->rctLoading,
                              static_cast<TOverlay*>(win->rctProgress)}) {
        if (overlay == win->rctGeneralMessage) win->ShowGeneralMessage("wait");
        if (overlay == win->rctConfirmDialog) win->ShowConfirmDialog();
        if (overlay == win->rctLoading) win->ShowLoading("Loading...");
        if (overlay == win->rctProgress) win->rctProgress->ShowOver(win->rctProgress->btnProgressCancel);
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

TEST_F(Overlays, BusyOverlayAndItsSpinnerTimer) {
    EXPECT_TRUE(win->timerHolder->isActive());  // from the window's creation
    win->ShowLoading("Working...");
    EXPECT_TRUE(win->rctLoading->isVisible());
    EXPECT_EQ(win->lblLoading->text(), "Working...");
    const double before = win->imgGeneralLoading->RotationAngle();
    win->timerHolderTimer();
    EXPECT_EQ(win->imgGeneralLoading->RotationAngle(), before + 10.0);
    win->HideLoading();
    EXPECT_FALSE(win->rctLoading->isVisible());
    EXPECT_FALSE(win->timerHolder->isActive());
    win->ShowLoading("Again");
    EXPECT_TRUE(win->timerHolder->isActive());
    win->HideLoading();
}

TEST_F(Overlays, ProgressAnimationsShareOneStop) {
    win->rctProgress->ShowOver(win->rctProgress->btnProgressCancel);
    win->ShowLoading("busy");
    win->StartLoadingAnimation(win->rctProgress->imgProgressHolder);
    win->StartLoadingAnimation(win->imgGeneralLoading);
    EXPECT_EQ(win->RunningAnimations(), 2u);
    const double start = win->rctProgress->imgProgressHolder->RotationAngle();
    for (int i = 0; i < 200 && win->rctProgress->imgProgressHolder->RotationAngle() < start + 20.0; ++i)
        Pump(10);
    EXPECT_GE(win->rctProgress->imgProgressHolder->RotationAngle(), start + 20.0);
    win->StopLoadingAnimation();
    for (int i = 0; i < 200 && win->RunningAnimations() > 0; ++i) Pump(10);
    EXPECT_EQ(win->RunningAnimations(), 0u);
    EXPECT_FALSE(win->rctLoading->isVisible());
    EXPECT_TRUE(win->rctProgress->isVisible());  // the caller hides its own progress overlay
}
