// The new-unit wizard: its input rules, the size and free-space check, the strength display, the
// page flow, and the creation on a worker (refused close, success page, failure without a file).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>
#include <filesystem>

#include "protect/ui/Ufrmnewvirtualunit.h"
#include "protect/vault/UnitLock.h"
#include "tests/protect/vunits/VunitsFixture.h"
#include "ui/Dialogs.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace {

class Wizard : public ::testing::Test {
  protected:
    void SetUp() override {
        lang::SetActiveLanguage("EN");
        wizard.reset();
        store = std::make_unique<vunitstest::OwnKeyModule>(key);
        ASSERT_TRUE(store->ok);
        wizard = std::make_unique<TfrmNewVirtualUnit>(nullptr, store->dm.get());
        scripted.AnswerFilesWith([this](const dialogs::Request&) { return QStringList{answer}; });
        wizard->diskSpaceOf = [this](const QString&) { return space; };
        wizard->show();
    }
    // Page 2 with a name and a location chosen.
    void ToDataPage(const QString& name = "My unit") {
        wizard->btnSiguienteClick();
        // One character at a time, as typing would (the edit's validator decides each).
        for (const QChar c : name) wizard->txtNombreUnidad->insert(QString(c));
        wizard->btnGuardarUnidadClick();
        wizard->tmrCheckInputTimer();
    }
    testsupport::TempDir dir;
    QString answer = QString::fromStdString((dir.path() / "unit.kxvu").string());
    TfrmNewVirtualUnit::DiskSpace space{int64_t{500} * TfrmNewVirtualUnit::kGB,
                                        int64_t{100} * TfrmNewVirtualUnit::kGB};
    std::optional<DNA> key = testsupport::MakeDna(3);
    dialogs::ScriptedAnswers scripted;
    std::unique_ptr<vunitstest::OwnKeyModule> store;  // the signed-in user's data module
    std::unique_ptr<TfrmNewVirtualUnit> wizard;
};

TEST_F(Wizard, NameAndSizeEditsAcceptOnlyTheirCharactersAndLengths) {
    ToDataPage("Ab1 \u00F1\u00C1\u00FA#$-_.x/");
    EXPECT_EQ(wizard->txtNombreUnidad->text(), QString("Ab1 \u00F1\u00C1\u00FAx"));
    wizard->txtNombreUnidad->clear();
    QTest::keyClicks(wizard->txtNombreUnidad, QString(120, 'n'));
    EXPECT_EQ(wizard->txtNombreUnidad->text().size(), 99);

    wizard->rbAlmacenamientoEstatico->setChecked(true);
    QTest::keyClicks(wizard->txtTamUnidad, "9a9-91");
    EXPECT_EQ(wizard->txtTamUnidad->text(), "999") << "digits only, three at most";
}

TEST_F(Wizard, RequestedSizeInBytes) {
    ToDataPage();
    wizard->rbAlmacenamientoEstatico->setChecked(true);
    struct Case {
        const char* text;
        int unitIndex;
        int64_t bytes;
    };
    for (const Case& c : {Case{"999", 0, 1047527424}, Case{"999", 1, int64_t{1072668082176}}, Case{"0", 1, 0},
                          Case{"", 0, 0}, Case{"1", 1, 1073741824}}) {
        wizard->txtTamUnidad->setText(c.text);
        wizard->cmbTamUnidad->setCurrentIndex(c.unitIndex);
        EXPECT_EQ(wizard->RequestedSize(), c.bytes) << c.text << " " << c.unitIndex;
    }
}

