// The main window by keyboard alone: the menu, the clickable labels, the language lists, the profile
// panel; and what a screen reader is told of the bell and the menu.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include "data/Udatamodule.h"
#include "shell/LangList.h"
#include "shell/Uframeconfig.h"
#include "shell/Ufrmlang.h"
#include "tests/data/TdataTestPeer.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/MenuKeys.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

using testsupport::Control;

namespace {

QWidget* Focus() {
    return QApplication::focusWidget();
}

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_NE(Focus(), nullptr);
    QTest::keyClick(Focus(), key, modifiers);
}

class Keyboard : public ::testing::Test {
  protected:
    void SetUp() override {
        w = std::make_unique<ShellWindow>(docs.path(), "EN");
        ASSERT_TRUE(w->FormCreate());
        win = w->window.get();
        TdataTestPeer::User(*::data).username = "alice";
        TdataTestPeer::User(*::data).showname = "Alice Martin";
        TdataTestPeer::User(*::data).email = "alice@example.org";
        win->show();
        QApplication::setActiveWindow(win);
        ASSERT_TRUE(QTest::qWaitForWindowActive(win));
        win->EnterSession(true);
        pages = Part<QStackedWidget>(win, "tcMainModules");
    }
    QString PageName() const { return pages->currentWidget()->objectName(); }

    testsupport::TempDir docs;
    std::unique_ptr<ShellWindow> w;
    TfrmMain* win = nullptr;
    QStackedWidget* pages = nullptr;
};

}  // namespace

TEST_F(Keyboard, TheMenuIsOneTabStopWhoseEntriesTheArrowsMoveAndReturnOrSpaceOpen) {
    const char* entries[] = {"rctOptionEncrypt",        "rctOptionDecrypt",     "rctOptionSteganoHide",
                             "rctOptionSteganoExtract", "rctOptionVirtualUnit", "rctOptionContacts",
                             "rctOptionConfig"};
    const char* pagesShown[] = {"tiEncDec",       "tiEncDec",   "tiSteganography", "tiSteganography",
                                "tiVirtualUnits", "tiContacts", "tiConfig"};
    ASSERT_EQ(Focus()->objectName(), "rctOptionEncrypt") << "a session starts on the chosen tool";
    // The logo comes before the menu; Tab from it enters the menu on its chosen entry.
    Part<QWidget>(win, "imgAbout")->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Tab);
    ASSERT_EQ(Focus()->objectName(), "rctOptionEncrypt");
    for (int i = 1; i < 7; ++i) {
        Key(Qt::Key_Down);
        ASSERT_EQ(Focus()->objectName(), entries[i]);
        Key(i % 2 == 0 ? Qt::Key_Return : Qt::Key_Space);
        EXPECT_EQ(PageName(), pagesShown[i]) << entries[i];
        EXPECT_EQ(win->SelectedOption()->objectName(), entries[i]);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(Focus());
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::PageTab);
        EXPECT_TRUE(iface->state().selected);
    }
    Key(Qt::Key_Down);
    EXPECT_EQ(Focus()->objectName(), "rctOptionEncrypt") << "Down goes round to the first entry";
    Key(Qt::Key_End);
    EXPECT_EQ(Focus()->objectName(), "rctOptionConfig");
    Key(Qt::Key_Home);
    EXPECT_EQ(Focus()->objectName(), "rctOptionEncrypt");
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(Focus())->state().selected);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Focus())->text(QAccessible::Name),
              lang::Translate(":encrypt:"));
    // One stop: Tab leaves the menu at once, and Shift+Tab comes back to the entry last focused.
    Key(Qt::Key_Tab);
    ASSERT_NE(Focus(), nullptr);
    EXPECT_NE(Focus()->parentWidget(), Part<QWidget>(win, "lyMainOptions"));
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus()->objectName(), "rctOptionEncrypt");
}

TEST_F(Keyboard, TheMenuAnswersTheKeysOfEveryMenu) {
    std::vector<QWidget*> entries;
    for (const char* name :
         {"rctOptionEncrypt", "rctOptionDecrypt", "rctOptionSteganoHide", "rctOptionSteganoExtract",
          "rctOptionVirtualUnit", "rctOptionContacts", "rctOptionConfig"})
        entries.push_back(Part<QWidget>(win, name));
    testsupport::CheckMenuKeys(entries);
    // The logo above the menu keeps its arrows: they do not enter the menu.
    Part<QWidget>(win, "imgAbout")->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Down);
    EXPECT_EQ(Focus()->objectName(), "imgAbout");
}

