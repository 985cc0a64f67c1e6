#pragma once
// Where the tests reach the local file channel: this machine, short time-outs, quick polls.
#include <cstdint>

#include "data/FileChannel.h"

namespace testsupport {

inline filechannel::Endpoint LoopbackEndpoint(uint16_t port, int stallLimitMs = 5000) {
    filechannel::Endpoint e;
    e.host = "127.0.0.1";
    e.port = port;
    e.limits.connectTimeoutMs = 2000;
    e.limits.pollSliceMs = 10;
    e.limits.stallLimitMs = stallLimitMs;
    return e;
}

}  // namespace testsupport
