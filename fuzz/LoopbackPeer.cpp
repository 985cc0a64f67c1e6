#include "fuzz/LoopbackPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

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
    Finish();
    if (listen_ >= 0) ::close(listen_);
}

void LoopbackPeer::Serve(std::span<const uint8_t> script) {
    Finish();
    script_.assign(script.begin(), script.end());
    thread_ = std::thread([this] { Run(); });
}

void LoopbackPeer::Finish() {
    if (thread_.joinable()) thread_.join();
}

void LoopbackPeer::Run() {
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
    // The client's request line.
    char c = 0;
    for (int i = 0; i < 4096; ++i) {
        pollfd q{fd, POLLIN, 0};
        if (::poll(&q, 1, left()) <= 0 || ::recv(fd, &c, 1, 0) != 1 || c == '\n') break;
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
