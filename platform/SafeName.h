#pragma once
// Names that arrive from outside (a file, a picture, a vault, the network) become one harmless path
// component before they touch the filesystem.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The last component after '/' or '\\', without its invisible format characters (bidirectional
// controls, zero-width characters and the rest of Unicode category Cf), capped at 255 bytes (on a
// UTF-8 boundary). nullopt for "", ".", "..", a name holding NUL or another control character, or
// one that starts with ".velmorant-" (the prefix of the suite's own work files, which a sweep of
// stale work files removes). A name this returns unchanged is stored and read back as it is.
std::optional<std::string> SafeComponent(std::string_view name);

// Whether s is well-formed UTF-8 (no overlong form, surrogate or code point past U+10FFFF).
bool IsUtf8(std::string_view s);

// dir / SafeComponent(name), or nullopt when the name is refused.
std::optional<std::filesystem::path> JoinInside(const std::filesystem::path& dir, std::string_view name);

}  // namespace platform
