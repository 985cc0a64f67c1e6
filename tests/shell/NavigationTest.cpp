#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>

#include "data/Udatamodule.h"
#include "messaging/ui/Uframecontactos.h"
#include "protect/ui/Uframeencdec.h"
#include "protect/ui/Uframesteganography.h"
#include "tests/data/TdataTestPeer.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/Announced.h"
#include "tests/support/Controls.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace {

QColor Fill(QFrame* option) {
    return option->property("fill").value<QColor>();
}
QColor LabelColour(QFrame* option) {
    for (QLabel* l : option->findChildren<QLabel*>())
        if (l->property("tag").toInt() == 101) return l->property("fontColor").value<QColor>();
    return {};
}

class Navigation : public ::testing::Test {
  protected:
    void SetUp() override {
        w = std::make_unique<ShellWindow>(docs.path(), "EN");
        ASSERT_TRUE(w->FormCreate());
        win = w->window.get();
        win->show();
    }
    testsupport::TempDir docs;
    std::unique_ptr<ShellWindow> w;
    TfrmMain* win = nullptr;
};

}  // namespace

TEST_F(Navigation, EachOptionShowsItsPageTitleAndColours) {
    struct Case {
        const char* option;
        const char* page;
        const char* title;
        const char* said;  // to a screen reader, whose focus stays on the menu
    } cases[] = {
        {"rctOptionDecrypt", "tiEncDec", "Decrypt files", "Decrypt files"},
        {"rctOptionSteganoHide", "tiSteganography", "Steganography", "Hide in a picture"},
        {"rctOptionSteganoExtract", "tiSteganography", "Steganography", "Extract from a picture"},
        {"rctOptionVirtualUnit", "tiVirtualUnits", "Virtual units", "Virtual units"},
        {"rctOptionContacts", "tiContacts", "Share", "Share"},
        {"rctOptionConfig", "tiConfig", "Configuration", "Configuration"},
        {"rctOptionEncrypt", "tiEncDec", "Encrypt files and folders", "Encrypt files and folders"},
    };
    const QColor blue(0x01, 0x3C, 0xA6), white(Qt::white);
    for (const Case& c : cases) {
        QFrame* option = Part<QFrame>(win, c.option);
        QTest::mouseClick(option, Qt::LeftButton);
        EXPECT_EQ(win->SelectedOption(), option);
        EXPECT_EQ(Part<QStackedWidget>(win, "tcMainModules")->currentWidget(), Part(win, c.page)) << c.title;
        EXPECT_EQ(Part<QLabel>(win, "lblWindowTitle")->text(), c.title);
        EXPECT_EQ(testsupport::TakeAnnouncement(win), c.said);
        for (QFrame* other :
             {Part<QFrame>(win, "rctOptionEncrypt"), Part<QFrame>(win, "rctOptionDecrypt"),
              Part<QFrame>(win, "rctOptionSteganoHide"), Part<QFrame>(win, "rctOptionSteganoExtract"),
              Part<QFrame>(win, "rctOptionVirtualUnit"), Part<QFrame>(win, "rctOptionContacts"),
              Part<QFrame>(win, "rctOptionConfig")}) {
            const bool selected = other == option;
            EXPECT_EQ(Fill(other), selected ? blue : white) << other->objectName().toStdString();
            EXPECT_EQ(LabelColour(other), selected ? white : blue) << other->objectName().toStdString();
        }
    }
}

TEST_F(Navigation, ModesFollowTheOptionsAndTheSameOptionTwiceDoesNothing) {
    auto* encDec = Part<TframeEncDec>(win, "frameEncDec");
    QTest::mouseClick(Part<QFrame>(win, "rctOptionDecrypt"), Qt::LeftButton);
    EXPECT_EQ(testsupport::Control<QPushButton>(encDec, "btnOperar")->text(), lang::Translate(":decrypt:"));
    QTest::mouseClick(Part<QFrame>(win, "rctOptionSteganoExtract"), Qt::LeftButton);
    EXPECT_EQ(Part<QPushButton>(win, "frameSteganography/btnEsteOperar")->text(),
              lang::Translate(":extract:"));
    QTest::mouseClick(Part<QFrame>(win, "rctOptionSteganoHide"), Qt::LeftButton);
    EXPECT_EQ(Part<QPushButton>(win, "frameSteganography/btnEsteOperar")->text(), lang::Translate(":hide:"));
    QTest::mouseClick(Part<QFrame>(win, "rctOptionEncrypt"), Qt::LeftButton);
    EXPECT_EQ(testsupport::Control<QPushButton>(encDec, "btnOperar")->text(), lang::Translate(":encrypt:"));

    // Pressing the selected option again: no mode setter, no page, no title.
    Part<QLabel>(win, "lblWindowTitle")->setText("untouched");
    // A mode setter would empty the encryption screen's file list.
    testsupport::WriteFile(docs / "kept.txt", {'k'});
    encDec->AddDroppedPaths({QString::fromStdString((docs / "kept.txt").string())});
    ASSERT_EQ(testsupport::Control<QListWidget>(encDec, "VFTViewer")->count(), 1);
    QTest::mouseClick(Part<QFrame>(win, "rctOptionEncrypt"), Qt::LeftButton);
    EXPECT_EQ(Part<QLabel>(win, "lblWindowTitle")->text(), "untouched");
    EXPECT_EQ(testsupport::Control<QListWidget>(encDec, "VFTViewer")->count(), 1);
}

