// Texts our code sets with a name in them, and the question's caption, change with the language.
#include <gtest/gtest.h>

#include <QRadioButton>

#include "shell/Ufrmconfirmdialog.h"
#include "shell/Ulang.h"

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
