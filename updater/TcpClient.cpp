#include "updater/TcpClient.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace updater {
namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kReadBlock = 65536;

int MillisLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return 0;
    return left > 1000000 ? 1000000 : static_cast<int>(left);
}

}  // namespace

TcpClient::~TcpClient() {
    Close();
}

void TcpClient::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    buffer_.clear();
    start_ = 0;
}

bool TcpClient::WaitFor(short events, Clock::time_point deadline) {
    for (;;) {
        pollfd p{fd_, events, 0};
        const int n = ::poll(&p, 1, MillisLeft(deadline));
        if (n > 0) return true;  // errors and hang-ups show up in the following call
        if (n == 0) return false;
        if (errno != EINTR) return false;
    }
}

bool TcpClient::Connect(const std::string& host, uint16_t port, std::chrono::milliseconds timeout) {
    Close();
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    if (::inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1) return false;

    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return false;
    const auto deadline = Clock::now() + timeout;
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        if (errno != EINPROGRESS && errno != EINTR) {
            Close();
            return false;
        }
        if (!WaitFor(POLLOUT, deadline)) {
            Close();
            return false;
        }
        int err = 0;
        socklen_t len = sizeof err;
        if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) {
            Close();
            return false;
        }
    }
    return true;
}

bool TcpClient::WriteLine(std::string_view text) {
    if (fd_ < 0) return false;
    std::string out(text);
    out += "\r\n";
    const auto deadline = Clock::now() + readTimeout_;
    size_t done = 0;
    while (done < out.size()) {
        // MSG_NOSIGNAL: a peer that has gone away is an error here, not a SIGPIPE that ends the process.
        const ssize_t n = ::send(fd_, out.data() + done, out.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!WaitFor(POLLOUT, deadline)) return false;
        } else {
            return false;
        }
    }
    return true;
}

TcpClient::ReadStatus TcpClient::Fill(Clock::time_point deadline) {
    if (start_ > 0 && start_ == buffer_.size()) {
        buffer_.clear();
        start_ = 0;
    }
    const size_t old = buffer_.size();
    buffer_.resize(old + kReadBlock);
    for (;;) {
        const ssize_t n = ::recv(fd_, buffer_.data() + old, kReadBlock, 0);
        if (n > 0) {
            buffer_.resize(old + static_cast<size_t>(n));
            return ReadStatus::Ok;
        }
        if (n == 0) {
            buffer_.resize(old);
            return ReadStatus::Closed;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (WaitFor(POLLIN, deadline)) continue;
            buffer_.resize(old);
            return ReadStatus::TimedOut;
        }
        buffer_.resize(old);
        return ReadStatus::Error;
    }
}

TcpClient::ReadStatus TcpClient::ReadLine(std::string& line, size_t maxBytes) {
    line.clear();
    if (fd_ < 0) return ReadStatus::Error;
    const auto deadline = Clock::now() + readTimeout_;
    size_t scanned = start_;
    for (;;) {
        const auto begin = buffer_.begin();
        const auto lf = std::find(begin + static_cast<std::ptrdiff_t>(scanned), buffer_.end(), '\n');
        if (lf != buffer_.end()) {
            size_t end = static_cast<size_t>(lf - begin);
            const size_t next = end + 1;
            if (end > start_ && buffer_[end - 1] == '\r') --end;
            if (end - start_ > maxBytes) return ReadStatus::TooLong;
            line.assign(reinterpret_cast<const char*>(buffer_.data() + start_), end - start_);
            start_ = next;
            return ReadStatus::Ok;
        }
        // Room for a CR that may still be followed by the LF.
        if (buffer_.size() - start_ > maxBytes + 1) return ReadStatus::TooLong;
        // Keep the scan position relative to start_ when Fill compacts the buffer.
        const size_t scannedOffset = buffer_.size() - start_;
        if (start_ > 0) {
            buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
            start_ = 0;
        }
        const ReadStatus st = Fill(deadline);
        if (st != ReadStatus::Ok) return st;
        scanned = scannedOffset;
    }
}

TcpClient::ReadStatus TcpClient::ReadExact(std::span<uint8_t> out) {
    if (fd_ < 0) return ReadStatus::Error;
    size_t done = std::min(out.size(), buffer_.size() - start_);
    if (done > 0) {
        std::memcpy(out.data(), buffer_.data() + start_, done);
        start_ += done;
    }
    const auto deadline = Clock::now() + readTimeout_;
    while (done < out.size()) {
        const ssize_t n = ::recv(fd_, out.data() + done, out.size() - done, 0);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n == 0) {
            return ReadStatus::Closed;
        } else if (errno == EINTR) {
            continue;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!WaitFor(POLLIN, deadline)) return ReadStatus::TimedOut;
        } else {
            return ReadStatus::Error;
        }
    }
    return ReadStatus::Ok;
}

}  // namespace updater
