// The protected-files screens' dialogs: titles and filters in the chosen language (and again after a
// switch), and Escape answering "cancel" everywhere, except while the unit wizard creates.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <optional>

#include "protect/ui/Uframesteganography.h"
#include "protect/ui/Ufrmfiledstselect.h"
#include "protect/ui/Ufrmnewvirtualunit.h"
#include "protect/ui/Upasswordprompt.h"
#include "protect/ui/Uvftviewer.h"
#include "tests/protect/ui/ScreenFixture.h"
#include "tests/protect/vunits/VunitsFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TestDna.h"
#include "ui/Ulang.h"

namespace {

class DialogTexts : public ScreenFixture {
  protected:
    // The title and filter of each dialog the encryption screens open, in order.
    std::vector<std::pair<QString, QString>> AskAll() {
        dialogRequests.clear();
        EncDec()->btnAbrirArchivosClick();
        EncDec()->btnExaminarDNAClick();
        EncDec()->btnNewDNAClick();
        // The picture screen's key file is looked for once its own choice is on.
        testsupport::Control<QRadioButton>(Stego(), "rbDNAOther")->setChecked(true);
        testsupport::Control<QPushButton>(Stego(), "btnExaminarDNA")->click();
        std::vector<std::pair<QString, QString>> asked;
        for (const dialogs::Request& r : dialogRequests) asked.emplace_back(r.title, r.filter);
        return asked;
    }
};

}  // namespace

TEST_F(DialogTexts, FileDialogsSpeakTheChosenLanguage) {
    const std::vector<std::pair<QString, QString>> english{{"Open file...", "All the files (*)"},
                                                           {"Open DNA", "DNA (*.dna)"},
                                                           {"Save DNA...", "DNA (*.dna)"},
                                                           {"Open DNA", "DNA (*.dna)"}};
    const std::vector<std::pair<QString, QString>> spanish{{"Abrir archivo...", "Todos los archivos (*)"},
                                                           {"Abrir DNA", "DNA (*.dna)"},
                                                           {"Guardar DNA...", "DNA (*.dna)"},
                                                           {"Abrir DNA", "DNA (*.dna)"}};
    ASSERT_TRUE(lang::SetActiveLanguage("EN"));
    EXPECT_EQ(AskAll(), english);
    ASSERT_TRUE(lang::SetActiveLanguage("ES"));
    EXPECT_EQ(AskAll(), spanish);
    ASSERT_TRUE(lang::SetActiveLanguage("GR"));
    EXPECT_EQ(AskAll()[0].first, "Datei öffnen...");
    lang::SetActiveLanguage("EN");
}

TEST_F(DialogTexts, TheOneFileSaveQuestionNamesTheEncryptedFolder) {
    for (const char* code : {"EN", "ES"}) {
        ASSERT_TRUE(lang::SetActiveLanguage(code));
        const std::filesystem::path src = work / code;
        MakeFile(src / "a.txt", 100);
        folderAnswers = {Q(src)};
        EncDec()->btnAbrirDirectorioClick();
        testsupport::Control<QCheckBox>(Window(), "swArchivoUnico")->setChecked(true);
        dialogRequests.clear();
        dialogAnswers = {{}};  // cancelled: only the question matters here
        EncDec()->btnOperarClick();
        ASSERT_TRUE(testsupport::PumpUntil([&] { return !EncDec()->Running(); }, kJobLimit));
        TakeMessage();
        ASSERT_EQ(dialogRequests.size(), 1u) << code;
        const dialogs::Request& save = dialogRequests.front();
        EXPECT_EQ(save.kind, dialogs::Kind::kSave);
        EXPECT_EQ(save.defaultSuffix, "kxf");
        if (std::string(code) == "EN") {
            EXPECT_EQ(save.title, "Create unique file");
            EXPECT_EQ(save.filter, "Encrypted Velmorant folder (*.kxf)");
        } else {
            EXPECT_EQ(save.title, "Crear archivo único");
            EXPECT_EQ(save.filter, "Carpeta cifrada de Velmorant (*.kxf)");
        }
        testsupport::Control<TVFTViewer>(EncDec(), "VFTViewer")->Clear();
    }
    lang::SetActiveLanguage("EN");
}

