// The protected-files screens by keyboard alone: Tab follows the reading order and stays inside an
// open overlay, lists open their current item on Return and Space and move it with the arrows, the
// item menu opens from the keyboard, the unit wizard goes page by page on Return, Return presses the
// focused button, and the focus never stays on a hidden control. Every key goes through
// QTest::keyClick to the widget that has the focus, as a keyboard would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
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
#include "tests/support/Controls.h"
#include "tests/support/MenuKeys.h"
#include "ui/Slide.h"
#include "ui/Ulang.h"

namespace fs = std::filesystem;

namespace {

QWidget* Focus() {
    return QApplication::focusWidget();
}

std::string FocusName() {
    return Focus() != nullptr ? Focus()->objectName().toStdString() : std::string("<none>");
}

// Presses key on whatever has the focus.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = Focus();
    ASSERT_NE(target, nullptr) << "nothing has the focus";
    QTest::keyClick(target, key, modifiers);
}

// Shows the window and waits until it is active and the keyboard's focus has moved into it.
void ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return Focus() != nullptr && Focus()->window() == &window; }));
}

// The object names Tab visits from the focus on, n presses long.
std::vector<std::string> TabWalk(int n) {
    std::vector<std::string> seen;
    for (int i = 0; i < n; ++i) {
        Press(Qt::Key_Tab);
        seen.push_back(FocusName());
    }
    return seen;
}

class ProtectKeys : public ScreenFixture {
  protected:
    void SetUp() override {
        slide::SetEnabled(false);
        ScreenFixture::SetUp();
        if (HasFatalFailure()) return;
        Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        slide::SetEnabled(true);
    }
};

TEST_F(ProtectKeys, EncryptionScreenTabFollowsTheReadingOrderAndItsOptionsKeepTheFocus) {
    TframeEncDec* screen = EncDec();
    auto* rbDNAIndependiente = testsupport::Control<QRadioButton>(screen, "rbDNAIndependiente");
    auto* btnEncSettings = testsupport::Control<QPushButton>(screen, "btnEncSettings");
    auto* options = testsupport::Control<TOverlay>(Window(), "rctAdvancedOptions");
    // As the screen starts ("I" chosen, the key buttons off): from the key choice to the tool bar.
    testsupport::Control<QRadioButton>(screen, "rbYo")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(TabWalk(2), (std::vector<std::string>{"btnFileBack", "btnAbrirArchivos"}));
    rbDNAIndependiente->setChecked(true);  // the key buttons take part
    rbDNAIndependiente->setFocus(Qt::TabFocusReason);
    const std::vector<std::string> walk = TabWalk(9);
    const std::vector<std::string> expected{"btnExaminarDNA",   "btnNewDNA",          "btnFileBack",
                                            "btnAbrirArchivos", "btnAbrirDirectorio", "btnEliminarItem",
                                            "btnEncSettings",   "VFTViewer",          "btnOperar"};
    EXPECT_EQ(walk, expected);
    testsupport::Control<QPushButton>(screen, "btnFileBack")->setFocus(Qt::TabFocusReason);
    Pump(30);
    SaveScreenshot(Window(), "protect-keys-encdec-back-focus");

    // The options panel: Return on the gear opens it, Tab goes round inside it, Escape closes it and
    // the focus comes back to the gear.
    btnEncSettings->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Return);
    ASSERT_TRUE(options->isVisible());
    for (const std::string& name : TabWalk(14)) {
        QWidget* focus = Focus();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(options->isAncestorOf(focus)) << "Tab left the open panel for " << name;
    }
    Press(Qt::Key_Escape);
    EXPECT_FALSE(options->isVisible());
    EXPECT_EQ(Focus(), btnEncSettings);
}

