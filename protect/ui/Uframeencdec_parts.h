#pragma once
// Helpers the parts of the encrypt/decrypt screen share (Uframeencdec*.cpp); not for other units.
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

}  // namespace encdecscreen
