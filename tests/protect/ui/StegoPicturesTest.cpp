// Which pictures the picture screen hides in: a BMP whose pixels are coded (run-length rows, an
// embedded JPEG or PNG) or whose other parts lie where hiding writes is refused and left as it was,
// while every plain layout keeps hiding and extracting; a picture too small to carry anything says
// so instead of showing a negative size.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "cipher/Zarnithbmp.h"
#include "protect/ui/Uframesteganography.h"
#include "protect/ui/Uframesteganography_picture.h"
#include "tests/protect/ui/ScreenFixture.h"
#include "tests/protect/ui/StegoFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/TestSupport.h"
#include "ui/Ulang.h"

namespace fs = std::filesystem;

namespace {

using namespace stegotest_ui;
using testsupport::Control;

class StegoPictures : public StegoScreen {};

// The same screen in the main window, whose message is shown over it.
class StegoPicturesInMainWindow : public StegoScreen {
  protected:
    StegoPicturesInMainWindow() { onMainWindow = true; }
};

void Set32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A BMP's 14-byte file header and 40-byte info header, with its palette, for pixels coded as
// compression says; the coded pixels follow.
std::vector<uint8_t> CodedBmp(int w, int h, int bitsPerPixel, uint32_t compression,
                              const std::vector<uint8_t>& coded) {
    const uint32_t colours = bitsPerPixel <= 8 ? 1u << bitsPerPixel : 0;
    const size_t header = 54 + 4 * colours;
    // Made whole at once: GCC 12 at -O3 takes an insert at the end for a copy out of bounds.
    std::vector<uint8_t> b(header + coded.size(), 0);
    b[0] = 'B';
    b[1] = 'M';
    Set32(b, 10, static_cast<uint32_t>(header));
    Set32(b, 14, 40);
    Set32(b, 18, static_cast<uint32_t>(w));
    Set32(b, 22, static_cast<uint32_t>(h));
    b[26] = 1;
    b[28] = static_cast<uint8_t>(bitsPerPixel);
    Set32(b, 30, compression);
    Set32(b, 34, static_cast<uint32_t>(coded.size()));
    Set32(b, 46, colours);
    for (uint32_t i = 0; i < colours; ++i) {
        b[54 + 4 * i] = static_cast<uint8_t>(i * 37);
        b[55 + 4 * i] = static_cast<uint8_t>(i * 91);
        b[56 + 4 * i] = static_cast<uint8_t>(255 - i * 53);
    }
    std::copy(coded.begin(), coded.end(), b.begin() + static_cast<std::ptrdiff_t>(header));
    Set32(b, 2, static_cast<uint32_t>(b.size()));
    return b;
}

// Run-length coded rows: every pixel a run of its own (8 bits) or every two pixels one run (4 bits),
// so the file is as large as a plain one would be.
std::vector<uint8_t> RleBmp(int w, int h, int bitsPerPixel) {
    std::vector<uint8_t> coded;
    const auto noise = testsupport::PatternBytes(static_cast<size_t>(w) * h, 11);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; x += bitsPerPixel == 8 ? 1 : 2) {
            const uint8_t v = noise[static_cast<size_t>(y) * w + x];
            coded.push_back(bitsPerPixel == 8 ? 1 : 2);
            coded.push_back(bitsPerPixel == 8 ? v : static_cast<uint8_t>((v & 0x0F) * 0x11));
        }
        coded.push_back(0);
        coded.push_back(y + 1 == h ? 1 : 0);  // end of the picture, or of the line
    }
    return CodedBmp(w, h, bitsPerPixel, bitsPerPixel == 8 ? 1 : 2, coded);
}

// A picture of another format carried whole as the BMP's pixels (compression 4 JPEG, 5 PNG).
std::vector<uint8_t> EmbeddedBmp(const char* format) {
    QImage image(400, 300, QImage::Format_RGB888);
    const auto noise = testsupport::PatternBytes(400 * 300 * 3, 5);
    for (int y = 0; y < 300; ++y) std::copy_n(noise.data() + y * 1200, 1200, image.scanLine(y));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    std::vector<uint8_t> coded(bytes.begin(), bytes.end());
    coded.resize(std::max<size_t>(coded.size(), 200000));  // what follows the picture's end is not read
    return CodedBmp(400, 300, 0, std::string(format) == "JPEG" ? 4 : 5, coded);
}

// A plain BMP with n bytes between its headers and its pixels.
std::vector<uint8_t> WithGap(std::vector<uint8_t> b, size_t n) {
    const uint32_t offset = b[10] | b[11] << 8 | b[12] << 16 | static_cast<uint32_t>(b[13]) << 24;
    b.insert(b.begin() + offset, n, uint8_t{0x5A});
    Set32(b, 10, offset + static_cast<uint32_t>(n));
    Set32(b, 2, static_cast<uint32_t>(b.size()));
    return b;
}

