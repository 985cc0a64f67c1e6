// The in-window password panel: its wait keeps the window alive, only OK ends it, each call starts
// empty, and the dimmed layer keeps clicks from what lies below.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "protect/ui/Upasswordprompt.h"
#include "shell/base/Ulang.h"
#include "tests/shell/ShellFixture.h"

namespace {

struct PromptFixture : ::testing::Test {
    QWidget owner;
    QPushButton* below = new QPushButton("below", &owner);
    int belowClicks = 0;

    void SetUp() override {
        lang::SetActiveLanguage("EN");
        owner.resize(600, 400);
        below->setGeometry(10, 10, 120, 30);
        QObject::connect(below, &QPushButton::clicked, [this] { ++belowClicks; });
        owner.show();
    }

    // Runs steps, one per event-loop turn, while the prompt waits.
    static void During(std::vector<std::function<void()>> steps) {
        int delay = 0;
        for (auto& s : steps) QTimer::singleShot(delay += 30, s);
    }
};

TEST_F(PromptFixture, ReturnsWhatWasTypedOnOkOnly) {
    TPasswordPrompt prompt(&owner);
    EXPECT_FALSE(prompt.isVisible());
    bool waitedThroughEnter = false;
    During({[&] {
                EXPECT_TRUE(prompt.isVisible());
                // The edit takes the focus (it shows once the window is active, which a busy
                // machine may not have made it yet).
                EXPECT_EQ(owner.focusWidget(), prompt.PasswordEdit);
                QTest::keyClicks(prompt.PasswordEdit, "s3cret pass");
                QTest::keyClick(prompt.PasswordEdit, Qt::Key_Return);
            },
            [&] {
                waitedThroughEnter = prompt.Waiting() && prompt.isVisible();
                // Clicks on the dimmed layer reach nothing below it.
                QTest::mouseClick(&prompt, Qt::LeftButton, {}, QPoint(20, 20));
                QTest::mouseClick(prompt.OkButton, Qt::LeftButton);
            }});
    EXPECT_EQ(prompt.Prompt(), "s3cret pass");
    EXPECT_TRUE(waitedThroughEnter);
    EXPECT_EQ(belowClicks, 0);
    EXPECT_FALSE(prompt.isVisible());
    EXPECT_EQ(prompt.geometry(), owner.rect());
}

TEST_F(PromptFixture, EachCallStartsEmptyAndEmptyOkReturnsEmpty) {
    TPasswordPrompt prompt(&owner);
    During({[&] { QTest::keyClicks(prompt.PasswordEdit, "first"); }, [&] { prompt.OkButton->click(); }});
    EXPECT_EQ(prompt.Prompt(), "first");
    // The answer stays in the hidden field until the next call empties it.
    EXPECT_EQ(prompt.PasswordEdit->text(), "first");
    QString atStart = "?";
    During({[&] {
        atStart = prompt.PasswordEdit->text();
        EXPECT_EQ(owner.focusWidget(), prompt.PasswordEdit);
        prompt.OkButton->click();
    }});
    EXPECT_EQ(prompt.Prompt(), "");
    EXPECT_EQ(atStart, "");
}

TEST_F(PromptFixture, LookAndTexts) {
    TPasswordPrompt prompt(&owner);
    EXPECT_EQ(prompt.TitleLabel->text(), "Password");
    EXPECT_EQ(prompt.PasswordEdit->placeholderText(), lang::Translate(":password:"));
    EXPECT_EQ(prompt.PasswordEdit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(prompt.OkButton->text(), lang::Translate(":ok:"));
    EXPECT_EQ(prompt.Panel->size(), QSize(400, 250));
    owner.resize(700, 500);
    EXPECT_EQ(prompt.geometry(), owner.rect());

    During({[&] {
        QTest::keyClicks(prompt.PasswordEdit, "hunter2");
        SaveScreenshot(&owner, "password_prompt");
        prompt.OkButton->click();
    }});
    (void)prompt.Prompt();
}

TEST_F(PromptFixture, OwnerGoingAwayEndsTheWait) {
    auto* host = new QWidget;
    host->resize(300, 300);
    host->show();
    auto* prompt = new TPasswordPrompt(host);
    During({[&] { delete host; }});
    EXPECT_EQ(prompt->Prompt(), "");
}

}  // namespace
