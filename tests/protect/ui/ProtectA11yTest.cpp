// The protected-files screens as a screen reader and a dark desktop theme meet them: every control a
// person can focus or click has a name that says what it does (in English and in Russian), and every
// text stands out from what lies behind it under a dark system palette. Each screen is looked at in
// the states a user meets: empty, filled, and with its overlay open. Screenshots of each state (and
// of each under the dark palette) go to build/screenshots/protect-a11y-*.png.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QListWidget>
#include <QRadioButton>
#include <functional>
#include <string>
#include <vector>

#include "data/Udatamodule.h"
#include "data/UnitRegistry.h"
#include "protect/ui/Uframevirtualunits.h"
#include "protect/ui/Ufrmfiledstselect.h"
#include "protect/ui/Ufrmnewvirtualunit.h"
#include "protect/ui/Upasswordprompt.h"
#include "protect/ui/Uvftviewer.h"
#include "tests/protect/ui/ScreenFixture.h"
#include "tests/protect/vunits/VunitsFixture.h"
#include "tests/support/A11yAudit.h"
#include "tests/support/Controls.h"
#include "ui/Slide.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace fs = std::filesystem;

namespace {

// One state of one screen: brings it about and answers the widget to look at (a screen, an overlay
// or a form), or null when it could not be brought about.
struct State {
    std::string name;
    std::function<QWidget*()> bring;
};

// The audit takes every group box for clickable (the toolkit gives each a clicked signal); only a
// checkable one is, and these screens have none.
QStringList WithoutPlainGroupBoxes(QStringList problems) {
    problems.removeIf([](const QString& p) {
        return p.startsWith(QStringLiteral("QGroupBox ")) && p.contains(QStringLiteral("can be clicked"));
    });
    return problems;
}

class ProtectScreensA11y : public ScreenFixture {
  protected:
    void SetUp() override {
        onMainWindow = true;
        slide::SetEnabled(false);
        ScreenFixture::SetUp();
    }
    void TearDown() override {
        wizard.reset();
        destination.reset();
        prompt.reset();
        ScreenFixture::TearDown();
        slide::SetEnabled(true);
    }

    // The encryption screen's options panel, an overlay over the whole window.
    TOverlay* EncDecOptions() const { return testsupport::Control<TOverlay>(win(), "rctAdvancedOptions"); }

    TframeVirtualUnits* Units() const { return Part<TframeVirtualUnits>(win(), "frameVirtualUnits"); }

    // A unit of ana's (her own DNA, no password) holding a folder and two files, on the list.
    QString MakeFilledUnit() {
        const fs::path unit = work / "Travel.kxvu";
        if (!fs::exists(unit)) {
            if (!vunitstest::MakeUnit(unit, "Travel", &ownDna)) return {};
            MakeFile(work / "in" / "notes.txt", 300);
            MakeFile(work / "in" / "photos" / "a.jpg", 500);
            TVirtualUnit vu(unit, QString(), &ownDna);
            if (!vu.ready) return {};
            TVirtualFile entry;
            entry.name = "notes.txt";
            entry.sourcePath = work / "in" / "notes.txt";
            entry.state = 1;
            (void)vu.GetRoot()->AddFile(&entry);
            TVirtualFileTree* folder = vu.GetRoot()->AddFolder("photos");
            TVFTViewer::ScanFolder(work / "in" / "photos", folder);
            EncDecOperation op;
            vu.UpdateUnit(&op);
            if (op.result.load() != 0) return {};
        }
        const QString path = Q(unit);
        Data()->Units().RegisterVU(path, "Travel", 0);
        return path;
    }

