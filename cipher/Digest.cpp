#include "cipher/Digest.h"

#include <openssl/evp.h>

#include <stdexcept>

std::string Sha512Hex(std::span<const uint8_t> bytes) {
    unsigned char digest[64];
    unsigned int len = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_sha512(), nullptr) != 1 || len != 64)
        throw std::runtime_error("SHA-512 failed");
    static const char hex[] = "0123456789abcdef";
    std::string s(128, '0');
    for (int i = 0; i < 64; ++i) {
        s[2 * i] = hex[digest[i] >> 4];
        s[2 * i + 1] = hex[digest[i] & 15];
    }
    return s;
}

std::string Sha512Hex(std::string_view bytes) {
    return Sha512Hex(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::array<uint8_t, 32> Sha256(std::span<const uint8_t> bytes) {
    std::array<uint8_t, 32> digest{};
    unsigned int len = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &len, EVP_sha256(), nullptr) != 1 || len != 32)
        throw std::runtime_error("SHA-256 failed");
    return digest;
}
