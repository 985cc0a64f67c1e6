#include "localservice/LocalServiceCerts.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace localservice {
namespace {

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertPtr = std::unique_ptr<X509, CertFree>;
using BioPtr = std::unique_ptr<BIO, BioFree>;

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("TLS identity: ") + what);
}

KeyPtr NewKey() {
    // EVP_EC_gen's macro casts the const away, which clang's -Wcast-qual refuses: the call it makes.
    char curve[] = "P-256";
    KeyPtr k(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", curve));
    Check(k != nullptr, "key generation");
    return k;
}

void AddExt(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    Check(ext != nullptr, "extension");
    const int ok = X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
    Check(ok == 1, "add extension");
}

CertPtr NewCert(EVP_PKEY* subjectKey, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                std::chrono::seconds validity) {
    CertPtr cert(X509_new());
    Check(cert != nullptr, "certificate");
    Check(X509_set_version(cert.get(), 2) == 1, "version");
    unsigned char serial[16];
    Check(RAND_bytes(serial, sizeof serial) == 1, "serial");
    serial[0] &= 0x7F;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    Check(bn != nullptr && BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get())) != nullptr, "serial");
    BN_free(bn);
    Check(X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600) != nullptr, "not before");
    Check(X509_gmtime_adj(X509_getm_notAfter(cert.get()), static_cast<long>(validity.count() - 3600)) !=
              nullptr,
          "not after");
    Check(X509_set_pubkey(cert.get(), subjectKey) == 1, "public key");
    X509_NAME* name = X509_get_subject_name(cert.get());
    Check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                     reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0) == 1,
          "subject");
    X509* signer = issuer ? issuer : cert.get();
    Check(X509_set_issuer_name(cert.get(), X509_get_subject_name(signer)) == 1, "issuer");
    if (!issuer) {
        AddExt(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExt(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        AddExt(cert.get(), signer, NID_subject_key_identifier, "hash");
    } else {
        AddExt(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        AddExt(cert.get(), signer, NID_key_usage, "critical,digitalSignature");
        AddExt(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        AddExt(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        AddExt(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    }
    Check(X509_sign(cert.get(), issuerKey, EVP_sha256()) > 0, "signature");
    return cert;
}

std::string BioText(BIO* bio) {
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<size_t>(n));
}

std::string CertPem(X509* cert) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    Check(bio && PEM_write_bio_X509(bio.get(), cert) == 1, "certificate PEM");
    return BioText(bio.get());
}

std::string KeyPem(EVP_PKEY* key) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    Check(bio && PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1,
          "key PEM");
    return BioText(bio.get());
}

}  // namespace

CaMaterial MakeCa(std::chrono::seconds validity) {
    KeyPtr caKey = NewKey();
    CertPtr ca = NewCert(caKey.get(), "Velmorant local service CA", nullptr, caKey.get(), validity);
    return CaMaterial{CertPem(ca.get()), KeyPem(caKey.get())};
}

TlsIdentity MakeServerIdentity(const CaMaterial& ca, std::chrono::seconds validity) {
    BioPtr certBio(BIO_new_mem_buf(ca.certPem.data(), static_cast<int>(ca.certPem.size())));
    BioPtr keyBio(BIO_new_mem_buf(ca.keyPem.data(), static_cast<int>(ca.keyPem.size())));
    Check(certBio && keyBio, "CA PEM");
    CertPtr caCert(PEM_read_bio_X509(certBio.get(), nullptr, nullptr, nullptr));
    KeyPtr caKey(PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, nullptr));
    Check(caCert && caKey && X509_check_private_key(caCert.get(), caKey.get()) == 1,
          "CA certificate and key");
    KeyPtr serverKey = NewKey();
    CertPtr server = NewCert(serverKey.get(), "127.0.0.1", caCert.get(), caKey.get(), validity);
    return TlsIdentity{ca.certPem, CertPem(server.get()), KeyPem(serverKey.get())};
}

TlsIdentity MakeLoopbackTlsIdentity() {
    constexpr std::chrono::seconds kUntilTomorrow{25 * 3600};  // from an hour ago
    return MakeServerIdentity(MakeCa(kUntilTomorrow), kUntilTomorrow);
}

}  // namespace localservice
