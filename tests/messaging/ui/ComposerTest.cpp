// The composer on its own: the strip's height rule, the prompt and send button, and the Enter rule.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QTest>

#include "tests/messaging/ui/ChatScreenFixture.h"
#include "tests/support/TestScreenHost.h"

namespace chatscreen {
namespace {

class Composer : public ::testing::Test {
  protected:
    Composer() {
        screen.resize(700, 560);
        screen.show();
        Control<QStackedWidget>(&screen, "tcMain")->setCurrentWidget(Control<QWidget>(&screen, "tiInbox"));
        PumpFor(20ms);
    }
    QString Lines(int n) {
        QStringList l;
        for (int i = 0; i < n; ++i) l << QStringLiteral("line %1").arg(i);
        return l.join(QLatin1Char('\n'));
    }
    TestScreenHost host;
    TframeContactos screen{host};
    QPlainTextEdit* editor = Control<QPlainTextEdit>(&screen, "mmMsgToSend");
    QFrame* strip = Control<QFrame>(&screen, "rctSendMessageSection");
    QLabel* prompt = Control<QLabel>(&screen, "lblPromptMemo");
    QPushButton* send = Control<QPushButton>(&screen, "btnSendMessage");
};

TEST_F(Composer, TheStripGrowsByRowsUpToSix) {
    const struct {
        int rows;
        int height;
    } cases[] = {{0, 40}, {1, 40}, {2, 60}, {3, 80}, {6, 140}, {10, 140}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        editor->setPlainText(Lines(c.rows));
        EXPECT_EQ(strip->height(), c.height);
        EXPECT_EQ(prompt->isHidden(), c.rows != 0);
        EXPECT_EQ(send->isEnabled(), c.rows != 0);
    }
}

// Wrapped text never scrolls sideways: no horizontal bar takes a line's room, and a run with no
// break (a link, a long word) wraps where it must.
TEST_F(Composer, WrappedTextGetsNoHorizontalScrollBar) {
    const QString words = QStringLiteral("word ").repeated(60);
    const QString run = QStringLiteral("https://example.org/") + QString(200, u'x');
    for (const QString& text : {words, run, words + run}) {
        SCOPED_TRACE(text.left(30).toStdString());
        editor->setPlainText(text);
        PumpFor(20ms);
        EXPECT_FALSE(editor->horizontalScrollBar()->isVisible());
        // The whole height shows lines.
        EXPECT_EQ(editor->viewport()->height(), editor->contentsRect().height());
    }
}

TEST_F(Composer, OneLongLineCountsItsWrappedRows) {
    QFont f = editor->font();
    f.setPixelSize(18);
    const QFontMetricsF fm(f);
    const double room = editor->viewport()->width() - 20;
    QString line;
    while (1.3 * fm.horizontalAdvance(line) / room < 1.0) line += QStringLiteral("word ");
    editor->setPlainText(line);
    EXPECT_EQ(strip->height(), 60);  // 1 + one wrapped row
    while (1.3 * fm.horizontalAdvance(line) / room < 5.0) line += QStringLiteral("word ");
    editor->setPlainText(line);
    EXPECT_EQ(strip->height(), 140);
}

TEST_F(Composer, SpacesAndLineBreaksCountAsText) {
    editor->setPlainText(QStringLiteral(" \n "));
    EXPECT_TRUE(send->isEnabled());
    EXPECT_TRUE(prompt->isHidden());
    editor->setPlainText(QString());
    EXPECT_FALSE(send->isEnabled());
    EXPECT_EQ(strip->height(), 40);
}

TEST_F(Composer, ThePromptShowsAgainWhereTheTextStartsAfterALongTextIsSent) {
    // A paste leaves the cursor at the end of the text, so the editor scrolls down to it.
    editor->setFocus();
    QApplication::clipboard()->setText(Lines(60));
    editor->paste();
    PumpFor(20ms);
    ASSERT_GT(editor->verticalScrollBar()->value(), 0);
    editor->setPlainText(QString());  // what sending does
    PumpFor(20ms);
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_EQ(prompt->pos(), QPoint(0, 0));
    EXPECT_TRUE(editor->viewport()->rect().contains(prompt->geometry()));
}

TEST_F(Composer, TheScrollBarShowsOnlyWhenLinesAreHidden) {
    QFont f = editor->font();
    f.setPixelSize(18);
    const QFontMetricsF fm(f);
    const double room = editor->viewport()->width() - 20;
    // The longest line for which the strip stays at one row.
    QString oneRow;
    while (1.3 * fm.horizontalAdvance(oneRow + QStringLiteral("w ")) / room < 1.0)
        oneRow += QStringLiteral("w ");
    const struct {
        QString text;
        bool bar;
    } cases[] = {
        {QString(), false}, {QStringLiteral("hi"), false},
        {oneRow, false},    {Lines(2), false},
        {Lines(3), false},  {Lines(10), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.left(20).toStdString());
        editor->setPlainText(c.text);
        editor->moveCursor(QTextCursor::End);
        PumpFor(20ms);
        EXPECT_EQ(editor->verticalScrollBar()->isVisible(), c.bar);
    }
}

TEST_F(Composer, EnterBreaksTheLineUnlessTheSettingSends) {
    testsupport::TempDir docs;
    TdataOptions options;
    options.documentsDir = docs.path();
    Tdata dm(options);
    host.dataModule = &dm;
    struct Case {
        bool setting;
        Qt::KeyboardModifiers modifiers;
        bool lineBreak;
    };
    const Case cases[] = {
        {false, Qt::NoModifier, true},      {false, Qt::ShiftModifier, true},
        {true, Qt::ShiftModifier, true},    {true, Qt::NoModifier, false},  // taken by the send step
        {true, Qt::ControlModifier, false},                                 // only Shift counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.setting << " " << c.modifiers);
        dm.sendWithEnter = c.setting;
        editor->setPlainText(QStringLiteral("hi"));
        editor->moveCursor(QTextCursor::End);
        QTest::keyClick(editor, Qt::Key_Return, c.modifiers);
        EXPECT_EQ(editor->toPlainText().contains(QLatin1Char('\n')), c.lineBreak)
            << editor->toPlainText().toStdString();
    }
    host.dataModule = nullptr;
}

}  // namespace
}  // namespace chatscreen
