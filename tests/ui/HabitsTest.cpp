// The shared keyboard and naming habits (ui/Habits.h): names that follow the language, a list that
// opens its item from the keyboard, a menu that Down and Up go round.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>
#include <initializer_list>
#include <memory>
#include <vector>

#include "tests/support/MenuKeys.h"
#include "ui/Habits.h"
#include "ui/Ulang.h"

namespace {

// Each test starts and ends in English.
class Habits : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(lang::SetActiveLanguage("EN")); }
    void TearDown() override { lang::SetActiveLanguage("EN"); }

    // A shown window holding one list of these items.
    QListWidget* ShowList(std::initializer_list<const char*> items) {
        auto* layout = new QVBoxLayout(&listWindow_);
        auto* list = new QListWidget(&listWindow_);
        layout->addWidget(list);
        for (const char* text : items) list->addItem(text);
        listWindow_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&listWindow_));
        return list;
    }

    QWidget listWindow_;
};

QString HeardName(QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface != nullptr ? iface->text(QAccessible::Name) : QString();
}

TEST_F(Habits, AGroupedNameIsHeardWithItsGroupInEachLanguage) {
    QWidget window;
    auto* choice = new QPushButton(&window);
    ui::SetGroupedLangName(choice, ":me:", ":encrypted_file_owner:");
    const QString english = lang::Translate(":encrypted_file_owner:") + ": " + lang::Translate(":me:");
    EXPECT_EQ(HeardName(choice), english);
    EXPECT_EQ(ui::GroupedLangName(":me:", ":encrypted_file_owner:"), english);

    ASSERT_TRUE(lang::SetActiveLanguage("ES"));
    const QString spanish = lang::Translate(":encrypted_file_owner:") + ": " + lang::Translate(":me:");
    ASSERT_NE(spanish, english);
    EXPECT_EQ(HeardName(choice), spanish) << "named again at the switch, the group first";
}

TEST_F(Habits, WhatNoWidgetCarriesIsNamedAgainAtEachSwitchWhileItsOwnerLives) {
    auto owner = std::make_unique<QWidget>();
    std::vector<QString> seen;
    ui::WhenLanguageChanges(owner.get(), [&] { seen.push_back(lang::Translate(":me:")); });
    ASSERT_TRUE(lang::SetActiveLanguage("ES"));
    ASSERT_TRUE(lang::SetActiveLanguage("FR"));
    ASSERT_TRUE(lang::SetActiveLanguage("FR"));  // the same again: the names are made again all the same
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], lang::Lookup("ES", ":me:")) << "the new table is active when it runs";
    EXPECT_EQ(seen[1], lang::Lookup("FR", ":me:"));
    owner.reset();
    ASSERT_TRUE(lang::SetActiveLanguage("EN"));
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(Habits, AListOpensItsCurrentItemByClickReturnAndSpaceOnce) {
    QListWidget* list = ShowList({"one", "two", "three"});
    QObject context;
    QStringList opened;
    const auto open = [&](QListWidgetItem* item) { opened << item->text(); };
    ui::OpenItemsOfList(list, &context, open);
    ui::OpenItemsOfList(list, &context, open);  // wired twice: still one open per key

    list->setFocus();
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Return);
    QTest::keyClick(list, Qt::Key_Space);
    QTest::keyClick(list, Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(opened, QStringList({"two", "two"})) << "Return and Space; not a chord";

    opened.clear();
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(list, &repeat);
    list->item(1)->setHidden(true);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_TRUE(opened.isEmpty()) << "a held key's repeats and a hidden item open nothing";

    list->item(1)->setHidden(false);
    const QRect row = list->visualItemRect(list->item(2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    EXPECT_EQ(opened, QStringList({"three"})) << "a click opens the item clicked";
}

// A list of choices: a click makes the item current only; the keys and a double click choose it.
TEST_F(Habits, AListOfChoicesIsChosenByKeysAndDoubleClickNotByAClick) {
    QListWidget* list = ShowList({"one", "two", "three"});
    QStringList chosen;
    ui::OpenItemsOfList(
        list, list, [&](QListWidgetItem* item) { chosen << item->text(); }, ui::ListOpening::kChoice);

    const QRect row = list->visualItemRect(list->item(2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    const bool singleClickActivates =
        list->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, list);
    EXPECT_EQ(chosen, singleClickActivates ? QStringList({"three"}) : QStringList())
        << "a click chooses only where the desktop activates on a single click";
    EXPECT_EQ(list->currentRow(), 2);
    chosen.clear();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    list->setFocus();
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Return);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(chosen.mid(chosen.size() - 2), QStringList({"one", "one"}));
    EXPECT_TRUE(chosen.contains("three")) << "a double click chooses";
}

// Once per press: a held Return, a chord and a double click open no more than a single press does.
TEST_F(Habits, AListOpenedOncePerPressTakesEachPressAndClickOnce) {
    QListWidget* list = ShowList({"one", "two"});
    QObject context;
    QStringList opened;
    ui::OpenItemsOfList(
        list, &context, [&](QListWidgetItem* item) { opened << item->text(); },
        ui::ListOpening::kOncePerPress);

    list->setFocus();
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Return);
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    QApplication::sendEvent(list, &held);
    QTest::keyClick(list, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(opened, QStringList({"one", "one", "one"})) << "Return, keypad Enter and Space, each once";

    opened.clear();
    const QPoint at = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(opened, QStringList({"two"})) << "a double click opens at its first click only";
}

TEST_F(Habits, AMenusEntriesAnswerTheArrowsHomeAndEndOnlyWhileShown) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QPushButton("before", &window);
    auto* menu = new QWidget(&window);
    auto* rows = new QVBoxLayout(menu);
    // A control of the menu that is no entry keeps its keys.
    auto* title = new QLineEdit("title", menu);
    rows->addWidget(title);
    std::vector<QWidget*> entries;
    for (const char* text : {"open", "extract", "hidden", "delete"}) {
        auto* entry = new QPushButton(text, menu);
        entry->setObjectName(text);
        entries.push_back(entry);
        rows->addWidget(entry);
    }
    layout->addWidget(before);
    layout->addWidget(menu);
    ui::MenuKeys(menu, {entries.begin(), entries.end()});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);

    // An entry hidden at the press is passed over.
    entries[2]->hide();
    entries.erase(entries.begin() + 2);
    testsupport::CheckMenuKeys(entries);
    title->setFocus();
    QTest::keyClick(title, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), title);

    menu->hide();
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), before) << "a hidden menu takes no key";
}

}  // namespace
