#include "data/Pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <limits>
#include <stdexcept>

namespace pictures {

std::vector<uint8_t> Encode(const QImage& picture, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, format))
        throw std::runtime_error("the picture cannot be encoded");
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

QImage Decode(std::span<const uint8_t> bytes, int maxSide) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return QImage();
    // The reader works on the caller's bytes without copying them.
    QByteArray view = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&view);
    if (!buffer.open(QIODevice::ReadOnly)) return QImage();
    QImageReader reader(&buffer);
    if (maxSide > 0) {
        const QSize size = reader.size();
        if (!size.isValid() || size.width() <= 0 || size.height() <= 0 || size.width() > maxSide ||
            size.height() > maxSide)
            return QImage();
    }
    QImage image;
    if (!reader.read(&image)) return QImage();
    return image;
}

}  // namespace pictures
