// The contact list as the service keeps it: the full list that follows the service into the store,
// pending requests, statuses, pictures, invitations and deletion.
#include <QJsonObject>

#include "cipher/Uincompatible.h"
#include "data/Pictures.h"
#include "data/ServiceReplies.h"
#include "data/Udatamodule.h"
#include "data/Usqlite.h"
#include "platform/DayCount.h"
#include "platform/Log.h"
#include "platform/TextCodec.h"

namespace {

// A picture from Base64 text, bounded in text size and in dimensions before any pixel is decoded.
// A null image for empty text; nullopt for text or bytes that are too large or unreadable.
std::optional<QImage> DecodeBoundedPicture(const QString& text) {
    if (text.trimmed().isEmpty()) return QImage();
    if (text.size() > replies::kMaxPictureText) return std::nullopt;
    std::vector<uint8_t> bytes;
    try {
        bytes = CoderUtility::DecodeBase64(text);
    } catch (const CoderError&) {
        return std::nullopt;
    }
    QImage image = pictures::Decode(bytes, replies::kMaxPictureSide);
    if (image.isNull()) return std::nullopt;
    return image;
}

}  // namespace

Tdata::ContactListResult Tdata::GetContacts() {
    ContactListResult result;
    try {
        uint64_t order = 0;
        const QJsonObject reply =
            PostJson(QJsonObject{{"Usuario", CurrentUser.username}, {"Token", SessionToken()}},
                     QStringLiteral("GetContacts"), order);
        result.code = ReplyCode(reply);
        if (result.code != 0) return result;
        RenewTokenFromReply(QStringLiteral("GetContacts"), reply, order);

        for (const QJsonObject& item : replies::ListItems(reply, QStringLiteral("ncontacts"))) {
            Contact c;
            const auto id = replies::Int32(item, QStringLiteral("id"));
            const auto nick = replies::Text(item, QStringLiteral("nick"));
            const auto status = replies::Int32(item, QStringLiteral("status"));
            if (!id || !nick || nick->isEmpty() || !status) continue;  // an unreadable entry is no contact
            if (*status == 3) continue;
            c.id_server = *id;
            c.nick = *nick;
            c.contact = *nick;
            c.email = replies::Text(item, QStringLiteral("email")).value_or(QString());
            c.name = replies::Text(item, QStringLiteral("showname")).value_or(QString());
            c.statuscon = *status;

            const QString nickLower = platform::AsciiLower(c.nick);
            bool stored = false;
            {
                const QString owner = CurrentOwnerKey();
                std::lock_guard lk(dbLock);
                SqlStatement q(Db(),
                               "SELECT id_contact FROM contacts WHERE user = :owner COLLATE NOCASE AND "
                               "(email = :email COLLATE NOCASE OR contact = :contact COLLATE NOCASE)");
                q.Bind(":owner", owner).Bind(":email", c.email).Bind(":contact", nickLower);
                stored = q.Step();
            }
            if (stored) continue;

            // Without its DNA a contact is not stored; it is found missing and fetched again next time.
            std::vector<uint8_t> pub;
            const auto pair = GetContactDNA(c.nick, &pub);
            if (!pair) continue;
            c.dna = *pair;
            c.interaction = platform::NowDayCount();

            Contact row = c;
            row.interaction = GetLastTimeMessage(c.id_server).date;
            const int32_t put = PutContactRow(row, {}, pub, false, true);
            if (put < 0) {
                result.code = -1;
                result.contacts.clear();
                return result;
            }
            if (put == 1) result.contacts.push_back(std::move(c));
        }
        return result;
    } catch (...) {
        VLOG_CAUGHT();
        // Rows stored so far stay; the caller sees a failed pass.
        result.code = -1;
        result.contacts.clear();
        return result;
    }
}

bool Tdata::DeleteContact(const QString& contactName, bool serverOnly) {
    const QJsonObject reply = PostJson(
        QJsonObject{{"Usuario", CurrentUser.username}, {"Contacto", contactName}, {"Token", SessionToken()}},
        QStringLiteral("DeleteContact"));
    if (ReplyCode(reply) != 0) return false;
    if (!serverOnly) {
        try {
            const QString owner = CurrentOwnerKey();
            std::lock_guard lk(dbLock);
            SqlStatement q(Db(),
                           "DELETE FROM contacts WHERE user = :owner COLLATE NOCASE AND contact = :contact "
                           "COLLATE NOCASE");
            q.Bind(":owner", owner).Bind(":contact", contactName);
            q.Execute();
        } catch (...) {
            VLOG_CAUGHT();
            // The service has deleted the contact; a local row left behind does not change that.
        }
    }
    return true;
}

int32_t Tdata::MessagesReceived(const QString& ids) {
    return ReplyCode(
        PostJson(QJsonObject{{"Usuario", CurrentUser.username}, {"Token", SessionToken()}, {"Mensajes", ids}},
                 QStringLiteral("MessagesReceived")));
}

std::vector<Contact> Tdata::GetPendingContacts() {
    return GetPendingContactRequests({});  // every requester's picture fetched
}

std::optional<QImage> Tdata::GetContactData(const QString& contactName) {
    try {
        const QJsonObject reply = PostJson(
            QJsonObject{
                {"Usuario", CurrentUser.username}, {"Token", SessionToken()}, {"Contacto", contactName}},
            QStringLiteral("GetContactData"));
        if (ReplyCode(reply) != 0) return std::nullopt;
        const auto text = replies::Text(reply, QStringLiteral("Imagen"));
        if (!text) return std::nullopt;
        return DecodeBoundedPicture(*text);
    } catch (...) {
        VLOG_CAUGHT();
        return std::nullopt;
    }
}

std::pair<std::vector<Contact>, int32_t> Tdata::GetStatusContacts() {
    std::vector<Contact> list;
    const QJsonObject reply = PostJson(
        QJsonObject{{"Usuario", platform::AsciiUpper(CurrentUser.username)}, {"Token", SessionToken()}},
        QStringLiteral("GetStatusContacts"));
    const int32_t code = ReplyCode(reply);
    if (code != 0) return {std::move(list), code};
    try {
        for (const QJsonObject& item : replies::ListItems(reply, QStringLiteral("ncontacts"))) {
            const auto id = replies::Int32(item, QStringLiteral("ID"));
            const auto status = replies::Int32(item, QStringLiteral("Status"));
            if (!id || !status) continue;
            Contact c;
            c.id_server = *id;
            c.statuscon = *status;
            list.push_back(std::move(c));
        }
    } catch (...) {
        VLOG_CAUGHT();
    }
    return {std::move(list), 0};
}

int32_t Tdata::InviteUser(const QString& email) {
    return ReplyCode(
        PostJson(QJsonObject{{"User", CurrentUser.username}, {"Token", SessionToken()}, {"Email", email}},
                 QStringLiteral("InviteUser")));
}
