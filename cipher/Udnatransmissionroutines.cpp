#include "cipher/Udnatransmissionroutines.h"

#include <secp256k1.h>
#include <secp256k1_ecdh.h>

#include <cmath>
#include <cstring>

#include "cipher/Digest.h"
#include "cipher/Uincompatible.h"
#include "platform/Random.h"
#include "platform/SecureWipe.h"
#include "platform/TextCodec.h"

namespace {

constexpr char kInvalidLength[] = "invalid length";

// One randomised context per call: blinding against side channels, and nothing shared between
// threads.
class Context {
  public:
    Context() : ctx_(secp256k1_context_create(SECP256K1_CONTEXT_NONE)) {
        if (ctx_ == nullptr) throw KeyMaterialError("curve context unavailable");
        platform::SecureArray<uint8_t, 32> seed;
        platform::RandomBytes(seed);
        const int ok = secp256k1_context_randomize(ctx_, seed.data());
        if (!ok) {
            secp256k1_context_destroy(ctx_);
            throw KeyMaterialError("curve context unavailable");
        }
    }
    ~Context() { secp256k1_context_destroy(ctx_); }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    const secp256k1_context* get() const { return ctx_; }

  private:
    secp256k1_context* ctx_;
};

// Private key bytes on the stack, wiped on every path.
using SecretBytes = platform::SecureArray<uint8_t, kPrivateKeyBytes>;

// The shared secret is the raw X coordinate of the agreed point, not a hash of it.
int CopyX(unsigned char* output, const unsigned char* x32, const unsigned char*, void*) {
    std::memcpy(output, x32, kSharedSecretBytes);
    return 1;
}

void Append(std::vector<uint8_t>& out, const uint8_t* p, size_t n) {
    out.insert(out.end(), p, p + n);
}

int32_t SignedByteSum(std::string_view s, uint32_t base) {
    uint32_t sum = 0;
    for (const char c : s)
        sum += base + 100u * static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c)));
    return static_cast<int32_t>(sum);
}

// The first 1,024 values of s, s + 2, s + 4, ... that no odd k with 3 <= k <= trunc(sqrt(v)) divides.
// A negative value has no such k, so it is kept.
void KeptWalk(int32_t start, int32_t (&out)[1024]) {
    int kept = 0;
    for (int32_t v = start; kept < 1024; v += 2) {
        bool keep = true;
        if (v > 0) {
            const int32_t limit = static_cast<int32_t>(std::sqrt(static_cast<double>(v)));
            for (int32_t k = 3; k <= limit; k += 2) {
                if (v % k == 0) {
                    keep = false;
                    break;
                }
            }
        }
        if (keep) out[kept++] = v;
    }
}

}  // namespace

void GenerateKeyPair(std::vector<uint8_t>& publicKeyOut, std::vector<uint8_t>& privateKeyOut) {
    const Context ctx;
    SecretBytes key{};
    secp256k1_pubkey pub;
    bool made = false;
    // A random 32-byte string is a valid scalar except with probability about 2^-128.
    for (int attempt = 0; attempt < 64 && !made; ++attempt) {
        platform::RandomBytes(key);
        made = secp256k1_ec_seckey_verify(ctx.get(), key.data()) == 1 &&
               secp256k1_ec_pubkey_create(ctx.get(), &pub, key.data()) == 1;
    }
    if (!made) throw KeyMaterialError("key generation failed");
    uint8_t serialized[65];
    size_t len = sizeof serialized;
    if (secp256k1_ec_pubkey_serialize(ctx.get(), serialized, &len, &pub, SECP256K1_EC_UNCOMPRESSED) != 1 ||
        len != 65)
        throw KeyMaterialError(kInvalidLength);
    Append(publicKeyOut, serialized + 1, kPublicKeyBytes);
    Append(privateKeyOut, key.data(), kPrivateKeyBytes);
    Append(privateKeyOut, key.data(), kPrivateKeyBytes);
}

