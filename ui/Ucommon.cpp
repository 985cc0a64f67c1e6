#include "ui/Ucommon.h"

#include <fcntl.h>
#include <unistd.h>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <cerrno>
#include <chrono>
#include <memory>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/TempFiles.h"
#include "ui/Dialogs.h"
#include "ui/Ulang.h"

namespace {

// The DOS file date of a local date-time: date in the high 16 bits, time in two-second units below.
int32_t FileDate(const QDateTime& now) {
    const QDate d = now.date();
    const QTime t = now.time();
    const uint32_t date = static_cast<uint32_t>(((d.year() - 1980) << 9) | (d.month() << 5) | d.day());
    const uint32_t time = static_cast<uint32_t>((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2));
    return static_cast<int32_t>((date << 16) | time);
}

int32_t TickCount() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
    return static_cast<int32_t>(static_cast<uint32_t>(ms));
}

}  // namespace

QString CreateUniqueTempFile() {
    std::filesystem::path dir;
    try {
        dir = platform::KxpFilesDir();
    } catch (const std::exception&) {
        VLOG_CAUGHT();
        return {};
    }
    for (int attempt = 0; attempt < 64; ++attempt) {
        const QString name = QString::number(FileDate(QDateTime::currentDateTime())) +
                             QString::number(platform::RandomUniform(0, 4999999)) +
                             QString::number(TickCount()) + QStringLiteral(".tmp");
        const std::filesystem::path path = dir / name.toStdString();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return QString::fromStdString(path.string());
        }
        if (errno != EEXIST) return {};
    }
    return {};
}

QString DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

int PasswordStrength(const QString& password) {
    if (password.size() <= 3) return 0;
    const bool isLong = password.size() > 16;
    bool upper = false, lower = false, digit = false, other = false;
    for (const char c : password.toUtf8()) {
        if (c >= 'A' && c <= 'Z') {
            upper = true;
        } else if (c >= 'a' && c <= 'z') {
            lower = true;
        } else if (c >= '0' && c <= '9') {
            digit = true;
        } else {
            other = true;
        }
    }
    return 2 * (int{upper} + int{lower} + int{digit} + int{other} + int{isLong});
}

int ReencodeAsJpeg(QImage& target, const QImage& source) {
    if (source.isNull()) return -1;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !source.save(&buffer, "JPEG")) return -1;
    QImage decoded;
    if (!decoded.loadFromData(bytes, "JPEG")) return -1;
    target = std::move(decoded);
    return 0;
}
