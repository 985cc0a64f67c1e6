#pragma once
// One-call operations over the file cipher: a file or a whole byte buffer, encrypted or decrypted
// under a DNA with no password. Byte buffers never touch the disk.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "cipher/Dna.h"
#include "cipher/Zarnithstatic.h"

// 0 on success, the file cipher's code on its failure (kInternalError when memory ran out inside
// the operation), -1 when the wrapper itself could not start one.
int EncryptFileWithKey(const std::filesystem::path& source, const std::filesystem::path& destination,
                       const DNA& dna);
// As above; -1 also when the source does not exist (nothing is created then).
int DecryptFileWithKey(const std::filesystem::path& source, const std::filesystem::path& destination,
                       const DNA& dna);

// The cipher text of a buffer is exactly the encrypted file that EncryptFileWithKey would write for a
// file of those bytes named kStreamName. `out` is replaced on success and untouched on failure.
int EncryptBytes(std::span<const uint8_t> in, const DNA& dna, std::vector<uint8_t>& out);
int DecryptBytes(std::span<const uint8_t> in, const DNA& dna, std::vector<uint8_t>& out);

namespace ucorezarnith {

inline constexpr const char kStreamName[] = "bytes.tmp";

// The same operations drawing their ten numbers and filler from `fill` (tests pin the output).
int EncryptFileWithKey(const std::filesystem::path& source, const std::filesystem::path& destination,
                       const DNA& dna, const filecipher::RandomFill& fill);
int EncryptBytes(std::span<const uint8_t> in, const DNA& dna, std::vector<uint8_t>& out,
                 const filecipher::RandomFill& fill);

// Ten aleatorian numbers, each uniform in 0..2,147,483,647.
void DrawNumbers(int32_t numbers[10], const filecipher::RandomFill& fill);

}  // namespace ucorezarnith
