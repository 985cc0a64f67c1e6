// The service's state as its handlers see it: accounts, tokens, and the queues, histories,
// invitations and validated addresses, in memory or as the rows of a state folder.
#include <QJsonDocument>

#include <algorithm>

#include "localservice/LocalService.h"
#include "platform/Random.h"

namespace localservice {
namespace {

std::string HexToken() {
    uint8_t raw[24];
    platform::RandomBytes(raw);
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (uint8_t b : raw) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

// An item's "ID", sent as a number or as decimal text.
int64_t ItemId(const QJsonObject& item) {
    const QJsonValue v = item.value("ID");
    return v.isString() ? v.toString().toLongLong() : v.toInteger(-1);
}

}  // namespace

QString AddressKey(const QString& email) {
    QString key;
    key.reserve(email.size());
    for (const QChar ch : email)
        if (!ch.isSpace()) key += ch;
    return key.toLower();
}

AddressGuard& ServiceState::GuardOf(const QString& email, std::chrono::steady_clock::time_point now) {
    const auto stale = [&](const AddressGuard& g) {
        return now >= g.heldUntil && (g.codesSent.empty() || now - g.codesSent.back() >= codeWindow) &&
               (g.wrongCodes.empty() || now - g.wrongCodes.back() >= codeWindow);
    };
    // Addresses nobody asked for lately are dropped, with their ended codes, once they pile up.
    if (addressGuards.size() >= guardSweepAt) {
        std::erase_if(addressGuards, [&](const auto& entry) { return stale(entry.second); });
        std::erase_if(codes, [&](const auto& entry) {
            return now >= entry.second.expires && addressGuards.count(entry.first) == 0;
        });
        guardSweepAt = std::max<size_t>(1024, addressGuards.size() * 2);
    }
    AddressGuard& guard = addressGuards[AddressKey(email)];
    for (auto* times : {&guard.codesSent, &guard.wrongCodes})
        while (!times->empty() && now - times->front() >= codeWindow) times->pop_front();
    return guard;
}

ServiceUser* ServiceState::FindUser(const QString& name) {
    const QString key = name.toLower();
    auto it = users.find(key);
    if (it != users.end()) return &it->second;
    if (!rows) return nullptr;
    // With a state folder the account is read now, and kept as read to see what the call changed.
    std::optional<ServiceUser> user = rows->LoadUser(key);
    if (!user) return nullptr;
    if (withQueues) {
        user->picture = rows->LoadPicture(key);
        user->pictureUnread = false;
        for (const QJsonObject& m : rows->QueueItems(key, kQueueMessages, SIZE_MAX))
            user->messages.push_back(m);
        for (const QJsonObject& n : rows->QueueItems(key, kQueueNotifications, SIZE_MAX))
            user->notifications.push_back(n);
    }
    usersAsRead[key] = *user;
    return &users.emplace(key, std::move(*user)).first->second;
}

ServiceUser* ServiceState::FindUserByEmail(const QString& email) {
    for (auto& [key, user] : users)
        if (user.email.compare(email, Qt::CaseInsensitive) == 0) return &user;
    if (!rows) return nullptr;
    const std::optional<QString> key = rows->UserKeyByEmail(email);
    return key ? FindUser(*key) : nullptr;
}

ServiceUser* ServiceState::FindAccount(const QString& nameOrEmail) {
    if (ServiceUser* u = FindUser(nameOrEmail)) return u;
    return nameOrEmail.contains('@') ? FindUserByEmail(nameOrEmail) : nullptr;
}

namespace {

// Keeps the newest tokensKept tokens of each session, and only the newest sessionsKept sessions.
void PruneTokens(ServiceUser& user, size_t tokensKept, size_t sessionsKept) {
    std::map<int64_t, size_t> perSession;
    std::deque<QString> kept;
    int64_t loose = 0;  // tokens without a session count as sessions of their own
    for (const QString& t : user.tokens) {
        const auto it = user.tokenSessions.find(t);
        const int64_t session = it == user.tokenSessions.end() ? --loose : it->second;
        const bool newSession = perSession.count(session) == 0;
        if (newSession && perSession.size() >= std::max<size_t>(sessionsKept, 1)) continue;
        if (++perSession[session] > std::max<size_t>(tokensKept, 1)) continue;
        kept.push_back(t);
    }
    std::erase_if(user.tokenSessions, [&](const auto& entry) {
        return std::find(kept.begin(), kept.end(), entry.first) == kept.end();
    });
    user.tokens = std::move(kept);
}

}  // namespace

QString ServiceState::IssueToken(ServiceUser& user) {
    const QString token = QString::fromStdString(HexToken());
    user.tokens.push_front(token);
    user.tokenSessions[token] = ++user.lastSession;
    PruneTokens(user, tokensKept, sessionsKept);
    return token;
}

QString ServiceState::RenewToken(ServiceUser& user, const QString& current) {
    if (std::find(user.tokens.begin(), user.tokens.end(), current) == user.tokens.end())
        return IssueToken(user);
    // A token put in without a session (by a test) becomes one now.
    const auto it = user.tokenSessions.try_emplace(current, user.lastSession + 1).first;
    user.lastSession = std::max(user.lastSession, it->second);
    const int64_t session = it->second;
    const QString token = QString::fromStdString(HexToken());
    user.tokens.push_front(token);
    user.tokenSessions[token] = session;
    PruneTokens(user, tokensKept, sessionsKept);
    return token;
}

void ServiceState::AdoptToken(ServiceUser& user, const QString& token, int64_t session) {
    user.tokens.push_front(token);
    user.tokenSessions[token] = session;
    user.lastSession = std::max(user.lastSession, session);
    PruneTokens(user, tokensKept, sessionsKept);
}

bool ServiceState::TokenValid(const ServiceUser& user, const QString& token) const {
    if (token.isEmpty()) return false;
    for (const QString& t : user.tokens)
        if (t == token) return true;
    return false;
}

const QString& ServiceState::PictureOf(ServiceUser& user) {
    if (user.pictureUnread && rows) {
        const QString key = user.username.toLower();
        user.picture = rows->LoadPicture(key);
        user.pictureUnread = false;
        // As read: not written back unless the call changes it.
        if (auto it = usersAsRead.find(key); it != usersAsRead.end()) it->second.picture = user.picture;
    }
    return user.picture;
}

void ServiceState::Enqueue(ServiceUser& user, int kind, const QJsonObject& item) {
    if (rows) return rows->QueueAdd(user.username.toLower(), kind, item);
    (kind == kQueueMessages ? user.messages : user.notifications).push_back(item);
}

std::vector<QJsonObject> ServiceState::Queued(const ServiceUser& user, int kind, size_t maxItems) {
    if (rows) return rows->QueueItems(user.username.toLower(), kind, maxItems);
    const auto& queue = kind == kQueueMessages ? user.messages : user.notifications;
    return std::vector<QJsonObject>(queue.begin(),
                                    queue.begin() + static_cast<ptrdiff_t>(std::min(maxItems, queue.size())));
}

void ServiceState::QueuedTexts(const ServiceUser& user, int kind, size_t maxItems,
                               const std::function<bool(const QString&)>& each) {
    if (rows) return rows->QueueTexts(user.username.toLower(), kind, maxItems, each);
    for (const QJsonObject& item : Queued(user, kind, maxItems))
        if (!each(QString::fromUtf8(QJsonDocument(item).toJson(QJsonDocument::Compact)))) return;
}

void ServiceState::Dequeue(ServiceUser& user, int kind, const std::vector<int64_t>& ids) {
    if (rows) {
        for (const int64_t id : ids) rows->QueueRemove(user.username.toLower(), kind, id);
        return;
    }
    if (kind == kQueueMessages) {
        std::set<QString> taken;  // one pass over the queue, however many ids
        for (const int64_t id : ids) taken.insert(QString::number(id));
        std::erase_if(user.messages,
                      [&](const QJsonObject& m) { return taken.count(m.value("ID").toString()) > 0; });
        return;
    }
    for (const int64_t id : ids)
        std::erase_if(user.notifications, [&](const QJsonObject& n) { return ItemId(n) == id; });
}

std::optional<QJsonObject> ServiceState::HistoryItem(int64_t id) {
    if (rows) return rows->HistoryGet(id);
    const auto it = chatMessages.find(id);
    return it == chatMessages.end() ? std::nullopt : std::optional<QJsonObject>(it->second);
}

void ServiceState::PutHistory(int64_t id, const QJsonObject& message) {
    if (rows) return rows->HistoryPut(id, message);
    chatMessages[id] = message;
}

std::vector<QJsonObject> ServiceState::HistoryBetween(const ServiceUser& a, const ServiceUser& b,
                                                      int64_t after) {
    if (rows) return rows->HistoryBetween(a.username, b.username, after);
    std::vector<QJsonObject> items;
    for (auto it = chatMessages.rbegin(); it != chatMessages.rend(); ++it) {
        if (it->first <= after) break;
        const QString from = it->second.value("Sender").toString();
        const QString to = it->second.value("Recipient").toString();
        const bool between = (from.compare(a.username, Qt::CaseInsensitive) == 0 &&
                              to.compare(b.username, Qt::CaseInsensitive) == 0) ||
                             (from.compare(b.username, Qt::CaseInsensitive) == 0 &&
                              to.compare(a.username, Qt::CaseInsensitive) == 0);
        if (between) items.push_back(it->second);
    }
    return items;
}

void ServiceState::HistoryTexts(const ServiceUser& a, const ServiceUser& b, int64_t after,
                                const std::function<void(const QString&)>& each) {
    if (rows) return rows->HistoryTexts(a.username, b.username, after, each);
    for (const QJsonObject& m : HistoryBetween(a, b, after))
        each(QString::fromUtf8(QJsonDocument(m).toJson(QJsonDocument::Compact)));
}

std::optional<QString> ServiceState::InvitationFor(const QString& email) {
    if (rows) return rows->Invitation(email);
    const auto it = invitations.find(email);
    return it == invitations.end() ? std::nullopt : std::optional<QString>(it->second);
}

void ServiceState::SetInvitation(const QString& email, const std::optional<QString>& inviter) {
    if (rows) return rows->SetInvitation(email, inviter);
    if (inviter)
        invitations[email] = *inviter;
    else
        invitations.erase(email);
}

bool ServiceState::IsValidated(const QString& key) {
    if (rows) return rows->Validated(key);
    return validatedEmails.count(key) > 0;
}

void ServiceState::SetValidated(const QString& key, bool on) {
    if (rows) return rows->SetValidated(key, on);
    if (on)
        validatedEmails.insert(key);
    else
        validatedEmails.erase(key);
}

}  // namespace localservice
