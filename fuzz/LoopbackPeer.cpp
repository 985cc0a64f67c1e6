#include "fuzz/LoopbackPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "fuzz/FuzzSupport.h"

namespace fuzzsupport {

namespace {
constexpr int kAcceptWaitMs = 5000;
constexpr int kDrainMs = 3000;
}  // namespace

LoopbackPeer::LoopbackPeer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    Check(listen_ >= 0, "socket");
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    Check(::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0, "bind to loopback");
    Check(::listen(listen_, 4) == 0, "listen");
    socklen_t len = sizeof a;
    Check(::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) == 0, "getsockname");
    port_ = ntohs(a.sin_port);
}

LoopbackPeer::~LoopbackPeer() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        stop_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
    if (listen_ >= 0) ::close(listen_);
}

void LoopbackPeer::Serve(std::span<const uint8_t> script) {
    Finish();
    std::lock_guard<std::mutex> guard(lock_);
    script_.assign(script.begin(), script.end());
    pending_ = true;
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    changed_.notify_all();
}

void LoopbackPeer::Finish() {
    std::unique_lock<std::mutex> lk(lock_);
    changed_.wait(lk, [this] { return !pending_; });
}

void LoopbackPeer::Run() {
    std::unique_lock<std::mutex> lk(lock_);
    for (;;) {
        changed_.wait(lk, [this] { return pending_ || stop_; });
        if (stop_) return;
        // Serve() and Finish() leave script_ alone while an exchange is pending.
        lk.unlock();
        Exchange();
        lk.lock();
        pending_ = false;
        changed_.notify_all();
    }
}

void LoopbackPeer::Exchange() {
    pollfd p{listen_, POLLIN, 0};
    if (::poll(&p, 1, kAcceptWaitMs) <= 0) return;  // the client never came: nothing to serve
    const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDrainMs);
    auto left = [&] {
        return static_cast<int>(std::max<int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(
                                                         deadline - std::chrono::steady_clock::now())
                                                         .count()));
    };
    // The client's request line (up to 4,096 bytes); what follows it is read with the rest below.
    char line[4096];
    for (size_t got = 0; got < sizeof line;) {
        pollfd q{fd, POLLIN, 0};
        if (::poll(&q, 1, left()) <= 0) break;
        const ssize_t n = ::recv(fd, line + got, sizeof line - got, 0);
        if (n <= 0 || std::memchr(line + got, '\n', static_cast<size_t>(n)) != nullptr) break;
        got += static_cast<size_t>(n);
    }
    size_t sent = 0;
    while (sent < script_.size()) {
        pollfd q{fd, POLLOUT, 0};
        if (::poll(&q, 1, left()) <= 0) break;
        const ssize_t n = ::send(fd, script_.data() + sent, script_.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    ::shutdown(fd, SHUT_WR);
    char sink[4096];
    for (;;) {
        pollfd q{fd, POLLIN, 0};
        if (::poll(&q, 1, left()) <= 0) break;
        if (::recv(fd, sink, sizeof sink, 0) <= 0) break;
    }
    ::close(fd);
}

}  // namespace fuzzsupport
