#pragma once
// A virtual unit: one ".kxvu" container file holding a whole folder tree, in one of four security
// modes (0 plain; 1 all under the DNA; 2 header under the DNA, directory and files under the DNA
// and the password; 3 as 2 but file bytes plain). Layout, little-endian:
//   0      mode (int32)
//   4      mode 0: the 656-byte header; modes 1..3: N (int32) and the header's encrypted image
//   H      L (int32), the stored directory (plain in mode 0, else one encrypted image), zero fill:
//          the directory region is 5,000,000 bytes from H
//   H+5,000,000  data area, each entry's stored bytes at its own absolute offset
// The container is open (and locked against every other opener) only while an operation runs.
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cipher/Dna.h"
#include "protect/vault/Uencdecoperation.h"
#include "protect/vault/UnitFile.h"
#include "protect/vault/VirtualFileTree.h"

namespace vault {

inline constexpr int32_t kHeaderSize = 656;
inline constexpr int64_t kDirectoryRegion = 5000000;
inline constexpr int64_t kMaxStoredDirectory = kDirectoryRegion - 4;
// Largest encrypted header region a reader accepts (a real one is far smaller).
inline constexpr int64_t kMaxHeaderImage = int64_t{1} << 20;
inline constexpr int kMaxNameUnits = 126;  // the directory's one-byte name length
inline constexpr int kMaxDepth = 128;      // deepest folder nesting a directory may carry
inline constexpr int32_t kNameField = 128, kNameBytes = 63, kDigestField = 513;
inline constexpr int32_t kDigestOffset = 136;

// The SHA-512 digest of a password as lower-case hexadecimal text (of its UTF-8 bytes).
std::string PasswordDigest(const QString& password);

// The journal that a directory save leaves beside the unit until the directory is in place. It is
// bound to the unit and to the state the unit was in when it was written.
std::filesystem::path JournalPath(const std::filesystem::path& unit);
// What an open found at the unit's journal name.
enum class JournalFound {
    kNone,       // nothing
    kReplayed,   // the journal of this unit's own save, cut short in the state the unit is in: the
                 // save was finished and the journal removed
    kLeftAlone,  // a journal written for another unit, for another state of this unit, not whole, of
                 // the first kind (which names no unit) or unreadable: not written back, not removed.
                 // While it lies there, the unit takes no update (its save would need the name).
};
// The language key of the message that says a journal was left alone.
inline constexpr char kJournalLeftKey[] = ":uv_journal_left:";

// A name a unit's directory can hold: 1..126 UTF-16 units, no zero unit, no path separator.
bool StorableName(const QString& name);
// Adds a new entry for a disk file (state 1) under its file name. As TVirtualFileTree::AddFile,
// plus -3 when the name cannot be stored in a unit.
int32_t AddNewFile(TVirtualFileTree* folder, const std::filesystem::path& source);
// A new folder, or null when the name is taken or cannot be stored.
TVirtualFileTree* AddNewFolder(TVirtualFileTree* folder, const QString& name);
// The first entry of root that a directory save cannot hold as it stands: a folder nested deeper
// than kMaxDepth, a name longer than kMaxNameUnits or empty, a new file whose name StorableName
// refuses or whose disk name is not UTF-8, a disk entry the tree could not take in. Its path in the
// tree (a new file: its disk path); nullopt when every entry fits.
std::optional<QString> UnstorableEntry(const TVirtualFileTree& root);

// The directory stream (the bytes of a stored directory once decrypted).
struct EncodeReport {
    int32_t leftOut = 0;   // entries never stored (state 1), not written
    int32_t badNames = 0;  // names that the stream cannot carry
};
// False (and nothing useful in out) when a name cannot be carried. An empty root name becomes "/".
bool EncodeDirectory(TVirtualFileTree& root, std::vector<uint8_t>& out, EncodeReport& report);
// Reads a directory stream into root. Every count, name and entry is checked against the bytes
// present and every entry must lie inside [dataOffset, fileSize); false on any damage.
bool DecodeDirectory(std::span<const uint8_t> bytes, TVirtualFileTree& root, int64_t dataOffset,
                     int64_t fileSize);

// Test seam: called between the steps of a directory save with the step number; returning false
// stops the save there as a crash would (nothing is cleaned up or rolled back).
extern std::function<bool(int)> g_saveStepHook;

}  // namespace vault

class TVirtualUnit {
  public:
    TVirtualUnit();
    // Opens an existing unit; ready tells whether it opened.
    TVirtualUnit(const std::filesystem::path& unitPath, const QString& unitPassword, const DNA* key);
    // Creates a unit: mode 0 when key is null, else 2 with a password, 1 without.
    TVirtualUnit(const std::filesystem::path& unitPath, const QString& unitName, bool reserve, int64_t size,
                 const QString& unitPassword, const DNA* key, std::atomic<int32_t>* progress);
    TVirtualUnit(const TVirtualUnit& other) = default;
    TVirtualUnit& operator=(const TVirtualUnit& other) = default;
    ~TVirtualUnit();

