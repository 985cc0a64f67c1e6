// The state folder's rows as the service's calls read and write them: one account record, one queue
// item, one history message at a time, each found through its index.
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cstdint>

#include "data/Usqlite.h"
#include "localservice/LocalServiceStore.h"

namespace localservice {

QString HistoryPair(const QJsonObject& message);
int64_t QueueItemId(const QJsonObject& item);
QString UserRecordText(const ServiceUser& user);
ServiceUser UserFromRecordText(const QString& text);

namespace {

QString JsonText(const QJsonObject& o) {
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QJsonObject JsonOf(const QString& text) {
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

QString PairOf(const QString& a, const QString& b) {
    const QString x = a.toLower();
    const QString y = b.toLower();
    return x < y ? x + '\n' + y : y + '\n' + x;
}

}  // namespace

// The key a history message is found under for "GetMessages": the two lower-cased names in order.
QString HistoryPair(const QJsonObject& message) {
    return PairOf(message.value("Sender").toString(), message.value("Recipient").toString());
}

// Queue items' ids are sent as text or as numbers.
int64_t QueueItemId(const QJsonObject& item) {
    const QJsonValue v = item.value("ID");
    if (v.isDouble()) return static_cast<int64_t>(v.toDouble());
    return v.toString().toLongLong();
}

QString UserRecordText(const ServiceUser& u) {
    QJsonArray tokens;
    for (const QString& t : u.tokens) {
        const auto it = u.tokenSessions.find(t);
        tokens.append(
            QJsonObject{{"token", t}, {"session", it == u.tokenSessions.end() ? qint64{0} : it->second}});
    }
    QJsonObject contacts;
    for (const auto& [key, entry] : u.contacts) contacts[key] = entry;
    return JsonText(QJsonObject{{"id", u.id},
                                {"username", u.username},
                                {"name", u.name},
                                {"email", u.email},
                                {"clave", u.clave},
                                {"pub", u.pub},
                                {"prv", u.prv},
                                {"dna", u.dna},
                                {"registered", u.registeredGmt},
                                {"invitee", u.invitee},
                                {"hwid", u.hwid},
                                {"lastSession", static_cast<qint64>(u.lastSession)},
                                {"tokens", tokens},
                                {"contacts", contacts}});
}

ServiceUser UserFromRecordText(const QString& text) {
    const QJsonObject r = JsonOf(text);
    ServiceUser u;
    u.id = r.value("id").toInt();
    u.username = r.value("username").toString();
    u.name = r.value("name").toString();
    u.email = r.value("email").toString();
    u.clave = r.value("clave").toString();
    u.picture = r.value("picture").toString();
    u.pub = r.value("pub").toString();
    u.prv = r.value("prv").toString();
    u.dna = r.value("dna").toString();
    u.registeredGmt = r.value("registered").toString();
    u.invitee = r.value("invitee").toString();
    u.hwid = r.value("hwid").toString();
    for (const QJsonValue& v : r.value("tokens").toArray()) {
        const QString token = v.toObject().value("token").toString();
        const qint64 session = v.toObject().value("session").toInteger();
        u.tokens.push_back(token);
        if (session != 0) u.tokenSessions[token] = session;
    }
    // An older record keeps no session counter: the next session number follows the highest one
    // kept, so a session opened after a restart never shares its number with one still open.
    u.lastSession = r.value("lastSession").toInteger();
    for (const auto& [token, session] : u.tokenSessions) u.lastSession = std::max(u.lastSession, session);
    const QJsonObject contacts = r.value("contacts").toObject();
    for (auto it = contacts.begin(); it != contacts.end(); ++it) u.contacts[it.key()] = it.value().toObject();
    return u;
}

// ---- one call's rows ----

SqlStatement& SqlRows::KeptIn(KeptStatements& kept, SqlDatabase& db, const char* sql) {
    std::unique_ptr<SqlStatement>& s = kept[sql];
    if (!s)
        s = std::make_unique<SqlStatement>(db, sql);
    else
        s->Reset();
    return *s;
}

std::optional<ServiceUser> SqlRows::LoadUser(const QString& key) {
    SqlStatement& s = Kept("SELECT record FROM users WHERE key = :key");
    s.Bind("key", key);
    if (!s.Step()) return std::nullopt;
    ServiceUser u = UserFromRecordText(s.Text("record"));
    u.pictureUnread = true;
    return u;
}

QString SqlRows::LoadPicture(const QString& key) {
    SqlStatement& s = Kept("SELECT picture FROM pictures WHERE key = :key");
    s.Bind("key", key);
    return s.Step() ? s.Text("picture") : QString();
}

void SqlRows::PutPicture(const QString& key, const QString& picture) {
    SqlStatement& s = Kept("INSERT OR REPLACE INTO pictures (key, picture) VALUES (:key, :picture)");
    s.Bind("key", key).Bind("picture", picture).Execute();
}

std::optional<QString> SqlRows::UserKeyByEmail(const QString& email) {
    SqlStatement& s = Kept("SELECT key FROM users WHERE email = :email LIMIT 1");
    s.Bind("email", email.toLower());
    if (!s.Step()) return std::nullopt;
    return s.Text("key");
}

void SqlRows::PutUser(const QString& key, const ServiceUser& user) {
    SqlStatement& s =
        Kept("INSERT OR REPLACE INTO users (key, record, email) VALUES (:key, :record, :email)");
    s.Bind("key", key).Bind("record", UserRecordText(user)).Bind("email", user.email.toLower()).Execute();
}

void SqlRows::QueueAdd(const QString& key, int kind, const QJsonObject& item) {
    // Queue order is insertion order: seq follows the table's highest row.
    SqlStatement& s = Kept(
        "INSERT OR REPLACE INTO queue (user, kind, id, seq, item) VALUES (:user, :kind, :id, "
        "(SELECT ifnull(max(rowid), 0) + 1 FROM queue), :item)");
    s.Bind("user", key)
        .Bind("kind", int32_t{kind})
        .Bind("id", QueueItemId(item))
        .Bind("item", JsonText(item))
        .Execute();
}

std::vector<QJsonObject> SqlRows::QueueItems(const QString& key, int kind, size_t maxItems) {
    SqlStatement& s =
        Kept("SELECT item FROM queue WHERE user = :user AND kind = :kind ORDER BY seq LIMIT :limit");
    s.Bind("user", key)
        .Bind("kind", int32_t{kind})
        .Bind("limit", static_cast<int64_t>(std::min<size_t>(maxItems, INT64_MAX)));
    std::vector<QJsonObject> out;
    while (s.Step()) out.push_back(JsonOf(s.Text("item")));
    return out;
}

void SqlRows::QueueTexts(const QString& key, int kind, size_t maxItems,
                         const std::function<bool(const QString&)>& each) {
    SqlStatement& s =
        Kept("SELECT item FROM queue WHERE user = :user AND kind = :kind ORDER BY seq LIMIT :limit");
    s.Bind("user", key)
        .Bind("kind", int32_t{kind})
        .Bind("limit", static_cast<int64_t>(std::min<size_t>(maxItems, INT64_MAX)));
    while (s.Step())
        if (!each(s.Text("item"))) return;
}

void SqlRows::QueueRemove(const QString& key, int kind, int64_t id) {
    SqlStatement& s = Kept("DELETE FROM queue WHERE user = :user AND kind = :kind AND id = :id");
    s.Bind("user", key).Bind("kind", int32_t{kind}).Bind("id", id).Execute();
}

std::optional<QJsonObject> SqlRows::HistoryGet(int64_t id) {
    SqlStatement& s = Kept("SELECT item FROM history WHERE id = :id");
    s.Bind("id", id);
    if (!s.Step()) return std::nullopt;
    return JsonOf(s.Text("item"));
}

void SqlRows::HistoryPut(int64_t id, const QJsonObject& item) {
    SqlStatement& s = Kept("INSERT OR REPLACE INTO history (id, item, pair) VALUES (:id, :item, :pair)");
    s.Bind("id", id).Bind("item", JsonText(item)).Bind("pair", HistoryPair(item)).Execute();
}

std::vector<QJsonObject> SqlRows::HistoryBetween(const QString& a, const QString& b, int64_t after) {
    SqlStatement& s = Kept("SELECT item FROM history WHERE pair = :pair AND id > :after ORDER BY id DESC");
    s.Bind("pair", PairOf(a, b)).Bind("after", after);
    std::vector<QJsonObject> out;
    while (s.Step()) out.push_back(JsonOf(s.Text("item")));
    return out;
}

void SqlRows::HistoryTexts(const QString& a, const QString& b, int64_t after,
                           const std::function<void(const QString&)>& each) {
    // A page at a time, each page below the last one's lowest id: a reader ends its read between
    // two pages, so that no long conversation holds the log's restart off while it is sent.
    constexpr int64_t kPage = 1000;
    const QString pair = PairOf(a, b);
    int64_t below = INT64_MAX;
    for (;;) {
        SqlStatement& s = Kept(
            "SELECT id, item FROM history WHERE pair = :pair AND id > :after AND id < :below ORDER BY id "
            "DESC "
            "LIMIT :page");
        s.Bind("pair", pair).Bind("after", after).Bind("below", below).Bind("page", kPage);
        int64_t got = 0;
        while (s.Step()) {
            below = s.Int64("id");
            each(s.Text("item"));
            ++got;
        }
        if (got < kPage) return;
        BetweenPages();
    }
}

std::optional<QString> SqlRows::Invitation(const QString& email) {
    SqlStatement& s = Kept("SELECT inviter FROM invitations WHERE email = :email");
    s.Bind("email", email);
    if (!s.Step()) return std::nullopt;
    return s.Text("inviter");
}

void SqlRows::SetInvitation(const QString& email, const std::optional<QString>& inviter) {
    if (!inviter) {
        Kept("DELETE FROM invitations WHERE email = :email").Bind("email", email).Execute();
        return;
    }
    SqlStatement& s = Kept("INSERT OR REPLACE INTO invitations (email, inviter) VALUES (:email, :inviter)");
    s.Bind("email", email).Bind("inviter", *inviter).Execute();
}

bool SqlRows::Validated(const QString& email) {
    SqlStatement& s = Kept("SELECT 1 AS found FROM validated WHERE email = :email");
    s.Bind("email", email);
    return s.Step();
}

void SqlRows::SetValidated(const QString& email, bool on) {
    SqlStatement& s = Kept(on ? "INSERT OR IGNORE INTO validated (email) VALUES (:email)"
                              : "DELETE FROM validated WHERE email = :email");
    s.Bind("email", email).Execute();
}

void StateStore::ReadCounters(int32_t& nextUserId, int64_t& nextItemId) {
    std::lock_guard lock(mu_);
    SqlStatement s(*db_, "SELECT key, value FROM meta");
    while (s.Step()) {
        const QString key = s.Text("key");
        if (key == "nextUserId") nextUserId = s.Int("value");
        if (key == "nextItemId") nextItemId = s.Int64("value");
    }
}

void StateStore::PutCounters(int32_t nextUserId, int64_t nextItemId) {
    SqlStatement& s = Kept(
        "INSERT OR REPLACE INTO meta (key, value) VALUES ('nextUserId', :users), "
        "('nextItemId', :items)");
    s.Bind("users", int64_t{nextUserId}).Bind("items", nextItemId).Execute();
}

// ---- the whole state, for tests and tools ----

void StateStore::LoadAll(ServiceState& state) {
    saved_ = Saved{};
    {
        SqlStatement& s = Kept("SELECT id, item FROM history");
        while (s.Step()) {
            const QJsonObject item = JsonOf(s.Text("item"));
            state.chatMessages[s.Int64("id")] = item;
            saved_.chatStatus[s.Int64("id")] = item.value("Status").toString();
        }
    }
    {
        SqlStatement& s = Kept("SELECT email, inviter FROM invitations");
        while (s.Step()) state.invitations[s.Text("email")] = s.Text("inviter");
        saved_.invitations = state.invitations;
    }
    {
        SqlStatement& s = Kept("SELECT email FROM validated");
        while (s.Step()) state.validatedEmails.insert(s.Text("email"));
        saved_.validated = state.validatedEmails;
    }
}

void StateStore::SaveAll(const ServiceState& state) {
    // The queues of the accounts read, against what they held when read.
    for (const auto& [key, user] : state.users) {
        const auto read = state.usersAsRead.find(key);
        for (const int kind : {kQueueMessages, kQueueNotifications}) {
            const auto& queue = kind == kQueueMessages ? user.messages : user.notifications;
            std::set<int64_t> before;
            if (read != state.usersAsRead.end())
                for (const QJsonObject& item :
                     kind == kQueueMessages ? read->second.messages : read->second.notifications)
                    before.insert(QueueItemId(item));
            std::set<int64_t> now;
            for (const QJsonObject& item : queue) {
                const int64_t id = QueueItemId(item);
                now.insert(id);
                if (!before.count(id)) QueueAdd(key, kind, item);
            }
            for (const int64_t id : before)
                if (!now.count(id)) QueueRemove(key, kind, id);
        }
    }
    for (const auto& [id, message] : state.chatMessages) {
        const auto it = saved_.chatStatus.find(id);
        if (it == saved_.chatStatus.end() || it->second != message.value("Status").toString())
            HistoryPut(id, message);
    }
    for (const auto& [id, status] : saved_.chatStatus)
        if (!state.chatMessages.count(id))
            Kept("DELETE FROM history WHERE id = :id").Bind("id", id).Execute();
    if (state.invitations != saved_.invitations) {
        Kept("DELETE FROM invitations").Execute();
        for (const auto& [email, inviter] : state.invitations) SetInvitation(email, inviter);
    }
    if (state.validatedEmails != saved_.validated) {
        Kept("DELETE FROM validated").Execute();
        for (const QString& email : state.validatedEmails) SetValidated(email, true);
    }
    saved_ = Saved{};
}

}  // namespace localservice
