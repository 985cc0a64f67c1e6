// Screenshots of the shell's screens for people to look at (build/screenshots/).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>

#include "data/Udatamodule.h"
#include "shell/Uframeconfig.h"
#include "shell/Ufrmlang.h"
#include "tests/data/TdataTestPeer.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/Controls.h"
#include "ui/BusyImage.h"
#include "ui/Ufrmconfirmdialog.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

using testsupport::Control;

namespace fs = std::filesystem;

namespace {
void Shown(QWidget* w) {
    w->show();
    Pump(30);
}
}  // namespace

TEST(Screenshots, LoginPageInSpanishAndEnglish) {
    for (const char* code : {"ES", "EN"}) {
        testsupport::TempDir docs;
        ShellWindow w(docs.path(), code);
        ASSERT_TRUE(w.FormCreate());
        Shown(w.window.get());
        const fs::path file = SaveScreenshot(w.window.get(), std::string("shell_login_") + code);
        EXPECT_GT(fs::file_size(file), 1000u);
    }
}

TEST(Screenshots, MainPageOverlaysAboutDrawerAndSettings) {
    testsupport::TempDir docs;
    ShellWindow w(docs.path(), "EN");
    ASSERT_TRUE(w.FormCreate());
    TfrmMain* win = w.window.get();
    TdataTestPeer::User(*::data).username = "alice";
    TdataTestPeer::User(*::data).showname = "Alice Martin";
    TdataTestPeer::User(*::data).email = "alice@example.org";
    win->SetLoggedInState();
    ShowMainPage(win);
    Shown(win);
    SaveScreenshot(win, "shell_main_en");

    win->ShowMessage(lang::Translate(":verify_connection_msg:"));
    Shown(win);
    SaveScreenshot(win, "shell_overlay_message");
    win->btnCloseOwnMessageClick();

    win->Ask("Alice Martin " + lang::Translate(":wants_to_be_your_friend:"), [] {});
    Shown(win);
    SaveScreenshot(win, "shell_overlay_question");
    win->btnConfirmNoClick();

    win->ShowLoading(lang::Translate(":loading:"));
    // The spinner held still at one angle, so that each run's picture is the same.
    ui::busy::StopTurning(Part<TRotatingImage>(win, "imgGeneralLoading"));
    Part<TRotatingImage>(win, "imgGeneralLoading")->SetRotationAngle(40);
    Shown(win);
    SaveScreenshot(win, "shell_overlay_busy");
    win->HideLoading();

    win->Progress().SetTitle(lang::Translate(":hint_encrypt_file:"));
    win->Progress().SetItem("holiday-photos.tar");
    win->Progress().SetPercent(62);
    win->Progress().SetCount(3, 7);
    win->Progress().ShowOverWindow();
    Shown(win);
    SaveScreenshot(win, "shell_overlay_progress");
    win->Progress().hide();

    win->imgAboutClick();
    Shown(win);
    SaveScreenshot(win, "shell_about");
    win->btnCloseAboutClick();

    win->lyUserClick();
    Shown(win);
    SaveScreenshot(win, "shell_drawer");
    Part<TDrawer>(win, "mvUsuario")->HideMaster();

    auto* item = new QListWidgetItem(win->NotificationList());
    Contact c;
    c.name = "Bruno";
    QWidget* row = win->AddFriendRequestItem(c);
    item->setSizeHint(QSize(0, 52));
    win->NotificationList()->setItemWidget(item, row);
    win->btnNotificationsClick();
    Shown(win);
    SaveScreenshot(win, "shell_notifications");
    Part<TOverlay>(win, "lyNotifMenu")->hide();

    win->rctOptionMouseDown(Part<QFrame>(win, "rctOptionConfig"));
    Part<TframeConfig>(win, "frameConfig")->LoadLanguageSelection();
    Shown(win);
    SaveScreenshot(win, "shell_settings");
}

TEST(Screenshots, LanguageChooserShowsEveryName) {
    testsupport::TempDir docs;
    ShellWindow w(docs.path(), "ES");
    w.onChooser = [](TfrmLang& chooser) {
        chooser.show();
        Pump(30);
        SaveScreenshot(&chooser, "shell_language_chooser");
        Control<QListWidget>(&chooser, "ListBox1")->scrollToBottom();
        Pump(30);
        SaveScreenshot(&chooser, "shell_language_chooser_end");
        // The names in other scripts have installed fonts to be drawn with (else they show as boxes).
        for (auto system : {QFontDatabase::Devanagari, QFontDatabase::Japanese, QFontDatabase::Korean,
                            QFontDatabase::SimplifiedChinese, QFontDatabase::Cyrillic})
            EXPECT_FALSE(QFontDatabase::families(system).isEmpty())
                << QFontDatabase::writingSystemName(system).toStdString();
        chooser.hide();
    };
    ASSERT_TRUE(w.FormCreate());
    TfrmConfirmDialog question(nullptr, "¿Desea convertir la imagen a BMP?");
    Shown(&question);
    SaveScreenshot(&question, "shell_confirm_dialog");
}
