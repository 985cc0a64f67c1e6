// The registration by keyboard alone: Return moves from field to field and, in a step's last field,
// presses the step's button; after every step the focus is on a control the user can see. What the
// marks beside the fields show is said in words.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "tests/shell/LoginFixture.h"
#include "ui/Ulang.h"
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
    Control<QLineEdit>(f, "txtLoginUsername")->setFocus();

    // "Register" is reached by Tab from the log-in's fields and answers Return.
    Control<TClickLabel>(f, "lblNewAccount")->setFocus(Qt::TabFocusReason);
    PressReturn();
    ASSERT_EQ(Control<QStackedWidget>(f, "tcLoginMain")->currentWidget(), Control<QWidget>(f, "tiRegister"));
    EXPECT_EQ(Focus(), Control<QLineEdit>(f, "txtRegisterShowName"));

    Type(Focus(), "Teclas Solas");
    PressReturn();
    EXPECT_EQ(Focus(), Control<QLineEdit>(f, "txtRegisterUsername")) << "Return goes to the next field";
    Type(Focus(), "teclas");
    PressReturn();
    EXPECT_EQ(Control<QStackedWidget>(f, "tcRegister")->currentWidget(),
              Control<QWidget>(f, "tiRegisterUsername"))
        << "a disabled button is not pressed by Return";
    FieldTick();
    ASSERT_TRUE(Control<QPushButton>(f, "btnRegister")->isEnabled());
    PressReturn();
    ASSERT_EQ(Control<QStackedWidget>(f, "tcRegister")->currentWidget(),
              Control<QWidget>(f, "tiRegisterAccount"));
    EXPECT_EQ(Focus(), Control<QLineEdit>(f, "txtTegisterNewEmail"));

    Type(Focus(), email);
    PressReturn();
    EXPECT_EQ(Focus(), Control<QLineEdit>(f, "txtRegisterPassword"));
    Type(Focus(), password);
    PressReturn();
    EXPECT_EQ(Focus(), Control<QLineEdit>(f, "txtRegisterRepeatPassword"));
    Type(Focus(), password);
    FieldTick();
    PressReturn();
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(Control<QStackedWidget>(f, "tcRegister")->currentWidget(),
              Control<QWidget>(f, "tiValidationCode"))
        << Message().toStdString();
    EXPECT_EQ(Focus(), Control<QLineEdit>(f, "txtCode"));
    EXPECT_TRUE(Control<QLineEdit>(f, "txtCode")
                    ->accessibleDescription()
                    .contains(lang::Translate(":validation_code_sent:")))
        << "the step's explanation is read with its field as it opens";

    Type(Focus(), service.LastCode(email));
    FieldTick();
    PressReturn();
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(Control<QStackedWidget>(f, "tcRegister")->currentWidget(),
              Control<QWidget>(f, "tiRegisterFinish"))
        << Message().toStdString();
    // The field timer's ticks must not take it away.
    for (int i = 0; i < 3; ++i) f->timerValidateFieldTimer();
    ASSERT_NE(Focus(), nullptr);
    EXPECT_TRUE(Focus()->isVisible()) << "the focus is never left on a hidden control";
    EXPECT_EQ(Focus(), Control<QPushButton>(f, "btnRegister"));

    // Return presses the focused button (outside a dialog too).
    PressReturn();
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(LoggedIn()) << Message().toStdString();
    ASSERT_NE(Focus(), nullptr);
    EXPECT_TRUE(Focus()->isVisible());
    EXPECT_EQ(Focus()->objectName(), "rctOptionEncrypt") << "the session starts on the menu's chosen tool";
}

