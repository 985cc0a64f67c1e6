#include "shell/base/Ugeneralthread.h"

#include <QCoreApplication>
#include <exception>
#include <vector>

#include "platform/GuiThread.h"
#include "platform/Log.h"

namespace {

thread_local TGeneralThread* t_current = nullptr;

struct Registry {
    std::mutex lock;
    std::vector<std::shared_ptr<TGeneralThread>> threads;
};

Registry& Threads() {
    static Registry registry;
    return registry;
}

// Joins and drops the threads that have ended.
void Prune() {
    std::vector<std::shared_ptr<TGeneralThread>> ended;
    {
        std::lock_guard lk(Threads().lock);
        auto& all = Threads().threads;
        for (auto it = all.begin(); it != all.end();) {
            if ((*it)->Finished()) {
                ended.push_back(std::move(*it));
                it = all.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& t : ended) (void)t->Wait(std::chrono::milliseconds(0));
}

}  // namespace

bool WaitServingGui(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const bool serve = platform::IsGuiThread() && QCoreApplication::instance() != nullptr;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        if (serve) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

TGeneralThread::TGeneralThread(Procedure procedure) : procedure_(std::move(procedure)) {}

std::shared_ptr<TGeneralThread> TGeneralThread::Start(Procedure procedure) {
    Prune();
    std::shared_ptr<TGeneralThread> t(new TGeneralThread(std::move(procedure)));
    // The thread uses the object only; the list keeps it alive until it has been joined. It is listed
    // only once thread_ is set, so no one joins a half-made thread.
    std::lock_guard lk(Threads().lock);
    t->thread_ = std::thread([raw = t.get()] { raw->Run(); });
    Threads().threads.push_back(t);
    return t;
}

void TGeneralThread::Run() {
    t_current = this;
    try {
        procedure_();
    } catch (const std::exception& e) {
        VLOG_CAUGHT();
        std::lock_guard lk(lock_);
        error_ = QString::fromUtf8(e.what());
        failed_ = true;
    } catch (...) {
        VLOG_CAUGHT();
        std::lock_guard lk(lock_);
        error_ = QStringLiteral("unknown error");
        failed_ = true;
    }
    t_current = nullptr;
    {
        std::lock_guard lk(lock_);
        finished_ = true;
    }
    wake_.notify_all();
}

TGeneralThread::~TGeneralThread() {
    RequestStop();
    std::lock_guard lk(joinLock_);
    if (thread_.joinable()) {
        if (thread_.get_id() == std::this_thread::get_id()) {
            thread_.detach();
        } else {
            thread_.join();
        }
    }
}

TGeneralThread* TGeneralThread::Current() {
    return t_current;
}

bool TGeneralThread::StopRequestedHere() {
    return t_current != nullptr && t_current->StopRequested();
}

bool TGeneralThread::SleepHere(int ms) {
    if (t_current == nullptr) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return true;
    }
    return t_current->Sleep(ms);
}

void TGeneralThread::RequestStop() {
    {
        std::lock_guard lk(lock_);
        stop_ = true;
    }
    wake_.notify_all();
}

bool TGeneralThread::Sleep(int ms) {
    std::unique_lock lk(lock_);
    wake_.wait_for(lk, std::chrono::milliseconds(ms), [this] { return stop_.load(); });
    return !stop_.load();
}

QString TGeneralThread::Error() const {
    std::lock_guard lk(lock_);
    return error_;
}

bool TGeneralThread::Wait(std::chrono::milliseconds timeout) {
    if (thread_.get_id() == std::this_thread::get_id()) return false;
    if (!WaitServingGui([this] { return Finished(); }, timeout)) return false;
    std::lock_guard lk(joinLock_);
    if (thread_.joinable()) thread_.join();
    return true;
}

void TGeneralThread::RequestStopAll() {
    std::lock_guard lk(Threads().lock);
    for (auto& t : Threads().threads) t->RequestStop();
}

bool TGeneralThread::WaitAll(std::chrono::milliseconds timeout) {
    const bool ended = WaitServingGui(
        [] {
            std::lock_guard lk(Threads().lock);
            for (auto& t : Threads().threads)
                if (!t->Finished()) return false;
            return true;
        },
        timeout);
    Prune();
    return ended;
}

size_t TGeneralThread::RunningCount() {
    std::lock_guard lk(Threads().lock);
    size_t n = 0;
    for (auto& t : Threads().threads)
        if (!t->Finished()) ++n;
    return n;
}
