// The program under a desktop's dark scheme and another style, as a user of qt6ct sets them: run with
// QT_QPA_PLATFORMTHEME=qt6ct and qt6ct's own settings (tests/shell/data/qt6ct-dark: Fusion with the
// "darker" colour scheme). Every screen keeps the one light look its style sheet is written for; the
// shots go to <build>/screenshots/dark_qt6ct_*.png.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTabWidget>

#include "data/Udatamodule.h"
#include "shell/LangList.h"
#include "shell/Uframeconfig.h"
#include "shell/Uframelogin.h"
#include "tests/data/TdataTestPeer.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/Controls.h"
#include "ui/Style.h"

using testsupport::Control;

namespace {

class DarkDesktop : public ::testing::Test {
  protected:
    void SetUp() override {
        if (qgetenv("QT_QPA_PLATFORMTHEME") != "qt6ct" ||
            !QFile::exists(qEnvironmentVariable("XDG_CONFIG_HOME") + "/qt6ct/qt6ct.conf"))
            GTEST_SKIP() << "run by ctest under qt6ct's dark scheme";
        w = std::make_unique<ShellWindow>(docs.path(), "EN");
        ASSERT_TRUE(w->FormCreate());
        win = w->window.get();
        win->show();
        Pump(30);
    }
    void LogIn() {
        TdataTestPeer::User(*::data).username = "alice";
        TdataTestPeer::User(*::data).showname = "Alice Martin";
        win->SetLoggedInState();
        ShowMainPage(win);
        Pump(30);
    }
    // The window's picture, as the screen shows it.
    QImage Shot(const std::string& name) {
        Pump(30);
        SaveScreenshot(win, "dark_qt6ct_" + name);
        return win->grab().toImage();
    }
    QColor At(const QImage& shot, QWidget* part, QPoint inside) const {
        return shot.pixelColor(part->mapTo(win, inside) * shot.devicePixelRatio());
    }
    testsupport::TempDir docs;
    std::unique_ptr<ShellWindow> w;
    TfrmMain* win = nullptr;
};

}  // namespace

TEST_F(DarkDesktop, TheApplicationsPaletteIsTheOneTheSheetIsWrittenFor) {
    const QPalette app = QApplication::palette();
    const QPalette design = DesignPalette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        if (role == QPalette::NoRole) continue;
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            const auto r = static_cast<QPalette::ColorRole>(role);
            EXPECT_EQ(app.color(group, r).name().toStdString(), design.color(group, r).name().toStdString())
                << "role " << role << " group " << group;
        }
    }
}

TEST_F(DarkDesktop, TheSettingsScreenKeepsItsLightPageListCirclesAndSwitch) {
    LogIn();
    win->rctOptionMouseDown(Part<QFrame>(win, "rctOptionConfig"));
    auto* config = Part<TframeConfig>(win, "frameConfig");
    config->LoadLanguageSelection();
    auto* list = Control<QListWidget>(config, "ListBox1");
    ASSERT_TRUE(CheckLanguageRow(list, "EN"));
    auto* enter = Control<QCheckBox>(config, "swchatKeyEnter");
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "switch on" : "switch off");
        enter->setChecked(on);
        const QImage shot = Shot(on ? "settings" : "settings_switch_off");
        // The tab page, below its last row, and the language list beside its rows' names.
        QWidget* page = Control<QTabWidget>(config, "tcConfig")->currentWidget();
        EXPECT_GT(At(shot, page, QPoint(page->width() / 2, page->height() - 4)).lightness(), 220)
            << "the tab page is light";
        // (the chosen row, English, is the first: the third is unchosen)
        const QRect row = list->visualItemRect(list->item(2));
        EXPECT_EQ(At(shot, list->viewport(), QPoint(row.right() - 12, row.top() + 4)), QColor(Qt::white))
            << "the language list is white";
        // An unchosen language's circle is light inside; the chosen one's is not.
        for (const char* code : {"ES", "FR"}) {
            QRadioButton* radio = LanguageRadio(list, code);
            QStyleOptionButton opt;
            opt.initFrom(radio);
            const QRect circle = radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, radio);
            EXPECT_GT(At(shot, radio, circle.center()).lightness(), 200)
                << code << ": unchosen looks unchosen";
        }
        // The switch: a white knob at the state's end, the track's colour at the other.
        QStyleOptionButton opt;
        opt.initFrom(enter);
        const QRect track = enter->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, enter);
        const QPoint knob(on ? track.right() - track.height() / 2 : track.left() + track.height() / 2,
                          track.center().y());
        const QPoint other(on ? track.left() + track.height() / 2 : track.right() - track.height() / 2,
                           track.center().y());
        EXPECT_GT(At(shot, enter, knob).lightness(), 235) << "the knob shows";
        EXPECT_LT(At(shot, enter, other).lightness(), 225) << "the track shows beside it";
        if (on) {
            EXPECT_EQ(At(shot, enter, other), QColor(0x01, 0x3C, 0xA6)) << "on: the brand's blue";
        }
    }
}

TEST_F(DarkDesktop, EveryScreenIsShot) {
    Shot("login");
    auto* login = Part<TframeLogin>(win, "frameLogin");
    login->lblNewAccountClick();
    for (const char* step : {"tiRegisterUsername", "tiRegisterAccount", "tiValidationCode"}) {
        Control<QStackedWidget>(login, "tcRegister")->setCurrentWidget(Part<QWidget>(login, step));
        Shot(std::string("register_") + step);
    }
    LogIn();
    for (const char* option : {"rctOptionEncrypt", "rctOptionDecrypt", "rctOptionSteganoHide",
                               "rctOptionSteganoExtract", "rctOptionVirtualUnit", "rctOptionContacts"}) {
        win->rctOptionMouseDown(Part<QFrame>(win, option));
        Shot(option);
    }
}
