#pragma once
// SHA-512 as 128 lower-case hexadecimal characters: the digest text that key derivation, key
// agreement, owner keys and password digests are all built on. SHA-256 as its 32 bytes, for digests
// that bind stored files to their bytes.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

std::string Sha512Hex(std::span<const uint8_t> bytes);
std::string Sha512Hex(std::string_view bytes);
std::array<uint8_t, 32> Sha256(std::span<const uint8_t> bytes);
