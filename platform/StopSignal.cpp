#include "platform/StopSignal.h"

namespace platform {

void StopSignal::Set() {
    {
        std::lock_guard lk(lock_);
        set_ = true;
    }
    wake_.notify_all();
}

void StopSignal::Clear() {
    std::lock_guard lk(lock_);
    set_ = false;
}

bool StopSignal::WaitFor(std::chrono::milliseconds d) {
    std::unique_lock lk(lock_);
    wake_.wait_for(lk, d, [this] { return set_.load() || woken_; });
    woken_ = false;
    return set_.load();
}

void StopSignal::Wake() {
    {
        std::lock_guard lk(lock_);
        woken_ = true;
    }
    wake_.notify_all();
}

}  // namespace platform
