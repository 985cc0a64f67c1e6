#pragma once
// The packed-folder format (KXF): a whole selection of folders and files in one plain file, so that
// it can be encrypted as one piece. "KXF" and a zero byte, then the root folder's content:
//   child count (int32), file count (int32),
//   each child folder: name length (int64), name bytes, the child's content (recursively),
//   each file: name length (int64), name bytes, data length (int64), data bytes.
// Little-endian; names are 8-bit text (UTF-8 here) without terminator.
#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "protect/vault/BatchCommit.h"
#include "protect/vault/Uencdecoperation.h"
#include "protect/vault/VirtualFileTree.h"

namespace kxf {
inline constexpr char kMagic[4] = {'K', 'X', 'F', '\0'};
// Deepest folder nesting a packed file may carry; deeper ones are refused.
inline constexpr int kMaxDepth = 128;
// Longest name a packed file may carry (a file-system name is at most 255 bytes).
inline constexpr int64_t kMaxNameBytes = 4096;
// The name an encrypted packed file records for its plaintext (the unpacker never uses it).
inline constexpr char kPlainName[] = "packed-folder";
}  // namespace kxf

// The first entry of root's tree that a packed file cannot carry so that UnpackFolder gives it back
// exactly: a disk entry the selection could not take in under its own name, a name that is not
// UTF-8, holds a '/' or '\\', or that the reader would change (see platform::SafeComponent), or a
// folder nested deeper than kxf::kMaxDepth. Its disk path (a file) or its path in the tree (a
// folder); nullopt when the whole tree can be packed.
std::optional<QString> UnpackableEntry(const TVirtualFileTree* root);
// Every such entry, in the same order (at most limit of them), a disk path with its bytes as they
// are; a folder refused for itself is not looked into.
std::vector<std::filesystem::path> UnpackableEntries(const TVirtualFileTree* root, size_t limit = SIZE_MAX);

// A packed file's bytes, made in order as they are asked for and never written anywhere: the
// one-file encryption streams them straight into the cipher. Measure fixes the layout (names and the
// sources' sizes), hence Size; Read then hands the bytes over, reading each source when its data is
// reached. A source that vanished, is no longer a regular file or changed size since Measure fails
// the read, as does a cancel. currentName gets the file name whose data begins; percent (may be null)
// counts files begun out of totalFiles.
class PackStream {
  public:
    PackStream(const TVirtualFileTree* root, SharedText* currentName, const std::atomic<bool>* cancel,
               std::atomic<int32_t>* percent, int32_t totalFiles);
    ~PackStream();
    PackStream(const PackStream&) = delete;
    PackStream& operator=(const PackStream&) = delete;

    // False when UnpackableEntry finds an entry or a source cannot be measured as a regular file.
    bool Measure();
    // The packed file's exact length (after a successful Measure).
    int64_t Size() const { return size_; }
    // Fills up to n bytes and returns how many (fewer only at the end); 0 at the end and -1 on a
    // failure, after which every call fails.
    int64_t Read(uint8_t* p, int64_t n);
    // After a failed Read: the source that could not be read (and why), or that changed while it was
    // read (its size, modification time or identity no longer what was read): Changed().
    const vault::Failure& LastFailure() const { return failure_; }
    const std::filesystem::path& Changed() const { return changed_; }

  private:
    struct Source {
        std::filesystem::path path;
        int64_t size = 0;
    };
    // Layout bytes (counts, names, lengths) followed by one source's data, or by nothing (source -1).
    struct Piece {
        std::string layout;
        int64_t source = -1;
    };
    bool Open(const Source& s);
    // Whether the source in hand, read to its end, is still the file that was opened.
    bool StillSame();
    int64_t ReadData(uint8_t* p, int64_t n);

    const TVirtualFileTree* root_;
    SharedText* currentName_;
    const std::atomic<bool>* cancel_;
    std::atomic<int32_t>* percent_;
    int32_t total_;
    int32_t done_ = 0;
    std::vector<Source> sources_;
    std::vector<Piece> pieces_;
    int64_t size_ = 0;
    size_t piece_ = 0;  // the piece in hand
    size_t at_ = 0;     // bytes of its layout handed over
    bool inData_ = false;
    int fd_ = -1;
    int64_t left_ = 0;  // its source's bytes still to hand over
    struct stat opened_ {};
    bool failed_ = false;
    vault::Failure failure_;
    std::filesystem::path changed_;
};

// Writes root's tree into target (created or replaced; the caller passes a fresh work file).
// currentName gets the file name about to be packed; percent counts files; cancel is polled
// between files and chunks. It is PackStream written out: false, before target is opened, when
// Measure fails; false on any failure (a source missing, unreadable or of another size than
// measured, a write that did not complete, a cancel).
bool PackFolder(const std::filesystem::path& target, const TVirtualFileTree* root, SharedText* currentName,
                std::atomic<bool>* cancel, std::atomic<int32_t>* percent, int32_t totalFiles);

// What an unpack did: files put in place, how many of them under another name because theirs was
// taken, and the first write that failed.
struct UnpackReport {
    int64_t written = 0;
    int64_t renamed = 0;
    std::vector<std::filesystem::path> renamedTo;  // the names those took (the first few)
    vault::Failure failure;
};

// Recreates the packed tree under destination. Clears cancel and percent at its start. Every count,
// length and name is checked against the bytes present; names become one safe component joined
// inside their folder; a folder that exists as a link or a file is refused, an existing real folder
// is reused. Each file appears only complete (written beside its target and renamed); a file never
// replaces anything already there: it takes the first free "stem (2).ext". A file or folder whose
// path would be too long for the system is left out (named in the report) and the rest is unpacked;
// the work file a file is written to first never makes a path too long. False on a damaged or
// hostile packed file, a cancel, a write that failed or an entry left out; files completed before
// that stay, and no folder the unpack made is left empty.
bool UnpackFolder(const std::filesystem::path& packed, const std::filesystem::path& destination,
                  std::atomic<bool>* cancel, std::atomic<int32_t>* percent, UnpackReport* report = nullptr);
// The same from a stream (a pipe) of at most `bound` bytes, read to its end or to the first
// failure. cancel is only read and percent (may be null) only written.
bool UnpackFolderFrom(int fd, int64_t bound, const std::filesystem::path& destination,
                      const std::atomic<bool>* cancel, std::atomic<int32_t>* percent,
                      UnpackReport* report = nullptr);
