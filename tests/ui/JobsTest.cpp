// A screen's jobs (ui::JobRunner), the monitor that shows a job's record (ui::ProgressMonitor) and the
// progress overlay's interface: what a screen relies on when it runs a long job and when it closes.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/GuiThread.h"
#include "tests/support/Controls.h"
#include "tests/support/PumpUntil.h"
#include "ui/JobRunner.h"
#include "ui/ProgressMonitor.h"
#include "ui/ProgressOverlay.h"
#include "ui/Ulang.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Control;
using testsupport::PumpUntil;

// Counts the posted events of one type it receives.
class EventCounter : public QObject {
  public:
    int received = 0;
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) {
            ++received;
            return true;
        }
        return QObject::event(e);
    }
};

// What a long job writes and a screen reads, as the screens' records are: atomics.
struct Record {
    std::atomic<int> percent{0};
    std::atomic<bool> abort{false};
    std::atomic<bool> done{false};
};

TEST(JobRunner, GivesTheResultOnTheGuiThreadAndNothingForAJobThatThrew) {
    QObject owner;
    ui::JobRunner jobs(&owner);
    std::optional<int> value;
    bool threwGotEmpty = false;
    int calls = 0;
    jobs.Run([] { return 42; },
             [&](std::optional<int> r) {
                 EXPECT_TRUE(platform::IsGuiThread());
                 value = r;
                 ++calls;
             });
    jobs.Run([]() -> int { throw std::runtime_error("boom"); },
             [&](std::optional<int> r) {
                 threwGotEmpty = !r.has_value();
                 ++calls;
             });
    ASSERT_TRUE(PumpUntil([&] { return calls == 2; }));
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(threwGotEmpty);
    // A worker posts its callback before its thread ends, so the callback may run first: the runner
    // is idle once both threads have ended.
    EXPECT_TRUE(PumpUntil([&] { return !jobs.Busy(); }));
}

TEST(JobRunner, CloseStopsEveryJobWaitsForItAndRunsNoCallbackAfter) {
    auto owner = std::make_unique<QObject>();
    auto jobs = std::make_unique<ui::JobRunner>(owner.get());
    auto record = std::make_shared<Record>();
    std::atomic<bool> ranToEnd{false};
    int callbacks = 0;
    // A job that works until told to stop, by its record or by its worker's stop flag.
    jobs->Run(
        [record, &ranToEnd] {
            while (!record->abort.load()) std::this_thread::sleep_for(1ms);
            ranToEnd = true;
        },
        [&](bool) { ++callbacks; }, [record] { record->abort = true; });
    auto flagged = std::make_shared<std::atomic<bool>>(false);
    jobs->Run(
        [flagged] {
            while (!TGeneralThread::StopRequestedHere()) std::this_thread::sleep_for(1ms);
            *flagged = true;
        },
        [&](bool) { ++callbacks; });
    // A followed job on a thread of its own, as an engine's worker is.
    auto followed = std::make_shared<Record>();
    std::thread engine([followed] {
        while (!followed->abort.load()) std::this_thread::sleep_for(1ms);
        followed->done = true;
    });
    jobs->Follow([followed] { return followed->done.load(); }, [followed] { followed->abort = true; });
    EXPECT_TRUE(jobs->Busy());

    jobs->Close();
    EXPECT_TRUE(jobs->Closing());
    EXPECT_FALSE(jobs->Busy());
    EXPECT_TRUE(ranToEnd.load()) << "Close returns only once the job has ended";
    EXPECT_TRUE(flagged->load()) << "the worker's stop flag is set too";
    EXPECT_TRUE(followed->done.load());
    engine.join();
    // The callbacks were queued while Close waited; the screen may be half gone: none runs.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(callbacks, 0);
    // Nor does a job run after the close call back.
    jobs->Run([] {}, [&](bool) { ++callbacks; });
    jobs.reset();  // waits for it
    QCoreApplication::processEvents();
    EXPECT_EQ(callbacks, 0);
}

TEST(JobRunner, TheWaitServesHandOversButNoInputPaintOrTimer) {
    QObject owner;
    ui::JobRunner jobs(&owner);
    EventCounter counter;
    bool timerFired = false;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] { timerFired = true; });
    bool handedOver = false;
    // The job ends only after the GUI thread has run its hand-over, as a job asking the user does.
    jobs.Run(
        [&handedOver] {
            std::this_thread::sleep_for(20ms);
            platform::RunOnGuiThread([&handedOver] { handedOver = true; });
        },
        [](bool) {});
    timer.start();
    QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
    ASSERT_TRUE(jobs.WaitAll(10s)) << "a job blocked in a hand-over would never end";
    EXPECT_TRUE(handedOver);
    EXPECT_FALSE(timerFired) << "a timer of a window half destroyed must not run in the wait";
    EXPECT_EQ(counter.received, 0) << "nor a posted event (input, paint)";
    EXPECT_TRUE(PumpUntil([&] { return timerFired && counter.received == 1; }, 5s));
}

