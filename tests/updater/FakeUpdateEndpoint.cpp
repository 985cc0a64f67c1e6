#include "tests/updater/FakeUpdateEndpoint.h"

#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace updatertest {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kSessionLimit = std::chrono::seconds(20);
constexpr size_t kChunk = 64000;

int ListenLoopback(uint16_t& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot listen on loopback");
    }
    port = ntohs(addr.sin_port);
    return fd;
}

// Waits for one of events on fd in 50 ms steps, until the deadline or the stop flag.
bool WaitFd(int fd, short events, Clock::time_point deadline, const std::atomic<bool>& stop) {
    while (!stop && Clock::now() < deadline) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, 50);
        if (n > 0) return true;
        if (n < 0 && errno != EINTR) return false;
    }
    return false;
}

size_t CountLines(const std::string& s) {
    return static_cast<size_t>(std::count(s.begin(), s.end(), '\n'));
}

}  // namespace

uint16_t ClosedPort() {
    uint16_t port = 0;
    const int fd = ListenLoopback(port);
    ::close(fd);
    return port;
}

FakeUpdateEndpoint::FakeUpdateEndpoint(EndpointScript script) : script_(std::move(script)) {
    listenFd_ = ListenLoopback(port_);
    thread_ = std::thread([this] { Serve(); });
}

FakeUpdateEndpoint::~FakeUpdateEndpoint() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    stopCv_.notify_all();
    if (thread_.joinable()) thread_.join();
    ::close(listenFd_);
}

std::string FakeUpdateEndpoint::Received() {
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(mutex_);
    return received_;
}

void FakeUpdateEndpoint::WaitForStop() {
    std::unique_lock lock(mutex_);
    stopCv_.wait_for(lock, kSessionLimit, [this] { return stop_.load(); });
}

// Reads what the client sends until it has sent `lines` lines in all.
bool FakeUpdateEndpoint::ReadUntilLines(int fd, size_t lines) {
    const auto deadline = Clock::now() + kSessionLimit;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (CountLines(received_) >= lines) return true;
        }
        if (!WaitFd(fd, POLLIN, deadline, stop_)) return false;
        char buf[4096];
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return false;
        std::lock_guard lock(mutex_);
        received_.append(buf, static_cast<size_t>(n));
    }
}

void FakeUpdateEndpoint::Drain(int fd) {
    while (ReadUntilLines(fd, std::numeric_limits<size_t>::max())) {
    }
}

bool FakeUpdateEndpoint::SendAll(int fd, const uint8_t* data, size_t n) {
    const auto deadline = Clock::now() + kSessionLimit;
    size_t done = 0;
    while (done < n) {
        if (!WaitFd(fd, POLLOUT, deadline, stop_)) return false;
        const ssize_t k = ::send(fd, data + done, n - done, MSG_NOSIGNAL);
        if (k <= 0) return false;
        done += static_cast<size_t>(k);
    }
    return true;
}

void FakeUpdateEndpoint::Serve() {
    if (!WaitFd(listenFd_, POLLIN, Clock::now() + kSessionLimit, stop_)) return;
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;

    const auto& s = script_;
    const size_t toSend = std::min(s.sendOnly, s.payload.size());
    bool ok = ReadUntilLines(fd, 1);
    if (ok && s.stallBeforeReply) {
        WaitForStop();
        ok = false;
    }
    if (ok && !s.paced) {
        std::vector<uint8_t> all(s.reply.begin(), s.reply.end());
        all.insert(all.end(), s.payload.begin(), s.payload.begin() + static_cast<std::ptrdiff_t>(toSend));
        if (toSend == s.payload.size()) all.insert(all.end(), s.trailer.begin(), s.trailer.end());
        if (s.dripEveryMs > 0) {
            const auto deadline = Clock::now() + kSessionLimit;
            for (size_t i = 0; ok && i < all.size() && !stop_ && Clock::now() < deadline; ++i) {
                ok = SendAll(fd, all.data() + i, 1);
                std::this_thread::sleep_for(std::chrono::milliseconds(s.dripEveryMs));
            }
        } else {
            ok = SendAll(fd, all.data(), all.size());
        }
    } else if (ok) {
        ok = SendAll(fd, reinterpret_cast<const uint8_t*>(s.reply.data()), s.reply.size()) &&
             ReadUntilLines(fd, 3);
        size_t sent = 0;
        size_t lines = 3;
        while (ok && sent < toSend) {
            const size_t n = std::min({kChunk, toSend - sent, kChunk - sent % kChunk});
            ok = SendAll(fd, s.payload.data() + sent, n);
            sent += n;
            if (ok && sent % kChunk == 0 && sent < toSend) ok = ReadUntilLines(fd, ++lines);
        }
    }
    if (ok && s.stallAfterSending) WaitForStop();
    ::shutdown(fd, SHUT_WR);
    Drain(fd);
    ::close(fd);
}

}  // namespace updatertest
