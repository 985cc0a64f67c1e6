#pragma once
// The container file of a virtual unit while an operation works on it: opened without following a
// link and locked exclusively, so that a second opener (another operation, another process) is
// refused instead of interleaving with this one.
#include <QByteArray>
#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/FileIo.h"

namespace vault {

// Why a unit could not be opened or changed.
enum class UnitError {
    kNone,
    kMissing,        // no file at the unit's path
    kInUse,          // another operation or program has it open
    kReadOnly,       // on a read-only file system
    kNoPermission,   // the system refuses the access
    kNotAUnit,       // too short for a unit, not a unit's first bytes, or not a regular file
    kDamaged,        // a unit whose header or directory cannot be read as it was written
    kNotThisUser,    // the header does not decrypt under the key given
    kNoSpace,        // no room left on the disk (or past the file size allowed)
    kReplaced,       // the file at the path is no longer the unit that was opened
    kJournalLeft,    // a journal that is not this save's lies at the journal name
    kDirectoryFull,  // the directory cannot hold the entries
    kIo,             // any other read or write error
};
// The reason a failed system call's errno gives (kIo for one that names none of them).
UnitError ErrorFromErrno(int err);

class UnitFile {
  public:
    // False when the file is missing, not a regular file, or open (locked) elsewhere.
    bool Open(const std::filesystem::path& p, bool writable);
    // Works on a duplicate of an open descriptor (a file still being made), locked the same way.
    bool Adopt(int fd);
    int get() const { return fd_.get(); }
    int64_t Size() const { return platform::FileSize(fd_.get()); }
    bool ReadAt(int64_t off, void* dst, size_t n) const;
    bool WriteAt(int64_t off, const void* src, size_t n) const;
    bool Sync() const;
    bool Close() { return fd_.reset(); }
    // The errno of the last call that failed (0 when it set none).
    int error() const { return error_; }
    // Device and inode of the open file.
    bool Identity(uint64_t& device, uint64_t& inode) const;
    // SHA-256 of n bytes from off; empty when they cannot be read.
    QByteArray Digest(int64_t off, int64_t n) const;

  private:
    platform::FileHandle fd_;
    mutable int error_ = 0;
};

// SHA-256 of n bytes, as the unit's digests keep it.
QByteArray Sha256(const uint8_t* p, size_t n);

// Little-endian helpers for the unit's fixed fields.
inline int32_t ReadLe32(const uint8_t* p) {
    return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
                                uint32_t{p[3]} << 24);
}
inline int64_t ReadLe64(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= uint64_t{p[i]} << (8 * i);
    return static_cast<int64_t>(v);
}
inline void WriteLe(uint8_t* p, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace vault
