#pragma once
// Pieces shared by the file cipher's units: the internal failure that unwinds an operation to its
// entry point, and the byte endpoints a layer reads from and writes to.
#include <cstdint>

#include "cipher/Zarnithstatic.h"

namespace zarnith {

struct CipherFailure {
    int32_t code;
};

}  // namespace zarnith

// Where a layer's bytes come from: a file or memory, read at absolute offsets.
class FileCipher::Source {
  public:
    virtual ~Source() = default;
    virtual int64_t Size() const = 0;
    // Reads up to n bytes at off; fewer at the end, -1 on error.
    virtual int64_t ReadAt(int64_t off, uint8_t* dst, int64_t n) = 0;
};

// Where a layer's bytes go. Open() is called before the first Write; Commit() makes the bytes final
// (an uncommitted destination leaves nothing behind).
class FileCipher::Sink {
  public:
    virtual ~Sink() = default;
    virtual bool Open() = 0;
    virtual bool Write(const uint8_t* p, int64_t n) = 0;
    virtual bool Commit() { return true; }
};
