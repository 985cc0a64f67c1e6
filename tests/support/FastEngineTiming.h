#pragma once
// The chat engine's timing that tests run it with: every loop passes each 40 ms and the start waits
// in 5 ms steps, so that what the service holds reaches the engine in a few passes. now, when given,
// is the engine's clock (a test moves it to place notices in time).
#include <chrono>
#include <functional>
#include <utility>

#include "messaging/EngineThreads.h"

namespace testsupport {

inline chatengine::EngineTiming FastEngineTiming(std::function<double()> now = {}) {
    using namespace std::chrono_literals;
    chatengine::EngineTiming t;
    t.contactsPeriod = 40ms;
    t.messagesPeriod = 40ms;
    t.notificationsPeriod = 40ms;
    t.statusPeriod = 40ms;
    t.typingSweep = 40ms;
    t.readyPoll = 5ms;
    t.now = std::move(now);
    return t;
}

}  // namespace testsupport
