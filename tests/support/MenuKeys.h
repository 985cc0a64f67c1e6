#pragma once
// The keys every menu answers, checked on one menu as a user meets it: with the focus on its first
// entry, Down walks the entries in order and goes round from the last to the first, Up goes round the
// other way, and Home and End reach the first and the last. Each key goes to the focused control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

namespace testsupport {

inline std::string FocusName() {
    const QWidget* focus = QApplication::focusWidget();
    return focus == nullptr ? "(none)" : focus->objectName().toStdString();
}

// entries: the menu's entries in their order, all shown; the focus is left on the first.
inline void CheckMenuKeys(const std::vector<QWidget*>& entries) {
    ASSERT_GE(entries.size(), 2u);
    const auto press = [](Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
    };
    const auto expectAt = [&](size_t i, const char* after) {
        EXPECT_EQ(QApplication::focusWidget(), entries[i])
            << after << ": on " << FocusName() << ", not " << entries[i]->objectName().toStdString();
    };
    entries.front()->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), entries.front());
    for (size_t i = 1; i <= entries.size(); ++i) {
        press(Qt::Key_Down);
        expectAt(i % entries.size(), "Down");
    }
    press(Qt::Key_Up);
    expectAt(entries.size() - 1, "Up from the first goes round to the last");
    press(Qt::Key_Up);
    expectAt(entries.size() - 2, "Up");
    press(Qt::Key_Home);
    expectAt(0, "Home");
    press(Qt::Key_End);
    expectAt(entries.size() - 1, "End");
    press(Qt::Key_Home);
    expectAt(0, "Home again");
}

}  // namespace testsupport
