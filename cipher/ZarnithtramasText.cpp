#include "cipher/ZarnithtramasText.h"

#include <bit>
#include <cstring>
#include <vector>

#include "cipher/Uincompatible.h"
#include "cipher/Zarnithtramas.h"
#include "platform/Random.h"
#include "platform/SecureWipe.h"

namespace {

// A Base64 text may carry line breaks, so the size bound before decoding leaves room for them;
// the decoded size is checked exactly afterwards.
constexpr size_t kMaxDecodeBound = kMessageMaxCipherBytes + kMessageMaxCipherBytes / 16;

}  // namespace

QString EncryptMessageText(const QString& text, const DNA* dna) {
    if (dna == nullptr) throw MessageTextError("no DNA for the message");
    if (text.isEmpty()) throw MessageTextError("empty message text");
    if (text.size() > kMessageMaxTextUnits) throw MessageTextError("message text too long");

    // The engine reads only the first two numbers; each draw is a system call.
    int32_t numbers[10] = {
        platform::RandomInt(1, 1000000), platform::RandomInt(1, 1000000), 1, 1, 1, 1, 1, 1, 1, 1};

    // The text's bytes are wiped when they go, however this ends.
    platform::SecureBuffer plain(static_cast<size_t>(text.size()) * 2);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(plain.data(), text.constData(), plain.size());  // already UTF-16LE
    } else {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t u = text[i].unicode();
            plain[2 * static_cast<size_t>(i)] = static_cast<uint8_t>(u & 0xFF);
            plain[2 * static_cast<size_t>(i) + 1] = static_cast<uint8_t>(u >> 8);
        }
    }
    int length = static_cast<int>(plain.size());
    std::vector<uint8_t> out(static_cast<size_t>(MessageCipherTextBound(length)));
    const int rc = EncryptMessage(plain.data(), out.data(), &length, numbers, dna);
    if (rc != kMessageOk) throw MessageTextError("message encryption failed");
    return CoderUtility::EncodeBase64(std::span<const uint8_t>(out.data(), static_cast<size_t>(length)));
}

QString DecryptMessageText(const QString& cipherText, const DNA* dna) {
    try {
        if (dna == nullptr || CoderUtility::DecodedSizeBound(cipherText) > kMaxDecodeBound)
            return kInvalidMessageText;
        const std::vector<uint8_t> in = CoderUtility::DecodeBase64(cipherText);
        if (in.empty() || in.size() > static_cast<size_t>(kMessageMaxCipherBytes)) return kInvalidMessageText;
        // The plaintext is always shorter than its cipher text; wiped once it is in the string.
        platform::SecureBuffer out(in.size());
        int length = static_cast<int>(in.size());
        if (DecryptMessage(in.data(), out.data(), &length, dna) != kMessageOk) return kInvalidMessageText;
        // UTF-16LE code units as they stand, so lone surrogates come back unchanged too; an odd
        // trailing byte (never written by the encoder) is dropped.
        QString text(static_cast<qsizetype>(length / 2), Qt::Uninitialized);
        auto* units = reinterpret_cast<char16_t*>(text.data());
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(units, out.data(), static_cast<size_t>(length / 2) * 2);
        } else {
            for (int i = 0; i < length / 2; ++i)
                units[i] = static_cast<char16_t>(out[2 * static_cast<size_t>(i)] |
                                                 (out[2 * static_cast<size_t>(i) + 1] << 8));
        }
        return text;
    } catch (...) {
        return kInvalidMessageText;
    }
}
