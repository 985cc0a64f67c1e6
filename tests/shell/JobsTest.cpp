#include <gtest/gtest.h>

#include <QObject>
#include <atomic>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>

#include "tests/support/PumpUntil.h"
#include "ui/Jobs.h"

using namespace std::chrono_literals;
using testsupport::PumpUntil;

// The call returns while the task still runs; the result then arrives on the GUI thread.
TEST(RunJob, ReturnsAtOnceAndHandsTheResultToTheGuiThread) {
    QObject owner;
    std::atomic<bool> release{false};
    std::thread::id taskThread;
    std::optional<int> got;
    std::thread::id doneThread;
    auto job = ui::RunJob(
        &owner,
        [&] {
            taskThread = std::this_thread::get_id();
            while (!release) std::this_thread::sleep_for(1ms);
            return 42;
        },
        [&](std::optional<int> r) {
            got = r;
            doneThread = std::this_thread::get_id();
        });
    EXPECT_FALSE(got.has_value());
    release = true;
    ASSERT_TRUE(PumpUntil([&] { return got.has_value(); }));
    EXPECT_EQ(*got, 42);
    EXPECT_EQ(doneThread, std::this_thread::get_id());
    EXPECT_NE(taskThread, std::this_thread::get_id());
    EXPECT_TRUE(job->Wait(5s));
}

// A screen closed while its task runs gets nothing back.
TEST(RunJob, NothingRunsForAnOwnerThatIsGone) {
    auto owner = std::make_unique<QObject>();
    std::atomic<bool> release{false};
    bool called = false;
    auto job = ui::RunJob(
        owner.get(),
        [&] {
            while (!release) std::this_thread::sleep_for(1ms);
            return 1;
        },
        [&](std::optional<int>) { called = true; });
    owner.reset();
    release = true;
    ASSERT_TRUE(job->Wait(5s));
    testsupport::PumpFor(100ms);
    EXPECT_FALSE(called);
}

// A task that throws gives an empty result; one with no result says whether it ended normally.
TEST(RunJob, AFailedTaskGivesAnEmptyResult) {
    QObject owner;
    std::optional<std::optional<int>> valued;
    ui::RunJob(
        &owner, []() -> int { throw std::runtime_error("down"); }, [&](std::optional<int> r) { valued = r; });
    std::optional<bool> plainOk, plainFailed;
    ui::RunJob(
        &owner, [] {}, [&](bool ok) { plainOk = ok; });
    ui::RunJob(
        &owner, [] { throw std::runtime_error("down"); }, [&](bool ok) { plainFailed = ok; });
    ASSERT_TRUE(PumpUntil([&] { return valued && plainOk && plainFailed; }));
    EXPECT_FALSE(valued->has_value());
    EXPECT_TRUE(*plainOk);
    EXPECT_FALSE(*plainFailed);
}
