#include <gtest/gtest.h>
#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/obj_mac.h>

#include <QString>
#include <cstring>
#include <string>
#include <vector>

#include "cipher/Dna.h"
#include "cipher/Udnatransmissionroutines.h"

namespace {

std::vector<uint8_t> FromHex(const std::string& hex) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

std::string Hex(const uint8_t* p, size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        s += digits[p[i] >> 4];
        s += digits[p[i] & 15];
    }
    return s;
}

std::string Sha256Hex(const DNA& d) {
    unsigned char md[32];
    unsigned int len = 0;
    EVP_Digest(&d, sizeof d, md, &len, EVP_sha256(), nullptr);
    return Hex(md, len);
}

const std::string kGx = "79be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81798";
const std::string kGy = "483ada7726a3c4655da4fbfc0e1108a8fd17b448a68554199c47d08ffb10d4b8";

std::vector<uint8_t> Scalar(uint8_t low) {
    std::vector<uint8_t> k(32, 0);
    k[31] = low;
    return k;
}

// OpenSSL's secp256k1, as an independent check of the byte formats.
class OpenSslCurve {
  public:
    OpenSslCurve() : group_(EC_GROUP_new_by_curve_name(NID_secp256k1)), ctx_(BN_CTX_new()) {}
    ~OpenSslCurve() {
        EC_GROUP_free(group_);
        BN_CTX_free(ctx_);
    }
    // X || Y of k * point (the generator when point is empty).
    std::vector<uint8_t> Multiply(const std::vector<uint8_t>& k, const std::vector<uint8_t>& point = {}) {
        BIGNUM* scalar = BN_bin2bn(k.data(), 32, nullptr);
        EC_POINT* result = EC_POINT_new(group_);
        EC_POINT* base = nullptr;
        if (point.empty()) {
            EC_POINT_mul(group_, result, scalar, nullptr, nullptr, ctx_);
        } else {
            std::vector<uint8_t> encoded{0x04};
            encoded.insert(encoded.end(), point.begin(), point.end());
            base = EC_POINT_new(group_);
            EXPECT_EQ(EC_POINT_oct2point(group_, base, encoded.data(), encoded.size(), ctx_), 1);
            EC_POINT_mul(group_, result, nullptr, base, scalar, ctx_);
        }
        uint8_t out[65];
        const size_t n =
            EC_POINT_point2oct(group_, result, POINT_CONVERSION_UNCOMPRESSED, out, sizeof out, ctx_);
        EXPECT_EQ(n, 65u);
        EC_POINT_free(base);
        EC_POINT_free(result);
        BN_free(scalar);
        return std::vector<uint8_t>(out + 1, out + 65);
    }

  private:
    EC_GROUP* group_;
    BN_CTX* ctx_;
};

std::vector<uint8_t> Secret(const std::vector<uint8_t>& priv, const std::vector<uint8_t>& pub) {
    std::vector<uint8_t> s;
    ComputeSharedSecret(priv, pub, s);
    return s;
}

}  // namespace

TEST(KeyAgreement, BothSidesDeriveTheSameTransportDna) {
    std::vector<uint8_t> pubA, privA, pubB, privB;
    GenerateKeyPair(pubA, privA);
    GenerateKeyPair(pubB, privB);
    ASSERT_EQ(pubA.size(), kPublicKeyBytes);
    ASSERT_EQ(privA.size(), kPrivateKeyBlobBytes);
    EXPECT_TRUE(std::equal(privA.begin(), privA.begin() + 32, privA.begin() + 32));
    EXPECT_NE(pubA, pubB);

    const auto ab = Secret(privA, pubB);
    const auto ba = Secret(privB, pubA);
    ASSERT_EQ(ab.size(), kSharedSecretBytes);
    EXPECT_EQ(ab, ba);
    // Only the first 32 bytes of a blob are the key.
    EXPECT_EQ(Secret(std::vector<uint8_t>(privA.begin(), privA.begin() + 32), pubB), ab);

    DNA a, b;
    DeriveDnaFromStream(&a, ab);
    DeriveDnaFromStream(&b, ba);
    EXPECT_EQ(dna::ToBytes(a), dna::ToBytes(b));
    EXPECT_TRUE(dna::HasValidKeyBytes(a));

    // Output is appended, as to a stream that already holds something.
    std::vector<uint8_t> appended{0xEE};
    ComputeSharedSecret(privA, pubB, appended);
    ASSERT_EQ(appended.size(), 33u);
    EXPECT_TRUE(std::equal(ab.begin(), ab.end(), appended.begin() + 1));
}