TEST_F(Wizard, FreeSpaceExactlyEnoughPassesAndOneByteShortFails) {
    for (const int64_t shortBy : {int64_t{0}, int64_t{1}}) {
        space = {int64_t{10} * TfrmNewVirtualUnit::kGB, 5 * TfrmNewVirtualUnit::kMB - shortBy};
        SetUp();
        ToDataPage();
        wizard->rbAlmacenamientoEstatico->setChecked(true);
        wizard->txtTamUnidad->setText("5");
        wizard->tmrCheckInputTimer();
        ASSERT_TRUE(wizard->btnSiguiente->isEnabled());
        wizard->btnSiguienteClick();
        if (shortBy == 0) {
            EXPECT_EQ(wizard->tbcNavigator->currentWidget(), wizard->tbSeguridad);
            EXPECT_FALSE(wizard->rctGeneralMessage->isVisible());
            EXPECT_EQ(wizard->btnSiguiente->text(), "Create");
        } else {
            EXPECT_EQ(wizard->tbcNavigator->currentWidget(), wizard->tbDatosUnidad);
            EXPECT_TRUE(wizard->rctGeneralMessage->isVisible());
            EXPECT_EQ(wizard->lblPublicMessage->text(), lang::Translate(":error_uv_oversize:") + "\n" +
                                                            lang::Translate(":error_uv_oversize2:"));
            wizard->btnCloseOwnMessage->click();
            EXPECT_FALSE(wizard->rctGeneralMessage->isVisible());
        }
    }
}

TEST_F(Wizard, UnreadableFilesystemShowsZeroAndRefusesEverySize) {
    space = {-1, -1};
    ToDataPage();
    EXPECT_TRUE(wizard->lblPartSize->text().contains(": 0 MB. "))
        << wizard->lblPartSize->text().toStdString();
    wizard->btnSiguienteClick();  // dynamic storage, size 0, still more than -1 free bytes
    EXPECT_EQ(wizard->tbcNavigator->currentWidget(), wizard->tbDatosUnidad);
    EXPECT_TRUE(wizard->rctGeneralMessage->isVisible());
}

TEST_F(Wizard, FreeSpaceComesFromTheChosenFoldersFilesystem) {
    const auto s = TfrmNewVirtualUnit::SpaceOf(answer);
    const std::filesystem::space_info info = std::filesystem::space(dir.path());
    EXPECT_EQ(s.size, static_cast<int64_t>(info.capacity));
    EXPECT_NEAR(static_cast<double>(s.free), static_cast<double>(info.available), 64.0 * 1048576.0);
    EXPECT_EQ(TfrmNewVirtualUnit::SpaceOf("/no/such/folder/u.kxvu").free, -1);
}

TEST_F(Wizard, NextRulesOfThePages) {
    wizard->tmrCheckInputTimer();
    EXPECT_TRUE(wizard->btnSiguiente->isEnabled()) << "welcome page";
    wizard->btnSiguienteClick();
    wizard->tmrCheckInputTimer();
    EXPECT_FALSE(wizard->btnSiguiente->isEnabled()) << "no name, no location";
    QTest::keyClicks(wizard->txtNombreUnidad, "   ");
    wizard->tmrCheckInputTimer();
    EXPECT_FALSE(wizard->btnSiguiente->isEnabled()) << "no location yet";
    wizard->btnGuardarUnidadClick();
    wizard->tmrCheckInputTimer();
    EXPECT_TRUE(wizard->btnSiguiente->isEnabled()) << "spaces count as a name; dynamic storage needs no size";
    wizard->rbAlmacenamientoEstatico->setChecked(true);
    wizard->tmrCheckInputTimer();
    EXPECT_FALSE(wizard->btnSiguiente->isEnabled()) << "fixed capacity without a size";
    wizard->txtTamUnidad->setText("0");
    wizard->tmrCheckInputTimer();
    EXPECT_TRUE(wizard->btnSiguiente->isEnabled());
    wizard->btnSiguienteClick();
    ASSERT_EQ(wizard->tbcNavigator->currentWidget(), wizard->tbSeguridad);

    struct Case {
        bool doublePass;
        const char* pass;
        const char* repeat;
        bool enabled;
    };
    for (const Case& c : {Case{false, "", "", true}, Case{true, "", "", false},
                          Case{true, "aB1", "aB1", false}, Case{true, "abcd", "abcd", true},
                          Case{true, "abcd", "abcD", false}, Case{true, "abcd", "", false}}) {
        (c.doublePass ? wizard->rbCifradoDoblePaso : wizard->rbCifradoSimple)->setChecked(true);
        wizard->txtPass->setText(c.pass);
        wizard->txtRepeatPass->setText(c.repeat);
        wizard->tmrCheckInputTimer();
        EXPECT_EQ(wizard->btnSiguiente->isEnabled(), c.enabled) << c.pass << "/" << c.repeat;
    }

    // Back twice and forward again: the size check runs again on the new size.
    wizard->btnAnteriorClick();
    EXPECT_EQ(wizard->btnSiguiente->text(), "Following");
    space.free = 0;
    wizard->btnGuardarUnidadClick();  // the same place, now full
    wizard->txtTamUnidad->setText("1");
    wizard->btnSiguienteClick();
    EXPECT_EQ(wizard->tbcNavigator->currentWidget(), wizard->tbDatosUnidad);
    wizard->btnCloseOwnMessageClick();
    wizard->btnAnteriorClick();
    EXPECT_EQ(wizard->tbcNavigator->currentWidget(), wizard->tbInicio);
    EXPECT_FALSE(wizard->btnAnterior->isVisible());
}

