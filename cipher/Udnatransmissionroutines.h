#pragma once
// Key material shared between users: the secp256k1 key pair, the secret two users agree through
// their public keys, and the DNAs derived from that secret and from the account credentials.
#include <QString>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cipher/Dna.h"

constexpr size_t kPublicKeyBytes = 64;       // X || Y, big-endian, no prefix byte
constexpr size_t kPrivateKeyBytes = 32;      // big-endian scalar
constexpr size_t kPrivateKeyBlobBytes = 64;  // the private key twice
constexpr size_t kSharedSecretBytes = 32;    // X coordinate of the agreed point
constexpr size_t kKeyInputMaxBytes = 200;    // longest key or secret input accepted
constexpr size_t kCredentialSecretChars = 172;

// Raised with the text "invalid length" for an input or output of the wrong size, and with a text
// of its own for a key that is not usable or a curve operation that failed.
class KeyMaterialError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Appends a fresh 64-byte public key to publicKeyOut and the 64-byte private-key blob to
// privateKeyOut.
void GenerateKeyPair(std::vector<uint8_t>& publicKeyOut, std::vector<uint8_t>& privateKeyOut);

// Appends the 32-byte secret of the own private key (the first 32 bytes of a blob of 32..200 bytes)
// and the peer's 64-byte public key to secretOut. Both sides of a pair get the same bytes.
void ComputeSharedSecret(std::span<const uint8_t> ownPrivateKey, std::span<const uint8_t> peerPublicKey,
                         std::vector<uint8_t>& secretOut);

// The DNA derived from the first 32 bytes of a secret of 32..200 bytes.
DNA* DeriveDnaFromStream(DNA* out, std::span<const uint8_t> secret);

// The DNA derived from the first 32 bytes of the text's 8-bit (UTF-8) form, which must have at
// least 32 bytes.
DNA* DeriveDnaFromText(DNA* out, const QString& text);

// The 172-character credential secret text of two 8-bit strings (the upper-cased e-mail address
// and the password).
std::string MakeSecretFromStrings(std::string_view first, std::string_view second);