TEST(KeyAgreement, KnownAnswers) {
    const std::vector<uint8_t> G = FromHex(kGx + kGy);
    // k * G's X coordinate for k = 1, 2, 3.
    EXPECT_EQ(Secret(Scalar(1), G), FromHex(kGx));
    EXPECT_EQ(Secret(Scalar(2), G),
              FromHex("c6047f9441ed7d6d3045406e95c07cd85c778e4b8cef3ca7abac09b95c709ee5"));
    EXPECT_EQ(Secret(Scalar(3), G),
              FromHex("f9308a019258c31049344f85f89d5229b531c845836f99b08601f113bce036f9"));
}

TEST(KeyAgreement, AgreesWithOpenSsl) {
    OpenSslCurve curve;
    EXPECT_EQ(curve.Multiply(Scalar(1)), FromHex(kGx + kGy));
    for (int round = 0; round < 4; ++round) {
        std::vector<uint8_t> pubA, privA, pubB, privB;
        GenerateKeyPair(pubA, privA);
        GenerateKeyPair(pubB, privB);
        const std::vector<uint8_t> keyA(privA.begin(), privA.begin() + 32);
        EXPECT_EQ(curve.Multiply(keyA), pubA);
        const std::vector<uint8_t> point = curve.Multiply(keyA, pubB);
        EXPECT_EQ(Secret(privA, pubB), std::vector<uint8_t>(point.begin(), point.begin() + 32));
    }
}

