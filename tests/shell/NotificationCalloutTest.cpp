// The notifications panel opened from the bell: its callout points at the bell at every window
// size, an empty list says so, and what arrives is announced.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QTest>
#include <cmath>

#include "tests/shell/ShellFixture.h"
#include "tests/support/PumpUntil.h"
#include "ui/AccessibleWidgets.h"
#include "ui/Uwidgets.h"

namespace {

class NotificationCallout : public ::testing::Test {
  protected:
    void SetUp() override {
        w = std::make_unique<ShellWindow>(docs.path(), "EN");
        ASSERT_TRUE(w->FormCreate());
        win = w->window.get();
        ShowMainPage(win);  // logged in: the bell is on screen
        win->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(win));
    }
    // Turns the event loop until the callout shows, placed (its tip over the bell, once the click's
    // layout has run); false when it never is.
    bool CalloutPlaced() const {
        return testsupport::PumpUntil([&] {
            return Part<TOverlay>(win, "lyNotifMenu")->isVisible() &&
                   Part<QFrame>(win, "rctNotifs")->property("calloutTip").isValid() &&
                   std::abs(TipX() - BellCentre().x()) <= 1.0;
        });
    }
    // The bell's centre and the callout's tip, both in the window.
    QPointF BellCentre() const {
        return Part<QPushButton>(win, "btnNotifications")
            ->mapTo(win, QPointF(Part<QPushButton>(win, "btnNotifications")->rect().center()));
    }
    double TipX() const {
        return Part<QFrame>(win, "rctNotifs")
            ->mapTo(win, QPointF(Part<QFrame>(win, "rctNotifs")->property("calloutTip").toDouble(), 0))
            .x();
    }
    testsupport::TempDir docs;
    std::unique_ptr<ShellWindow> w;
    TfrmMain* win = nullptr;
};

}  // namespace

TEST_F(NotificationCallout, PointsAtTheBellOnceTheWindowIsLaidOut) {
    // Placed first while the window was being built (the bar not yet laid out); the click places it
    // again where the bell really is.
    win->btnNotificationsClick();
    ASSERT_TRUE(CalloutPlaced());
    ASSERT_TRUE(Part<TOverlay>(win, "lyNotifMenu")->isVisible());
    ASSERT_TRUE(Part<QFrame>(win, "rctNotifs")->property("calloutTip").isValid());
    EXPECT_NEAR(TipX(), BellCentre().x(), 1.0);
    // Below the bell, the panel's body reaching past it on both sides.
    const QRect panel(Part<QFrame>(win, "rctNotifs")->mapTo(win, QPoint(0, 0)),
                      Part<QFrame>(win, "rctNotifs")->size());
    EXPECT_GT(panel.top(), static_cast<int>(BellCentre().y()));
    EXPECT_LT(panel.left(), static_cast<int>(BellCentre().x()));
    EXPECT_GT(panel.right(), static_cast<int>(BellCentre().x()));
    SaveScreenshot(win, "notification_callout");

    // Moved bar (as another layout would put it): the next opening follows.
    Part<TOverlay>(win, "lyNotifMenu")->hide();
    Part<QWidget>(win, "lyNotificationContainer")
        ->move(Part<QWidget>(win, "lyNotificationContainer")->x() - 200,
               Part<QWidget>(win, "lyNotificationContainer")->y());
    win->PlaceNotificationPanel();
    EXPECT_NEAR(TipX(), BellCentre().x(), 1.0);
}

TEST_F(NotificationCallout, AnEmptyListSaysSo) {
    auto* empty = Part<QLabel>(win, "rctNotifs/lblNotifEmpty");
    win->btnNotificationsClick();
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text(), "No notifications");
    SaveScreenshot(win, "notification_callout_empty");

    Contact c;
    c.id_server = 7;
    c.name = "Rosa";
    auto* item = new QListWidgetItem(win->NotificationList());
    win->NotificationList()->setItemWidget(item, win->AddFriendRequestItem(c));
    EXPECT_FALSE(empty->isVisible());
    delete win->NotificationList()->takeItem(0);
    EXPECT_TRUE(empty->isVisible());
    // A screen reader hears it with the list, which has the focus.
    EXPECT_EQ(win->NotificationList()->accessibleDescription(), "No notifications");
    EXPECT_EQ(QApplication::focusWidget(), win->NotificationList());
}

TEST_F(NotificationCallout, ARequestAndTheCountAreAnnouncedAsTheyArrive) {
    Contact c;
    c.id_server = 8;
    c.name = "Rosa";
    auto* item = new QListWidgetItem(win->NotificationList());
    win->NotificationList()->setItemWidget(item, win->AddFriendRequestItem(c));
    win->ChangeNotificationCount(1);
    ASSERT_TRUE(testsupport::PumpUntil([&] {
        return testsupport::HasControl(win, "a11yAnnouncement") &&
               !Part<TAnnouncement>(win, "a11yAnnouncement")->isHidden();
    })) << "nothing was announced";
    auto* said = Part<TAnnouncement>(win, "a11yAnnouncement");
    EXPECT_TRUE(said->Text().contains("Rosa wants to be your friend.")) << said->Text().toStdString();
    EXPECT_TRUE(said->Text().contains("Notifications (1)")) << "said together, neither cut short";
    EXPECT_FALSE(said->isHidden());
    EXPECT_EQ(win->NotificationList()->accessibleDescription(), QString()) << "not empty any more";
    // The count going down is no arrival.
    said->hide();
    win->ChangeNotificationCount(-1);
    testsupport::PumpFor(std::chrono::milliseconds(30));  // what it posts, if anything
    EXPECT_TRUE(said->isHidden());
}

TEST_F(NotificationCallout, StaysInsideTheWindowAtItsSmallestSize) {
    // The name beside the bell decides how near the window's edge the bell is.
    win->resize(win->minimumSize());
    for (const char* name : {"A", "Ana", "María López", "Bartholomew Featherstonehaugh-Wilkins"}) {
        SCOPED_TRACE(name);
        Part<TClickLabel>(win, "lblUsername")->setText(name);
        Part<TClickLabel>(win, "lblUsername")->adjustSize();
        Part<QWidget>(win, "lyUser")
            ->setFixedWidth(Part<TClickLabel>(win, "lblUsername")->sizeHint().width() +
                            Part<TCircleImage>(win, "crcUserPhoto")->width() + 6);
        Part<QWidget>(win, "lyTop")->layout()->activate();
        win->btnNotificationsClick();
        EXPECT_TRUE(CalloutPlaced());
        const QRect panel(Part<QFrame>(win, "rctNotifs")->mapTo(win, QPoint(0, 0)),
                          Part<QFrame>(win, "rctNotifs")->size());
        EXPECT_TRUE(win->rect().contains(panel)) << panel.x() << "," << panel.y() << " " << panel.width();
        EXPECT_NEAR(TipX(), BellCentre().x(), 1.0);
        if (std::string(name) == "A") SaveScreenshot(win, "notification_callout_short_name");
        Part<TOverlay>(win, "lyNotifMenu")->hide();
    }
}
