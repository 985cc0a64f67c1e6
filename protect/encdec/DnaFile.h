#pragma once
// The ".dna" key file: 64 header bytes (zero when this system writes them), then the 25,036-byte
// DNA record. The encrypt/decrypt and steganography screens read and write independent keys in it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "cipher/Dna.h"

namespace dnafile {

constexpr size_t kHeaderBytes = 64;
constexpr size_t kFileSize = kHeaderBytes + kDnaSize;  // what this system writes: 25,100 bytes

enum class ReadStatus { kOk, kUnreachable, kInvalid };

// The key in the first bytes of a file (at most kFileSize of them are looked at). At least
// minRecordBytes must follow the header (the encrypt/decrypt screen takes 25,000, the steganography
// screen the whole 25,036); bytes after the record are ignored; a short record's missing words are
// zero (its divisor words 1). kInvalid when it is too short or its key holds a zero byte (the empty
// key); out is untouched then.
ReadStatus Parse(std::span<const uint8_t> bytes, size_t minRecordBytes, DNA& out);
// Parse over the file's first kFileSize bytes. kUnreachable when the path is not a readable
// plain file.
ReadStatus Read(const std::filesystem::path& path, size_t minRecordBytes, DNA& out);
// Writes 64 zero bytes and the record beside the target and renames it into place only when all
// of it is on disk (mode 0600). False, with any earlier file of that name untouched, on failure.
bool Write(const std::filesystem::path& path, const DNA& dna);

}  // namespace dnafile
