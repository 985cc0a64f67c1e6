#pragma once
// ui::ProgressMonitor: the one monitor of a long job. While a job runs it reads the job's progress
// record every 30 ms (or the period the screen gives) on the GUI thread and shows it on a progress
// overlay, or through the screen's own shower where the screen draws its progress elsewhere; when a
// reading says the job is done it stops and runs the screen's end step. The record stays the job's own (the
// atomics and guarded texts its worker writes): the screen hands a reader that copies what the overlay should
// show into a ProgressReading, so this helper knows no engine's record.
//
//   monitor_ = new ui::ProgressMonitor(this, [this] { return &host_.Progress(); },
//                                      [this](ui::ProgressReading& r) { r.percent = job_->percent.load(); });
//   monitor_->Start([this] { JobEnded(); });
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class ProgressOverlay;
class QTimer;

namespace ui {

// One look at a job's record. What is left empty the overlay keeps as it shows it.
struct ProgressReading {
    std::optional<QString> titleKey;  // a language key, shown translated
    std::optional<QString> item;      // the item in hand, shown safe and elided
    std::optional<int> percent;       // of the item in hand
    std::optional<bool> showCounts;   // the "current / total" block shown or hidden
    int current = 0;                  // read when showCounts is true
    int total = 0;
    bool done = false;  // the job's last write: the running monitor stops and runs its end step
};

class ProgressMonitor : public QObject {
    Q_OBJECT
  public:
    using Reader = std::function<void(ProgressReading&)>;
    using Shower = std::function<void(const ProgressReading&)>;
    static constexpr int kPeriodMs = 30;

    // overlay: where the readings go, asked at each pass (null: nothing is shown). read: fills a
    // reading from the job's record; it may branch on which job runs. periodMs: between two passes.
    // Made stopped.
    ProgressMonitor(QObject* parent, std::function<ProgressOverlay*()> overlay, Reader read,
                    int periodMs = kPeriodMs);
    // For a screen whose progress is not a ProgressOverlay: show gets each pass's reading.
    ProgressMonitor(QObject* parent, Shower show, Reader read, int periodMs = kPeriodMs);

    // Polls every period from now on; onDone (may be empty) runs once a reading says done, after the
    // monitor has stopped. A second Start replaces the end step.
    void Start(std::function<void()> onDone = {});
    void Stop();
    bool Active() const;
    int PeriodMs() const;
    // One pass now: reads and shows. Only a running monitor ends on done (tests and a screen that wants
    // the overlay current at once call it).
    void Tick();

    // Shows a reading on an overlay (what a pass does).
    static void Show(ProgressOverlay& overlay, const ProgressReading& reading);

  signals:
    // After each pass, the overlay showing it.
    void ticked();

  private:
    QTimer* timer_;
    std::function<ProgressOverlay*()> overlay_;
    Shower show_;
    Reader read_;
    std::function<void()> onDone_;
};

}  // namespace ui
