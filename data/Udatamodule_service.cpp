// The service transport of the data module and the session token it keeps: each exchange, its
// second try with a renewed token, and the storing of the tokens that replies renew.
#include <QJsonDocument>
#include <algorithm>
#include <array>

#include "data/ServiceReplies.h"
#include "data/ServiceSession.h"
#include "data/Udatamodule.h"
#include "data/UserAccounts.h"
#include "platform/Log.h"

namespace {

// The methods whose successful reply carries a new session token. "ReserveSend" and "ReserveFile"
// also reply with a "Token", but that is a one-transfer ticket.
constexpr std::array<const char*, 4> kTokenRenewingMethods = {"StartSession", "AddContact", "AcceptContact",
                                                              "GetContacts"};

QJsonObject NoReply() {
    return QJsonObject{{QStringLiteral("CodError"), QStringLiteral("-999")}};
}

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
            newer = currentUser_.token;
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
    return currentUser_.token;
}

bool Tdata::StoreToken(const QString& token, uint64_t order) {
    if (token.isEmpty() || token.size() > UserAccounts::kMaxTokenLength) return false;
    return session_->KeepTokenInOrder(order, [&] {
        {
            std::lock_guard lk(tokenLock);
            if (!currentUser_.token.isEmpty() && currentUser_.token != token) {
                replacedTokens_.push_back(currentUser_.token);
                if (replacedTokens_.size() > 4) replacedTokens_.pop_front();
            }
            currentUser_.token = token;
        }
        (void)accounts_->UpdateTokenInDb(currentUser_.username, token);
    });
}

bool Tdata::RenewTokenFromReply(const QString& method, const QJsonObject& reply, uint64_t order) {
    bool renewing = false;
    for (const char* m : kTokenRenewingMethods) renewing = renewing || method == QLatin1String(m);
    if (!renewing || ReplyCode(reply) != 0) return false;
    const auto token = replies::Text(reply, QStringLiteral("Token"));
    return token && StoreToken(*token, order);
}
