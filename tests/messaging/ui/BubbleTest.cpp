// The bubbles on their own: size rules with measured text, the long-run layout, delivery marks, the
// own-message look, date and time texts, the file bubble's click.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFontMetricsF>
#include <QLabel>
#include <QSignalSpy>
#include <QStringList>
#include <cmath>
#include <memory>
#include <vector>

#include "messaging/ChatView.h"
#include "messaging/ui/Umessagerect.h"
#include "platform/DayCount.h"
#include "tests/shell/ShellFixture.h"

namespace {

struct Area {
    explicit Area(int width) { widget.resize(width, 600); }
    QWidget widget;
    QFontMetricsF Metrics() const { return QFontMetricsF(TMessageRect::MeasureFont(&widget)); }
};

// Words of five letters until the text measures at least `factor` times the width.
QString WordsMeasuring(double factor, int maxWidth, const QFontMetricsF& fm) {
    QString t;
    while (fm.horizontalAdvance(t) < factor * maxWidth) t += QStringLiteral("abcde ");
    return t.trimmed();
}

QString Lines(int n) {
    QStringList lines;
    for (int i = 1; i <= n; ++i) lines << QStringLiteral("line %1 of the message").arg(i);
    return lines.join(u'\n');
}

// A paragraph of ordinary words, exactly `length` characters long.
QString Paragraph(int length) {
    QString t;
    const QStringList words = {"river", "lantern", "a", "quietly", "over", "the", "morning", "stone"};
    for (int i = 0; t.size() < length; ++i) t += words[i % words.size()] + u' ';
    return t.left(length).trimmed();
}

TEST(BubbleSize, EveryLineOfTheTextFitsTheLabelWithoutAnEmptyBand) {
    Area area(640);
    const QFontMetricsF fm = area.Metrics();
    const int maxWidth = static_cast<int>(640 * 0.75);
    const QString longRun(400, QLatin1Char('m'));
    struct Case {
        const char* name;
        QString text;
        int lines;  // at least this many text rows must show
    };
    const Case cases[] = {
        {"two letters", QStringLiteral("ok"), 1},
        {"empty", QString(), 1},
        {"one line", QStringLiteral("hello there"), 1},
        {"5 lines", Lines(5), 5},
        {"40 lines", Lines(40), 40},
        {"2,500-character paragraph", Paragraph(2500), 2500 / 80},
        {"2.1 x MaxWidth of words", WordsMeasuring(2.1, maxWidth, fm), 3},
        {"a long run without spaces", longRun, 2},
        {"300 x", QString(300, QLatin1Char('x')), 2},
        {"runs and words", QString(120, QLatin1Char('x')) + " and " + QString(90, QLatin1Char('y')), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool own : {true, false}) {
            SCOPED_TRACE(own ? "own" : "contact's");
            TStdMessageRect bubble(&area.widget);
            EXPECT_EQ(bubble.MaxWidth(), maxWidth);
            bubble.SetMessageText(c.text);
            if (own)
                bubble.SetSide(0);
            else
                bubble.SetTextBottomMargin(10);  // as the view does for a contact's message
            const QLabel& label = *bubble.TextLabel();
            // The label is measured in the font it draws with, wrapped as it wraps (at spaces).
            const QFontMetricsF drawn(label.font());
            const QRectF needed =
                drawn.boundingRect(QRectF(0, 0, label.width(), 1e7),
                                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, label.text());
            EXPECT_LE(needed.height(), label.height() + 1);
            EXPECT_LE(needed.width(), label.width() + 1);
            // No piece between spaces is wider than the label: nothing is cut at its edge.
            for (const QString& line : label.text().split(u'\n'))
                for (const QString& piece : line.split(u' '))
                    EXPECT_LE(drawn.horizontalAdvance(piece), label.width() + 1) << piece.size();
            EXPECT_GE(label.height(), c.lines * drawn.lineSpacing() - 1);
            // The lines the label draws and a little air: no empty row above the time.
            const int drawnHeight =
                std::max(label.heightForWidth(label.width()), static_cast<int>(std::ceil(drawn.height())));
            EXPECT_GE(label.height(), drawnHeight);
            EXPECT_LT(label.height() - drawnHeight, drawn.lineSpacing() / 2);
            EXPECT_LE(bubble.Bubble()->width(), std::max(50, maxWidth));
            EXPECT_GE(bubble.Bubble()->width(), 50);
            EXPECT_EQ(bubble.Bubble()->height(), bubble.height() - 2);
            EXPECT_LE(bubble.Bubble()->geometry().right(), bubble.width() - 1);
            EXPECT_TRUE(bubble.Bubble()->rect().contains(label.geometry()));
            EXPECT_FALSE(label.geometry().intersects(bubble.StatusRow()->geometry()));
        }
    }
    // For people to look at: a five-line and a 2,500-character bubble, one under the other.
    {
        QWidget shown;
        shown.resize(640, 900);
        QPalette pal = shown.palette();
        pal.setColor(QPalette::Window, QColor(0xE9, 0xF0, 0xF8));
        shown.setPalette(pal);
        shown.setAutoFillBackground(true);
        TStdMessageRect five(&shown);
        five.SetMessageText(Lines(5));
        five.SetTextBottomMargin(10);
        five.move(20, 10);
        TStdMessageRect paragraph(&shown);
        paragraph.SetMessageText(Paragraph(2500));
        paragraph.SetSide(0);
        paragraph.move(20, 20 + five.height());
        shown.resize(640, 30 + five.height() + paragraph.height());
        SaveScreenshot(&shown, "chat_bubbles_lines");
    }
    // A short text's bubble follows its width; a long one takes the widest allowed.
    TStdMessageRect shortOne(&area.widget);
    shortOne.SetMessageText(QStringLiteral("hello there"));
    EXPECT_EQ(
        shortOne.Bubble()->width(),
        std::max(50, static_cast<int>(std::ceil(fm.horizontalAdvance(QStringLiteral("hello there")))) + 25));
    TStdMessageRect longOne(&area.widget);
    longOne.SetMessageText(Paragraph(2500));
    EXPECT_EQ(longOne.Bubble()->width(), maxWidth);
    // A line break makes a narrow bubble for short lines, not one as wide as the whole text.
    TStdMessageRect broken(&area.widget);
    broken.SetMessageText(QStringLiteral("one\ntwo\nsix"));
    EXPECT_LT(broken.Bubble()->width(),
              static_cast<int>(fm.horizontalAdvance(QStringLiteral("one two six"))) + 25);
}

TEST(BubbleSize, WordsShorterThanTheLimitKeepTheirText) {
    Area area(640);
    TStdMessageRect bubble(&area.widget);
    const QString words = WordsMeasuring(2.1, bubble.MaxWidth(), area.Metrics());
    bubble.SetMessageText(words);
    EXPECT_EQ(bubble.TextLabel()->text(), words);
}

TEST(BubbleSize, LongRunsAreCutBeforeTheLimitWithoutLosingACharacter) {
    Area area(640);
    const QFontMetricsF fm = area.Metrics();
    TStdMessageRect bubble(&area.widget);
    const qreal limit = bubble.MaxWidth() - 30;
    const QString run = QStringLiteral("x") + QString(300, QLatin1Char('w')) + QStringLiteral("z");
    bubble.SetMessageText(run);
    const QString shown = bubble.TextLabel()->text();
    EXPECT_EQ(QString(shown).remove(QLatin1Char(' ')), run);
    const QStringList pieces = shown.split(QLatin1Char(' '));
    ASSERT_GE(pieces.size(), 3) << shown.toStdString();
    // Every piece but the last reached the limit with its last character and not before it; what
    // remains after the last cut is a piece of its own, below the limit (joined to the one before,
    // it would be wider than the label, which would cut it at its edge).
    for (int i = 0; i + 1 < pieces.size(); ++i) {
        EXPECT_GE(fm.horizontalAdvance(pieces[i]), limit) << i;
        EXPECT_LT(fm.horizontalAdvance(pieces[i].chopped(1)), limit) << i;
    }
    EXPECT_GT(fm.horizontalAdvance(pieces.back()), 0);
    EXPECT_LT(fm.horizontalAdvance(pieces.back()), limit);
}

TEST(BubbleSize, NarrowAreasNeitherCutEveryCharacterNorDivideByZero) {
    struct Case {
        int areaWidth;
        QString text;
        QString shown;
    };
    const Case cases[] = {
        {40, QStringLiteral("abc"), QStringLiteral("a b c")},  // MaxWidth 30: limit 0, each character a piece
        {39, QStringLiteral("abcdefghij"), QStringLiteral("abcdefghij")},  // MaxWidth 29: no limit
        {1, QStringLiteral("abcdefghij"), QStringLiteral("abcdefghij")},   // MaxWidth 0
        {0, QStringLiteral("a b"), QStringLiteral("a b")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.areaWidth);
        Area area(c.areaWidth);
        TStdMessageRect bubble(&area.widget);
        bubble.SetMessageText(c.text);
        EXPECT_EQ(bubble.TextLabel()->text(), c.shown);
        EXPECT_GE(bubble.Bubble()->width(), 50);
        EXPECT_GT(bubble.height(), 0);
    }
}

TEST(BubbleSize, ALeadingSpaceIsDroppedOnce) {
    Area area(640);
    TStdMessageRect bubble(&area.widget);
    bubble.SetMessageText(QStringLiteral("  two"));
    EXPECT_EQ(bubble.TextLabel()->text(), QStringLiteral(" two"));
}

// A file name too wide for the bubble shows on one line, elided in its middle with its extension
// kept; the whole name is its tip. A short name shows whole. A long unbroken text wraps with no empty
// row above the time. The screenshot shows both, own and the contact's.
TEST(FileBubble, ALongNameIsElidedInItsMiddleKeepingItsExtension) {
    Area area(640);
    const QString longName = QString(247, QLatin1Char('n')) + QStringLiteral(".txt");  // 251 bytes
    const QString spaced = QStringLiteral(
        "informe trimestral de la región norte con anexos, tablas y notas de la reunión de diciembre de "
        "2026.ods");
    for (const QString& name : {longName, spaced}) {
        SCOPED_TRACE(name.size());
        TFileMessageRect bubble(&area.widget);
        bubble.SetMessageText(name);
        const QLabel& label = *bubble.TextLabel();
        const QString shown = label.text();
        EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(u' ') && name == longName);
        EXPECT_TRUE(shown.endsWith(QStringLiteral(".txt")) || shown.endsWith(QStringLiteral(".ods")));
        EXPECT_TRUE(shown.startsWith(name.left(3)));
        EXPECT_EQ(label.toolTip(), name);
        const QFontMetricsF drawn(label.font());
        EXPECT_LE(drawn.horizontalAdvance(shown), label.width());
        // One line, no empty row under it.
        EXPECT_EQ(label.heightForWidth(label.width()), QFontMetrics(label.font()).height());
        EXPECT_LT(label.height() - label.heightForWidth(label.width()), drawn.lineSpacing() / 2);
        EXPECT_LE(bubble.Bubble()->width(), bubble.MaxWidth());
    }
    TFileMessageRect shortOne(&area.widget);
    shortOne.SetMessageText(QStringLiteral("report.pdf"));
    EXPECT_EQ(shortOne.TextLabel()->text(), QStringLiteral("report.pdf"));
    EXPECT_EQ(shortOne.TextLabel()->toolTip(), QString());

