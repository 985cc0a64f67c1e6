#pragma once
// The local service's state folder: <dir>/service.db (SQLite) holds the accounts with their keys,
// tokens and contacts, the queued messages and notifications, the message histories, invitations,
// validated addresses and uploaded files; the CA key and certificate lie beside it. The folder is
// 0700, every file 0600.
//
// The service keeps working on its in-memory state; after each request Save() writes what differs
// from the last save in one transaction: the rows of the accounts that changed, one row each. Queue items are
// only ever added or removed (never edited), and a history message changes only its "Status", so those are
// compared by id and status alone.
#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "localservice/FileChannelService.h"
#include "localservice/LocalServiceCerts.h"

struct sqlite3;
struct sqlite3_blob;

namespace localservice {

struct ServiceState;
struct ServiceUser;

class StateStore : public FileKeeper {
  public:
    // Opens (creating) the folder and its database. Throws std::runtime_error on failure, and for
    // a folder that is a link or open to others.
    explicit StateStore(const std::filesystem::path& dir);
    ~StateStore() override;
    StateStore(const StateStore&) = delete;
    StateStore& operator=(const StateStore&) = delete;

    // The folder's CA (made and written on the first call) and the path of its certificate.
    CaMaterial LoadOrMakeCa();
    std::filesystem::path CaCertFile() const;

    // Fills an empty state from the database.
    void Load(ServiceState& state);
    // Writes the differences since the last Load/Save. Throws std::runtime_error (nothing written).
    void Save(const ServiceState& state);

    // FileKeeper
    void Put(const StoredFile& file) override;
    std::optional<StoredFile> Get(int64_t id) override;
    std::vector<StoredFile> Index() override;
    std::filesystem::path SpoolFolder() const override { return dir_; }
    void PutFrom(const StoredFile& file, int spool, uint64_t size) override;
    std::optional<uint64_t> SizeOf(int64_t id) override;
    size_t ReadPart(int64_t id, uint64_t offset, uint8_t* dst, size_t n) override;

  private:
    // The fields of an account's record as last written. The texts share their data with the
    // state's (until one changes), so comparing an unchanged picture costs nothing.
    struct SavedUser {
        int32_t id = 0;
        std::vector<QString> texts;
        std::deque<QString> tokens;
        std::map<QString, int64_t> tokenSessions;
        std::map<QString, QJsonObject> contacts;
    };
    struct Saved {
        std::map<QString, SavedUser> users;                           // key -> record as written
        std::map<std::pair<QString, int>, std::set<int64_t>> queued;  // (user key, kind) -> item ids
        std::map<int64_t, QString> chatStatus;                        // history id -> "Status"
        std::map<QString, QString> invitations;
        std::set<QString> validated;
        int32_t nextUserId = 0;
        int64_t nextItemId = 0;
        int64_t nextSeq = 1;
    };

    static SavedUser Snapshot(const ServiceUser& user);
    static bool Unchanged(const ServiceUser& user, const SavedUser& saved);
    void Exec(const char* sql);

    std::filesystem::path dir_;
    std::mutex mu_;
    sqlite3* db_ = nullptr;
    Saved saved_;
    // Payloads being downloaded, kept open between their pieces (a few at most).
    static constexpr size_t kReadersKept = 16;
    std::mutex payloadMu_;  // payloadDb_ and readers_
    sqlite3* payloadDb_ = nullptr;
    std::map<int64_t, sqlite3_blob*> readers_;
};

}  // namespace localservice
