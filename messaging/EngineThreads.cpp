#include "messaging/EngineThreads.h"

#include "platform/DayCount.h"
#include "platform/GuiThread.h"
#include "platform/Log.h"

namespace chatengine {

double EngineTiming::Now() const {
    return now ? now() : platform::NowDayCount();
}

bool RunGuarded(const std::function<void()>& fn) noexcept {
    try {
        fn();
        return true;
    } catch (...) {
        VLOG_CAUGHT();
        return false;
    }
}

bool OnGui(const std::function<void()>& fn) noexcept {
    return RunGuarded([&] { platform::RunOnGuiThread(fn); });
}

}  // namespace chatengine