    std::vector<State> States() {
        std::vector<State> states;
        states.push_back({"encdec-empty", [this]() -> QWidget* {
                              ShowScreen(EncDec(), "rctOptionEncrypt");
                              return EncDec();
                          }});
        states.push_back(
            {"encdec-filled", [this]() -> QWidget* {
                 ShowScreen(EncDec(), "rctOptionEncrypt");
                 testsupport::Control<QRadioButton>(EncDec(), "rbDNAIndependiente")->setChecked(true);
                 MakeFile(work / "pick" / "report.pdf", 100);
                 MakeFile(work / "pick" / "folder" / "inner.txt", 100);
                 EncDec()->AddDroppedPaths({Q(work / "pick" / "report.pdf"), Q(work / "pick" / "folder")});
                 return EncDec();
             }});
        states.push_back(
            {"encdec-options", [this]() -> QWidget* {
                 TOverlay* options = EncDecOptions();
                 testsupport::Control<QRadioButton>(options, "rbCarpetaEspecifica")->setChecked(true);
                 EncDec()->btnEncSettingsClick();
                 return options;
             }});
        states.push_back(
            {"decrypt-empty", [this]() -> QWidget* {
                 EncDec()->btnCloseSettingsClick();
                 testsupport::Control<QRadioButton>(EncDecOptions(), "RadioButton1")->setChecked(true);
                 testsupport::Control<QRadioButton>(EncDec(), "rbYo")->setChecked(true);
                 ShowScreen(EncDec(), "rctOptionDecrypt");
                 return EncDec();
             }});
        states.push_back({"units-empty", [this]() -> QWidget* {
                              ShowScreen(Units(), "rctOptionVirtualUnit");
                              Units()->ShowVUList();
                              return Units();
                          }});
        states.push_back({"units-list", [this]() -> QWidget* {
                              if (MakeFilledUnit().isEmpty()) return nullptr;
                              Units()->ShowVUList();
                              return Units();
                          }});
        states.push_back({"units-open", [this]() -> QWidget* {
                              const QString path = MakeFilledUnit();
                              if (path.isEmpty()) return nullptr;
                              Units()->OpenAndShow(path);
                              return Units()->Unit().ready ? Units() : nullptr;
                          }});
        states.push_back({"units-item-menu", [this]() -> QWidget* {
                              auto* viewer = testsupport::Control<TVFTViewer>(Units(), "viewer");
                              if (viewer->count() == 0) return nullptr;
                              viewer->setCurrentRow(0);
                              Units()->ViewerItemMenu(viewer->item(0), 120, 160);
                              return testsupport::Control<TOverlay>(win(), "lyItemMenu");
                          }});
        states.push_back({"units-back", [this]() -> QWidget* {
                              Units()->lyItemMenuMouseDown();
                              Units()->btnBackMouseUp();
                              return Units();
                          }});
        const auto wizardAt = [this](int page) -> QWidget* {
            wizard = std::make_unique<TfrmNewVirtualUnit>(win(), Data());
            wizard->MeasureSpaceWith([](const QString&) {
                return TfrmNewVirtualUnit::DiskSpace{1 << 30, 1 << 29};
            });
            wizard->show();
            if (page >= 1) wizard->btnSiguienteClick();
            if (page >= 1) {
                testsupport::Control<QLineEdit>(wizard.get(), "txtNombreUnidad")->setText("Travel");
                testsupport::Control<QRadioButton>(wizard.get(), "rbAlmacenamientoEstatico")
                    ->setChecked(true);
                testsupport::Control<QLineEdit>(wizard.get(), "txtTamUnidad")->setText("20");
                scripted->NextFile(Q(work / "wizard.kxvu"));
                wizard->btnGuardarUnidadClick();
                wizard->tmrCheckInputTimer();
            }
            if (page >= 2) {
                wizard->btnSiguienteClick();
                testsupport::Control<QRadioButton>(wizard.get(), "rbCifradoDoblePaso")->setChecked(true);
                testsupport::Control<QLineEdit>(wizard.get(), "txtPass")->setText("Trip2024!");
            }
            return wizard.get();
        };
        states.push_back({"wizard-welcome", [wizardAt] { return wizardAt(0); }});
        states.push_back({"wizard-data", [wizardAt] { return wizardAt(1); }});
        states.push_back({"wizard-security", [wizardAt] { return wizardAt(2); }});
        states.push_back({"wizard-message", [this, wizardAt]() -> QWidget* {
                              QWidget* form = wizardAt(1);
                              testsupport::Control<QLineEdit>(form, "txtTamUnidad")->setText("900");
                              testsupport::Control<QComboBox>(form, "cmbTamUnidad")->setCurrentIndex(1);
                              wizard->btnSiguienteClick();  // more than the free space: a message
                              // What the veil dims is not meant to be read: the message is looked at.
                              auto* message = testsupport::Control<QWidget>(form, "rctGeneralMessage");
                              return message->isVisible() ? message : nullptr;
                          }});
        states.push_back({"destination", [this]() -> QWidget* {
                              wizard.reset();
                              destination = std::make_unique<TfrmFileDstSelect>(win());
                              destination->show();
                              testsupport::Control<QRadioButton>(destination.get(), "rbCarpetaEspecifica")
                                  ->setChecked(true);
                              return destination.get();
                          }});
        states.push_back({"password-prompt", [this]() -> QWidget* {
                              destination.reset();
                              prompt = std::make_unique<TPasswordPrompt>(win());
                              prompt->setGeometry(win()->rect());
                              prompt->show();
                              prompt->raise();
                              return prompt.get();
                          }});
        return states;
    }

