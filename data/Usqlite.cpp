#include "data/Usqlite.h"
#include "platform/Log.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <limits>

namespace {

std::string ParamName(const char* name) {
    // Built by appending: GCC 12 at -O3 reports a false overlap for ":" + std::string(name).
    std::string out = name[0] == ':' ? std::string() : std::string(":");
    out += name;
    return out;
}

}  // namespace

// ---- SqlDatabase ----

SqlDatabase::~SqlDatabase() {
    Close();
}

void SqlDatabase::Fail(int rc, const char* what) const {
    std::string msg = what;
    msg += ": ";
    msg += db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    throw SqlError(msg);
}

void SqlDatabase::Open(const std::filesystem::path& file, int busyTimeoutMs) {
    Close();
    // Create the file ourselves so that it is private from the start; sqlite gives its journal
    // the same mode.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) throw SqlError("cannot create the database file");
    ::close(fd);
    sqlite3* h = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const std::string msg = h ? sqlite3_errmsg(h) : sqlite3_errstr(rc);
        sqlite3_close(h);
        throw SqlError("cannot open the database: " + msg);
    }
    db_ = h;
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    sqlite3_extended_result_codes(db_, 1);
}

void SqlDatabase::Close() {
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void SqlDatabase::ExecScript(const std::string& sql) {
    if (!db_) throw SqlError("the database is not open");
    char* err = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const std::string msg = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        throw SqlError(msg);
    }
}

int64_t SqlDatabase::LastInsertRowId() const {
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

int SqlDatabase::Changes() const {
    return db_ ? sqlite3_changes(db_) : 0;
}

// ---- SqlStatement ----

SqlStatement::SqlStatement(SqlDatabase& db, const std::string& sql) : db_(db) {
    if (!db.handle()) throw SqlError("the database is not open");
    const int rc =
        sqlite3_prepare_v2(db.handle(), sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) db.Fail(rc, "prepare");
    if (!stmt_) throw SqlError("empty statement");
}

SqlStatement::~SqlStatement() {
    sqlite3_finalize(stmt_);
}

void SqlStatement::Check(int rc) const {
    if (rc != SQLITE_OK) db_.Fail(rc, "bind");
}

int SqlStatement::ParamIndex(const char* name) const {
    const int i = sqlite3_bind_parameter_index(stmt_, ParamName(name).c_str());
    if (i == 0) throw SqlError(std::string("unknown parameter ") + name);
    return i;
}

SqlStatement& SqlStatement::Bind(const char* name, int32_t v) {
    Check(sqlite3_bind_int(stmt_, ParamIndex(name), v));
    return *this;
}

SqlStatement& SqlStatement::Bind(const char* name, int64_t v) {
    Check(sqlite3_bind_int64(stmt_, ParamIndex(name), v));
    return *this;
}

SqlStatement& SqlStatement::Bind(const char* name, double v) {
    Check(sqlite3_bind_double(stmt_, ParamIndex(name), v));
    return *this;
}

SqlStatement& SqlStatement::Bind(const char* name, bool v) {
    Check(sqlite3_bind_int(stmt_, ParamIndex(name), v ? 1 : 0));
    return *this;
}

SqlStatement& SqlStatement::Bind(const char* name, const QString& v) {
    const QByteArray utf8 = v.toUtf8();
    Check(sqlite3_bind_text(stmt_, ParamIndex(name), utf8.constData(), static_cast<int>(utf8.size()),
                            SQLITE_TRANSIENT));
    return *this;
}

SqlStatement& SqlStatement::BindBlob(const char* name, std::span<const uint8_t> v) {
    if (v.size() > static_cast<size_t>(std::numeric_limits<int>::max())) throw SqlError("blob too large");
    // A zero-length blob must still be a blob, not NULL: give sqlite a valid pointer.
    static const uint8_t kEmpty = 0;
    Check(sqlite3_bind_blob(stmt_, ParamIndex(name), v.empty() ? &kEmpty : v.data(),
                            static_cast<int>(v.size()), SQLITE_TRANSIENT));
    return *this;
}

SqlStatement& SqlStatement::BindNull(const char* name) {
    Check(sqlite3_bind_null(stmt_, ParamIndex(name)));
    return *this;
}

bool SqlStatement::Step() {
    if (done_) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) {
        done_ = true;
        return false;
    }
    db_.Fail(rc, "step");
}

