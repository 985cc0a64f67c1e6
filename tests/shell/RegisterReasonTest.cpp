// A registration field that is refused says why in words beside its cross: the text a screen reader
// hears with the field, in every language, shown in full inside the form.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "tests/shell/LoginFixture.h"
#include "tests/support/PumpUntil.h"
#include "ui/Ulang.h"

namespace {

// The reason's label shows the key's text of that language, the same words the field's description
// gives a screen reader and the cross gives as its tip, and nothing of it is cut off.
void ExpectReasonShown(QWidget* form, QLineEdit* field, QLabel* mark, QLabel* reason, const QString& code,
                       const char* key) {
    const QString text = lang::Lookup(code, key);
    EXPECT_FALSE(text.isEmpty() || text.startsWith(QLatin1Char(':'))) << "a text in the table";
    EXPECT_TRUE(mark->isVisible());
    EXPECT_TRUE(reason->isVisible());
    EXPECT_EQ(reason->text(), text);
    EXPECT_EQ(field->accessibleDescription(), text);
    EXPECT_EQ(mark->toolTip(), text);
    EXPECT_GE(reason->height(), reason->heightForWidth(reason->width())) << "every line of it shown";
    const QRect inForm(reason->mapTo(form, QPoint(0, 0)), reason->size());
    EXPECT_TRUE(form->rect().contains(inForm)) << "inside the step, not behind the button";
}

}  // namespace

TEST_F(LoginTest, ARefusedRegistrationFieldSaysWhyBesideIt) {
    TframeLogin* f = login();
    f->lblNewAccountClick();
    auto* steps = Control<QStackedWidget>(f, "tcRegister");
    auto* showName = Control<QLineEdit>(f, "txtRegisterShowName");
    auto* showNameMark = Control<QLabel>(f, "imgShowNameValidator");
    auto* showNameReason = Control<QLabel>(f, "lblShowNameReason");
    auto* password = Control<QLineEdit>(f, "txtRegisterPassword");
    auto* passwordMark = Control<QLabel>(f, "imgNewPasswordValidator");
    auto* passwordReason = Control<QLabel>(f, "lblNewPasswordReason");
    const auto settle = [] { testsupport::PumpFor(std::chrono::milliseconds(20)); };

    // Nothing typed, nothing said.
    FieldTick();
    EXPECT_TRUE(showNameReason->isHidden());
    EXPECT_EQ(showNameReason->text(), QString());

    for (const QString& code : lang::Codes()) {
        SCOPED_TRACE(code.toStdString());
        ASSERT_TRUE(lang::SetActiveLanguage(code));
        // A 3-letter name.
        steps->setCurrentWidget(Control<QWidget>(f, "tiRegisterUsername"));
        showName->setText("Ana");
        FieldTick();
        settle();
        ExpectReasonShown(steps, showName, showNameMark, showNameReason, code, ":show_name_too_short:");
        EXPECT_FALSE(Control<QPushButton>(f, "btnRegister")->isEnabled());
        // A 3-character password, with the e-mail and the repetition refused beside it: all three
        // reasons fit the step at once.
        steps->setCurrentWidget(Control<QWidget>(f, "tiRegisterAccount"));
        Control<QLineEdit>(f, "txtTegisterNewEmail")->setText("a@bcom");
        password->setText("abc");
        Control<QLineEdit>(f, "txtRegisterRepeatPassword")->setText("abd");
        f->timerValidateFieldTimer();
        settle();
        ExpectReasonShown(steps, password, passwordMark, passwordReason, code, ":password_too_short:");
        ExpectReasonShown(steps, Control<QLineEdit>(f, "txtTegisterNewEmail"),
                          Control<QLabel>(f, "imgNewEmailValidator"), Control<QLabel>(f, "lblNewEmailReason"),
                          code, ":email_not_valid:");
        ExpectReasonShown(steps, Control<QLineEdit>(f, "txtRegisterRepeatPassword"),
                          Control<QLabel>(f, "imgRepeatPasswordValidator"),
                          Control<QLabel>(f, "lblRepeatPasswordReason"), code, ":passwords_differ:");
        EXPECT_FALSE(Control<QPushButton>(f, "btnRegister")->isEnabled());
    }
    ASSERT_TRUE(lang::SetActiveLanguage("EN"));

    // Mended, the words go and the tick needs none; the fields below stay where they were.
    const int passwordTop = password->mapTo(steps, QPoint(0, 0)).y();
    Control<QLineEdit>(f, "txtTegisterNewEmail")->setText("ana@example.com");
    f->timerValidateFieldTimer();
    settle();
    EXPECT_TRUE(Control<QLabel>(f, "lblNewEmailReason")->isHidden());
    EXPECT_EQ(Control<QLabel>(f, "lblNewEmailReason")->text(), QString());
    EXPECT_EQ(password->mapTo(steps, QPoint(0, 0)).y(), passwordTop);
    password->setText("abcdefgh");
    f->timerValidateFieldTimer();
    settle();
    EXPECT_TRUE(passwordReason->isHidden());
    EXPECT_TRUE(passwordMark->isVisible());
    EXPECT_EQ(passwordMark->toolTip(), QString());
    // Emptied, neither mark nor words.
    password->clear();
    f->timerValidateFieldTimer();
    EXPECT_TRUE(passwordMark->isHidden());
    EXPECT_TRUE(passwordReason->isHidden());
}