TEST(JobRunner, ABoundedWaitReportsAJobStillRunningAndKeepsItListed) {
    QObject owner;
    ui::JobRunner jobs(&owner);
    auto record = std::make_shared<Record>();
    jobs.Follow([record] { return record->done.load(); }, [record] { record->abort = true; });
    EXPECT_FALSE(jobs.WaitAll(30ms));
    EXPECT_TRUE(jobs.Busy());
    jobs.CancelAll();
    EXPECT_TRUE(record->abort.load());
    record->done = true;
    EXPECT_TRUE(jobs.WaitAll(1s));
    EXPECT_FALSE(jobs.Busy());
}

TEST(JobRunner, NoCallbackOnceTheOwnerIsGone) {
    auto owner = std::make_unique<QObject>();
    ui::JobRunner jobs(owner.get());
    std::atomic<bool> release{false};
    bool called = false;
    jobs.Run(
        [&release] {
            while (!release.load()) std::this_thread::sleep_for(1ms);
        },
        [&](bool) { called = true; });
    owner.reset();
    release = true;
    ASSERT_TRUE(jobs.WaitAll(10s));
    testsupport::PumpFor(20ms);
    EXPECT_FALSE(called);
}

// --- the monitor and the overlay ---

class Progress : public ::testing::Test {
  protected:
    QWidget window;
    ProgressOverlay* overlay = new ProgressOverlay(&window);
    QObject screen;
    Record record;
    ui::ProgressReading next;  // what the reader hands, besides the record's percent
    ui::ProgressMonitor* monitor = new ui::ProgressMonitor(
        &screen, [this] { return overlay; },
        [this](ui::ProgressReading& r) {
            r = next;
            if (!r.percent) r.percent = record.percent.load();
            r.done = record.done.load();
        });

    void SetUp() override {
        window.resize(800, 600);
        overlay->Reset();
    }
};

TEST_F(Progress, AReadingShowsWhatItCarriesAndLeavesTheRest) {
    next.titleKey = QStringLiteral(":encrypting:");
    next.item = QStringLiteral("report.docx");
    next.showCounts = true;
    next.current = 3;
    next.total = 10;
    record.percent = 42;
    monitor->Tick();
    EXPECT_EQ(Control<QLabel>(overlay, "lblProgressTitle")->text(), lang::Translate(":encrypting:"));
    EXPECT_EQ(Control<TNameLabel>(overlay, "lblProgressCurrentFile")->Name(), "report.docx");
    EXPECT_EQ(Control<QLabel>(overlay, "lblProgressPerc")->text(), "42%");
    EXPECT_EQ(Control<QProgressBar>(overlay, "pbProgressCurrentFile")->value(), 42);
    EXPECT_EQ(Control<QLabel>(overlay, "lblProgressCurrentCount")->text(), "3 / 10");
    EXPECT_FALSE(Control<QWidget>(overlay, "lyProgressBlock2")->isHidden());

    // Only the percent and the counts' hiding: the title and the item stay as shown.
    next = {};
    next.showCounts = false;
    record.percent = 150;
    monitor->Tick();
    EXPECT_EQ(Control<QLabel>(overlay, "lblProgressTitle")->text(), lang::Translate(":encrypting:"));
    EXPECT_EQ(Control<TNameLabel>(overlay, "lblProgressCurrentFile")->Name(), "report.docx");
    EXPECT_EQ(Control<QLabel>(overlay, "lblProgressPerc")->text(), "100%");
    EXPECT_TRUE(Control<QWidget>(overlay, "lyProgressBlock2")->isHidden());

    // A reading without counts leaves the block as it is.
    next = {};
    monitor->Tick();
    EXPECT_TRUE(Control<QWidget>(overlay, "lyProgressBlock2")->isHidden());
}

TEST_F(Progress, FollowsAWorkerEvery30msAndRunsTheEndOnceWhenDone) {
    int ends = 0;
    int ticks = 0;
    QObject::connect(monitor, &ui::ProgressMonitor::ticked, [&] { ++ticks; });
    std::atomic<bool> sawMiddle{false};
    monitor->Start([&] {
        ++ends;
        EXPECT_FALSE(monitor->Active()) << "stopped before the end step runs";
    });
    std::thread worker([this] {
        for (int p = 0; p <= 100; p += 10) {
            record.percent = p;
            std::this_thread::sleep_for(10ms);
        }
        record.done = true;
    });
    ASSERT_TRUE(PumpUntil([&] {
        const int shown = Control<QProgressBar>(overlay, "pbProgressCurrentFile")->value();
        if (shown > 0 && shown < 100) sawMiddle = true;
        return ends > 0;
    }));
    worker.join();
    EXPECT_TRUE(sawMiddle.load()) << "the overlay followed the job, not only its end";
    EXPECT_EQ(Control<QLabel>(overlay, "lblProgressPerc")->text(), "100%")
        << "the last pass shows the final state";
    testsupport::PumpFor(100ms);
    EXPECT_EQ(ends, 1);
    EXPECT_GE(ticks, 2);
    EXPECT_FALSE(monitor->Active());
}

