#include "data/ServiceReplies.h"

#include <QJsonValue>
#include <cmath>
#include <limits>

#include "cipher/Uincompatible.h"

namespace replies {

std::size_t ReplyByteCap(const QString& method) {
    struct Cap {
        const char* method;
        std::size_t bytes;
    };
    static const Cap kCaps[] = {
        {"GetPendingMessages", kMessageListReplyBytes},
        {"GetMessages", kMessageListReplyBytes},
        {"GetOwnData", kPictureReplyBytes},
        {"GetContactData", kPictureReplyBytes},
        {"GetOwnKeys", kKeyReplyBytes},
        {"GetContactDNA", kKeyReplyBytes},
        {"AcceptContact", kKeyReplyBytes},
        {"GetContacts", kListReplyBytes},
        {"GetPendingContacts", kListReplyBytes},
        {"GetStatusContacts", kListReplyBytes},
        {"GetPendingNotifications", kListReplyBytes},
    };
    for (const Cap& c : kCaps)
        if (method == QLatin1String(c.method)) return c.bytes;
    return kSmallReplyBytes;
}

std::optional<QString> Text(const QJsonObject& object, const QString& key) {
    const QJsonValue v = object.value(key);
    if (v.isString()) return v.toString();
    if (v.isDouble()) {
        const double d = v.toDouble();
        // Integral values as their digits (no exponent), others in their shortest exact form.
        if (std::trunc(d) == d && std::fabs(d) < 1e15) return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 17);
    }
    return std::nullopt;
}

std::optional<int32_t> ParseInt32(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 12) return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (t[0] == '-' || t[0] == '+') {
        negative = t[0] == '-';
        i = 1;
    }
    if (i == t.size()) return std::nullopt;
    int64_t value = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<int32_t> Int32(const QJsonObject& object, const QString& key) {
    const auto text = Text(object, key);
    if (!text) return std::nullopt;
    return ParseInt32(*text);
}

int32_t Code(const QJsonObject& reply) {
    return Int32(reply, QStringLiteral("CodError")).value_or(kNoReply);
}

bool CodeTextIsZero(const QJsonObject& reply) {
    const auto text = Text(reply, QStringLiteral("CodError"));
    return text && *text == QLatin1String("0");
}

std::optional<QString> String(const QJsonObject& object, const QString& key, qsizetype maxChars) {
    const QJsonValue v = object.value(key);
    if (!v.isString()) return std::nullopt;
    QString s = v.toString();
    if (s.size() > maxChars) return std::nullopt;
    return s;
}

std::optional<std::vector<uint8_t>> Blob(const QJsonObject& object, const QString& key, qsizetype maxChars) {
    const auto text = String(object, key, maxChars);
    if (!text) return std::nullopt;
    try {
        return CoderUtility::DecodeBase64(*text);
    } catch (const CoderError&) {
        return std::nullopt;
    }
}

std::vector<QJsonObject> ListItems(const QJsonObject& reply, const QString& countKey) {
    std::vector<QJsonObject> items;
    const auto count = Int32(reply, countKey);
    if (!count || *count <= 0) return items;
    const int32_t n = std::min(*count, kMaxListItems);
    for (int32_t i = 0; i < n; ++i) {
        try {
            items.push_back(TCodeBridge::GetJSONObjectValue(QJsonValue(reply), QString::number(i)));
        } catch (const CoderError&) {
            break;
        }
    }
    return items;
}

}  // namespace replies
