#pragma once
// The local service's state folder: <dir>/service.db (SQLite) holds the accounts with their keys,
// tokens and contacts, the queued messages and notifications, the message histories, invitations,
// validated addresses and the descriptions of uploaded files; each upload's payload is a file of its
// own, <dir>/payloads/<message id>. The CA key and certificate lie beside them. The folder is 0700,
// every file 0600.
//
// Each call of the service is one transaction (Call) over the rows it touches: nothing of the
// state is kept in memory between calls but the id counters. A call that only reads runs on a
// Reader instead, beside the writes. The store holds an exclusive lock on its folder for its life,
// and takes no more changes once the database file is no longer the one it opened. A folder written
// by an older service (payloads as blobs, no look-up columns) is carried over when it is opened.
#include <QJsonObject>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "localservice/FileChannelService.h"
#include "localservice/LocalService.h"
#include "localservice/LocalServiceCerts.h"
#include "platform/FileIo.h"
#include "platform/FileProbe.h"

class SqlDatabase;
class SqlStatement;

namespace localservice {

// The rows as one connection of the state database reads and writes them, each through a statement
// kept for its text on that connection.
class SqlRows : public StateRows {
  public:
    std::optional<ServiceUser> LoadUser(const QString& key) override;
    std::optional<QString> UserKeyByEmail(const QString& email) override;
    void PutUser(const QString& key, const ServiceUser& user) override;
    QString LoadPicture(const QString& key) override;
    void PutPicture(const QString& key, const QString& picture) override;
    void QueueAdd(const QString& key, int kind, const QJsonObject& item) override;
    std::vector<QJsonObject> QueueItems(const QString& key, int kind, size_t maxItems) override;
    void QueueRemove(const QString& key, int kind, int64_t id) override;
    void QueueTexts(const QString& key, int kind, size_t maxItems,
                    const std::function<bool(const QString&)>& each) override;
    std::optional<QJsonObject> HistoryGet(int64_t id) override;
    void HistoryPut(int64_t id, const QJsonObject& item) override;
    std::vector<QJsonObject> HistoryBetween(const QString& a, const QString& b, int64_t after) override;
    void HistoryTexts(const QString& a, const QString& b, int64_t after,
                      const std::function<void(const QString&)>& each) override;
    std::optional<QString> Invitation(const QString& email) override;
    void SetInvitation(const QString& email, const std::optional<QString>& inviter) override;
    bool Validated(const QString& email) override;
    void SetValidated(const QString& email, bool on) override;

  protected:
    using KeptStatements = std::map<std::string, std::unique_ptr<SqlStatement>>;
    // The kept statement of that text, ready to bind, inside the connection's transaction.
    virtual SqlStatement& Kept(const char* sql) = 0;
    // The statement of that text from `kept`, made on `db` the first time and reset after.
    static SqlStatement& KeptIn(KeptStatements& kept, SqlDatabase& db, const char* sql);
    // Between two pages of a long read: a reader ends its read there.
    virtual void BetweenPages() {}
};

// A connection of its own that only reads, each call's reads in a read transaction of their own
// (beside the writes, which wait for no reader). Writing through it throws.
class ReadRows : public SqlRows {
  public:
    explicit ReadRows(const std::filesystem::path& file);
    ~ReadRows() override;
    ReadRows(const ReadRows&) = delete;
    ReadRows& operator=(const ReadRows&) = delete;
    // Ends the read transaction (the next read begins another).
    void End();

  protected:
    SqlStatement& Kept(const char* sql) override;
    void BetweenPages() override { End(); }

  private:
    std::unique_ptr<SqlDatabase> db_;
    KeptStatements kept_;
    bool reading_ = false;
};

class StateStore : public FileKeeper, public SqlRows {
  public:
    // The write-ahead log: checkpointed every kCommitsPerCheckpoint commits (or each second), restarted
    // once past kLogRestartAt, and cut back to kLogKept when it restarts.
    static constexpr size_t kCommitsPerCheckpoint = 256;
    static constexpr size_t kLogRestartAt = size_t{16} << 20;
    static constexpr size_t kLogKept = size_t{4} << 20;

    // Opens (creating) the folder and its database, carries an older folder over and removes
    // payloads that no kept file names. Throws std::runtime_error on failure, and for a folder that
    // is a link or open to others.
    explicit StateStore(const std::filesystem::path& dir);
    ~StateStore() override;
    StateStore(const StateStore&) = delete;
    StateStore& operator=(const StateStore&) = delete;

