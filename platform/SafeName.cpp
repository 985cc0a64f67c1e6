#include "platform/SafeName.h"

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

// The invisible format characters (Unicode category Cf): bidirectional controls, zero-width
// characters, the byte-order mark, tags. Shown in a name they can make "invoice\u202Efdp.sh" read
// as "invoicehs.pdf". The two joiners (U+200C, U+200D) stay: several scripts and emoji sequences
// are written with them, and they change no order.
struct Range {
    char32_t first, last;
};
constexpr Range kFormat[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200B},   {0x200E, 0x200F},
    {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},
    {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
    {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
};

bool IsFormat(char32_t c) {
    const auto* it = std::upper_bound(std::begin(kFormat), std::end(kFormat), c,
                                      [](char32_t v, const Range& r) { return v < r.first; });
    return it != std::begin(kFormat) && c <= std::prev(it)->last;
}

// The length of the well-formed UTF-8 sequence at s[i] and its code point; 0 when there is none.
size_t Decode(std::string_view s, size_t i, char32_t& c) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = b(i);
    size_t n = 0;
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        c = lead & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b(i + k) & 0x3F);
    }
    const char32_t least = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

bool IsUtf8(std::string_view s) {
    char32_t c = 0;
    for (size_t i = 0; i < s.size();) {
        const size_t n = Decode(s, i, c);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::optional<std::string> SafeComponent(std::string_view name) {
    const size_t cut = name.find_last_of("/\\");
    const std::string_view last = cut == std::string_view::npos ? name : name.substr(cut + 1);
    for (const unsigned char c : last)
        if (c < 0x20 || c == 0x7f) return std::nullopt;
    // Format characters are dropped; bytes that are not UTF-8 stay as they are.
    std::string base;
    base.reserve(last.size());
    for (size_t i = 0; i < last.size();) {
        char32_t c = 0;
        const size_t n = Decode(last, i, c);
        if (n == 0) {
            base.push_back(last[i++]);
            continue;
        }
        if (!IsFormat(c)) base.append(last.substr(i, n));
        i += n;
    }
    if (base.size() > 255) {
        size_t n = 255;
        // Do not split a UTF-8 sequence: back up over continuation bytes.
        while (n > 0 && (static_cast<unsigned char>(base[n]) & 0xC0) == 0x80) --n;
        base.resize(n);
    }
    if (base.empty() || base == "." || base == "..") return std::nullopt;
    // The prefix of our own work files: a file under such a name could be taken for a stale one.
    if (base.rfind(".velmorant-", 0) == 0) return std::nullopt;
    return base;
}

std::optional<std::filesystem::path> JoinInside(const std::filesystem::path& dir, std::string_view name) {
    const auto safe = SafeComponent(name);
    if (!safe) return std::nullopt;
    return dir / *safe;
}

}  // namespace platform
