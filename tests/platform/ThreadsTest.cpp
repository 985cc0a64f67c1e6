#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/GuiThread.h"
#include "platform/StopSignal.h"
#include "platform/Threads.h"
#include "tests/support/TestSupport.h"

using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

// Every test leaves the registry as it found it: nothing of its own still listed.
class Threads : public ::testing::Test {
  protected:
    void TearDown() override { EXPECT_TRUE(platform::WaitForAllThreads(10s).empty()); }
};

TEST_F(Threads, ASetSignalEndsAWaitAtOnceAndWakeEndsOneWaitOnly) {
    platform::StopSignal stop;
    std::atomic<bool> sawStop{false};
    auto sleeper = platform::Thread::Start("sleeper", [&] { sawStop = stop.WaitFor(1h); });
    std::this_thread::sleep_for(20ms);
    stop.Set();
    // The wait was for an hour: a join within a minute is the signal's doing, however loaded the machine.
    ASSERT_TRUE(sleeper.Join(platform::JoinWait::Plain, 1min));
    EXPECT_TRUE(sawStop);
    EXPECT_TRUE(stop.WaitFor(0ms));  // stays set

    stop.Clear();
    EXPECT_FALSE(stop.IsSet());
    stop.Wake();                       // ends the next wait early, without setting
    EXPECT_FALSE(stop.WaitFor(1h));    // returns at once, not set
    EXPECT_FALSE(stop.WaitFor(10ms));  // the wake was used up: this one times out
}

