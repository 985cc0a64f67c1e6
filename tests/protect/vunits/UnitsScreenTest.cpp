// The virtual-units screen with real units and a real store: the list, the import, the lock-out with an
// injected clock, filling and extracting with progress and cancel, the item menu (opening a unit's file:
// UnitsScreenOpenTest.cpp).
// The screen runs on a test host; the main window holds only the menu's way to it and the pictures
// that show the window's overlays.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>
#include <functional>

#include "data/UnitRegistry.h"
#include "platform/DayCount.h"
#include "platform/TempFiles.h"
#include "protect/ui/Uframevirtualunits.h"
#include "protect/ui/Ufrmnewvirtualunit.h"
#include "protect/ui/Uvftviewer.h"
#include "tests/protect/vunits/UnitsScreenFixture.h"
#include "tests/protect/vunits/VunitsFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/TestScreenHost.h"
#include "ui/Dialogs.h"
#include "ui/DisplayName.h"
#include "ui/ProgressOverlay.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace fs = std::filesystem;

namespace {

using testsupport::Control;

using vunitstest::MakeUnit;
using vunitstest::ReadFile;
using vunitstest::WriteFile;

constexpr double kSecond = 1.0 / 86400.0;

using vunitstest::UnitsHost;
using vunitstest::UnitsScreen;

TEST_F(UnitsScreen, ListShowsStoredUnitsAndHidesMissingFilesWithoutDeletingTheirRows) {
    frame->ShowVUList();
    EXPECT_TRUE(Control<QLabel>("lblNoVu")->isVisible());
    EXPECT_EQ(Control<QLabel>("lblNoVu")->text(), "No virtual units open");
    EXPECT_EQ(Control<QListWidget>("lstUnidades")->count(), 0);
    Pump(50);
    SaveScreenshot(&host.window, "vunits_list_empty");

    const fs::path a = work / "a.kxvu", b = work / "sub" / "b.kxvu";
    fs::create_directories(b.parent_path());
    ASSERT_TRUE(MakeUnit(a, "Alpha", &ownDna));
    ASSERT_TRUE(MakeUnit(b, "Beta", &ownDna));
    const QString pa = Register(a, "Alpha"), pb = Register(b, "Alpha");  // same name, told apart by path
    frame->ShowVUList();
    EXPECT_FALSE(Control<QLabel>("lblNoVu")->isVisible());
    ASSERT_EQ(Control<QListWidget>("lstUnidades")->count(), 2);
    EXPECT_EQ(ItemFor(pa)->toolTip(), pa);
    QWidget* row = Control<QListWidget>("lstUnidades")->itemWidget(ItemFor(pb));
    QStringList texts;
    for (QLabel* l : row->findChildren<QLabel*>()) texts << l->text();
    EXPECT_TRUE(texts.contains("Alpha") && texts.contains(pb)) << texts.join("|").toStdString();

    // b's file goes away: hidden, its row (and so its lock) stays; back again, listed again.
    dm->Units().SetVULockTime("b.kxvu", clock);
    fs::rename(b, work / "b.moved");
    frame->ShowVUList();
    EXPECT_EQ(Control<QListWidget>("lstUnidades")->count(), 1);
    EXPECT_NE(ItemFor(pa), nullptr);
    EXPECT_EQ(dm->Units().GetVUList().size(), 2u);
    fs::rename(work / "b.moved", b);
    frame->ShowVUList();
    EXPECT_EQ(Control<QListWidget>("lstUnidades")->count(), 2);
    EXPECT_DOUBLE_EQ(dm->Units().GetVULockTime("b.kxvu"), clock);
}

// Opening a unit reads it and asks its password: each press and each click opens it once, a held
// key, a chord and the second click of a double click do not open it again.
TEST_F(UnitsScreen, TheListOpensAUnitOncePerPressOrClick) {
    const fs::path unit = work / "p.kxvu";
    ASSERT_TRUE(MakeUnit(unit, "P", &ownDna, "Right1!"));
    Register(unit, "P");
    frame->ShowVUList();
    auto* list = Control<QListWidget>("lstUnidades");
    ASSERT_EQ(list->count(), 1);
    list->setFocus();
    list->setCurrentRow(0);
    struct Step {
        const char* what;
        std::function<void()> act;
        int prompts;  // the password prompts so far (each one given up)
    };
    const auto press = [list](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, bool held = false) {
        QKeyEvent event(QEvent::KeyPress, key, mods, QString(), held);
        QApplication::sendEvent(list, &event);
    };
    const QPoint row = list->visualItemRect(list->item(0)).center();
    const Step steps[] = {
        {"Return", [&] { press(Qt::Key_Return); }, 1},
        {"Return held", [&] { press(Qt::Key_Return, Qt::NoModifier, true); }, 1},
        {"Shift+Return", [&] { press(Qt::Key_Return, Qt::ShiftModifier); }, 1},
        {"keypad Enter", [&] { press(Qt::Key_Enter, Qt::KeypadModifier); }, 2},
        {"Space", [&] { press(Qt::Key_Space); }, 3},
        {"Space held", [&] { press(Qt::Key_Space, Qt::NoModifier, true); }, 3},
        {"a click", [&] { QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row); }, 4},
        {"a double click's second click",
         [&] { QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row); }, 4},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(prompts, step.prompts) << step.what;
    }
    EXPECT_FALSE(frame->Unit().ready);
}

