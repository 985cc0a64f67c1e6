#pragma once
// The store as one body of statements sees it: Tdata::InStore runs the body with a StoreScope that
// takes the database lock at the body's first use of the connection (so that work done before,
// such as encoding a picture, runs unlocked) and holds it until the body ends. Any failure of the
// body, a closed store included, becomes the caller's neutral value (and, when asked for, the
// failure's text, for the few calls that show it). Tdata::InStoreRaising is the same for the one
// call that raises its failure.
#include <mutex>

#include "data/Udatamodule.h"
#include "data/Usqlite.h"
#include "platform/Log.h"

class StoreScope {
  public:
    StoreScope(std::mutex& lock, SqlDatabase& conn) : lock_(lock, std::defer_lock), conn_(conn) {}
    StoreScope(const StoreScope&) = delete;
    StoreScope& operator=(const StoreScope&) = delete;

    // The open connection, under the lock from the first call on. Throws SqlError when closed.
    SqlDatabase& operator()() {
        if (!lock_.owns_lock()) lock_.lock();
        if (!conn_.IsOpen()) throw SqlError("the database is not open");
        return conn_;
    }

  private:
    std::unique_lock<std::mutex> lock_;
    SqlDatabase& conn_;
};

template <class R, class F>
R Tdata::InStore(R fallback, F&& body, QString* failure, const char* callerFile, int callerLine) {
    try {
        StoreScope store(dbLock, *conn);
        return body(store);
    } catch (const std::exception& e) {
        vlog::Caught(callerFile, callerLine);
        if (failure) *failure = QString::fromUtf8(e.what());
        return fallback;
    } catch (...) {
        vlog::Caught(callerFile, callerLine);
        if (failure) *failure = QStringLiteral("unknown error");
        return fallback;
    }
}

template <class F>
void Tdata::InStoreRaising(F&& body) {
    StoreScope store(dbLock, *conn);
    body(store);
}
