#pragma once
// Inside the steganography engine: 32-bit arithmetic helpers, the keyed generator (a permutation of
// 0..32767 built from the DNA), the index shuffle, the mask bytes, bit packing and the 125-byte
// number blocks. The formulas are a storage format: a picture hidden on one machine must come out on
// another, so they are followed bit for bit.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "cipher/Dna.h"
#include "cipher/internal/ZarnithstaticMath.h"
#include "platform/SecureWipe.h"

namespace zarnithbmp {

using zmath::Wrap;
// Remainder of a value that the formats keep non-negative. Taken on the unsigned bit pattern, which
// gives the same result for such values and an in-range one for anything a damaged picture produces.
inline uint32_t UMod(int64_t v, uint32_t m) {
    return static_cast<uint32_t>(static_cast<uint64_t>(v)) % m;
}

constexpr int kModularSize = 32768;
constexpr int kBlockBytes = 125;  // one number block
constexpr int kBlockBits = 1000;
constexpr int kCheckBytes = 32;

// The engine's own copy of the caller's DNA (the password is mixed into it), wiped before its memory
// is given back.
class KeyCopy {
  public:
    explicit KeyCopy(const DNA& dna) : dna_(std::make_unique<DNA>(dna)) {}
    KeyCopy(const KeyCopy&) = delete;
    KeyCopy& operator=(const KeyCopy&) = delete;
    ~KeyCopy() { platform::SecureWipeObject(*dna_); }
    DNA& get() { return *dna_; }

  private:
    std::unique_ptr<DNA> dna_;
};

// Only a record without a zero key byte keys a picture: the all-zero record means "no key".
inline bool UsableDna(const DNA* dna) {
    return dna != nullptr && dna::HasValidKeyBytes(*dna);
}

// The caller's ten aleatorian numbers: above 1,547,483,646 reduced by 4,756,874 until not, then |v|.
void NormaliseNumbers(int32_t numbers[10]);

// Mixes up to six password bytes into the key bytes.
void MixPassword(DNA& dna, const char* password);

// n bytes to 8n bit entries (most significant bit first) and back; only bit 0 of an entry counts.
void UnpackBits(const uint8_t* in, uint8_t* bits, size_t n);
void PackBits(const uint8_t* bits, uint8_t* out, size_t n);

class KeyedGenerator {
  public:
    // Builds the table from the DNA; the record must outlive the generator.
    explicit KeyedGenerator(const DNA& dna);
    // The table is wiped and kept for the thread's next picture.
    ~KeyedGenerator();
    KeyedGenerator(const KeyedGenerator&) = delete;
    KeyedGenerator& operator=(const KeyedGenerator&) = delete;

    void Seed(int64_t seed);
    int32_t Next();
    int32_t state() const { return state_; }
    const std::vector<int32_t>& table() const { return table_; }

    // out[0..n-1] = a permutation of 0..n-1.
    void Shuffle(int32_t* out, int32_t n, int32_t a, int32_t seed);
    // mask[0..n-1], n <= 1000.
    void Mask(int32_t seed, int n, uint8_t* mask);

    // Number blocks. filler holds 1,000 random bits (one per cube cell) that hide nothing.
    void Perforate(int64_t value, int32_t seed, const uint8_t filler[kBlockBytes], uint8_t out[kBlockBytes]);
    int64_t Reperforate(int32_t seed, const uint8_t in[kBlockBytes]);

    // The mask seed of a number block: the first nonzero value drawn from seeds s, s + 11, ...
    int32_t BlockSeed(int32_t s);
    // The first nonzero draw mod m from seeds s, s + 1, ... (the gaps between the leading runs).
    int32_t GapFromSeeds(int64_t s, int32_t m);

  private:
    const DNA& dna_;
    std::vector<int32_t> table_;
    int32_t state_ = 0;
};

}  // namespace zarnithbmp
