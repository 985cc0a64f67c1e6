// dialogs::ScriptedAnswers for what waits for a user in the program's own windows: the password
// prompt, the first run's language chooser, a form run modally and the wait for the message overlay
// to be closed. Answers queued are taken in order, then the answering function, then the neutral
// answer; each is shown as for a user while it answers and recorded.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "protect/ui/Upasswordprompt.h"
#include "shell/LangList.h"
#include "shell/Ufrmlang.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TestScreenHost.h"
#include "ui/Dialogs.h"
#include "ui/Ulang.h"

using testsupport::Control;

namespace {

TEST(ScriptedAnswers, ThePasswordPromptTakesQueuedAnswersThenTheFunctionThenGivesUp) {
    lang::SetActiveLanguage("EN");
    QWidget owner;
    owner.resize(600, 400);
    owner.show();
    TPasswordPrompt prompt(&owner);
    dialogs::ScriptedAnswers scripted;
    scripted.NextPassword("first");
    scripted.NextPassword("");
    EXPECT_EQ(prompt.Prompt(), "first");
    EXPECT_EQ(prompt.Prompt(), "") << "an empty answer gives up, as Escape does";

    // The function sees the prompt shown over its owner with an empty field.
    bool shownEmpty = false;
    scripted.AnswerPasswordsWith([&](QWidget& shown) -> QString {
        auto* edit = testsupport::Control<QLineEdit>(&shown, "PasswordEdit");
        shownEmpty = &shown == &prompt && shown.isVisible() && shown.geometry() == owner.rect() &&
                     edit != nullptr && edit->text().isEmpty();
        QTest::keyClicks(edit, "typed");
        return edit->text();
    });
    QTest::keyClicks(Control<QLineEdit>(&prompt, "PasswordEdit"), "left over");
    EXPECT_EQ(prompt.Prompt(), "typed");
    EXPECT_TRUE(shownEmpty);
    EXPECT_FALSE(prompt.isVisible());
    EXPECT_FALSE(prompt.Waiting());
    EXPECT_EQ(scripted.PasswordPrompts(), 3);
    EXPECT_EQ(scripted.UnusedAnswers(), 0u);

    scripted.AnswerPasswordsWith(nullptr);
    EXPECT_EQ(prompt.Prompt(), "");
}

TEST(ScriptedAnswers, TheLanguageChooserTakesQueuedCodesThenTheFunctionThenItsPreset) {
    lang::SetActiveLanguage("EN");
    TfrmLang chooser(nullptr);
    chooser.Preselect("ES");
    dialogs::ScriptedAnswers scripted;
    scripted.NextLanguage("FR");
    EXPECT_EQ(chooser.ChooseLanguage(), "FR");
    EXPECT_EQ(chooser.ChosenCode(), "FR");

    // The function gets the chooser itself, shown, with the preset's row checked.
    chooser.Preselect("ES");
    QString seenPreset;
    bool esChecked = false, shown = false;
    scripted.AnswerLanguagesWith([&](QDialog& dialog) {
        auto& seen = static_cast<TfrmLang&>(dialog);
        seenPreset = seen.ChosenCode();
        QRadioButton* es = LanguageRadio(Control<QListWidget>(&seen, "ListBox1"), "ES");
        esChecked = es != nullptr && es->isChecked();
        shown = seen.isVisible();
        return QStringLiteral("JP");
    });
    EXPECT_EQ(chooser.ChooseLanguage(), "JP");
    EXPECT_EQ(seenPreset, "ES");
    EXPECT_TRUE(esChecked);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(chooser.isVisible());

    // Nothing to answer with: the preset stands, as OK without a click.
    scripted.AnswerLanguagesWith(nullptr);
    chooser.Preselect("GR");
    EXPECT_EQ(chooser.ChooseLanguage(), "GR");
    EXPECT_EQ(scripted.LanguageChoosers(), 3);
}

// The first run of the main window asks the chooser (no test function of the window's own): the
// scripted code is stored; the chooser is asked in Spanish with Spanish preset, as for a user.
TEST(ScriptedAnswers, TheFirstRunsChooserTakesTheScriptedLanguage) {
    testsupport::TempDir docs;
    FakeShellPlatform system;
    TfrmMain::Options options;
    options.dataOptions.documentsDir = docs.path();
    TfrmMain window(system, std::move(options));
    dialogs::ScriptedAnswers scripted;
    QString caption, preset;
    scripted.AnswerLanguagesWith([&](QDialog& chooser) {
        caption = chooser.windowTitle();
        preset = static_cast<TfrmLang&>(chooser).ChosenCode();
        return QStringLiteral("FR");
    });
    ASSERT_TRUE(window.FormCreate());
    EXPECT_EQ(scripted.LanguageChoosers(), 1);
    EXPECT_EQ(caption, "Cambio de idioma");
    EXPECT_EQ(preset, "ES");
    EXPECT_EQ(window.Data()->GetLanguage(), "FR");
    EXPECT_EQ(lang::ActiveLanguage(), "FR");

    // Not the first run: no chooser.
    ASSERT_TRUE(window.FormCreate());
    EXPECT_EQ(scripted.LanguageChoosers(), 1);
}

// A form that counts the times it was shown.
class SampleForm final : public QDialog {
  public:
    int shows = 0;

