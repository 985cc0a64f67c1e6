#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include <chrono>
#include <fstream>
#include <thread>

#include "shell/DesktopMain.h"
#include "shell/SingleInstance.h"
#include "tests/support/TestSupport.h"
#include "ui/ShellPlatform.h"

using namespace std::chrono_literals;

TEST(SingleInstance, DecisionTable) {
    struct Case {
        const char* what;
        bool otherRunning;
        bool hasArgument;
        int otherLetsGoAfterMs;  // -1: never
        StartDecision expected;
        bool expectHeld;
    } cases[] = {
        {"alone, no argument", false, false, -1, StartDecision::Run, true},
        {"alone, with argument", false, true, -1, StartDecision::Run, true},
        {"second start, no argument", true, false, -1, StartDecision::Quit, false},
        {"relaunch, old instance lets go", true, true, 100, StartDecision::Run, true},
        {"relaunch, old instance hangs on", true, true, -1, StartDecision::Run, false},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        InstanceLock other(dir / "instance.lock");
        if (c.otherRunning) {
            ASSERT_TRUE(other.TryAcquire()) << c.what;
        }
        std::thread releaser;
        if (c.otherRunning && c.otherLetsGoAfterMs >= 0)
            releaser = std::thread([&other, ms = c.otherLetsGoAfterMs] {
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                other.Release();
            });
        InstanceLock mine(dir / "instance.lock");
        EXPECT_EQ(DecideStart(mine, c.hasArgument, 1500ms), c.expected) << c.what;
        if (releaser.joinable()) releaser.join();
        EXPECT_EQ(mine.Held(), c.expectHeld) << c.what;
    }
}

TEST(SingleInstance, TwoStartsAtTheSameMomentNeverBothQuit) {
    for (int round = 0; round < 20; ++round) {
        testsupport::TempDir dir;
        InstanceLock a(dir / "instance.lock"), b(dir / "instance.lock");
        StartDecision da{}, db{};
        std::thread ta([&] { da = DecideStart(a, false, 0ms); });
        std::thread tb([&] { db = DecideStart(b, false, 0ms); });
        ta.join();
        tb.join();
        EXPECT_EQ((da == StartDecision::Run) + (db == StartDecision::Run), 1) << "round " << round;
    }
}

TEST(SingleInstance, TheLockGoesWithItsHolder) {
    testsupport::TempDir dir;
    {
        InstanceLock first(dir / "instance.lock");
        ASSERT_TRUE(first.TryAcquire());
    }
    InstanceLock next(dir / "instance.lock");
    EXPECT_EQ(DecideStart(next, false, 0ms), StartDecision::Run);
}

// The lock belongs to a profile: the Velmorant folder of the documents folder of a home folder.
TEST(SingleInstance, EachProfileHasItsOwnLock) {
    testsupport::TempDir root;
    const QByteArray savedHome = qgetenv("HOME"), savedConfig = qgetenv("XDG_CONFIG_HOME");
    const auto lockOf = [&](const char* person) {
        const std::filesystem::path home = root / person;
        qputenv("HOME", QByteArray::fromStdString(home.string()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home / ".config").string()));
        return DefaultInstanceLockPath();
    };
    const std::filesystem::path a = lockOf("ana"), b = lockOf("bruno");
    qputenv("HOME", savedHome);
    qputenv("XDG_CONFIG_HOME", savedConfig);
    EXPECT_EQ(a, root / "ana" / "Documents" / "Velmorant" / "VelmorantDesktop.lock");
    EXPECT_EQ(b, root / "bruno" / "Documents" / "Velmorant" / "VelmorantDesktop.lock");
    EXPECT_EQ(std::filesystem::status(a.parent_path()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);

    // Two profiles run side by side; a second start of one of them is refused.
    InstanceLock ana(a), bruno(b), anaAgain(a);
    EXPECT_EQ(DecideStart(ana, false, 0ms), StartDecision::Run);
    EXPECT_EQ(DecideStart(bruno, false, 0ms), StartDecision::Run);
    EXPECT_EQ(DecideStart(anaAgain, false, 0ms), StartDecision::Quit);
}

// The relaunched side of ARelaunchTakesTheHoldOverWithoutAGap: that test starts this test program
// again, through the system's own start, as "Close session" starts the program.
TEST(SingleInstance, RelaunchedSide) {
    const QByteArray file = qgetenv("VELMORANT_TEST_RELAUNCH_LOCK");
    if (file.isEmpty()) GTEST_SKIP() << "run by SingleInstance.ARelaunchTakesTheHoldOverWithoutAGap";
    const std::filesystem::path dir = std::filesystem::path(file.toStdString()).parent_path();
    InstanceLock lock(file.toStdString());
    const bool held = lock.TryAcquire();  // at once: no wait for anybody
    { std::ofstream(dir / "said.tmp") << (held ? "held" : "not held"); }
    std::filesystem::rename(dir / "said.tmp", dir / "said");
    for (int i = 0; i < 600 && !std::filesystem::exists(dir / "end"); ++i) std::this_thread::sleep_for(50ms);
}

// "Close session" starts the own program again and ends: the lock passes to the new instance with no
// moment in which it is free, so a watcher of the lock (the run script) never takes the relaunch for
// an end, and no second start slips in between.
TEST(SingleInstance, ARelaunchTakesTheHoldOverWithoutAGap) {
    testsupport::TempDir dir;
    const std::filesystem::path file = dir / "instance.lock";
    auto old = std::make_unique<InstanceLock>(file);
    ASSERT_TRUE(old->TryAcquire());
    const std::unique_ptr<ShellPlatform> system = MakeSystemShellPlatform();
    RelaunchHandOver relaunch(*system, *old);
    qputenv("VELMORANT_TEST_RELAUNCH_LOCK", QByteArray::fromStdString(file.string()));
    const bool started = relaunch.StartDetached(
        relaunch.ExecutablePath(), {QStringLiteral("--gtest_filter=SingleInstance.RelaunchedSide")});
    qunsetenv("VELMORANT_TEST_RELAUNCH_LOCK");
    ASSERT_TRUE(started);
    old.reset();  // the old instance ends

    InstanceLock other(file);
    EXPECT_FALSE(other.TryAcquire()) << "the lock was free as the old instance ended";
    std::string said;
    for (int i = 0; i < 600 && said.empty(); ++i) {
        std::this_thread::sleep_for(50ms);
        std::ifstream(dir / "said") >> said;
    }
    EXPECT_EQ(said, "held");
    EXPECT_FALSE(other.TryAcquire());
    // Once the new instance ends, the lock is free.
    testsupport::WriteFile(dir / "end", {'x'});
    bool free = false;
    for (int i = 0; i < 600 && !free; ++i) {
        std::this_thread::sleep_for(50ms);
        free = other.TryAcquire();
    }
    EXPECT_TRUE(free);

    // Any other program started through it inherits nothing: the lock goes with its holder.
    InstanceLock mine(dir / "mine.lock");
    ASSERT_TRUE(mine.TryAcquire());
    RelaunchHandOver through(*system, mine);
    ASSERT_TRUE(through.StartDetached(QStringLiteral("/bin/sleep"), {QStringLiteral("5")}));
    mine.Release();
    InstanceLock after(dir / "mine.lock");
    EXPECT_TRUE(after.TryAcquire()) << "a program that is not the relaunch kept the hold";
}
