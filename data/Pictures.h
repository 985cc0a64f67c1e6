#pragma once
// Pictures as bytes: the one encoder of the module (PNG for the store and the profile picture, JPEG
// for the registration) and the one decoder, which can bound the picture's size before any pixel
// is decoded.
#include <QImage>
#include <cstdint>
#include <span>
#include <vector>

namespace pictures {

// The picture in format ("PNG", "JPG"). Throws std::runtime_error for a null picture or when it
// cannot be encoded.
std::vector<uint8_t> Encode(const QImage& picture, const char* format);

// The picture in the bytes, whatever its format. A null QImage for empty or unreadable bytes, and,
// when maxSide > 0, for a picture with a side longer than maxSide.
QImage Decode(std::span<const uint8_t> bytes, int maxSide = 0);

}  // namespace pictures
