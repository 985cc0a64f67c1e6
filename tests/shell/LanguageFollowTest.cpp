// Texts our code sets with a name in them, and the question's caption, change with the language;
// the log-in fields show their fixed texts.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRadioButton>

#include "shell/Uframelogin.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/Controls.h"
#include "ui/Ufrmconfirmdialog.h"
#include "ui/Ulang.h"

using testsupport::Control;

TEST(LanguageSwitch, ChangesTheQuestionsCaptionAndKeepsANameAfterItsKey) {
    ASSERT_TRUE(lang::SetActiveLanguage("ES"));
    TfrmConfirmDialog question(nullptr, "?");
    QRadioButton me;
    lang::SetLangText(&me, ":me:", " (alice)");
    EXPECT_EQ(question.windowTitle(), "Confirmación");
    EXPECT_EQ(me.text(), "Yo (alice)");
    ASSERT_TRUE(lang::SetActiveLanguage("EN"));
    EXPECT_EQ(question.windowTitle(), "Confirmation");
    EXPECT_EQ(me.text(), "I (alice)");
    // Given a key alone again, the name goes.
    lang::SetLangText(&me, ":me:");
    ASSERT_TRUE(lang::SetActiveLanguage("ES"));
    EXPECT_EQ(me.text(), "Yo");
    lang::SetActiveLanguage("EN");
}

// The toolkit's own words in its file dialogs follow too, where it has a table for the language.
TEST(LanguageSwitch, TheToolkitsDialogWordsFollowTheLanguage) {
    const char* const lookIn = "Look in:";
    ASSERT_TRUE(lang::SetActiveLanguage("ES"));
    const QString spanish = QCoreApplication::translate("QFileDialog", lookIn);
    ASSERT_TRUE(lang::SetActiveLanguage("RU"));
    const QString russian = QCoreApplication::translate("QFileDialog", lookIn);
    ASSERT_TRUE(lang::SetActiveLanguage("EN"));
    EXPECT_NE(spanish, lookIn);
    EXPECT_NE(russian, lookIn);
    EXPECT_NE(spanish, russian);
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", lookIn), lookIn);
}

// The log-in texts that are fixed word for word, as the empty fields show them.
TEST(LanguageSwitch, EmptyLogInAndRegistrationFieldsShowTheFixedTexts) {
    struct Case {
        const char* code;
        const char* user;
        const char* email;
        const char* repeat;
    } cases[] = {{"EN", "User or email", "E-mail", "Repeat password"},
                 {"ES", "Usuario o email", "Email", "Repita contraseña"}};
    for (const Case& c : cases) {
        testsupport::TempDir docs;
        ShellWindow w(docs.path(), c.code);
        ASSERT_TRUE(w.FormCreate());
        w.window->show();
        TframeLogin* login = Part<TframeLogin>(w.window.get(), "frameLogin");
        EXPECT_EQ(Control<QLineEdit>(login, "txtLoginUsername")->placeholderText(),
                  QString::fromUtf8(c.user));
        login->lblNewAccountClick();
        Control<QStackedWidget>(login, "tcRegister")
            ->setCurrentWidget(Control<QWidget>(login, "tiRegisterAccount"));
        Pump(30);
        EXPECT_EQ(Control<QLineEdit>(login, "txtTegisterNewEmail")->placeholderText(),
                  QString::fromUtf8(c.email));
        EXPECT_EQ(Control<QLineEdit>(login, "txtRegisterRepeatPassword")->placeholderText(),
                  QString::fromUtf8(c.repeat));
        SaveScreenshot(w.window.get(), std::string("login_register_account_empty_") + c.code);
    }
}
