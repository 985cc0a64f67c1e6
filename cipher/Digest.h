#pragma once
// SHA-512 as 128 lower-case hexadecimal characters: the digest text that key derivation, key
// agreement, owner keys and password digests are all built on.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

std::string Sha512Hex(std::span<const uint8_t> bytes);
// SHA-256 of bytes.
std::array<uint8_t, 32> Sha256(std::span<const uint8_t> bytes);
std::string Sha512Hex(std::string_view bytes);
