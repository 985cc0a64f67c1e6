#pragma once
// The runtime's text conversions. User-visible and wire text is QString (UTF-16); texts handed to
// the engines as 8-bit strings (passwords, credentials) are UTF-8.
#include <QString>
#include <string>
#include <string_view>

namespace platform {

std::string ToEightBit(const QString& text);
QString FromEightBit(std::string_view bytes);

// ASCII-only case folding: letters a-z / A-Z change, everything else (including non-ASCII) stays.
std::string AsciiUpper(std::string_view s);
QString AsciiUpper(const QString& s);
QString AsciiLower(const QString& s);

}  // namespace platform
