#pragma once
// The picture screen's look at a chosen picture, without the toolkit's whole-picture decode: a BMP's
// header is read for what the checks need, and its preview is sampled from a few of its rows, so a
// picture of any size the engine takes (16384 x 16384 is 805 MB) is looked at in bounded memory and
// time. Other formats are read by the toolkit, a scaled preview only. Every call here may run off the
// GUI thread.
#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace stegopicture {

// What a BMP's headers say about its pixels.
struct BmpHeader {
    int64_t width = 0;
    int64_t height = 0;  // rows, whichever way they are stored
    bool topDown = false;
    int bitsPerPixel = 0;
    uint32_t compression = 0;  // 0 plain, 3 or 6 bit fields; others are not sampled
    int64_t pixelOffset = 0;
    uint32_t masks[4] = {};  // red, green, blue, alpha for bit fields
    std::vector<uint32_t> palette;
    // A colour profile carried in the file (embedded, or the name of a linked one): where it lies and
    // how long it is; 0 bytes when there is none.
    int64_t profileOffset = 0;
    int64_t profileBytes = 0;
};

// The headers of a BMP file; nullopt when the file is no BMP (by its content, whatever its name)
// or its headers cannot be read.
std::optional<BmpHeader> ReadBmpHeader(const std::filesystem::path& path);

// Whether a file can be hidden in this BMP without damaging the picture: its pixels are stored as
// plain rows, which hiding changes by their lowest bits only (run-length coded rows, an embedded JPEG
// or PNG, or any other coding would be destroyed), and everything else the picture needs (headers,
// palette, a colour profile) lies before the bytes that hiding may change.
bool CarriesHiddenFile(const BmpHeader& header);

// What the screen shows of a chosen picture.
struct Look {
    bool readable = false;  // a BMP whose headers read, or a picture the toolkit decodes
    bool bmp = false;       // a BMP by its content
    bool carries = false;   // a BMP that can carry a hidden file (CarriesHiddenFile)
    QImage preview;         // fits the box; null when none could be made (the picture is still taken)
};

// Looks at the picture at path: a BMP by its headers and a sampled preview that fits box; another
// format by the toolkit's reader, scaled to fit box as it decodes where the format allows.
Look LookAt(const QString& path, QSize box);

// A preview of a BMP that fits box, from at most box.height() of its rows, never the whole picture;
// null when its pixel layout is one this does not sample (compressed rows).
QImage SampledPreview(const std::filesystem::path& path, const BmpHeader& header, QSize box);

// Converts the picture at path to a BMP beside it, named after it: "name.bmp", or when that name is
// taken the first free "name (2).bmp", "name (3).bmp", ... An existing file is never replaced, not
// even one that appears while the copy is written, and the original is left as it is: the copy is
// placed only once it is complete and reads back as the same size of picture. "" when no copy could
// be made.
QString ConvertToBmp(const QString& path);

}  // namespace stegopicture
