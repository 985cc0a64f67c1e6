#pragma once
// What the picture screen's tests share: the screen on a test host of its own with its dialogs
// answered and its questions recorded, and BMP pictures written byte by byte in any layout.
#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "protect/ui/Uframesteganography.h"
#include "tests/protect/ui/ScreenFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TestSupport.h"

namespace stegotest_ui {

namespace fs = std::filesystem;

// Clicks the screen's button of that name, as a user's click does.
inline void Press(QWidget* screen, const char* button) {
    testsupport::Control<QPushButton>(screen, button)->click();
}

// The screen on a test host of its own.
class StegoScreen : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        if (HasFatalFailure()) return;
        frame = Stego();
        ShowScreen(frame, "rctOptionSteganoHide");
        frame->SetHideMode();
        scripted->AnswerQuestionsWith([this](const QString& message) {
            questions << message;
            return convertAnswer;
        });
    }

    // A picture that decodes, padded with zero bytes to exactly size bytes when size is given.
    fs::path MakePicture(const fs::path& p, int width, int height, int64_t size = 0,
                         const char* format = "BMP") {
        fs::create_directories(p.parent_path());
        QImage image(width, height, QImage::Format_RGB888);
        const auto noise = testsupport::PatternBytes(static_cast<size_t>(width) * height * 3, 7);
        for (int y = 0; y < height; ++y)
            std::memcpy(image.scanLine(y), noise.data() + static_cast<size_t>(y) * width * 3, width * 3);
        EXPECT_TRUE(image.save(Q(p), format));
        if (size > 0) {
            EXPECT_LE(static_cast<int64_t>(fs::file_size(p)), size);
            fs::resize_file(p, static_cast<uintmax_t>(size));
        }
        return p;
    }

    void ChooseImage(const fs::path& p) {
        dialogAnswers.push_back({Q(p)});
        Press(frame, "btnSearchImg");
        EXPECT_TRUE(testsupport::PumpUntil([this] { return !frame->Looking(); }, kJobLimit));
    }
    void ChooseFile(const fs::path& p) {
        dialogAnswers.push_back({Q(p)});
        Press(frame, "btnSearchFile");
    }
    QString Run() {
        Press(frame, "btnEsteOperar");
        EXPECT_TRUE(testsupport::PumpUntil([this] { return !frame->Running(); }, kJobLimit));
        return TakeMessage();
    }

    TframeSteganography* frame = nullptr;
    QStringList questions;
    bool convertAnswer = true;
};

// A BMP written byte by byte: w x h pixels in four quadrants (from the top: red, green / blue, white;
// a 1-bit picture alternates red and green), in the layout of the case.
struct BmpLayout {
    const char* what;
    int bitsPerPixel;
    uint32_t compression;  // 0 plain, 3 bit fields
    uint32_t infoSize;     // 12 (core), 40, 108
    bool topDown;
    uint32_t masks[3];  // red, green, blue, for bit fields
};

inline void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

inline const QRgb kQuadrants[4] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};

// The quadrant's colour as a test expects it from the picture.
inline QRgb QuadrantColour(const BmpLayout& l, int quadrant) {
    return kQuadrants[l.bitsPerPixel == 1 ? quadrant & 1 : quadrant];
}

inline std::vector<uint8_t> HandBmp(const BmpLayout& l, int w, int h) {
    const bool core = l.infoSize == 12;
    const bool fields = l.compression == 3;
    const uint32_t paletteCount = l.bitsPerPixel <= 8 ? (l.bitsPerPixel == 1 ? 2 : 4) : 0;
    std::vector<uint8_t> info;
    Put32(info, l.infoSize);
    if (core) {
        Put16(info, static_cast<uint32_t>(w));
        Put16(info, static_cast<uint32_t>(h));
        Put16(info, 1);
        Put16(info, static_cast<uint32_t>(l.bitsPerPixel));
    } else {
        Put32(info, static_cast<uint32_t>(w));
        Put32(info, static_cast<uint32_t>(l.topDown ? -h : h));
        Put16(info, 1);
        Put16(info, static_cast<uint32_t>(l.bitsPerPixel));
        Put32(info, l.compression);
        for (int i = 0; i < 2; ++i) Put32(info, 0);  // image size, x resolution
        Put32(info, 0);                              // y resolution
        Put32(info, paletteCount);                   // colours used
        Put32(info, 0);
        if (l.infoSize >= 108) {
            for (uint32_t m : l.masks) Put32(info, m);
            while (info.size() < l.infoSize) info.push_back(0);
        }
    }
    if (fields && l.infoSize == 40)
        for (uint32_t m : l.masks) Put32(info, m);
    for (uint32_t i = 0; i < paletteCount; ++i) {
        const QRgb c = kQuadrants[i];
        info.push_back(static_cast<uint8_t>(qBlue(c)));
        info.push_back(static_cast<uint8_t>(qGreen(c)));
        info.push_back(static_cast<uint8_t>(qRed(c)));
        if (!core) info.push_back(0);
    }
    const size_t stride = (static_cast<size_t>(w) * l.bitsPerPixel + 31) / 32 * 4;
    std::vector<uint8_t> pixels(stride * static_cast<size_t>(h), 0);
    const auto scale = [](uint32_t value, uint32_t mask) {
        if (mask == 0) return 0u;
        const int shift = std::countr_zero(mask);
        return ((value * (mask >> shift) + 127) / 255) << shift;
    };
    for (int y = 0; y < h; ++y) {
        uint8_t* row = pixels.data() + stride * static_cast<size_t>(l.topDown ? y : h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const int quadrant = (y < h / 2 ? 0 : 2) + (x < w / 2 ? 0 : 1);
            const QRgb c = kQuadrants[quadrant];
            switch (l.bitsPerPixel) {
                case 1:
                    row[x / 8] |= static_cast<uint8_t>((quadrant & 1) << (7 - x % 8));
                    break;
                case 4:
                    row[x / 2] |= static_cast<uint8_t>(quadrant << (x % 2 ? 0 : 4));
                    break;
                case 8:
                    row[x] = static_cast<uint8_t>(quadrant);
                    break;
                case 24:
                    row[3 * x] = static_cast<uint8_t>(qBlue(c));
                    row[3 * x + 1] = static_cast<uint8_t>(qGreen(c));
                    row[3 * x + 2] = static_cast<uint8_t>(qRed(c));
                    break;
                default: {
                    const uint32_t m[3] = {fields ? l.masks[0] : 0x7C00u, fields ? l.masks[1] : 0x03E0u,
                                           fields ? l.masks[2] : 0x001Fu};
                    const uint32_t m32[3] = {fields ? l.masks[0] : 0xFF0000u, fields ? l.masks[1] : 0xFF00u,
                                             fields ? l.masks[2] : 0xFFu};
                    const uint32_t* mk = l.bitsPerPixel == 16 ? m : m32;
                    const uint32_t v =
                        scale(qRed(c), mk[0]) | scale(qGreen(c), mk[1]) | scale(qBlue(c), mk[2]);
                    for (int b = 0; b < l.bitsPerPixel / 8; ++b)
                        row[x * l.bitsPerPixel / 8 + b] = static_cast<uint8_t>(v >> (8 * b));
                }
            }
        }
    }
    std::vector<uint8_t> out{'B', 'M'};
    Put32(out, static_cast<uint32_t>(14 + info.size() + pixels.size()));
    Put32(out, 0);
    Put32(out, static_cast<uint32_t>(14 + info.size()));
    out.insert(out.end(), info.begin(), info.end());
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

}  // namespace stegotest_ui
