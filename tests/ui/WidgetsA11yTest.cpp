// The shared clickable widgets for keyboard and screen-reader users, and the screen audit that the
// screens' tests run (tests/support/A11yAudit.h): it must catch what a user would meet.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "tests/support/A11yAudit.h"
#include "tests/support/PumpUntil.h"
#include "ui/Uwidgets.h"

namespace {

TEST(ClickableWidgets, TakeTheFocusAnswerPressKeysAndReadAsLinkOrButton) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* link = new TClickLabel(QStringLiteral("<u>Register</u>"), &window);
    auto* picture = new TCircleImage(&window);
    picture->setFixedSize(40, 40);
    auto* idle = new TCircleImage(&window);
    idle->setFixedSize(40, 40);
    layout->addWidget(link);
    layout->addWidget(picture);
    layout->addWidget(idle);
    int pictureClicks = 0;
    QObject::connect(picture, &TCircleImage::clicked, [&] { ++pictureClicks; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QSignalSpy linkClicks(link, &TClickLabel::clicked);
    link->setFocus();
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) QTest::keyClick(link, Qt::Key(key));
    QTest::keyClick(link, Qt::Key_A);
    QTest::keyClick(link, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(linkClicks.count(), 3) << "Return, Enter and Space click; other keys and chords do not";

    EXPECT_NE(picture->focusPolicy() & Qt::TabFocus, 0) << "a picture that opens something takes the focus";
    EXPECT_EQ(idle->focusPolicy(), Qt::NoFocus) << "a picture nothing listens to stays out of the Tab chain";
    picture->setFocus();
    QTest::keyClick(picture, Qt::Key_Space);
    EXPECT_EQ(pictureClicks, 1);

    QAccessibleInterface* linkIface = QAccessible::queryAccessibleInterface(link);
    ASSERT_NE(linkIface, nullptr);
    EXPECT_EQ(linkIface->role(), QAccessible::Link);
    EXPECT_EQ(linkIface->text(QAccessible::Name), QStringLiteral("Register")) << "rich text is read as words";
    ASSERT_NE(linkIface->actionInterface(), nullptr);
    linkIface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(testsupport::PumpUntil([&] { return linkClicks.count() == 4; }))
        << "a screen reader's press action clicks";
    link->setAccessibleName(QStringLiteral("Create an account"));
    EXPECT_EQ(linkIface->text(QAccessible::Name), QStringLiteral("Create an account"));

    QAccessibleInterface* pictureIface = QAccessible::queryAccessibleInterface(picture);
    ASSERT_NE(pictureIface, nullptr);
    EXPECT_EQ(pictureIface->role(), QAccessible::Button);
}

TEST(OverlayFocus, TabAndShiftTabGoRoundTheOverlaysControlsOnly) {
    QWidget window;
    window.resize(400, 300);
    auto* behind = new QPushButton(QStringLiteral("Behind"), &window);
    auto* overlay = new TOverlay(&window, QStringLiteral("overlay"));
    auto* layout = new QVBoxLayout(overlay);
    auto* first = new QPushButton(QStringLiteral("First"), overlay);
    auto* skipped = new QPushButton(QStringLiteral("Hidden"), overlay);
    auto* disabled = new QPushButton(QStringLiteral("Disabled"), overlay);
    auto* last = new QPushButton(QStringLiteral("Last"), overlay);
    for (QWidget* w : {first, skipped, disabled, last}) layout->addWidget(w);
    skipped->hide();
    disabled->setEnabled(false);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    behind->setFocus();

    overlay->ShowOver(first);
    ASSERT_EQ(QApplication::focusWidget(), first);
    const std::vector<std::pair<Qt::KeyboardModifiers, QWidget*>> steps = {
        {Qt::NoModifier, last},     {Qt::NoModifier, first},   {Qt::NoModifier, last},
        {Qt::ShiftModifier, first}, {Qt::ShiftModifier, last}, {Qt::ShiftModifier, first},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, steps[i].first);
        EXPECT_EQ(QApplication::focusWidget(), steps[i].second) << "step " << i;
    }
    overlay->hide();
    EXPECT_EQ(QApplication::focusWidget(), behind) << "the focus goes back to where it was";
    QTest::keyClick(behind, Qt::Key_Tab);
    EXPECT_FALSE(overlay->isAncestorOf(QApplication::focusWidget())) << "a hidden overlay takes no Tab";
}

// Return and Enter press the focused push or tool button as Space does, in its own window even
// while another window is the active one (a display with no window manager gives keys to a window
// it never activates); a button without the focus, a disabled one and a held key's repeats do not.
TEST(ReturnPressesButtons, TheFocusedButtonOfItsWindow) {
    InstallReturnPressesButtons();
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* first = new QPushButton(QStringLiteral("First"));
    auto* second = new QPushButton(QStringLiteral("Second"));
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    QSignalSpy firstClicks(first, &QPushButton::clicked);
    QSignalSpy secondClicks(second, &QPushButton::clicked);

    QTest::keyClick(first, Qt::Key_Return);
    QTest::keyClick(first, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(second, Qt::Key_Return);  // not its window's focused button
    EXPECT_EQ(firstClicks.count(), 2);
    EXPECT_EQ(secondClicks.count(), 0);

    QWidget other;  // takes the activation; the first window keeps its focused button
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_EQ(window.focusWidget(), first);
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(firstClicks.count(), 3);

    QTest::simulateEvent(first, true, Qt::Key_Return, Qt::NoModifier, QString(), true);  // a repeat
    first->setEnabled(false);
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(firstClicks.count(), 3);
}

TEST(CirclePicture, IsDrawnAtTheDevicePixelRatioOfWhatItPaintsOn) {
    // A picture of one-pixel stripes, twice the circle's size: at 2x it keeps every stripe.
    QImage stripes(80, 80, QImage::Format_RGB32);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) stripes.setPixel(x, y, x % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    TCircleImage circle;
    circle.setFixedSize(40, 40);
    circle.SetPicture(stripes);
    QImage target(80, 80, QImage::Format_RGB32);
    target.setDevicePixelRatio(2.0);
    target.fill(Qt::red);
    circle.render(&target);
    // Across the middle row, neighbours differ by nearly the full range where the stripes survive.
    int sharp = 0;
    for (int x = 20; x < 60; ++x) {
        const int a = qGray(target.pixel(x, 40));
        const int b = qGray(target.pixel(x + 1, 40));
        if (std::abs(a - b) > 200) ++sharp;
    }
    EXPECT_GT(sharp, 30) << "the picture was scaled down before it was drawn: soft at 2x";
}

TEST(ScreenAudit, NamesEveryUnnamedOrSymbolOnlyControlAndNoWellNamedOne) {
    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    auto* layout = new QVBoxLayout(&window);
    auto add = [&](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        layout->addWidget(w);
        return w;
    };
    add(new QPushButton(QStringLiteral("Send"), &window), "good");
    add(new QPushButton(&window), "iconOnly");
    add(new QPushButton(QStringLiteral("+"), &window), "plusSign");
    auto* named = static_cast<QPushButton*>(add(new QPushButton(QStringLiteral("+"), &window), "namedPlus"));
    named->setAccessibleName(QStringLiteral("Add a contact"));
    auto* byObject = static_cast<QPushButton*>(add(new QPushButton(&window), "btnSettings"));
    byObject->setAccessibleName(QStringLiteral("btnSettings"));
    auto* byKey = static_cast<QPushButton*>(add(new QPushButton(&window), "keyed"));
    byKey->setAccessibleName(QStringLiteral(":settings:"));
    add(new TClickLabel(QStringLiteral("Invite a friend"), &window), "goodLink");
    add(new QLabel(QStringLiteral("Plain text is not a control"), &window), "plainLabel");
    add(new QGroupBox(&window), "plainBox");  // has a clicked signal, but only a checkable box is clicked
    auto* list = static_cast<QListWidget*>(add(new QListWidget(&window), "lstThings"));
    list->setAccessibleName(QStringLiteral("Things"));
    list->addItem(QStringLiteral("First"));
    list->addItem(QString());  // a row drawn by an item widget, with no name of its own
    auto* hidden = static_cast<QPushButton*>(add(new QPushButton(&window), "hiddenButton"));
    hidden->hide();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QStringList problems = a11y::UnnamedControls(&window);
    const QString all = a11y::Report(problems);
    auto reported = [&](const QString& needle) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const QString& p) { return p.contains(needle); });
    };
    for (const char* bad : {"/iconOnly", "/plusSign", "/btnSettings", "/keyed", "/lstThings: row 1 "})
        EXPECT_TRUE(reported(QString::fromLatin1(bad))) << bad << "\n" << all.toStdString();
    for (const char* good : {"/good ", "/good:", "/namedPlus", "/goodLink", "/plainLabel", "/plainBox",
                             "/hiddenButton", "row 0"})
        EXPECT_FALSE(reported(QString::fromLatin1(good))) << good << "\n" << all.toStdString();
    EXPECT_EQ(problems.size(), 5) << all.toStdString();
}

