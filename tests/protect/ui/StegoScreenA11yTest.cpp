// The picture screen for keyboard, screen-reader and dark-theme users: every control named in the
// language and every text readable in any theme; Tab in reading order and Return pressing a button.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "protect/ui/Uframesteganography.h"
#include "tests/protect/ui/ScreenFixture.h"
#include "tests/protect/ui/StegoFixture.h"
#include "tests/support/A11yAudit.h"
#include "tests/support/Controls.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TestScreenHost.h"
#include "ui/DisplayName.h"
#include "ui/Ulang.h"

namespace {

using testsupport::Control;

using stegotest_ui::Press;

// --- Keyboard, screen reader, any theme ---

// The screen on its own host, shown in a window of its own, in the given language.
struct StandaloneStego {
    explicit StandaloneStego(const char* language) {
        lang::SetActiveLanguage(QString::fromLatin1(language));
        frame = std::make_unique<TframeSteganography>(host);
        frame->resize(900, 560);
        frame->show();
        (void)QTest::qWaitForWindowExposed(frame.get());
    }
    ~StandaloneStego() {
        frame.reset();
        lang::SetActiveLanguage(QStringLiteral("EN"));
    }
    TestScreenHost host;
    dialogs::ScriptedAnswers scripted;
    std::unique_ptr<TframeSteganography> frame;
};

// In every state a user meets (each mode, nothing or everything chosen, an own key file), in English
// and Spanish: every control has a name in the language, and every text stands out from what is
// behind it, on a light desktop and under a dark colour scheme.
TEST(StegoScreenA11y, EveryControlNamedAndEveryTextReadableInAnyTheme) {
    testsupport::TempDir dir;
    QImage image(300, 300, QImage::Format_RGB888);
    image.fill(Qt::darkCyan);
    const QString picture = QString::fromStdString((dir / "sea view.bmp").string());
    ASSERT_TRUE(image.save(picture, "BMP"));
    testsupport::WriteFile(dir / "notes.txt", testsupport::PatternBytes(100));
    const QString notes = QString::fromStdString((dir / "notes.txt").string());
    struct State {
        const char* name;
        std::function<void(StandaloneStego&)> enter;
    };
    const State states[] = {
        {"hide-empty", [](StandaloneStego&) {}},
        {"hide-filled",
         [&](StandaloneStego& s) {
             Control<QRadioButton>(s.frame.get(), "rbDNAOther")->setChecked(true);
             s.scripted.NextFile(picture);
             Press(s.frame.get(), "btnSearchImg");
             ASSERT_TRUE(testsupport::PumpUntil([&] { return !s.frame->Looking(); }, kJobLimit));
             s.scripted.NextFile(notes);
             Press(s.frame.get(), "btnSearchFile");
         }},
        {"extract", [](StandaloneStego& s) { s.frame->SetExtractMode(); }},
    };
    for (const char* language : {"EN", "ES"}) {
        for (const State& state : states) {
            SCOPED_TRACE(std::string(language) + " " + state.name);
            StandaloneStego s(language);
            state.enter(s);
            testsupport::PumpFor(std::chrono::milliseconds(30));
            EXPECT_TRUE(s.host.messages.isEmpty()) << s.host.messages.join(" | ").toStdString();
            QStringList unnamed = a11y::UnnamedControls(s.frame.get());
            // A group box has a clicked signal for the check box it can carry; this one carries none
            // and takes no click.
            ASSERT_FALSE(Control<QGroupBox>(s.frame.get(), "gbOwner")->isCheckable());
            unnamed.removeIf([](const QString& p) {
                return p.startsWith("QGroupBox frameSteganography/gbOwner: can be clicked");
            });
            EXPECT_TRUE(unnamed.isEmpty()) << a11y::Report(unnamed).toStdString();
            const QStringList light = a11y::LowContrastTexts(s.frame.get());
            EXPECT_TRUE(light.isEmpty()) << a11y::Report(light).toStdString();
            const a11y::DarkPalette dark;
            testsupport::PumpFor(std::chrono::milliseconds(30));
            const QStringList low = a11y::LowContrastTexts(s.frame.get());
            EXPECT_TRUE(low.isEmpty()) << a11y::Report(low).toStdString();
            if (std::string(language) == "EN")
                SaveScreenshot(s.frame.get(), std::string("stego_") + state.name + "-dark");
        }
    }
    // The names are the language's own: the pickers and the key buttons say what they do.
    StandaloneStego es("ES");
    EXPECT_EQ(Control<QPushButton>(es.frame.get(), "btnSearchImg")->accessibleName(),
              lang::Translate(":select_image:"));
    EXPECT_EQ(Control<QPushButton>(es.frame.get(), "btnSearchFile")->accessibleName(),
              lang::Translate(":file_to_crypt:"));
    EXPECT_EQ(Control<QPushButton>(es.frame.get(), "btnExaminarDNA")->accessibleName(),
              lang::Translate(":look_for_dna:"));
    EXPECT_EQ(Control<QRadioButton>(es.frame.get(), "rbDNAOther")->accessibleName(),
              lang::Translate(":stand_alone_dna:"));
    es.frame->SetExtractMode();
    EXPECT_EQ(Control<QPushButton>(es.frame.get(), "btnSearchFile")->accessibleName(),
              lang::Translate(":file_to_decrypt:"));
    EXPECT_NE(lang::Translate(":select_image:"), lang::Lookup("EN", ":select_image:"));
}

// Tab goes through the screen as the eye reads it, and Return presses the focused button as Space
// does, with keys only.
// The buttons that choose the picture and the file say what is chosen (a reader reaches the buttons,
// not the labels beside them), in the language shown.
TEST(StegoScreenA11y, TheChoosingButtonsSayWhatIsChosen) {
    testsupport::TempDir dir;
    QImage image(300, 300, QImage::Format_RGB888);
    image.fill(Qt::darkCyan);
    const QString picture = QString::fromStdString((dir / "sea view.bmp").string());
    ASSERT_TRUE(image.save(picture, "BMP"));
    testsupport::WriteFile(dir / "notes.txt", testsupport::PatternBytes(10));
    StandaloneStego s("EN");
    QWidget* frame = s.frame.get();
    const auto described = [&](const char* button) {
        return Control<QPushButton>(frame, button)->accessibleDescription();
    };
    EXPECT_EQ(described("btnSearchImg"), lang::Translate(":unselected_image:"));
    EXPECT_EQ(described("btnSearchFile"), lang::Translate(":unselected_file:"));
    s.scripted.NextFile(picture);
    Press(frame, "btnSearchImg");
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !s.frame->Looking(); }, kJobLimit));
    s.scripted.NextFile(QString::fromStdString((dir / "notes.txt").string()));
    Press(frame, "btnSearchFile");
    EXPECT_EQ(described("btnSearchImg"), "sea view.bmp");
    EXPECT_EQ(described("btnSearchFile"), "notes.txt");
    s.frame->SetExtractMode();  // the file is chosen again; the picture stays
    lang::SetActiveLanguage(QStringLiteral("ES"));
    EXPECT_EQ(described("btnSearchImg"), "sea view.bmp");
    EXPECT_EQ(described("btnSearchFile"), lang::Translate(":unselected_file:"));
    EXPECT_NE(lang::Translate(":unselected_file:"), "notes.txt");
}

