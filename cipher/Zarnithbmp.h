#pragma once
// The steganography engine: hides a file inside a BMP picture under a DNA and takes it back out.
// Every call works on its own state, so operations on different threads do not disturb each other.
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "cipher/Dna.h"

// Result codes of HideInBmp and ExtractFromBmp (0 is success).
enum StegoCode : int32_t {
    kStegoOk = 0,
    kStegoBadNumberBlock = 1,  // a number block read as 0 while a password was given
    kStegoExtractRead = 2,     // the picture could not be read, or ends before its recorded layout
    kStegoHideRead = 3,        // the picture could not be read or written, or is too short for the file
    kStegoOutputAlreadyOpen = 4,
    kStegoOutputCreate = 5,  // the extracted file could not be created or completed
    kStegoAborted = 6,       // the caller's abort bit was set
    kStegoPictureAlreadyOpen = 7,
    kStegoPictureOpenExtract = 8,  // the picture cannot be opened for reading
    kStegoBadDna = 9,              // another DNA, a picture without a hidden file, or a DNA with a zero
                                   // key byte (the empty "no key" record)
    kStegoInputAlreadyOpen = 10,
    kStegoInputRead = 11,  // the file to hide could not be read to its end
    kStegoPictureAlreadyOpenHide = 12,
    kStegoPictureOpenHide = 13,  // the picture cannot be opened, copied or replaced
    kStegoMeasureAlreadyOpen = 14,
    kStegoMeasureOpen = 15,  // the file to hide cannot be opened
    kStegoInternal = 16,     // the engine could not get its working memory
};

constexpr size_t kStegoStoredNameSize = 240;
// Hiding never changes a picture's first bytes, up to this offset: a BMP's headers and palette that
// end before it are kept as they are.
constexpr int64_t kStegoLeadIn = 2000;

// The caller's record for one call. Any pointer may be null.
struct StegoOperation {
    std::atomic<int32_t>* value = nullptr;      // percent of the hidden file done, 0..100
    std::atomic<uint8_t>* abortFlag = nullptr;  // bit 0 set: extraction stops before its next chunk
    char* storedName = nullptr;                 // receives the recorded name after a successful extraction
    size_t storedNameSize = kStegoStoredNameSize;
};

// Hides the file at source_path inside the picture at picture_path. The picture is replaced only
// when the whole layout is written; a picture too short for it is refused untouched. extra_path is
// not read. numbers (may be null) are normalised in place and do not affect the picture.
// password may be null. Paths are UTF-8.
[[nodiscard]] int32_t HideInBmp(const char* password, const char* source_path, const char* extra_path,
                                const char* picture_path, int32_t numbers[10], const DNA* dna,
                                StegoOperation* control);

// Takes the hidden file out of the picture at picture_path and writes it to output_path, which is
// created or replaced only when the whole file was read back. first_path is not read.
// On success storedName receives the recorded name reduced to one safe component ("" when none).
[[nodiscard]] int32_t ExtractFromBmp(const char* password, const char* first_path, const char* output_path,
                                     const char* picture_path, const DNA* dna, StegoOperation* control);
