// The new-unit wizard: its input rules, the size and free-space check, the strength display, the
// page flow, and the creation on a worker (refused close, success page, failure without a file).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <filesystem>

#include "protect/ui/Ufrmnewvirtualunit.h"
#include "protect/vault/UnitLock.h"
#include "tests/protect/vunits/VunitsFixture.h"
#include "tests/support/Controls.h"
#include "ui/BusyImage.h"
#include "ui/Dialogs.h"
#include "ui/ProgressMonitor.h"
#include "ui/Ugeneralthread.h"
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
        wizard->MeasureSpaceWith([this](const QString&) { return space; });
        wizard->show();
    }
    // Page 2 with a name and a location chosen.
    void ToDataPage(const QString& name = "My unit") {
        wizard->btnSiguienteClick();
        // One character at a time, as typing would (the edit's validator decides each).
        for (const QChar c : name) Edit("txtNombreUnidad")->insert(QString(c));
        wizard->btnGuardarUnidadClick();
        wizard->tmrCheckInputTimer();
    }
    // The wizard's controls by their names, as a user sees them.
    template <class T>
    T* The(const char* name) const {
        return testsupport::Control<T>(wizard.get(), name);
    }
    QLineEdit* Edit(const char* name) const { return The<QLineEdit>(name); }
    QRadioButton* Radio(const char* name) const { return The<QRadioButton>(name); }
    QPushButton* Button(const char* name) const { return The<QPushButton>(name); }
    QLabel* Label(const char* name) const { return The<QLabel>(name); }
    // The object name of the page shown.
    QString Page() const { return The<QStackedWidget>("tbcNavigator")->currentWidget()->objectName(); }
    bool MessageShown() const { return The<QWidget>("rctGeneralMessage")->isVisible(); }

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
    EXPECT_EQ(Edit("txtNombreUnidad")->text(), QString("Ab1 \u00F1\u00C1\u00FAx"));
    Edit("txtNombreUnidad")->clear();
    QTest::keyClicks(Edit("txtNombreUnidad"), QString(120, 'n'));
    EXPECT_EQ(Edit("txtNombreUnidad")->text().size(), 99);

    Radio("rbAlmacenamientoEstatico")->setChecked(true);
    QTest::keyClicks(Edit("txtTamUnidad"), "9a9-91");
    EXPECT_EQ(Edit("txtTamUnidad")->text(), "999") << "digits only, three at most";
}

TEST_F(Wizard, RequestedSizeInBytes) {
    ToDataPage();
    Radio("rbAlmacenamientoEstatico")->setChecked(true);
    struct Case {
        const char* text;
        int unitIndex;
        int64_t bytes;
    };
    for (const Case& c : {Case{"999", 0, 1047527424}, Case{"999", 1, int64_t{1072668082176}}, Case{"0", 1, 0},
                          Case{"", 0, 0}, Case{"1", 1, 1073741824}}) {
        Edit("txtTamUnidad")->setText(c.text);
        The<QComboBox>("cmbTamUnidad")->setCurrentIndex(c.unitIndex);
        EXPECT_EQ(wizard->RequestedSize(), c.bytes) << c.text << " " << c.unitIndex;
    }
}

TEST_F(Wizard, FreeSpaceExactlyEnoughPassesAndOneByteShortFails) {
    for (const int64_t shortBy : {int64_t{0}, int64_t{1}}) {
        space = {int64_t{10} * TfrmNewVirtualUnit::kGB, 5 * TfrmNewVirtualUnit::kMB - shortBy};
        SetUp();
        ToDataPage();
        Radio("rbAlmacenamientoEstatico")->setChecked(true);
        Edit("txtTamUnidad")->setText("5");
        wizard->tmrCheckInputTimer();
        ASSERT_TRUE(Button("btnSiguiente")->isEnabled());
        wizard->btnSiguienteClick();
        if (shortBy == 0) {
            EXPECT_EQ(Page(), "tbSeguridad");
            EXPECT_FALSE(MessageShown());
            EXPECT_EQ(Button("btnSiguiente")->text(), "Create");
        } else {
            EXPECT_EQ(Page(), "tbDatosUnidad");
            EXPECT_TRUE(MessageShown());
            EXPECT_EQ(Label("lblPublicMessage")->text(), lang::Translate(":error_uv_oversize:") + "\n" +
                                                             lang::Translate(":error_uv_oversize2:"));
            Button("btnCloseOwnMessage")->click();
            EXPECT_FALSE(MessageShown());
        }
    }
}

