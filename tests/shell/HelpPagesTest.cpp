// The help pages shipped beside the program: every language finds a page, its own or the English one.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QUrl>

#include "shell/HelpPages.h"
#include "tests/support/TestSupport.h"
#include "ui/Ulang.h"

namespace {

QString LocalFile(const QString& url) {
    const QUrl u(url);
    return u.isLocalFile() ? u.toLocalFile() : QString();
}

}  // namespace

TEST(HelpPages, EveryLanguageOpensAnExistingPageBesideTheBuiltProgram) {
    for (const auto page : {helppages::Page::kFaqs, helppages::Page::kPrivacy})
        for (const QString& code : lang::Codes()) {
            const QString file = LocalFile(helppages::PageUrl(page, code, VELMORANT_PROGRAM_DIR));
            ASSERT_FALSE(file.isEmpty()) << code.toStdString();
            EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
            const bool own = code == "EN" || code == "ES";
            EXPECT_TRUE(file.endsWith("_" + (own ? code : QString("EN")) + ".html")) << file.toStdString();
        }
    EXPECT_TRUE(LocalFile(helppages::PageUrl(helppages::Page::kPrivacy, "ES", VELMORANT_PROGRAM_DIR))
                    .endsWith("privacy_ES.html"));
    // A code that is not a plain language code never names a file of its own.
    for (const char* odd : {"", "x", "../EN", "es"})
        EXPECT_TRUE(LocalFile(helppages::PageUrl(helppages::Page::kFaqs, odd, VELMORANT_PROGRAM_DIR))
                        .endsWith(QString("faq_") + (std::string(odd) == "es" ? "ES" : "EN") + ".html"))
            << odd;
}

TEST(HelpPages, InstalledBesideTheBinFolderOrNowhere) {
    testsupport::TempDir root;
    const QDir prefix(QString::fromStdString(root.path().string()));
    ASSERT_TRUE(prefix.mkpath("bin"));
    const QString bin = prefix.filePath("bin");
    EXPECT_EQ(helppages::PageUrl(helppages::Page::kFaqs, "ES", bin), "");  // nothing installed

    ASSERT_TRUE(prefix.mkpath("share/velmorant/help"));
    QFile en(prefix.filePath("share/velmorant/help/faq_EN.html"));
    ASSERT_TRUE(en.open(QIODevice::WriteOnly));
    en.close();
    const QString url = helppages::PageUrl(helppages::Page::kFaqs, "ES", bin);
    EXPECT_TRUE(url.startsWith("file:///")) << url.toStdString();
    EXPECT_EQ(QFileInfo(LocalFile(url)).canonicalFilePath(), QFileInfo(en).canonicalFilePath());
}

// The pages say only what the program does: no link leaves them, and each names the data folder.
TEST(HelpPages, PagesAreSelfContained) {
    QDir dir(QString(VELMORANT_SOURCE_DIR) + "/resources/help");
    const QStringList pages = dir.entryList({"*.html"}, QDir::Files);
    ASSERT_GE(pages.size(), 4);
    for (const QString& name : pages) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        EXPECT_FALSE(text.contains("http://") || text.contains("https://")) << name.toStdString();
        EXPECT_TRUE(text.contains("Documents/Velmorant")) << name.toStdString();
    }
}
