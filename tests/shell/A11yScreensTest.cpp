// The shell's screens as a screen-reader user and a user of a dark desktop theme meet them: every
// control a person can focus or click says what it does (in English and in Russian), and every text
// stays readable under a dark system palette. Each screen is checked in the states a user meets.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/Udatamodule.h"
#include "shell/Uframeconfig.h"
#include "shell/Ufrmlang.h"
#include "tests/data/TdataTestPeer.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/A11yAudit.h"
#include "tests/support/Controls.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

using testsupport::Control;

namespace {

// The visible widgets inside part (part too) that a screen reader would take for a top-level window
// (a "frame" on its bus, or a window inside a window): it drops focus events inside those. And those
// it reads as a "layered pane", said again before the control each time the focus enters one.
QStringList ReadAsWindows(QWidget* part) {
    QStringList found;
    QList<QWidget*> widgets = part->findChildren<QWidget*>();
    widgets.prepend(part);
    for (QWidget* w : widgets) {
        if (!w->isVisible()) continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        if (iface == nullptr) continue;
        if (iface->role() == QAccessible::Border || iface->role() == QAccessible::LayeredPane ||
            (iface->role() == QAccessible::Window && !w->isWindow()))
            found << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                : w->objectName());
    }
    return found;
}

struct ScreenState {
    const char* name;
    // Puts the window in the state and returns the parts of it that belong to the shell.
    std::function<std::vector<QWidget*>(TfrmMain*)> open;
    // Undoes what open did that would stay over the next state.
    std::function<void(TfrmMain*)> close = [](TfrmMain*) {};
};

void ShowLogin(TfrmMain* win) {
    Part<QStackedWidget>(win, "tcProgramModules")->setCurrentWidget(Part<QWidget>(win, "tiModuleLogin"));
}

TframeLogin* Login(TfrmMain* win) {
    return Part<TframeLogin>(win, "frameLogin");
}

// The registration at one of its steps, as a user who typed this far sees it.
std::vector<QWidget*> RegisterAt(TfrmMain* win, const char* step) {
    ShowLogin(win);
    TframeLogin* login = Login(win);
    login->Reset();
    login->lblNewAccountClick();
    Control<QLineEdit>(login, "txtRegisterShowName")->setText("Alice Martin");
    Control<QLineEdit>(login, "txtRegisterUsername")->setText("alice");
    Control<QLineEdit>(login, "txtTegisterNewEmail")->setText("alice@example.org");
    Control<QLineEdit>(login, "txtRegisterPassword")->setText("correct horse");
    Control<QLineEdit>(login, "txtRegisterRepeatPassword")->setText("correct horse");
    Control<QLineEdit>(login, "txtCode")->setText("123456");
    Control<QStackedWidget>(login, "tcRegister")->setCurrentWidget(Part<QWidget>(login, step));
    if (QString::fromLatin1(step) == "tiRegisterFinish") {
        Control<QWidget>(login, "lyPhotoContainer")->hide();
        Control<QPushButton>(login, "btnBack")->hide();
    }
    return {login};
}

std::vector<QWidget*> MainParts(TfrmMain* win) {
    return {Part<QWidget>(win, "lyMainOptions"), Part<QWidget>(win, "lyTop")};
}

void LogInAlice(TfrmMain* win) {
    TdataTestPeer::User(*::data).username = "alice";
    TdataTestPeer::User(*::data).showname = "Alice Martin";
    TdataTestPeer::User(*::data).email = "alice@example.org";
    win->SetLoggedInState();
    ShowMainPage(win);
}