    std::unique_ptr<TfrmNewVirtualUnit> wizard;
    std::unique_ptr<TfrmFileDstSelect> destination;
    std::unique_ptr<TPasswordPrompt> prompt;
};

TEST_F(ProtectScreensA11y, EveryControlIsNamedInTheChosenLanguageAndEveryTextReadableOnADarkDesktop) {
    for (const char* code : {"EN", "RU"}) {
        ASSERT_TRUE(lang::SetActiveLanguage(code));
        for (const State& state : States()) {
            SCOPED_TRACE(state.name + " " + code);
            QWidget* root = state.bring();
            ASSERT_NE(root, nullptr) << "the state could not be brought about";
            Pump(60);
            const QString shot = QString::fromStdString("protect-a11y-" + state.name + "-" + code);
            SaveScreenshot(root->window(), shot.toStdString());
            const QStringList unnamed = WithoutPlainGroupBoxes(a11y::UnnamedControls(root));
            EXPECT_TRUE(unnamed.isEmpty()) << a11y::Report(unnamed).toStdString();
            {
                const a11y::DarkPalette dark;
                Pump(60);
                const QStringList faint = a11y::LowContrastTexts(root, 4.5);
                EXPECT_TRUE(faint.isEmpty()) << a11y::Report(faint).toStdString();
                SaveScreenshot(root->window(), (shot + "-dark").toStdString());
            }
        }
        wizard.reset();
        destination.reset();
        prompt.reset();
    }
    lang::SetActiveLanguage("EN");
}

// The names are the tables' texts of the language chosen now, also for names set before a switch,
// and the controls inside a group are heard with the group's title.
TEST_F(ProtectScreensA11y, NamesFollowALanguageSwitchAndCarryTheirGroup) {
    auto name = [](QWidget* control) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
        return iface != nullptr ? iface->text(QAccessible::Name) : QString();
    };
    TframeEncDec* screen = EncDec();
    TfrmNewVirtualUnit form(win(), Data());
    struct Case {
        QWidget* widget;
        const char* key;
        const char* group;
    };
    const Case cases[] = {
        {testsupport::Control<QWidget>(screen, "btnFileBack"), ":back:", nullptr},
        {testsupport::Control<QWidget>(screen, "btnAbrirArchivos"), ":open_files:", nullptr},
        {testsupport::Control<QWidget>(screen, "btnAbrirDirectorio"), ":open_folders:", nullptr},
        {testsupport::Control<QWidget>(screen, "btnEliminarItem"), ":delete:", nullptr},
        {testsupport::Control<QWidget>(screen, "rbYo"), ":me:", ":encrypted_file_owner:"},
        {testsupport::Control<QWidget>(screen, "rbDNAIndependiente"),
         ":stand_alone_dna:", ":encrypted_file_owner:"},
        {testsupport::Control<QWidget>(screen, "btnExaminarDNA"), ":look_for_dna:", ":encrypted_file_owner:"},
        {testsupport::Control<QWidget>(screen, "btnNewDNA"), ":create_dna:", ":encrypted_file_owner:"},
        {testsupport::Control<QWidget>(EncDecOptions(), "swArchivoUnico"), ":create_unique_file:", nullptr},
        {testsupport::Control<QWidget>(Units(), "lstUnidades"), ":virtual_unit_list:", nullptr},
        {testsupport::Control<QWidget>(Units(), "btnAddVU"), ":new_virtual_unit_title:", nullptr},
        {testsupport::Control<QWidget>(Units(), "btnFileBack"), ":back:", nullptr},
        {testsupport::Control<QWidget>(win(), "rctExtract"), ":extract:", nullptr},
        {testsupport::Control<QWidget>(&form, "txtNombreUnidad"), ":unit_name:", nullptr},
        {testsupport::Control<QWidget>(&form, "txtTamUnidad"), ":size:", ":virtual_unit_store:"},
        {testsupport::Control<QWidget>(&form, "swReservarAhora"), ":allocate_now:", ":virtual_unit_store:"},
        {testsupport::Control<QWidget>(&form, "txtPass"), ":password:", nullptr},
    };
    for (const char* code : {"EN", "ES", "RU"}) {
        ASSERT_TRUE(lang::SetActiveLanguage(code));
        for (const Case& c : cases) {
            QString expected = lang::Translate(c.key);
            if (c.group != nullptr) expected = lang::Translate(c.group) + ": " + expected;
            EXPECT_EQ(name(c.widget), expected) << code << " " << c.widget->objectName().toStdString();
        }
    }
    ASSERT_TRUE(lang::SetActiveLanguage("EN"));
    EXPECT_EQ(name(testsupport::Control<QWidget>(screen, "rbYo")), "File's owner: I");
    EXPECT_EQ(name(testsupport::Control<QWidget>(&form, "swReservarAhora")),
              "Virtual drive storage: Reserve space now");
    QAccessibleInterface* row =
        QAccessible::queryAccessibleInterface(testsupport::Control<QWidget>(win(), "rctOpen"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->role(), QAccessible::MenuItem);
}

// A unit's row is drawn by a widget of its own: the screen reader hears the unit's name and place.
TEST_F(ProtectScreensA11y, UnitRowsAreHeardByNameAndPlace) {
    const QString path = MakeFilledUnit();
    ASSERT_FALSE(path.isEmpty());
    Units()->ShowVUList();
    QListWidgetItem* item = vunitstest::ItemFor(*Units(), path);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->data(Qt::AccessibleTextRole).toString(), "Travel, " + path);
}

}  // namespace
