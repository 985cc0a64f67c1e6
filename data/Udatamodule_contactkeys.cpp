// The contact key exchange: each pair of contacts shares one random DNA, made by the requesting
// side and carried through the service sealed under a transport DNA that both sides derive from
// their elliptic-curve secret. Every step is checked: a key of the wrong size, a seal that fails or
// a DNA that does not open means nothing further is sent and no row is written.
#include <QJsonObject>

#include "cipher/Ucorezarnith.h"
#include "cipher/Udnatransmissionroutines.h"
#include "cipher/Uincompatible.h"
#include "data/ContactBook.h"
#include "data/ServiceReplies.h"
#include "data/Udatamodule.h"
#include "data/Udatamodule_rows.h"
#include "data/Udatamodule_store.h"
#include "data/Usqlite.h"
#include "platform/DayCount.h"
#include "platform/Log.h"
#include "platform/SecretWipe.h"
#include "platform/TextCodec.h"

namespace {

std::optional<std::vector<uint8_t>> PublicKeyMember(const QJsonObject& reply) {
    auto pub = replies::Blob(reply, QStringLiteral("Pub"), replies::kMaxPubText);
    if (!pub || pub->size() != kPublicKeyBytes) return std::nullopt;
    return pub;
}

// The pair DNA from its sealed form: a whole record with no zero key byte, or nothing.
std::optional<DNA> OpenPairDna(std::span<const uint8_t> sealed, const DNA& transport) {
    if (sealed.empty()) return std::nullopt;
    std::vector<uint8_t> plain;
    const secrets::WipedOnExit wiped(plain);
    if (DecryptBytes(sealed, transport, plain) != 0) return std::nullopt;
    return rows::DnaFromBlob(plain);
}

// One new contacts row of the owner; the name is stored lower-cased.
void InsertContactRow(SqlDatabase& db, const QString& owner, const Contact& contact, double interaction,
                      std::span<const uint8_t> picture, std::span<const uint8_t> pub) {
    SqlStatement q(
        db,
        "INSERT INTO contacts(user, contact, name, email, id_server, statuscon, dna, image, "
        "interaction, pub) VALUES(:user, :contact, :name, :email, :id, :stus, :dna, :img, :inter, :pub);");
    q.Bind(":user", owner)
        .Bind(":contact", platform::AsciiLower(contact.nick))
        .Bind(":name", contact.name)
        .Bind(":email", contact.email)
        .Bind(":id", contact.id_server)
        .Bind(":stus", contact.statuscon)
        .BindBlob(":dna", dna::ToBytes(contact.dna))
        .Bind(":inter", interaction)
        .BindBlob(":pub", pub);
    if (picture.empty())
        q.BindNull(":img");
    else
        q.BindBlob(":img", picture);
    q.Execute();
}

}  // namespace

std::optional<DNA> ContactBook::PairTransportDna(std::span<const uint8_t> peerPublicKey) {
    try {
        if (peerPublicKey.size() != kPublicKeyBytes) return std::nullopt;
        const platform::SecureBuffer prv = dm_.CurrentUser().prv;
        std::vector<uint8_t> secret;
        const secrets::WipedOnExit wiped(secret);
        if (prv.size() < kPrivateKeyBytes || prv.size() > kKeyInputMaxBytes) return std::nullopt;
        ComputeSharedSecret(prv, peerPublicKey, secret);
        if (secret.size() != kSharedSecretBytes) return std::nullopt;
        DNA transport;
        DeriveDnaFromStream(&transport, secret);
        if (!dna::HasValidKeyBytes(transport)) return std::nullopt;
        return transport;
    } catch (...) {
        VLOG_CAUGHT();
        return std::nullopt;
    }
}

int32_t ContactBook::GetUserPub(const QString& contactName, std::vector<uint8_t>& out) {
    const QJsonObject reply = dm_.PostJson(
        QJsonObject{
            {"User", dm_.CurrentUser().username}, {"Owner", contactName}, {"Token", dm_.SessionToken()}},
        QStringLiteral("GetUserPub"));
    const int32_t code = Tdata::ReplyCode(reply);
    if (code != 0) return code;
    const auto pub = PublicKeyMember(reply);
    if (!pub) return Tdata::kContactBadReply;
    out.insert(out.end(), pub->begin(), pub->end());
    return 0;
}

