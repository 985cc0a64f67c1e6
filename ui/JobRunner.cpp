#include "ui/JobRunner.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <thread>

#include "platform/GuiThread.h"
#include "platform/Log.h"

namespace ui {

JobRunner::JobRunner(QObject* owner) : owner_(owner) {}

JobRunner::~JobRunner() {
    Close();
}

void JobRunner::List(Entry entry) {
    Prune();
    jobs_.push_back(std::move(entry));
}

void JobRunner::Prune() {
    std::erase_if(jobs_, [](const Entry& e) { return e.ended(); });
}

void JobRunner::Follow(std::function<bool()> ended, std::function<void()> cancel) {
    List(Entry{std::move(ended), std::move(cancel), nullptr});
}

bool JobRunner::Busy() const {
    return std::any_of(jobs_.begin(), jobs_.end(), [](const Entry& e) { return !e.ended(); });
}

void JobRunner::CancelAll() {
    for (const Entry& e : jobs_) {
        if (e.ended()) continue;
        if (e.cancel) {
            try {
                e.cancel();
            } catch (...) {
                VLOG_CAUGHT();
            }
        }
        if (e.thread) e.thread->RequestStop();
    }
}

bool JobRunner::WaitAll(std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    const bool bounded = timeout < std::chrono::hours(24);
    const auto deadline = bounded ? Clock::now() + timeout : Clock::time_point::max();
    const bool serve = QCoreApplication::instance() != nullptr && platform::IsGuiThread();
    // A copy: a queued call served here may list or end a job of this runner.
    const std::vector<Entry> waited = jobs_;
    const auto ended = [&waited] {
        return std::all_of(waited.begin(), waited.end(), [](const Entry& e) { return e.ended(); });
    };
    while (!ended()) {
        if (Clock::now() >= deadline) return false;
        // Only the queued calls (a worker's hand-over, a guarded continuation): input, paint and timers
        // wait for the event loop.
        if (serve) QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Prune();
    return true;
}

void JobRunner::Close() {
    open_.reset();
    CancelAll();
    (void)WaitAll();
    jobs_.clear();
}

}  // namespace ui