TEST_F(Wizard, UnreadableFilesystemShowsZeroAndRefusesEverySize) {
    space = {-1, -1};
    ToDataPage();
    EXPECT_TRUE(Label("lblPartSize")->text().contains(": 0 MB. "))
        << Label("lblPartSize")->text().toStdString();
    wizard->btnSiguienteClick();  // dynamic storage, size 0, still more than -1 free bytes
    EXPECT_EQ(Page(), "tbDatosUnidad");
    EXPECT_TRUE(MessageShown());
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
    EXPECT_TRUE(Button("btnSiguiente")->isEnabled()) << "welcome page";
    wizard->btnSiguienteClick();
    wizard->tmrCheckInputTimer();
    EXPECT_FALSE(Button("btnSiguiente")->isEnabled()) << "no name, no location";
    QTest::keyClicks(Edit("txtNombreUnidad"), "   ");
    wizard->tmrCheckInputTimer();
    EXPECT_FALSE(Button("btnSiguiente")->isEnabled()) << "no location yet";
    wizard->btnGuardarUnidadClick();
    wizard->tmrCheckInputTimer();
    EXPECT_TRUE(Button("btnSiguiente")->isEnabled())
        << "spaces count as a name; dynamic storage needs no size";
    Radio("rbAlmacenamientoEstatico")->setChecked(true);
    wizard->tmrCheckInputTimer();
    EXPECT_FALSE(Button("btnSiguiente")->isEnabled()) << "fixed capacity without a size";
    Edit("txtTamUnidad")->setText("0");
    wizard->tmrCheckInputTimer();
    EXPECT_TRUE(Button("btnSiguiente")->isEnabled());
    wizard->btnSiguienteClick();
    ASSERT_EQ(Page(), "tbSeguridad");

    struct Case {
        bool doublePass;
        const char* pass;
        const char* repeat;
        bool enabled;
    };
    for (const Case& c : {Case{false, "", "", true}, Case{true, "", "", false},
                          Case{true, "aB1", "aB1", false}, Case{true, "abcd", "abcd", true},
                          Case{true, "abcd", "abcD", false}, Case{true, "abcd", "", false}}) {
        (c.doublePass ? Radio("rbCifradoDoblePaso") : Radio("rbCifradoSimple"))->setChecked(true);
        Edit("txtPass")->setText(c.pass);
        Edit("txtRepeatPass")->setText(c.repeat);
        wizard->tmrCheckInputTimer();
        EXPECT_EQ(Button("btnSiguiente")->isEnabled(), c.enabled) << c.pass << "/" << c.repeat;
    }

    // Back twice and forward again: the size check runs again on the new size.
    wizard->btnAnteriorClick();
    EXPECT_EQ(Button("btnSiguiente")->text(), "Following");
    space.free = 0;
    wizard->btnGuardarUnidadClick();  // the same place, now full
    Edit("txtTamUnidad")->setText("1");
    wizard->btnSiguienteClick();
    EXPECT_EQ(Page(), "tbDatosUnidad");
    wizard->btnCloseOwnMessageClick();
    wizard->btnAnteriorClick();
    EXPECT_EQ(Page(), "tbInicio");
    EXPECT_FALSE(Button("btnAnterior")->isVisible());
}

