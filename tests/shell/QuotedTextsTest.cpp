// The texts fixed word for word (tests/data/fixtures/quoted_texts.tsv) are the tables' texts.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include "ui/Ulang.h"

TEST(LanguageTables, TheFixedTextsAreWordForWordInEnglishAndSpanish) {
    QFile file(QString(VELMORANT_SOURCE_DIR) + "/tests/data/fixtures/quoted_texts.tsv");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    int checked = 0;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList fields = line.split('\t');
        ASSERT_EQ(fields.size(), 3) << raw.toStdString();
        ASSERT_TRUE(fields[1] == "EN" || fields[1] == "ES") << raw.toStdString();
        EXPECT_EQ(lang::Lookup(fields[1], fields[0]), fields[2])
            << fields[0].toStdString() << " in " << fields[1].toStdString();
        // Every other table has a text of its own for it.
        for (const QString& code : lang::Codes())
            EXPECT_FALSE(lang::Lookup(code, fields[0]).isEmpty())
                << code.toStdString() << " lacks " << fields[0].toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 150);  // the whole file was read
}
