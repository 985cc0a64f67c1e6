#pragma once
// The include rules between the layers, checked on the sources themselves. Each check returns one
// line per crossing ("file:line: include — why"), empty when the rule holds.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace layers {

struct Include {
    std::string name;
    bool angle = false;
    int line = 0;
};

// The #include lines of one file.
std::vector<Include> ReadIncludes(const std::filesystem::path& file);

// Every file under root/folder (when that folder exists; subfolders listed in skip left out)
// includes project headers only from the allowed folders: a top-level folder ("data") or a subfolder
// ("ui"), which allows what lies under it; "!protect/ui" forbids what lies under that even
// where a wider entry allows it. Its own folder counts only when listed.
std::vector<std::string> CheckFolder(const std::filesystem::path& root, const std::string& folder,
                                     const std::vector<std::string>& allowed,
                                     const std::vector<std::string>& skip = {});

// No project file outside the owners includes a header under prefix (a folder's private headers,
// e.g. "cipher/internal/"). Owners are folders relative to root ("cipher", "tests/cipher"); build
// and hidden folders are not looked at.
std::vector<std::string> CheckPrivateHeaders(const std::filesystem::path& root, const std::string& prefix,
                                             const std::vector<std::string>& owners);

struct Library {
    std::string name;
    std::vector<std::filesystem::path> sources;  // absolute
};

// The files a library's sources reach through project includes, the sources and their headers
// included.
std::set<std::filesystem::path> IncludeClosure(const std::filesystem::path& root, const Library& lib);

// No Qt header anywhere in the library's include closure, and no project header whose source file
// belongs to a library outside qtFreeSources (a Qt library's header may hide Qt behind a
// forward declaration).
std::vector<std::string> CheckQtFree(const std::filesystem::path& root, const Library& lib,
                                     const std::set<std::filesystem::path>& qtFreeSources);

// No header of the widgets module (by name, from widgetHeaders, or under "QtWidgets/") in the
// library's include closure.
std::vector<std::string> CheckNoWidgets(const std::filesystem::path& root, const Library& lib,
                                        const std::set<std::string>& widgetHeaders);

// Undefined or defined symbols of a built library or program that come from Qt, read with nm.
std::vector<std::string> QtSymbols(const std::filesystem::path& binary);
// Qt libraries a program loads, read with ldd.
std::vector<std::string> QtLibrariesLoaded(const std::filesystem::path& program);

}  // namespace layers
