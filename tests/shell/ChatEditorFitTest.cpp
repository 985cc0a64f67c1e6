// The chat's editor strip in the main window at its smallest size: however many lines are typed, the
// strip stays inside the window and the editor shows its lines whole.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "messaging/ui/Uframecontactos.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/Controls.h"

using testsupport::Control;

TEST(ChatEditorFit, TheStripAndItsLinesStayInsideTheWindow) {
    testsupport::TempDir docs;
    ShellWindow w(docs.path(), "EN");
    ASSERT_TRUE(w.FormCreate());
    TfrmMain* win = w.window.get();
    ShowMainPage(win);
    win->rctOptionMouseDown(Part<QFrame>(win, "rctOptionContacts"));
    win->resize(win->minimumSize());
    win->show();
    TframeContactos* chat = Part<TframeContactos>(win, "frameContactos");
    auto* section = Control<QFrame>(chat, "rctSendMessageSection");
    auto* memo = Control<QPlainTextEdit>(chat, "mmMsgToSend");
    Control<QStackedWidget>(chat, "tcMain")->setCurrentWidget(Control<QWidget>(chat, "tiInbox"));
    section->show();
    Pump(30);

    for (int lines = 1; lines <= 9; ++lines) {
        SCOPED_TRACE(lines);
        QStringList text;
        for (int i = 1; i <= lines; ++i) text << QStringLiteral("line %1 of the message").arg(i);
        memo->setPlainText(text.join('\n'));
        memo->moveCursor(QTextCursor::End);
        Pump(20);
        const QRect strip(section->mapTo(win, QPoint(0, 0)), section->size());
        EXPECT_TRUE(win->rect().contains(strip)) << "strip " << strip.y() << "+" << strip.height();
        const QRect editor(memo->mapTo(win, QPoint(0, 0)), memo->size());
        EXPECT_TRUE(strip.contains(editor));
        // The line being typed (the last) is whole on screen, and no line shows only in part at the
        // editor's lower edge.
        QWidget* viewport = memo->viewport();
        const QRect cursor = memo->cursorRect();
        EXPECT_GE(cursor.top(), 0);
        EXPECT_LE(cursor.bottom(), viewport->height());
        // Wherever the user scrolls to (moving up to an earlier line, say).
        QScrollBar* bar = memo->verticalScrollBar();
        for (int value = bar->minimum(); value <= bar->maximum(); ++value) {
            bar->setValue(value);
            for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) {
                const QRect r = memo->cursorRect(QTextCursor(b));
                if (r.top() < viewport->height() && r.bottom() + 1 > viewport->height())
                    ADD_FAILURE() << "scrolled to " << value << ": line " << b.blockNumber() + 1
                                  << " cut at the editor's edge: " << r.top() << ".." << r.bottom() << " of "
                                  << viewport->height();
            }
        }
        if (lines == 6 || lines == 9)
            SaveScreenshot(win, "chat_editor_" + std::to_string(lines) + "_lines_smallest_window");
    }
}