TEST(StegoScreenKeys, TabFollowsTheReadingOrderAndReturnPresses) {
    StandaloneStego s("EN");
    TframeSteganography& frame = *s.frame;
    auto* other = Control<QRadioButton>(&frame, "rbDNAOther");
    auto* searchImg = Control<QPushButton>(&frame, "btnSearchImg");
    auto* searchFile = Control<QPushButton>(&frame, "btnSearchFile");
    other->setChecked(true);
    frame.activateWindow();
    other->setFocus();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return other->hasFocus(); }));
    QStringList order{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, QStringList({"rbDNAOther", "btnExaminarDNA", "btnNewDNA", "btnSearchImg",
                                  "btnSearchFile", "btnEsteOperar"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), searchFile);

    // Return and Space on the pickers open their dialogs (cancelled here).
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        const size_t asked = s.scripted.FileRequests().size();
        searchImg->setFocus();
        QTest::keyClick(searchImg, key);
        EXPECT_EQ(s.scripted.FileRequests().size(), asked + 1) << key;
    }
    // The file picker takes the focus as a Tab from the picture picker gives it.
    QTest::keyClick(searchImg, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), searchFile);
    const size_t asked = s.scripted.FileRequests().size();
    QTest::keyClick(searchFile, Qt::Key_Return);
    EXPECT_EQ(s.scripted.FileRequests().size(), asked + 1);
    QTest::keyClick(searchFile, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(s.scripted.FileRequests().size(), asked + 1) << "a chord is no press";
    SaveScreenshot(&frame, "stego_focus_file_picker");
}

}  // namespace
