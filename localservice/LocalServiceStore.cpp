#include "localservice/LocalServiceStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QJsonDocument>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "data/Usqlite.h"
#include "platform/AtomicFile.h"
#include "platform/FileIo.h"
#include "platform/FileProbe.h"

namespace localservice {
namespace fs = std::filesystem;

QString HistoryPair(const QJsonObject& message);
QString UserRecordText(const ServiceUser& user);
ServiceUser UserFromRecordText(const QString& text);

namespace {

constexpr const char* kDbName = "service.db";
constexpr const char* kPayloadFolder = "payloads";
constexpr const char* kCaCertName = "service-ca.pem";
constexpr const char* kCaKeyName = "service-ca-key.pem";
constexpr std::chrono::seconds kCaValidity{20LL * 365 * 24 * 3600};
// The folder's layout: 0 as the first services wrote it (payloads as blobs, no look-up columns).
constexpr int kSchemaVersion = 2;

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

// The folder's exclusive lock, held on a descriptor of the folder itself for the service's life
// (the system lets it go with the process, however that ends).
platform::FileHandle LockFolder(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("state folder: cannot open " + dir.string() + ": " + std::strerror(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            throw std::runtime_error("local service: the state folder " + dir.string() +
                                     " is in use by another local service");
        throw std::runtime_error("state folder: cannot lock " + dir.string() + ": " + std::strerror(error));
    }
    return platform::FileHandle(fd);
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

// Written beside (0600) and renamed over the target once complete; `fill` writes into the
// descriptor it is given and says whether all went well.
template <class Fill>
void WritePrivateFile(const fs::path& p, Fill&& fill) {
    platform::AtomicOutput out(p);
    bool ok = out.ok();
    if (ok) {
        const int fd = ::fcntl(out.fd(), F_DUPFD_CLOEXEC, 0);
        ok = fd >= 0 && fill(fd);
        if (fd >= 0 && ::close(fd) != 0) ok = false;
    }
    if (!ok || !out.Commit()) {
        out.Discard();
        throw std::runtime_error("state folder: cannot write " + p.string());
    }
}

void WritePrivateText(const fs::path& p, const std::string& text) {
    WritePrivateFile(p, [&](int fd) {
        return platform::WriteAll(fd, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    });
}

bool HasColumn(SqlDatabase& db, const char* table, const char* column) {
    SqlStatement s(db, std::string("PRAGMA table_info(") + table + ")");
    while (s.Step())
        if (s.Text("name") == QLatin1String(column)) return true;
    return false;
}

bool HasTable(SqlDatabase& db, const char* table) {
    SqlStatement s(db, "SELECT 1 AS found FROM sqlite_master WHERE type = 'table' AND name = :name");
    s.Bind("name", QString::fromLatin1(table));
    return s.Step();
}

}  // namespace

StateStore::StateStore(const fs::path& dir) : dir_(dir), db_(std::make_unique<SqlDatabase>()) {
    PrepareFolder(dir_);
    // One service per folder: a second one would hand out the same ids from the same rows and make
    // a CA of its own. The lock comes before anything in the folder is opened or made.
    folderLock_ = LockFolder(dir_);
    PrepareFolder(dir_ / kPayloadFolder);
    try {
        OpenDatabase();
        Migrate();
        SweepPayloads();
        OpenReaders();
        readDb_ = std::make_unique<SqlDatabase>();
        readDb_->Open(dir_ / kDbName, 10000);
        checkpointer_ = std::thread([this] { Checkpoints(); });
    } catch (const SqlError& e) {
        throw std::runtime_error(std::string("state database: ") + e.what());
    }
}

StateStore::~StateStore() {
    {
        std::lock_guard lock(mu_);
        stopping_ = true;
    }
    checkpointCv_.notify_all();
    if (checkpointer_.joinable()) checkpointer_.join();
    kept_.clear();
    readers_.clear();
}

void StateStore::OpenDatabase() {
    // A call waits for another process's checkpoint rather than fail at once.
    db_->Open(dir_ / kDbName, 10000);
    opened_ = platform::IdentityOf(dir_ / kDbName);
    if (!opened_) throw std::runtime_error("state database: cannot look at " + (dir_ / kDbName).string());
    // A commit writes the log without a sync; the checkpoints (and their syncs) run on a thread of
    // their own.
    db_->ExecScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;");
    // A log that restarts gives back what it grew past this.
    db_->ExecScript("PRAGMA journal_size_limit=" + std::to_string(kLogKept) + ";");
    db_->ExecScript(R"(
        CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS users (key TEXT PRIMARY KEY, record TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS pictures (key TEXT PRIMARY KEY, picture TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS queue (user TEXT NOT NULL, kind INTEGER NOT NULL, id INTEGER NOT NULL,
                                          seq INTEGER NOT NULL, item TEXT NOT NULL,
                                          PRIMARY KEY (user, kind, id));
        CREATE TABLE IF NOT EXISTS history (id INTEGER PRIMARY KEY, item TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS invitations (email TEXT PRIMARY KEY, inviter TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS validated (email TEXT PRIMARY KEY);
        CREATE TABLE IF NOT EXISTS uploads (id INTEGER PRIMARY KEY, sender TEXT NOT NULL,
                                            recipient TEXT NOT NULL, name TEXT NOT NULL,
                                            size INTEGER NOT NULL);)");
}

void StateStore::Migrate() {
    int version = 0;
    {
        SqlStatement s(*db_, "PRAGMA user_version");
        if (s.Step()) version = s.Int("user_version");
    }
    if (version >= kSchemaVersion) return;
    bool movedBlobs = false;
    {
        SqlTransaction tx(*db_);
        // The look-up columns the calls find their rows by, filled from the records.
        if (!HasColumn(*db_, "users", "email")) db_->ExecScript("ALTER TABLE users ADD COLUMN email TEXT");
        if (!HasColumn(*db_, "history", "pair")) db_->ExecScript("ALTER TABLE history ADD COLUMN pair TEXT");
        {
            // Each picture to a row of its own, out of the record that every call reads.
            std::vector<std::pair<QString, ServiceUser>> users;
            SqlStatement s(*db_, "SELECT key, record FROM users");
            while (s.Step()) users.emplace_back(s.Text("key"), UserFromRecordText(s.Text("record")));
            for (const auto& [key, user] : users) {
                SqlStatement(*db_, "UPDATE users SET record = :record, email = :email WHERE key = :key")
                    .Bind("record", UserRecordText(user))
                    .Bind("email", user.email.toLower())
                    .Bind("key", key)
                    .Execute();
                SqlStatement(*db_, "INSERT OR REPLACE INTO pictures (key, picture) VALUES (:key, :picture)")
                    .Bind("key", key)
                    .Bind("picture", user.picture)
                    .Execute();
            }
        }
        {
            std::vector<std::pair<int64_t, QString>> pairs;
            SqlStatement s(*db_, "SELECT id, item FROM history WHERE pair IS NULL");
            while (s.Step())
                pairs.emplace_back(s.Int64("id"),
                                   HistoryPair(QJsonDocument::fromJson(s.Text("item").toUtf8()).object()));
            for (const auto& [id, pair] : pairs)
                SqlStatement(*db_, "UPDATE history SET pair = :pair WHERE id = :id")
                    .Bind("pair", pair)
                    .Bind("id", id)
                    .Execute();
        }
        db_->ExecScript(R"(
            CREATE INDEX IF NOT EXISTS users_email ON users (email);
            CREATE INDEX IF NOT EXISTS queue_order ON queue (user, kind, seq);
            CREATE INDEX IF NOT EXISTS history_pair ON history (pair, id);)");
        if (HasTable(*db_, "files")) {
            MovePayloadsOut();
            db_->ExecScript("DROP TABLE files");
            movedBlobs = true;
        }
        db_->ExecScript("PRAGMA user_version = " + std::to_string(kSchemaVersion));
        tx.Commit();
    }
    // The payloads' room goes back to the disk; without space for that the file just stays larger.
    if (movedBlobs) {
        try {
            db_->ExecScript("VACUUM");
        } catch (const SqlError&) {
        }
    }
}

// An older folder kept each payload as a blob in a "files" row: each becomes its file, read a piece
// at a time, and its description an "uploads" row.
void StateStore::MovePayloadsOut() {
    std::vector<StoredFile> files;
    {
        SqlStatement s(*db_, "SELECT id, sender, recipient, name FROM files");
        while (s.Step())
            files.push_back(
                StoredFile{s.Int64("id"), s.Text("sender"), s.Text("recipient"), s.Text("name"), {}});
    }
    for (const StoredFile& f : files) {
        SqlBlobReader blob(*db_, "files", "bytes", f.id);
        const int64_t size = blob.Size();
        WritePrivateFile(PayloadPath(f.id), [&](int fd) {
            std::vector<uint8_t> piece(256 * 1024);
            for (int64_t at = 0; at < size;) {
                const size_t n =
                    static_cast<size_t>(std::min<int64_t>(size - at, static_cast<int64_t>(piece.size())));
                blob.Read(at, std::span(piece.data(), n));
                if (!platform::WriteAll(fd, piece.data(), n)) return false;
                at += static_cast<int64_t>(n);
            }
            return true;
        });
        PutDescription(f, static_cast<uint64_t>(size));
    }
}

// Payload files that no kept upload names (a stop between keeping the bytes and their
// description, or work files) go.
void StateStore::SweepPayloads() {
    std::set<int64_t> kept;
    {
        SqlStatement s(*db_, "SELECT id FROM uploads");
        while (s.Step()) kept.insert(s.Int64("id"));
    }
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir_ / kPayloadFolder, ec)) {
        const std::string name = entry.path().filename().string();
        const bool numeric =
            !name.empty() && name.size() < 20 &&
            std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (numeric && kept.count(std::stoll(name))) continue;
        fs::remove(entry.path(), ec);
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
    WritePrivateText(dir_ / kCaKeyName, ca.keyPem);
    WritePrivateText(dir_ / kCaCertName, ca.certPem);
    return ca;
}

StateStore::Call::Call(StateStore& store) : store_(store), lock_(store.mu_) {}

StateStore::Call::~Call() {
    if (store_.inTransaction_) store_.EndTransaction(false);
}

void StateStore::Call::Commit() {
    if (store_.inTransaction_) store_.EndTransaction(true);
}

void StateStore::Touch() {
    if (inTransaction_) return;
    CheckSameDatabase();
    db_->ExecScript("BEGIN IMMEDIATE");
    inTransaction_ = true;
}

// A database file deleted or replaced under the service would take changes that nobody finds
// again: from then on the service takes none, and says so once.
void StateStore::CheckSameDatabase() {
    if (!databaseLost_) {
        const fs::path file = dir_ / kDbName;
        const std::optional<platform::FileIdentity> now = platform::IdentityOf(file);
        if (now && now->device == opened_->device && now->inode == opened_->inode) return;
        databaseLost_ = true;
        std::fprintf(stderr,
                     "local service: the state database %s was deleted or replaced while the service ran; "
                     "it takes no more changes (stop it and start it again)\n",
                     file.c_str());
        std::fflush(stderr);
    }
    throw std::runtime_error("the state database is no longer the file the service opened");
}

SqlStatement& StateStore::Kept(const char* sql) {
    Touch();
    return KeptIn(kept_, *db_, sql);
}

void StateStore::EndTransaction(bool commit) {
    for (auto& [sql, s] : kept_) s->Reset();
    if (!commit) {
        try {
            db_->ExecScript("ROLLBACK");
        } catch (const SqlError&) {
            // sqlite has rolled back by itself after the failed statement.
        }
        inTransaction_ = false;
        return;
    }
    db_->ExecScript("COMMIT");  // on failure the transaction stays open, and the Call rolls it back
    inTransaction_ = false;
    if (++commits_ >= kCommitsPerCheckpoint) checkpointCv_.notify_all();
}

void StateStore::SetOnKept(std::function<void(StateRows&, const StoredFile&)> onKept) {
    std::lock_guard lock(mu_);
    onKept_ = std::move(onKept);
}

// ---- payloads ----

fs::path StateStore::PayloadPath(int64_t id) const {
    return dir_ / kPayloadFolder / std::to_string(id);
}

void StateStore::WritePayload(int64_t id, int spool, uint64_t size, const std::vector<uint8_t>* bytes) {
    WritePrivateFile(PayloadPath(id), [&](int fd) {
        if (bytes) return platform::WriteAll(fd, bytes->data(), bytes->size());
        // In the kernel where it can (no copy through this process), else a piece at a time.
        off_t from = 0;
        while (static_cast<uint64_t>(from) < size) {
            const ssize_t n = ::copy_file_range(spool, &from, fd, nullptr,
                                                static_cast<size_t>(size - static_cast<uint64_t>(from)), 0);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
        }
        if (static_cast<uint64_t>(from) == size) return true;
        std::vector<uint8_t> piece(256 * 1024);
        for (uint64_t at = static_cast<uint64_t>(from); at < size;) {
            const size_t want = static_cast<size_t>(std::min<uint64_t>(size - at, piece.size()));
            const ssize_t got = ::pread(spool, piece.data(), want, static_cast<off_t>(at));
            if (got != static_cast<ssize_t>(want) || !platform::WriteAll(fd, piece.data(), want))
                return false;
            at += want;
        }
        return true;
    });
}

void StateStore::PutDescription(const StoredFile& file, uint64_t size) {
    SqlStatement s(*db_,
                   "INSERT OR REPLACE INTO uploads (id, sender, recipient, name, size) VALUES (:id, :sender, "
                   ":recipient, :name, :size)");
    s.Bind("id", file.id)
        .Bind("sender", file.sender)
        .Bind("recipient", file.recipient)
        .Bind("name", file.fileName)
        .Bind("size", static_cast<int64_t>(size))
        .Execute();
}

void StateStore::Put(const StoredFile& file) {
    WritePayload(file.id, -1, file.bytes.size(), &file.bytes);
    try {
        Call call(*this);
        Touch();
        PutDescription(file, file.bytes.size());
        call.Commit();
    } catch (const std::exception& e) {
        std::error_code ec;
        fs::remove(PayloadPath(file.id), ec);
        throw std::runtime_error(std::string("state database: ") + e.what());
    }
}

void StateStore::PutFrom(const StoredFile& file, int spool, uint64_t size) {
    // The bytes first, then in one transaction their description and the file message: a stop
    // between the two leaves a payload nobody names, which the next start removes.
    WritePayload(file.id, spool, size, nullptr);
    try {
        Call call(*this);
        Touch();
        PutDescription(file, size);
        if (onKept_) onKept_(*this, file);
        call.Commit();
    } catch (const std::exception& e) {
        std::error_code ec;
        fs::remove(PayloadPath(file.id), ec);
        throw std::runtime_error(std::string("state database: ") + e.what());
    }
}

std::optional<StoredFile> StateStore::Describe(int64_t id) {
    std::lock_guard lock(readMu_);
    SqlStatement s(*readDb_, "SELECT id, sender, recipient, name FROM uploads WHERE id = :id");
    s.Bind("id", id);
    if (!s.Step()) return std::nullopt;
    return StoredFile{s.Int64("id"), s.Text("sender"), s.Text("recipient"), s.Text("name"), {}};
}

size_t StateStore::Count() {
    std::lock_guard lock(readMu_);
    SqlStatement s(*readDb_, "SELECT count(*) AS n FROM uploads");
    return s.Step() ? static_cast<size_t>(s.Int64("n")) : 0;
}

std::optional<StoredFile> StateStore::Get(int64_t id) {
    std::optional<StoredFile> f = Describe(id);
    const std::optional<uint64_t> size = SizeOf(id);
    if (!f || !size) return std::nullopt;
    f->bytes.resize(static_cast<size_t>(*size));
    if (ReadPart(id, 0, f->bytes.data(), f->bytes.size()) != f->bytes.size()) return std::nullopt;
    return f;
}

std::vector<StoredFile> StateStore::Index() {
    std::lock_guard lock(readMu_);
    std::vector<StoredFile> out;
    SqlStatement s(*readDb_, "SELECT id, sender, recipient, name FROM uploads ORDER BY id");
    while (s.Step())
        out.push_back(StoredFile{s.Int64("id"), s.Text("sender"), s.Text("recipient"), s.Text("name"), {}});
    return out;
}

std::optional<uint64_t> StateStore::SizeOf(int64_t id) {
    struct stat st {};
    if (::stat(PayloadPath(id).c_str(), &st) != 0) return std::nullopt;
    return static_cast<uint64_t>(st.st_size);
}

size_t StateStore::ReadPart(int64_t id, uint64_t offset, uint8_t* dst, size_t n) {
    const int fd = ::open(PayloadPath(id).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return 0;
    size_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd, dst + done, n - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    return done;
}

}  // namespace localservice
