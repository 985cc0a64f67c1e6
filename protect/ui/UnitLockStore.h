#pragma once
// The lock-out's store as the data module keeps it (the data module the screen's host hands), and the
// units list as the screen shows it. Beside the units screen, its user, so that the engine library
// protect/ never includes the data module.
#include <algorithm>
#include <functional>
#include <vector>

#include "data/Udatamodule.h"
#include "data/UnitRegistry.h"
#include "protect/vault/UnitLock.h"
#include "ui/ScreenHost.h"

namespace vault {

// Asks the host for its data module at each call: the module is opened after the screen is made and
// replaced at each log-in. Without one, reads give the neutral values and writes fail.
class TdataLockStore final : public VuLockStore {
  public:
    explicit TdataLockStore(ScreenHost& host) : host_(host) {}
    double GetLockTime(const QString& fileName) override {
        Tdata* dm = host_.Data();
        return dm != nullptr ? dm->Units().GetVULockTime(fileName) : 0.0;
    }
    bool SetLockTime(const QString& fileName, double lockTime) override {
        Tdata* dm = host_.Data();
        return dm != nullptr && dm->Units().SetVULockTime(fileName, lockTime);
    }
    int32_t GetAttempts(const QString& fileName) override {
        Tdata* dm = host_.Data();
        return dm != nullptr ? dm->Units().GetVUAttempts(fileName) : -1;
    }
    bool SetAttempts(const QString& fileName, int32_t count) override {
        Tdata* dm = host_.Data();
        return dm != nullptr &&
               dm->Units().SetVUAttempts(fileName, static_cast<uint16_t>(std::clamp(count, 0, 65535)));
    }
    bool SetLocked(const QString& fileName, bool locked) override {
        Tdata* dm = host_.Data();
        return dm != nullptr && dm->Units().SetVULocked(fileName, locked);
    }

  private:
    ScreenHost& host_;
};

// The units to list: rows whose file is missing are hidden, not deleted, so that moving a unit's file
// away and back keeps its lock.
inline std::vector<VUEntry> VisibleUnits(const std::vector<VUEntry>& stored,
                                         const std::function<bool(const QString&)>& exists) {
    std::vector<VUEntry> shown;
    for (const auto& e : stored)
        if (exists(e.path)) shown.push_back(e);
    return shown;
}

}  // namespace vault
