// The service transport of the data module and the calls that need no session start: account
// calls, token renewal, session renewal and the own picture.
#include <QJsonDocument>
#include <algorithm>
#include <array>

#include "cipher/Uincompatible.h"
#include "data/Pictures.h"
#include "data/ServiceReplies.h"
#include "data/ServiceSession.h"
#include "data/Udatamodule.h"
#include "platform/Log.h"

namespace {

// The methods whose successful reply carries a new session token. "ReserveSend" and "ReserveFile"
// also reply with a "Token", but that is a one-transfer ticket.
constexpr std::array<const char*, 4> kTokenRenewingMethods = {"StartSession", "AddContact", "AcceptContact",
                                                              "GetContacts"};

QJsonObject NoReply() {
    return QJsonObject{{QStringLiteral("CodError"), QStringLiteral("-999")}};
}

// The users table keeps tokens as VARCHAR(512).
constexpr qsizetype kMaxTokenLength = 512;

}  // namespace

QString Tdata::ServiceBaseUrl() const {
    return QString::fromStdString(endpoint_.baseUrl);
}

int32_t Tdata::ReplyCode(const QJsonObject& reply) {
    return replies::Code(reply);
}

namespace {
// The service's answer to a token that is not the session's newest.
constexpr int32_t kBadTokenCode = -2;
}  // namespace

QJsonObject Tdata::PostJson(const QJsonObject& body, const QString& method) {
    uint64_t order = 0;
    return PostJson(body, method, order);
}

QJsonObject Tdata::PostJson(const QJsonObject& body, const QString& method, uint64_t& order) {
    QJsonObject reply = PostJsonOnce(body, method, order);
    // Another thread's request may renew the session token while this one is on its way: the
    // service then refuses the token this one carried. Sent again with the newer token, it is
    // what the user asked for (a refused request did nothing).
    const QJsonValue sent = body.value(QStringLiteral("Token"));
    QString carried = sent.toString();
    for (int again = 0; again < 2 && sent.isString() && ReplyCode(reply) == kBadTokenCode; ++again) {
        QString newer;
        {
            // Only a token this session held and has since renewed is sent again, with its successor.
            std::lock_guard lk(tokenLock);
            if (std::find(replacedTokens_.begin(), replacedTokens_.end(), carried) == replacedTokens_.end())
                break;
            newer = CurrentUser.token;
        }
        if (newer.isEmpty() || newer == carried) break;
        QJsonObject retry = body;
        retry[QStringLiteral("Token")] = newer;
        carried = newer;
        reply = PostJsonOnce(retry, method, order);
    }
    return reply;
}

QJsonObject Tdata::PostJsonOnce(const QJsonObject& body, const QString& method, uint64_t& order) {
    try {
        if (shutDown_) return NoReply();
        const QByteArray json = QJsonDocument(body).toJson(QJsonDocument::Compact);
        const std::optional<std::string> received = session_->Exchange(
            method.toStdString(), json.toStdString(), replies::ReplyByteCap(method), order);
        if (!received) return NoReply();

        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(*received), &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject()) return NoReply();
        QJsonObject reply = doc.object();
        if (!replies::Int32(reply, QStringLiteral("CodError"))) return NoReply();
        // The reply stays as received: the callers that compare the code's text must see "00" as
        // it came. A code written as a JSON number is given its digits, as callers read text.
        const QJsonValue code = reply.value(QStringLiteral("CodError"));
        if (code.isDouble())
            reply[QStringLiteral("CodError")] = *replies::Text(reply, QStringLiteral("CodError"));
        return reply;
    } catch (...) {
        VLOG_CAUGHT();
        return NoReply();
    }
}

QString Tdata::SessionToken() {
    std::lock_guard lk(tokenLock);
    return CurrentUser.token;
}