TEST_F(Wizard, StrengthBarAndLabelFollowThePassword) {
    wizard->rbCifradoDoblePaso->setChecked(true);
    EXPECT_FALSE(wizard->lblKeyValue->isHidden());
    struct Case {
        const char* password;
        int score;
        const char* text;
    };
    for (const Case& c :
         {Case{"abc", 0, "Password strength: Unacceptable"}, Case{"abcd", 2, "Password strength: Very low:"},
          Case{"abcD", 4, "Password strength: Low"}, Case{"abD1", 6, "Password Strength: Average"},
          Case{"aD1!", 8, "Password strength: Good"},
          Case{"aD1!aaaaaaaaaaaaa", 10, "Password strength: High"}}) {
        wizard->txtPass->setText(c.password);
        EXPECT_EQ(wizard->pbKeyValue->value(), c.score) << c.password;
        EXPECT_EQ(wizard->lblKeyValue->text(), c.text) << c.password;
    }
    wizard->rbCifradoSimple->setChecked(true);
    EXPECT_TRUE(wizard->txtPass->text().isEmpty());
    EXPECT_TRUE(wizard->txtRepeatPass->text().isEmpty());
    EXPECT_EQ(wizard->pbKeyValue->value(), 0);
    EXPECT_TRUE(wizard->lblKeyValue->isHidden());
    EXPECT_FALSE(wizard->txtPass->isEnabled());
}

TEST_F(Wizard, DynamicStorageEmptiesTheSizeAndTurnsTheSwitchOff) {
    ToDataPage();
    wizard->rbAlmacenamientoEstatico->setChecked(true);
    wizard->txtTamUnidad->setText("12");
    wizard->swReservarAhora->setChecked(true);
    wizard->rbAlmacenamientoDinamico->setChecked(true);
    EXPECT_TRUE(wizard->txtTamUnidad->text().isEmpty());
    EXPECT_FALSE(wizard->swReservarAhora->isChecked());
    EXPECT_FALSE(wizard->txtTamUnidad->isEnabled());
    wizard->rbAlmacenamientoEstatico->setChecked(true);
    EXPECT_TRUE(wizard->txtTamUnidad->text().isEmpty());
    EXPECT_FALSE(wizard->swReservarAhora->isChecked());
    EXPECT_TRUE(wizard->txtTamUnidad->isEnabled());
}