TEST_F(UnitsScreen, TheWizardsUnitIsRegisteredAndListedAndACancelledWizardAddsNothing) {
    const QString target = QString::fromStdString((work / "new.kxvu").string());
    for (const bool finish : {false, true}) {
        scripted.NextDialog([&](QDialog& dialog) {
            auto& wizard = static_cast<TfrmNewVirtualUnit&>(dialog);
            scripted.NextFile(target);
            wizard.btnSiguienteClick();
            for (const QChar c : QString("Travel"))
                testsupport::Control<QLineEdit>(&wizard, "txtNombreUnidad")->insert(QString(c));
            wizard.btnGuardarUnidadClick();
            wizard.btnSiguienteClick();
            if (!finish) {
                wizard.btnCancelarClick();
                return;
            }
            testsupport::Control<QRadioButton>(&wizard, "rbCifradoDoblePaso")->setChecked(true);
            testsupport::Control<QLineEdit>(&wizard, "txtPass")->setText("Trip2024!");
            testsupport::Control<QLineEdit>(&wizard, "txtRepeatPass")->setText("Trip2024!");
            wizard.btnSiguienteClick();
            ASSERT_TRUE(testsupport::PumpUntil([&] { return !wizard.Creating(); }, vunitstest::kJobLimit));
            wizard.btnSiguienteClick();
        });
        frame->btnAddVUMouseUp();
        EXPECT_EQ(dm->Units().GetVUList().size(), finish ? 1u : 0u);
        EXPECT_EQ(Control<QListWidget>("lstUnidades")->count(), finish ? 1 : 0);
    }
    EXPECT_TRUE(frame->Unit().ready);
    EXPECT_EQ(frame->Unit().mode, 2);
    EXPECT_EQ(dm->Units().GetVUList()[0].name, "Travel");
    EXPECT_EQ(Control<QStackedWidget>("tcUVContainer")->currentWidget(), Control("tiUVList"));
}

TEST_F(UnitsScreen, ImportTakesOnlyTheUsersOwnKeyedUnits) {
    const DNA other = testsupport::MakeDna(99);
    struct Case {
        const char* file;
        const DNA* key;
        const char* password;
        bool registered;
        bool notThisUser;
    };
    const Case cases[] = {
        {"plain.kxvu", nullptr, "", false, false},  // mode 0: nothing proves the owner
        {"other.kxvu", &other, "", false, true},    // another user's unit
        {"other2.kxvu", &other, "pw12", false, true}, {"mine.kxvu", &ownDna, "", true, false},
        {"mine2.kxvu", &ownDna, "pw12", true, false},
    };
    for (const Case& c : cases) {
        const fs::path unit = work / c.file;
        ASSERT_TRUE(MakeUnit(unit, "Imported", c.key, c.password));
        const QString path = QString::fromStdString(unit.string());
        scripted.NextFile(path);
        host.HideMessage();
        const size_t before = dm->Units().GetVUList().size();
        frame->Label9Click();
        EXPECT_EQ(dm->Units().GetVUList().size(), before + (c.registered ? 1 : 0)) << c.file;
        EXPECT_EQ(MessageShown(), c.notThisUser) << c.file;
        if (c.notThisUser) {
            EXPECT_EQ(Message(), "The selected unit does not belong to this user.");
        }
        if (c.registered) {
            EXPECT_NE(ItemFor(path), nullptr) << c.file;
        }
    }
    // Importing a registered path again adds no second row; a cancelled dialog does nothing.
    scripted.NextFile(QString::fromStdString((work / cases[4].file).string()));
    frame->Label9Click();
    EXPECT_EQ(dm->Units().GetVUList().size(), 2u);
    frame->Label9Click();
    EXPECT_EQ(dm->Units().GetVUList().size(), 2u);
}

