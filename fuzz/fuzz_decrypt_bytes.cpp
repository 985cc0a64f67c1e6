// A sealed key blob as the service hands it over (the private-key blob, an own or a pair DNA):
// DecryptBytes under a fixed DNA, then the checks every caller applies to what comes out.
#include "cipher/Ucorezarnith.h"
#include "cipher/Udnatransmissionroutines.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fuzzsupport;
    static const DNA key = FixedDna();
    std::vector<uint8_t> out = {1, 2, 3};
    const int rc = DecryptBytes({data, size}, key, out);
    Trace("DecryptBytes: %d, %zu bytes", rc, out.size());
    if (rc != 0) {
        Check(out == std::vector<uint8_t>{1, 2, 3}, "a failed DecryptBytes changed its output");
        return 0;
    }
    // A DNA blob is usable only whole and with no zero key byte.
    if (const auto record = dna::FromBytes(out)) {
        Check(out.size() == kDnaSize, "a DNA came from a blob of another size");
        (void)dna::HasValidKeyBytes(*record);
    }
    // A private-key blob feeds the key agreement with its first 32 bytes.
    if (out.size() >= kPrivateKeyBytes && out.size() <= kKeyInputMaxBytes) {
        static const std::vector<uint8_t> peer = [] {
            std::vector<uint8_t> pub, prv;
            GenerateKeyPair(pub, prv);
            return pub;
        }();
        try {
            std::vector<uint8_t> secret;
            ComputeSharedSecret(out, peer, secret);
            Check(secret.size() == kSharedSecretBytes, "shared secret of the wrong size");
        } catch (const KeyMaterialError&) {
        }
    }
    return 0;
}