TEST_F(ProtectKeys, FileListOpensItsCurrentItemByReturnAndSpaceAndAsksForTheMenuByTheMenuKey) {
    TVirtualFileTree root;
    TVFTViewer viewer;
    viewer.SetRoot(&root);
    MakeFile(work / "a" / "inner.txt", 10);
    MakeFile(work / "b.txt", 10);
    MakeFile(work / "c.txt", 10);
    viewer.AddPath(Q(work / "a"));
    viewer.AddFile({Q(work / "b.txt"), Q(work / "c.txt")});
    QStringList opened;
    std::vector<std::pair<QString, QPoint>> menus;
    viewer.OnOpenFile([&](TVFTViewer*, QListWidgetItem* item) { opened << TVFTViewer::ItemName(item); });
    viewer.OnItemMenu([&](TVFTViewer*, QListWidgetItem* item, int x, int y) {
        menus.emplace_back(TVFTViewer::ItemName(item), QPoint(x, y));
    });
    viewer.resize(300, 200);
    viewer.show();
    viewer.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer));
    viewer.setFocus(Qt::TabFocusReason);
    ASSERT_EQ(viewer.currentRow(), 0) << "the list's focus puts the keyboard on its first row";

    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    EXPECT_EQ(TVFTViewer::ItemName(viewer.currentItem()), "c.txt");
    Press(Qt::Key_Return);
    Press(Qt::Key_Up);
    Press(Qt::Key_Space);
    EXPECT_EQ(opened, QStringList({"c.txt", "b.txt"})) << "Return and Space open the current file";
    Press(Qt::Key_Menu);
    Press(Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0].first, "b.txt");
    EXPECT_TRUE(viewer.currentItem()->isSelected()) << "the menu acts on the item it was asked for";

    Press(Qt::Key_Up);
    Press(Qt::Key_Return);
    EXPECT_EQ(viewer.Depth(), 2) << "Return on a folder enters it";
    EXPECT_EQ(viewer.currentRow(), 0) << "inside, the keyboard goes on from the first row";
    EXPECT_EQ(TVFTViewer::ItemName(viewer.currentItem()), "inner.txt");
    viewer.GoUp();
    EXPECT_EQ(TVFTViewer::ItemName(viewer.currentItem()), "a") << "back up, on the folder just left";
    EXPECT_FALSE(viewer.currentItem()->isSelected()) << "marked for the keyboard, not selected";

    // A held key opens once; a chord does not open.
    QTest::keyPress(&viewer, Qt::Key_Return);
    QTest::simulateEvent(&viewer, true, Qt::Key_Return, Qt::NoModifier, QString(), true);
    EXPECT_EQ(viewer.Depth(), 2);
    viewer.GoUp();
    QTest::keyClick(&viewer, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(viewer.Depth(), 1);
}

TEST_F(ProtectKeys, DestinationFormReturnPressesTheFocusedButton) {
    for (const bool onCancel : {false, true}) {
        TfrmFileDstSelect form(Window());
        ShowActive(form);
        testsupport::Control<QWidget>(&form, onCancel ? "btnCancel" : "rbSeleccionIndividual")->setFocus();
        Press(Qt::Key_Return);
        EXPECT_EQ(form.result(), onCancel ? QDialog::Rejected : QDialog::Accepted) << onCancel;
    }
}

TEST_F(ProtectKeys, PasswordPromptKeepsTabInsideAndGivesTheFocusBack) {
    scripted.reset();  // the prompt waits for keys, not for a scripted answer
    testsupport::Control<QPushButton>(EncDec(), "btnOperar")->setFocus(Qt::TabFocusReason);
    TPasswordPrompt prompt(Window());
    std::vector<std::string> walk;
    bool inside = true;
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(Focus(), Qt::Key_Tab);
            walk.push_back(FocusName());
            inside = inside && Focus() != nullptr && prompt.isAncestorOf(Focus());
        }
        testsupport::Control<QLineEdit>(&prompt, "PasswordEdit")->setFocus();
        QTest::keyClicks(Focus(), "pw");
        QTest::keyClick(Focus(), Qt::Key_Return);
    });
    EXPECT_EQ(prompt.Prompt(), "pw");
    EXPECT_TRUE(inside) << "Tab left the prompt";
    EXPECT_EQ(walk,
              (std::vector<std::string>{"OkButton", "PasswordEdit", "OkButton", "PasswordEdit", "OkButton"}));
    EXPECT_EQ(Focus(), testsupport::Control<QPushButton>(EncDec(), "btnOperar"))
        << "the focus is back where it was, not on the hidden prompt";
}

