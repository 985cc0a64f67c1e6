#pragma once
// What the virtual-units screen needs before it opens a unit, as plain functions: the unit header
// read with the user's DNA, and the lock-out kept in the store after wrong passwords (the clock is
// passed in, as day counts: days since 1899-12-30, local time).
#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cipher/Dna.h"
#include "protect/vault/UnitFile.h"

namespace vault {

struct UnitHeader {
    int32_t mode = 0;
    int64_t capacity = 0;
    QString name;
    std::string digest;  // the stored password digest text
};

enum class HeaderResult {
    kOk,
    kNotThisUser,  // the header does not decrypt under the DNA (it is keyed to another one)
    kUnreadable,   // missing, open elsewhere, not a unit, or damaged
};

// Reads a unit's mode and header. Modes 1..3 need dna (the header is encrypted under it). why (when
// given) gets the reason of a result other than kOk.
HeaderResult ReadUnitHeader(const std::filesystem::path& unit, const DNA* dna, UnitHeader& out,
                            UnitError* why = nullptr);

// The lock columns of a unit's store row, keyed by the unit's file name.
class VuLockStore {
  public:
    virtual ~VuLockStore() = default;
    virtual double GetLockTime(const QString& fileName) = 0;
    virtual bool SetLockTime(const QString& fileName, double lockTime) = 0;  // true when stored
    virtual int32_t GetAttempts(const QString& fileName) = 0;                // -1 on a store error
    virtual bool SetAttempts(const QString& fileName, int32_t count) = 0;    // true when stored
    virtual bool SetLocked(const QString& fileName, bool locked) = 0;        // true when stored
};

inline constexpr int32_t kLockAttempts = 5;
inline constexpr int64_t kLockSeconds = 300;

// Seconds of lock left at `now` for a stored lock time; 0 when none is running. A lock time in the
// future (the clock went back) counts as a lock that has just begun, never longer than 300 s.
int64_t LockRemaining(double lockTime, double now);

// The state before asking for a password: seconds of lock left (0 = ask). A lock time found in the
// future is moved to now, so that it ends 300 s from now whatever the clock did.
int64_t CheckLock(VuLockStore& store, const QString& fileName, double now);

struct WrongAnswer {
    int32_t attempts = 0;  // wrong passwords counted so far, this one included
    bool locked = false;   // this answer locked the unit
};
// Counts one wrong password from the stored count (so a run that ended early does not reset it) and
// from this run's own count (so a store that cannot be read or written still locks). At the fifth
// the unit is locked: attempts 0, locked, lock time now.
WrongAnswer RecordWrongPassword(VuLockStore& store, const QString& fileName, int32_t runAttempts, double now);
// A correct password: attempts 0, not locked, no lock time.
void RecordRightPassword(VuLockStore& store, const QString& fileName);
// The countdown ran out: not locked, no lock time.
void ReleaseLock(VuLockStore& store, const QString& fileName);

// The lock message's tail when it is first shown: " M:S" without leading zeros.
QString LockMessageTail(int64_t remainingSeconds);
// The countdown's tail: " 0M:SS" with minutes, " SS" without (seconds two digits).
QString LockCountdownTail(int64_t remainingSeconds);

}  // namespace vault