std::optional<DNA> ContactBook::GetContactDNA(const QString& contactName,
                                              std::vector<uint8_t>* publicKeyOut) {
    try {
        const QJsonObject reply = dm_.PostJson(QJsonObject{{"Usuario", dm_.CurrentUser().username},
                                                           {"Token", dm_.SessionToken()},
                                                           {"Contacto", contactName}},
                                               QStringLiteral("GetContactDNA"));
        if (Tdata::ReplyCode(reply) != 0) return std::nullopt;
        const auto sealed = replies::Blob(reply, QStringLiteral("DNA"), replies::kMaxKeyBlobText);
        if (!sealed) return std::nullopt;
        std::vector<uint8_t> pub;
        if (GetUserPub(contactName, pub) != 0) return std::nullopt;
        const auto transport = PairTransportDna(pub);
        if (!transport) return std::nullopt;
        const auto pair = OpenPairDna(*sealed, *transport);
        if (!pair) return std::nullopt;
        if (publicKeyOut) publicKeyOut->insert(publicKeyOut->end(), pub.begin(), pub.end());
        return pair;
    } catch (...) {
        VLOG_CAUGHT();
        return std::nullopt;
    }
}

int32_t ContactBook::AddContact(const QString& contactName) {
    try {
        std::vector<uint8_t> pub;
        const int32_t pubCode = GetUserPub(contactName, pub);
        if (pubCode != 0) return pubCode;
        const auto transport = PairTransportDna(pub);
        if (!transport) return Tdata::kContactKeyFailure;

        DNA pair;
        GenerateDNA(&pair);
        std::vector<uint8_t> sealed;
        if (EncryptBytes(dna::ToBytes(pair), *transport, sealed) != 0 || sealed.empty())
            return Tdata::kContactKeyFailure;

        uint64_t order = 0;
        const QJsonObject reply = dm_.PostJson(QJsonObject{{"Usuario", dm_.CurrentUser().username},
                                                           {"Contacto", contactName},
                                                           {"Token", dm_.SessionToken()},
                                                           {"DNA", CoderUtility::EncodeBase64(sealed)}},
                                               QStringLiteral("AddContact"), order);
        const int32_t code = Tdata::ReplyCode(reply);
        if (code != 0) return code;
        dm_.RenewTokenFromReply(QStringLiteral("AddContact"), reply, order);

        // The typed text may be an e-mail address; the reply names the user it found, and every
        // later call and the stored row use that user name.
        const auto id = replies::Int32(reply, QStringLiteral("ID"));
        const auto nick = replies::Text(reply, QStringLiteral("Nick"));
        if (!id || !nick || nick->isEmpty()) return Tdata::kContactBadReply;

        // The service keeps the DNA it already held for the pair; that one is the pair's key then.
        if (replies::Text(reply, QStringLiteral("Existent")).value_or(QString()) == QLatin1String("true")) {
            std::vector<uint8_t> heldPub;
            const auto held = GetContactDNA(*nick, &heldPub);
            if (!held) return Tdata::kContactKeyFailure;
            pair = *held;
            pub = std::move(heldPub);
        }

        Contact c;
        c.id_server = *id;
        c.statuscon =
            replies::Text(reply, QStringLiteral("PreReg")).value_or(QString()) == QLatin1String("true") ? 1
                                                                                                        : 0;
        c.nick = platform::AsciiLower(*nick);
        c.contact = c.nick;
        c.name = replies::Text(reply, QStringLiteral("Nombre")).value_or(QString());
        c.email = replies::Text(reply, QStringLiteral("Email")).value_or(QString());
        c.dna = pair;
        c.interaction = platform::NowDayCount();
        return PutContactRow(c, {}, pub, true, false) < 0 ? Tdata::kContactNotStored : 0;
    } catch (...) {
        VLOG_CAUGHT();
        return Tdata::kContactKeyFailure;
    }
}

