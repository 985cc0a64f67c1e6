#pragma once
// SHA-512 as 128 lower-case hexadecimal characters: the digest text that key derivation, key
// agreement, owner keys and password digests are all built on.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

std::string Sha512Hex(std::span<const uint8_t> bytes);
std::string Sha512Hex(std::string_view bytes);