TEST(KeyAgreement, RefusesBadKeys) {
    std::vector<uint8_t> pub, priv;
    GenerateKeyPair(pub, priv);
    std::vector<uint8_t> offCurve = pub;
    offCurve[63] ^= 1;
    const std::vector<uint8_t> order =
        FromHex("fffffffffffffffffffffffffffffffebaaedce6af48a03bbfd25e8cd0364141");
    struct Case {
        const char* name;
        std::vector<uint8_t> priv, pub;
        bool lengthError;
    };
    const Case cases[] = {
        {"public 63 bytes", priv, std::vector<uint8_t>(pub.begin(), pub.end() - 1), true},
        {"public 65 bytes", priv,
         [&] {
             auto p = pub;
             p.push_back(0);
             return p;
         }(),
         true},
        {"public empty", priv, {}, true},
        {"private 31 bytes", std::vector<uint8_t>(priv.begin(), priv.begin() + 31), pub, true},
        {"private 201 bytes", std::vector<uint8_t>(201, 1), pub, true},
        {"public all zero", priv, std::vector<uint8_t>(64, 0), false},
        {"public off the curve", priv, offCurve, false},
        {"private zero", std::vector<uint8_t>(32, 0), pub, false},
        {"private equal to the order", order, pub, false},
        {"private all ones", std::vector<uint8_t>(32, 0xFF), pub, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> out;
        try {
            ComputeSharedSecret(c.priv, c.pub, out);
            ADD_FAILURE() << "accepted";
        } catch (const KeyMaterialError& e) {
            EXPECT_EQ(std::string(e.what()) == "invalid length", c.lengthError) << e.what();
        }
        EXPECT_TRUE(out.empty());
    }
}

TEST(KeyAgreement, DeriveDnaFromStreamUsesTheFirst32Bytes) {
    std::vector<uint8_t> secret(64);
    for (size_t i = 0; i < secret.size(); ++i) secret[i] = static_cast<uint8_t>(i * 7 + 1);
    DNA expected, fromLong, fromExact;
    DeriveDnaFromSecret(&expected, secret.data(), 32);
    DeriveDnaFromStream(&fromLong, secret);
    DeriveDnaFromStream(&fromExact, std::span<const uint8_t>(secret.data(), 32));
    EXPECT_EQ(dna::ToBytes(fromLong), dna::ToBytes(expected));
    EXPECT_EQ(dna::ToBytes(fromExact), dna::ToBytes(expected));
    DNA unused;
    EXPECT_THROW(DeriveDnaFromStream(&unused, std::span<const uint8_t>(secret.data(), 31)), KeyMaterialError);
    EXPECT_THROW(DeriveDnaFromStream(&unused, std::vector<uint8_t>(201, 1)), KeyMaterialError);
}

// Golden values cross-checked with an independent re-implementation; a change here would lock
// every existing account out of the key material kept on the service.
TEST(CredentialSecret, GoldenValues) {
    struct Case {
        const char* first;
        const char* second;
        const char* secret;
    };
    const Case cases[] = {
        {"", "",
         "dQ+cK7aTs7GpPrPStrNAfZFbb729RCUAMMvLVkN9Pd2QOiK+3wvLk7DLWgfbmSOgRKUq66ddaUQHNiwwWV+"
         "EFpSeuo9QuXo90OInY/g/GuVjqkutyQNkQ1aXoHN1Ekt9G+I0vsCjmDYtad7dksZKuViq2000ApKD5tBf7AYKLqY="},
        {"USER@EXAMPLE.COM", "Secret123",
         "NTE1iZf+TiAV1KstTS5ja7zmYZieuSCa/RvNv+Uuc8zVAdYzUu895ApDiOV8+IXu6CzWPm60jzrqYDZ/"
         "xIMXElwTjPx58zQBTQWzRrQHcigKsy3Vnwg9nX3Aq+kUeVaYFTSAOWvXi0fwX1ngBQ2raCPt3N8wyrN0RHL0XjMYKhE="},
        {"Secret123", "USER@EXAMPLE.COM",
         "f5WnQXigb27bzdmVkVYT0pXz0baeB0kIB2z2P9y3r0nqFp1Q4pS5umoyAwuDlSr8nJ9Tj3VxZdXdsxR14vegr6kLMFYcMyX09e7"
         "J+ijpMN6Iyx9EtHUHl8qV1oSGq5WPoNOHWP4oOeEgBj85UJBBu56cHM+QdkOFKpgA4cN0IvA="},
        {"пароль", "x",
         "WsKPoeyiuuehWKe+0nvkLH0gAfJ0As8zmVSaUNuGZhg6GjOTQpb7XVV2mu5i34Anr9AWgZRb+JskN8IHfs1PIW38+"
         "B5aP698JKx++Ww/t/qSYp0gZTuEGNVYmUi4ZFjOdI+jhAfI9nwGyLCNwds2LRut5hklPzjUcwRzxlShVHo="},
        {"ÑANDÚ@CORREO.ES", "contraseña",
         "aDqjt62SNMPnDJ8cqGXISrPCNIRZgL3EfEaINifow2X068rvI9gDGynXNXCVxiVJV1m1ZDdSm5XiXjHeD4RZo2OjK69DQQw4LGq"
         "Q1JLN0J1zdtwluZwsW1Rtaqc86WtsHrMJWyeeXjtYJi+AJBN6karbauPvNk58CL668feEOX4="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        const std::string s = MakeSecretFromStrings(c.first, c.second);
        EXPECT_EQ(s.size(), kCredentialSecretChars);
        EXPECT_EQ(s.back(), '=');
        EXPECT_EQ(s, c.secret);
    }
}

TEST(CredentialSecret, CredentialDnaGolden) {
    const std::string secret = MakeSecretFromStrings("USER@EXAMPLE.COM", "Secret123");
    DNA d;
    DeriveDnaFromText(&d, QString::fromStdString(secret));
    EXPECT_EQ(Sha256Hex(d), "6f9c8ec8c00987b7f9d71259a50ac60eb8f902dec07e7e04cd5d4a5fb7f30caf");
    // Only the first 32 bytes count.
    DNA prefix;
    DeriveDnaFromText(&prefix, QString::fromStdString(secret.substr(0, 32)));
    EXPECT_EQ(dna::ToBytes(prefix), dna::ToBytes(d));
    // Non-ASCII text counts by its UTF-8 bytes.
    DNA utf8;
    DeriveDnaFromText(&utf8, QStringLiteral("ключ-ключ-ключ-ключ"));
    EXPECT_EQ(Sha256Hex(utf8), "c937f4d2992e1ab06312e78e53952033a9a2378a1f97619adbe58665a0782914");
    EXPECT_THROW(DeriveDnaFromText(&d, QStringLiteral("short")), KeyMaterialError);
}