int32_t ContactBook::AcceptContact(const QString& contactName, const QString& displayName,
                                   const QString& email, const QImage& picture, int32_t serverId) {
    try {
        uint64_t order = 0;
        const QJsonObject reply = dm_.PostJson(QJsonObject{{"Usuario", dm_.CurrentUser().username},
                                                           {"Contacto", contactName},
                                                           {"Token", dm_.SessionToken()}},
                                               QStringLiteral("AcceptContact"), order);
        const int32_t code = Tdata::ReplyCode(reply);
        if (code != 0) return code;
        dm_.RenewTokenFromReply(QStringLiteral("AcceptContact"), reply, order);

        const auto sealed = replies::Blob(reply, QStringLiteral("DNA"), replies::kMaxKeyBlobText);
        if (!sealed) return Tdata::kContactBadReply;
        std::vector<uint8_t> pub;
        const int32_t pubCode = GetUserPub(contactName, pub);
        if (pubCode != 0) return pubCode;
        const auto transport = PairTransportDna(pub);
        if (!transport) return Tdata::kContactKeyFailure;
        const auto pair = OpenPairDna(*sealed, *transport);
        if (!pair) return Tdata::kContactKeyFailure;

        Contact c;
        c.id_server = serverId;
        c.statuscon = 0;
        c.nick = platform::AsciiLower(contactName);
        c.contact = c.nick;
        c.email = email;
        c.name = displayName;
        c.dna = *pair;
        c.interaction = platform::NowDayCount();
        std::vector<uint8_t> png;
        try {
            png = rows::EncodePicture(picture);
        } catch (const std::exception&) {
            VLOG_CAUGHT();
            png.clear();  // a picture that cannot be encoded is not worth losing the contact for
        }
        return PutContactRow(c, png, pub, true, false) < 0 ? Tdata::kContactNotStored : 0;
    } catch (...) {
        VLOG_CAUGHT();
        return Tdata::kContactKeyFailure;
    }
}

int32_t ContactBook::InsertContactInDb(const Contact& contact, std::span<const uint8_t> picture,
                                       std::span<const uint8_t> pub) {
    if (!dna::HasValidKeyBytes(contact.dna)) return -1;
    return dm_.InStore<int32_t>(-1, [&](StoreScope& store) -> int32_t {
        const QString owner = dm_.CurrentOwnerKey();
        InsertContactRow(store(), owner, contact, platform::NowDayCount(), picture, pub);
        return 0;
    });
}

int32_t ContactBook::PutContactRow(const Contact& contact, std::span<const uint8_t> picture,
                                   std::span<const uint8_t> pub, bool replaceKeys, bool byEmail) {
    if (!dna::HasValidKeyBytes(contact.dna)) return -1;
    return dm_.InStore<int32_t>(-1, [&](StoreScope& store) -> int32_t {
        const QString owner = dm_.CurrentOwnerKey();
        // Lookup and write under one hold, so that two threads never both insert the same contact.
        SqlDatabase& db = store();
        int64_t rowId = -1;
        {
            SqlStatement q(db, byEmail
                                   ? "SELECT id_contact FROM contacts WHERE user = :owner COLLATE NOCASE AND "
                                     "(email = :email COLLATE NOCASE OR contact = :contact COLLATE NOCASE)"
                                   : "SELECT id_contact FROM contacts WHERE user = :owner COLLATE NOCASE AND "
                                     "contact = :contact COLLATE NOCASE");
            q.Bind(":owner", owner).Bind(":contact", platform::AsciiLower(contact.nick));
            if (byEmail) q.Bind(":email", contact.email);
            if (q.Step()) rowId = q.Int64("id_contact");
        }
        if (rowId < 0) {
            InsertContactRow(db, owner, contact, contact.interaction, picture, pub);
            return 1;
        }
        if (replaceKeys) {
            SqlStatement u(db, "UPDATE contacts SET dna = :dna, pub = :pub WHERE id_contact = :id");
            u.BindBlob(":dna", dna::ToBytes(contact.dna)).BindBlob(":pub", pub).Bind(":id", rowId);
            u.Execute();
        }
        return 0;
    });
}
