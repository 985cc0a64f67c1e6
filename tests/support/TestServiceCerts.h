#pragma once
// Throw-away TLS material for the loopback test service: a fresh CA and a server certificate for
// 127.0.0.1 / localhost signed by it, made with OpenSSL at start, all as PEM text.
#include <string>

namespace testsupport {

struct TlsIdentity {
    std::string caCertPem;
    std::string serverCertPem;
    std::string serverKeyPem;
};

// A new CA (EC P-256) and a server certificate valid from an hour ago for one day.
// Throws std::runtime_error when OpenSSL refuses a step.
TlsIdentity MakeLoopbackTlsIdentity();

}  // namespace testsupport
