#pragma once
// Turning the event loop from a test's or a bench program's own thread, which is the GUI thread:
// the workers' hand-overs to the GUI thread run while it waits.
#include <chrono>
#include <functional>

namespace testsupport {

// Runs queued calls and events until pred holds or the limit passes; pred's last answer.
bool PumpUntil(const std::function<bool()>& pred, std::chrono::milliseconds limit = std::chrono::seconds(15));
// Runs them for d.
void PumpFor(std::chrono::milliseconds d);

}  // namespace testsupport
