#include "localservice/LocalServiceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "localservice/LocalService.h"
#include "platform/AtomicFile.h"

namespace localservice {
namespace fs = std::filesystem;

namespace {

constexpr const char* kDbName = "service.db";
constexpr const char* kCaCertName = "service-ca.pem";
constexpr const char* kCaKeyName = "service-ca-key.pem";
constexpr std::chrono::seconds kCaValidity{20LL * 365 * 24 * 3600};
constexpr int kQueueMessages = 0;
constexpr int kQueueNotifications = 1;

// sqlite_int64-sized ids of queue items; the service writes them as text or as numbers.
int64_t ItemId(const QJsonObject& item) {
    const QJsonValue v = item.value("ID");
    if (v.isDouble()) return static_cast<int64_t>(v.toDouble());
    return v.toString().toLongLong();
}

std::string Utf8(const QString& s) {
    return s.toStdString();
}

QString FromJson(const QJsonObject& o) {
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QJsonObject ToJson(const QString& text) {
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

QJsonObject UserRecord(const ServiceUser& u) {
    QJsonArray tokens;
    for (const QString& t : u.tokens) {
        const auto it = u.tokenSessions.find(t);
        tokens.append(
            QJsonObject{{"token", t}, {"session", it == u.tokenSessions.end() ? qint64{0} : it->second}});
    }
    QJsonObject contacts;
    for (const auto& [key, entry] : u.contacts) contacts[key] = entry;
    return QJsonObject{
        {"id", u.id},       {"username", u.username},        {"name", u.name},       {"email", u.email},
        {"clave", u.clave}, {"picture", u.picture},          {"pub", u.pub},         {"prv", u.prv},
        {"dna", u.dna},     {"registered", u.registeredGmt}, {"invitee", u.invitee}, {"hwid", u.hwid},
        {"tokens", tokens}, {"contacts", contacts}};
}

// The record's texts, in one order.
std::vector<QString> RecordTexts(const ServiceUser& u) {
    return {u.username, u.name, u.email,         u.clave,   u.picture, u.pub,
            u.prv,      u.dna,  u.registeredGmt, u.invitee, u.hwid};
}

// Equal texts; the same shared data is equal without a look at the characters.
bool SameText(const QString& a, const QString& b) {
    return (a.size() == b.size() && a.constData() == b.constData()) || a == b;
}

}  // namespace

StateStore::SavedUser StateStore::Snapshot(const ServiceUser& u) {
    return SavedUser{u.id, RecordTexts(u), u.tokens, u.tokenSessions, u.contacts};
}

bool StateStore::Unchanged(const ServiceUser& u, const SavedUser& saved) {
    if (u.id != saved.id || u.tokens != saved.tokens || u.tokenSessions != saved.tokenSessions ||
        u.contacts != saved.contacts)
        return false;
    const std::vector<QString> texts = RecordTexts(u);
    if (texts.size() != saved.texts.size()) return false;
    for (size_t i = 0; i < texts.size(); ++i)
        if (!SameText(texts[i], saved.texts[i])) return false;
    return true;
}

namespace {

ServiceUser UserFromRecord(const QJsonObject& r) {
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
    // The record keeps no session counter: the next session number follows the highest one kept,
    // so a session opened after a restart never shares its number with one still open.
    u.lastSession = r.value("lastSession").toInteger();
    for (const auto& [token, session] : u.tokenSessions) u.lastSession = std::max(u.lastSession, session);
    const QJsonObject contacts = r.value("contacts").toObject();
    for (auto it = contacts.begin(); it != contacts.end(); ++it) u.contacts[it.key()] = it.value().toObject();
    return u;
}

// One prepared statement; every failure throws with sqlite's message.
class Stmt {
  public:
    Stmt(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) Fail("prepare");
    }
    ~Stmt() { sqlite3_finalize(stmt_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    Stmt& Bind(int i, int64_t v) {
        Check(sqlite3_bind_int64(stmt_, i, v), "bind");
        return *this;
    }
    Stmt& Bind(int i, const std::string& v) {
        Check(sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT), "bind");
        return *this;
    }
    Stmt& Bind(int i, const QString& v) { return Bind(i, Utf8(v)); }
    Stmt& BindBlob(int i, const std::vector<uint8_t>& v) {
        Check(sqlite3_bind_blob64(stmt_, i, v.data(), v.size(), SQLITE_TRANSIENT), "bind");
        return *this;
    }
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) Fail("step");
        return false;
    }
    void Run() {
        while (Step()) {
        }
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }
    QString Text(int col) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
        return p ? QString::fromUtf8(p, sqlite3_column_bytes(stmt_, col)) : QString();
    }
    std::vector<uint8_t> Blob(int col) const {
        const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, col));
        const int n = sqlite3_column_bytes(stmt_, col);
        return p ? std::vector<uint8_t>(p, p + n) : std::vector<uint8_t>();
    }

  private:
    void Check(int rc, const char* what) const {
        if (rc != SQLITE_OK) Fail(what);
    }
    [[noreturn]] void Fail(const char* what) const {
        throw std::runtime_error(std::string("state database: ") + what + ": " + sqlite3_errmsg(db_));
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// ROLLBACK unless committed.
class Transaction {
  public:
    // Deferred: a save that writes nothing takes no lock of the file.
    explicit Transaction(sqlite3* db) : db_(db) { Exec("BEGIN"); }
    ~Transaction() {
        if (open_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        Exec("COMMIT");
        open_ = false;
    }

  private:
    void Exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("state database: ") + sqlite3_errmsg(db_));
    }
    sqlite3* db_;
    bool open_ = true;
};

