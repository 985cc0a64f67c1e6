// The log-in wizard's page changes with slides on: the real page is current at once, a change in
// the middle of a slide ends on the page asked last, and a picture of the slide at mid-point.
#include <QTest>

#include "tests/shell/LoginFixture.h"
#include "tests/support/PumpUntil.h"
#include "ui/Slide.h"
#include "ui/Ulang.h"

namespace {

class LoginSlideTest : public LoginTest {
  protected:
    void SetUp() override {
        LoginTest::SetUp();
        slide::SetEnabled(true);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        slide::SetEnabled(false);
        LoginTest::TearDown();
    }
    static bool WaitForEnd(QWidget* stack) {
        (void)testsupport::PumpUntil([stack] { return slide::Running(stack) == nullptr; },
                                     std::chrono::seconds(2));
        return slide::Running(stack) == nullptr;
    }
    // Only the current page shows, in place, with nothing laid over the stack.
    static void ExpectSettled(QStackedWidget* stack, QWidget* page) {
        EXPECT_EQ(stack->currentWidget(), page);
        for (int i = 0; i < stack->count(); ++i) {
            EXPECT_EQ(stack->widget(i)->isVisible(), stack->widget(i) == page);
        }
        EXPECT_EQ(page->geometry(), stack->contentsRect());
        for (QWidget* child : stack->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (stack->indexOf(child) < 0) {
                EXPECT_FALSE(child->isVisible());
            }
    }
};

}  // namespace

TEST_F(LoginSlideTest, TheStepsSlideAndABackStepMidSlideEndsOnTheUserStep) {
    TframeLogin* f = login();
    Type(Control<QLineEdit>(f, "txtLoginUsername"), "ana");
    f->timerValidateLoginFieldsTimer();
    QTest::keyClick(Control<QLineEdit>(f, "txtLoginUsername"), Qt::Key_Return);
    // The password step is the current one from the first moment: typing goes there.
    EXPECT_EQ(Control<QStackedWidget>(f, "tcLoginFields")->currentWidget(),
              Control<QWidget>(f, "tiLoginPassword"));
    slide::Slide* s = slide::Running(Control<QStackedWidget>(f, "tcLoginFields"));
    ASSERT_NE(s, nullptr);
    s->SetProgress(0.5);
    f->btnBackClick();
    EXPECT_EQ(Control<QStackedWidget>(f, "tcLoginFields")->currentWidget(),
              Control<QWidget>(f, "tiLoginUser"));
    ASSERT_TRUE(WaitForEnd(Control<QStackedWidget>(f, "tcLoginFields")));
    ExpectSettled(Control<QStackedWidget>(f, "tcLoginFields"), Control<QWidget>(f, "tiLoginUser"));
    EXPECT_EQ(Control<QLineEdit>(f, "txtLoginUsername")->text(), "ana");
    EXPECT_FALSE(Control<QPushButton>(f, "btnBack")->isVisibleTo(f));

    // To the registration and back: each slide ends on its page.
    f->lblNewAccountClick();
    EXPECT_EQ(Control<QStackedWidget>(f, "tcLoginMain")->currentWidget(), Control<QWidget>(f, "tiRegister"));
    ASSERT_TRUE(WaitForEnd(Control<QStackedWidget>(f, "tcLoginMain")));
    ExpectSettled(Control<QStackedWidget>(f, "tcLoginMain"), Control<QWidget>(f, "tiRegister"));
    f->btnBackClick();
    ASSERT_TRUE(WaitForEnd(Control<QStackedWidget>(f, "tcLoginMain")));
    ExpectSettled(Control<QStackedWidget>(f, "tcLoginMain"), Control<QWidget>(f, "tiLogin"));
    ExpectSettled(Control<QStackedWidget>(f, "tcLoginFields"), Control<QWidget>(f, "tiLoginUser"));
}

TEST_F(LoginSlideTest, MidPointPicturesOfTheWizard) {
    ASSERT_TRUE(lang::SetActiveLanguage("EN"));
    TframeLogin* f = login();
    Type(Control<QLineEdit>(f, "txtLoginUsername"), "ana");
    f->timerValidateLoginFieldsTimer();
    f->btnLoginClick();
    slide::Slide* s = slide::Running(Control<QStackedWidget>(f, "tcLoginFields"));
    ASSERT_NE(s, nullptr);
    s->SetProgress(0.5);
    SaveScreenshot(window.get(), "slide_login_password_midpoint_EN");
    s->Finish();
    f->btnBackClick();
    ASSERT_TRUE(WaitForEnd(Control<QStackedWidget>(f, "tcLoginFields")));

    f->lblNewAccountClick();
    s = slide::Running(Control<QStackedWidget>(f, "tcLoginMain"));
    ASSERT_NE(s, nullptr);
    s->SetProgress(0.5);
    SaveScreenshot(window.get(), "slide_login_register_midpoint_EN");
    ASSERT_TRUE(WaitForEnd(Control<QStackedWidget>(f, "tcLoginMain")));
    ExpectSettled(Control<QStackedWidget>(f, "tcLoginMain"), Control<QWidget>(f, "tiRegister"));
}
