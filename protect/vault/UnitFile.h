#pragma once
// The container file of a virtual unit while an operation works on it: opened without following a
// link and locked exclusively, so that a second opener (another operation, another process) is
// refused instead of interleaving with this one.
#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/FileIo.h"

namespace vault {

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

  private:
    platform::FileHandle fd_;
};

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
