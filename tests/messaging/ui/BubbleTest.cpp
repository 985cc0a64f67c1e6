// The bubbles on their own: size rules with measured text, the long-run layout, delivery marks, the
// own-message look, date and time texts, the file bubble's click.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFontMetricsF>
#include <QSignalSpy>
#include <cmath>

#include "messaging/Uchatview.h"
#include "messaging/ui/Umessagerect.h"
#include "platform/DayCount.h"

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

TEST(BubbleSize, FollowsTheMeasuredText) {
    Area area(640);
    const QFontMetricsF fm = area.Metrics();
    const int maxWidth = static_cast<int>(640 * 0.75);
    const int h = static_cast<int>(fm.height());
    auto width = [&](const QString& t) { return static_cast<int>(fm.horizontalAdvance(t)); };

    const QString words21 = WordsMeasuring(2.1, maxWidth, fm);
    ASSERT_LT(width(words21), 3 * maxWidth);
    const QString longRun(400, QLatin1Char('m'));

    struct Case {
        const char* name;
        QString text;
        int bubbleWidth;
        int rowHeight;
    };
    const Case cases[] = {
        {"two letters", QStringLiteral("ok"), std::max(50, width("ok") + 25), h + 35},
        {"empty", QString(), 50, h + 35},
        {"2.1 x MaxWidth of words", words21, maxWidth, 3 * (h + 5) + 30},
        {"a long run without spaces", longRun, maxWidth,
         static_cast<int>(std::ceil(static_cast<double>(width(longRun)) / maxWidth)) * (h + 5) + 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TStdMessageRect bubble(&area.widget);
        EXPECT_EQ(bubble.MaxWidth, maxWidth);
        bubble.SetMessageText(c.text);
        EXPECT_EQ(bubble.Bubble->width(), c.bubbleWidth);
        EXPECT_EQ(bubble.height(), c.rowHeight);
        EXPECT_EQ(bubble.Bubble->height(), c.rowHeight - 2);
        // The bubble sits inside its row, and the label inside the bubble.
        EXPECT_LE(bubble.Bubble->geometry().right(), bubble.width() - 1);
        EXPECT_TRUE(bubble.Bubble->rect().contains(bubble.TextLabel->geometry()));
    }
}

TEST(BubbleSize, WordsShorterThanTheLimitKeepTheirText) {
    Area area(640);
    TStdMessageRect bubble(&area.widget);
    const QString words = WordsMeasuring(2.1, bubble.MaxWidth, area.Metrics());
    bubble.SetMessageText(words);
    EXPECT_EQ(bubble.TextLabel->text(), words);
}

TEST(BubbleSize, LongRunsAreCutBeforeTheLimitWithoutLosingACharacter) {
    Area area(640);
    const QFontMetricsF fm = area.Metrics();
    TStdMessageRect bubble(&area.widget);
    const qreal limit = bubble.MaxWidth - 30;
    const QString run = QStringLiteral("x") + QString(300, QLatin1Char('w')) + QStringLiteral("z");
    bubble.SetMessageText(run);
    const QString shown = bubble.TextLabel->text();
    EXPECT_EQ(QString(shown).remove(QLatin1Char(' ')), run);
    const QStringList pieces = shown.split(QLatin1Char(' '));
    ASSERT_GE(pieces.size(), 3) << shown.toStdString();
    // Every piece but the last reached the limit with its last character and not before it; what
    // remains after the last cut follows the last piece directly.
    for (int i = 0; i + 1 < pieces.size(); ++i) {
        EXPECT_GE(fm.horizontalAdvance(pieces[i]), limit) << i;
        EXPECT_LT(fm.horizontalAdvance(pieces[i].chopped(1)), limit) << i;
    }
    EXPECT_GE(fm.horizontalAdvance(pieces.back()), limit);
    EXPECT_LT(fm.horizontalAdvance(pieces.back()), 2 * limit);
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
        EXPECT_EQ(bubble.TextLabel->text(), c.shown);
        EXPECT_GE(bubble.Bubble->width(), 50);
        EXPECT_GT(bubble.height(), 0);
    }
}

TEST(BubbleSize, ALeadingSpaceIsDroppedOnce) {
    Area area(640);
    TStdMessageRect bubble(&area.widget);
    bubble.SetMessageText(QStringLiteral("  two"));
    EXPECT_EQ(bubble.TextLabel->text(), QStringLiteral(" two"));
}