// A BMP with a 124-byte header whose colour profile of n bytes lies just after the headers (before the
// pixels) or after the pixels.
std::vector<uint8_t> WithProfile(std::vector<uint8_t> b, size_t n, bool beforePixels) {
    const auto offset = static_cast<size_t>(b[10] | b[11] << 8 | b[12] << 16);
    const std::vector<uint8_t> profile = testsupport::PatternBytes(n, 3);
    Set32(b, 14 + 56, 0x4D424544);  // "MBED"
    if (beforePixels) {
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(offset), profile.begin(), profile.end());
        Set32(b, 10, static_cast<uint32_t>(offset + n));
        Set32(b, 14 + 112, static_cast<uint32_t>(offset - 14));
    } else {
        Set32(b, 14 + 112, static_cast<uint32_t>(b.size() - 14));
        b.insert(b.end(), profile.begin(), profile.end());
    }
    Set32(b, 14 + 116, static_cast<uint32_t>(n));
    Set32(b, 2, static_cast<uint32_t>(b.size()));
    return b;
}

const BmpLayout kPlain24{"24 bits", 24, 0, 40, false, {}};
const BmpLayout kV5{"24 bits, v5 header", 24, 0, 124, false, {}};

// Every BMP whose pixels hiding cannot carry without destroying the picture is refused with the
// unsupported-format message, when chosen and when the button is pressed, and left byte for byte;
// it can still be chosen to extract from.
TEST_F(StegoPictures, CodedPixelsAreRefusedAndLeftAsTheyWere) {
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"8-bit run-length rows", RleBmp(400, 300, 8)},
        {"4-bit run-length rows", RleBmp(400, 300, 4)},
        {"an embedded JPEG", EmbeddedBmp("JPEG")},
        {"an embedded PNG", EmbeddedBmp("PNG")},
        {"pixels that start past the bytes hiding keeps", WithGap(HandBmp(kPlain24, 200, 200), kStegoLeadIn)},
        {"a colour profile after the pixels", WithProfile(HandBmp(kV5, 200, 200), 3000, false)},
    };
    const fs::path secret = MakeFile(work / "secret.txt", 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(c.bytes.size(), 80000u) << "large enough for the file";
        const fs::path folder = work / c.what;
        const fs::path picture = folder / "cover.bmp";
        fs::create_directories(folder);
        testsupport::WriteFile(picture, c.bytes);
        frame->SetHideMode();
        ChooseFile(secret);
        ChooseImage(picture);
        EXPECT_EQ(TakeMessage(), T(":error_image_not_supported:"));
        EXPECT_EQ(Run(), T(":error_image_not_supported:"));
        EXPECT_EQ(testsupport::ReadFile(picture), c.bytes);
        EXPECT_EQ(testsupport::ListDir(folder).size(), 1u) << "nothing left beside the picture";
    }
    // The run-length rows read in extract mode: nothing is said of them there.
    frame->SetExtractMode();
    ChooseImage(work / "8-bit run-length rows" / "cover.bmp");
    EXPECT_EQ(TakeMessage(), "");
    EXPECT_EQ(frame->ImagePath(), Q(work / "8-bit run-length rows" / "cover.bmp"));
}

// Every plain layout keeps hiding and extracting: the headers stay as they were, the picture reads as
// before (24 and 32 bits: no colour moves by more than its lowest bit) and the file comes back whole.
TEST_F(StegoPictures, PlainLayoutsHideAndExtract) {
    const struct {
        BmpLayout layout;
        std::vector<uint8_t> (*shape)(std::vector<uint8_t>);
    } cases[] = {
        {{"24 bits, bottom-up", 24, 0, 40, false, {}}, nullptr},
        {{"24 bits, top-down", 24, 0, 40, true, {}}, nullptr},
        {{"32 bits", 32, 0, 40, false, {}}, nullptr},
        {{"32 bits, masks in a v4 header, top-down", 32, 3, 108, true, {0xFF000000u, 0xFF0000u, 0xFF00u}},
         nullptr},
        {{"16 bits, 5-5-5", 16, 0, 40, false, {}}, nullptr},
        {{"16 bits, 5-6-5 masks", 16, 3, 40, false, {0xF800u, 0x07E0u, 0x001Fu}}, nullptr},
        {{"24 bits, v5 header with its profile before the pixels", 24, 0, 124, false, {}},
         [](std::vector<uint8_t> b) { return WithProfile(std::move(b), 600, true); }},
    };
    const std::vector<uint8_t> secret = testsupport::PatternBytes(700, 9);
    testsupport::WriteFile(work / "notes.txt", secret);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout.what);
        const fs::path folder = work / c.layout.what;
        fs::create_directories(folder);
        std::vector<uint8_t> bytes = HandBmp(c.layout, 400, 300);
        if (c.shape != nullptr) bytes = c.shape(std::move(bytes));
        const fs::path picture = folder / "cover.bmp";
        testsupport::WriteFile(picture, bytes);
        const QImage before(Q(picture));
        ASSERT_FALSE(before.isNull());

        frame->SetHideMode();
        ChooseFile(work / "notes.txt");
        ChooseImage(picture);
        ASSERT_EQ(TakeMessage(), "");
        ASSERT_EQ(Run(), T(":steganography_successfull:"));
        const std::vector<uint8_t> after = testsupport::ReadFile(picture);
        ASSERT_EQ(after.size(), bytes.size());
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + kStegoLeadIn, after.begin()));
        EXPECT_NE(after, bytes);
        const QImage shown(Q(picture));
        ASSERT_EQ(shown.size(), before.size());
        if (c.layout.bitsPerPixel != 16) {
            int worst = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x) {
                    const QRgb a = before.pixel(x, y), b = shown.pixel(x, y);
                    worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b))});
                }
            EXPECT_LE(worst, 1);
        }

        frame->SetExtractMode();
        ChooseImage(picture);
        const fs::path out = folder / "back";
        ChooseFile(out);
        EXPECT_EQ(Run(), T(":successfull_extraction:"));
        EXPECT_EQ(testsupport::ReadFile(fs::path(out) += ".txt"), secret);
    }
}