TEST_F(Wizard, CreatesTheUnitOnAWorkerAndRefusesToCloseMeanwhile) {
    ToDataPage("Reserved");
    wizard->rbAlmacenamientoEstatico->setChecked(true);
    wizard->txtTamUnidad->setText("64");
    wizard->swReservarAhora->setChecked(true);
    wizard->btnSiguienteClick();
    wizard->rbCifradoDoblePaso->setChecked(true);
    wizard->txtPass->setText("Secret1!");
    wizard->txtRepeatPass->setText("Secret1!");
    wizard->btnSiguienteClick();
    ASSERT_TRUE(wizard->Creating());
    EXPECT_TRUE(wizard->rctLoading->isVisible());
    EXPECT_FALSE(wizard->close()) << "closing while the worker runs is refused";
    wizard->btnCancelarClick();
    EXPECT_TRUE(wizard->isVisible());
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !wizard->Creating(); }, vunitstest::kJobLimit));
    EXPECT_TRUE(wizard->unitCreated);
    EXPECT_EQ(wizard->createdUnitPath, answer);
    EXPECT_EQ(wizard->tbcNavigator->currentWidget(), wizard->tbMsgExito);
    EXPECT_EQ(wizard->btnSiguiente->text(), "Finalize");
    EXPECT_FALSE(wizard->btnCancelar->isVisible());
    EXPECT_FALSE(wizard->rctLoading->isVisible());
    EXPECT_EQ(wizard->creationProgress.load(), 100);

    vault::UnitHeader header;
    ASSERT_EQ(vault::ReadUnitHeader(answer.toStdString(), &*key, header), vault::HeaderResult::kOk);
    EXPECT_EQ(header.mode, 2);
    EXPECT_EQ(header.capacity, 64 * TfrmNewVirtualUnit::kMB);
    EXPECT_EQ(header.name, "Reserved");
    EXPECT_GE(std::filesystem::file_size(answer.toStdString()), uint64_t{64} * 1048576u);

    wizard->btnSiguienteClick();
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
}

TEST_F(Wizard, AFailedCreationSaysSoAndLeavesNoFile) {
    answer = QString::fromStdString((dir.path() / "missing-folder" / "u.kxvu").string());
    ToDataPage();
    wizard->btnSiguienteClick();
    wizard->btnSiguienteClick();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !wizard->Creating(); }, vunitstest::kJobLimit));
    EXPECT_FALSE(wizard->unitCreated);
    EXPECT_EQ(wizard->tbcNavigator->currentWidget(), wizard->tbSeguridad);
    EXPECT_TRUE(wizard->rctGeneralMessage->isVisible());
    EXPECT_EQ(wizard->lblPublicMessage->text(), lang::Translate(":error_creating_vu:"));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

    // No key for the user: nothing is made at all.
    answer = QString::fromStdString((dir.path() / "u.kxvu").string());
    key.reset();
    SetUp();
    ToDataPage();
    wizard->btnSiguienteClick();
    wizard->btnSiguienteClick();
    EXPECT_FALSE(wizard->Creating());
    EXPECT_FALSE(wizard->unitCreated);
    EXPECT_FALSE(std::filesystem::exists(answer.toStdString()));
}

TEST_F(Wizard, CancelBeforeCreateCreatesNothing) {
    ToDataPage();
    wizard->btnCancelarClick();
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_FALSE(wizard->unitCreated);
    EXPECT_FALSE(std::filesystem::exists(answer.toStdString()));
}

TEST_F(Wizard, Screenshots) {
    SaveScreenshot(wizard.get(), "vunits_wizard_1_welcome");
    ToDataPage("Holiday photos");
    wizard->rbAlmacenamientoEstatico->setChecked(true);
    wizard->txtTamUnidad->setText("250");
    SaveScreenshot(wizard.get(), "vunits_wizard_2_data");
    wizard->btnSiguienteClick();
    wizard->rbCifradoDoblePaso->setChecked(true);
    wizard->txtPass->setText("Secret1!");
    wizard->txtRepeatPass->setText("Secret1!");
    SaveScreenshot(wizard.get(), "vunits_wizard_3_security");
    wizard->btnSiguienteClick();
    SaveScreenshot(wizard.get(), "vunits_wizard_creating");
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !wizard->Creating(); }, vunitstest::kJobLimit));
    SaveScreenshot(wizard.get(), "vunits_wizard_4_done");
}

}  // namespace
