// The guarded GUI-thread hand-overs that screens use for their workers' results.
#include <gtest/gtest.h>

#include <QObject>
#include <atomic>
#include <stdexcept>
#include <thread>

#include "platform/GuiThread.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/PumpUntil.h"

using testsupport::PumpUntil;

TEST(RunThenOnGui, TheCallbackRunsOnTheGuiThreadWithTheTaskResult) {
    QObject context;
    std::atomic<bool> taskRan{false};
    bool called = false, failedSeen = true, onGui = false;
    ASSERT_TRUE(platform::RunThenOnGui([&] { taskRan = true; }, &context,
                                       [&](bool failed) {
                                           called = true;
                                           failedSeen = failed;
                                           onGui = platform::IsGuiThread();
                                       }));
    ASSERT_TRUE(PumpUntil([&] { return called; }));
    EXPECT_TRUE(taskRan);
    EXPECT_FALSE(failedSeen);
    EXPECT_TRUE(onGui);
}

TEST(RunThenOnGui, ATaskExceptionGivesFailed) {
    QObject context;
    bool called = false, failedSeen = false;
    ASSERT_TRUE(platform::RunThenOnGui([] { throw std::runtime_error("no reply"); }, &context,
                                       [&](bool failed) {
                                           called = true;
                                           failedSeen = failed;
                                       }));
    ASSERT_TRUE(PumpUntil([&] { return called; }));
    EXPECT_TRUE(failedSeen);
}

TEST(RunThenOnGui, NoCallbackAfterItsContextIsDestroyed) {
    auto* context = new QObject;
    std::atomic<bool> release{false}, taskDone{false};
    bool called = false;
    ASSERT_TRUE(platform::RunThenOnGui(
        [&] {
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            taskDone = true;
        },
        context, [&](bool) { called = true; }));
    delete context;  // the screen closes while its worker still runs
    release = true;
    ASSERT_TRUE(PumpUntil([&] { return taskDone.load(); }));
    Pump(100);
    EXPECT_FALSE(called);
}

TEST(PostToGui, RunsLaterOnTheGuiThreadOnlyWhileTheContextLives) {
    QObject alive;
    auto* gone = new QObject;
    int aliveRuns = 0, goneRuns = 0;
    std::thread([&] {
        platform::PostToGui(&alive, [&] { ++aliveRuns; });
        platform::PostToGui(gone, [&] { ++goneRuns; });
    }).join();
    delete gone;
    EXPECT_EQ(aliveRuns, 0);  // never inline: it waits for the event loop
    Pump(50);
    EXPECT_EQ(aliveRuns, 1);
    EXPECT_EQ(goneRuns, 0);
    platform::PostToGui(nullptr, [&] { ++goneRuns; });
    Pump(20);
    EXPECT_EQ(goneRuns, 0);
}

TEST(PostToGui, AThrowingCallbackDoesNotReachTheEventLoop) {
    QObject context;
    bool after = false;
    platform::PostToGui(&context, [] { throw std::runtime_error("bad"); });
    platform::PostToGui(&context, [&] { after = true; });
    Pump(50);
    EXPECT_TRUE(after);
}