// A picture that can carry nothing at all (40 x 30 and 100 x 60, a few KB each) says so, in words and
// without a size, whether it is chosen before or after the file, and is not kept; the file stays
// chosen. A photo converted into such a picture is kept as it was.
TEST_F(StegoPictures, APictureThatCarriesNothingSaysSo) {
    const QString holdsNothing = T(":stegano_image_holds_nothing:");
    EXPECT_FALSE(holdsNothing.startsWith(QLatin1Char(':')));
    const fs::path file = MakeFile(work / "letter.txt", 10);
    for (const QSize size : {QSize(40, 30), QSize(100, 60)}) {
        SCOPED_TRACE(size.width());
        const std::string name = std::to_string(size.width()) + "x" + std::to_string(size.height());
        const fs::path bmp = MakePicture(work / (name + ".bmp"), size.width(), size.height());
        ASSERT_LT(fs::file_size(bmp), 80000u);
        // Chosen first, then after the file.
        frame->SetHideMode();
        ChooseImage(bmp);
        EXPECT_EQ(TakeMessage(), holdsNothing);
        EXPECT_EQ(frame->ImagePath(), "");
        ChooseFile(file);
        ChooseImage(bmp);
        const QString message = TakeMessage();
        EXPECT_EQ(message, holdsNothing);
        EXPECT_FALSE(message.contains(QLatin1Char('-')));
        EXPECT_EQ(frame->ImagePath(), "");
        EXPECT_EQ(frame->FilePath(), Q(file));
        EXPECT_EQ(Run(), "") << "nothing to hide in";

        const fs::path png =
            MakePicture(work / "png" / (name + ".png"), size.width(), size.height(), 0, "PNG");
        const auto pngBytes = testsupport::ReadFile(png);
        ChooseImage(png);
        EXPECT_EQ(TakeMessage(), holdsNothing);
        EXPECT_EQ(frame->ImagePath(), "");
        EXPECT_EQ(testsupport::ReadFile(png), pngBytes);
    }
    // The smallest picture that carries anything: an empty file, not one byte (whose refusal gives
    // its largest size as 0 KB, never below).
    const fs::path least = MakePicture(work / "least.bmp", 100, 100, 80000);
    ChooseFile(MakeFile(work / "one.txt", 1));
    ChooseImage(least);
    EXPECT_EQ(TakeMessage(), T(":stegano_oversize_file:") + " \n0 KB");
    ChooseFile(MakeFile(work / "empty.txt", 0));
    ChooseImage(least);
    EXPECT_EQ(TakeMessage(), "");
    EXPECT_EQ(frame->ImagePath(), Q(least));
}

// The message over the main window in English, Spanish and Japanese: one line of words, in full.
TEST_F(StegoPicturesInMainWindow, Screenshots) {
    const fs::path tiny = MakePicture(work / "tiny.bmp", 40, 30);
    const fs::path rle = work / "rle.bmp";
    testsupport::WriteFile(rle, RleBmp(400, 300, 8));
    for (const char* code : {"EN", "ES", "JP"}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(lang::SetActiveLanguage(code));
        ChooseImage(tiny);
        Pump(30);
        SaveScreenshot(Window(), std::string("stego_holds_nothing_") + code);
        EXPECT_EQ(TakeMessage(), T(":stegano_image_holds_nothing:"));
        ChooseImage(rle);
        Pump(30);
        SaveScreenshot(Window(), std::string("stego_coded_refused_") + code);
        EXPECT_EQ(TakeMessage(), T(":error_image_not_supported:"));
    }
    lang::SetActiveLanguage("EN");
}

}  // namespace