    QWidget shown;
    shown.resize(640, 400);
    QPalette pal = shown.palette();
    pal.setColor(QPalette::Window, QColor(0xE9, 0xF0, 0xF8));
    shown.setPalette(pal);
    shown.setAutoFillBackground(true);
    int y = 10;
    std::vector<std::unique_ptr<TStdMessageRect>> rows;
    for (const bool own : {false, true}) {
        auto file = std::make_unique<TFileMessageRect>(&shown);
        file->SetMessageText(longName);
        rows.push_back(std::move(file));
        rows.push_back(std::make_unique<TStdMessageRect>(&shown));
        rows.back()->SetMessageText(QString(300, QLatin1Char('x')));
        for (size_t i = rows.size() - 2; i < rows.size(); ++i) {
            TStdMessageRect& row = *rows[i];
            row.SetMessageTime(platform::ToDayCount(QDateTime(QDate(2026, 12, 15), QTime(10, 5))));
            if (own)
                row.SetSide(0);
            else
                row.SetTextBottomMargin(10);
            row.move(20, y);
            y += row.height() + 6;
        }
    }
    shown.resize(640, y + 10);
    SaveScreenshot(&shown, "chat_bubbles_long_names");
}

TEST(BubbleStatus, PicturesFollowTheStatusAndUnknownValuesKeepThePicture) {
    Area area(640);
    TStdMessageRect bubble(&area.widget);
    EXPECT_EQ(bubble.Status(), MessageStatus::Sending);
    EXPECT_EQ(bubble.StatusIcon()->Picture(), MessageStatus::Sending);
    EXPECT_TRUE(bubble.StatusIcon()->isHidden());
    const MessageStatus three = MessageStatusFromStored(3);  // values no status has
    const MessageStatus seven = MessageStatusFromStored(7);
    const std::pair<MessageStatus, MessageStatus> steps[] = {
        {MessageStatus::Sent, MessageStatus::Sent},
        {MessageStatus::Delivered, MessageStatus::Delivered},
        {three, MessageStatus::Delivered},
        {MessageStatus::Read, MessageStatus::Read},
        {seven, MessageStatus::Read},
        {MessageStatus::NotStored, MessageStatus::NotStored}};
    for (const auto& [status, picture] : steps) {
        bubble.SetStatus(status);
        EXPECT_EQ(bubble.Status(), status);
        EXPECT_EQ(bubble.StatusIcon()->Picture(), picture) << StoredValue(status);
    }
}