TEST_F(UnitsScreen, FiveWrongPasswordsLockForFiveMinutesWithACountdown) {
    const fs::path unit = work / "locked.kxvu";
    ASSERT_TRUE(MakeUnit(unit, "Locked", &ownDna, "Right1!"));
    const QString path = Register(unit, "Locked");
    frame->ShowVUList();

    answers = {"w1", "w2", "w3", "w4", "w5"};
    frame->lstUnidadesItemClick(ItemFor(path));
    EXPECT_EQ(prompts, 5);
    ASSERT_EQ(messages.size(), 5);
    for (const QString& m : messages) EXPECT_EQ(m, "Incorrect password");
    EXPECT_FALSE(frame->Unit().ready);
    EXPECT_EQ(Control<QStackedWidget>("tcUVContainer")->currentWidget(), Control("tiUVList"));
    const QString locking = lang::Translate(":uv_locking:");
    ASSERT_TRUE(MessageShown());
    EXPECT_EQ(Message(), locking + " 05:00");
    EXPECT_EQ(dm->Units().GetVUAttempts("locked.kxvu"), 0);
    const double lockedAt = dm->Units().GetVULockTime("locked.kxvu");
    EXPECT_DOUBLE_EQ(lockedAt, clock);
    EXPECT_TRUE(Control<QTimer>("tmrCountdown")->isActive()) << "the countdown is a GUI-thread timer";

    // The countdown's texts as the clock runs.
    struct Tick {
        double after;
        const char* tail;
    };
    for (const Tick& t : {Tick{53, " 04:07"}, Tick{15, " 04:45"}, Tick{255, " 45"}, Tick{291, " 09"}}) {
        clock = lockedAt + t.after * kSecond;
        frame->CountdownTick();
        EXPECT_EQ(Message(), locking + t.tail) << t.after;
    }

    // Closing the message stops the countdown; the lock stays. A sixth try is refused without asking.
    host.HideMessage();
    frame->CountdownTick();
    EXPECT_FALSE(Control<QTimer>("tmrCountdown")->isActive());
    clock = lockedAt + 53 * kSecond;
    answers = {"Right1!"};
    frame->lstUnidadesItemClick(ItemFor(path));
    EXPECT_EQ(prompts, 5) << "no prompt while locked";
    EXPECT_FALSE(frame->Unit().ready);
    EXPECT_EQ(Message(), locking + " 04:07");

    // The countdown reaching the end releases the lock and closes the message.
    clock = lockedAt + 300 * kSecond;
    frame->CountdownTick();
    EXPECT_FALSE(MessageShown());
    EXPECT_DOUBLE_EQ(dm->Units().GetVULockTime("locked.kxvu"), 0.0);
    EXPECT_FALSE(Control<QTimer>("tmrCountdown")->isActive());

    frame->lstUnidadesItemClick(ItemFor(path));
    EXPECT_EQ(prompts, 6);
    EXPECT_TRUE(frame->Unit().ready);
    EXPECT_EQ(Control<QStackedWidget>("tcUVContainer")->currentWidget(), Control("tiUV"));
    EXPECT_EQ(Control<TNameLabel>("lblUVName")->Name(), "Locked");
    EXPECT_TRUE(Control<QPushButton>("btnBack")->isVisible());
}

TEST_F(UnitsScreen, WrongAnswersCountAcrossOpensAndALockInTheFutureLastsAtMostFiveMinutes) {
    const fs::path unit = work / "u.kxvu";
    ASSERT_TRUE(MakeUnit(unit, "U", &ownDna, "Right1!"));
    const QString path = Register(unit, "U");
    frame->ShowVUList();

    answers = {"w", "w", "w", ""};  // three wrong, then giving up
    frame->lstUnidadesItemClick(ItemFor(path));
    EXPECT_EQ(dm->Units().GetVUAttempts("u.kxvu"), 3);
    answers = {"w", "w"};  // the count goes on: two more lock it
    frame->lstUnidadesItemClick(ItemFor(path));
    EXPECT_EQ(prompts, 6);
    EXPECT_NE(dm->Units().GetVULockTime("u.kxvu"), 0.0);
    host.HideMessage();

    // A lock time a day ahead (the clock went back): locked now, for 300 s from now, not a day.
    dm->Units().SetVULockTime("u.kxvu", clock + 1.0);
    answers = {"Right1!"};
    frame->lstUnidadesItemClick(ItemFor(path));
    EXPECT_EQ(prompts, 6);
    EXPECT_EQ(Message(), lang::Translate(":uv_locking:") + " 05:00");
    host.HideMessage();
    clock += 301 * kSecond;
    frame->lstUnidadesItemClick(ItemFor(path));
    EXPECT_EQ(prompts, 7);
    EXPECT_TRUE(frame->Unit().ready);
    EXPECT_EQ(dm->Units().GetVUAttempts("u.kxvu"), 0);
}

