// Session start: log-in with the service and, on a user's first log-in on this machine, the
// restoring of the account's key material into a new users row.
#include <QJsonDocument>

#include <algorithm>
#include <vector>

#include "cipher/Ucorezarnith.h"
#include "cipher/Udnatransmissionroutines.h"
#include "cipher/Uincompatible.h"
#include "data/Pictures.h"
#include "data/ServiceReplies.h"
#include "data/Udatamodule.h"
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

DNA Tdata::CredentialDna(const QString& email, const QString& password) {
    std::string secret = MakeSecretFromStrings(platform::ToEightBit(platform::AsciiUpper(email)),
                                               platform::ToEightBit(password));
    QString text = QString::fromLatin1(secret.data(), static_cast<qsizetype>(secret.size()));
    platform::SecureWipe(secret.data(), secret.size());
    const secrets::WipedOnExit wiped(text);
    DNA out;
    DeriveDnaFromText(&out, text);
    return out;
}

QJsonObject Tdata::StartSession(const QString& userName, const QString& password) {
    try {
        QJsonObject body;
        body[QStringLiteral("Usuario")] = userName;
        body[QStringLiteral("Clave")] = PasswordDigest(password);
        body[QStringLiteral("HWID")] = GetHardwareId();
        body[QStringLiteral("Plataforma")] = QStringLiteral("windows");
        uint64_t order = 0;
        QJsonObject reply = PostJson(body, QStringLiteral("StartSession"), order);
        if (ReplyCode(reply) != 0) return reply;

        const QString invitee = StringMember(reply, "Invitee", kMaxNameChars).value_or(QString());
        const auto token = StringMember(reply, "Token", 512);
        if (!token || token->isEmpty()) return LocalFailure(kSessionBadReply);

        // An e-mail address stands for the name until the row is loaded (rows are found by either).
        CurrentUser.username = userName;
        if (IsUserInDb(userName)) {
            StoreToken(*token, order);
            return reply;
        }
        return StartSessionFirstLogIn(userName, password, *token, invitee, order);
    } catch (...) {
        VLOG_CAUGHT();
        return LocalFailure(kSessionBadReply);
    }
}

QJsonObject Tdata::StartSessionFirstLogIn(const QString& userName, const QString& password,
                                          const QString& token, const QString& invitee, uint64_t order) {
    QJsonObject request;
    request[QStringLiteral("Usuario")] = userName;
    request[QStringLiteral("Token")] = token;

    const QJsonObject own = PostJson(request, QStringLiteral("GetOwnData"));
    if (ReplyCode(own) != 0) return own;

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
        return LocalFailure(kSessionBadReply);
    record.id_user = *id;
    record.username = *name;
    record.email = *email;
    record.showname = *showname;
    record.password = password;
    record.token = token;
    // A picture is a nicety; one that cannot be read (or is huge) is left out, not a failed log-in.
    record.image = pictures::Decode(*picture, replies::kMaxPictureSide);

    const QJsonObject keys = PostJson(request, QStringLiteral("GetOwnKeys"));
    if (ReplyCode(keys) != 0) return keys;

    const auto pub = BlobMember(keys, "Pub", replies::kMaxPubText);
    auto prvSealed = BlobMember(keys, "Prv", replies::kMaxKeyBlobText);
    auto dnaSealed = BlobMember(keys, "DNA", replies::kMaxKeyBlobText);
    if (!pub || pub->size() != kPublicKeyBytes || !prvSealed || prvSealed->empty() || !dnaSealed ||
        dnaSealed->empty())
        return LocalFailure(kSessionBadReply);

    DNA credential = CredentialDna(record.email, password);
    std::vector<uint8_t> prv;
    std::vector<uint8_t> ownDna;
    const secrets::WipedOnExit wiped(prv, ownDna, credential);
    const int prvResult = DecryptBytes(*prvSealed, credential, prv);
    const int dnaResult = DecryptBytes(*dnaSealed, credential, ownDna);
    if (prvResult != 0 || dnaResult != 0) return LocalFailure(kSessionKeysUndecryptable);
    {
        auto ownRecord = dna::FromBytes(ownDna);
        const bool valid = ownRecord && dna::HasValidKeyBytes(*ownRecord);
        secrets::Wipe(ownRecord);
        if (prv.size() != kPrivateKeyBlobBytes || !valid) return LocalFailure(kSessionBadReply);
    }

    const bool inserted = InsertUserInDb(record, *pub, prv, ownDna);
    if (!inserted || !LoadUserFromDb(userName, password)) return LocalFailure(kSessionNotStored);
    StoreToken(token, order);

    // The user who invited this account gets a contact request; the log-in stands whatever it answers.
    if (!invitee.isEmpty()) {
        try {
            (void)AddContact(invitee);
        } catch (...) {
            VLOG_CAUGHT();
        }
    }
    return keys;
}
