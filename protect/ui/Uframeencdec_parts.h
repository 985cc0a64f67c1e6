#pragma once
// Helpers the parts of the encrypt/decrypt screen share (Uframeencdec*.cpp); not for other units.
#include <QApplication>
#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <filesystem>

#include "platform/FileIo.h"
#include "ui/DisplayName.h"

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
// A refusal names more, on shared lines (the message panel is small): each one is a name to fix.
constexpr int kRefusedShown = 12;
constexpr int kRefusedNameWidth = 180;

// The names (last components, drawn safe, each elided to kRefusedNameWidth) joined by " · ".
inline QString InlineNameList(const QStringList& paths) {
    const QFontMetrics metrics(QApplication::font());
    QStringList names;
    for (int i = 0; i < paths.size() && i < kRefusedShown; ++i)
        names << display::ElidedName(LastComponent(paths[i]), metrics, kRefusedNameWidth);
    if (paths.size() > kRefusedShown) names << QStringLiteral("… (+%1)").arg(paths.size() - kRefusedShown);
    return names.join(QStringLiteral(" · "));
}

// One line per name (its last component, drawn safe and elided), at most kNamesShown of them.
inline QString NameList(const QStringList& paths) {
    QString out;
    for (int i = 0; i < paths.size() && i < kNamesShown; ++i)
        out += QStringLiteral("\n") + display::MessageName(LastComponent(paths[i]));
    if (paths.size() > kNamesShown) out += QStringLiteral("\n… (+%1)").arg(paths.size() - kNamesShown);
    return out;
}

}  // namespace encdecscreen