// A folder we own, 0700, not a link.
void PrepareFolder(const fs::path& dir) {
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        throw std::runtime_error("state folder: cannot create " + dir.string() + ": " + std::strerror(errno));
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        throw std::runtime_error("state folder: " + dir.string() + " is not a folder");
    if (st.st_uid != ::geteuid()) throw std::runtime_error("state folder: " + dir.string() + " is not ours");
    if ((st.st_mode & 077) != 0 && ::chmod(dir.c_str(), 0700) != 0)
        throw std::runtime_error("state folder: cannot make " + dir.string() + " private");
}

std::optional<std::string> ReadSmallFile(const fs::path& p) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        throw std::runtime_error("state folder: cannot read " + p.string());
    }
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0 && out.size() < (1u << 20))
        out.append(buf, static_cast<size_t>(n));
    ::close(fd);
    if (n < 0) throw std::runtime_error("state folder: cannot read " + p.string());
    return out;
}

// Written beside (0600) and renamed over the target once complete.
void WritePrivateFile(const fs::path& p, const std::string& text) {
    platform::AtomicOutput out(p);
    bool ok = out.ok();
    if (ok) {
        const int fd = ::fcntl(out.fd(), F_DUPFD_CLOEXEC, 0);
        ok = fd >= 0;
        size_t done = 0;
        while (ok && done < text.size()) {
            const ssize_t w = ::write(fd, text.data() + done, text.size() - done);
            if (w < 0 && errno == EINTR) continue;
            ok = w > 0;
            if (ok) done += static_cast<size_t>(w);
        }
        if (fd >= 0 && ::close(fd) != 0) ok = false;
    }
    if (!ok || !out.Commit()) throw std::runtime_error("state folder: cannot write " + p.string());
}

}  // namespace

StateStore::StateStore(const fs::path& dir) : dir_(dir) {
    PrepareFolder(dir_);
    const fs::path db = dir_ / kDbName;
    // Created 0600 before sqlite opens it, so it is never readable by others.
    const int fd = ::open(db.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) throw std::runtime_error("state database: cannot open " + db.string());
    ::fchmod(fd, 0600);
    ::close(fd);
    if (sqlite3_open_v2(db.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
        SQLITE_OK) {
        const std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("state database: " + msg);
    }
    // A save that changes something waits for a payload being kept rather than fail.
    sqlite3_busy_timeout(db_, 60000);
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");
    Exec(R"(CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL);
            CREATE TABLE IF NOT EXISTS users (key TEXT PRIMARY KEY, record TEXT NOT NULL);
            CREATE TABLE IF NOT EXISTS queue (user TEXT NOT NULL, kind INTEGER NOT NULL, id INTEGER NOT NULL,
                                              seq INTEGER NOT NULL, item TEXT NOT NULL,
                                              PRIMARY KEY (user, kind, id));
            CREATE TABLE IF NOT EXISTS history (id INTEGER PRIMARY KEY, item TEXT NOT NULL);
            CREATE TABLE IF NOT EXISTS invitations (email TEXT PRIMARY KEY, inviter TEXT NOT NULL);
            CREATE TABLE IF NOT EXISTS validated (email TEXT PRIMARY KEY);
            CREATE TABLE IF NOT EXISTS files (id INTEGER PRIMARY KEY, sender TEXT NOT NULL,
                                              recipient TEXT NOT NULL, name TEXT NOT NULL, bytes BLOB NOT NULL);)");
    // Payloads move through a connection of their own: keeping a large upload writes for a while,
    // and the state's saves (most of which change nothing) must not queue behind it.
    if (sqlite3_open_v2(db.c_str(), &payloadDb_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(payloadDb_);
        sqlite3_close(db_);
        throw std::runtime_error("state database: cannot open it for payloads");
    }
    sqlite3_busy_timeout(payloadDb_, 60000);
}

StateStore::~StateStore() {
    for (const auto& [id, blob] : readers_) sqlite3_blob_close(blob);
    sqlite3_close(payloadDb_);
    sqlite3_close(db_);
}

void StateStore::Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string msg = err ? err : "error";
        sqlite3_free(err);
        throw std::runtime_error("state database: " + msg);
    }
}