    TVirtualFileTree* GetRoot() { return &root; }

    bool CreateUnitFile(const std::filesystem::path& unitPath, const QString& unitName, bool reserve,
                        int64_t size, const QString& unitPassword, const DNA* key,
                        std::atomic<int32_t>* progress);
    // False when the unit cannot be opened (error says why); journalFound says what was found at its
    // journal name (an unreadable journal fails the open: it may be this unit's own).
    bool OpenUnitFile(const std::filesystem::path& unitPath, const QString& unitPassword, const DNA* key);

    // Writes every new entry's bytes after the stored data and saves the directory. Outcome in
    // operation->result (0 done, 1 cancelled, 2 failed; error says why it failed) and done, set on
    // every path. An entry the directory could not hold (UnstorableEntry) fails the job before any
    // byte is written, named in operation->refused; a source that cannot be read is left out,
    // counted in operation->failures and listed in notAdded. A fill that fails or is cancelled
    // before its directory is saved gives the space back: the unit is cut to the size it had.
    // Whatever the outcome, the tree afterwards holds what the unit holds: the entries the unit did
    // not take in are gone from it, and after a failure the entries removed from the tree are back.
    // Nothing is written when the file at the path is no longer the unit that was opened.
    void UpdateUnit(EncDecOperation* operation);
    // Writes the directory of stored entries into the region, crash-safely through the journal.
    // False (the old directory stays) when it cannot be encrypted or does not fit, or when a journal
    // that is not this save's to replace lies at the journal name (journalFound then kLeftAlone; an
    // update fails for it before writing anything).
    bool SaveTree(vault::EncodeReport* report = nullptr);
    // Restores one stored entry into destination (complete or not at all). name gets the entry's
    // name (modes 0, 3) or the name its encrypted image carries (modes 1, 2).
    bool ExtractFile(const TVirtualFile* entry, const std::filesystem::path& destination, QString& name,
                     std::atomic<int32_t>* percent, std::atomic<bool>* cancel);
    // Restores a folder under destinationParent (the root straight into it). False when cancelled,
    // when a folder cannot be made or when any file failed; failures counted in operation->failures.
    // An existing file is never replaced: the restored one gets a free name beside it.
    bool ExtractFolder(const TVirtualFileTree* folder, const std::filesystem::path& destinationParent,
                       EncDecOperation* operation);

    int64_t capacity = 0;
    int64_t used = 0;
    int64_t dataOffset = 0;
    int64_t dataEnd = 0;
    int32_t mode = 0;
    DNA dna{};
    TVirtualFileTree treeCopy;  // the tree as the unit on disk holds it (last open or save)
    TVirtualFileTree root;
    std::array<uint8_t, vault::kHeaderSize> header{};
    std::filesystem::path tempFolder;
    QString name;
    std::filesystem::path path;
    QString password;
    bool ready = false;
    bool modeThree = false;
    vault::JournalFound journalFound = vault::JournalFound::kNone;
    // Why the last open, update or save failed (kNone after one that did not).
    vault::UnitError error = vault::UnitError::kNone;
    // The disk files the last update could not read, left out of the unit.
    std::vector<std::filesystem::path> notAdded;

  private:
    // The unit as this record read or wrote it last: the file (device and inode), the bytes before
    // its directory region and the stored directory (empty when a save cut short left it unknown).
    uint64_t device_ = 0;
    uint64_t inode_ = 0;
    QByteArray headDigest_;
    QByteArray dirDigest_;
    // Opens the unit's file for an operation when it is still the unit this record was read from
    // (before a write, with the directory this record last read or wrote); else error says why.
    bool OpenOwnFile(vault::UnitFile& file, bool writable, bool forWrite);
    // The tree back to what the unit holds after a fill that stopped: the saved tree, or, once the
    // new directory's journal is in place, the entries that directory holds.
    void KeepWhatTheUnitHolds(bool journaled);
    void Recount();
    int64_t regionStart_ = 0;  // H: where the directory region begins
    int64_t savedEnd_ = 0;     // end of the stored data the directory on disk points at
    // journaled (may be null) is set once the new directory's journal is in place: from then on the
    // new directory is what the next open finds, even when the save reports failure.
    bool SaveTreeOn(const vault::UnitFile& file, vault::EncodeReport& report, bool* journaled = nullptr);
    bool ExtractFolderInto(const TVirtualFileTree* folder, const std::filesystem::path& dir,
                           EncDecOperation* operation, int depth);
};
