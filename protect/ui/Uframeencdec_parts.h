#pragma once
// Helpers the parts of the encrypt/decrypt screen share (Uframeencdec*.cpp); not for other units.
#include <QString>
#include <QStringList>
#include <filesystem>

#include "platform/FileIo.h"
#include "shell/base/DisplayName.h"

namespace encdecscreen {

inline std::filesystem::path ToPath(const QString& s) {
    return std::filesystem::path(s.toStdString());
}

inline QString FromPath(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

inline QString LastComponent(QString path) {
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

inline bool Readable(const std::filesystem::path& p) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec)) return false;
    platform::FileHandle fd(platform::OpenByMode(p, "rb"));
    return fd.valid();
}

// At most this many names in a message; the rest are counted.
constexpr int kNamesShown = 6;
// A refusal names more: each name is one the user has to fix.
constexpr int kRefusedShown = 20;

// One line per name (its last component, drawn safe and elided), at most shown of them.
inline QString NameList(const QStringList& paths, int shown = kNamesShown) {
    QString out;
    for (int i = 0; i < paths.size() && i < shown; ++i)
        out += QStringLiteral("\n") + display::MessageName(LastComponent(paths[i]));
    if (paths.size() > shown) out += QStringLiteral("\n… (+%1)").arg(paths.size() - shown);
    return out;
}

}  // namespace encdecscreen
