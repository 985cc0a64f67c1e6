#include "cipher/Uincompatible.h"

#include <array>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// What each ASCII character is to the decoder: its sextet (0..63), or one of these.
constexpr uint8_t kSkip = 64;  // a line break or space, ignored
constexpr uint8_t kPad = 65;   // "="
constexpr uint8_t kBad = 255;
constexpr std::array<uint8_t, 128> MakeSextets() {
    std::array<uint8_t, 128> t{};
    for (uint8_t& v : t) v = kBad;
    for (uint8_t i = 0; i < 64; ++i) t[static_cast<uint8_t>(kAlphabet[i])] = i;
    for (char c : {'\r', '\n', ' ', '\t'}) t[static_cast<uint8_t>(c)] = kSkip;
    t['='] = kPad;
    return t;
}
constexpr std::array<uint8_t, 128> kSextets = MakeSextets();

uint32_t Classify(char16_t c) {
    return c < 128 ? kSextets[c] : kBad;
}

}  // namespace

QString CoderUtility::EncodeBase64(std::span<const uint8_t> bytes) {
    QString out(static_cast<qsizetype>((bytes.size() + 2) / 3 * 4), Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3, o += 4) {
        const uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        o[0] = static_cast<char16_t>(kAlphabet[v >> 18]);
        o[1] = static_cast<char16_t>(kAlphabet[(v >> 12) & 63]);
        o[2] = static_cast<char16_t>(kAlphabet[(v >> 6) & 63]);
        o[3] = static_cast<char16_t>(kAlphabet[v & 63]);
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t v = uint32_t{bytes[i]} << 16;
        if (rest == 2) v |= uint32_t{bytes[i + 1]} << 8;
        o[0] = static_cast<char16_t>(kAlphabet[v >> 18]);
        o[1] = static_cast<char16_t>(kAlphabet[(v >> 12) & 63]);
        o[2] = rest == 2 ? static_cast<char16_t>(kAlphabet[(v >> 6) & 63]) : u'=';
        o[3] = u'=';
    }
    return out;
}

std::vector<uint8_t> CoderUtility::DecodeBase64(const QString& text) {
    std::vector<uint8_t> out(DecodedSizeBound(text));
    uint8_t* o = out.data();
    size_t written = 0;
    const auto* s = reinterpret_cast<const char16_t*>(text.constData());
    const auto n = static_cast<size_t>(text.size());
    size_t at = 0;
    uint32_t quad[4];
    int have = 0;
    int padding = 0;
    while (at < n) {
        // Whole quads of plain sextets, the bulk of any text, four characters at a time.
        if (have == 0 && padding == 0) {
            for (; at + 4 <= n; at += 4) {
                const uint32_t a = Classify(s[at]), b = Classify(s[at + 1]), c = Classify(s[at + 2]),
                               d = Classify(s[at + 3]);
                if ((a | b | c | d) >= 64) break;
                const uint32_t v = a << 18 | b << 12 | c << 6 | d;
                o[written] = static_cast<uint8_t>(v >> 16);
                o[written + 1] = static_cast<uint8_t>(v >> 8);
                o[written + 2] = static_cast<uint8_t>(v);
                written += 3;
            }
            if (at >= n) break;
        }
        const uint32_t k = Classify(s[at++]);
        if (k == kSkip) continue;
        if (padding > 0 && k != kPad) throw CoderError("Base64: data after padding");
        if (k == kPad) {
            // Padding may only fill the last one or two places of a quad.
            if (have < 2) throw CoderError("Base64: misplaced padding");
            ++padding;
            quad[have++] = 0;
        } else {
            if (k == kBad) throw CoderError("Base64: invalid character");
            quad[have++] = k;
        }
        if (have == 4) {
            const uint32_t v = (quad[0] << 18) | (quad[1] << 12) | (quad[2] << 6) | quad[3];
            o[written++] = static_cast<uint8_t>(v >> 16);
            if (padding < 2) o[written++] = static_cast<uint8_t>(v >> 8);
            if (padding < 1) o[written++] = static_cast<uint8_t>(v);
            have = 0;
            if (padding > 0) padding = 3;  // nothing but padding may follow a padded quad
        }
    }
    if (have != 0) throw CoderError("Base64: incomplete quad");
    out.resize(written);
    return out;
}

QJsonObject TCodeBridge::GetJSONObjectValue(const QJsonValue& value, const QString& key) {
    if (!value.isObject()) throw CoderError("JSON: not an object");
    const QJsonValue member = value.toObject().value(key);
    if (!member.isObject()) throw CoderError("JSON: no object under the key");
    return member.toObject();
}