TEST_F(Navigation, LoggedInStateFillsTheNames) {
    TdataTestPeer::User(*::data).username = "MariaL";
    TdataTestPeer::User(*::data).showname = "María López";
    TdataTestPeer::User(*::data).email = "Maria@Example.ORG";
    win->SetLoggedInState();
    EXPECT_EQ(Part<QRadioButton>(win, "frameEncDec/rbYo")->text(), "I (MariaL)");
    EXPECT_EQ(Part<QRadioButton>(win, "frameSteganography/rbYo")->text(), "I (MariaL)");
    // The name stays and the word follows a language change.
    ASSERT_TRUE(lang::SetActiveLanguage("ES"));
    const QString yo = lang::Translate(":me:") + " (MariaL)";
    EXPECT_NE(yo, "I (MariaL)");
    EXPECT_EQ(Part<QRadioButton>(win, "frameEncDec/rbYo")->text(), yo);
    EXPECT_EQ(Part<QRadioButton>(win, "frameSteganography/rbYo")->text(), yo);
    ShowMainPage(win);
    QTest::mouseClick(Part<QFrame>(win, "rctOptionEncrypt"), Qt::LeftButton);
    SaveScreenshot(win, "encdec_me_ES");
    Part<QStackedWidget>(win, "tcProgramModules")->setCurrentWidget(Part<QWidget>(win, "tiModuleLogin"));
    ASSERT_TRUE(lang::SetActiveLanguage("EN"));
    EXPECT_EQ(testsupport::Control<QRadioButton>(Part<TframeEncDec>(win, "frameEncDec"), "rbYo")->text(),
              "I (MariaL)");
    EXPECT_EQ(Part<TClickLabel>(win, "lblUsername")->text(), "María López");
    EXPECT_EQ(Part<QLabel>(win, "lblFullName")->text(), "María López");
    EXPECT_EQ(Part<QLabel>(win, "lblShortName")->text(), "@marial");
    EXPECT_EQ(Part<QLabel>(win, "lblInfoEmail")->text(), "maria@example.org");
    // It does not leave the login page by itself.
    EXPECT_EQ(Part<QStackedWidget>(win, "tcProgramModules")->currentWidget(),
              Part<QWidget>(win, "tiModuleLogin"));
}

TEST_F(Navigation, NotificationPanelSitsUnderTheBellInsideTheWindow) {
    // p = x + 255 + 44 / 2 is the bell's middle; the panel (280 wide) puts its anchor, 145 in from
    // its left edge, under it, but never closer than 8 to the window's edges (950 wide).
    struct Case {
        int x;
        int left;    // the panel's left edge
        int offset;  // the bell from the anchor
    } cases[] = {
        {400, 532, 0},
        {600, 662, 70} /* held inside */,
        {530, 662, 0} /* the last that fits */,
        {531, 662, 1},
        {640, 662, 110} /* the bell near the edge */,
        {-300, 8, -176} /* far left: held inside on that side too */,
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Part<QWidget>(win, "lyNotificationContainer")
            ->move(c.x, Part<QWidget>(win, "lyNotificationContainer")->y());
        win->PlaceNotificationPanel();
        EXPECT_EQ(Part<QFrame>(win, "rctNotifs")->x(), c.left);
        EXPECT_EQ(Part<QFrame>(win, "rctNotifs")->property("calloutOffset").toInt(), c.offset);
        const QRect panel(Part<QFrame>(win, "rctNotifs")->mapTo(win, QPoint(0, 0)),
                          Part<QFrame>(win, "rctNotifs")->size());
        EXPECT_TRUE(win->rect().contains(panel));
    }
    EXPECT_EQ(Part<QFrame>(win, "rctNotifs")->size(), QSize(280, 257));
}