TEST(ScreenAudit, ContrastFindsTextThatADarkSchemeTurnsLightOnALightBackground) {
    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    window.setStyleSheet(
        QStringLiteral("#card { background-color: #FFFFFF; }"
                       "#fixed { color: #1A1A1A; }"));
    auto* layout = new QVBoxLayout(&window);
    auto* card = new QWidget(&window);
    card->setObjectName(QStringLiteral("card"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* cardLayout = new QHBoxLayout(card);
    auto* inherits = new QLabel(QStringLiteral("Takes the scheme's text colour"), card);
    inherits->setObjectName(QStringLiteral("inherits"));
    auto* fixed = new QLabel(QStringLiteral("Sets its own text colour"), card);
    fixed->setObjectName(QStringLiteral("fixed"));
    cardLayout->addWidget(inherits);
    cardLayout->addWidget(fixed);
    layout->addWidget(card);
    window.resize(600, 120);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_TRUE(a11y::LowContrastTexts(&window).isEmpty())
        << a11y::Report(a11y::LowContrastTexts(&window)).toStdString();
    {
        const a11y::DarkPalette dark;
        const QStringList problems = a11y::LowContrastTexts(&window);
        ASSERT_EQ(problems.size(), 1) << a11y::Report(problems).toStdString();
        EXPECT_TRUE(problems.front().contains(QStringLiteral("inherits")));
    }
    EXPECT_TRUE(a11y::LowContrastTexts(&window).isEmpty()) << "the palette before comes back";
    EXPECT_NEAR(a11y::ContrastRatio(Qt::black, Qt::white), 21.0, 0.01);
}

}  // namespace