fs::path StateStore::CaCertFile() const {
    return dir_ / kCaCertName;
}

CaMaterial StateStore::LoadOrMakeCa() {
    std::lock_guard lock(mu_);
    const auto cert = ReadSmallFile(dir_ / kCaCertName);
    const auto key = ReadSmallFile(dir_ / kCaKeyName);
    if (cert && key) return CaMaterial{*cert, *key};
    if (cert || key) throw std::runtime_error("state folder: the CA certificate or its key is missing");
    CaMaterial ca = MakeCa(kCaValidity);
    WritePrivateFile(dir_ / kCaKeyName, ca.keyPem);
    WritePrivateFile(dir_ / kCaCertName, ca.certPem);
    return ca;
}

void StateStore::Load(ServiceState& state) {
    std::lock_guard lock(mu_);
    saved_ = Saved{};
    saved_.nextUserId = state.nextUserId;
    saved_.nextItemId = state.nextItemId;
    {
        Stmt s(db_, "SELECT key, value FROM meta");
        while (s.Step()) {
            const QString key = s.Text(0);
            if (key == "nextUserId") state.nextUserId = static_cast<int32_t>(s.Int(1));
            if (key == "nextItemId") state.nextItemId = s.Int(1);
            if (key == "nextSeq") saved_.nextSeq = s.Int(1);
        }
    }
    {
        Stmt s(db_, "SELECT key, record FROM users");
        while (s.Step()) {
            const QString key = s.Text(0);
            const ServiceUser& user = state.users[key] = UserFromRecord(ToJson(s.Text(1)));
            saved_.users[key] = Snapshot(user);
        }
    }
    {
        Stmt s(db_, "SELECT user, kind, id, item FROM queue ORDER BY seq");
        while (s.Step()) {
            const QString key = s.Text(0);
            const int kind = static_cast<int>(s.Int(1));
            auto it = state.users.find(key);
            if (it == state.users.end()) continue;
            (kind == kQueueMessages ? it->second.messages : it->second.notifications)
                .push_back(ToJson(s.Text(3)));
            saved_.queued[{key, kind}].insert(s.Int(2));
        }
    }
    {
        Stmt s(db_, "SELECT id, item FROM history");
        while (s.Step()) {
            const QJsonObject item = ToJson(s.Text(1));
            state.chatMessages[s.Int(0)] = item;
            saved_.chatStatus[s.Int(0)] = item.value("Status").toString();
        }
    }
    {
        Stmt s(db_, "SELECT email, inviter FROM invitations");
        while (s.Step()) state.invitations[s.Text(0)] = s.Text(1);
        saved_.invitations = state.invitations;
    }
    {
        Stmt s(db_, "SELECT email FROM validated");
        while (s.Step()) state.validatedEmails.insert(s.Text(0));
        saved_.validated = state.validatedEmails;
    }
    saved_.nextUserId = state.nextUserId;
    saved_.nextItemId = state.nextItemId;
}