TEST_F(Wizard, StrengthBarAndLabelFollowThePassword) {
    Radio("rbCifradoDoblePaso")->setChecked(true);
    EXPECT_FALSE(Label("lblKeyValue")->isHidden());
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
        Edit("txtPass")->setText(c.password);
        EXPECT_EQ(The<QProgressBar>("pbKeyValue")->value(), c.score) << c.password;
        EXPECT_EQ(Label("lblKeyValue")->text(), c.text) << c.password;
    }
    Radio("rbCifradoSimple")->setChecked(true);
    EXPECT_TRUE(Edit("txtPass")->text().isEmpty());
    EXPECT_TRUE(Edit("txtRepeatPass")->text().isEmpty());
    EXPECT_EQ(The<QProgressBar>("pbKeyValue")->value(), 0);
    EXPECT_TRUE(Label("lblKeyValue")->isHidden());
    EXPECT_FALSE(Edit("txtPass")->isEnabled());
}

TEST_F(Wizard, DynamicStorageEmptiesTheSizeAndTurnsTheSwitchOff) {
    ToDataPage();
    Radio("rbAlmacenamientoEstatico")->setChecked(true);
    Edit("txtTamUnidad")->setText("12");
    The<QCheckBox>("swReservarAhora")->setChecked(true);
    Radio("rbAlmacenamientoDinamico")->setChecked(true);
    EXPECT_TRUE(Edit("txtTamUnidad")->text().isEmpty());
    EXPECT_FALSE(The<QCheckBox>("swReservarAhora")->isChecked());
    EXPECT_FALSE(Edit("txtTamUnidad")->isEnabled());
    Radio("rbAlmacenamientoEstatico")->setChecked(true);
    EXPECT_TRUE(Edit("txtTamUnidad")->text().isEmpty());
    EXPECT_FALSE(The<QCheckBox>("swReservarAhora")->isChecked());
    EXPECT_TRUE(Edit("txtTamUnidad")->isEnabled());
}

TEST_F(Wizard, CreatesTheUnitOnAWorkerAndRefusesToCloseMeanwhile) {
    ToDataPage("Reserved");
    Radio("rbAlmacenamientoEstatico")->setChecked(true);
    Edit("txtTamUnidad")->setText("64");
    The<QCheckBox>("swReservarAhora")->setChecked(true);
    wizard->btnSiguienteClick();
    Radio("rbCifradoDoblePaso")->setChecked(true);
    Edit("txtPass")->setText("Secret1!");
    Edit("txtRepeatPass")->setText("Secret1!");
    wizard->btnSiguienteClick();
    ASSERT_TRUE(wizard->Creating());
    EXPECT_TRUE(The<QWidget>("rctLoading")->isVisible());
    // The creation's monitor passes every 100 ms: each pass shows the job's percent on the label and
    // the bar (the result is queued to this thread, so it is still running); the image turns meanwhile.
    const auto* monitor = The<ui::ProgressMonitor>("timerLoading");
    EXPECT_TRUE(monitor->Active());
    EXPECT_EQ(monitor->PeriodMs(), 100);
    auto* image = The<TRotatingImage>("imgGeneralLoading");
    EXPECT_TRUE(ui::busy::Turning(image));
    wizard->timerLoadingTimer();
    const int percent = The<QProgressBar>("pbLoadingPerc")->value();
    EXPECT_EQ(Label("lblLoadingPerc")->text(),
              lang::Translate(":creating_vu:") + ": " + QString::number(percent) + "%");
    EXPECT_FALSE(wizard->close()) << "closing while the worker runs is refused";
    wizard->btnCancelarClick();
    EXPECT_TRUE(wizard->isVisible());
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !wizard->Creating(); }, vunitstest::kJobLimit));
    EXPECT_FALSE(ui::busy::Turning(image)) << "the image stops with the creation";
    const std::optional<TfrmNewVirtualUnit::NewUnit> made = wizard->CreatedUnit();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->path, answer);
    EXPECT_TRUE(made->underDna);
    EXPECT_EQ(made->password, "Secret1!") << "what the owner opens the unit with";
    EXPECT_EQ(Page(), "tbMsgExito");
    EXPECT_EQ(Button("btnSiguiente")->text(), "Finalize");
    EXPECT_FALSE(Button("btnCancelar")->isVisible());
    EXPECT_FALSE(The<QWidget>("rctLoading")->isVisible());
    EXPECT_EQ(The<QProgressBar>("pbLoadingPerc")->value(), 100);
    EXPECT_FALSE(monitor->Active()) << "the monitor stops with the creation";

    vault::UnitHeader header;
    ASSERT_EQ(vault::ReadUnitHeader(answer.toStdString(), &*key, header), vault::HeaderResult::kOk);
    EXPECT_EQ(header.mode, 2);
    EXPECT_EQ(header.capacity, 64 * TfrmNewVirtualUnit::kMB);
    EXPECT_EQ(header.name, "Reserved");
    EXPECT_GE(std::filesystem::file_size(answer.toStdString()), uint64_t{64} * 1048576u);

    wizard->btnSiguienteClick();
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
}

