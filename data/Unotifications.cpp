#include "data/Unotifications.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <cmath>
#include <optional>

#include "data/GmtDate.h"

namespace {

std::optional<QJsonObject> ParseObject(const QString& text) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    return doc.object();
}

// A member as text: a string's characters or a number's digits.
std::optional<QString> TextMember(const QJsonObject& object, const QString& key) {
    const QJsonValue v = object.value(key);
    if (v.isString()) return v.toString();
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 17);
    return std::nullopt;
}

// A 64-bit integer written as a JSON integer or as decimal text.
std::optional<int64_t> IntegerMember(const QJsonObject& object, const QString& key) {
    const QJsonValue v = object.value(key);
    if (v.isDouble()) {
        const double d = v.toDouble();
        // Beyond 2^53 a JSON number no longer holds an exact integer.
        if (std::trunc(d) != d || std::fabs(d) > 9007199254740992.0) return std::nullopt;
        return static_cast<int64_t>(d);
    }
    if (v.isString()) {
        bool ok = false;
        const qlonglong n = v.toString().trimmed().toLongLong(&ok, 10);
        if (ok) return static_cast<int64_t>(n);
    }
    return std::nullopt;
}

int64_t ParseIdData(const QString& json) {
    const auto object = ParseObject(json);
    if (!object) throw NotificationError("Unable to parse JSON");
    const auto id = IntegerMember(*object, QStringLiteral("ID"));
    if (!id) throw NotificationError("Invalid data in JSON");
    return *id;
}

}  // namespace

ImWritingNotification::ImWritingNotification(int64_t notificationId, QString json)
    : BaseNotification(notificationId, kType, std::move(json)) {
    ImWritingNotification::Parse();
}

void ImWritingNotification::Parse() {
    const auto object = ParseObject(Data);
    if (!object) throw NotificationError("Invalid JSON");
    const auto contact = TextMember(*object, QStringLiteral("Contact"));
    if (!contact) throw NotificationError("Invalid JSON");
    const auto date = TextMember(*object, QStringLiteral("Date"));
    if (!date) throw NotificationError("Invalid JSON");
    ContactName = *contact;
    Date = GMTToLocalDateTime(*date);
}

#define VELMORANT_ID_NOTIFICATION_BODY(Name)                         \
    Name::Name(int64_t notificationId, QString json)                 \
        : BaseNotification(notificationId, kType, std::move(json)) { \
        Name::Parse();                                               \
    }                                                                \
    void Name::Parse() {                                             \
        Id = ParseIdData(Data);                                      \
    }

VELMORANT_ID_NOTIFICATION_BODY(MessageDeliveredNotification)
VELMORANT_ID_NOTIFICATION_BODY(MessageReadedNotification)
VELMORANT_ID_NOTIFICATION_BODY(AcceptContactNotification)
VELMORANT_ID_NOTIFICATION_BODY(DeleteContactNotification)
