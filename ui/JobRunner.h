#pragma once
// ui::JobRunner: a screen's jobs, from start to the screen's close. A screen keeps one as a member and
// runs every job of its own through it:
//
//   jobs_.Run([record] { Work(*record); }, [this](bool) { Ended(); }, [record] { record->abort = true; });
//   ...
//   ~Screen() { jobs_.Close(); }  // asks each job to stop and waits for it
//
// Run is ui::RunJob (a listed TGeneralThread, the callback on the GUI thread while the owner lives)
// plus what the screen needs of a job later: how to ask it to stop, whether it still runs, and one
// wait at the close. A job that runs on a worker of someone else's (an engine's own thread) is listed
// with Follow. The job's progress is its own record, which a ui::ProgressMonitor shows.
//
// The wait serves the GUI thread's queued calls (a worker blocked in a hand-over finishes) and
// nothing else: no input, paint or timer runs, so a window half destroyed around the screen is not
// re-entered. From Close on, no callback of the runner's jobs runs: the screen may be half gone.
#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Threads.h"
#include "ui/Jobs.h"
#include "ui/Ugeneralthread.h"

namespace ui {

class JobRunner {
  public:
    // owner: the screen; a callback runs only while it exists.
    explicit JobRunner(QObject* owner);
    // Close(): a screen that forgot it still waits for its jobs.
    ~JobRunner();
    JobRunner(const JobRunner&) = delete;
    JobRunner& operator=(const JobRunner&) = delete;

    // Runs task on a listed worker, then done with its result on the GUI thread (as ui::RunJob), unless
    // the owner is gone or the runner closed by then. cancel (may be empty) is how the job is asked to
    // stop: CancelAll and Close call it on the GUI thread. The task must not reach the owner. Throws
    // as TGeneralThread::Start when no thread can be started (nothing is listed then).
    template <class Task, class Done>
    std::shared_ptr<TGeneralThread> Run(Task task, Done done, std::function<void()> cancel = {}) {
        std::weak_ptr<const bool> open = open_;
        auto thread =
            RunJob(owner_.data(), std::move(task), [open, done = std::move(done)](auto result) mutable {
                if (!open.expired()) done(std::move(result));
            });
        List(Entry{[thread] { return thread->Finished(); }, std::move(cancel), thread});
        return thread;
    }

    // Lists a job that runs on a thread the runner did not start: ended tells when it has ended (read
    // on the GUI thread; the job's last write), cancel asks it to stop. Once true, ended must stay
    // true: a record made anew for the next job must not make the last one run again.
    void Follow(std::function<bool()> ended, std::function<void()> cancel);

    // A listed job has not ended yet.
    bool Busy() const;
    // Close has begun: the screen is going (a job's question to the GUI thread is then answered as
    // cancelled).
    bool Closing() const { return open_ == nullptr; }

    // Asks every running job to stop (its cancel, and its worker's stop flag).
    void CancelAll();
    // Waits until every listed job has ended, serving only the GUI thread's queued calls meanwhile
    // (plainly off the GUI thread). false when the time ran out; the jobs still running stay listed.
    bool WaitAll(std::chrono::milliseconds timeout = platform::kWaitForever);
    // The screen is going: no callback runs any more, every job is asked to stop and is waited for.
    void Close();

  private:
    struct Entry {
        std::function<bool()> ended;
        std::function<void()> cancel;
        std::shared_ptr<TGeneralThread> thread;  // null for a followed job
    };
    void List(Entry entry);
    void Prune();

    QPointer<QObject> owner_;
    // Alive while callbacks may run: they hold it weakly, on the GUI thread only.
    std::shared_ptr<const bool> open_ = std::make_shared<const bool>(true);
    std::vector<Entry> jobs_;
};

}  // namespace ui
