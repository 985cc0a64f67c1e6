#include "messaging/EngineThreads.h"

#include <pthread.h>
#include <QCoreApplication>
#include <QEventLoop>

#include "platform/DayCount.h"
#include "platform/GuiThread.h"
#include "platform/Log.h"

namespace chatengine {

double EngineTiming::Now() const {
    return now ? now() : platform::NowDayCount();
}

bool StopSignal::SleepFor(std::chrono::milliseconds d) {
    std::unique_lock lk(mu_);
    cv_.wait_for(lk, d, [&] { return stop_.load() || woken_; });
    woken_ = false;
    return !stop_.load();
}

void StopSignal::Wake() {
    {
        std::lock_guard lk(mu_);
        woken_ = true;
    }
    cv_.notify_all();
}

void StopSignal::RequestStop() {
    {
        std::lock_guard lk(mu_);
        stop_ = true;
    }
    cv_.notify_all();
}

void NameEngineThread() noexcept {
    pthread_setname_np(pthread_self(), "chat-engine");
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

void JoinServingGui(std::thread& t, const std::atomic<bool>& finished) {
    if (!t.joinable()) return;
    if (t.get_id() == std::this_thread::get_id()) {
        t.detach();  // a loop stopping itself from its own pass: it ends when the pass returns
        return;
    }
    if (QCoreApplication::instance() != nullptr && platform::IsGuiThread()) {
        while (!finished.load()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    t.join();
}

LoopThread::~LoopThread() {
    Stop();
}

void LoopThread::Start(std::function<void()> pass, std::chrono::milliseconds period, bool initialWait) {
    finished_ = false;
    thread_ = std::thread([this, pass = std::move(pass), period, initialWait] {
        NameEngineThread();
        if (!initialWait || signal_.SleepFor(period)) {
            while (!signal_.StopRequested()) {
                RunGuarded(pass);
                passes_.fetch_add(1);
                if (!signal_.SleepFor(period)) break;
            }
        }
        finished_ = true;
    });
}

void LoopThread::Stop() {
    signal_.RequestStop();
    JoinServingGui(thread_, finished_);
}

SerialWorker::SerialWorker() : thread_([this] { Run(); }) {}

SerialWorker::~SerialWorker() {
    Stop();
}

void SerialWorker::Post(std::function<void()> job) {
    {
        std::lock_guard lk(mu_);
        if (stop_) return;
        jobs_.push_back(std::move(job));
    }
    cv_.notify_one();
}

void SerialWorker::RequestStop() {
    {
        std::lock_guard lk(mu_);
        stop_ = true;
        jobs_.clear();
    }
    cv_.notify_all();
}

void SerialWorker::Stop() {
    RequestStop();
    JoinServingGui(thread_, finished_);
}

void SerialWorker::Run() {
    NameEngineThread();
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lk(mu_);
            cv_.wait(lk, [&] { return stop_.load() || !jobs_.empty(); });
            if (stop_) break;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        RunGuarded(job);
    }
    finished_ = true;
}

}  // namespace chatengine