TEST_F(Progress, OnlyARunningMonitorEndsAJob) {
    int ends = 0;
    record.done = true;
    monitor->Tick();  // a test or a screen looking at the record now
    monitor->Start([&] { ++ends; });
    monitor->Stop();
    monitor->Tick();
    EXPECT_EQ(ends, 0);
    monitor->Start([&] { ++ends; });
    monitor->Tick();
    EXPECT_EQ(ends, 1);
}

TEST_F(Progress, APassLeavesTheBusyImageToItsOwnTurning) {
    // The monitor shows readings only; the image turns by ui/BusyImage.h while its overlay is up.
    const auto* busyImage = Control<TRotatingImage>(overlay, "imgProgressHolder");
    overlay->ResetBusyImage();
    monitor->Tick();
    monitor->Tick();
    EXPECT_EQ(busyImage->RotationAngle(), 0.0);
}

TEST_F(Progress, AShowerGetsEachReadingAndTheEndStepRunsOnceOnDone) {
    std::vector<int> shown;
    int ends = 0;
    ui::ProgressMonitor own(
        &screen, [&](const ui::ProgressReading& r) { shown.push_back(r.percent.value_or(-1)); },
        [this](ui::ProgressReading& r) {
            r.percent = record.percent.load();
            r.done = record.done.load();
        });
    overlay->SetPercent(7);
    record.percent = 40;
    own.Tick();
    EXPECT_EQ(shown, std::vector<int>{40});
    EXPECT_EQ(Control<QLabel>(overlay, "lblProgressPerc")->text(), "7%") << "no overlay is written";

    own.Start([&] {
        ++ends;
        EXPECT_FALSE(own.Active()) << "stopped before the end step runs";
    });
    record.percent = 100;
    record.done = true;
    ASSERT_TRUE(PumpUntil([&] { return ends > 0; }));
    EXPECT_EQ(shown.back(), 100) << "the last reading is shown before the end";
    const size_t passes = shown.size();
    testsupport::PumpFor(100ms);
    own.Tick();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(shown.size(), passes + 1) << "a stopped monitor passes only when asked";
}

TEST_F(Progress, PassesAtThePeriodItWasGiven) {
    EXPECT_EQ(monitor->PeriodMs(), ui::ProgressMonitor::kPeriodMs);
    int ticks = 0;
    ui::ProgressMonitor slow(
        &screen, [&](const ui::ProgressReading&) { ++ticks; }, [](ui::ProgressReading&) {}, 100);
    EXPECT_EQ(slow.PeriodMs(), 100);
    QElapsedTimer clock;
    clock.start();
    slow.Start();
    ASSERT_TRUE(PumpUntil([&] { return ticks >= 3; }));
    // Never faster than asked (a timer may fire a little early, not a third of the period early):
    // at 30 ms there would be about three times as many passes.
    EXPECT_LE(ticks, clock.elapsed() / 90) << ticks << " passes in " << clock.elapsed() << " ms";
}

TEST_F(Progress, TheCancelButtonRunsTheActionSetLastWhileItsScreenLives) {
    QPushButton* cancel = Control<QPushButton>(overlay, "btnProgressCancel");
    int first = 0, second = 0;
    overlay->SetCancelAction(&screen, [&] { ++first; });
    EXPECT_TRUE(cancel->isEnabled());
    cancel->click();
    cancel->click();
    EXPECT_EQ(first, 2) << "Repeat: each press asks again";

    overlay->SetCancelAction(
        &screen, [&] { ++second; }, ProgressOverlay::CancelPress::Once);
    cancel->click();
    EXPECT_EQ(first, 2) << "the earlier job's action is gone";
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(cancel->isEnabled()) << "Once: the job is asked to stop once";

    overlay->ClearCancelAction();
    EXPECT_FALSE(cancel->isEnabled()) << "a job that cannot stop";
    cancel->setEnabled(true);
    cancel->click();
    EXPECT_EQ(second, 1);

    {
        QObject gone;
        overlay->SetCancelAction(&gone, [&] { ++second; });
    }
    cancel->setEnabled(true);
    cancel->click();
    EXPECT_EQ(second, 1) << "the screen that set it is gone";
}

}  // namespace