TEST(DialogTitles, FollowTheLanguageAndItsSwitch) {
    ASSERT_TRUE(lang::SetActiveLanguage("EN"));
    TfrmNewVirtualUnit wizard;
    TfrmFileDstSelect destination;
    EXPECT_EQ(wizard.windowTitle(), "Create virtual unit");
    EXPECT_EQ(destination.windowTitle(), "Destination of the archives");
    ASSERT_TRUE(lang::SetActiveLanguage("ES"));
    EXPECT_EQ(wizard.windowTitle(), "Crear unidad virtual");
    EXPECT_EQ(destination.windowTitle(), "Destino de los archivos");
    SaveScreenshot(&wizard, "vunits_wizard_1_welcome_es");
    lang::SetActiveLanguage("EN");
    SaveScreenshot(&wizard, "vunits_wizard_1_welcome_en");
}

TEST(EscapeKey, ThePasswordPromptGivesUp) {
    lang::SetActiveLanguage("EN");
    QWidget owner;
    owner.resize(600, 400);
    owner.show();
    TPasswordPrompt prompt(&owner);
    QTimer::singleShot(30, [&] {
        auto* edit = testsupport::Control<QLineEdit>(&prompt, "PasswordEdit");
        QTest::keyClicks(edit, "half typed");
        QTest::keyClick(edit, Qt::Key_Escape);
    });
    EXPECT_EQ(prompt.Prompt(), "");
    EXPECT_FALSE(prompt.isVisible());
    EXPECT_FALSE(prompt.Waiting());
    // Escape with no prompt waiting does nothing.
    QTest::keyClick(&prompt, Qt::Key_Escape);
    EXPECT_FALSE(prompt.isVisible());
}

TEST(EscapeKey, TheWizardCancelsExceptWhileItCreates) {
    lang::SetActiveLanguage("EN");
    testsupport::TempDir dir;
    {
        TfrmNewVirtualUnit wizard;
        wizard.show();
        QTest::keyClick(&wizard, Qt::Key_Escape);
        EXPECT_FALSE(wizard.isVisible());
        EXPECT_EQ(wizard.result(), QDialog::Rejected);
    }
    const std::optional<DNA> key = testsupport::MakeDna(3);
    vunitstest::OwnKeyModule store(key);
    TfrmNewVirtualUnit wizard(nullptr, store.dm.get());
    const QString target = QString::fromStdString((dir.path() / "unit.kxvu").string());
    dialogs::ScriptedAnswers scripted;
    scripted.NextFile(target);
    wizard.MeasureSpaceWith([](const QString&) {
        return TfrmNewVirtualUnit::DiskSpace{int64_t{500} * TfrmNewVirtualUnit::kGB,
                                             int64_t{100} * TfrmNewVirtualUnit::kGB};
    });
    wizard.show();
    wizard.btnSiguienteClick();
    for (const QChar c : QString("Escape test"))
        testsupport::Control<QLineEdit>(&wizard, "txtNombreUnidad")->insert(QString(c));
    wizard.btnGuardarUnidadClick();
    wizard.tmrCheckInputTimer();
    testsupport::Control<QRadioButton>(&wizard, "rbAlmacenamientoEstatico")->setChecked(true);
    testsupport::Control<QLineEdit>(&wizard, "txtTamUnidad")->setText("16");
    wizard.btnSiguienteClick();
    testsupport::Control<QRadioButton>(&wizard, "rbCifradoDoblePaso")->setChecked(true);
    testsupport::Control<QLineEdit>(&wizard, "txtPass")->setText("Secret1!");
    testsupport::Control<QLineEdit>(&wizard, "txtRepeatPass")->setText("Secret1!");
    wizard.btnSiguienteClick();
    ASSERT_TRUE(wizard.Creating());
    QTest::keyClick(&wizard, Qt::Key_Escape);
    EXPECT_TRUE(wizard.isVisible()) << "Escape while the unit is being created is refused";
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !wizard.Creating(); }, kJobLimit));
    EXPECT_TRUE(wizard.CreatedUnit());
}