  protected:
    void showEvent(QShowEvent* event) override {
        ++shows;
        QDialog::showEvent(event);
    }
};

TEST(ScriptedAnswers, AFormRunModallyIsPlayedByTheTestOrRejectedUnshown) {
    dialogs::ScriptedAnswers scripted;
    SampleForm form;
    form.setObjectName("frmSample");
    bool shownWhilePlayed = false;
    scripted.NextDialog([&](QDialog& played) {
        shownWhilePlayed = &played == &form && played.isVisible();
        played.accept();
    });
    EXPECT_EQ(dialogs::RunModal(form), QDialog::Accepted);
    EXPECT_TRUE(shownWhilePlayed);
    EXPECT_FALSE(form.isVisible());

    // A player that leaves the form open: hidden, and its result is the rejection it started with.
    scripted.NextDialog([](QDialog&) {});
    EXPECT_EQ(dialogs::RunModal(form), QDialog::Rejected);
    EXPECT_FALSE(form.isVisible());

    // None queued: rejected without being shown.
    EXPECT_EQ(form.shows, 2);
    EXPECT_EQ(dialogs::RunModal(form), QDialog::Rejected);
    EXPECT_EQ(form.shows, 2);
    EXPECT_EQ(scripted.Forms(), (QStringList{"frmSample", "frmSample", "frmSample"}));
}

TEST(WaitMessageClosed, ReturnsOnceTheUserHasClosedTheMessageServingEventsMeanwhile) {
    TestScreenHost host;
    bool servedAtOnce = false;
    QTimer::singleShot(0, [&] { servedAtOnce = true; });
    dialogs::WaitMessageClosed(host);  // nothing shown: returns without serving events
    EXPECT_FALSE(servedAtOnce);
    testsupport::PumpFor(std::chrono::milliseconds(5));

    QElapsedTimer clock;

    host.ShowMessage("Incorrect password");
    int served = 0;
    QTimer other;  // other work of the GUI thread goes on during the wait
    QObject::connect(&other, &QTimer::timeout, [&] { ++served; });
    other.start(5);
    QTimer::singleShot(150, [&] { host.HideMessage(); });
    clock.start();
    dialogs::WaitMessageClosed(host);
    EXPECT_GE(clock.elapsed(), 140);
    EXPECT_FALSE(host.messageShown);
    EXPECT_GE(served, 5);
}

// The real save dialog, played as a user: an existing file's name typed and accepted. It asks "replace?"
// unless its writer keeps what exists (then the chosen name is taken as it is, for the writer to
// place its output beside).
TEST(SaveDialog, AsksBeforeAnExistingNameOnlyWhenTheWriterWouldReplaceIt) {
    testsupport::TempDir dir;
    const QString existing = QString::fromStdString((dir.path() / "album.kxf").string());
    const std::vector<uint8_t> kept = {'k', 'e', 'p', 't'};
    testsupport::WriteFile(dir.path() / "album.kxf", kept);
    for (const bool keepsExisting : {false, true}) {
        SCOPED_TRACE(keepsExisting);
        bool asked = false;
        bool typed = false;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                asked = true;
                box->reject();  // "no": the dialog stays
            } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                if (typed) return dialog->reject();
                typed = true;
                dialog->selectFile(existing);
                // As its Save button does, from the dialog's loop (a question it asks runs a loop of
                // its own, which this timer's tick would hold up).
                QTimer::singleShot(0, dialog, [dialog] { static_cast<QDialog*>(dialog)->accept(); });
            }
        });
        user.start(10);
        const QString chosen = dialogs::AskFile(
            nullptr, {dialogs::Kind::kSave, QStringLiteral("Save"), QStringLiteral("Packed (*.kxf)"),
                      QStringLiteral("kxf"), keepsExisting});
        user.stop();
        EXPECT_EQ(asked, !keepsExisting);
        EXPECT_EQ(chosen, keepsExisting ? existing : QString());
        EXPECT_EQ(testsupport::ReadFile(dir.path() / "album.kxf"), kept);
    }
}

}  // namespace