// The units screen in the main window: the list, a unit's files and its item menu.
class UnitKeys : public ProtectKeys {
  protected:
    void SetUp() override {
        onMainWindow = true;
        ProtectKeys::SetUp();
    }
    TframeVirtualUnits* Units() const { return Part<TframeVirtualUnits>(win(), "frameVirtualUnits"); }
    // The screen's controls by name; its item menu is over the window.
    template <class T = QWidget>
    T* Find(const char* name) const {
        return testsupport::Control<T>(Units(), name);
    }
    QListWidget* List() const { return Find<QListWidget>("lstUnidades"); }
    TVFTViewer* Viewer() const { return Find<TVFTViewer>("viewer"); }
    TOverlay* ItemMenu() const { return testsupport::Control<TOverlay>(win(), "lyItemMenu"); }
    // A unit of ana's (her own DNA, no password) with a folder and a file, on her list.
    QString MakeUnit(const char* file, int extraFiles = 0) {
        const fs::path unit = work / file;
        EXPECT_TRUE(vunitstest::MakeUnit(unit, "Trip", &ownDna));
        TVirtualUnit vu(unit, QString(), &ownDna);
        EXPECT_TRUE(vu.ready);
        MakeFile(work / "src" / "photos" / "p.jpg", 50);
        TVirtualFileTree* folder = vu.GetRoot()->AddFolder("photos");
        TVFTViewer::ScanFolder(work / "src" / "photos", folder);
        for (int i = 0; i < extraFiles + 1; ++i) {
            const fs::path f = MakeFile(work / "src" / ("f" + std::to_string(i) + ".txt"), 40, i + 1);
            TVirtualFile entry;
            entry.name = QString::fromStdString(f.filename().string());
            entry.sourcePath = f;
            entry.state = 1;
            (void)vu.GetRoot()->AddFile(&entry);
        }
        EncDecOperation op;
        vu.UpdateUnit(&op);
        EXPECT_EQ(op.result.load(), 0);
        EXPECT_TRUE(Data()->Units().RegisterVU(Q(unit), "Trip", 0));
        return Q(unit);
    }
    void WaitIdle() {
        ASSERT_TRUE(testsupport::PumpUntil([this] { return !Units()->Busy(); }, vunitstest::kJobLimit));
    }
};

TEST_F(UnitKeys, UnitsListItsUnitAndTheItemMenuWorkByKeyboardAlone) {
    const QString first = MakeUnit("first.kxvu");
    MakeUnit("second.kxvu");
    ShowScreen(Units(), "rctOptionVirtualUnit");
    TframeVirtualUnits* units = Units();
    units->ShowVUList();
    ASSERT_EQ(List()->count(), 2);

    Find<QPushButton>("btnBack")->hide();
    // "Import existing unit" answers Return: it asks for the unit file.
    Find("Label9")->setFocus(Qt::TabFocusReason);
    dialogRequests.clear();
    Press(Qt::Key_Return);
    ASSERT_EQ(dialogRequests.size(), 1u);
    EXPECT_EQ(dialogRequests[0].title, T(":open_file_title:"));
    EXPECT_EQ(Focus(), Find("Label9"));
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focus(), List()) << "the import link, then the list";
    EXPECT_EQ(List()->currentRow(), 0);
    Press(Qt::Key_Down);
    EXPECT_EQ(List()->currentRow(), 1);
    Pump(30);
    SaveScreenshot(win(), "protect-keys-units-list-focus");
    Press(Qt::Key_Up);
    EXPECT_EQ(List()->currentItem()->data(Qt::UserRole).toString(), first);
    Press(Qt::Key_Return);
    ASSERT_TRUE(units->Unit().ready) << "Return opens the current unit";
    EXPECT_EQ(Find<QStackedWidget>("tcUVContainer")->currentWidget(), Find("tiUV"));
    EXPECT_EQ(Focus(), Viewer()) << "the focus goes on in the unit's files, not on the hidden list";
    EXPECT_EQ(Viewer()->currentRow(), 0);
    Pump(30);
    SaveScreenshot(win(), "protect-keys-unit-files-focus");

    // The menu key opens the item menu on the current item; arrows move, Tab stays in it, Escape
    // closes it and gives the focus back.
    Press(Qt::Key_Menu);
    ASSERT_TRUE(ItemMenu()->isVisible());
    EXPECT_EQ(Focus(), testsupport::Control<QWidget>(ItemMenu(), "rctOpen"));
    Press(Qt::Key_Down);
    EXPECT_EQ(Focus(), testsupport::Control<QWidget>(ItemMenu(), "rctExtract"));
    Pump(30);
    SaveScreenshot(win(), "protect-keys-item-menu-focus");
    for (const std::string& name : TabWalk(4))
        EXPECT_TRUE(ItemMenu()->isAncestorOf(Focus())) << "Tab left the menu for " << name;
    {
        SCOPED_TRACE("the item menu");
        std::vector<QWidget*> entries;
        for (const char* name : {"rctOpen", "rctExtract", "rctDelete"})
            entries.push_back(testsupport::Control<QWidget>(ItemMenu(), name));
        testsupport::CheckMenuKeys(entries);
    }
    Press(Qt::Key_Escape);
    EXPECT_FALSE(ItemMenu()->isVisible());
    EXPECT_EQ(Focus(), Viewer());
    // Open on the folder by the menu: the folder is entered.
    Press(Qt::Key_Menu);
    ASSERT_EQ(Focus(), testsupport::Control<QWidget>(ItemMenu(), "rctOpen"));
    Press(Qt::Key_Space);
    EXPECT_FALSE(ItemMenu()->isVisible());
    EXPECT_EQ(Viewer()->Depth(), 2);

    // Back: the button goes, the focus goes to the list.
    Find<QPushButton>("btnBack")->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Return);
    EXPECT_EQ(Find<QStackedWidget>("tcUVContainer")->currentWidget(), Find("tiUVList"));
    EXPECT_EQ(Focus(), List());
    // Space opens too.
    Press(Qt::Key_Space);
    EXPECT_TRUE(units->Unit().ready);
    EXPECT_EQ(Find<QStackedWidget>("tcUVContainer")->currentWidget(), Find("tiUV"));
}