TEST(BubbleStatus, PicturesFollowTheStatusAndUnknownValuesKeepThePicture) {
    Area area(640);
    TStdMessageRect bubble(&area.widget);
    EXPECT_EQ(bubble.Status, 4);
    EXPECT_EQ(bubble.StatusIcon->Picture(), 4);
    EXPECT_TRUE(bubble.StatusIcon->isHidden());
    const std::pair<int, int> steps[] = {{0, 0}, {1, 1}, {3, 1},
                                         {2, 2}, {7, 2}, {kStatusNotStored, kStatusNotStored}};
    for (const auto& [status, picture] : steps) {
        bubble.SetStatus(status);
        EXPECT_EQ(bubble.Status, status);
        EXPECT_EQ(bubble.StatusIcon->Picture(), picture) << status;
    }
}

TEST(BubbleSide, OwnMessagesGoRightWithTheirMarkAndFill) {
    Area area(640);
    TStdMessageRect own(&area.widget);
    own.SetMessageText(QStringLiteral("mine"));
    own.SetSide(0);
    EXPECT_TRUE(own.AlignedRight());
    EXPECT_EQ(own.Bubble->geometry().right(), own.width() - 1);
    EXPECT_FALSE(own.StatusIcon->isHidden());
    EXPECT_EQ(own.Bubble->Fill(), QColor(0xC1, 0xE6, 0xFF));
    EXPECT_TRUE(own.TextLabel->alignment() & Qt::AlignRight);

    TFileMessageRect ownFile(&area.widget);
    ownFile.SetMessageText(QStringLiteral("report.pdf"));
    ownFile.SetSide(0);
    EXPECT_TRUE(ownFile.AlignedRight());
    EXPECT_EQ(ownFile.Bubble->Fill(), QColor(0xF6, 0x8A, 0x8A));

    TStdMessageRect theirs(&area.widget);
    theirs.SetMessageText(QStringLiteral("yours"));
    theirs.SetSide(1);
    EXPECT_EQ(theirs.Side, 1);
    EXPECT_FALSE(theirs.AlignedRight());
    EXPECT_EQ(theirs.Bubble->x(), 0);
    EXPECT_TRUE(theirs.StatusIcon->isHidden());
    EXPECT_EQ(theirs.Bubble->Fill(), QColor(0xF6, 0xF6, 0xF6));
}

TEST(BubbleTexts, TimeAndDateRows) {
    Area area(640);
    TStdMessageRect bubble(&area.widget);
    const double evening = platform::ToDayCount(QDateTime(QDate(2024, 3, 5), QTime(21, 5)));
    bubble.SetMessageTime(evening);
    EXPECT_EQ(bubble.TimeLabel->text(), QStringLiteral("21:05"));
    EXPECT_DOUBLE_EQ(bubble.MessageTime, evening);

    TDateRect date(&area.widget, evening);
    EXPECT_EQ(date.TextLabel->text(), QStringLiteral("05 / 03 / 2024"));
    EXPECT_EQ(date.width(), 640);
    EXPECT_EQ(date.height(), 25);
}

TEST(FileBubble, AClickReportsTheLow32BitsAndTheShownName) {
    Area area(640);
    TFileMessageRect bubble(&area.widget);
    EXPECT_EQ(bubble.MessageType, 0);
    EXPECT_EQ(bubble.FileId, -1);
    bubble.LabelClick();  // no handler: nothing happens

    QObject* sender = nullptr;
    int id = 0;
    QString name;
    bubble.OnFileEvent = [&](QObject* s, int i, const QString& n) {
        sender = s;
        id = i;
        name = n;
    };
    QSignalSpy spy(&bubble, &TFileMessageRect::fileClicked);
    bubble.SetMessageText(QString(200, QLatin1Char('f')) + QStringLiteral(".bin"));
    bubble.FileId = (int64_t{1} << 32) + 77;
    bubble.LabelClick();
    EXPECT_EQ(sender, bubble.TextLabel);
    EXPECT_EQ(id, 77);
    EXPECT_EQ(name, bubble.TextLabel->text());
    EXPECT_TRUE(name.contains(QLatin1Char(' ')));  // the layout's spaces travel with it
    EXPECT_EQ(spy.count(), 1);
}

}  // namespace
