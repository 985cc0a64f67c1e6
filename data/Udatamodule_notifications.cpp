// Notifications, typing notices and the service status. One notification that cannot be read is
// skipped and still acknowledged, so it never holds back the ones behind it.
#include <QJsonDocument>
#include <QJsonObject>

#include "cipher/Uincompatible.h"
#include "data/ChatMessages.h"
#include "data/ServiceReplies.h"
#include "data/Udatamodule.h"
#include "platform/Log.h"

namespace {

std::unique_ptr<BaseNotification> MakeNotification(int32_t type, int64_t id, const QString& data) {
    switch (type) {
        case ImWritingNotification::kType:
            return std::make_unique<ImWritingNotification>(id, data);
        case MessageDeliveredNotification::kType:
            return std::make_unique<MessageDeliveredNotification>(id, data);
        case MessageReadedNotification::kType:
            return std::make_unique<MessageReadedNotification>(id, data);
        case AcceptContactNotification::kType:
            return std::make_unique<AcceptContactNotification>(id, data);
        case DeleteContactNotification::kType:
            return std::make_unique<DeleteContactNotification>(id, data);
        default:
            return nullptr;  // 4 and unknown kinds build nothing
    }
}

}  // namespace

std::vector<std::unique_ptr<BaseNotification>> ChatMessages::GetPendingNotifications() {
    std::vector<std::unique_ptr<BaseNotification>> result;
    QString ids;
    try {
        const QJsonObject reply =
            dm_.PostJson(QJsonObject{{"User", dm_.CurrentUser().username}, {"Token", dm_.SessionToken()}},
                         QStringLiteral("GetPendingNotifications"));
        if (Tdata::ReplyCode(reply) != 0) return result;
        for (const QJsonObject& item : replies::ListItems(reply, QStringLiteral("nnotifications"))) {
            const auto id = replies::Int32(item, QStringLiteral("ID"));
            std::unique_ptr<BaseNotification> n;
            if (id) {
                const auto type = replies::Int32(item, QStringLiteral("Type"));
                try {
                    const QJsonObject payload =
                        TCodeBridge::GetJSONObjectValue(QJsonValue(item), QStringLiteral("Data"));
                    const QString text =
                        QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact));
                    if (type) n = MakeNotification(*type, *id, text);
                } catch (const std::exception&) {
                    VLOG_CAUGHT();
                    n.reset();  // unreadable: skipped, and acknowledged below like any other
                }
                ids += (ids.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(*id);
            }
            result.push_back(std::move(n));
        }
    } catch (...) {
        VLOG_CAUGHT();
        // Keep what was read; its ids are acknowledged below.
    }
    if (!ids.isEmpty()) (void)MarkNotificationAsReceived(ids);
    return result;
}

int32_t ChatMessages::MarkNotificationAsReceived(const QString& ids) {
    return Tdata::ReplyCode(dm_.PostJson(
        QJsonObject{{"User", dm_.CurrentUser().username}, {"Token", dm_.SessionToken()}, {"IDS", ids}},
        QStringLiteral("MarkNotificationAsReceived")));
}

int32_t ChatMessages::ImWritting(const QString& contactName) {
    return Tdata::ReplyCode(dm_.PostJson(
        QJsonObject{
            {"User", dm_.CurrentUser().username}, {"Token", dm_.SessionToken()}, {"Contact", contactName}},
        QStringLiteral("ImWritting")));
}

bool Tdata::ServerStatus() {
    return ReplyCode(PostJson(QJsonObject{}, QStringLiteral("ServerStatus"))) != 0;
}