void StateStore::Save(const ServiceState& state) {
    std::lock_guard lock(mu_);
    Saved next = saved_;
    Transaction tx(db_);

    if (state.nextUserId != next.nextUserId || state.nextItemId != next.nextItemId) {
        Stmt s(db_, "INSERT OR REPLACE INTO meta (key, value) VALUES (?1, ?2)");
        s.Bind(1, std::string("nextUserId")).Bind(2, int64_t{state.nextUserId}).Run();
        s.Bind(1, std::string("nextItemId")).Bind(2, state.nextItemId).Run();
        next.nextUserId = state.nextUserId;
        next.nextItemId = state.nextItemId;
    }

    {
        Stmt put(db_, "INSERT OR REPLACE INTO users (key, record) VALUES (?1, ?2)");
        Stmt add(db_, "INSERT INTO queue (user, kind, id, seq, item) VALUES (?1, ?2, ?3, ?4, ?5)");
        Stmt drop(db_, "DELETE FROM queue WHERE user = ?1 AND kind = ?2 AND id = ?3");
        const int64_t seqBefore = next.nextSeq;
        for (const auto& [key, user] : state.users) {
            // Only a changed account is written again.
            auto it = next.users.find(key);
            if (it == next.users.end() || !Unchanged(user, it->second)) {
                put.Bind(1, key)
                    .Bind(2, QJsonDocument(UserRecord(user)).toJson(QJsonDocument::Compact).toStdString())
                    .Run();
                next.users[key] = Snapshot(user);
            }
            for (const int kind : {kQueueMessages, kQueueNotifications}) {
                const auto& queue = kind == kQueueMessages ? user.messages : user.notifications;
                std::set<int64_t>& ids = next.queued[{key, kind}];
                std::set<int64_t> now;
                for (const QJsonObject& item : queue) {
                    const int64_t id = ItemId(item);
                    now.insert(id);
                    if (ids.count(id)) continue;
                    add.Bind(1, key)
                        .Bind(2, int64_t{kind})
                        .Bind(3, id)
                        .Bind(4, next.nextSeq++)
                        .Bind(5, FromJson(item))
                        .Run();
                }
                for (const int64_t id : ids)
                    if (!now.count(id)) drop.Bind(1, key).Bind(2, int64_t{kind}).Bind(3, id).Run();
                ids = std::move(now);
            }
        }
        if (next.nextSeq != seqBefore) {
            Stmt s(db_, "INSERT OR REPLACE INTO meta (key, value) VALUES ('nextSeq', ?1)");
            s.Bind(1, next.nextSeq).Run();
        }
        // Accounts are never removed by a method; one gone from memory goes from the file too.
        Stmt gone(db_, "DELETE FROM users WHERE key = ?1");
        Stmt goneQueue(db_, "DELETE FROM queue WHERE user = ?1");
        for (auto it = next.users.begin(); it != next.users.end();) {
            if (state.users.count(it->first)) {
                ++it;
                continue;
            }
            gone.Bind(1, it->first).Run();
            goneQueue.Bind(1, it->first).Run();
            next.queued.erase({it->first, kQueueMessages});
            next.queued.erase({it->first, kQueueNotifications});
            it = next.users.erase(it);
        }
    }

    {
        Stmt put(db_, "INSERT OR REPLACE INTO history (id, item) VALUES (?1, ?2)");
        for (const auto& [id, message] : state.chatMessages) {
            const QString status = message.value("Status").toString();
            auto it = next.chatStatus.find(id);
            if (it != next.chatStatus.end() && it->second == status) continue;
            put.Bind(1, id).Bind(2, FromJson(message)).Run();
            next.chatStatus[id] = status;
        }
    }

    if (state.invitations != next.invitations) {
        Exec("DELETE FROM invitations");
        Stmt s(db_, "INSERT INTO invitations (email, inviter) VALUES (?1, ?2)");
        for (const auto& [email, inviter] : state.invitations) s.Bind(1, email).Bind(2, inviter).Run();
        next.invitations = state.invitations;
    }
    if (state.validatedEmails != next.validated) {
        Exec("DELETE FROM validated");
        Stmt s(db_, "INSERT INTO validated (email) VALUES (?1)");
        for (const QString& email : state.validatedEmails) s.Bind(1, email).Run();
        next.validated = state.validatedEmails;
    }

    tx.Commit();
    saved_ = std::move(next);
}

void StateStore::Put(const StoredFile& file) {
    std::lock_guard lock(mu_);
    Stmt s(db_,
           "INSERT OR REPLACE INTO files (id, sender, recipient, name, bytes) VALUES (?1, ?2, ?3, ?4, ?5)");
    s.Bind(1, file.id)
        .Bind(2, file.sender)
        .Bind(3, file.recipient)
        .Bind(4, file.fileName)
        .BindBlob(5, file.bytes)
        .Run();
}

