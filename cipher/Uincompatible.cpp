#include "cipher/Uincompatible.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char16_t c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

QString CoderUtility::EncodeBase64(std::span<const uint8_t> bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>((bytes.size() + 2) / 3 * 4));
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += QChar(kAlphabet[v >> 18]);
        out += QChar(kAlphabet[(v >> 12) & 63]);
        out += QChar(kAlphabet[(v >> 6) & 63]);
        out += QChar(kAlphabet[v & 63]);
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t v = uint32_t{bytes[i]} << 16;
        if (rest == 2) v |= uint32_t{bytes[i + 1]} << 8;
        out += QChar(kAlphabet[v >> 18]);
        out += QChar(kAlphabet[(v >> 12) & 63]);
        out += rest == 2 ? QChar(kAlphabet[(v >> 6) & 63]) : QChar('=');
        out += QChar('=');
    }
    return out;
}

std::vector<uint8_t> CoderUtility::DecodeBase64(const QString& text) {
    std::vector<uint8_t> out;
    out.reserve(DecodedSizeBound(text));
    int quad[4];
    int have = 0;
    int padding = 0;
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == '\r' || c == '\n' || c == ' ' || c == '\t') continue;
        if (padding > 0 && c != '=') throw CoderError("Base64: data after padding");
        if (c == '=') {
            // Padding may only fill the last one or two places of a quad.
            if (have < 2) throw CoderError("Base64: misplaced padding");
            ++padding;
            quad[have++] = 0;
        } else {
            const int s = Sextet(c);
            if (s < 0) throw CoderError("Base64: invalid character");
            quad[have++] = s;
        }
        if (have == 4) {
            const uint32_t v = (uint32_t(quad[0]) << 18) | (uint32_t(quad[1]) << 12) |
                               (uint32_t(quad[2]) << 6) | uint32_t(quad[3]);
            out.push_back(static_cast<uint8_t>(v >> 16));
            if (padding < 2) out.push_back(static_cast<uint8_t>(v >> 8));
            if (padding < 1) out.push_back(static_cast<uint8_t>(v));
            have = 0;
            if (padding > 0) padding = 3;  // nothing but padding may follow a padded quad
        }
    }
    if (have != 0) throw CoderError("Base64: incomplete quad");
    return out;
}

QJsonObject TCodeBridge::GetJSONObjectValue(const QJsonValue& value, const QString& key) {
    if (!value.isObject()) throw CoderError("JSON: not an object");
    const QJsonValue member = value.toObject().value(key);
    if (!member.isObject()) throw CoderError("JSON: no object under the key");
    return member.toObject();
}
