#include "ui/Uloadinganimation.h"

#include "platform/GuiThread.h"
#include "ui/Uwidgets.h"

TLoadingAnimation::TLoadingAnimation(QWidget* control, std::shared_ptr<TStopFlag> stop)
    : image_(qobject_cast<TRotatingImage*>(control)), hasImage_(!image_.isNull()), stop_(std::move(stop)) {}

TLoadingAnimation::~TLoadingAnimation() {
    abort_->Set();
    (void)Wait(std::chrono::hours(1));
}

void TLoadingAnimation::Start() {
    if (thread_.Started() || finished_) return;
    thread_ = platform::Thread::Start(
        "loading-animation", [this] { Execute(); }, [abort = abort_] { abort->Set(); });
}

bool TLoadingAnimation::Wait(std::chrono::milliseconds timeout) {
    return thread_.Join(platform::JoinWait::ServingGui, timeout);
}

void TLoadingAnimation::Execute() {
    auto stopped = [this] { return !stop_ || stop_->IsSet() || abort_->IsSet(); };
    try {
        bool gone = !hasImage_;
        while (!gone && !stopped()) {
            // The guard is read on the GUI thread, where the image would be deleted.
            platform::RunOnGuiThread([this, &gone] {
                TRotatingImage* image = image_.data();
                if (image == nullptr) {
                    gone = true;
                    return;
                }
                image->SetRotationAngle(image->RotationAngle() + kStepDegrees);
                ++steps_;
            });
            if (gone) break;
            if (stop_->WaitFor(kPeriodMs)) break;
        }
    } catch (...) {
        // The GUI thread could not take the step (it is going away): the animation just ends.
    }
    finished_ = true;
}
