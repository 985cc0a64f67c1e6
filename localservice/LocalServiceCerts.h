#pragma once
// TLS material for the local service: a CA and a server certificate for 127.0.0.1 / localhost signed
// by it, made with OpenSSL, all as PEM text. The tests make a throw-away CA at each start; with a
// state folder the CA is kept and only the server certificate is made anew.
#include <chrono>
#include <string>

namespace localservice {

struct TlsIdentity {
    std::string caCertPem;
    std::string serverCertPem;
    std::string serverKeyPem;
};

struct CaMaterial {
    std::string certPem;
    std::string keyPem;
};

// A new CA (EC P-256) valid from an hour ago for `validity`.
// Every function here throws std::runtime_error when OpenSSL refuses a step or a PEM text.
CaMaterial MakeCa(std::chrono::seconds validity);
// A new server key and certificate signed by the CA, valid from an hour ago for `validity`.
TlsIdentity MakeServerIdentity(const CaMaterial& ca, std::chrono::seconds validity);
// A new CA and a server certificate, both valid from an hour ago for one day.
TlsIdentity MakeLoopbackTlsIdentity();

}  // namespace localservice