// A store whose every lock call fails, as a broken or locked database does.
class BrokenStore final : public vault::VuLockStore {
  public:
    double GetLockTime(const QString&) override { return 0.0; }
    bool SetLockTime(const QString&, double) override { return false; }
    int32_t GetAttempts(const QString&) override { return -1; }
    bool SetAttempts(const QString&, int32_t) override { return false; }
    bool SetLocked(const QString&, bool) override { return false; }
};

TEST_F(UnitsScreen, AStoreThatFailsStillLocksAfterFiveWrongAnswers) {
    const fs::path unit = work / "b.kxvu";
    ASSERT_TRUE(MakeUnit(unit, "B", &ownDna, "Right1!"));
    const QString path = Register(unit, "B");
    frame->ShowVUList();
    BrokenStore broken;
    frame->UseLockStore(broken);
    answers = {"w", "w", "w", "w", "w", "Right1!"};
    frame->lstUnidadesItemClick(ItemFor(path));
    EXPECT_EQ(prompts, 5) << "the fifth wrong answer ends the asking";
    EXPECT_FALSE(frame->Unit().ready);
    EXPECT_EQ(Message(), lang::Translate(":uv_locking:") + " 05:00");
}

// After a wrong password the screen asks again only once the user has closed the message; it
// waits for that serving events (the user's close below is one).
TEST_F(UnitsScreen, TheNextPromptWaitsUntilTheWrongPasswordMessageIsClosed) {
    const fs::path unit = work / "w.kxvu";
    ASSERT_TRUE(MakeUnit(unit, "W", &ownDna, "Right1!"));
    const QString path = Register(unit, "W");
    frame->ShowVUList();
    host.closeAtOnce = nullptr;
    QList<bool> messageUpAtPrompt;
    scripted.AnswerPasswordsWith([&](QWidget&) -> QString {
        messageUpAtPrompt << host.messageShown;
        return messageUpAtPrompt.size() < 3 ? QStringLiteral("wrong") : QStringLiteral("Right1!");
    });
    int closes = 0;
    QTimer user;  // the user closes a message a moment after it shows
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (!host.messageShown) return;
        ++closes;
        host.HideMessage();
    });
    user.start(30);
    frame->lstUnidadesItemClick(ItemFor(path));
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(messageUpAtPrompt, (QList<bool>{false, false, false}));
    EXPECT_TRUE(frame->Unit().ready);
    EXPECT_EQ(host.messages, (QStringList{"Incorrect password", "Incorrect password"}));
}

TEST_F(UnitsScreen, UnitsWithoutPasswordOpenWithoutAskingAndAnotherUsersUnitIsRefused) {
    const DNA other = testsupport::MakeDna(99);
    const fs::path mine = work / "mine.kxvu", plain = work / "plain.kxvu", theirs = work / "theirs.kxvu";
    ASSERT_TRUE(MakeUnit(mine, "Mine", &ownDna));
    ASSERT_TRUE(MakeUnit(plain, "Plain", nullptr));
    ASSERT_TRUE(MakeUnit(theirs, "Theirs", &other, "pw12"));
    const QString pm = Register(mine, "Mine"), pp = Register(plain, "Plain"), pt = Register(theirs, "Theirs");
    frame->ShowVUList();
    for (const QString& p : {pm, pp}) {
        frame->lstUnidadesItemClick(ItemFor(p));
        EXPECT_TRUE(frame->Unit().ready) << p.toStdString();
        frame->btnBackMouseUp();
    }
    EXPECT_EQ(prompts, 0);
    frame->lstUnidadesItemClick(ItemFor(pt));
    EXPECT_EQ(prompts, 0);
    EXPECT_FALSE(frame->Unit().ready) << "a failed open leaves nothing loaded";
    // A listed unit was the user's when it was listed: one whose header no longer opens with the
    // key is damaged or was replaced, and the message says both.
    EXPECT_EQ(Message(),
              "The virtual unit cannot be opened: its header does not open with your key: the file is "
              "damaged, or it was replaced by a unit that is not yours.\n" +
                  display::MessageName(pt));
    EXPECT_EQ(dm->Units().GetVUAttempts("theirs.kxvu"), 0);
}

