// The in-window password panel: its wait keeps the window alive, OK, Return or Escape ends it, each
// call starts empty, and the dimmed layer keeps clicks from what lies below.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "protect/ui/Upasswordprompt.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/Controls.h"
#include "ui/Ulang.h"

namespace {

using testsupport::Control;

QLineEdit* Edit(TPasswordPrompt& prompt) {
    return Control<QLineEdit>(&prompt, "PasswordEdit");
}
QPushButton* Ok(TPasswordPrompt& prompt) {
    return Control<QPushButton>(&prompt, "OkButton");
}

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

TEST_F(PromptFixture, OkReturnAndEscapeEndTheWait) {
    struct Case {
        const char* name;
        std::function<void(TPasswordPrompt&)> answer;
        const char* expected;
    };
    const auto key = [](Qt::Key k, bool autoRepeat = false) {
        return [k, autoRepeat](TPasswordPrompt& prompt) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Edit(prompt);
            QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, QString(), autoRepeat);
            QApplication::sendEvent(target, &press);
        };
    };
    const Case cases[] = {
        {"OK clicked", [](TPasswordPrompt& p) { QTest::mouseClick(Ok(p), Qt::LeftButton); }, "s3cret pass"},
        {"Return in the field", key(Qt::Key_Return), "s3cret pass"},
        {"Enter of the keypad", key(Qt::Key_Enter), "s3cret pass"},
        {"Return with the focus on OK",
         [&](TPasswordPrompt& p) {
             Ok(p)->setFocus(Qt::TabFocusReason);
             key(Qt::Key_Return)(p);
         },
         "s3cret pass"},
        {"Escape gives up", key(Qt::Key_Escape), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPasswordPrompt prompt(&owner);
        EXPECT_FALSE(prompt.isVisible());
        bool waitedThroughRepeat = false;
        During({[&] {
                    EXPECT_TRUE(prompt.isVisible());
                    // The edit takes the focus (it shows once the window is active, which a busy
                    // machine may not have made it yet).
                    EXPECT_EQ(owner.focusWidget(), Edit(prompt));
                    QTest::keyClicks(Edit(prompt), "s3cret pass");
                    // A held key's repeat (of the Return that opened the prompt, say) answers nothing.
                    key(Qt::Key_Return, true)(prompt);
                },
                [&] {
                    waitedThroughRepeat = prompt.Waiting() && prompt.isVisible();
                    // Clicks on the dimmed layer reach nothing below it.
                    QTest::mouseClick(&prompt, Qt::LeftButton, {}, QPoint(20, 20));
                    c.answer(prompt);
                }});
        // An answer that did not end the wait ends it here, with a text no case expects.
        QTimer::singleShot(1000, &prompt, [&prompt] {
            Edit(prompt)->setText("(no answer)");
            Ok(prompt)->click();
        });
        EXPECT_EQ(prompt.Prompt(), c.expected);
        EXPECT_TRUE(waitedThroughRepeat);
        EXPECT_EQ(belowClicks, 0);
        EXPECT_FALSE(prompt.isVisible());
        EXPECT_EQ(prompt.geometry(), owner.rect());
    }
}

TEST_F(PromptFixture, EachCallStartsEmptyAndEmptyOkReturnsEmpty) {
    TPasswordPrompt prompt(&owner);
    During({[&] { QTest::keyClicks(Edit(prompt), "first"); }, [&] { Ok(prompt)->click(); }});
    EXPECT_EQ(prompt.Prompt(), "first");
    // The answer stays in the hidden field until the next call empties it.
    EXPECT_EQ(Edit(prompt)->text(), "first");
    QString atStart = "?";
    During({[&] {
        atStart = Edit(prompt)->text();
        EXPECT_EQ(owner.focusWidget(), Edit(prompt));
        Ok(prompt)->click();
    }});
    EXPECT_EQ(prompt.Prompt(), "");
    EXPECT_EQ(atStart, "");
}

TEST_F(PromptFixture, LookAndTexts) {
    TPasswordPrompt prompt(&owner);
    EXPECT_EQ(Control<QLabel>(&prompt, "TitleLabel")->text(), "Password");
    EXPECT_EQ(Edit(prompt)->placeholderText(), lang::Translate(":password:"));
    EXPECT_EQ(Edit(prompt)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Ok(prompt)->text(), lang::Translate(":ok:"));
    EXPECT_EQ(Control<QFrame>(&prompt, "Panel")->size(), QSize(400, 250));
    owner.resize(700, 500);
    EXPECT_EQ(prompt.geometry(), owner.rect());

    During({[&] {
        QTest::keyClicks(Edit(prompt), "hunter2");
        SaveScreenshot(&owner, "password_prompt");
        Ok(prompt)->click();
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