// The wizard's end waits for its creation, as a screen's close waits for its jobs: no worker outlives
// it, and the unit is whole once it is gone.
TEST_F(Wizard, ItsEndWaitsForTheCreation) {
    ToDataPage("Reserved");
    Radio("rbAlmacenamientoEstatico")->setChecked(true);
    Edit("txtTamUnidad")->setText("64");
    The<QCheckBox>("swReservarAhora")->setChecked(true);
    wizard->btnSiguienteClick();
    Radio("rbCifradoDoblePaso")->setChecked(true);
    Edit("txtPass")->setText("Secret1!");
    Edit("txtRepeatPass")->setText("Secret1!");
    wizard->btnSiguienteClick();
    ASSERT_TRUE(wizard->Creating());
    wizard.reset();
    EXPECT_EQ(TGeneralThread::RunningCount(), 0u);
    vault::UnitHeader header;
    ASSERT_EQ(vault::ReadUnitHeader(answer.toStdString(), &*key, header), vault::HeaderResult::kOk);
    EXPECT_EQ(header.name, "Reserved");
    EXPECT_GE(std::filesystem::file_size(answer.toStdString()), uint64_t{64} * 1048576u);
}

TEST_F(Wizard, AFailedCreationSaysSoAndLeavesNoFile) {
    answer = QString::fromStdString((dir.path() / "missing-folder" / "u.kxvu").string());
    ToDataPage();
    wizard->btnSiguienteClick();
    wizard->btnSiguienteClick();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !wizard->Creating(); }, vunitstest::kJobLimit));
    EXPECT_FALSE(wizard->CreatedUnit());
    EXPECT_EQ(Page(), "tbSeguridad");
    EXPECT_TRUE(MessageShown());
    EXPECT_EQ(Label("lblPublicMessage")->text(), lang::Translate(":error_creating_vu:"));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

    // No key for the user: nothing is made at all.
    answer = QString::fromStdString((dir.path() / "u.kxvu").string());
    key.reset();
    SetUp();
    ToDataPage();
    wizard->btnSiguienteClick();
    wizard->btnSiguienteClick();
    EXPECT_FALSE(wizard->Creating());
    EXPECT_FALSE(wizard->CreatedUnit());
    EXPECT_FALSE(std::filesystem::exists(answer.toStdString()));
}

TEST_F(Wizard, CancelBeforeCreateCreatesNothing) {
    ToDataPage();
    wizard->btnCancelarClick();
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_FALSE(wizard->CreatedUnit());
    EXPECT_FALSE(std::filesystem::exists(answer.toStdString()));
}

TEST_F(Wizard, Screenshots) {
    SaveScreenshot(wizard.get(), "vunits_wizard_1_welcome");
    ToDataPage("Holiday photos");
    Radio("rbAlmacenamientoEstatico")->setChecked(true);
    Edit("txtTamUnidad")->setText("250");
    SaveScreenshot(wizard.get(), "vunits_wizard_2_data");
    wizard->btnSiguienteClick();
    Radio("rbCifradoDoblePaso")->setChecked(true);
    Edit("txtPass")->setText("Secret1!");
    Edit("txtRepeatPass")->setText("Secret1!");
    SaveScreenshot(wizard.get(), "vunits_wizard_3_security");
    wizard->btnSiguienteClick();
    SaveScreenshot(wizard.get(), "vunits_wizard_creating");
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !wizard->Creating(); }, vunitstest::kJobLimit));
    SaveScreenshot(wizard.get(), "vunits_wizard_4_done");
}

}  // namespace