TEST(BubbleSide, OwnMessagesGoRightWithTheirMarkAndFill) {
    Area area(640);
    TStdMessageRect own(&area.widget);
    own.SetMessageText(QStringLiteral("mine"));
    own.SetSide(0);
    EXPECT_TRUE(own.AlignedRight());
    EXPECT_EQ(own.Bubble()->geometry().right(), own.width() - 1);
    EXPECT_FALSE(own.StatusIcon()->isHidden());
    EXPECT_EQ(own.Bubble()->Fill(), QColor(0xC1, 0xE6, 0xFF));
    EXPECT_TRUE(own.TextLabel()->alignment() & Qt::AlignRight);

    TFileMessageRect ownFile(&area.widget);
    ownFile.SetMessageText(QStringLiteral("report.pdf"));
    ownFile.SetSide(0);
    EXPECT_TRUE(ownFile.AlignedRight());
    EXPECT_EQ(ownFile.Bubble()->Fill(), QColor(0xF6, 0x8A, 0x8A));

    TStdMessageRect theirs(&area.widget);
    theirs.SetMessageText(QStringLiteral("yours"));
    theirs.SetSide(1);
    EXPECT_EQ(theirs.Side(), 1);
    EXPECT_FALSE(theirs.AlignedRight());
    EXPECT_EQ(theirs.Bubble()->x(), 0);
    EXPECT_TRUE(theirs.StatusIcon()->isHidden());
    EXPECT_EQ(theirs.Bubble()->Fill(), QColor(0xF6, 0xF6, 0xF6));
}