// An empty unit opened by keyboard: its file list has the focus and nothing in it to mark, so the
// list's own frame shows the focus, and only while it has it.
TEST_F(UnitKeys, AnEmptyFileListShowsItHasTheFocus) {
    const fs::path unit = work / "empty.kxvu";
    ASSERT_TRUE(vunitstest::MakeUnit(unit, "Empty", &ownDna));
    ASSERT_TRUE(Data()->Units().RegisterVU(Q(unit), "Empty", 0));
    ShowScreen(Units(), "rctOptionVirtualUnit");
    TframeVirtualUnits* units = Units();
    units->ShowVUList();
    ASSERT_EQ(List()->count(), 1);
    List()->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Return);
    ASSERT_TRUE(units->Unit().ready);
    ASSERT_EQ(Focus(), Viewer());
    ASSERT_EQ(Viewer()->count(), 0);
    Pump(30);
    SaveScreenshot(win(), "protect-keys-empty-unit-focus");
    const QColor brand(0x01, 0x3C, 0xA6);
    const auto edge = [&] {
        const QImage shot = Viewer()->grab().toImage();
        return QColor(shot.pixel(0, shot.height() / 2));
    };
    EXPECT_EQ(edge(), brand) << "no focus frame on the empty list";
    Find<QPushButton>("btnBack")->setFocus(Qt::TabFocusReason);
    Pump(30);
    EXPECT_NE(edge(), brand) << "the frame stays without the focus";
}

// Adding one file to a unit that holds others counts that one file: "1 / 1".
TEST_F(UnitKeys, AddingOneFileCountsOnlyTheFilesAdded) {
    const QString path = MakeUnit("full.kxvu", 5);  // a folder with one file and six files stored
    ShowScreen(Units(), "rctOptionVirtualUnit");
    Units()->OpenAndShow(path);
    ASSERT_TRUE(Units()->Unit().ready);
    const fs::path added = MakeFile(work / "new" / "one.txt", 70);
    scripted->NextFiles({Q(added)});
    Units()->btnAbrirArchivosMouseUp();
    WaitIdle();
    EXPECT_EQ(Units()->Operation().result.load(), 0);
    EXPECT_EQ(Units()->Operation().currentCount.load(), 1);
    EXPECT_EQ(Units()->Operation().totalCount.load(), 1) << "the files stored already are not counted";
}

