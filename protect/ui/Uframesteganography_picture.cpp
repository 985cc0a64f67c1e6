#include "protect/ui/Uframesteganography_picture.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "cipher/Zarnithbmp.h"
#include "platform/FileIo.h"
#include "protect/vault/BatchCommit.h"

namespace fs = std::filesystem;

namespace stegopicture {

namespace {

// The largest picture the toolkit may decode whole for a conversion (a 16384 x 16384 picture takes
// 1 GB as 32-bit pixels); a picture that claims more is refused instead of exhausting memory.
constexpr int kConversionLimitMb = 1100;
// Compressed BMPs are not sampled: the toolkit decodes them when they are no larger than its own
// limit for one picture.
constexpr int64_t kWholeDecodeBytes = int64_t{128} << 20;
// Rows up to this size are read whole for sampling; a wider one is read only where it is sampled.
constexpr int64_t kWholeRowBytes = int64_t{4} << 20;

uint32_t Le32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// Reads all n bytes at offset; false on a read error or a file that ends before.
bool ReadAt(int fd, int64_t offset, uint8_t* buf, size_t n) {
    return platform::ReadFullAt(fd, offset, buf, n) == static_cast<int64_t>(n);
}

// Reads n bytes at offset; the part past the end of the file is left zero. False on a read error.
bool ReadPadded(int fd, int64_t offset, uint8_t* buf, size_t n) {
    std::memset(buf, 0, n);
    return platform::ReadFullAt(fd, offset, buf, n) >= 0;
}

// The value of a bit field scaled to 0..255.
uint8_t Channel(uint32_t pixel, uint32_t mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const uint64_t max = mask >> shift;
    return static_cast<uint8_t>(uint64_t{(pixel & mask) >> shift} * 255u / max);
}

QSize Fit(int64_t width, int64_t height, QSize box) {
    const double scale = std::min({1.0, static_cast<double>(box.width()) / static_cast<double>(width),
                                   static_cast<double>(box.height()) / static_cast<double>(height)});
    return {
        static_cast<int>(std::max<int64_t>(1, static_cast<int64_t>(static_cast<double>(width) * scale))),
        static_cast<int>(std::max<int64_t>(1, static_cast<int64_t>(static_cast<double>(height) * scale)))};
}

}  // namespace

std::optional<BmpHeader> ReadBmpHeader(const fs::path& path) {
    platform::FileHandle fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid()) return std::nullopt;
    std::array<uint8_t, 14 + 124> head{};
    if (!ReadAt(fd.get(), 0, head.data(), 18)) return std::nullopt;
    if (head[0] != 'B' || head[1] != 'M') return std::nullopt;
    const uint32_t infoSize = Le32(&head[14]);
    const bool core = infoSize == 12;
    if (!core && (infoSize < 40 || infoSize > 124)) return std::nullopt;
    if (!ReadAt(fd.get(), 14, head.data() + 14, infoSize)) return std::nullopt;
    const uint8_t* info = &head[14];
    BmpHeader h;
    h.pixelOffset = Le32(&head[10]);
    int64_t rows = 0;
    if (core) {
        h.width = Le16(info + 4);
        rows = Le16(info + 6);
        h.bitsPerPixel = Le16(info + 10);
    } else {
        h.width = static_cast<int32_t>(Le32(info + 4));
        rows = static_cast<int32_t>(Le32(info + 8));
        h.bitsPerPixel = Le16(info + 14);
        h.compression = Le32(info + 16);
    }
    h.topDown = rows < 0;
    h.height = rows < 0 ? -rows : rows;
    if (h.width <= 0 || h.height <= 0 || h.width > (int64_t{1} << 30) || h.height > (int64_t{1} << 30))
        return std::nullopt;
    static constexpr int kDepths[] = {1, 4, 8, 16, 24, 32};
    if (std::find(std::begin(kDepths), std::end(kDepths), h.bitsPerPixel) == std::end(kDepths))
        return std::nullopt;
    int64_t after = 14 + infoSize;  // where the colour masks or the palette follow
    if (!core && (h.compression == 3 || h.compression == 6)) {
        if (infoSize >= 52) {
            for (int i = 0; i < 3; ++i) h.masks[i] = Le32(info + 40 + 4 * i);
            if (infoSize >= 56) h.masks[3] = Le32(info + 52);
        } else {
            std::array<uint8_t, 16> masks{};
            const size_t count = h.compression == 6 ? 16 : 12;
            if (!ReadAt(fd.get(), after, masks.data(), count)) return std::nullopt;
            for (size_t i = 0; i < count / 4; ++i) h.masks[i] = Le32(&masks[4 * i]);
            after += static_cast<int64_t>(count);
        }
    } else if (!core && h.compression == 0 && h.bitsPerPixel == 16) {
        h.masks[0] = 0x7C00;
        h.masks[1] = 0x03E0;
        h.masks[2] = 0x001F;
    } else if (!core && h.compression == 0 && h.bitsPerPixel == 32) {
        h.masks[0] = 0x00FF0000;
        h.masks[1] = 0x0000FF00;
        h.masks[2] = 0x000000FF;
    }
    // A colour profile, when the header says where it is (counted from the header's start).
    constexpr uint32_t kProfileEmbedded = 0x4D424544;  // "MBED"
    constexpr uint32_t kProfileLinked = 0x4C494E4B;    // "LINK"
    if (infoSize >= 124) {
        const uint32_t space = Le32(info + 56);
        if (space == kProfileEmbedded || space == kProfileLinked) {
            h.profileOffset = 14 + int64_t{Le32(info + 112)};
            h.profileBytes = Le32(info + 116);
        }
    }
    if (h.bitsPerPixel <= 8) {
        const uint32_t used = core ? 0 : Le32(info + 32);
        const uint32_t count = used == 0 || used > (1u << h.bitsPerPixel) ? 1u << h.bitsPerPixel : used;
        const size_t entry = core ? 3 : 4;
        std::vector<uint8_t> raw(count * entry);
        // A palette cut short by the pixels' start (or the file's end) leaves its last entries black.
        if (!ReadPadded(fd.get(), after, raw.data(), raw.size())) return std::nullopt;
        h.palette.resize(count);
        for (uint32_t i = 0; i < count; ++i) {
            const uint8_t* p = &raw[i * entry];
            h.palette[i] = qRgb(p[2], p[1], p[0]);
        }
    }
    return h;
}

