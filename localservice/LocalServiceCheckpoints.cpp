// The state database's write-ahead log: copied into the database on a thread of its own while the
// calls go on, and restarted from nothing before it grows large. Without the restart a log that
// calls append to all the time never empties (a checkpoint copies what was there when it began,
// and the calls have added more by the time it ends), and on a disk that filled up it takes
// whatever room is freed.
#include <sqlite3.h>
#include <sys/stat.h>

#include "data/Usqlite.h"
#include "localservice/LocalServiceStore.h"

namespace localservice {
namespace {

// How long a restart waits for the readers of the log to finish, holding the calls' writes back
// meanwhile; past it, the restart is tried again at the next round.
constexpr int kRestartWaitMs = 250;
constexpr auto kRound = std::chrono::seconds(1);

}  // namespace

size_t StateStore::LogSize() const {
    struct stat st {};
    const std::string log = (dir_ / "service.db").string() + "-wal";
    return ::stat(log.c_str(), &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
}

bool StateStore::Checkpoint(SqlDatabase& db, int mode) {
    int logFrames = 0;
    int copied = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db.handle(), nullptr, mode, &logFrames, &copied);
    return rc == SQLITE_OK && copied == logFrames;
}

void StateStore::Checkpoints() {
    SqlDatabase db;
    try {
        db.Open(dir_ / "service.db", kRestartWaitMs);
        // A connection that has read nothing yet does not know the log is there: a checkpoint on it
        // does nothing at all.
        db.ExecScript("PRAGMA journal_mode=WAL;");
    } catch (const SqlError&) {
        return;  // the calls' own connection checkpoints when it closes
    }
    std::unique_lock lock(mu_);
    bool behind = false;  // the last round could not complete (a full disk): the next one tries again
    while (!stopping_) {
        checkpointCv_.wait_for(lock, kRound, [&] { return stopping_ || commits_ >= kCommitsPerCheckpoint; });
        if (stopping_ || (commits_ == 0 && !behind)) continue;
        commits_ = 0;
        lock.unlock();
        // Passive: copies what no reader still needs, waits on nobody, and makes no call wait.
        behind = !Checkpoint(db, SQLITE_CHECKPOINT_PASSIVE);
        const bool restart = LogSize() > kLogRestartAt;
        lock.lock();
        if (restart && !stopping_) {
            // No call writes while this holds the lock: what came since the passive one is copied,
            // the readers are awaited a moment, and the log starts again from nothing.
            behind = !Checkpoint(db, SQLITE_CHECKPOINT_TRUNCATE);
        }
    }
}

}  // namespace localservice
