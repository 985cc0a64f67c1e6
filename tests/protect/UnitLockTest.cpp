#include <gtest/gtest.h>

#include <map>

#include "protect/ui/UnitLockStore.h"
#include "protect/vault/UnitLock.h"

namespace {

// The lock columns of one row, with a switch that makes every call fail as a broken store does.
class FakeStore final : public vault::VuLockStore {
  public:
    double GetLockTime(const QString&) override { return broken ? 0.0 : lockTime; }
    bool SetLockTime(const QString&, double t) override {
        if (broken) return false;
        lockTime = t;
        return true;
    }
    int32_t GetAttempts(const QString&) override { return broken ? -1 : attempts; }
    bool SetAttempts(const QString&, int32_t n) override {
        if (broken) return false;
        attempts = n;
        return true;
    }
    bool SetLocked(const QString&, bool l) override {
        if (broken) return false;
        locked = l;
        return true;
    }
    double lockTime = 0;
    int32_t attempts = 0;
    bool locked = false;
    bool broken = false;
};

constexpr double kSecond = 1.0 / 86400.0;
constexpr double kNow = 46000.5;

// Runs of answers: 'w' wrong, 'e' empty (the run ends), 'r' right. Returns after which answer
// (1-based over the whole script) the unit locked, or 0.
int LockedAfter(FakeStore& store, const std::string& script) {
    int run = 0;
    for (size_t i = 0; i < script.size(); ++i) {
        if (script[i] == 'e') {
            run = 0;
            continue;
        }
        if (script[i] == 'r') {
            vault::RecordRightPassword(store, "u.kxvu");
            run = 0;
            continue;
        }
        const auto w = vault::RecordWrongPassword(store, "u.kxvu", run, kNow);
        run = w.attempts;
        if (w.locked) return static_cast<int>(i + 1);
    }
    return 0;
}

TEST(UnitLock, WrongPasswordsLockAtTheFifthCountedAcrossRuns) {
    struct Case {
        const char* script;
        bool broken;
        int lockedAfter;
        int32_t attemptsAfter;
    };
    const std::vector<Case> cases = {
        {"wwwww", false, 5, 0},   {"wwww", false, 0, 4},
        {"wwwwr", false, 0, 0},   {"wwwwew", false, 6, 0},  // an empty answer ends the run but not the count
        {"wwewwew", false, 7, 0},                           // five wrong answers over three runs
        {"wwrwwww", false, 0, 4},                           // a right answer starts the count again
        {"wwwww", true, 5, 0},                              // a store that fails still locks within the run
    };
    for (const auto& c : cases) {
        FakeStore store;
        store.broken = c.broken;
        EXPECT_EQ(LockedAfter(store, c.script), c.lockedAfter) << c.script;
        store.broken = false;
        EXPECT_EQ(store.attempts, c.attemptsAfter) << c.script;
        if (c.lockedAfter && !c.broken) {
            EXPECT_TRUE(store.locked) << c.script;
            EXPECT_EQ(store.lockTime, kNow) << c.script;
        }
    }
}

TEST(UnitLock, RemainingTimeUsesSixtyFourBitSecondsAndCapsAFutureLock) {
    struct Case {
        double lockTime;
        double now;
        int64_t remaining;
    };
    const std::vector<Case> cases = {
        {0, kNow, 0},
        {kNow, kNow, 300},
        {kNow - 53 * kSecond, kNow, 247},
        {kNow - 299 * kSecond, kNow, 1},
        {kNow - 300 * kSecond, kNow, 0},
        {kNow - 65546 * kSecond, kNow, 0},  // past 16 bits of seconds: long over, not locked again
        {kNow - 3.0, kNow, 0},
        {kNow + 7.0, kNow, 300},  // the clock went back: locked, but never for longer than 300 s
    };
    for (const auto& c : cases)
        EXPECT_EQ(vault::LockRemaining(c.lockTime, c.now), c.remaining) << (c.now - c.lockTime) / kSecond;

    FakeStore store;
    store.lockTime = kNow + 7.0;
    EXPECT_EQ(vault::CheckLock(store, "u", kNow), 300);
    EXPECT_EQ(store.lockTime, kNow);  // counted from now on
    EXPECT_EQ(vault::CheckLock(store, "u", kNow + 301 * kSecond), 0);
    vault::ReleaseLock(store, "u");
    EXPECT_EQ(store.lockTime, 0);
    EXPECT_FALSE(store.locked);
}

TEST(UnitLock, CountdownAndMessageTexts) {
    struct Case {
        int64_t remaining;
        const char* countdown;
        const char* message;
    };
    const std::vector<Case> cases = {
        {247, " 04:07", " 4:7"}, {285, " 04:45", " 4:45"}, {45, " 45", " 0:45"},
        {9, " 09", " 0:9"},      {300, " 05:00", " 5:0"},  {0, " 00", " 0:0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vault::LockCountdownTail(c.remaining), c.countdown) << c.remaining;
        EXPECT_EQ(vault::LockMessageTail(c.remaining), c.message) << c.remaining;
    }
}

TEST(UnitLock, MissingFilesAreHiddenNotDropped) {
    std::vector<VUEntry> stored(3);
    stored[0].path = "/a.kxvu";
    stored[1].path = "/moved.kxvu";
    stored[2].path = "/c.kxvu";
    const auto shown = vault::VisibleUnits(stored, [](const QString& p) { return p != "/moved.kxvu"; });
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].path, "/c.kxvu");
    EXPECT_EQ(stored.size(), 3u);
}

}  // namespace