bool CarriesHiddenFile(const BmpHeader& h) {
    const bool plain = h.compression == 0;
    const bool fields =
        (h.compression == 3 || h.compression == 6) && (h.bitsPerPixel == 16 || h.bitsPerPixel == 32);
    if (!plain && !fields) return false;
    if (h.pixelOffset > kStegoLeadIn) return false;
    return h.profileBytes == 0 || h.profileOffset + h.profileBytes <= kStegoLeadIn;
}

QImage SampledPreview(const fs::path& path, const BmpHeader& h, QSize box) {
    const bool fields = h.compression == 3 || h.compression == 6;
    if (!(h.compression == 0 || (fields && (h.bitsPerPixel == 16 || h.bitsPerPixel == 32)))) return {};
    if (box.isEmpty()) return {};
    platform::FileHandle fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid()) return {};
    const int64_t stride = (h.width * h.bitsPerPixel + 31) / 32 * 4;
    const QSize size = Fit(h.width, h.height, box);
    QImage preview(size, QImage::Format_RGB32);
    if (preview.isNull()) return {};
    // A row is read whole when it is of a usual size; a wider one only where it is sampled.
    const bool wholeRows = stride <= kWholeRowBytes;
    std::vector<uint8_t> row(static_cast<size_t>(wholeRows ? stride : 4));
    for (int y = 0; y < size.height(); ++y) {
        // The row in the middle of the band this preview row stands for.
        const int64_t sy = (2 * int64_t{y} + 1) * h.height / (2 * int64_t{size.height()});
        const int64_t stored = h.topDown ? sy : h.height - 1 - sy;
        const int64_t rowStart = h.pixelOffset + stored * stride;
        if (wholeRows && !ReadPadded(fd.get(), rowStart, row.data(), row.size())) return {};
        auto* out = reinterpret_cast<QRgb*>(preview.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int64_t sx = (2 * int64_t{x} + 1) * h.width / (2 * int64_t{size.width()});
            const int64_t bit = sx * h.bitsPerPixel;
            const uint8_t* p = row.data() + bit / 8;
            if (!wholeRows) {
                if (!ReadPadded(fd.get(), rowStart + bit / 8, row.data(), row.size())) return {};
                p = row.data();
            }
            switch (h.bitsPerPixel) {
                case 1:
                case 4:
                case 8: {
                    const int shift = 8 - h.bitsPerPixel - static_cast<int>(bit % 8);
                    const uint32_t index = (*p >> shift) & ((1u << h.bitsPerPixel) - 1);
                    out[x] = index < h.palette.size() ? h.palette[index] : qRgb(0, 0, 0);
                    break;
                }
                case 16: {
                    const uint32_t v = Le16(p);
                    out[x] = qRgb(Channel(v, h.masks[0]), Channel(v, h.masks[1]), Channel(v, h.masks[2]));
                    break;
                }
                case 24:
                    out[x] = qRgb(p[2], p[1], p[0]);
                    break;
                default: {
                    const uint32_t v = Le32(p);
                    out[x] = qRgb(Channel(v, h.masks[0]), Channel(v, h.masks[1]), Channel(v, h.masks[2]));
                    break;
                }
            }
        }
    }
    return preview;
}

