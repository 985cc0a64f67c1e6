// The accounts with the service: registration, the session start (log-in and, on a user's first
// log-in on this machine, the restoring of the account's key material into a new users row), its
// renewal and the own picture.
#include <QJsonDocument>

#include <algorithm>
#include <vector>

#include "cipher/Ucorezarnith.h"
#include "cipher/Udnatransmissionroutines.h"
#include "cipher/Uincompatible.h"
#include "data/ContactBook.h"
#include "data/Pictures.h"
#include "data/ServiceReplies.h"
#include "data/Udatamodule.h"
#include "data/UserAccounts.h"
#include "platform/Log.h"
#include "platform/SecretWipe.h"
#include "platform/TextCodec.h"

namespace {

QJsonObject LocalFailure(int32_t code) {
    return QJsonObject{{QStringLiteral("CodError"), QString::number(code)}};
}

std::optional<QString> StringMember(const QJsonObject& reply, const char* key, qsizetype maxChars) {
    return replies::String(reply, QLatin1String(key), maxChars);
}

std::optional<std::vector<uint8_t>> BlobMember(const QJsonObject& reply, const char* key,
                                               qsizetype maxChars) {
    return replies::Blob(reply, QLatin1String(key), maxChars);
}

constexpr qsizetype kMaxNameChars = 1024;

}  // namespace

DNA UserAccounts::CredentialDna(const QString& email, const QString& password) {
    std::string secret = MakeSecretFromStrings(platform::ToEightBit(platform::AsciiUpper(email)),
                                               platform::ToEightBit(password));
    QString text = QString::fromLatin1(secret.data(), static_cast<qsizetype>(secret.size()));
    platform::SecureWipe(secret.data(), secret.size());
    const secrets::WipedOnExit wiped(text);
    DNA out;
    DeriveDnaFromText(&out, text);
    return out;
}

QJsonObject UserAccounts::StartSession(const QString& userName, const QString& password) {
    try {
        QJsonObject body;
        body[QStringLiteral("Usuario")] = userName;
        body[QStringLiteral("Clave")] = PasswordDigest(password);
        body[QStringLiteral("HWID")] = dm_.GetHardwareId();
        body[QStringLiteral("Plataforma")] = QStringLiteral("windows");
        uint64_t order = 0;
        QJsonObject reply = dm_.PostJson(body, QStringLiteral("StartSession"), order);
        if (Tdata::ReplyCode(reply) != 0) return reply;

        const QString invitee = StringMember(reply, "Invitee", kMaxNameChars).value_or(QString());
        const auto token = StringMember(reply, "Token", kMaxTokenLength);
        if (!token || token->isEmpty()) return LocalFailure(Tdata::kSessionBadReply);

        // An e-mail address stands for the name until the row is loaded (rows are found by either).
        dm_.currentUser_.username = userName;
        if (IsUserInDb(userName)) {
            dm_.StoreToken(*token, order);
            return reply;
        }
        return StartSessionFirstLogIn(userName, password, *token, invitee, order);
    } catch (...) {
        VLOG_CAUGHT();
        return LocalFailure(Tdata::kSessionBadReply);
    }
}

QJsonObject UserAccounts::StartSessionFirstLogIn(const QString& userName, const QString& password,
                                                 const QString& token, const QString& invitee,
                                                 uint64_t order) {
    QJsonObject request;
    request[QStringLiteral("Usuario")] = userName;
    request[QStringLiteral("Token")] = token;

    const QJsonObject own = dm_.PostJson(request, QStringLiteral("GetOwnData"));
    if (Tdata::ReplyCode(own) != 0) return own;

    ::CurrentUser record;
    const auto id = replies::Int32(own, QStringLiteral("ID"));
    const auto name = StringMember(own, "Usuario", kMaxNameChars);
    const auto email = StringMember(own, "Email", kMaxNameChars);
    const auto showname = StringMember(own, "Name", kMaxNameChars);
    const auto picture = BlobMember(own, "Imagen", replies::kMaxPictureText);
    // The row is found later by what was typed (the user name or the e-mail address), so the service
    // must be speaking of that user.
    const auto typed = [&](const std::optional<QString>& v) {
        return v && v->compare(userName, Qt::CaseInsensitive) == 0;
    };
    if (!id || *id <= 0 || !name || !email || !(typed(name) || (userName.contains('@') && typed(email))) ||
        !showname || !picture)
        return LocalFailure(Tdata::kSessionBadReply);
    record.id_user = *id;
    record.username = *name;
    record.email = *email;
    record.showname = *showname;
    record.password = password;
    record.token = token;
    // A picture is a nicety; one that cannot be read (or is huge) is left out, not a failed log-in.
    record.image = pictures::Decode(*picture, replies::kMaxPictureSide);

    const QJsonObject keys = dm_.PostJson(request, QStringLiteral("GetOwnKeys"));
    if (Tdata::ReplyCode(keys) != 0) return keys;

    const auto pub = BlobMember(keys, "Pub", replies::kMaxPubText);
    auto prvSealed = BlobMember(keys, "Prv", replies::kMaxKeyBlobText);
    auto dnaSealed = BlobMember(keys, "DNA", replies::kMaxKeyBlobText);
    if (!pub || pub->size() != kPublicKeyBytes || !prvSealed || prvSealed->empty() || !dnaSealed ||
        dnaSealed->empty())
        return LocalFailure(Tdata::kSessionBadReply);

    DNA credential = CredentialDna(record.email, password);
    std::vector<uint8_t> prv;
    std::vector<uint8_t> ownDna;
    const secrets::WipedOnExit wiped(prv, ownDna);
    const int prvResult = DecryptBytes(*prvSealed, credential, prv);
    const int dnaResult = DecryptBytes(*dnaSealed, credential, ownDna);
    if (prvResult != 0 || dnaResult != 0) return LocalFailure(Tdata::kSessionKeysUndecryptable);
    {
        auto ownRecord = dna::FromBytes(ownDna);
        const bool valid = ownRecord && dna::HasValidKeyBytes(*ownRecord);
        if (prv.size() != kPrivateKeyBlobBytes || !valid) return LocalFailure(Tdata::kSessionBadReply);
    }

    const bool inserted = InsertUserInDb(record, *pub, prv, ownDna);
    if (!inserted || !LoadUserFromDb(userName, password)) return LocalFailure(Tdata::kSessionNotStored);
    dm_.StoreToken(token, order);

    // The user who invited this account gets a contact request; the log-in stands whatever it answers.
    if (!invitee.isEmpty()) {
        try {
            (void)dm_.Contacts().AddContact(invitee);
        } catch (...) {
            VLOG_CAUGHT();
        }
    }
    return keys;
}

