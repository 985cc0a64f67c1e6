// Opening the local store, its schema and the language setting.
#include <system_error>

#include "data/Udatamodule.h"
#include "data/Udatamodule_store.h"
#include "data/Usqlite.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {

// Every table is created only when missing, so running the script on each open completes a store
// whose creation was interrupted.
const char* const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS contacts (
    id_contact INTEGER PRIMARY KEY AUTOINCREMENT,
    user VARCHAR(600) NOT NULL,
    contact VARCHAR(64) NOT NULL,
    name VARCHAR(100) NOT NULL,
    email VARCHAR(64) NOT NULL,
    id_server INTEGER NOT NULL,
    statuscon INTEGER NOT NULL,
    dna BLOB NOT NULL,
    pub BLOB NOT NULL,
    image BLOB,
    interaction DATETIME NOT NULL);
CREATE TABLE IF NOT EXISTS users (
    id_user INTEGER PRIMARY KEY,
    username VARCHAR(64) NOT NULL UNIQUE,
    email VARCHAR(64) UNIQUE NOT NULL,
    showname VARCHAR(64) NOT NULL,
    password VARCHAR(512) NOT NULL,
    dna BLOB NOT NULL,
    token VARCHAR(512) NOT NULL,
    image BLOB NOT NULL,
    pub BLOB NOT NULL,
    prv BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS vus (
    id_vu INTEGER PRIMARY KEY AUTOINCREMENT,
    user INTEGER NOT NULL,
    path VARCHAR(1024) NOT NULL,
    name VARCHAR(64) NOT NULL,
    namefile VARCHAR(64) NOT NULL,
    size VARCHAR(20) NOT NULL,
    currsize VARCHAR(20) NOT NULL,
    locktime DATETIME,
    attempt INTEGER,
    islocked BOOLEAN,
    isdelete BOOLEAN);
CREATE TABLE IF NOT EXISTS notifications (
    id_notif INTEGER NOT NULL PRIMARY KEY,
    user INTEGER NOT NULL,
    type INTEGER NOT NULL,
    status INTEGER NOT NULL,
    gendate DATETIME NOT NULL,
    content BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS messages (
    id_msg INTEGER PRIMARY KEY AUTOINCREMENT,
    id_message INTEGER NOT NULL,
    owner INTEGER NOT NULL,
    sender INTEGER NOT NULL,
    receiver INTEGER NOT NULL,
    type INTEGER NOT NULL,
    status INTEGER NOT NULL,
    content TEXT NOT NULL,
    path_file VARCHAR(1024),
    date DATETIME NOT NULL);
)sql";

bool TableExists(SqlDatabase& db, const char* name) {
    SqlStatement q(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = :n");
    q.Bind(":n", QString::fromLatin1(name));
    return q.Step();
}

}  // namespace

bool Tdata::DatabaseExists() const {
    std::error_code ec;
    return fs::exists(DatabasePath(), ec);
}

bool Tdata::OpenDatabase(const QString& /*password*/) {
    std::lock_guard lk(dbLock);
    if (shutDown_) return false;
    if (conn->IsOpen()) return true;
    try {
        conn->Open(DatabasePath());
        fs::permissions(DatabasePath(), fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::replace);
        SqlTransaction tx(*conn);
        // The config table and its single row are made together, so a store that has the table
        // also has the row (or had it removed on purpose).
        const bool seed = !TableExists(*conn, "config");
        conn->ExecScript(kSchema);
        conn->ExecScript(
            "CREATE TABLE IF NOT EXISTS config (lang VARCHAR(2) NOT NULL, hwid VARCHAR(100) NOT NULL)");
        if (seed) conn->ExecScript("INSERT INTO config VALUES ('ES', '')");
        tx.Commit();
        return true;
    } catch (...) {
        VLOG_CAUGHT();
        conn->Close();
        return false;
    }
}

QString Tdata::GetLanguage() {
    return InStore<QString>(QString(), [&](StoreScope& store) -> QString {
        SqlStatement q(store(), "SELECT * FROM config");
        if (!q.Step()) return QString();
        const QString lang = q.Text("lang");
        return q.Step() ? QString() : lang;
    });
}

bool Tdata::SetLanguage(const QString& code) {
    return InStore<bool>(false, [&](StoreScope& store) -> bool {
        SqlStatement q(store(), "UPDATE config SET lang = :lang");
        q.Bind(":lang", code).Execute();
        return true;
    });
}
