// A chat message's cipher text as it arrives from the service. The first byte picks the way in:
// 0 the rest is the raw cipher text (Base64-encoded here, as the service carries it),
// 1 the rest is the Base64 text itself (UTF-8), 2 the raw engine call with an exactly sized buffer.
#include <memory>

#include "cipher/Uincompatible.h"
#include "cipher/Zarnithtramas.h"
#include "cipher/ZarnithtramasText.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fuzzsupport;
    static const DNA key = FixedDna();
    if (size < 1) return 0;
    const std::span<const uint8_t> rest(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0: {
            const QString text = DecryptMessageText(CoderUtility::EncodeBase64(rest), &key);
            Trace("text: %s", qUtf8Printable(text));
            Check(text.size() <= static_cast<qsizetype>(rest.size() / 2) || text == kInvalidMessageText,
                  "a plaintext longer than its cipher text");
            break;
        }
        case 1: {
            const QString in = QString::fromUtf8(reinterpret_cast<const char*>(rest.data()),
                                                 static_cast<qsizetype>(rest.size()));
            Trace("text: %s", qUtf8Printable(DecryptMessageText(in, &key)));
            break;
        }
        default: {
            if (rest.empty() || rest.size() > static_cast<size_t>(kMessageMaxCipherBytes) + 16) return 0;
            // Heap copies of exactly the sizes the caller promises, so any overrun is seen.
            auto in = std::make_unique<uint8_t[]>(rest.size());
            std::copy(rest.begin(), rest.end(), in.get());
            auto out = std::make_unique<uint8_t[]>(rest.size());
            int length = static_cast<int>(rest.size());
            const int rc = DecryptMessage(in.get(), out.get(), &length, &key);
            Trace("engine: %d, %d bytes", rc, length);
            if (rc == kMessageOk)
                Check(length >= 0 && static_cast<size_t>(length) < rest.size(),
                      "plaintext length out of bounds");
            else
                Check(length == static_cast<int>(rest.size()), "a failed decryption changed the length");
            break;
        }
    }
    return 0;
}
