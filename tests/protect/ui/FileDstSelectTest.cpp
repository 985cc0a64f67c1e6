// The destination form: it records the choice, refuses "specific folder" without a folder, and
// forgets the folder when the user goes back to choosing individually.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "protect/ui/Ufrmfiledstselect.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/Controls.h"
#include "ui/Dialogs.h"
#include "ui/Ulang.h"

namespace {

struct FileDstSelect : ::testing::Test {
    dialogs::ScriptedAnswers scripted;
    TfrmFileDstSelect form;
    QStringList messages;  // the form's messages, each closed as it was shown
    std::deque<QString> folders;

    void SetUp() override {
        lang::SetActiveLanguage("EN");
        scripted.AnswerFilesWith([this](const dialogs::Request&) {
            const QString a = folders.empty() ? QString() : folders.front();
            if (!folders.empty()) folders.pop_front();
            return a.isEmpty() ? QStringList() : QStringList{a};
        });
        form.show();
    }

    template <class T>
    T* Find(const char* name) {
        return testsupport::Control<T>(&form, name);
    }
    // OK pressed; a message it brings up over the form is kept and closed by its button.
    void PressOk() {
        Find<QPushButton>("btnOk")->click();
        if (!testsupport::HasControl(&form, "rctGeneralMessage")) return;
        auto* message = Find<QWidget>("rctGeneralMessage");
        if (!message->isVisible()) return;
        messages << Find<QLabel>("lblPublicMessage")->text();
        Find<QPushButton>("btnCloseOwnMessage")->click();
        EXPECT_FALSE(message->isVisible());
    }
};

TEST_F(FileDstSelect, IndividuallyClosesAtOnce) {
    EXPECT_TRUE(Find<QRadioButton>("rbSeleccionIndividual")->isChecked());
    EXPECT_FALSE(Find<QPushButton>("btnAbrirArchivos")->isEnabled());
    EXPECT_FALSE(Find<QCheckBox>("chkKeepStruct")->isVisible());
    PressOk();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(form.Folder().isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FileDstSelect, SpecificFolderNeedsAFolder) {
    Find<QRadioButton>("rbCarpetaEspecifica")->setChecked(true);
    EXPECT_TRUE(Find<QPushButton>("btnAbrirArchivos")->isEnabled());
    EXPECT_TRUE(Find<QLabel>("lblFolder")->isEnabled());
    PressOk();
    EXPECT_EQ(messages, QStringList{lang::Translate(":error_folder_not_selected:")});
    EXPECT_TRUE(form.isVisible());

    // A trailing delimiter: the label shows the folder's own name, the hint the whole path.
    folders = {"/home/ana/Out/", ""};
    Find<QPushButton>("btnAbrirArchivos")->click();
    EXPECT_EQ(Find<QLabel>("lblFolder")->text(), "Out");
    EXPECT_EQ(Find<QLabel>("lblFolder")->toolTip(), "/home/ana/Out/");
    // Browsing again and cancelling forgets the folder but leaves the label.
    Find<QPushButton>("btnAbrirArchivos")->click();
    EXPECT_TRUE(form.Folder().isEmpty());
    EXPECT_EQ(Find<QLabel>("lblFolder")->text(), "Out");
    PressOk();
    EXPECT_EQ(messages.size(), 2);
    SaveScreenshot(&form, "file_destination_form");

    folders = {"/data/encrypted"};
    Find<QPushButton>("btnAbrirArchivos")->click();
    Find<QCheckBox>("chkKeepStruct")->setChecked(true);
    EXPECT_TRUE(form.KeepsStructure());
    Find<QRadioButton>("rbSeleccionIndividual")->setChecked(true);
    EXPECT_FALSE(form.KeepsStructure());
    EXPECT_TRUE(form.Folder().isEmpty());
    EXPECT_EQ(Find<QLabel>("lblFolder")->text(), lang::Translate(":unselected_folder:"));
    EXPECT_FALSE(Find<QCheckBox>("chkKeepStruct")->isChecked());
    EXPECT_FALSE(Find<QPushButton>("btnAbrirArchivos")->isEnabled());

    Find<QRadioButton>("rbCarpetaEspecifica")->setChecked(true);
    folders = {"/data/encrypted"};
    Find<QPushButton>("btnAbrirArchivos")->click();
    PressOk();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Folder(), "/data/encrypted");
}

// The browse button is heard with the choice it belongs to, and Tab meets the controls in reading
// order.
TEST_F(FileDstSelect, BrowseIsHeardWithItsChoiceAndTabFollowsTheReadingOrder) {
    EXPECT_EQ(Find<QPushButton>("btnAbrirArchivos")->accessibleName(),
              lang::Translate(":specific_folder:") + ": " + lang::Translate(":select_folder:"));
    QStringList chain;
    for (QWidget* w = Find<QWidget>("rbSeleccionIndividual")->nextInFocusChain(); w != &form;
         w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) != 0) chain << w->objectName();
    EXPECT_EQ(chain, (QStringList{"rbCarpetaEspecifica", "btnAbrirArchivos", "chkKeepStruct", "btnOk",
                                  "btnCancel"}));
}

TEST_F(FileDstSelect, EscapeCancels) {
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