// The wizard by keyboard: Return moves on a page at a time with the focus on the page's first field,
// a Return where Next cannot go yet does nothing (it never reaches Cancel), and a unit is made with
// no pointer at all.
TEST_F(ProtectKeys, WizardGoesPageByPageOnReturnAndNeverCancels) {
    TfrmNewVirtualUnit wizard(Window(), Data());
    wizard.MeasureSpaceWith([](const QString&) { return TfrmNewVirtualUnit::DiskSpace{1 << 30, 1 << 29}; });
    const auto page = [&wizard] {
        return testsupport::Control<QStackedWidget>(&wizard, "tbcNavigator")->currentWidget();
    };
    ShowActive(wizard);
    Press(Qt::Key_Return);
    ASSERT_EQ(page(), testsupport::Control<QWidget>(&wizard, "tbDatosUnidad"));
    EXPECT_EQ(Focus(), testsupport::Control<QWidget>(&wizard, "txtNombreUnidad"));
    Press(Qt::Key_Return);  // nothing typed yet: Next is off
    Pump(120);
    EXPECT_TRUE(wizard.isVisible()) << "a second Return closed the wizard";
    EXPECT_EQ(page(), testsupport::Control<QWidget>(&wizard, "tbDatosUnidad"));

    QTest::keyClicks(Focus(), "Trip");
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focus(), testsupport::Control<QWidget>(&wizard, "btnGuardarUnidad"));
    scripted->NextFile(Q(work / "keys.kxvu"));
    Press(Qt::Key_Space);
    wizard.tmrCheckInputTimer();
    Press(Qt::Key_Tab);  // to the storage choice
    Press(Qt::Key_Return);
    ASSERT_EQ(page(), testsupport::Control<QWidget>(&wizard, "tbSeguridad"));
    EXPECT_EQ(Focus(), testsupport::Control<QWidget>(&wizard, "rbCifradoSimple"));
    // Previous by keyboard, and on again.
    testsupport::Control<QWidget>(&wizard, "btnAnterior")->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Return);
    ASSERT_EQ(page(), testsupport::Control<QWidget>(&wizard, "tbDatosUnidad"));
    EXPECT_EQ(Focus(), testsupport::Control<QWidget>(&wizard, "txtNombreUnidad"));
    Press(Qt::Key_Return);
    ASSERT_EQ(page(), testsupport::Control<QWidget>(&wizard, "tbSeguridad"));
    Press(Qt::Key_Return);  // Create
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !wizard.Creating(); }, kJobLimit));
    ASSERT_EQ(page(), testsupport::Control<QWidget>(&wizard, "tbMsgExito"));
    EXPECT_EQ(Focus(), testsupport::Control<QWidget>(&wizard, "btnSiguiente"));
    Press(Qt::Key_Return);  // Finish
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_TRUE(wizard.CreatedUnit());
    EXPECT_TRUE(fs::exists(work / "keys.kxvu"));
}

// In Russian the wizard says "МБ", not "MB", and its storage row fits inside the window: the switch's
// label is shown whole.
TEST_F(ProtectKeys, RussianWizardSaysMegabytesInRussianAndItsReserveSwitchFits) {
    ASSERT_TRUE(lang::SetActiveLanguage("RU"));
    {
        TfrmNewVirtualUnit wizard(Window(), Data());
        wizard.MeasureSpaceWith([](const QString&) {
            return TfrmNewVirtualUnit::DiskSpace{int64_t{300} << 30, int64_t{120} << 30};
        });
        wizard.show();
        wizard.btnSiguienteClick();
        testsupport::Control<QRadioButton>(&wizard, "rbAlmacenamientoEstatico")->setChecked(true);
        scripted->NextFile(Q(work / "ru.kxvu"));
        wizard.btnGuardarUnidadClick();
        Pump(80);
        SaveScreenshot(&wizard, "protect-wizard-data-RU");
        const auto* sizeUnit = testsupport::Control<QComboBox>(&wizard, "cmbTamUnidad");
        EXPECT_EQ(sizeUnit->itemText(0), "МБ");
        EXPECT_EQ(sizeUnit->itemText(1), "ГБ");
        const QString partition = testsupport::Control<QLabel>(&wizard, "lblPartSize")->text();
        EXPECT_TRUE(partition.contains("МБ")) << partition.toStdString();
        EXPECT_FALSE(partition.contains("MB")) << partition.toStdString();
        auto* reserve = testsupport::Control<QLabel>(&wizard, "lblReservarAhora");
        auto* group = testsupport::Control<QWidget>(&wizard, "grpStore");
        for (QWidget* part : std::initializer_list<QWidget*>{
                 reserve, testsupport::Control<QWidget>(&wizard, "swReservarAhora"),
                 testsupport::Control<QWidget>(&wizard, "cmbTamUnidad"),
                 testsupport::Control<QWidget>(&wizard, "txtTamUnidad")}) {
            const std::string name = part->objectName().toStdString();
            const QRect inForm(part->mapTo(&wizard, QPoint(0, 0)), part->size());
            const QRect box(group->mapTo(&wizard, QPoint(0, 0)), group->size());
            EXPECT_TRUE(box.contains(inForm)) << name << " runs past its box";
            EXPECT_TRUE(wizard.rect().contains(inForm)) << name << " runs past the form";
        }
        EXPECT_GE(reserve->width(), reserve->minimumSizeHint().width()) << "the label is squeezed";
        EXPECT_GE(reserve->height(), reserve->heightForWidth(reserve->width())) << "its lines are cut";
    }
    lang::SetActiveLanguage("EN");
}

}  // namespace