std::optional<StoredFile> StateStore::Get(int64_t id) {
    std::lock_guard lock(mu_);
    Stmt s(db_, "SELECT id, sender, recipient, name, bytes FROM files WHERE id = ?1");
    s.Bind(1, id);
    if (!s.Step()) return std::nullopt;
    return StoredFile{s.Int(0), s.Text(1), s.Text(2), s.Text(3), s.Blob(4)};
}

void StateStore::PutFrom(const StoredFile& file, int spool, uint64_t size) {
    // The row is made at its full length and filled a piece at a time, in one transaction: no
    // payload is ever held whole, and a failure leaves the kept file as it was.
    constexpr size_t kPiece = 256 * 1024;
    std::vector<uint8_t> piece(kPiece);
    std::lock_guard lock(payloadMu_);
    Transaction tx(payloadDb_);
    Stmt s(payloadDb_,
           "INSERT OR REPLACE INTO files (id, sender, recipient, name, bytes) VALUES (?1, ?2, ?3, ?4, "
           "zeroblob(?5))");
    s.Bind(1, file.id)
        .Bind(2, file.sender)
        .Bind(3, file.recipient)
        .Bind(4, file.fileName)
        .Bind(5, static_cast<int64_t>(size))
        .Run();
    if (size > 0) {
        sqlite3_blob* blob = nullptr;
        if (sqlite3_blob_open(payloadDb_, "main", "files", "bytes", file.id, 1, &blob) != SQLITE_OK) {
            sqlite3_blob_close(blob);
            throw std::runtime_error(std::string("state database: blob: ") + sqlite3_errmsg(payloadDb_));
        }
        uint64_t at = 0;
        bool ok = true;
        while (ok && at < size) {
            const size_t want = static_cast<size_t>(std::min<uint64_t>(size - at, kPiece));
            const ssize_t got = ::pread(spool, piece.data(), want, static_cast<off_t>(at));
            ok = got == static_cast<ssize_t>(want) &&
                 sqlite3_blob_write(blob, piece.data(), static_cast<int>(want), static_cast<int>(at)) ==
                     SQLITE_OK;
            at += want;
        }
        sqlite3_blob_close(blob);
        if (!ok) throw std::runtime_error("state database: an upload could not be kept");
    }
    tx.Commit();
}

std::optional<uint64_t> StateStore::SizeOf(int64_t id) {
    std::lock_guard lock(payloadMu_);
    Stmt s(payloadDb_, "SELECT length(bytes) FROM files WHERE id = ?1");
    s.Bind(1, id);
    if (!s.Step()) return std::nullopt;
    return static_cast<uint64_t>(s.Int(0));
}

size_t StateStore::ReadPart(int64_t id, uint64_t offset, uint8_t* dst, size_t n) {
    std::lock_guard lock(payloadMu_);
    // A payload's handle stays open between pieces: a new one would walk the payload's pages from
    // its start to the offset at every piece.
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto it = readers_.find(id);
        if (it == readers_.end()) {
            if (readers_.size() >= kReadersKept) {
                sqlite3_blob_close(readers_.begin()->second);
                readers_.erase(readers_.begin());
            }
            sqlite3_blob* blob = nullptr;
            if (sqlite3_blob_open(payloadDb_, "main", "files", "bytes", id, 0, &blob) != SQLITE_OK) {
                sqlite3_blob_close(blob);
                return 0;
            }
            it = readers_.emplace(id, blob).first;
        }
        const auto length = static_cast<uint64_t>(sqlite3_blob_bytes(it->second));
        if (offset >= length) return 0;
        const size_t got = static_cast<size_t>(std::min<uint64_t>(n, length - offset));
        const int rc = sqlite3_blob_read(it->second, dst, static_cast<int>(got), static_cast<int>(offset));
        // Read to its end, or changed since it was opened: the handle goes (and, changed, is opened again).
        if (rc != SQLITE_OK || offset + got == length) {
            sqlite3_blob_close(it->second);
            readers_.erase(it);
        }
        if (rc == SQLITE_OK) return got;
    }
    return 0;
}

std::vector<StoredFile> StateStore::Index() {
    std::lock_guard lock(mu_);
    std::vector<StoredFile> out;
    Stmt s(db_, "SELECT id, sender, recipient, name FROM files ORDER BY id");
    while (s.Step()) out.push_back(StoredFile{s.Int(0), s.Text(1), s.Text(2), s.Text(3), {}});
    return out;
}

}  // namespace localservice