void ComputeSharedSecret(std::span<const uint8_t> ownPrivateKey, std::span<const uint8_t> peerPublicKey,
                         std::vector<uint8_t>& secretOut) {
    if (ownPrivateKey.size() < kPrivateKeyBytes || ownPrivateKey.size() > kKeyInputMaxBytes ||
        peerPublicKey.size() != kPublicKeyBytes)
        throw KeyMaterialError(kInvalidLength);
    const Context ctx;
    SecretBytes key;
    std::memcpy(key.data(), ownPrivateKey.data(), kPrivateKeyBytes);
    if (secp256k1_ec_seckey_verify(ctx.get(), key.data()) != 1) throw KeyMaterialError("invalid private key");

    uint8_t serialized[65];
    serialized[0] = 0x04;
    std::memcpy(serialized + 1, peerPublicKey.data(), kPublicKeyBytes);
    secp256k1_pubkey peer;
    if (secp256k1_ec_pubkey_parse(ctx.get(), &peer, serialized, sizeof serialized) != 1)
        throw KeyMaterialError("invalid public key");

    platform::SecureArray<uint8_t, kSharedSecretBytes> secret;
    if (secp256k1_ecdh(ctx.get(), secret.data(), &peer, key.data(), CopyX, nullptr) != 1)
        throw KeyMaterialError("key agreement failed");
    Append(secretOut, secret.data(), secret.size());
}

DNA* DeriveDnaFromStream(DNA* out, std::span<const uint8_t> secret) {
    if (secret.size() < kSharedSecretBytes || secret.size() > kKeyInputMaxBytes)
        throw KeyMaterialError(kInvalidLength);
    return DeriveDnaFromSecret(out, secret.data(), static_cast<int>(kSharedSecretBytes));
}

DNA* DeriveDnaFromText(DNA* out, const QString& text) {
    std::string bytes = platform::ToEightBit(text);
    if (bytes.size() < 32) throw KeyMaterialError(kInvalidLength);
    DeriveDnaFromSecret(out, reinterpret_cast<const uint8_t*>(bytes.data()), 32);
    platform::SecureWipe(bytes.data(), bytes.size());
    return out;
}

std::string MakeSecretFromStrings(std::string_view first, std::string_view second) {
    const int32_t sumA = SignedByteSum(first, 1700);
    const int32_t sumB = SignedByteSum(second, 1900);

    std::string x;
    x.reserve(2 * (first.size() + second.size()));
    x.append(second).append(first).append(second).append(first);
    // The digest is taken over the 8-bit text read as text and written back as UTF-8.
    const std::string D = Sha512Hex(platform::ToEightBit(platform::FromEightBit(x)));
    platform::SecureWipe(x.data(), x.size());

    int32_t U[1024];
    int32_t Y[1024];
    KeptWalk(sumA % 32768 + 17723, U);
    KeptWalk(sumB % 32768 + 41391, Y);

    int32_t pool[1024];
    for (int i = 0; i < 1024; ++i) pool[i] = i;
    int32_t P[1024];
    int32_t r = 1024;
    for (int i = 0; i < 1024; ++i) {
        const uint32_t e = static_cast<uint8_t>(D[static_cast<size_t>(i % 127)]);
        const int32_t w = static_cast<int32_t>(e * static_cast<uint32_t>(U[i]) + static_cast<uint32_t>(Y[i]));
        // A weight goes negative when the first string's sum did; the pool index must not.
        int32_t q = w % r;
        if (q < 0) q += r;
        P[i] = pool[q];
        pool[q] = pool[r - 1];
        --r;
    }

    uint8_t O[128] = {};
    for (int i = 0; i < 128; ++i)
        for (int t = 0; t < 8; ++t) O[i] |= static_cast<uint8_t>((P[8 * i + t] & 1) << (7 - t));
    return CoderUtility::EncodeBase64(O).toStdString();
}