// What the tick and the cross beside a field show, in words: the mark's name, and the field's
// description while it is refused, in the language of now.
TEST_F(LoginTest, TheMarksBesideTheFieldsSayWhatTheyShow) {
    testsupport::ServiceUser taken;
    taken.username = "ocupado";
    taken.email = "ocupado@example.test";
    service.AddUser(taken);
    TframeLogin* f = login();
    f->lblNewAccountClick();
    struct Case {
        QLineEdit* field;
        QLabel* mark;
        const char* text;
        const char* reason;  // nullptr: the tick
    };
    const Case names[] = {
        {Control<QLineEdit>(f, "txtRegisterShowName"), Control<QLabel>(f, "imgShowNameValidator"), "Ana",
         ":show_name_too_short:"},
        {Control<QLineEdit>(f, "txtRegisterShowName"), Control<QLabel>(f, "imgShowNameValidator"), "Anita",
         nullptr},
        {Control<QLineEdit>(f, "txtRegisterUsername"), Control<QLabel>(f, "imgUsernameValidator"), "ocupado",
         ":user_name_taken:"},
        {Control<QLineEdit>(f, "txtRegisterUsername"), Control<QLabel>(f, "imgUsernameValidator"), "libre01",
         nullptr},
    };
    const Case account[] = {
        {Control<QLineEdit>(f, "txtTegisterNewEmail"), Control<QLabel>(f, "imgNewEmailValidator"), "a@bcom",
         ":email_not_valid:"},
        {Control<QLineEdit>(f, "txtTegisterNewEmail"), Control<QLabel>(f, "imgNewEmailValidator"),
         "ana@example.com", nullptr},
        {Control<QLineEdit>(f, "txtRegisterPassword"), Control<QLabel>(f, "imgNewPasswordValidator"),
         "1234567", ":password_too_short:"},
        {Control<QLineEdit>(f, "txtRegisterRepeatPassword"), Control<QLabel>(f, "imgRepeatPasswordValidator"),
         "7654321", ":passwords_differ:"},
        {Control<QLineEdit>(f, "txtRegisterPassword"), Control<QLabel>(f, "imgNewPasswordValidator"),
         "12345678", nullptr},
        {Control<QLineEdit>(f, "txtRegisterRepeatPassword"), Control<QLabel>(f, "imgRepeatPasswordValidator"),
         "12345678", nullptr},
    };
    const auto check = [&](const Case& c) {
        SCOPED_TRACE(c.text);
        c.field->setText(QString::fromUtf8(c.text));
        FieldTick();
        ASSERT_FALSE(c.mark->isHidden());
        const QString reason = c.reason != nullptr ? lang::Translate(c.reason) : QString();
        EXPECT_FALSE(reason.startsWith(QLatin1Char(':'))) << "a text in every table";
        EXPECT_EQ(c.mark->accessibleName(), c.reason != nullptr ? reason : lang::Translate(":valid_mark:"));
        EXPECT_EQ(c.field->accessibleDescription(), reason);
    };
    for (const Case& c : names) check(c);
    // Another language: the words follow it at the next check.
    Control<QLineEdit>(f, "txtRegisterShowName")->setText("Ana");
    ASSERT_TRUE(lang::SetActiveLanguage("ES"));
    FieldTick();
    EXPECT_EQ(Control<QLineEdit>(f, "txtRegisterShowName")->accessibleDescription(),
              lang::Lookup("ES", ":show_name_too_short:"));
    ASSERT_TRUE(lang::SetActiveLanguage("EN"));
    Control<QLineEdit>(f, "txtRegisterShowName")->setText("Anita");
    FieldTick();
    ASSERT_TRUE(Control<QPushButton>(f, "btnRegister")->isEnabled());
    Control<QStackedWidget>(f, "tcRegister")->setCurrentWidget(Control<QWidget>(f, "tiRegisterAccount"));
    for (const Case& c : account) check(c);
    // An emptied field has no mark and nothing to say.
    Control<QLineEdit>(f, "txtRegisterPassword")->clear();
    FieldTick();
    EXPECT_TRUE(Control<QLabel>(f, "imgNewPasswordValidator")->isHidden());
    EXPECT_EQ(Control<QLineEdit>(f, "txtRegisterPassword")->accessibleDescription(), QString());
}