bool Tdata::StoreToken(const QString& token, uint64_t order) {
    if (token.isEmpty() || token.size() > kMaxTokenLength) return false;
    return session_->KeepTokenInOrder(order, [&] {
        {
            std::lock_guard lk(tokenLock);
            if (!CurrentUser.token.isEmpty() && CurrentUser.token != token) {
                replacedTokens_.push_back(CurrentUser.token);
                if (replacedTokens_.size() > 4) replacedTokens_.pop_front();
            }
            CurrentUser.token = token;
        }
        (void)UpdateTokenInDb(CurrentUser.username, token);
    });
}

bool Tdata::RenewTokenFromReply(const QString& method, const QJsonObject& reply, uint64_t order) {
    bool renewing = false;
    for (const char* m : kTokenRenewingMethods) renewing = renewing || method == QLatin1String(m);
    if (!renewing || ReplyCode(reply) != 0) return false;
    const auto token = replies::Text(reply, QStringLiteral("Token"));
    return token && StoreToken(*token, order);
}

QString Tdata::ImageToBase64(const QImage& picture) {
    return CoderUtility::EncodeBase64(pictures::Encode(picture, "JPG"));
}

int32_t Tdata::UserExists(const QString& userName) {
    return ReplyCode(
        PostJson(QJsonObject{{QStringLiteral("Usuario"), userName}}, QStringLiteral("UserExists")));
}

int32_t Tdata::SendValidationCode(const QString& email) {
    return ReplyCode(
        PostJson(QJsonObject{{QStringLiteral("Email"), email}}, QStringLiteral("SendValidationCode")));
}

int32_t Tdata::ValidateCode(const QString& email, const QString& code) {
    return ReplyCode(PostJson(QJsonObject{{QStringLiteral("Email"), email}, {QStringLiteral("Code"), code}},
                              QStringLiteral("ValidateCode")));
}

int32_t Tdata::RegisterUser(const QString& userName, const QString& displayName, const QString& email,
                            const QString& password, const QImage& picture, std::span<const uint8_t> pub,
                            std::span<const uint8_t> prv, std::span<const uint8_t> dna) {
    QJsonObject body;
    body[QStringLiteral("Usuario")] = userName;
    body[QStringLiteral("Nombre")] = displayName;
    body[QStringLiteral("Email")] = email;
    body[QStringLiteral("Clave")] = PasswordDigest(password);
    body[QStringLiteral("Imagen")] = ImageToBase64(picture);
    body[QStringLiteral("Pub")] = CoderUtility::EncodeBase64(pub);
    body[QStringLiteral("Prv")] = CoderUtility::EncodeBase64(prv);
    body[QStringLiteral("DNA")] = CoderUtility::EncodeBase64(dna);
    return ReplyCode(PostJson(body, QStringLiteral("RegisterUser")));
}

bool Tdata::RenewSession() {
    try {
        QJsonObject body;
        body[QStringLiteral("Usuario")] = CurrentUser.username;
        body[QStringLiteral("Clave")] = PasswordDigest(CurrentUser.password);
        body[QStringLiteral("HWID")] = GetHardwareId();
        body[QStringLiteral("Plataforma")] = QStringLiteral("windows");
        uint64_t order = 0;
        const QJsonObject reply = PostJson(body, QStringLiteral("StartSession"), order);
        if (ReplyCode(reply) != 0) return false;
        const auto token = replies::Text(reply, QStringLiteral("Token"));
        if (!token || token->isEmpty() || token->size() > kMaxTokenLength) return false;
        // Granted. When a later exchange already stored its token, that newer one stays.
        StoreToken(*token, order);
        return true;
    } catch (...) {
        VLOG_CAUGHT();
        return false;
    }
}

int32_t Tdata::ChangeProfileData(const QImage& picture) {
    const std::vector<uint8_t> png = pictures::Encode(picture, "PNG");
    QJsonObject body;
    body[QStringLiteral("Usuario")] = CurrentUser.username;
    body[QStringLiteral("Token")] = SessionToken();
    body[QStringLiteral("Foto")] = CoderUtility::EncodeBase64(png);
    return ReplyCode(PostJson(body, QStringLiteral("ChangeProfileData")));
}
