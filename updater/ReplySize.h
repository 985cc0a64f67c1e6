#pragma once
// Reads the byte count out of the endpoint's reply line: a JSON object whose first top-level member
// "Size" holds a decimal integer, as a JSON number or a JSON string of digits.
#include <cstdint>
#include <optional>
#include <string_view>

namespace updater {

// Largest download accepted; a new main program is far smaller, and a larger count is a broken reply.
inline constexpr int64_t kMaxDownloadSize = int64_t{1} << 30;

// The size, or nothing when the line is no JSON object, has no "Size", or its value is not a whole
// decimal number in 0..kMaxDownloadSize.
std::optional<int64_t> ParseReplySize(std::string_view line);

}  // namespace updater
