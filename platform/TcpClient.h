#pragma once
// A small blocking-style TCP client for line-and-bytes exchanges. Every wait polls in short slices so a
// caller's cancel flag is honoured even when the peer is silent, and a stall limit (no byte moved for
// that long) ends any wait as a failure instead of blocking for ever. A call limit, when set, also
// bounds each read or write call as a whole, so a peer that drips bytes cannot stretch it.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class TcpStatus {
    Ok,
    Cancelled,    // the cancel flag was seen set while waiting
    TimedOut,     // connect time-out, no byte moved within the stall limit, or the call limit passed
    Closed,       // the peer closed the connection before the wait was satisfied
    Failed,       // name resolution, socket or protocol error
    LineTooLong,  // no LF within the line limit
};

struct TcpLimits {
    int connectTimeoutMs = 10000;
    int pollSliceMs = 100;      // how often a wait looks at the cancel flag
    int stallLimitMs = 120000;  // a wait that sees no progress for this long fails
    int callLimitMs = 0;        // when above 0: a whole ReadLine, ReadExact, WriteLine or WriteExact
    // Bytes of a line before its LF; a CR right before the LF does not count.
    size_t maxLineBytes = 64 * 1024;
};

class TcpClient {
  public:
    // cancel may be null; it is only read, never written.
    explicit TcpClient(TcpLimits limits = {}, const std::atomic<bool>* cancel = nullptr);
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;
    ~TcpClient();

    // Resolves host and connects within the connect time-out, trying each address in turn.
    TcpStatus Connect(const std::string& host, uint16_t port);
    // Open and not known to be broken (peer closed, reset, or a failed write).
    bool IsConnected() const;
    void Disconnect();

    // Sends line followed by CR LF.
    TcpStatus WriteLine(std::string_view line);
    // Reads up to LF; the LF and a CR just before it are not part of the result.
    TcpStatus ReadLine(std::string& line);
    TcpStatus WriteExact(std::span<const uint8_t> bytes);
    TcpStatus ReadExact(std::span<uint8_t> bytes);
    // Called on the caller's thread with the count of each part of a ReadExact or WriteExact as it
    // moves, so that a long call can be watched while it lasts. May be empty.
    void SetOnMoved(std::function<void(size_t)> onMoved) { onMoved_ = std::move(onMoved); }

  private:
    // Waits until the socket is readable or writable, in slices, watching cancel, the stall limit and
    // the call limit.
    TcpStatus WaitFor(short events, int64_t& idleMs);
    // Starts the call limit's clock for one public read or write call.
    void StartCall();
    TcpStatus FillBuffer(int64_t& idleMs);
    bool Cancelled() const { return cancel_ != nullptr && cancel_->load(std::memory_order_relaxed); }

    TcpLimits limits_;
    const std::atomic<bool>* cancel_;
    int fd_ = -1;
    bool broken_ = false;
    std::chrono::steady_clock::time_point callDeadline_ = std::chrono::steady_clock::time_point::max();
    std::vector<uint8_t> pending_;  // received but not yet handed out
    std::function<void(size_t)> onMoved_;
    size_t pendingPos_ = 0;
};

}  // namespace platform