TEST_F(Navigation, DrawerAboutBoxLinksAndNotificationsMenu) {
    EXPECT_FALSE(Part<TDrawer>(win, "mvUsuario")->isVisible());
    EXPECT_FALSE(Part<TDrawer>(win, "mvUsuario")->isEnabled());
    win->lyUserClick();
    EXPECT_TRUE(Part<TDrawer>(win, "mvUsuario")->isVisible());
    EXPECT_TRUE(Part<TDrawer>(win, "mvUsuario")->isEnabled());
    QTest::mouseClick(Part<TClickLabel>(win, "lblFaqs"), Qt::LeftButton);
    QTest::mouseClick(Part<TClickLabel>(win, "lblPrivacyPolicy"), Qt::LeftButton);
    // The pages shipped beside the program, in the active language.
    ASSERT_TRUE(lang::SetActiveLanguage("ES"));
    QTest::mouseClick(Part<TClickLabel>(win, "lblFaqs"), Qt::LeftButton);
    ASSERT_TRUE(lang::SetActiveLanguage("EN"));
    ASSERT_EQ(w->system.urls.size(), 3);
    const char* expected[] = {"faq_EN.html", "privacy_EN.html", "faq_ES.html"};
    for (int i = 0; i < 3; ++i) {
        const QUrl url(w->system.urls[i]);
        EXPECT_TRUE(url.isLocalFile()) << w->system.urls[i].toStdString();
        EXPECT_TRUE(QFile::exists(url.toLocalFile())) << w->system.urls[i].toStdString();
        EXPECT_EQ(QFileInfo(url.toLocalFile()).fileName(), expected[i]);
    }
    EXPECT_TRUE(Part<TDrawer>(win, "mvUsuario")->isVisible());  // the links leave the drawer open
    QTest::mouseClick(Part<TClickLabel>(win, "lblAbout"), Qt::LeftButton);
    EXPECT_FALSE(Part<TDrawer>(win, "mvUsuario")->isVisible());
    EXPECT_FALSE(Part<TDrawer>(win, "mvUsuario")->isEnabled());
    EXPECT_TRUE(Part<TOverlay>(win, "rctAbout")->isVisible());
    QTest::mouseClick(Part<QPushButton>(win, "btnCloseAbout"), Qt::LeftButton);
    EXPECT_FALSE(Part<TOverlay>(win, "rctAbout")->isVisible());
    win->imgAboutClick();
    EXPECT_TRUE(Part<TOverlay>(win, "rctAbout")->isVisible());
    win->btnCloseAboutClick();

    QTest::mouseClick(Part<QPushButton>(win, "btnNotifications"), Qt::LeftButton);
    EXPECT_TRUE(Part<TOverlay>(win, "lyNotifMenu")->isVisible());
    QTest::mousePress(Part<QFrame>(win, "rctNotifs"), Qt::LeftButton, {},
                      QPoint(140, 100));  // inside the panel
    EXPECT_TRUE(Part<TOverlay>(win, "lyNotifMenu")->isVisible());
    QTest::mousePress(Part<TOverlay>(win, "lyNotifMenu"), Qt::LeftButton, {}, QPoint(20, 600));  // outside it
    EXPECT_FALSE(Part<TOverlay>(win, "lyNotifMenu")->isVisible());
}

TEST_F(Navigation, FriendRequestItem) {
    Contact c;
    c.name = "Ana";
    c.image = QImage(8, 8, QImage::Format_RGB32);
    c.image.fill(Qt::red);
    std::unique_ptr<QWidget> item(win->AddFriendRequestItem(c));
    QString text, time;
    TCircleImage* picture = nullptr;
    for (QWidget* child : item->findChildren<QWidget*>()) {
        const int tag = child->property("tag").toInt();
        if (tag == 102) text = qobject_cast<QLabel*>(child)->text();
        if (tag == 103) time = qobject_cast<QLabel*>(child)->text();
        if (tag == 101) picture = qobject_cast<TCircleImage*>(child);
    }
    EXPECT_EQ(text, "Ana wants to be your friend.");
    EXPECT_FALSE(time.isEmpty());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Picture().pixelColor(0, 0), QColor(Qt::red));
    c.name.clear();
    std::unique_ptr<QWidget> blank(win->AddFriendRequestItem(c));
    for (QLabel* l : blank->findChildren<QLabel*>())
        if (l->property("tag").toInt() == 102) {
            EXPECT_EQ(l->text(), " wants to be your friend.");
        }
}