TEST_F(Threads, ALoopStoppedFromItsOwnPassIsJoinedLaterWithoutDeadlock) {
    // The owner goes from inside the pass too: the loop must not need it afterwards.
    auto loop = std::make_unique<platform::LoopThread>("self-stopping");
    std::atomic<int> passes{0};
    std::atomic<bool> stoppedInside{false};
    loop->Start(
        [&] {
            if (++passes == 3) {
                loop->Stop();  // on its own thread: requests only
                stoppedInside = true;
            }
        },
        1ms);
    const auto deadline = Clock::now() + 5s;
    while (!stoppedInside && Clock::now() < deadline) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(stoppedInside);
    // The thread ended on its own and is still listed until someone joins it.
    while (!platform::RunningThreads("self-stopping").empty() && Clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(platform::RunningThreads("self-stopping").empty());
    loop->Stop();  // the owner's later join
    EXPECT_EQ(passes.load(), 3);

    // Destroyed from inside its own pass: the registry joins it.
    std::atomic<bool> destroyed{false};
    auto* doomed = new platform::LoopThread("self-destroying");
    doomed->Start(
        [&] {
            delete doomed;
            destroyed = true;
        },
        1ms);
    EXPECT_TRUE(platform::WaitForAllThreads(5s, "self-destroying").empty());
    EXPECT_TRUE(destroyed);
}

TEST_F(Threads, ALoopPassesEveryPeriodWakesEarlyAndStopsAtOnce) {
    platform::LoopThread loop("periodic");
    std::atomic<int> passes{0};
    loop.Start([&] { ++passes; }, 1h, /*initialWait=*/false);
    const auto deadline = Clock::now() + 1min;
    while (passes < 1 && Clock::now() < deadline) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(passes.load(), 1);
    loop.Wake();  // a pass now, not in an hour
    while (passes < 2 && Clock::now() < deadline) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(passes.load(), 2);
    // The period is an hour: a stop that waited for the next pass would hold the test past its own
    // time limit. Ended by the request: the thread was joined with no third pass.
    loop.Stop();
    EXPECT_TRUE(platform::RunningThreads("periodic").empty());
    EXPECT_EQ(loop.Passes(), 2u);
}

TEST_F(Threads, TheSerialWorkerKeepsOrderFinishRunsTheQueueAndStopDropsIt) {
    for (const bool finish : {true, false}) {
        SCOPED_TRACE(finish ? "Finish" : "Stop");
        platform::SerialWorker worker("serial-test");
        platform::StopSignal gate;
        std::vector<int> ran;  // only the worker writes it until the join
        worker.Post([&] { (void)gate.WaitFor(10s); });
        for (int i = 0; i < 50; ++i) worker.Post([&ran, i] { ran.push_back(i); });
        worker.Post([] { throw std::runtime_error("one job fails"); });
        worker.Post([&ran] { ran.push_back(50); });
        std::thread opener([&] {
            std::this_thread::sleep_for(30ms);
            gate.Set();
        });
        if (finish)
            worker.Finish();
        else
            worker.Stop();
        opener.join();
        worker.Post([&ran] { ran.push_back(-1); });  // after the end: ignored
        EXPECT_TRUE(worker.StopRequested());
        if (finish) {
            ASSERT_EQ(ran.size(), 51u);
            for (int i = 0; i <= 50; ++i) EXPECT_EQ(ran[static_cast<size_t>(i)], i);
        } else {
            EXPECT_TRUE(ran.empty());  // queued behind the running job: dropped
        }
    }
}

TEST_F(Threads, JoiningOnTheGuiThreadRunsTheJoinedThreadsQueuedGuiCalls) {
    int argc = 1;
    char name[] = "threads-test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    ASSERT_TRUE(platform::IsGuiThread());
    std::atomic<int> handOvers{0};
    platform::LoopThread loop("hand-over");
    // Each pass blocks until the GUI thread has run its call: a plain join would never return.
    loop.Start([&] { platform::RunOnGuiThread([&] { ++handOvers; }); }, 0ms);
    const auto deadline = Clock::now() + 5s;
    while (handOvers < 3 && Clock::now() < deadline) QCoreApplication::processEvents();
    ASSERT_GE(handOvers.load(), 3);
    loop.Stop();  // must serve the pending hand-over to end
    EXPECT_TRUE(platform::RunningThreads("hand-over").empty());

    // The same through a one-off thread and through the registry.
    std::atomic<bool> ranOnGui{false};
    auto t =
        platform::Thread::Start("hand-over", [&] { platform::RunOnGuiThread([&] { ranOnGui = true; }); });
    EXPECT_TRUE(platform::WaitForAllThreads(5s, "hand-over").empty());
    EXPECT_TRUE(ranOnGui);
    EXPECT_TRUE(t.Finished());
}

TEST_F(Threads, TheRegistryStopsWaitsAndNamesWhatDidNotEndInTime) {
    auto obedient = std::make_shared<platform::StopSignal>();
    (void)platform::Thread::Start(
        "obedient", [obedient] { (void)obedient->WaitFor(1h); }, [obedient] { obedient->Set(); });
    std::atomic<bool> release{false};
    auto stubborn = platform::Thread::Start("stubborn", [&] {
        while (!release) std::this_thread::sleep_for(1ms);
    });
    auto running = platform::RunningThreads();
    std::sort(running.begin(), running.end());
    EXPECT_EQ(running, (std::vector<std::string>{"obedient", "stubborn"}));

    platform::RequestStopAllThreads();
    const auto before = Clock::now();
    EXPECT_EQ(platform::WaitForAllThreads(1s), std::vector<std::string>{"stubborn"});
    // The stubborn one runs until released: the wait's own limit ended the wait.
    EXPECT_LT(Clock::now() - before, testsupport::LoadProofBound(1s));
    EXPECT_EQ(platform::RunningThreads(), std::vector<std::string>{"stubborn"});  // obedient was joined

    release = true;
    EXPECT_TRUE(stubborn.Join(platform::JoinWait::Plain, 5s));
    EXPECT_TRUE(platform::RunningThreads().empty());
}

TEST_F(Threads, AThreadCannotJoinItselfAndAnEscapingExceptionEndsOnlyItsThread) {
    std::atomic<int> selfJoin{-1};
    platform::Thread self;
    std::atomic<bool> go{false};
    self = platform::Thread::Start("self-join", [&] {
        while (!go) std::this_thread::sleep_for(1ms);
        selfJoin = self.Join() ? 1 : 0;
        throw std::runtime_error("escapes the body");
    });
    go = true;
    EXPECT_TRUE(self.Join(platform::JoinWait::Plain, 5s));
    EXPECT_EQ(selfJoin.load(), 0);
    EXPECT_TRUE(self.Join());  // idempotent
}

}  // namespace