TEST_F(UnitsScreen, AJournalThatIsNotTheUnitsOwnIsLeftAloneAndTheOpeningSaysSo) {
    const fs::path unit = work / "plain.kxvu";
    ASSERT_TRUE(MakeUnit(unit, "Plain", nullptr));
    const QString path = Register(unit, "Plain");
    const fs::path journal = vault::JournalPath(unit);
    WriteFile(journal, "KXVJ a journal this unit never wrote");
    frame->ShowVUList();
    frame->lstUnidadesItemClick(ItemFor(path));
    EXPECT_TRUE(frame->Unit().ready) << "the unit opens with its own directory";
    EXPECT_EQ(Message(), lang::Translate(vault::kJournalLeftKey));
    EXPECT_EQ(ReadFile(journal), "KXVJ a journal this unit never wrote") << "the journal is left as it was";
    frame->btnBackMouseUp();
}

// A small tree on disk: nested folders, an empty file and a file of some size.
fs::path MakeTree(const fs::path& root) {
    const fs::path top = root / "Photos";
    WriteFile(top / "a.txt", "alpha");
    WriteFile(top / "empty.bin", "");
    WriteFile(top / "2024" / "summer" / "beach.raw", std::string(300000, 'b'));
    WriteFile(top / "2024" / "notes.md", "# notes\n");
    return top;
}

void ExpectSameTree(const fs::path& a, const fs::path& b) {
    size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(a)) {
        const fs::path rel = fs::relative(e.path(), a);
        ASSERT_TRUE(fs::exists(b / rel)) << rel;
        if (e.is_regular_file()) {
            ++files;
            EXPECT_EQ(ReadFile(e.path()), ReadFile(b / rel)) << rel;
        }
    }
    EXPECT_EQ(files, 4u);
}

TEST_F(UnitsScreen, FillWithAFolderThenExtractItByteIdenticalWithProgress) {
    const fs::path unit = work / "fill.kxvu";
    ASSERT_TRUE(MakeUnit(unit, "Fill", &ownDna, "Right1!"));
    const QString path = Register(unit, "Fill");
    frame->ShowVUList();
    answers = {"Right1!"};
    frame->lstUnidadesItemClick(ItemFor(path));
    ASSERT_TRUE(frame->Unit().ready);

    const fs::path source = MakeTree(work / "src");
    Viewer()->AddPath(QString::fromStdString(source.string()));
    frame->VUUpdate();
    EXPECT_TRUE(Progress()->isVisible());
    QStringList titles;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            if (Progress()->isVisible())
                titles << testsupport::Control<QLabel>(Progress(), "lblProgressTitle")->text();
            return !frame->Busy();
        },
        vunitstest::kJobLimit));
    WaitIdle();
    EXPECT_FALSE(Progress()->isVisible());
    EXPECT_EQ(frame->Operation().result.load(), 0);
    ASSERT_EQ(Viewer()->count(), 1);

    // Closed and opened again: the folder is there and comes out byte for byte.
    frame->btnBackMouseUp();
    answers = {"Right1!"};
    frame->lstUnidadesItemClick(ItemFor(path));
    ASSERT_TRUE(frame->Unit().ready);
    ASSERT_EQ(Viewer()->count(), 1);
    Viewer()->setCurrentRow(0);
    TVirtualFileTree* node = Viewer()->GetSelectedFolder();
    ASSERT_NE(node, nullptr);
    const fs::path out = work / "out";
    fs::create_directories(out);
    frame->ExtractFolder(node, QString::fromStdString(out.string()));
    EXPECT_TRUE(testsupport::Control<QWidget>(Progress(), "lyProgressBlock2")->isVisible());
    EXPECT_EQ(frame->Operation().totalCount.load(), 4);
    WaitIdle();
    frame->MonitorTick();
    ExpectSameTree(source, out / "Photos");
}