TEST_F(Keyboard, TheUserNameOpensTheProfilePanelWhichKeepsTabInsideAndGivesTheFocusBack) {
    auto* name = Part<TClickLabel>(win, "lblUsername");
    auto* panel = Part<TDrawer>(win, "mvUsuario");
    name->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Return);
    ASSERT_TRUE(panel->isVisible());
    ASSERT_TRUE(panel->isAncestorOf(Focus()));
    // Round the panel's controls, never out of it.
    QWidget* first = Focus();
    for (int i = 0; i < 12; ++i) {
        Key(Qt::Key_Tab);
        ASSERT_TRUE(panel->isAncestorOf(Focus())) << "Tab left the panel at step " << i;
    }
    int stops = 1;
    for (Key(Qt::Key_Tab); Focus() != first && stops < 20; Key(Qt::Key_Tab)) ++stops;
    EXPECT_EQ(stops, 6) << "picture, camera, sign off, privacy, questions, about";
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus()->objectName(), "lblAbout");

    // The help links answer Space and Return.
    QSignalSpy faqs(Part<TClickLabel>(win, "lblFaqs"), &TClickLabel::clicked);
    QSignalSpy privacy(Part<TClickLabel>(win, "lblPrivacyPolicy"), &TClickLabel::clicked);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(Focus()->objectName(), "lblFaqs");
    Key(Qt::Key_Space);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(Focus()->objectName(), "lblPrivacyPolicy");
    Key(Qt::Key_Return);
    EXPECT_EQ(faqs.count(), 1);
    EXPECT_EQ(privacy.count(), 1);

    Key(Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(Focus(), name) << "the focus goes back to what opened the panel, not to "
                             << (Focus() != nullptr ? Focus()->objectName().toStdString() : "nothing");

    // "About" closes the panel and opens the about box, whose Return closes it again.
    name->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Space);
    Part<QWidget>(win, "lblAbout")->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Return);
    EXPECT_FALSE(panel->isVisible());
    ASSERT_TRUE(Part<QWidget>(win, "rctAbout")->isVisible());
    Key(Qt::Key_Return);
    EXPECT_FALSE(Part<QWidget>(win, "rctAbout")->isVisible());
    ASSERT_NE(Focus(), nullptr);
    EXPECT_TRUE(Focus()->isVisible());
}

TEST_F(Keyboard, TheBellTellsItsUnreadCountAndReturnPressesIt) {
    auto* bell = Part<QPushButton>(win, "btnNotifications");
    const QString name = lang::Translate(":notifications:");
    EXPECT_EQ(bell->accessibleName(), name);
    win->ChangeNotificationCount(3);
    EXPECT_EQ(bell->accessibleName(), name + " (3)");
    ASSERT_TRUE(lang::SetActiveLanguage("RU"));
    EXPECT_EQ(bell->accessibleName(), lang::Translate(":notifications:") + " (3)") << "follows the language";
    win->ChangeNotificationCount(-3);
    EXPECT_EQ(bell->accessibleName(), lang::Translate(":notifications:"));

    bell->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Return);
    auto* menu = Part<TOverlay>(win, "lyNotifMenu");
    EXPECT_TRUE(menu->isVisible());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(Focus(), bell);
}

TEST_F(Keyboard, TheSettingsLanguageListChoosesTheCurrentRowByReturnSpaceOrDoubleClick) {
    win->rctOptionMouseDown(Part<QFrame>(win, "rctOptionConfig"));
    auto* config = Part<TframeConfig>(win, "frameConfig");
    config->LoadLanguageSelection();
    QListWidget* list = Part<QListWidget>(config, "ListBox1");
    ASSERT_EQ(list->currentRow(), lang::Codes().indexOf("EN")) << "the current row is the stored language";
    list->setFocus(Qt::TabFocusReason);
    struct Step {
        Qt::Key move;
        Qt::Key press;  // 0: a double-click on the row
        const char* chosen;
    };
    const Step steps[] = {
        {Qt::Key_Down, Qt::Key_Return, "ES"},
        {Qt::Key_Down, Qt::Key_Space, "FR"},
        {Qt::Key_Up, Qt::Key_Enter, "ES"},
        {Qt::Key_End, Qt::Key(0), "SC"},
    };
    for (const Step& step : steps) {
        Key(step.move);
        if (step.press != 0) {
            Key(step.press);
        } else {
            const QRect row = list->visualItemRect(list->currentItem());
            const QPoint at = row.center() + QPoint(40, 0);
            // A double-click as the window system delivers it: a click, then the second press.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        }
        EXPECT_EQ(lang::ActiveLanguage(), step.chosen);
        EXPECT_EQ(::data->GetLanguage(), step.chosen) << "stored for the next start";
        EXPECT_TRUE(LanguageRadio(list, step.chosen)->isChecked());
        EXPECT_EQ(Focus(), list) << "the list keeps the focus";
    }
    // The radio buttons are the list's, not stops of their own.
    EXPECT_EQ(LanguageRadio(list, "EN")->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(list->item(lang::Codes().indexOf("JP"))->data(Qt::AccessibleTextRole).toString(),
              QString::fromUtf8("日本語"));
    // The send-with-Enter switch is named after its label.
    EXPECT_EQ(Part<QCheckBox>(config, "swchatKeyEnter")->accessibleName(),
              lang::Translate(":chat_sett_enter:"));
}

TEST(LanguageChooserKeys, ArrowsAndSpaceOrReturnChooseARow) {
    TfrmLang chooser(nullptr);
    chooser.Preselect("ES");
    chooser.show();
    QApplication::setActiveWindow(&chooser);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&chooser));
    Control<QListWidget>(&chooser, "ListBox1")->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(Control<QListWidget>(&chooser, "ListBox1")->currentRow(), 1) << "the preset is the current row";
    QTest::keyClick(Control<QListWidget>(&chooser, "ListBox1"), Qt::Key_Down);
    QTest::keyClick(Control<QListWidget>(&chooser, "ListBox1"), Qt::Key_Space);
    EXPECT_EQ(chooser.ChosenCode(), "FR");
    EXPECT_TRUE(chooser.isVisible()) << "Space chooses; the dialog stays";
    QTest::keyClick(Control<QListWidget>(&chooser, "ListBox1"), Qt::Key_Down);
    QTest::keyClick(Control<QListWidget>(&chooser, "ListBox1"), Qt::Key_Return);
    EXPECT_EQ(chooser.ChosenCode(), "GR");
    EXPECT_FALSE(chooser.isVisible()) << "Return chooses and confirms";
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
}
