#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "ui/Style.h"

TEST(StyleSheet, ColourNamesAreReplacedByTheirValues) {
    struct Case {
        const char* sheet;
        const char* expanded;
    } cases[] = {
        {"@ink: #1B2440;\nQLabel { color: @ink; }", "QLabel { color: #1B2440; }"},
        // The longest name wins: "@ink-soft" is not "@ink" followed by "-soft".
        {"@ink: #111111;\n@ink-soft: #222222;\nQLabel { color: @ink-soft; border-color: @ink; }",
         "QLabel { color: #222222; border-color: #111111; }"},
        {"  @veil : rgba(0, 0, 0, 170) ;\nQFrame { background: @veil; }",
         "QFrame { background: rgba(0, 0, 0, 170); }"},
        // An unknown name stays, so the rule is visibly wrong rather than silently another colour.
        {"QLabel { color: @nowhere; }", "QLabel { color: @nowhere; }"},
        {"QLabel { color: #1B2440; }", "QLabel { color: #1B2440; }"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        EXPECT_EQ(ExpandStyleSheet(QString::fromUtf8(c.sheet)), QString::fromUtf8(c.expanded));
    }
}

// The program's sheet uses only colours it defines, and names each colour in one place.
TEST(StyleSheet, EveryColourIsDefinedOnceAndUsedByName) {
    const QString sheet = LoadStyleSheet();
    ASSERT_FALSE(sheet.isEmpty());
    EXPECT_FALSE(sheet.contains(QRegularExpression(QStringLiteral("@[a-z]"))))
        << "a colour name the sheet does not define";
    QFile file(QStringLiteral(":/style/velmorant.qss"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString raw = QString::fromUtf8(file.readAll());
    static const QRegularExpression definition(QStringLiteral(R"(^[ \t]*@[a-z][a-z0-9-]*[ \t]*:[^;\n]+;)"),
                                               QRegularExpression::MultilineOption);
    static const QRegularExpression colour(QStringLiteral(R"(#[0-9A-Fa-f]{3,8}\b|rgba?\([^)]*\))"));
    QStringList defined;
    for (auto it = definition.globalMatch(raw); it.hasNext();) {
        const QString line = it.next().captured(0);
        const auto c = colour.match(line);
        if (c.hasMatch()) {
            const QString value = c.captured(0).toUpper().remove(QLatin1Char(' '));
            EXPECT_FALSE(defined.contains(value)) << "defined twice: " << value.toStdString();
            defined << value;
        }
    }
    QString rules = raw;
    rules.remove(definition);
    for (auto it = colour.globalMatch(rules); it.hasNext();)
        ADD_FAILURE() << "a colour written out in a rule: " << it.next().captured(0).toStdString();
}
