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
