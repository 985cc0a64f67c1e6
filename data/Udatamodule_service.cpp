// The service transport of the data module and the calls that need no session start: account
// calls, token renewal, session renewal and the own picture.
#include <QBuffer>
#include <QJsonDocument>

#include <array>
#include <stdexcept>

#include "cipher/Uincompatible.h"
#include "data/HttpsClient.h"
#include "data/ServiceReplies.h"
#include "data/Udatamodule.h"

namespace {

constexpr int kDefaultTotalTimeoutMs = 60000;

// The methods whose successful reply carries a new session token. "ReserveSend" and "ReserveFile"
// also reply with a "Token", but that is a one-transfer ticket.
constexpr std::array<const char*, 4> kTokenRenewingMethods = {"StartSession", "AddContact", "AcceptContact",
                                                              "GetContacts"};

QJsonObject NoReply() {
    return QJsonObject{{QStringLiteral("CodError"), QStringLiteral("-999")}};
}

// The users table keeps tokens as VARCHAR(512).
constexpr qsizetype kMaxTokenLength = 512;

QByteArray PngBytes(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
        throw std::runtime_error("the picture cannot be encoded");
    return bytes;
}

std::span<const uint8_t> Bytes(const QByteArray& a) {
    return {reinterpret_cast<const uint8_t*>(a.constData()), static_cast<size_t>(a.size())};
}

}  // namespace

void Tdata::SetServiceEndpointForTesting(const QString& baseUrl, const QString& caFile, int totalTimeoutMs) {
    std::lock_guard lk(endpointLock_);
    endpoint_ = ServiceEndpoint{baseUrl, caFile, totalTimeoutMs};
}

Tdata::ServiceEndpoint Tdata::Endpoint() const {
    std::lock_guard lk(endpointLock_);
    if (!endpoint_) {
        // Read once: the settings file is not re-read for every exchange of the polling threads.
        endpoint_ = ServiceEndpoint{QStringLiteral("https://%1:%2/").arg(GetServiceHost()).arg(kServicePort),
                                    GetServiceCaFile(), kDefaultTotalTimeoutMs};
    }
    return *endpoint_;
}

QString Tdata::ServiceBaseUrl() const {
    return Endpoint().baseUrl;
}

int32_t Tdata::ReplyCode(const QJsonObject& reply) {
    return replies::Code(reply);
}

QJsonObject Tdata::PostJson(const QJsonObject& body, const QString& method) {
    uint64_t order = 0;
    return PostJson(body, method, order);
}

QJsonObject Tdata::PostJson(const QJsonObject& body, const QString& method, uint64_t& order) {
    try {
        // Everything that may fail is done before the lock, so that a failure never holds it.
        const ServiceEndpoint endpoint = Endpoint();
        HttpsOptions options;
        options.caFile = endpoint.caFile.toStdString();
        options.totalTimeoutMs =
            endpoint.totalTimeoutMs > 0 ? endpoint.totalTimeoutMs : kDefaultTotalTimeoutMs;
        const std::string url = (endpoint.baseUrl + method).toStdString();
        const QByteArray json = QJsonDocument(body).toJson(QJsonDocument::Compact);

        HttpsResult result;
        {
            std::lock_guard lk(serverLock);
            order = ++exchanges_;
            if (!https_) https_ = std::make_shared<HttpsClient>();
            result = https_->PostJson(url, json.toStdString(), options);
        }
        if (!result.ok) return NoReply();

        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(result.body), &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject()) return NoReply();
        QJsonObject reply = doc.object();
        const auto code = replies::Int32(reply, QStringLiteral("CodError"));
        if (!code) return NoReply();
        // Callers read the code's text; a service that writes it as a number is read the same way.
        reply[QStringLiteral("CodError")] = QString::number(*code);
        return reply;
    } catch (...) {
        return NoReply();
    }
}

QString Tdata::SessionToken() {
    std::lock_guard lk(tokenLock);
    return CurrentUser.token;
}

bool Tdata::StoreToken(const QString& token, uint64_t order) {
    if (token.isEmpty() || token.size() > kMaxTokenLength) return false;
    // Held across both stores so that the users row gets the tokens in the same order as memory.
    std::lock_guard renew(renewLock_);
    if (order <= storedTokenOrder_) return false;
    storedTokenOrder_ = order;
    {
        std::lock_guard lk(tokenLock);
        CurrentUser.token = token;
    }
    (void)UpdateTokenInDb(CurrentUser.username, token);
    return true;
}

bool Tdata::RenewTokenFromReply(const QString& method, const QJsonObject& reply, uint64_t order) {
    bool renewing = false;
    for (const char* m : kTokenRenewingMethods) renewing = renewing || method == QLatin1String(m);
    if (!renewing || ReplyCode(reply) != 0) return false;
    const auto token = replies::Text(reply, QStringLiteral("Token"));
    return token && StoreToken(*token, order);
}

QString Tdata::ImageToBase64(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "JPG"))
        throw std::runtime_error("the picture cannot be encoded");
    return CoderUtility::EncodeBase64(Bytes(bytes));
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
        return false;
    }
}

int32_t Tdata::ChangeProfileData(const QImage& picture) {
    const QByteArray png = PngBytes(picture);
    QJsonObject body;
    body[QStringLiteral("Usuario")] = CurrentUser.username;
    body[QStringLiteral("Token")] = SessionToken();
    body[QStringLiteral("Foto")] = CoderUtility::EncodeBase64(Bytes(png));
    return ReplyCode(PostJson(body, QStringLiteral("ChangeProfileData")));
}
