// The contact list as the service keeps it: the full list that follows the service into the store,
// pending requests, statuses, pictures, invitations and deletion.
#include <QJsonObject>

#include "cipher/Uincompatible.h"
#include "data/ChatMessages.h"
#include "data/ContactBook.h"
#include "data/Pictures.h"
#include "data/ServiceReplies.h"
#include "data/Udatamodule.h"
#include "data/Udatamodule_store.h"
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

Tdata::ContactListResult ContactBook::GetContacts() {
    Tdata::ContactListResult result;
    try {
        uint64_t order = 0;
        const QJsonObject reply =
            dm_.PostJson(QJsonObject{{"Usuario", dm_.CurrentUser().username}, {"Token", dm_.SessionToken()}},
                         QStringLiteral("GetContacts"), order);
        result.code = Tdata::ReplyCode(reply);
        if (result.code != 0) return result;
        dm_.RenewTokenFromReply(QStringLiteral("GetContacts"), reply, order);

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
            const QString owner = dm_.CurrentOwnerKey();
            // A store that cannot be read fails the whole pass (below).
            const std::optional<bool> stored =
                dm_.InStore<std::optional<bool>>(std::nullopt, [&](StoreScope& store) -> std::optional<bool> {
                    SqlStatement q(store(),
                                   "SELECT id_contact FROM contacts WHERE user = :owner COLLATE NOCASE AND "
                                   "(email = :email COLLATE NOCASE OR contact = :contact COLLATE NOCASE)");
                    q.Bind(":owner", owner).Bind(":email", c.email).Bind(":contact", nickLower);
                    return q.Step();
                });
            if (!stored) throw SqlError("the contacts cannot be read");
            if (*stored) continue;

            // Without its DNA a contact is not stored; it is found missing and fetched again next time.
            std::vector<uint8_t> pub;
            const auto pair = GetContactDNA(c.nick, &pub);
            if (!pair) continue;
            c.dna = *pair;
            c.interaction = platform::NowDayCount();

            Contact row = c;
            row.interaction = dm_.GetLastTimeMessage(c.id_server).date;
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

bool ContactBook::DeleteContact(const QString& contactName, bool serverOnly) {
    const QJsonObject reply = dm_.PostJson(QJsonObject{{"Usuario", dm_.CurrentUser().username},
                                                       {"Contacto", contactName},
                                                       {"Token", dm_.SessionToken()}},
                                           QStringLiteral("DeleteContact"));
    if (Tdata::ReplyCode(reply) != 0) return false;
    if (!serverOnly) {
        // The service has deleted the contact; a local row left behind does not change that.
        const QString owner = dm_.CurrentOwnerKey();
        (void)dm_.InStore<bool>(false, [&](StoreScope& store) -> bool {
            SqlStatement q(store(),
                           "DELETE FROM contacts WHERE user = :owner COLLATE NOCASE AND contact = :contact "
                           "COLLATE NOCASE");
            q.Bind(":owner", owner).Bind(":contact", contactName);
            q.Execute();
            return true;
        });
    }
    return true;
}

int32_t ChatMessages::MessagesReceived(const QString& ids) {
    return Tdata::ReplyCode(dm_.PostJson(
        QJsonObject{
            {"Usuario", dm_.CurrentUser().username}, {"Token", dm_.SessionToken()}, {"Mensajes", ids}},
        QStringLiteral("MessagesReceived")));
}

std::vector<Contact> ContactBook::GetPendingContacts() {
    return GetPendingContactRequests({});  // every requester's picture fetched
}

std::optional<QImage> ContactBook::GetContactData(const QString& contactName) {
    try {
        const QJsonObject reply = dm_.PostJson(QJsonObject{{"Usuario", dm_.CurrentUser().username},
                                                           {"Token", dm_.SessionToken()},
                                                           {"Contacto", contactName}},
                                               QStringLiteral("GetContactData"));
        if (Tdata::ReplyCode(reply) != 0) return std::nullopt;
        const auto text = replies::Text(reply, QStringLiteral("Imagen"));
        if (!text) return std::nullopt;
        return DecodeBoundedPicture(*text);
    } catch (...) {
        VLOG_CAUGHT();
        return std::nullopt;
    }
}

std::pair<std::vector<Contact>, int32_t> ContactBook::GetStatusContacts() {
    std::vector<Contact> list;
    const QJsonObject reply =
        dm_.PostJson(QJsonObject{{"Usuario", platform::AsciiUpper(dm_.CurrentUser().username)},
                                 {"Token", dm_.SessionToken()}},
                     QStringLiteral("GetStatusContacts"));
    const int32_t code = Tdata::ReplyCode(reply);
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

int32_t ContactBook::InviteUser(const QString& email) {
    return Tdata::ReplyCode(dm_.PostJson(
        QJsonObject{{"User", dm_.CurrentUser().username}, {"Token", dm_.SessionToken()}, {"Email", email}},
        QStringLiteral("InviteUser")));
}
