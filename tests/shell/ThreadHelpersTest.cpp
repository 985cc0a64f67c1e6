#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>

#include "platform/GuiThread.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/PumpUntil.h"
#include "ui/Ugeneralthread.h"

using namespace std::chrono_literals;

TEST(TGeneralThread, RunsTheProcedureOnceOnItsOwnThread) {
    std::atomic<int> runs{0};
    std::thread::id ran;
    auto t = TGeneralThread::Start([&] {
        ran = std::this_thread::get_id();
        ++runs;
    });
    ASSERT_TRUE(t->Wait(5s));
    EXPECT_EQ(runs, 1);
    EXPECT_NE(ran, std::this_thread::get_id());
    EXPECT_FALSE(t->Failed());
}

TEST(TGeneralThread, AStopEndsALoopInTheMiddleOfItsSleep) {
    std::atomic<int> passes{0};
    auto t = TGeneralThread::Start([&] {
        while (!TGeneralThread::StopRequestedHere()) {
            ++passes;
            if (!TGeneralThread::SleepHere(60000)) break;  // a minute: only a stop ends it in time
        }
    });
    while (passes == 0) std::this_thread::sleep_for(1ms);
    t->RequestStop();
    // Its sleep is a minute: an end within half of it is the stop's doing, however loaded the machine.
    ASSERT_TRUE(t->Wait(30s));
    EXPECT_EQ(passes, 1);
}

TEST(TGeneralThread, AnExceptionIsCaughtAndKept) {
    auto t = TGeneralThread::Start([] { throw std::runtime_error("poll failed"); });
    ASSERT_TRUE(t->Wait(5s));
    EXPECT_TRUE(t->Failed());
    EXPECT_EQ(t->Error(), "poll failed");
    auto odd = TGeneralThread::Start([] { throw 42; });
    ASSERT_TRUE(odd->Wait(5s));
    EXPECT_TRUE(odd->Failed());
}

TEST(TGeneralThread, StopAllEndsEveryLoopEvenOneBlockedInAHandOver) {
    std::atomic<int> handOvers{0};
    auto sleeper = TGeneralThread::Start([] {
        while (TGeneralThread::SleepHere(60000)) {
        }
    });
    // This one spends its life waiting for the GUI thread; WaitAll must serve it.
    auto handOver = TGeneralThread::Start([&] {
        while (!TGeneralThread::StopRequestedHere()) {
            platform::RunOnGuiThread([&] { ++handOvers; });
        }
    });
    EXPECT_TRUE(testsupport::PumpUntil([&] { return handOvers >= 3; }));
    TGeneralThread::RequestStopAll();
    EXPECT_TRUE(TGeneralThread::WaitAll(5s));
    EXPECT_TRUE(sleeper->Finished());
    EXPECT_TRUE(handOver->Finished());
    EXPECT_EQ(TGeneralThread::RunningCount(), 0u);
}