Look LookAt(const QString& path, QSize box) {
    Look look;
    const fs::path file(path.toStdString());
    if (const auto header = ReadBmpHeader(file)) {
        look.readable = true;
        look.bmp = true;
        look.carries = CarriesHiddenFile(*header);
        look.preview = SampledPreview(file, *header, box);
        if (look.preview.isNull() && header->width * header->height * 4 <= kWholeDecodeBytes) {
            // Compressed rows: small enough for the toolkit to decode whole.
            QImageReader reader(path, "BMP");
            const QImage whole = reader.read();
            if (!whole.isNull())
                look.preview = whole.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        return look;
    }
    QImageReader reader(path);
    reader.setAutoTransform(false);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    // Formats that can decode straight to a smaller size do; the others decode whole under the
    // toolkit's own limit, then scale.
    if (size.isValid() && (size.width() > box.width() || size.height() > box.height()))
        reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio));
    const QImage picture = reader.read();
    if (picture.isNull()) return look;
    look.readable = true;
    look.preview = picture;
    return look;
}

QString ConvertToBmp(const QString& path) {
    const fs::path original(path.toStdString());
    const fs::path dir = original.parent_path().empty() ? fs::path(".") : original.parent_path();
    const std::string name = original.stem().string() + ".bmp";
    QImageReader reader(path);
    reader.setAutoTransform(false);
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(kConversionLimitMb);
    const QImage picture = reader.read();
    if (picture.isNull()) return QString();
    auto work = vault::BatchCommit::OpenSibling(dir / name);
    if (!work) return QString();
    {
        QFile out;
        if (!out.open(work->fd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) return QString();
        QImageWriter writer(&out, "BMP");
        if (!writer.write(picture) || !out.flush()) return QString();
    }
    if (::fsync(work->fd()) != 0 || !work->CloseFd()) return QString();
    // The copy must read back as the same picture before it is offered as the chosen one.
    const auto back = ReadBmpHeader(work->path());
    if (!back || back->width != picture.width() || back->height != picture.height()) return QString();
    fs::path placed;
    if (!vault::RenameNoReplace(work->path(), dir, name, placed)) return QString();
    work->Keep();
    (void)vault::SyncFolder(dir);
    return QString::fromStdString(placed.string());
}

}  // namespace stegopicture
