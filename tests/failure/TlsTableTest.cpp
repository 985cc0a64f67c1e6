// The data module's HTTPS client against servers with bad certificates, made here with OpenSSL: each
// must be refused, while the same server with a good certificate is accepted.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/mount.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <thread>

#include "data/HttpsClient.h"
#include "tests/failure/ChildRun.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertPtr = std::unique_ptr<X509, CertFree>;

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

KeyPtr NewKey() {
    KeyPtr k(EVP_EC_gen("P-256"));
    Check(k != nullptr, "key");
    return k;
}

constexpr long kDay = 24 * 3600;

struct CertSpec {
    std::string cn;
    bool ca = false;
    std::string san = "IP:127.0.0.1";  // leaves only
    long notBefore = -kDay;            // seconds from now
    long notAfter = 30 * kDay;
};

void AddExt(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    Check(ext != nullptr, "extension");
    const int ok = X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
    Check(ok == 1, "add extension");
}

// A certificate for key, signed by issuer (itself when issuer is null).
CertPtr Issue(EVP_PKEY* key, const CertSpec& spec, X509* issuer, EVP_PKEY* issuerKey) {
    CertPtr cert(X509_new());
    Check(cert && X509_set_version(cert.get(), 2) == 1, "version");
    unsigned char serial[16];
    Check(RAND_bytes(serial, sizeof serial) == 1, "serial");
    serial[0] &= 0x7F;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    Check(bn && BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get())), "serial");
    BN_free(bn);
    Check(X509_gmtime_adj(X509_getm_notBefore(cert.get()), spec.notBefore) != nullptr, "not before");
    Check(X509_gmtime_adj(X509_getm_notAfter(cert.get()), spec.notAfter) != nullptr, "not after");
    Check(X509_set_pubkey(cert.get(), key) == 1, "public key");
    X509_NAME* name = X509_get_subject_name(cert.get());
    Check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                     reinterpret_cast<const unsigned char*>(spec.cn.c_str()), -1, -1, 0) == 1,
          "subject");
    X509* signer = issuer ? issuer : cert.get();
    Check(X509_set_issuer_name(cert.get(), X509_get_subject_name(signer)) == 1, "issuer");
    AddExt(cert.get(), signer, NID_subject_key_identifier, "hash");
    if (issuer) AddExt(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    if (spec.ca) {
        AddExt(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExt(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExt(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        // A leaf that could sign (as a misissued intermediate would) still has no CA right.
        AddExt(cert.get(), signer, NID_key_usage, "critical,digitalSignature,keyCertSign");
        AddExt(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        if (!spec.san.empty()) AddExt(cert.get(), signer, NID_subject_alt_name, spec.san);
    }
    Check(X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signature");
    return cert;
}

struct Authority {
    KeyPtr key;
    CertPtr cert;
};

Authority MakeCa(const std::string& cn) {
    Authority a{NewKey(), nullptr};
    a.cert = Issue(a.key.get(), {.cn = cn, .ca = true, .san = ""}, nullptr, nullptr);
    return a;
}

void WritePem(const fs::path& file, std::initializer_list<X509*> certs) {
    std::string pem;
    for (X509* c : certs) {
        BIO* bio = BIO_new(BIO_s_mem());
        Check(bio && PEM_write_bio_X509(bio, c) == 1, "PEM");
        char* p = nullptr;
        const long n = BIO_get_mem_data(bio, &p);
        pem.append(p, static_cast<size_t>(n));
        BIO_free(bio);
    }
    std::ofstream(file) << pem;
}

// An HTTPS server on 127.0.0.1 presenting a leaf and the chain after it; answers every POST with {}.
class TlsServer {
  public:
    TlsServer(EVP_PKEY* key, X509* leaf, std::vector<X509*> chain)
        : server_([=](SSL_CTX& ctx) {
              if (SSL_CTX_use_certificate(&ctx, leaf) != 1 || SSL_CTX_use_PrivateKey(&ctx, key) != 1)
                  return false;
              for (X509* c : chain)
                  if (SSL_CTX_add1_chain_cert(&ctx, c) != 1) return false;
              return true;
          }) {
        server_.Post("/", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{}", "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 5000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TlsServer() {
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }

  private:
    httplib::SSLServer server_;
    int port_ = 0;
    std::thread thread_;
};

HttpsResult Post(const std::string& url, const std::string& caFile) {
    HttpsClient client;
    HttpsOptions options;
    options.caFile = caFile;
    options.connectTimeoutMs = 5000;
    options.totalTimeoutMs = 10000;
    return client.PostJson(url, "{}", options);
}

class TlsTable : public ::testing::Test {
  protected:
    TlsTable() : ca(MakeCa("Velmorant test CA")), other(MakeCa("Another CA")) {
        WritePem(caFile(), {ca.cert.get()});
    }
    fs::path caFile() const { return dir / "ca.pem"; }

    TempDir dir;
    Authority ca;
    Authority other;
};

enum class Signer { kByCa, kByCaIntermediate, kByLeafIntermediate, kSelf, kByOtherCa };

TEST_F(TlsTable, EveryBadCertificateIsRefused) {
    const long day = kDay;
    using S = Signer;
    const struct {
        const char* name;
        CertSpec leaf;
        Signer signer;
        bool accepted;
        const char* reason;  // in the client's error text
    } cases[] = {
        {"good", {.cn = "127.0.0.1"}, S::kByCa, true, ""},
        {"good, through a CA intermediate", {.cn = "127.0.0.1"}, S::kByCaIntermediate, true, ""},
        {"wrong host", {.cn = "127.0.0.1", .san = "DNS:other.example"}, S::kByCa, false, "host name"},
        {"expired",
         {.cn = "127.0.0.1", .notBefore = -10 * day, .notAfter = -day},
         S::kByCa,
         false,
         "expired"},
        {"not yet valid",
         {.cn = "127.0.0.1", .notBefore = day, .notAfter = 10 * day},
         S::kByCa,
         false,
         "not yet valid"},
        {"intermediate without the CA right",
         {.cn = "127.0.0.1"},
         S::kByLeafIntermediate,
         false,
         "invalid CA"},
        {"self-signed", {.cn = "127.0.0.1"}, S::kSelf, false, "self-signed"},
        {"another CA than the configured one", {.cn = "127.0.0.1"}, S::kByOtherCa, false, "local issuer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeyPtr key = NewKey();
        KeyPtr middleKey = NewKey();
        CertPtr middle;
        CertPtr leaf;
        std::vector<X509*> chain;
        switch (c.signer) {
            case S::kByCa:
                leaf = Issue(key.get(), c.leaf, ca.cert.get(), ca.key.get());
                break;
            case S::kByCaIntermediate:
            case S::kByLeafIntermediate:
                middle = Issue(middleKey.get(),
                               {.cn = "Intermediate", .ca = c.signer == S::kByCaIntermediate, .san = ""},
                               ca.cert.get(), ca.key.get());
                leaf = Issue(key.get(), c.leaf, middle.get(), middleKey.get());
                chain.push_back(middle.get());
                break;
            case S::kSelf:
                leaf = Issue(key.get(), c.leaf, nullptr, nullptr);
                break;
            case S::kByOtherCa:
                leaf = Issue(key.get(), c.leaf, other.cert.get(), other.key.get());
                break;
        }
        TlsServer server(key.get(), leaf.get(), chain);
        const HttpsResult r = Post(server.url(), caFile());
        EXPECT_EQ(r.ok, c.accepted) << r.error;
        // Refused for the reason the case is about, not for a fault of the setup.
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
        if (c.accepted) {
            EXPECT_EQ(r.status, 200);
            EXPECT_EQ(r.body, "{}");
        }
    }
}

// A configured CA file is the only trust: a CA in the system's store does not count then. The
// system's store is replaced for one child, in a private mount namespace, by one holding the other CA.
TEST_F(TlsTable, ConfiguredCaFileExcludesTheSystemStore) {
    const fs::path systemBundle = "/etc/ssl/certs/ca-certificates.crt";
    if (!fs::exists(systemBundle)) GTEST_SKIP() << "no system CA bundle at " << systemBundle;
    WritePem(dir / "system.pem", {other.cert.get()});
    KeyPtr key = NewKey();
    CertPtr leaf = Issue(key.get(), {.cn = "127.0.0.1"}, other.cert.get(), other.key.get());
    TlsServer server(key.get(), leaf.get(), {});
    const std::string url = server.url();
    const auto result = failtest::RunInChild([&] {
        if (!failtest::EnterPrivateMountNamespace() ||
            ::mount((dir / "system.pem").c_str(), systemBundle.c_str(), nullptr, MS_BIND, nullptr) != 0)
            return failtest::kChildUnsupported;
        // 1: the stand-in system store is what an unconfigured client trusts; 2: the configured file
        // must shut it out.
        if (!Post(url, "").ok) return 1;
        if (Post(url, caFile().string()).ok) return 2;
        return 0;
    });
    if (result.exited && result.code == failtest::kChildUnsupported) GTEST_SKIP() << "no private mounts here";
    EXPECT_TRUE(result.exited && result.code == 0) << result.describe();
}

}  // namespace
