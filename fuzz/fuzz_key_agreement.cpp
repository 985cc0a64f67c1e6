// The key agreement with a crafted peer public key and private-key blob, and the DNA derivations
// fed with crafted secrets. Input: one length byte splitting the rest into private blob and public key.
#include "cipher/Udnatransmissionroutines.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fuzzsupport;
    if (size < 1) return 0;
    static const std::vector<uint8_t> ownBlob = FixedPrivateKeyBlob();
    const size_t split = std::min<size_t>(data[0], size - 1);
    const std::span<const uint8_t> first(data + 1, split);
    const std::span<const uint8_t> second(data + 1 + split, size - 1 - split);

    for (const auto& [prv, pub] :
         {std::pair{std::span<const uint8_t>(ownBlob), second}, std::pair{first, second}}) {
        try {
            std::vector<uint8_t> secret = {9};
            ComputeSharedSecret(prv, pub, secret);
            Check(secret.size() == 1 + kSharedSecretBytes, "shared secret not appended whole");
            DNA d;
            DeriveDnaFromStream(&d, std::span<const uint8_t>(secret).subspan(1));
            Check(dna::HasValidKeyBytes(d), "a derived DNA holds a zero key byte");
        } catch (const KeyMaterialError&) {
        }
    }
    try {
        DNA d;
        DeriveDnaFromStream(&d, second);
        Check(dna::HasValidKeyBytes(d), "a derived DNA holds a zero key byte");
    } catch (const KeyMaterialError&) {
    }
    return 0;
}
