#include <gtest/gtest.h>

#include <QPointer>
#include <atomic>
#include <chrono>
#include <stdexcept>

#include "platform/GuiThread.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/PumpUntil.h"
#include "ui/Ugeneralthread.h"
#include "ui/Uloadinganimation.h"
#include "ui/Uwidgets.h"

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

TEST(TLoadingAnimation, AFlagSetBeforeStartTurnsNothing) {
    TRotatingImage image;
    auto stop = std::make_shared<TStopFlag>(true);
    {
        TLoadingAnimation a(&image, stop);
        a.Start();
        ASSERT_TRUE(a.Wait(5s));
        EXPECT_EQ(a.Steps(), 0);
    }
    EXPECT_EQ(image.RotationAngle(), 0.0);
}

TEST(TLoadingAnimation, TurnsTenDegreesAStepWithoutReducingTheAngle) {
    TRotatingImage image;
    image.SetRotationAngle(355.0);
    auto stop = std::make_shared<TStopFlag>(false);
    TLoadingAnimation a(&image, stop);
    a.Start();
    EXPECT_TRUE(testsupport::PumpUntil([&] { return a.Steps() >= 3; }));
    stop->Set();
    ASSERT_TRUE(a.Wait(5s));
    EXPECT_EQ(image.RotationAngle(), 355.0 + 10.0 * a.Steps());
    EXPECT_GT(image.RotationAngle(), 360.0);
}

TEST(TLoadingAnimation, NotAnImageEndsAtOnceAndAFreedImageIsNeverTouched) {
    QWidget notAnImage;
    auto stop = std::make_shared<TStopFlag>(false);
    TLoadingAnimation plain(&notAnImage, stop);
    plain.Start();
    ASSERT_TRUE(plain.Wait(5s));
    EXPECT_EQ(plain.Steps(), 0);

    auto* image = new TRotatingImage;
    TLoadingAnimation a(image, stop);
    a.Start();
    EXPECT_TRUE(testsupport::PumpUntil([&] { return a.Steps() >= 2; }));
    delete image;  // still spinning: the next step finds it gone and the animation ends
    ASSERT_TRUE(a.Wait(5s));
    EXPECT_FALSE(stop->IsSet());
}

TEST(TLoadingAnimation, OneFlagEndsEveryAnimationSharingIt) {
    TRotatingImage one, two;
    auto stop = std::make_shared<TStopFlag>(false);
    TLoadingAnimation a(&one, stop), b(&two, stop);
    a.Start();
    b.Start();
    EXPECT_TRUE(testsupport::PumpUntil([&] { return a.Steps() >= 1 && b.Steps() >= 1; }));
    stop->Set();
    EXPECT_TRUE(a.Wait(5s));
    EXPECT_TRUE(b.Wait(5s));
}
