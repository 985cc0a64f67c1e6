#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include "data/Udatamodule.h"
#include "shell/LangList.h"
#include "shell/Uframeconfig.h"
#include "tests/shell/ShellFixture.h"
#include "ui/Ulang.h"

TEST(Settings, LanguageAndSendWithEnterSurviveARestart) {
    testsupport::TempDir docs;
    {
        ShellWindow w(docs.path(), "ES");
        ASSERT_TRUE(w.FormCreate());
        w.window->show();
        TframeConfig* config = Part<TframeConfig>(w.window.get(), "frameConfig");
        EXPECT_TRUE(Part<QCheckBox>(config, "swchatKeyEnter")->isChecked());  // the stored default
        QTest::mouseClick(LanguageRadio(Part<QListWidget>(config, "ListBox1"), "RU"), Qt::LeftButton);
        EXPECT_EQ(lang::ActiveLanguage(), "RU");
        EXPECT_EQ(Part<QLabel>(w.window.get(), "lblWindowTitle")->text(), "Зашифровать файлы и папки");
        Part<QCheckBox>(config, "swchatKeyEnter")->click();
        EXPECT_FALSE(::data->sendWithEnter);
    }
    lang::SetActiveLanguage("EN");
    ShellWindow again(docs.path(), "ES");
    ASSERT_TRUE(again.FormCreate());
    EXPECT_EQ(again.chooserRuns, 0);
    EXPECT_EQ(lang::ActiveLanguage(), "RU");
    EXPECT_FALSE(::data->sendWithEnter);
    EXPECT_FALSE(Part<QCheckBox>(again.window.get(), "frameConfig/swchatKeyEnter")->isChecked());
    Part<QCheckBox>(again.window.get(), "frameConfig/swchatKeyEnter")->click();
    EXPECT_TRUE(::data->sendWithEnter);
}

TEST(Settings, LoadLanguageSelectionChecksTheStoredRow) {
    struct Case {
        const char* stored;
        const char* checked;  // nullptr: none
    } cases[] = {{"JP", "JP"}, {"ES", "ES"}, {"SC", "SC"}, {"jp", nullptr}, {"", nullptr}};
    for (const Case& c : cases) {
        testsupport::TempDir docs;
        ShellWindow w(docs.path(), "EN");
        ASSERT_TRUE(w.FormCreate());
        ASSERT_TRUE(::data->SetLanguage(c.stored));
        Part<TframeConfig>(w.window.get(), "frameConfig")->LoadLanguageSelection();
        for (const QString& code : lang::Codes()) {
            const bool expected = c.checked != nullptr && code == c.checked;
            EXPECT_EQ(
                LanguageRadio(Part<QListWidget>(w.window.get(), "frameConfig/ListBox1"), code)->isChecked(),
                expected)
                << c.stored << " " << code.toStdString();
        }
    }
}
