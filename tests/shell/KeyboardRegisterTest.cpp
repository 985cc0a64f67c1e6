// The registration by keyboard alone: Return moves from field to field and, in a step's last field,
// presses the step's button; after every step the focus is on a control the user can see.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "tests/shell/LoginFixture.h"
#include "ui/Uwidgets.h"

namespace {

QWidget* Focus() {
    return QApplication::focusWidget();
}

// Return where a keyboard user's Return goes.
void PressReturn() {
    ASSERT_NE(Focus(), nullptr);
    QTest::keyClick(Focus(), Qt::Key_Return);
}

}  // namespace

TEST_F(LoginTest, RegistrationByKeysOnlyKeepsTheFocusOnAVisibleControl) {
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    TframeLogin* f = login();
    const QString email = "keys@example.test";
    const QString password = "Clave-De-Teclas-1";
    f->txtLoginUsername->setFocus();

    // "Register" is reached by Tab from the log-in's fields and answers Return.
    f->lblNewAccount->setFocus(Qt::TabFocusReason);
    PressReturn();
    ASSERT_EQ(f->tcLoginMain->currentWidget(), f->tiRegister);
    EXPECT_EQ(Focus(), f->txtRegisterShowName);

    Type(Focus(), "Teclas Solas");
    PressReturn();
    EXPECT_EQ(Focus(), f->txtRegisterUsername) << "Return goes to the next field";
    Type(Focus(), "teclas");
    PressReturn();
    EXPECT_EQ(f->tcRegister->currentWidget(), f->tiRegisterUsername)
        << "a disabled button is not pressed by Return";
    FieldTick();
    ASSERT_TRUE(f->btnRegister->isEnabled());
    PressReturn();
    ASSERT_EQ(f->tcRegister->currentWidget(), f->tiRegisterAccount);
    EXPECT_EQ(Focus(), f->txtTegisterNewEmail);

    Type(Focus(), email);
    PressReturn();
    EXPECT_EQ(Focus(), f->txtRegisterPassword);
    Type(Focus(), password);
    PressReturn();
    EXPECT_EQ(Focus(), f->txtRegisterRepeatPassword);
    Type(Focus(), password);
    FieldTick();
    PressReturn();
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(f->tcRegister->currentWidget(), f->tiValidationCode) << Message().toStdString();
    EXPECT_EQ(Focus(), f->txtCode);

    Type(Focus(), service.LastCode(email));
    FieldTick();
    PressReturn();
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(f->tcRegister->currentWidget(), f->tiRegisterFinish) << Message().toStdString();
    // The field timer's ticks must not take it away.
    for (int i = 0; i < 3; ++i) f->timerValidateFieldTimer();
    ASSERT_NE(Focus(), nullptr);
    EXPECT_TRUE(Focus()->isVisible()) << "the focus is never left on a hidden control";
    EXPECT_EQ(Focus(), f->btnRegister);

    // Return presses the focused button (outside a dialog too).
    PressReturn();
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(LoggedIn()) << Message().toStdString();
    ASSERT_NE(Focus(), nullptr);
    EXPECT_TRUE(Focus()->isVisible());
    EXPECT_EQ(Focus()->objectName(), "rctOptionEncrypt") << "the session starts on the menu's chosen tool";
}