TEST(BubbleTexts, TimeAndDateRows) {
    Area area(640);
    TStdMessageRect bubble(&area.widget);
    const double evening = platform::ToDayCount(QDateTime(QDate(2024, 3, 5), QTime(21, 5)));
    bubble.SetMessageTime(evening);
    EXPECT_EQ(bubble.TimeLabel()->text(), QStringLiteral("21:05"));
    EXPECT_DOUBLE_EQ(bubble.MessageTime(), evening);

    TDateRect date(&area.widget, evening);
    EXPECT_EQ(date.TextLabel()->text(), QStringLiteral("05 / 03 / 2024"));
    EXPECT_EQ(date.width(), 640);
    EXPECT_EQ(date.height(), 25);
}

TEST(FileBubble, AClickReportsTheLow32BitsAndTheShownName) {
    Area area(640);
    TFileMessageRect bubble(&area.widget);
    EXPECT_EQ(bubble.MessageType(), 0);
    EXPECT_EQ(bubble.FileId(), -1);
    bubble.LabelClick();  // no handler: nothing happens

    QObject* sender = nullptr;
    int id = 0;
    QString name;
    bubble.SetFileEventHandler([&](QObject* s, int i, const QString& n) {
        sender = s;
        id = i;
        name = n;
    });
    QSignalSpy spy(&bubble, &TFileMessageRect::fileClicked);
    bubble.SetMessageText(QString(200, QLatin1Char('f')) + QStringLiteral(".bin"));
    bubble.SetFileId((int64_t{1} << 32) + 77);
    bubble.LabelClick();
    EXPECT_EQ(sender, bubble.TextLabel());
    EXPECT_EQ(id, 77);
    EXPECT_EQ(name, bubble.TextLabel()->text());
    // A name wider than the bubble is elided in its middle, its extension kept.
    EXPECT_TRUE(name.endsWith(QStringLiteral(".bin")));
    EXPECT_TRUE(name.contains(QChar(0x2026)));
    EXPECT_EQ(spy.count(), 1);
}

}  // namespace
