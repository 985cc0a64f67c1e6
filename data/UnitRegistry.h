#pragma once
// The virtual-unit registry: each user's unit files and the lock state that the password prompt
// keeps (lock moment, wrong passwords counted, locked). Part of the data module (Tdata::Units());
// it uses the module's store and signed-in user, and holds no state of its own. Every statement is
// limited to the current user's rows.
//
// One convention: a setter returns true when its statement ran (also when no row matched), false on
// an error; a getter returns its value, with the neutral value documented beside it when there is
// no row and -1 (0.0 for the lock moment) on an error.
#include <QString>
#include <cstdint>
#include <vector>

#include "data/Udatamodule.h"

class UnitRegistry {
  public:
    explicit UnitRegistry(Tdata& dm) : dm_(dm) {}
    UnitRegistry(const UnitRegistry&) = delete;
    UnitRegistry& operator=(const UnitRegistry&) = delete;

    // The file-name part of a unit path, the key of the lock state. The vault screens pass
    // VUNameFile(path) to the methods that take a file name.
    static QString VUNameFile(const QString& path);
    // true when the path is (now) registered for the user; false when the file does not exist or
    // on error.
    bool RegisterVU(const QString& path, const QString& name, int64_t capacity);
    // The user's units not marked deleted; empty on error.
    std::vector<VUEntry> GetVUList();
    // Lock moment of the unit; 0.0 when none or on error.
    double GetVULockTime(const QString& fileName);
    bool SetVULockTime(const QString& fileName, double lockTime);
    // Wrong passwords counted; 0 when no row, -1 on error.
    int32_t GetVUAttempts(const QString& fileName);
    bool SetVUAttempts(const QString& fileName, uint16_t count);
    bool SetVULocked(const QString& fileName, bool locked);
    // 1 deleted, 0 not deleted or no row, -1 on error.
    int32_t GetVUDeleted(const QString& fileName);

  private:
    Tdata& dm_;
};
