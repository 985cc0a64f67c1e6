// The state database's readers: connections of their own on which the calls that only read run,
// beside the writes and without their lock. Each call reads in one read transaction (a long
// conversation in several, a page each), so no reader holds the log's restart off for long.
#include "data/Usqlite.h"
#include "localservice/LocalServiceStore.h"

namespace localservice {
namespace {

// Readers kept open: calls that read wait for one past this many at once. Each keeps a small cache.
constexpr size_t kReaders = 4;

}  // namespace

ReadRows::ReadRows(const std::filesystem::path& file) : db_(std::make_unique<SqlDatabase>()) {
    db_->Open(file, 10000);
    db_->ExecScript("PRAGMA query_only=1; PRAGMA cache_size=-1024;");
}

ReadRows::~ReadRows() {
    End();
    kept_.clear();
}

SqlStatement& ReadRows::Kept(const char* sql) {
    if (!reading_) {
        db_->ExecScript("BEGIN");
        reading_ = true;
    }
    return KeptIn(kept_, *db_, sql);
}

void ReadRows::End() {
    if (!reading_) return;
    for (auto& [sql, s] : kept_) s->Reset();
    try {
        db_->ExecScript("COMMIT");
    } catch (const SqlError&) {
    }
    reading_ = false;
}

void StateStore::OpenReaders() {
    for (size_t i = 0; i < kReaders; ++i) readers_.push_back(std::make_unique<ReadRows>(dir_ / "service.db"));
}

StateStore::Reader::Reader(StateStore& store) : store_(store) {
    std::unique_lock lock(store_.readersMu_);
    store_.readersCv_.wait(lock, [&] { return !store_.readers_.empty(); });
    rows_ = std::move(store_.readers_.back());
    store_.readers_.pop_back();
}

StateStore::Reader::~Reader() {
    rows_->End();
    {
        std::lock_guard lock(store_.readersMu_);
        store_.readers_.push_back(std::move(rows_));
    }
    store_.readersCv_.notify_one();
}

}  // namespace localservice
