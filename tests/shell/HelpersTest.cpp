#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QRegularExpression>
#include <filesystem>
#include <set>
#include <thread>

#include "platform/TempFiles.h"
#include "ui/Dialogs.h"
#include "ui/Ucommon.h"
#include "ui/Ulang.h"

namespace fs = std::filesystem;

TEST(PasswordStrength, ScoresByClassesAndLength) {
    struct Case {
        const char* password;
        int score;
    } cases[] = {
        {"", 0},
        {"A", 0},
        {"aB1", 0},  // at most 3 characters: nothing else counts
        {"#!9", 0},
        {"abcd", 2},                // four lower-case letters
        {"abcdefghijklmnopq", 4},   // 17 lower-case letters: long
        {"abcdefghijklmnop", 2},    // exactly 16 is not long
        {"Ab1!", 8},                // all four classes, short
        {"Ab1!efghijklmnopq", 10},  // all four classes, 17 characters
        {"12345678", 2},            // digits only
        {"!!!!", 2},                // punctuation only
        {"ABCDefgh", 4},
        {"año1", 6},       // a non-ASCII letter counts as another character
        {"pass word", 4},  // a blank is another character
    };
    for (const Case& c : cases)
        EXPECT_EQ(PasswordStrength(QString::fromUtf8(c.password)), c.score) << c.password;
}

TEST(CreateUniqueTempFile, EmptyPrivateFilesWithDigitNames) {
    const QString path = CreateUniqueTempFile();
    ASSERT_FALSE(path.isEmpty());
    const fs::path p = path.toStdString();
    EXPECT_EQ(p.parent_path(), platform::KxpFilesDir());
    EXPECT_EQ(p.extension(), ".tmp");
    EXPECT_TRUE(
        QRegularExpression("^-?[0-9]+-?[0-9]+$").match(QString::fromStdString(p.stem().string())).hasMatch())
        << p;
    EXPECT_EQ(fs::file_size(p), 0u);
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    fs::remove(p);
}

TEST(CreateUniqueTempFile, EightThreadsAtOnceGetDistinctNewFiles) {
    constexpr int kThreads = 8, kEach = 200;
    std::vector<std::vector<QString>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&made, t] {
            for (int i = 0; i < kEach; ++i) made[t].push_back(CreateUniqueTempFile());
        });
    for (auto& t : threads) t.join();
    std::set<QString> all;
    for (const auto& list : made)
        for (const QString& p : list) {
            ASSERT_FALSE(p.isEmpty());
            EXPECT_TRUE(fs::exists(p.toStdString()));
            all.insert(p);
        }
    EXPECT_EQ(all.size(), size_t{kThreads * kEach});
    for (const QString& p : all) fs::remove(p.toStdString());
}

TEST(CreateUniqueTempFile, NeverEmptiesAnExistingFile) {
    // Fill the folder with files under the names the next calls could pick: none may be reused.
    const QString first = CreateUniqueTempFile();
    ASSERT_FALSE(first.isEmpty());
    {
        FILE* f = std::fopen(first.toStdString().c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("keep me", f);
        std::fclose(f);
    }
    for (int i = 0; i < 500; ++i) {
        const QString p = CreateUniqueTempFile();
        ASSERT_NE(p, first);
        fs::remove(p.toStdString());
    }
    EXPECT_EQ(fs::file_size(first.toStdString()), 7u);
    fs::remove(first.toStdString());
}

TEST(FolderDialog, AnswersThroughTheSeamWithTheTranslatedTitle) {
    dialogs::ScriptedAnswers answers;
    answers.NextFile(QString());
    EXPECT_EQ(dialogs::AskFolder(nullptr), "");  // cancelled
    ASSERT_EQ(answers.FileRequests().size(), 1u);
    const QString seenTitle = answers.FileRequests()[0].title;
    EXPECT_FALSE(seenTitle.isEmpty());
    EXPECT_EQ(seenTitle, lang::Translate(":select_folder:"));
    EXPECT_EQ(answers.FileRequests()[0].kind, dialogs::Kind::kFolder);
    answers.NextFile(QStringLiteral("/home/user/docs"));
    EXPECT_EQ(dialogs::AskFolder(nullptr), "/home/user/docs");
}
