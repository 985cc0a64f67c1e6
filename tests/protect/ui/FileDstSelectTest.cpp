// The destination form: it records the choice, refuses "specific folder" without a folder, and
// forgets the folder when the user goes back to choosing individually.
#include <gtest/gtest.h>

#include <QTest>

#include "protect/ui/Ufrmfiledstselect.h"
#include "tests/shell/ShellFixture.h"
#include "ui/Dialogs.h"
#include "ui/Ulang.h"

namespace {

struct FileDstSelect : ::testing::Test {
    dialogs::ScriptedAnswers scripted;
    TfrmFileDstSelect form;
    const QStringList& messages = scripted.Informed();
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
};

TEST_F(FileDstSelect, IndividuallyClosesAtOnce) {
    EXPECT_TRUE(form.rbSeleccionIndividual->isChecked());
    EXPECT_FALSE(form.btnAbrirArchivos->isEnabled());
    EXPECT_FALSE(form.chkKeepStruct->isVisible());
    form.btnOk->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(form.selectedFolder.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FileDstSelect, SpecificFolderNeedsAFolder) {
    form.rbCarpetaEspecifica->setChecked(true);
    EXPECT_TRUE(form.btnAbrirArchivos->isEnabled());
    EXPECT_TRUE(form.lblFolder->isEnabled());
    form.btnOk->click();
    EXPECT_EQ(messages, QStringList{lang::Translate(":error_folder_not_selected:")});
    EXPECT_TRUE(form.isVisible());

    // A trailing delimiter: the label shows the folder's own name, the hint the whole path.
    folders = {"/home/ana/Out/", ""};
    form.btnAbrirArchivos->click();
    EXPECT_EQ(form.lblFolder->text(), "Out");
    EXPECT_EQ(form.lblFolder->toolTip(), "/home/ana/Out/");
    // Browsing again and cancelling forgets the folder but leaves the label.
    form.btnAbrirArchivos->click();
    EXPECT_TRUE(form.selectedFolder.isEmpty());
    EXPECT_EQ(form.lblFolder->text(), "Out");
    form.btnOk->click();
    EXPECT_EQ(messages.size(), 2);
    SaveScreenshot(&form, "file_destination_form");

    folders = {"/data/encrypted"};
    form.btnAbrirArchivos->click();
    form.chkKeepStruct->setChecked(true);
    form.rbSeleccionIndividual->setChecked(true);
    EXPECT_TRUE(form.selectedFolder.isEmpty());
    EXPECT_EQ(form.lblFolder->text(), lang::Translate(":unselected_folder:"));
    EXPECT_FALSE(form.chkKeepStruct->isChecked());
    EXPECT_FALSE(form.btnAbrirArchivos->isEnabled());

    form.rbCarpetaEspecifica->setChecked(true);
    folders = {"/data/encrypted"};
    form.btnAbrirArchivos->click();
    form.btnOk->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.selectedFolder, "/data/encrypted");
}

TEST_F(FileDstSelect, EscapeCancels) {
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
