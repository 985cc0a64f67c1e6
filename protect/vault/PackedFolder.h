#pragma once
// The packed-folder format (KXF): a whole selection of folders and files in one plain file, so that
// it can be encrypted as one piece. "KXF" and a zero byte, then the root folder's content:
//   child count (int32), file count (int32),
//   each child folder: name length (int64), name bytes, the child's content (recursively),
//   each file: name length (int64), name bytes, data length (int64), data bytes.
// Little-endian; names are 8-bit text (UTF-8 here) without terminator.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "protect/vault/Uencdecoperation.h"
#include "protect/vault/VirtualFileTree.h"

namespace kxf {
inline constexpr char kMagic[4] = {'K', 'X', 'F', '\0'};
// Deepest folder nesting a packed file may carry; deeper ones are refused.
inline constexpr int kMaxDepth = 128;
// Longest name a packed file may carry (a file-system name is at most 255 bytes).
inline constexpr int64_t kMaxNameBytes = 4096;
}  // namespace kxf

// The first entry of root's tree that a packed file cannot carry so that UnpackFolder gives it back
// exactly: a disk entry the selection could not take in under its own name, a name that is not
// UTF-8, holds a '/' or '\\', or that the reader would change (see platform::SafeComponent), or a
// folder nested deeper than kxf::kMaxDepth. Its disk path (a file) or its path in the tree (a
// folder); nullopt when the whole tree can be packed.
std::optional<QString> UnpackableEntry(const TVirtualFileTree* root);

// Writes root's tree into target (created or replaced; the caller passes a fresh work file).
// currentName gets the file name about to be packed; percent counts files; cancel is polled
// between files and chunks. False, before target is opened, when UnpackableEntry finds an entry;
// false on any failure (a source missing, unreadable or shorter than it
// was measured, a write that did not complete, a cancel).
bool PackFolder(const std::filesystem::path& target, const TVirtualFileTree* root, SharedText* currentName,
                std::atomic<bool>* cancel, std::atomic<int32_t>* percent, int32_t totalFiles);

// Recreates the packed tree under destination. Clears cancel and percent at its start. Every count,
// length and name is checked against the bytes present; names become one safe component joined
// inside their folder; a folder that exists as a link or a file is refused. Each file appears only
// complete (written beside its target and renamed); an existing file of the same name is replaced.
// False on a damaged or hostile packed file, a cancel, or a write that failed; files completed
// before that stay.
bool UnpackFolder(const std::filesystem::path& packed, const std::filesystem::path& destination,
                  std::atomic<bool>* cancel, std::atomic<int32_t>* percent);
// The same from a stream (a pipe) of at most `bound` bytes, read to its end or to the first
// failure. cancel is only read and percent (may be null) only written.
bool UnpackFolderFrom(int fd, int64_t bound, const std::filesystem::path& destination,
                      const std::atomic<bool>* cancel, std::atomic<int32_t>* percent);
