#include "cipher/Dna.h"

#include <cstring>
#include <string>
#include <string_view>

#include "cipher/Digest.h"
#include "platform/Random.h"
#include "platform/SecureWipe.h"

DNA* GenerateDNA(DNA* out) {
    platform::RandomBytes({out->key_bytes, kDnaKeyBytes});
    for (auto& b : out->key_bytes) {
        // Re-draw zeros so the bytes stay uniform over 1..255.
        while (b == 0) platform::RandomBytes({&b, 1});
    }
    for (auto& w : out->second_params) w = platform::RandomUniform(1, 65213);
    for (auto& w : out->first_params) w = platform::RandomUniform(0, 2099999999u);
    return out;
}

namespace {

// The two-digit upper-case hexadecimal forms of 30 bytes.
void UpperHex(const uint8_t* p, platform::SecureArray<char, 60>& out) {
    static const char hex[] = "0123456789ABCDEF";
    for (size_t i = 0; i < 30; ++i) {
        out[2 * i] = hex[p[i] >> 4];
        out[2 * i + 1] = hex[p[i] & 15];
    }
}

// The SHA-512 digest text of a hex text, followed by the 0 the derivation reads.
void DigestText(const platform::SecureArray<char, 60>& text, platform::SecureArray<uint8_t, 129>& out) {
    std::string digest = Sha512Hex(std::string_view(text.data(), text.size()));
    std::memcpy(out.data(), digest.data(), 128);
    out[128] = 0;
    // A std::string does not wipe itself.
    platform::SecureWipe(digest.data(), digest.size());
}

}  // namespace

DNA* DeriveDnaFromSecret(DNA* out, const uint8_t secret[], int length) {
    out->Wipe();
    // The secret and what is made from it, wiped on the way out.
    platform::SecureArray<uint8_t, 300> M{};
    platform::SecureArray<uint8_t, 129> H1{};
    platform::SecureArray<uint8_t, 129> H2{};
    platform::SecureArray<char, 60> hex{};

    const int n = length < 0 ? 0 : (length > 150 ? 150 : length);
    // Mirrored copy; the loop stops one short, so M[n-1] and M[2n-1] stay 0.
    for (int i = 0; i + 1 < n; ++i) {
        M[i] = secret[i];
        M[n + i] = secret[n - 1 - i];
    }

    UpperHex(M.data(), hex);
    DigestText(hex, H1);
    UpperHex(M.data() + n, hex);
    DigestText(hex, H2);

    const uint32_t P = (H1[43] % 45u) + 17u;
    const uint32_t Q = (H1[38] % 37u) + 37u;
    const uint32_t R = (H1[19] % 31u) + 31u;

    uint32_t v = ((P + 17u) * (R + Q + 11u)) % 37u;
    if (v == 0) v = 1;

    size_t pos = 0;
    for (uint32_t j = R; j < R + 50; ++j) {
        for (uint32_t i = Q; i < Q + 50; ++i) {
            for (uint32_t k = P; k < P + 10; ++k) {
                out->key_bytes[pos++] =
                    static_cast<uint8_t>((v + (((M[k] + 7u) * (H1[j] + H2[i])) % 255u) + 179u) % 256u);
                v = (((v * v) % 53u) + H2[j] + H1[i]) % 256u;
                if (v == 0) v = 1;
            }
        }
    }

    uint32_t w = (((R + 37u) * (P + Q + 23u)) % 240u) + 11u;
    for (auto& b : out->key_bytes) {
        if (b == 0) {
            b = static_cast<uint8_t>(((w % 256u) % 231u) + 19u);
            w += 13u;
        }
    }

    for (int g = 0; g < 5; ++g) {
        int64_t s1 = 0, s2 = 0;
        for (int t = 0; t < 31; ++t) {
            s1 += H1[10 * g + t] + 1;
            s2 += H2[10 * g + t] + 1;
        }
        const int64_t x = ((s1 * s2) % 65535) + 1;
        out->first_params[g] = static_cast<uint32_t>(x >= 1000 ? x : x + 1000);
    }

    for (int g = 0; g < 4; ++g) {
        int64_t u = 1, y = 1;
        for (int t = 0; t < 7; ++t) {
            u *= H2[5 * g + t] + 17;
            y *= H1[5 * g + t] + 11;
        }
        out->second_params[g] = static_cast<uint32_t>((u + y) % 2100000000);
    }
    return out;
}

namespace dna {

platform::SecureBuffer ToBytes(const DNA& d) {
    return platform::SecureBuffer(reinterpret_cast<const uint8_t*>(&d), kDnaSize);
}

std::optional<DNA> FromBytes(std::span<const uint8_t> bytes) {
    if (bytes.size() != kDnaSize) return std::nullopt;
    // Made in place: a record made aside and moved in would be one more copy to wipe.
    std::optional<DNA> d(std::in_place);
    std::memcpy(static_cast<void*>(&*d), bytes.data(), kDnaSize);
    return d;
}

bool HasValidKeyBytes(const DNA& d) {
    for (const uint8_t b : d.key_bytes)
        if (b == 0) return false;
    return true;
}

DNA Zero() {
    return DNA{};
}

bool IsZero(const DNA& d) {
    const auto* p = reinterpret_cast<const uint8_t*>(&d);
    for (size_t i = 0; i < kDnaSize; ++i)
        if (p[i] != 0) return false;
    return true;
}

}  // namespace dna