TEST_F(UnitsScreen, CancellingAnUpdateKeepsTheSavedTreeAndClosesTheOverlay) {
    const fs::path unit = work / "c.kxvu";
    ASSERT_TRUE(MakeUnit(unit, "C", &ownDna));
    const QString path = Register(unit, "C");
    frame->ShowVUList();
    frame->lstUnidadesItemClick(ItemFor(path));
    ASSERT_TRUE(frame->Unit().ready);
    const fs::path src = work / "many";
    for (int i = 0; i < 40; ++i)
        WriteFile(src / ("f" + std::to_string(i)), std::string(200000, char('a' + i % 26)));
    Viewer()->AddPath(QString::fromStdString(src.string()));
    frame->VUUpdate();
    frame->btnProgressCancelMouseUp();
    WaitIdle();
    EXPECT_EQ(frame->Operation().result.load(), 1);

    frame->btnBackMouseUp();
    frame->lstUnidadesItemClick(ItemFor(path));
    ASSERT_TRUE(frame->Unit().ready);
    EXPECT_EQ(Viewer()->count(), 0) << "the cancelled update saved no tree";
}

// The screen on a host of its own: its overlays belong to the host's window, and the progress
// overlay's own cancel button stops a fill.
TEST(UnitsScreenOnItsOwnHost, TheProgressOverlaysCancelButtonStopsAFill) {
    lang::SetActiveLanguage("EN");
    testsupport::TempDir work;
    const DNA key = testsupport::MakeDna(7);
    const fs::path unit = work / "h.kxvu";
    ASSERT_TRUE(MakeUnit(unit, "H", &key));
    vunitstest::OwnKeyModule store(key);
    ASSERT_TRUE(store.ok);
    TestScreenHost host;
    host.dataModule = store.dm.get();
    TframeVirtualUnits frame(host, &host.window);
    host.window.show();
    frame.OpenAndShow(QString::fromStdString(unit.string()));
    ASSERT_TRUE(frame.Unit().ready);
    ProgressOverlay* progress = vunitstest::ScreenProgress(host);
    EXPECT_EQ(progress->parentWidget(), &host.window);
    EXPECT_EQ(Control<TOverlay>(&host.window, "lyItemMenu")->parentWidget(), &host.window);

    for (int i = 0; i < 40; ++i)
        WriteFile(work / "many" / ("f" + std::to_string(i)), std::string(200000, char('a' + i % 26)));
    Control<TVFTViewer>(&frame, "viewer")->AddPath(QString::fromStdString((work / "many").string()));
    frame.VUUpdate();
    ASSERT_TRUE(progress->isVisible());
    QTest::mouseClick(Control<QPushButton>(progress, "btnProgressCancel"), Qt::LeftButton);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !frame.Busy() && !progress->isVisible(); },
                                       vunitstest::kJobLimit));
    EXPECT_EQ(frame.Operation().result.load(), 1);
    EXPECT_TRUE(host.messages.isEmpty());
}

// A screen closed while its fill runs stops the job and waits for it: nothing runs on the screen
// afterwards, and the unit's saved tree is the one from before the fill.
TEST(UnitsScreenOnItsOwnHost, ClosingTheScreenDuringAFillStopsItAndKeepsTheUnit) {
    lang::SetActiveLanguage("EN");
    testsupport::TempDir work;
    const DNA key = testsupport::MakeDna(7);
    const fs::path unit = work / "c.kxvu";
    ASSERT_TRUE(MakeUnit(unit, "C", &key));
    vunitstest::OwnKeyModule store(key);
    ASSERT_TRUE(store.ok);
    TestScreenHost host;
    host.dataModule = store.dm.get();
    for (int i = 0; i < 40; ++i)
        WriteFile(work / "many" / ("f" + std::to_string(i)), std::string(200000, char('a' + i % 26)));
    {
        auto frame = std::make_unique<TframeVirtualUnits>(host, &host.window);
        host.window.show();
        frame->OpenAndShow(QString::fromStdString(unit.string()));
        ASSERT_TRUE(frame->Unit().ready);
        Control<TVFTViewer>(frame.get(), "viewer")->AddPath(QString::fromStdString((work / "many").string()));
        frame->VUUpdate();
        ASSERT_TRUE(frame->Busy());
        frame.reset();
    }
    testsupport::PumpFor(std::chrono::milliseconds(100));  // a late callback would run here
    EXPECT_TRUE(host.messages.isEmpty());
    TframeVirtualUnits again(host, &host.window);
    again.OpenAndShow(QString::fromStdString(unit.string()));
    ASSERT_TRUE(again.Unit().ready);
    EXPECT_EQ(Control<TVFTViewer>(&again, "viewer")->count(), 0) << "the stopped fill saved no tree";
}

