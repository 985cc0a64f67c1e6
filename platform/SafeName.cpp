#include "platform/SafeName.h"

namespace platform {

std::optional<std::string> SafeComponent(std::string_view name) {
    const size_t cut = name.find_last_of("/\\");
    std::string_view base = cut == std::string_view::npos ? name : name.substr(cut + 1);
    for (const unsigned char c : base)
        if (c < 0x20 || c == 0x7f) return std::nullopt;
    if (base.size() > 255) {
        size_t n = 255;
        // Do not split a UTF-8 sequence: back up over continuation bytes.
        while (n > 0 && (static_cast<unsigned char>(base[n]) & 0xC0) == 0x80) --n;
        base = base.substr(0, n);
    }
    if (base.empty() || base == "." || base == "..") return std::nullopt;
    // The prefix of our own work files: a file under such a name could be taken for a stale one.
    if (base.rfind(".velmorant-", 0) == 0) return std::nullopt;
    return std::string(base);
}

std::optional<std::filesystem::path> JoinInside(const std::filesystem::path& dir, std::string_view name) {
    const auto safe = SafeComponent(name);
    if (!safe) return std::nullopt;
    return dir / *safe;
}

}  // namespace platform
