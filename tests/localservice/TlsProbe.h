#pragma once
// Hand-made clients of the local service's ports for the flood and strictness tests: a TLS client on
// a blocking socket (requests written byte for byte), and plain connections for the file channel.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>

namespace tlsprobe {

inline int Connect(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

// True once the peer has closed the connection (within limit); what it sent meanwhile is dropped.
inline bool ClosedByPeer(int fd, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        pollfd pf{fd, POLLIN | POLLRDHUP, 0};
        if (::poll(&pf, 1, 50) > 0) {
            char buf[16384];
            const ssize_t r = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
            if (r == 0 || (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) return true;
        }
    }
    return false;
}

class TlsClient {
  public:
    // ciphers: a TLS 1.2 suite list the client offers alone ("" for the defaults).
    explicit TlsClient(int port, const char* ciphers = "") : ctx_(SSL_CTX_new(TLS_client_method())) {
        fd_ = Connect(port);
        if (fd_ < 0 || !ctx_) return;
        if (*ciphers) {
            SSL_CTX_set_max_proto_version(ctx_, TLS1_2_VERSION);
            SSL_CTX_set_cipher_list(ctx_, ciphers);
        }
        timeval tv{10, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
        ssl_ = SSL_new(ctx_);
        SSL_set_fd(ssl_, fd_);
        ok_ = SSL_connect(ssl_) == 1;
    }
    ~TlsClient() {
        if (ssl_) SSL_free(ssl_);
        if (fd_ >= 0) ::close(fd_);
        SSL_CTX_free(ctx_);
    }
    TlsClient(const TlsClient&) = delete;
    TlsClient& operator=(const TlsClient&) = delete;

    bool ok() const { return ok_; }
    int fd() const { return fd_; }
    bool Send(const std::string& data) {
        size_t done = 0;
        while (done < data.size()) {
            const int n = SSL_write(ssl_, data.data() + done, static_cast<int>(data.size() - done));
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }
    // The status of the next reply (0 when none came), its body read by Content-Length.
    int ReadReply(std::string* body = nullptr) {
        char buf[16384];
        size_t headEnd;
        while ((headEnd = in_.find("\r\n\r\n")) == std::string::npos) {
            const int n = SSL_read(ssl_, buf, sizeof buf);
            if (n <= 0) return 0;
            in_.append(buf, static_cast<size_t>(n));
        }
        const int status = std::atoi(in_.c_str() + 9);
        const size_t cl = in_.find("Content-Length: ");
        const size_t length = cl == std::string::npos || cl > headEnd ? 0 : std::stoul(in_.substr(cl + 16));
        in_.erase(0, headEnd + 4);
        while (in_.size() < length) {
            const int n = SSL_read(ssl_, buf, sizeof buf);
            if (n <= 0) break;
            in_.append(buf, static_cast<size_t>(n));
        }
        if (body) *body = in_.substr(0, length);
        in_.erase(0, std::min(length, in_.size()));
        return status;
    }

    // Whether the peer ended the session with a TLS close (not with the connection alone); what
    // comes before it is dropped.
    bool ClosedWithTls() {
        char buf[16384];
        int n;
        while ((n = SSL_read(ssl_, buf, sizeof buf)) > 0) {
        }
        return SSL_get_error(ssl_, n) == SSL_ERROR_ZERO_RETURN;
    }

  private:
    SSL_CTX* ctx_;
    SSL* ssl_ = nullptr;
    int fd_ = -1;
    bool ok_ = false;
    std::string in_;
};

inline std::string PostHead(const std::string& method, size_t length) {
    return "POST /" + method +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(length) + "\r\n\r\n";
}

}  // namespace tlsprobe