TEST_F(UnitsScreen, ItemMenuPosition) {
    struct Case {
        int x, y, w, h, left, top;
    };
    for (const Case& c : {Case{790, 420, 1000, 700, 790, 420}, Case{791, 421, 1000, 700, 591, 171},
                          Case{0, 0, 950, 650, 0, 0}, Case{100, 500, 950, 650, 100, 250},
                          Case{900, 10, 950, 650, 700, 10}, Case{150, 200, 300, 200, -50, -50}}) {
        const QPoint p = TframeVirtualUnits::ItemMenuPosition(c.x, c.y, c.w, c.h);
        EXPECT_EQ(p, QPoint(c.left, c.top)) << c.x << "," << c.y << " in " << c.w << "x" << c.h;
    }
    // A menu for no item shows nothing, and its rows act on nothing: no folder is asked for.
    frame->ViewerItemMenu(nullptr, 10, 10);
    EXPECT_FALSE(ItemMenu()->isVisible());
    frame->rctExtractMouseDown();
    frame->rctOpenMouseDown();
    EXPECT_TRUE(scripted.FileRequests().empty());
    EXPECT_FALSE(frame->Busy());
}

TEST_F(UnitsScreen, DroppedFilesAreCheckedBeforeAnythingIsAdded) {
    const fs::path unit = work / "d.kxvu";
    ASSERT_TRUE(MakeUnit(unit, "D", &ownDna));
    const QString path = Register(unit, "D");
    frame->ShowVUList();
    frame->lstUnidadesItemClick(ItemFor(path));
    ASSERT_TRUE(frame->Unit().ready);
    WriteFile(work / "drop" / "one.txt", "1");
    WriteFile(work / "drop" / "secret.txt", "2");
    WriteFile(work / "drop" / "three.txt", "3");
    fs::permissions(work / "drop" / "secret.txt", fs::perms::none);
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const auto p = [&](const char* n) { return QString::fromStdString((work / "drop" / n).string()); };
    frame->ViewerDropFiles({p("one.txt"), p("secret.txt"), p("three.txt")});
    EXPECT_EQ(Message(), lang::Translate(":file_read_error:") + "\nsecret.txt");
    EXPECT_EQ(Viewer()->count(), 0);
    EXPECT_FALSE(frame->Busy());
}

// A unit's name comes from its file: the list and the unit page draw it safe and elided, and a long
// one never widens the window.
TEST_F(UnitsScreen, UnitNamesAreDrawnSafeAndNeverWidenTheWindow) {
    const int width = host.window.width();
    const QString bidi = QString::fromUtf8(
        "bidi\xe2\x80\xae"
        "evil.txt");
    const QString longName = QString(250, 'U') + "end";
    const fs::path a = work / "a.kxvu", b = work / "b.kxvu";
    ASSERT_TRUE(MakeUnit(a, bidi, &ownDna));
    ASSERT_TRUE(MakeUnit(b, longName, &ownDna));
    const QString pathA = Register(a, bidi);
    Register(b, longName);
    frame->ShowVUList();
    Pump(50);
    QStringList shown;
    for (int i = 0; i < Control<QListWidget>("lstUnidades")->count(); ++i) {
        auto* label = testsupport::Control<QLabel>(
            Control<QListWidget>("lstUnidades")->itemWidget(Control<QListWidget>("lstUnidades")->item(i)),
            "Label1");
        ASSERT_NE(label, nullptr);
        shown << label->text();
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width() + 1);
    }
    EXPECT_TRUE(shown.contains("bidi<U+202E>evil.txt")) << shown.join("|").toStdString();
    EXPECT_FALSE(shown.join("").contains(QChar(0x202E)));
    EXPECT_TRUE(shown.join("").contains(QString::fromUtf8("…")));
    EXPECT_EQ(host.window.width(), width);
    SaveScreenshot(&host.window, "vunits_list_long_and_bidi_names");

    frame->lstUnidadesItemClick(ItemFor(pathA));
    ASSERT_TRUE(frame->Unit().ready);
    Pump(50);
    EXPECT_EQ(Control<TNameLabel>("lblUVName")->text(), "bidi<U+202E>evil.txt");
    EXPECT_EQ(host.window.width(), width);
    SaveScreenshot(&host.window, "vunits_unit_bidi_name");
}

