#pragma once
// Inside the steganography engine: what hiding and extraction share about the picture's layout —
// the gaps, the first slot order, the check block, the chunk rule and how one message byte is
// spread over 24 picture bytes (the lowest bit of one byte in each of eight groups of three).
#include <cstddef>
#include <cstdint>

#include "cipher/Dna.h"
#include "cipher/Zarnithbmp.h"
#include "cipher/internal/ZarnithbmpKeyed.h"

namespace zarnithbmp {

constexpr int64_t kLeadIn = kStegoLeadIn;
constexpr int64_t kSpread = 24;  // picture bytes per message byte
constexpr int64_t kBlockRun = kSpread * kBlockBytes;
constexpr int64_t kCheckRun = kSpread * kCheckBytes;
constexpr int64_t kMaxNameBytes = 4095;

// The gap after the 2,000 lead-in bytes (1..136), fixed by the DNA.
int32_t LeadGap(const DNA& dna);
// The gap before the data (1..96), from the scatter parameter 22.
int32_t DataGap(int32_t param22);
// The slot order used by every run before the data.
void FirstSlotOrder(KeyedGenerator& g, const DNA& dna, int32_t order[8]);
// The 32 bytes that tell the right DNA.
void CheckBytes(const DNA& dna, uint8_t out[kCheckBytes]);
// Bytes of the data in the next chunk, and the largest chunk of a file.
int64_t ChunkSize(int64_t remaining);
int64_t LargestChunk(int64_t length);

// Reorders the 8n bits of a chunk (most significant bit of byte 0 first) by the dispersion:
// bit i of out = bit disp[i] of in when hiding; bit disp[i] of out = bit i of in when extracting.
void DisperseBits(const int32_t* disp, const uint8_t* in, uint8_t* out, size_t n);
void CollectBits(const int32_t* disp, const uint8_t* in, uint8_t* out, size_t n);

// Writes n message bytes into pic[0..24n-1] (data taken last to first when reverse), drawing 8 values
// per byte from g.
void Spread(KeyedGenerator& g, const int32_t order[8], const uint8_t* data, size_t n, bool reverse,
            uint8_t* pic);
// Reads them back.
void Gather(KeyedGenerator& g, const int32_t order[8], const uint8_t* pic, size_t n, bool reverse,
            uint8_t* out);

// Exact positioned reads and writes; false on an error or a short transfer.
bool ReadAt(int fd, int64_t offset, uint8_t* buf, size_t n);
bool WriteAt(int fd, int64_t offset, const uint8_t* buf, size_t n);

// Stores percent into the caller's progress word, when there is one.
void ReportProgress(const StegoOperation* control, int64_t done, int64_t total);

// Fixed draws for tests: the two picture numbers and the filler bits of the four number blocks.
struct HideDraws {
    int32_t a1 = 1;
    int32_t a2 = 1;
    uint8_t filler[4][kBlockBytes] = {};
};

// HideInBmp with the random draws taken from draws (the system's random source when null).
int32_t HideInBmpWith(const char* password, const char* source_path, const char* picture_path,
                      int32_t numbers[10], const DNA* dna, StegoOperation* control, const HideDraws* draws);

}  // namespace zarnithbmp