void SqlStatement::Execute() {
    while (Step()) {
    }
}

void SqlStatement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    done_ = false;
}

int SqlStatement::ColumnIndex(const char* column) const {
    if (columns_.empty()) {
        const int n = sqlite3_column_count(stmt_);
        for (int i = 0; i < n; ++i) columns_.emplace(sqlite3_column_name(stmt_, i), i);
    }
    const auto it = columns_.find(column);
    if (it == columns_.end()) throw SqlError(std::string("unknown column ") + column);
    return it->second;
}

bool SqlStatement::IsNull(const char* column) const {
    return sqlite3_column_type(stmt_, ColumnIndex(column)) == SQLITE_NULL;
}

int32_t SqlStatement::Int(const char* column) const {
    return static_cast<int32_t>(static_cast<uint32_t>(Int64(column)));
}

int64_t SqlStatement::Int64(const char* column) const {
    return sqlite3_column_int64(stmt_, ColumnIndex(column));
}

double SqlStatement::Double(const char* column) const {
    return sqlite3_column_double(stmt_, ColumnIndex(column));
}

QString SqlStatement::Text(const char* column) const {
    const int i = ColumnIndex(column);
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    const int n = sqlite3_column_bytes(stmt_, i);
    return p ? QString::fromUtf8(p, n) : QString();
}

std::vector<uint8_t> SqlStatement::Blob(const char* column) const {
    const int i = ColumnIndex(column);
    const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, i));
    const int n = sqlite3_column_bytes(stmt_, i);
    if (!p || n <= 0) return {};
    return std::vector<uint8_t>(p, p + n);
}

// ---- SqlTransaction ----

SqlTransaction::SqlTransaction(SqlDatabase& db) : db_(db) {
    db_.ExecScript("BEGIN IMMEDIATE");
}

SqlTransaction::~SqlTransaction() {
    if (open_) {
        try {
            db_.ExecScript("ROLLBACK");
        } catch (...) {
            VLOG_CAUGHT();
            // Nothing more can be done; sqlite rolls back by itself when the statement failed.
        }
    }
}

void SqlTransaction::Commit() {
    db_.ExecScript("COMMIT");
    open_ = false;
}

// ---- SqlBlobReader ----

SqlBlobReader::SqlBlobReader(SqlDatabase& db, const char* table, const char* column, int64_t rowid)
    : db_(db) {
    if (!db.handle()) throw SqlError("the database is not open");
    const int rc = sqlite3_blob_open(db.handle(), "main", table, column, rowid, 0, &blob_);
    if (rc != SQLITE_OK) {
        sqlite3_blob_close(blob_);
        blob_ = nullptr;
        db.Fail(rc, "blob");
    }
}

SqlBlobReader::~SqlBlobReader() {
    sqlite3_blob_close(blob_);
}

int64_t SqlBlobReader::Size() const {
    return sqlite3_blob_bytes(blob_);
}

void SqlBlobReader::Read(int64_t offset, std::span<uint8_t> out) {
    if (offset < 0 || out.size() > static_cast<size_t>(std::numeric_limits<int>::max()) ||
        offset + static_cast<int64_t>(out.size()) > Size())
        throw SqlError("blob read outside the blob");
    const int rc =
        sqlite3_blob_read(blob_, out.data(), static_cast<int>(out.size()), static_cast<int>(offset));
    if (rc != SQLITE_OK) db_.Fail(rc, "blob read");
}