// The screen in the main window, reached as the user does: through the menu option. What the
// pictures must show with the window around the screen (its overlays, the prompt over the whole
// window) is photographed here. The window's controls are found by object name.
class UnitsScreenInWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        app = std::make_unique<vunitstest::LoggedInWindow>(docs.path());
        ASSERT_TRUE(app->ok);
        frame = Part<TframeVirtualUnits>(app->win(), "frameVirtualUnits");
        ASSERT_NE(frame, nullptr);
        frame->UseClock([this] { return clock; });
    }
    void TearDown() override {
        if (frame != nullptr) {
            ASSERT_TRUE(testsupport::PumpUntil([this] { return !frame->Busy(); }, vunitstest::kJobLimit));
        }
    }
    void ChooseUnitsInTheMenu() {
        QTest::mousePress(Part<QWidget>(app->win(), "rctOptionVirtualUnit"), Qt::LeftButton);
        Pump(20);
    }
    QString Register(const fs::path& unit, const QString& name) {
        const QString p = QString::fromStdString(unit.string());
        EXPECT_TRUE(app->win()->Data()->Units().RegisterVU(p, name, 0));
        return p;
    }
    QString Message() const { return Part<QLabel>(app->win(), "lblPublicMessage")->text(); }
    bool MessageShown() const { return Part<QWidget>(app->win(), "rctGeneralMessage")->isVisible(); }

    testsupport::TempDir docs;
    testsupport::TempDir work;
    std::unique_ptr<vunitstest::LoggedInWindow> app;
    TframeVirtualUnits* frame = nullptr;
    double clock = 46000.5;
    dialogs::ScriptedAnswers scripted;
};

TEST_F(UnitsScreenInWindow, TheMenuOptionShowsTheScreenWithItsList) {
    const fs::path a = work / "a.kxvu";
    ASSERT_TRUE(MakeUnit(a, "Alpha", &app->ownDna));
    const QString pa = Register(a, "Alpha");
    EXPECT_FALSE(frame->isVisible());
    ChooseUnitsInTheMenu();
    EXPECT_TRUE(frame->isVisible());
    frame->ShowVUList();
    ASSERT_NE(vunitstest::ItemFor(*frame, pa), nullptr);
}

TEST_F(UnitsScreenInWindow, Screenshots) {
    ChooseUnitsInTheMenu();
    const fs::path a = work / "Work documents.kxvu", b = work / "Family photos.kxvu";
    ASSERT_TRUE(MakeUnit(a, "Work documents", &app->ownDna, "Right1!"));
    ASSERT_TRUE(MakeUnit(b, "Family photos", &app->ownDna));
    Register(a, "Work documents");
    Register(b, "Family photos");
    frame->ShowVUList();
    SaveScreenshot(app->win(), "vunits_list");

    // The progress overlay as a fill shows it.
    ProgressOverlay& progress = *vunitstest::ScreenProgress(*app->win());
    progress.SetTitle(lang::Translate(":hint_insert_files_vu:"));
    progress.SetItem("beach.raw");
    progress.SetPercent(42);
    progress.SetCount(3, 10);
    progress.ShowOverWindow();
    Pump(50);
    SaveScreenshot(app->win(), "vunits_progress");
    progress.hide();

    // The real prompt over the window, photographed with a wrong password typed; the user closes
    // the window's wrong-password message each time it shows.
    scripted.AnswerPasswordsWith([this](QWidget& prompt) {
        auto* edit = testsupport::Control<QLineEdit>(&prompt, "PasswordEdit");
        QTest::keyClicks(edit, "wrong");
        Pump(50);
        SaveScreenshot(app->win(), "vunits_password_prompt");
        return edit->text();
    });
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [this] {
        if (MessageShown() && Message() == lang::Translate(":wrong_password:"))
            QTest::mouseClick(Part<QPushButton>(app->win(), "btnCloseOwnMessage"), Qt::LeftButton);
    });
    user.start(10);
    frame->lstUnidadesItemClick(vunitstest::ItemFor(*frame, QString::fromStdString(a.string())));
    user.stop();
    scripted.AnswerPasswordsWith([](QWidget&) { return QStringLiteral("wrong"); });
    frame->lstUnidadesItemClick(vunitstest::ItemFor(*frame, QString::fromStdString(a.string())));
    ASSERT_TRUE(MessageShown());
    SaveScreenshot(app->win(), "vunits_lock_message");
}

}  // namespace
