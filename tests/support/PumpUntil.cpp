#include "tests/support/PumpUntil.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <thread>

namespace testsupport {

bool PumpUntil(const std::function<bool()>& pred, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return pred();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // A short sleep: the workers get the locks the GUI thread would otherwise hold in a spin.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void PumpFor(std::chrono::milliseconds d) {
    (void)PumpUntil([] { return false; }, d);
}

}  // namespace testsupport
