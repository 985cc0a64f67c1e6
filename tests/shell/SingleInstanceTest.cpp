#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include <chrono>
#include <thread>

#include "shell/Usingleinstance.h"
#include "tests/support/TestSupport.h"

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
