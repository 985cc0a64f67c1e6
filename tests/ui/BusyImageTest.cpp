// The one way a busy image turns: a timer of the GUI thread, ten degrees a step, no thread.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "platform/Threads.h"
#include "tests/support/Controls.h"
#include "tests/support/PumpUntil.h"
#include "ui/BusyImage.h"
#include "ui/Uwidgets.h"

namespace {

namespace busy = ui::busy;

TEST(BusyImage, TurnsTenDegreesAStepOnATimerOfItsOwnAndStopsWhereItStands) {
    const size_t threadsBefore = platform::RunningThreads().size();
    TRotatingImage image;
    image.SetRotationAngle(355.0);
    EXPECT_FALSE(busy::Turning(&image));
    busy::StartTurning(&image);
    busy::StartTurning(&image);  // again while it turns: still one timer
    ASSERT_TRUE(busy::Turning(&image));
    const auto* timer = testsupport::Control<QTimer>(&image, "tmrBusyImage");
    EXPECT_EQ(timer->interval(), busy::kPeriodMs);
    EXPECT_EQ(busy::kPeriodMs, 30);
    EXPECT_EQ(platform::RunningThreads().size(), threadsBefore) << "no thread turns it";

    ASSERT_TRUE(testsupport::PumpUntil([&] { return image.RotationAngle() >= 355.0 + 20.0; }));
    busy::StopTurning(&image);
    EXPECT_FALSE(busy::Turning(&image));
    const double stopped = image.RotationAngle();
    const double steps = (stopped - 355.0) / busy::kStepDegrees;
    EXPECT_EQ(steps, static_cast<int>(steps)) << "whole steps of ten degrees, the angle not reduced";
    busy::Step(&image);
    EXPECT_EQ(image.RotationAngle(), stopped + 10.0);

    // Null images are nothing to turn.
    busy::StartTurning(nullptr);
    busy::StopTurning(nullptr);
    EXPECT_FALSE(busy::Turning(nullptr));
}

TEST(BusyImage, AWindowsTurningImagesAreCountedAndStoppedTogetherAndAFreedOneTakesItsTimer) {
    QWidget window;
    auto* one = new TRotatingImage(&window);
    auto* two = new TRotatingImage(new QWidget(&window));
    auto* idle = new TRotatingImage(&window);
    busy::StartTurning(one);
    busy::StartTurning(two);
    EXPECT_EQ(busy::TurningWithin(&window), 2);
    EXPECT_EQ(busy::TurningWithin(two), 1) << "the root itself counts";
    EXPECT_FALSE(busy::Turning(idle));
    busy::StopTurningWithin(&window);
    EXPECT_EQ(busy::TurningWithin(&window), 0);

    busy::StartTurning(one);
    QPointer<QTimer> timer = testsupport::Control<QTimer>(one, "tmrBusyImage");
    delete one;
    EXPECT_TRUE(timer.isNull());
    testsupport::PumpFor(std::chrono::milliseconds(2 * busy::kPeriodMs));  // nothing left to fire
    EXPECT_EQ(busy::TurningWithin(&window), 0);
}

}  // namespace
