#include "platform/TcpClient.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

int64_t MsSince(SteadyClock::time_point t0) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - t0).count();
}

constexpr size_t kReadSlice = 64 * 1024;

}  // namespace

TcpClient::TcpClient(TcpLimits limits, const std::atomic<bool>* cancel) : limits_(limits), cancel_(cancel) {
    limits_.pollSliceMs = std::max(limits_.pollSliceMs, 1);
    limits_.stallLimitMs = std::max(limits_.stallLimitMs, 1);
    limits_.connectTimeoutMs = std::max(limits_.connectTimeoutMs, 1);
}

TcpClient::~TcpClient() {
    Disconnect();
}

bool TcpClient::IsConnected() const {
    return fd_ >= 0 && !broken_;
}

void TcpClient::Disconnect() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    broken_ = false;
    pending_.clear();
    pendingPos_ = 0;
}

TcpStatus TcpClient::Connect(const std::string& host, uint16_t port) {
    Disconnect();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || found == nullptr) {
        return TcpStatus::Failed;
    }
    const auto start = SteadyClock::now();
    TcpStatus result = TcpStatus::Failed;
    for (addrinfo* ai = found; ai != nullptr; ai = ai->ai_next) {
        const int fd =
            ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
        if (fd < 0) continue;
        bool connected = ::connect(fd, ai->ai_addr, ai->ai_addrlen) == 0;
        if (!connected && errno == EINPROGRESS) {
            for (;;) {
                if (Cancelled()) {
                    result = TcpStatus::Cancelled;
                    break;
                }
                const int64_t left = limits_.connectTimeoutMs - MsSince(start);
                if (left <= 0) {
                    result = TcpStatus::TimedOut;
                    break;
                }
                pollfd p{fd, POLLOUT, 0};
                const int r = ::poll(&p, 1, static_cast<int>(std::min<int64_t>(left, limits_.pollSliceMs)));
                if (r < 0 && errno != EINTR) break;
                if (r > 0) {
                    int err = 0;
                    socklen_t len = sizeof err;
                    connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
                    break;
                }
            }
        }
        if (connected) {
            const int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            fd_ = fd;
            result = TcpStatus::Ok;
            break;
        }
        ::close(fd);
        if (result == TcpStatus::Cancelled || result == TcpStatus::TimedOut) break;
    }
    ::freeaddrinfo(found);
    return result;
}

void TcpClient::StartCall() {
    callDeadline_ = limits_.callLimitMs > 0
                        ? SteadyClock::now() + std::chrono::milliseconds(limits_.callLimitMs)
                        : SteadyClock::time_point::max();
}

TcpStatus TcpClient::WaitFor(short events, int64_t& idleMs) {
    for (;;) {
        if (fd_ < 0 || broken_) return TcpStatus::Closed;
        if (Cancelled()) return TcpStatus::Cancelled;
        if (idleMs >= limits_.stallLimitMs) return TcpStatus::TimedOut;
        const auto t0 = SteadyClock::now();
        int64_t callLeft = limits_.stallLimitMs;
        if (callDeadline_ != SteadyClock::time_point::max()) {
            callLeft = std::chrono::duration_cast<std::chrono::milliseconds>(callDeadline_ - t0).count();
            if (callLeft <= 0) return TcpStatus::TimedOut;
        }
        pollfd p{fd_, events, 0};
        const int slice = static_cast<int>(
            std::min<int64_t>({int64_t{limits_.pollSliceMs}, limits_.stallLimitMs - idleMs, callLeft}));
        const int r = ::poll(&p, 1, slice);
        idleMs += MsSince(t0);
        if (r < 0) {
            if (errno == EINTR) continue;
            broken_ = true;
            return TcpStatus::Failed;
        }
        // Errors and hang-ups are reported by the recv/send that follows.
        if (r > 0) return TcpStatus::Ok;
    }
}

