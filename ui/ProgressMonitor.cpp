#include "ui/ProgressMonitor.h"

#include <QTimer>
#include <utility>

#include "ui/ProgressOverlay.h"
#include "ui/Ulang.h"

namespace ui {

ProgressMonitor::ProgressMonitor(QObject* parent, std::function<ProgressOverlay*()> overlay, Reader read,
                                 int periodMs)
    : QObject(parent), timer_(new QTimer(this)), overlay_(std::move(overlay)), read_(std::move(read)) {
    setObjectName("progressMonitor");
    timer_->setObjectName("tmrMonitor");
    timer_->setInterval(periodMs);
    connect(timer_, &QTimer::timeout, this, &ProgressMonitor::Tick);
}

ProgressMonitor::ProgressMonitor(QObject* parent, Shower show, Reader read, int periodMs)
    : ProgressMonitor(parent, std::function<ProgressOverlay*()>{}, std::move(read), periodMs) {
    show_ = std::move(show);
}

void ProgressMonitor::Start(std::function<void()> onDone) {
    onDone_ = std::move(onDone);
    timer_->start();
}

void ProgressMonitor::Stop() {
    timer_->stop();
}

bool ProgressMonitor::Active() const {
    return timer_->isActive();
}

int ProgressMonitor::PeriodMs() const {
    return timer_->interval();
}

void ProgressMonitor::Tick() {
    ProgressReading reading;
    if (read_) read_(reading);
    if (ProgressOverlay* overlay = overlay_ ? overlay_() : nullptr) Show(*overlay, reading);
    if (show_) show_(reading);
    emit ticked();
    if (reading.done && timer_->isActive()) {
        timer_->stop();
        // Taken first: the end step may start the next job (and a new end step).
        if (auto done = std::exchange(onDone_, {})) done();
    }
}

void ProgressMonitor::Show(ProgressOverlay& overlay, const ProgressReading& reading) {
    if (reading.showCounts) overlay.SetCountShown(*reading.showCounts);
    if (reading.titleKey) overlay.SetTitle(lang::Translate(*reading.titleKey));
    if (reading.item) overlay.SetItem(*reading.item);
    if (reading.percent) overlay.SetPercent(*reading.percent);
    if (reading.showCounts.value_or(false)) overlay.SetCount(reading.current, reading.total);
}

}  // namespace ui