const std::vector<ScreenState>& States() {
    static const std::vector<ScreenState> states = {
        {"login_empty",
         [](TfrmMain* win) -> std::vector<QWidget*> {
             ShowLogin(win);
             Login(win)->Reset();
             return {Login(win)};
         }},
        {"login_password",
         [](TfrmMain* win) -> std::vector<QWidget*> {
             ShowLogin(win);
             TframeLogin* login = Login(win);
             login->Reset();
             Control<QLineEdit>(login, "txtLoginUsername")->setText("alice");
             login->btnLoginClick();
             Control<QLineEdit>(login, "txtLoginPassword")->setText("secret-words");
             return {login};
         }},
        {"register_names", [](TfrmMain* win) { return RegisterAt(win, "tiRegisterUsername"); }},
        {"register_account", [](TfrmMain* win) { return RegisterAt(win, "tiRegisterAccount"); }},
        {"register_code", [](TfrmMain* win) { return RegisterAt(win, "tiValidationCode"); }},
        {"register_done", [](TfrmMain* win) { return RegisterAt(win, "tiRegisterFinish"); }},
        {"main_menu_and_header",
         [](TfrmMain* win) {
             LogInAlice(win);
             win->ChangeNotificationCount(2);
             return MainParts(win);
         },
         [](TfrmMain* win) { win->ChangeNotificationCount(-2); }},
        {"settings",
         [](TfrmMain* win) -> std::vector<QWidget*> {
             LogInAlice(win);
             win->rctOptionMouseDown(Part<QFrame>(win, "rctOptionConfig"));
             Part<TframeConfig>(win, "frameConfig")->LoadLanguageSelection();
             return {Part<QWidget>(win, "frameConfig"), Part<QWidget>(win, "lyMainOptions")};
         },
         [](TfrmMain* win) { win->rctOptionMouseDown(Part<QFrame>(win, "rctOptionEncrypt")); }},
        {"message",
         [](TfrmMain* win) -> std::vector<QWidget*> {
             LogInAlice(win);
             win->ShowMessage(lang::Translate(":verify_connection_msg:"));
             return {Part<QWidget>(win, "rctGeneralMessage")};
         },
         [](TfrmMain* win) { win->HideMessage(); }},
        {"question",
         [](TfrmMain* win) -> std::vector<QWidget*> {
             LogInAlice(win);
             win->Ask("Bruno " + lang::Translate(":wants_to_be_your_friend:"), [] {});
             return {Part<QWidget>(win, "rctConfirmDialog")};
         },
         [](TfrmMain* win) { win->HideQuestion(); }},
        {"busy",
         [](TfrmMain* win) -> std::vector<QWidget*> {
             LogInAlice(win);
             win->ShowLoading(lang::Translate(":loading:"));
             return {Part<QWidget>(win, "rctLoading")};
         },
         [](TfrmMain* win) { win->HideLoading(); }},
        {"about",
         [](TfrmMain* win) -> std::vector<QWidget*> {
             LogInAlice(win);
             win->imgAboutClick();
             return {Part<QWidget>(win, "rctAbout")};
         },
         [](TfrmMain* win) { win->btnCloseAboutClick(); }},
        {"notifications_empty",
         [](TfrmMain* win) -> std::vector<QWidget*> {
             LogInAlice(win);
             win->btnNotificationsClick();
             return {Part<QWidget>(win, "lyNotifMenu")};
         },
         [](TfrmMain* win) { win->HideNotifications(); }},
        {"notifications_request",
         [](TfrmMain* win) -> std::vector<QWidget*> {
             LogInAlice(win);
             Contact bruno;
             bruno.name = "Bruno Keller";
             QListWidget* list = win->NotificationList();
             QWidget* row = win->NewFriendRequestRow(bruno);
             auto* item = new QListWidgetItem;
             list->addItem(item);
             list->setItemWidget(item, row);
             win->btnNotificationsClick();
             // As tall as its wrapped text at the shown list's width, as the chat screen makes it.
             const int width = list->viewport()->width();
             item->setSizeHint(QSize(width, std::max(52, row->layout()->totalHeightForWidth(width))));
             return {Part<QWidget>(win, "lyNotifMenu")};
         },
         [](TfrmMain* win) {
             win->HideNotifications();
             win->NotificationList()->clear();
         }},
        {"profile_panel",
         [](TfrmMain* win) -> std::vector<QWidget*> {
             LogInAlice(win);
             win->lyUserClick();
             return {Part<QWidget>(win, "mvUsuario")};
         },
         [](TfrmMain* win) { Part<TDrawer>(win, "mvUsuario")->HideMaster(); }},
    };
    return states;
}

class ShellScreens : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        w = std::make_unique<ShellWindow>(docs.path(), GetParam());
        ASSERT_TRUE(w->FormCreate());
        win = w->window.get();
        ASSERT_TRUE(lang::SetActiveLanguage(GetParam()));
        win->show();
        QApplication::setActiveWindow(win);
        Pump(30);
    }
    testsupport::TempDir docs;
    std::unique_ptr<ShellWindow> w;
    TfrmMain* win = nullptr;
};

}  // namespace

TEST_P(ShellScreens, EveryControlIsNamedAndEveryTextReadableUnderADarkTheme) {
    const std::string code = GetParam();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(win)->role(), QAccessible::Window)
        << "the main window reads as a window";
    for (const ScreenState& state : States()) {
        SCOPED_TRACE(state.name);
        const std::vector<QWidget*> parts = state.open(win);
        Pump(30);
        for (QWidget* part : parts) {
            EXPECT_TRUE(a11y::UnnamedControls(part).isEmpty())
                << a11y::Report(a11y::UnnamedControls(part)).toStdString();
            EXPECT_TRUE(ReadAsWindows(part).isEmpty())
                << "a reader takes these for windows: " << ReadAsWindows(part).join(", ").toStdString();
            EXPECT_TRUE(a11y::LowContrastTexts(part).isEmpty())
                << a11y::Report(a11y::LowContrastTexts(part)).toStdString();
        }
        {
            const a11y::DarkPalette dark;
            Pump(30);
            for (QWidget* part : parts) {
                EXPECT_TRUE(a11y::LowContrastTexts(part).isEmpty())
                    << "dark: " << a11y::Report(a11y::LowContrastTexts(part)).toStdString();
            }
            if (code == "EN") SaveScreenshot(win, std::string("a11y_") + state.name + "-dark");
        }
        state.close(win);
        Pump(10);
    }
}

TEST_P(ShellScreens, TheLanguageChooserIsNamedAndReadableUnderADarkTheme) {
    TfrmLang chooser(win);
    chooser.Preselect(QStringLiteral("RU"));
    chooser.show();
    Pump(30);
    EXPECT_TRUE(a11y::UnnamedControls(&chooser).isEmpty())
        << a11y::Report(a11y::UnnamedControls(&chooser)).toStdString();
    EXPECT_TRUE(a11y::LowContrastTexts(&chooser).isEmpty())
        << a11y::Report(a11y::LowContrastTexts(&chooser)).toStdString();
    const a11y::DarkPalette dark;
    Pump(30);
    EXPECT_TRUE(a11y::LowContrastTexts(&chooser).isEmpty())
        << "dark: " << a11y::Report(a11y::LowContrastTexts(&chooser)).toStdString();
    if (std::string(GetParam()) == "EN") SaveScreenshot(&chooser, "a11y_language_chooser-dark");
    // The chosen language is said with the list as the chooser opens.
    EXPECT_EQ(testsupport::Control<QListWidget>(&chooser, "ListBox1")->accessibleDescription(),
              lang::Translate(":language_chosen:") + QStringLiteral(" русский"));
}

INSTANTIATE_TEST_SUITE_P(InEnglishAndRussian, ShellScreens, ::testing::Values("EN", "RU"));
