#include "ui/Ugeneralthread.h"

#include <exception>
#include <thread>

#include "platform/Log.h"

namespace {

thread_local TGeneralThread* t_current = nullptr;

}  // namespace

TGeneralThread::TGeneralThread(Procedure procedure) : procedure_(std::move(procedure)) {}

std::shared_ptr<TGeneralThread> TGeneralThread::Start(Procedure procedure) {
    std::shared_ptr<TGeneralThread> t(new TGeneralThread(std::move(procedure)));
    // The thread holds its object until the procedure has ended; the handle is set before the caller
    // (or anyone) can join it.
    t->thread_ = platform::Thread::Start(
        kThreadName, [t] { t->Run(); }, [stop = t->stop_] { stop->Set(); });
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
    finished_ = true;
}

TGeneralThread::~TGeneralThread() {
    RequestStop();
    (void)thread_.Join(platform::JoinWait::ServingGui);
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

QString TGeneralThread::Error() const {
    std::lock_guard lk(lock_);
    return error_;
}

bool TGeneralThread::Wait(std::chrono::milliseconds timeout) {
    return thread_.Join(platform::JoinWait::ServingGui, timeout);
}

void TGeneralThread::RequestStopAll() {
    platform::RequestStopAllThreads(kThreadName);
}

bool TGeneralThread::WaitAll(std::chrono::milliseconds timeout) {
    return platform::WaitForAllThreads(timeout, kThreadName).empty();
}

size_t TGeneralThread::RunningCount() {
    return platform::RunningThreads(kThreadName).size();
}