TcpStatus TcpClient::FillBuffer(int64_t& idleMs) {
    if (pendingPos_ == pending_.size()) {
        pending_.clear();
        pendingPos_ = 0;
    }
    for (;;) {
        const TcpStatus w = WaitFor(POLLIN, idleMs);
        if (w != TcpStatus::Ok) return w;
        const size_t had = pending_.size();
        pending_.resize(had + kReadSlice);
        const ssize_t n = ::recv(fd_, pending_.data() + had, kReadSlice, 0);
        pending_.resize(had + static_cast<size_t>(std::max<ssize_t>(n, 0)));
        if (n > 0) {
            idleMs = 0;
            return TcpStatus::Ok;
        }
        if (n == 0) {
            broken_ = true;
            return TcpStatus::Closed;
        }
        if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
        broken_ = true;
        return TcpStatus::Closed;
    }
}

TcpStatus TcpClient::WriteExact(std::span<const uint8_t> bytes) {
    if (!IsConnected()) return TcpStatus::Closed;
    StartCall();
    int64_t idleMs = 0;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<size_t>(n);
            idleMs = 0;
            if (onMoved_) onMoved_(static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EINTR)) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const TcpStatus w = WaitFor(POLLOUT, idleMs);
            if (w != TcpStatus::Ok) return w;
            continue;
        }
        broken_ = true;
        return TcpStatus::Closed;
    }
    return TcpStatus::Ok;
}

TcpStatus TcpClient::WriteLine(std::string_view line) {
    std::string framed;
    framed.reserve(line.size() + 2);
    framed.append(line);
    framed.append("\r\n");
    return WriteExact({reinterpret_cast<const uint8_t*>(framed.data()), framed.size()});
}

TcpStatus TcpClient::ReadLine(std::string& line) {
    line.clear();
    if (fd_ < 0) return TcpStatus::Closed;
    StartCall();
    int64_t idleMs = 0;
    size_t scanned = pendingPos_;
    for (;;) {
        const auto begin = pending_.begin() + static_cast<std::ptrdiff_t>(pendingPos_);
        const auto from = pending_.begin() + static_cast<std::ptrdiff_t>(scanned);
        const auto lf = std::find(from, pending_.end(), uint8_t{'\n'});
        if (lf != pending_.end()) {
            size_t length = static_cast<size_t>(lf - begin);
            if (length > 0 && *(lf - 1) == '\r') --length;
            if (length > limits_.maxLineBytes) return TcpStatus::LineTooLong;
            line.assign(begin, lf);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            pendingPos_ = static_cast<size_t>(lf - pending_.begin()) + 1;
            return TcpStatus::Ok;
        }
        // Room for a CR that may still be followed by its LF.
        if (pending_.size() - pendingPos_ > limits_.maxLineBytes + 1) return TcpStatus::LineTooLong;
        // Keep only the unread tail so the buffer never grows past one line plus one read.
        if (pendingPos_ > 0) {
            pending_.erase(pending_.begin(), begin);
            pendingPos_ = 0;
        }
        scanned = pending_.size();
        const TcpStatus f = FillBuffer(idleMs);
        if (f != TcpStatus::Ok) return f;
    }
}

TcpStatus TcpClient::ReadExact(std::span<uint8_t> bytes) {
    size_t done = 0;
    const size_t buffered = std::min(bytes.size(), pending_.size() - pendingPos_);
    if (buffered > 0) {
        std::memcpy(bytes.data(), pending_.data() + pendingPos_, buffered);
        pendingPos_ += buffered;
        done = buffered;
        if (onMoved_) onMoved_(buffered);
    }
    if (done == bytes.size()) return TcpStatus::Ok;
    if (fd_ < 0) return TcpStatus::Closed;
    StartCall();
    int64_t idleMs = 0;
    // What has arrived is taken at once; the wait (with its cancel and time checks) comes only when
    // nothing has.
    while (done < bytes.size()) {
        if (Cancelled()) return TcpStatus::Cancelled;
        const ssize_t n = ::recv(fd_, bytes.data() + done, bytes.size() - done, MSG_DONTWAIT);
        if (n > 0) {
            done += static_cast<size_t>(n);
            idleMs = 0;
            if (onMoved_) onMoved_(static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const TcpStatus w = WaitFor(POLLIN, idleMs);
            if (w != TcpStatus::Ok) return w;
            continue;
        }
        broken_ = true;
        return TcpStatus::Closed;
    }
    return TcpStatus::Ok;
}

}  // namespace platform
