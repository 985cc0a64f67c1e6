#pragma once
// The DNA: the 25,036 bytes of key material that every engine of the suite is keyed by.
// Its byte layout is a storage format (database blobs, ".dna" files, key blobs on the service).
// The record travels by value; every copy wipes its own bytes when it goes.
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "platform/SecureWipe.h"

constexpr size_t kDnaKeyBytes = 25000;
constexpr size_t kDnaSize = 25036;

struct DNA {
    uint8_t key_bytes[kDnaKeyBytes];  // each 1..255 in a finished record
    uint32_t first_params[5];
    uint32_t second_params[4];

    // DNA d; leaves the bytes unset, DNA d{}; zeroes them, as for a plain record. A move copies and
    // leaves the source all zero (the "no key" record), so that a key moved on has one copy, not two.
    DNA() = default;
    DNA(const DNA&) = default;
    DNA& operator=(const DNA&) = default;
    DNA(DNA&& other) noexcept : DNA(other) { other.Wipe(); }
    DNA& operator=(DNA&& other) noexcept {
        if (this != &other) {
            *this = other;
            other.Wipe();
        }
        return *this;
    }
    ~DNA() { Wipe(); }

    // All zero, now (a record that lives on but no longer holds its key).
    void Wipe() noexcept { platform::SecureWipe(this, sizeof *this); }
};
static_assert(sizeof(DNA) == kDnaSize, "DNA must pack to 25,036 bytes");
static_assert(std::is_standard_layout_v<DNA>, "the DNA's fields lie at their stored offsets");
static_assert(std::endian::native == std::endian::little, "the DNA's words are stored little-endian");

// Fills *out from the system's random source: key bytes 1..255, first_params 0..2,099,999,999,
// second_params 1..65,213. Returns out.
DNA* GenerateDNA(DNA* out);

// Fills *out deterministically from a secret (every caller passes 32 bytes; at most 150 are used).
// Two clients feeding the same bytes get byte-identical records. Returns out.
DNA* DeriveDnaFromSecret(DNA* out, const uint8_t secret[], int length);

namespace dna {

// The record as its 25,036 stored bytes, in a buffer that wipes itself, and back. FromBytes refuses
// a buffer of any other size.
platform::SecureBuffer ToBytes(const DNA& d);
std::optional<DNA> FromBytes(std::span<const uint8_t> bytes);

// True when no key byte is 0: what every maker produces and what a key received from outside
// must satisfy before use.
bool HasValidKeyBytes(const DNA& d);

// An all-zero record (the empty value inside records that may not hold a key yet).
DNA Zero();
bool IsZero(const DNA& d);

}  // namespace dna