    // The folder's CA (made and written on the first call) and the path of its certificate.
    CaMaterial LoadOrMakeCa();
    std::filesystem::path CaCertFile() const;

    // One call's transaction, begun at its first row (a call that reads none takes no lock of the
    // file); the store is the call's alone until it ends. Rolled back unless committed.
    class Call {
      public:
        explicit Call(StateStore& store);
        ~Call();
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;
        void Commit();

      private:
        StateStore& store_;
        std::unique_lock<std::mutex> lock_;
    };

    // The id counters as kept; written inside a Call.
    void ReadCounters(int32_t& nextUserId, int64_t& nextItemId);
    void PutCounters(int32_t nextUserId, int64_t nextItemId);

    // A reader of the database for one call's reads, on a connection of its own (a few are kept;
    // a call waits for one when all are in use). Handed back when the lease ends.
    class Reader {
      public:
        explicit Reader(StateStore& store);
        ~Reader();
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;
        ReadRows& rows() { return *rows_; }

      private:
        StateStore& store_;
        std::unique_ptr<ReadRows> rows_;
    };

    // Inside a Call, for tests and tools: the histories, invitations and validated addresses into
    // the state's maps, and what changed of them and of the queues of the accounts read back.
    void LoadAll(ServiceState& state);
    void SaveAll(const ServiceState& state);

    // Run inside the transaction that keeps an upload's description: queues its file message.
    void SetOnKept(std::function<void(StateRows&, const StoredFile&)> onKept);

    // FileKeeper
    void Put(const StoredFile& file) override;
    std::optional<StoredFile> Get(int64_t id) override;
    std::optional<StoredFile> Describe(int64_t id) override;
    size_t Count() override;
    std::vector<StoredFile> Index() override;
    std::filesystem::path SpoolFolder() const override { return dir_; }
    void PutFrom(const StoredFile& file, int spool, uint64_t size) override;
    std::optional<uint64_t> SizeOf(int64_t id) override;
    size_t ReadPart(int64_t id, uint64_t offset, uint8_t* dst, size_t n) override;

  private:
    // What LoadAll read, for SaveAll to write only what differs.
    struct Saved {
        std::map<int64_t, QString> chatStatus;  // history id -> "Status"
        std::map<QString, QString> invitations;
        std::set<QString> validated;
    };

    void OpenDatabase();
    void OpenReaders();
    // The kept statement of that text, ready to bind, inside the call's transaction.
    SqlStatement& Kept(const char* sql) override;
    void Touch();
    // Throws once the database file is no longer the one opened (deleted or replaced).
    void CheckSameDatabase();
    void EndTransaction(bool commit);
    // Copies the log into the database off the calls' path, so that no call waits on that sync; once
    // the log has grown past kLogRestartAt, the log restarts from nothing between two calls.
    void Checkpoints();
    // One checkpoint on the checkpointer's connection: false when it could not complete (a full
    // disk, or readers that held it off past the connection's wait).
    bool Checkpoint(SqlDatabase& db, int mode);
    size_t LogSize() const;
    void Migrate();
    void MovePayloadsOut();
    void SweepPayloads();
    std::filesystem::path PayloadPath(int64_t id) const;
    // Writes the payload file (under a work name, renamed); from `spool` when given, else `bytes`.
    void WritePayload(int64_t id, int spool, uint64_t size, const std::vector<uint8_t>* bytes);
    void PutDescription(const StoredFile& file, uint64_t size);

    std::filesystem::path dir_;
    platform::FileHandle folderLock_;  // holds the folder's lock until everything else is closed
    std::mutex mu_;                    // the database: one call at a time
    std::unique_ptr<SqlDatabase> db_;
    std::optional<platform::FileIdentity> opened_;  // the database file as opened
    bool databaseLost_ = false;
    // The file channel's look-ups, which may come while a call holds db_ (a download's ticket).
    std::mutex readMu_;
    std::unique_ptr<SqlDatabase> readDb_;
    KeptStatements kept_;
    bool inTransaction_ = false;
    // The readers not in use, opened with the store (a reader opened later might open another file
    // put in the database's place).
    std::mutex readersMu_;
    std::condition_variable readersCv_;
    std::vector<std::unique_ptr<ReadRows>> readers_;
    std::condition_variable checkpointCv_;
    size_t commits_ = 0;  // since the last checkpoint
    bool stopping_ = false;
    std::thread checkpointer_;
    Saved saved_;
    std::function<void(StateRows&, const StoredFile&)> onKept_;
};

}  // namespace localservice
