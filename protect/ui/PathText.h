#pragma once
// Paths as the protect screens show and take them: QString text on one side, std::filesystem on
// the other, and the name part of a path.
#include <QString>
#include <filesystem>

namespace protectui {

inline std::filesystem::path ToPath(const QString& s) {
    return std::filesystem::path(s.toStdString());
}

inline QString FromPath(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

// The name part of a path: what follows its last '/', a trailing '/' (a folder's) left out.
inline QString LastComponent(QString path) {
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// From the last period of the name part on, the period included and the letter case kept; "" when
// there is none.
inline QString ExtensionOf(const QString& path) {
    const QString name = LastComponent(path);
    const auto dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

}  // namespace protectui
