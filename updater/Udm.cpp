#include "updater/Udm.h"

#include <utility>

namespace updater {
namespace {

platform::TcpLimits LimitsFor(const UpdaterSetup& setup) {
    platform::TcpLimits limits;
    limits.connectTimeoutMs = static_cast<int>(setup.connectTimeout.count());
    limits.stallLimitMs = static_cast<int>(setup.readTimeout.count());
    limits.callLimitMs = static_cast<int>(setup.readTimeout.count());
    // Nothing cancels the updater's waits, so the slices only need to be short enough for the limits.
    limits.pollSliceMs = 1000;
    limits.maxLineBytes = kMaxReplyLine;
    return limits;
}

}  // namespace

Tdm::Tdm(UpdaterSetup setup) : client(LimitsFor(setup)), setup_(std::move(setup)) {}

}  // namespace updater
