#include "shell/HelpPages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace helppages {

namespace {

QString FileName(Page page, const QString& language) {
    return QStringLiteral("%1_%2.html").arg(page == Page::kFaqs ? "faq" : "privacy", language);
}

}  // namespace

QString PageUrl(Page page, const QString& language, const QString& programDir) {
    const QDir program(programDir.isEmpty() ? QCoreApplication::applicationDirPath() : programDir);
    const QStringList folders{program.filePath(QStringLiteral("help")),
                              program.filePath(QStringLiteral("../share/velmorant/help"))};
    // Only a plain two-letter code names a file: the language comes from the settings store.
    QStringList languages;
    if (language.size() == 2 && language.at(0).isLetter() && language.at(1).isLetter())
        languages << language.toUpper();
    languages << QStringLiteral("EN");
    for (const QString& code : languages)
        for (const QString& folder : folders) {
            const QFileInfo file(QDir(folder).filePath(FileName(page, code)));
            if (file.isFile()) return QUrl::fromLocalFile(file.canonicalFilePath()).toString();
        }
    return QString();
}

}  // namespace helppages