QString UserAccounts::ImageToBase64(const QImage& picture) {
    return CoderUtility::EncodeBase64(pictures::Encode(picture, "JPG"));
}

int32_t UserAccounts::UserExists(const QString& userName) {
    return Tdata::ReplyCode(
        dm_.PostJson(QJsonObject{{QStringLiteral("Usuario"), userName}}, QStringLiteral("UserExists")));
}

int32_t UserAccounts::SendValidationCode(const QString& email) {
    return Tdata::ReplyCode(
        dm_.PostJson(QJsonObject{{QStringLiteral("Email"), email}}, QStringLiteral("SendValidationCode")));
}

int32_t UserAccounts::ValidateCode(const QString& email, const QString& code) {
    return Tdata::ReplyCode(
        dm_.PostJson(QJsonObject{{QStringLiteral("Email"), email}, {QStringLiteral("Code"), code}},
                     QStringLiteral("ValidateCode")));
}

std::optional<NewAccountKeys> UserAccounts::MakeAccountKeys(const QString& email, const QString& password,
                                                            const SealBytesFn& seal) {
    const auto sealBlob = [&seal](std::span<const uint8_t> in, const DNA& key, std::vector<uint8_t>& out) {
        return seal ? seal(in, key, out) : EncryptBytes(in, key, out);
    };
    try {
        NewAccountKeys keys;
        // Room for the whole blob first: growing it would free a block holding half the key.
        std::vector<uint8_t> prv;
        prv.reserve(kPrivateKeyBlobBytes);
        const secrets::WipedOnExit wiped(prv);
        GenerateKeyPair(keys.pub, prv);
        DNA own;
        GenerateDNA(&own);
        const DNA credential = CredentialDna(email, password);
        if (sealBlob(dna::ToBytes(own), credential, keys.sealedDna) != 0 ||
            sealBlob(prv, credential, keys.sealedPrv) != 0)
            return std::nullopt;
        if (keys.pub.size() != kPublicKeyBytes || prv.size() != kPrivateKeyBlobBytes ||
            keys.sealedDna.empty() || keys.sealedPrv.empty())
            return std::nullopt;
        return keys;
    } catch (...) {
        VLOG_CAUGHT();
        return std::nullopt;
    }
}

int32_t UserAccounts::RegisterUser(const QString& userName, const QString& displayName, const QString& email,
                                   const QString& password, const QImage& picture,
                                   std::span<const uint8_t> pub, std::span<const uint8_t> prv,
                                   std::span<const uint8_t> dna) {
    QJsonObject body;
    body[QStringLiteral("Usuario")] = userName;
    body[QStringLiteral("Nombre")] = displayName;
    body[QStringLiteral("Email")] = email;
    body[QStringLiteral("Clave")] = PasswordDigest(password);
    body[QStringLiteral("Imagen")] = ImageToBase64(picture);
    body[QStringLiteral("Pub")] = CoderUtility::EncodeBase64(pub);
    body[QStringLiteral("Prv")] = CoderUtility::EncodeBase64(prv);
    body[QStringLiteral("DNA")] = CoderUtility::EncodeBase64(dna);
    return Tdata::ReplyCode(dm_.PostJson(body, QStringLiteral("RegisterUser")));
}

bool UserAccounts::RenewSession() {
    try {
        QJsonObject body;
        body[QStringLiteral("Usuario")] = dm_.CurrentUser().username;
        body[QStringLiteral("Clave")] = PasswordDigest(dm_.CurrentUser().password);
        body[QStringLiteral("HWID")] = dm_.GetHardwareId();
        body[QStringLiteral("Plataforma")] = QStringLiteral("windows");
        uint64_t order = 0;
        const QJsonObject reply = dm_.PostJson(body, QStringLiteral("StartSession"), order);
        if (Tdata::ReplyCode(reply) != 0) return false;
        const auto token = replies::Text(reply, QStringLiteral("Token"));
        if (!token || token->isEmpty() || token->size() > kMaxTokenLength) return false;
        // Granted. When a later exchange already stored its token, that newer one stays.
        dm_.StoreToken(*token, order);
        return true;
    } catch (...) {
        VLOG_CAUGHT();
        return false;
    }
}

int32_t UserAccounts::ChangeProfileData(const QImage& picture) {
    const std::vector<uint8_t> png = pictures::Encode(picture, "PNG");
    QJsonObject body;
    body[QStringLiteral("Usuario")] = dm_.CurrentUser().username;
    body[QStringLiteral("Token")] = dm_.SessionToken();
    body[QStringLiteral("Foto")] = CoderUtility::EncodeBase64(png);
    return Tdata::ReplyCode(dm_.PostJson(body, QStringLiteral("ChangeProfileData")));
}
