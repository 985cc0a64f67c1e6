#include "localservice/HttpsServer.h"

#include <arpa/inet.h>
#include <malloc.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace localservice {
namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kReadPiece = 16 * 1024;
constexpr size_t kMaxChunkLine = 1024;
constexpr int kAcceptsPerPass = 64;
constexpr size_t kSharePerPass = 256 * 1024;

const char* Reason(int status) {
    switch (status) {
        case 100:
            return "Continue";
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 303:
            return "See Other";
        case 307:
            return "Temporary Redirect";
        case 308:
            return "Permanent Redirect";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 408:
            return "Request Timeout";
        case 411:
            return "Length Required";
        case 413:
            return "Payload Too Large";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

std::string Lower(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

std::string DecodePath(const std::string& target) {
    const std::string path = target.substr(0, target.find('?'));
    std::string out;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '%' && i + 2 < path.size() && HexDigit(path[i + 1]) >= 0 &&
            HexDigit(path[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexDigit(path[i + 1]) * 16 + HexDigit(path[i + 2])));
            i += 2;
        } else {
            out.push_back(path[i]);
        }
    }
    return out;
}

// A decimal length; nullopt for anything else or one past max.
std::optional<size_t> Decimal(const std::string& text, size_t max) {
    if (text.empty() || text.size() > 19) return std::nullopt;
    size_t v = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9') return std::nullopt;
        v = v * 10 + static_cast<size_t>(ch - '0');
    }
    if (v > max) return std::nullopt;
    return v;
}

std::string ReplyHead(int status, const std::string& type, size_t length, const std::string& location,
                      bool close) {
    std::string h = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\n";
    h += "Content-Type: " + type + "\r\n";
    h += "Content-Length: " + std::to_string(length) + "\r\n";
    if (!location.empty()) h += "Location: " + location + "\r\n";
    h += close ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    h += "\r\n";
    return h;
}

}  // namespace

struct HttpsServer::Conn {
    enum class Phase { Handshake, Head, Body, Idle };
    int fd = -1;
    SSL* ssl = nullptr;
    Phase phase = Phase::Handshake;
    Clock::time_point deadline;
    short events = POLLIN;  // what the TLS layer waits for
    std::string in;         // received, not yet taken
    HttpRequest req;
    bool keepAlive = true;
    // The body's framing.
    bool chunked = false;
    size_t remaining = 0;  // Content-Length bytes still to come, or of the current chunk
    enum class Chunk { Size, Data, DataEnd, Trailer } chunk = Chunk::Size;
    size_t counted = 0;  // body bytes counted in the in-flight total
    bool more = false;   // stopped at its share of a pass: read on without waiting for the socket
};

HttpsServer::HttpsServer(SSL_CTX* ctx, int port, HttpLimits limits) : ctx_(ctx), limits_(limits) {
    SSL_CTX_set_mode(ctx_, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (listen_ < 0 || wake_ < 0) {
        if (listen_ >= 0) ::close(listen_);
        if (wake_ >= 0) ::close(wake_);
        SSL_CTX_free(ctx_);
        throw std::runtime_error("local service: cannot make a socket");
    }
    // Not sharing the port: a second service on a taken port fails to bind.
    const int yes = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t len = sizeof a;
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(listen_, 1024) != 0 ||
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        ::close(listen_);
        ::close(wake_);
        SSL_CTX_free(ctx_);
        throw std::runtime_error("local service: cannot listen on 127.0.0.1 port " + std::to_string(port));
    }
    port_ = ntohs(a.sin_port);
}

HttpsServer::~HttpsServer() {
    Stop();
    ::close(listen_);
    ::close(wake_);
    SSL_CTX_free(ctx_);
}

void HttpsServer::Start(Handler handler) {
    handler_ = std::move(handler);
    reader_ = std::thread([this] { ReadLoop(); });
    for (size_t i = 0; i < std::max<size_t>(limits_.workers, 1); ++i)
        workers_.emplace_back([this] { WorkLoop(); });
}

void HttpsServer::Stop() {
    {
        std::lock_guard lock(mu_);
        if (stopping_.exchange(true)) return;
    }
    const uint64_t one = 1;
    (void)!::write(wake_, &one, sizeof one);
    ready_.notify_all();
    if (reader_.joinable()) reader_.join();
    for (auto& w : workers_)
        if (w.joinable()) w.join();
    std::deque<std::unique_ptr<Conn>> work;
    std::vector<std::unique_ptr<Conn>> returned;
    {
        std::lock_guard lock(mu_);
        work.swap(work_);
        returned.swap(returned_);
    }
    for (auto& c : work) Close(std::move(c));
    for (auto& c : returned) Close(std::move(c));
}

void HttpsServer::Release(Conn& c) {
    inFlight_ -= c.counted;
    c.counted = 0;
}

void HttpsServer::Close(std::unique_ptr<Conn> c) {
    if (!c) return;
    Release(*c);
    if (c->ssl) {
        // One try at a polite close; the socket is non-blocking, so this never waits.
        if (c->phase != Conn::Phase::Handshake) SSL_shutdown(c->ssl);
        SSL_free(c->ssl);
    }
    if (c->fd >= 0) ::close(c->fd);
}

bool HttpsServer::WriteAll(Conn& c, const std::string& data) {
    const auto end = Clock::now() + limits_.writeDeadline;
    size_t done = 0;
    while (done < data.size()) {
        if (stopping_) return false;
        ERR_clear_error();
        const int n = SSL_write(c.ssl, data.data() + done,
                                static_cast<int>(std::min<size_t>(data.size() - done, 1u << 20)));
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        const int err = SSL_get_error(c.ssl, n);
        if (err != SSL_ERROR_WANT_WRITE && err != SSL_ERROR_WANT_READ) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) return false;
        pollfd pf{c.fd, static_cast<short>(err == SSL_ERROR_WANT_WRITE ? POLLOUT : POLLIN), 0};
        ::poll(&pf, 1, static_cast<int>(std::min<int64_t>(left, 100)));
    }
    return true;
}

void HttpsServer::Refuse(Conn& c, int status) {
    const std::string reply = ReplyHead(status, "text/plain", 0, {}, true);
    // The socket is non-blocking and the reply short: one try.
    ERR_clear_error();
    (void)SSL_write(c.ssl, reply.data(), static_cast<int>(reply.size()));
}

bool HttpsServer::ParseHead(Conn& c) {
    const size_t end = c.in.find("\r\n\r\n");
    if (end == std::string::npos) {
        if (c.in.size() > limits_.maxHead) {
            Refuse(c, 431);
            return false;
        }
        return true;
    }
    if (end > limits_.maxHead) {
        Refuse(c, 431);
        return false;
    }
    const std::string head = c.in.substr(0, end);
    c.in.erase(0, end + 4);
    size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const size_t sp1 = requestLine.find(' ');
    const size_t sp2 = sp1 == std::string::npos ? sp1 : requestLine.find(' ', sp1 + 1);
    if (sp2 == std::string::npos) {
        Refuse(c, 400);
        return false;
    }
    c.req = HttpRequest{};
    c.req.method = requestLine.substr(0, sp1);
    const std::string target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    const std::string version = requestLine.substr(sp2 + 1);
    if (target.empty() || target[0] != '/' || version.rfind("HTTP/1.", 0) != 0) {
        Refuse(c, 400);
        return false;
    }
    c.req.path = DecodePath(target);
    c.keepAlive = version == "HTTP/1.1";
    std::optional<size_t> length;
    bool expectContinue = false;
    c.chunked = false;
    while (lineEnd != std::string::npos) {
        const size_t from = lineEnd + 2;
        lineEnd = head.find("\r\n", from);
        const std::string line =
            head.substr(from, lineEnd == std::string::npos ? std::string::npos : lineEnd - from);
        const size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0) {
            Refuse(c, 400);
            return false;
        }
        const std::string name = Lower(Trim(line.substr(0, colon)));
        const std::string value = Trim(line.substr(colon + 1));
        if (name == "content-length") {
            const auto v = Decimal(value, SIZE_MAX / 2);
            if (!v || (length && *length != *v)) {
                Refuse(c, 400);
                return false;
            }
            length = v;
        } else if (name == "transfer-encoding") {
            if (Lower(value) != "chunked") {
                Refuse(c, 501);
                return false;
            }
            c.chunked = true;
        } else if (name == "content-type") {
            c.req.contentType = value;
        } else if (name == "connection") {
            const std::string v = Lower(value);
            if (v.find("close") != std::string::npos) c.keepAlive = false;
            if (v.find("keep-alive") != std::string::npos) c.keepAlive = true;
        } else if (name == "expect") {
            expectContinue = Lower(value) == "100-continue";
        }
    }
    if (c.chunked && length) {
        Refuse(c, 400);
        return false;
    }
    // The cap holds before a byte of the body is read, and again as chunks arrive.
    if (length && *length > limits_.maxBody) {
        Refuse(c, 413);
        return false;
    }
    c.remaining = length.value_or(0);
    c.chunk = Conn::Chunk::Size;
    if (expectContinue && (c.chunked || c.remaining > 0)) {
        const std::string go = "HTTP/1.1 100 Continue\r\n\r\n";
        ERR_clear_error();
        if (SSL_write(c.ssl, go.data(), static_cast<int>(go.size())) <= 0) return false;
    }
    c.phase = Conn::Phase::Body;
    c.deadline = Clock::now() + limits_.readIdle;
    return true;
}

// Moves what arrived of the body into the request; false (after a refusal) past a bound.
bool HttpsServer::TakeBody(Conn& c) {
    const auto take = [&](size_t n) {
        if (c.req.body.size() + n > limits_.maxBody) {
            Refuse(c, 413);
            return false;
        }
        // The in-flight total counts what is held, as it arrives. A small body is never refused for
        // it, so large ones held open cannot keep everyday requests out.
        const bool small = c.req.body.size() + n <= limits_.smallBody;
        if (inFlight_.fetch_add(n) + n > limits_.bodiesInFlight && !small) {
            inFlight_ -= n;
            Refuse(c, 503);
            return false;
        }
        c.counted += n;
        // A declared length is reserved once the body proves large, so it is not grown by doubling.
        if (!c.chunked && !small && c.req.body.capacity() < c.req.body.size() + c.remaining)
            c.req.body.reserve(c.req.body.size() + c.remaining);
        c.req.body.append(c.in, 0, n);
        c.in.erase(0, n);
        return true;
    };
    if (!c.chunked) {
        const size_t n = std::min(c.remaining, c.in.size());
        if (n > 0 && !take(n)) return false;
        c.remaining -= n;
        return true;
    }
    for (;;) {
        switch (c.chunk) {
            case Conn::Chunk::Size: {
                const size_t lf = c.in.find("\r\n");
                if (lf == std::string::npos) {
                    if (c.in.size() > kMaxChunkLine) {
                        Refuse(c, 400);
                        return false;
                    }
                    return true;
                }
                std::string line = c.in.substr(0, lf);
                c.in.erase(0, lf + 2);
                line = Trim(line.substr(0, line.find(';')));
                size_t size = 0;
                if (line.empty() || line.size() > 15) {
                    Refuse(c, 400);
                    return false;
                }
                for (const char ch : line) {
                    const int d = HexDigit(ch);
                    if (d < 0) {
                        Refuse(c, 400);
                        return false;
                    }
                    size = size * 16 + static_cast<size_t>(d);
                }
                if (size > limits_.maxBody) {
                    Refuse(c, 413);
                    return false;
                }
                c.remaining = size;
                c.chunk = size == 0 ? Conn::Chunk::Trailer : Conn::Chunk::Data;
                break;
            }
            case Conn::Chunk::Data: {
                const size_t n = std::min(c.remaining, c.in.size());
                if (n > 0 && !take(n)) return false;
                c.remaining -= n;
                if (c.remaining > 0) return true;
                c.chunk = Conn::Chunk::DataEnd;
                break;
            }
            case Conn::Chunk::DataEnd:
                if (c.in.size() < 2) return true;
                if (c.in.compare(0, 2, "\r\n") != 0) {
                    Refuse(c, 400);
                    return false;
                }
                c.in.erase(0, 2);
                c.chunk = Conn::Chunk::Size;
                break;
            case Conn::Chunk::Trailer: {
                const size_t lf = c.in.find("\r\n");
                if (lf == std::string::npos) {
                    if (c.in.size() > kMaxChunkLine) {
                        Refuse(c, 400);
                        return false;
                    }
                    return true;
                }
                const bool last = lf == 0;
                c.in.erase(0, lf + 2);
                if (last) {
                    c.remaining = 0;
                    c.chunked = false;  // complete
                    return true;
                }
                break;
            }
        }
    }
}

bool HttpsServer::Advance(Conn& c) {
    if (c.phase == Conn::Phase::Handshake) {
        ERR_clear_error();
        const int r = SSL_accept(c.ssl);
        if (r != 1) {
            const int err = SSL_get_error(c.ssl, r);
            if (err == SSL_ERROR_WANT_READ)
                c.events = POLLIN;
            else if (err == SSL_ERROR_WANT_WRITE)
                c.events = POLLOUT;
            else
                return false;
            return true;
        }
        c.phase = Conn::Phase::Head;  // the hand-shake's deadline runs on for the head
        c.events = POLLIN;
    }
    char buf[kReadPiece];
    // A fast sender gets a share per pass, so one large body does not hold up the others.
    c.more = false;
    for (size_t taken = 0;; taken += kReadPiece) {
        if (taken >= kSharePerPass) {
            c.more = true;
            return true;
        }
        // A body is taken as it comes, so the buffer never holds more than a piece of it.
        ERR_clear_error();
        const int n = SSL_read(c.ssl, buf, sizeof buf);
        if (n <= 0) {
            const int err = SSL_get_error(c.ssl, n);
            if (err == SSL_ERROR_WANT_READ) {
                c.events = POLLIN;
                return true;
            }
            if (err == SSL_ERROR_WANT_WRITE) {
                c.events = POLLOUT;
                return true;
            }
            return false;  // closed or failed
        }
        c.in.append(buf, static_cast<size_t>(n));
        if (c.phase == Conn::Phase::Idle) {
            c.phase = Conn::Phase::Head;
            c.deadline = Clock::now() + limits_.headDeadline;
        }
        if (c.phase == Conn::Phase::Head && !ParseHead(c)) return false;
        if (c.phase == Conn::Phase::Body) {
            c.deadline = Clock::now() + limits_.readIdle;
            if (!TakeBody(c)) return false;
            if (!c.chunked && c.remaining == 0) return true;  // read whole: the caller hands it on
        }
    }
}

void HttpsServer::ReadLoop() {
    std::vector<std::unique_ptr<Conn>> conns;
    std::vector<pollfd> fds;
    bool acceptPaused = false;
    auto resumeAccept = Clock::now();
    // A request read whole goes to the workers; the connection leaves the reading set.
    const auto handOn = [&](std::unique_ptr<Conn>& c) {
        std::lock_guard lock(mu_);
        work_.push_back(std::move(c));
        ready_.notify_one();
    };
    const auto complete = [](const Conn& c) {
        return c.phase == Conn::Phase::Body && !c.chunked && c.remaining == 0;
    };
    while (!stopping_) {
        const auto now = Clock::now();
        if (acceptPaused && now >= resumeAccept) acceptPaused = false;
        fds.clear();
        fds.push_back({wake_, POLLIN, 0});
        const bool accepting = !acceptPaused && conns.size() < limits_.maxConnections;
        fds.push_back({accepting ? listen_ : -1, POLLIN, 0});
        auto next = now + std::chrono::milliseconds(500);
        for (const auto& c : conns) {
            fds.push_back({c->fd, c->events, 0});
            next = std::min(next, c->more ? now : c->deadline);
        }
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count();
        const bool busy = std::any_of(conns.begin(), conns.end(), [](const auto& c) { return c->more; });
        ::poll(fds.data(), fds.size(), busy ? 0 : static_cast<int>(std::clamp<int64_t>(wait + 1, 1, 500)));
        if (stopping_) break;

        if (fds[0].revents) {
            uint64_t v = 0;
            (void)!::read(wake_, &v, sizeof v);
        }
        // Connections back from the workers, kept alive for their next request.
        std::vector<std::unique_ptr<Conn>> back;
        {
            std::lock_guard lock(mu_);
            back.swap(returned_);
        }
        const size_t before = conns.size();
        for (auto& c : back) conns.push_back(std::move(c));

        const auto t = Clock::now();
        for (size_t i = 0; i < conns.size(); ++i) {
            auto& c = conns[i];
            const bool isNew = i >= before;
            const short revents = isNew ? 0 : static_cast<short>(fds[i + 2].revents | (c->more ? POLLIN : 0));
            bool keep = true;
            // A returned connection may hold the next request already (pipelined, or buffered by TLS).
            if (revents || (isNew && (!c->in.empty() || SSL_pending(c->ssl) > 0))) {
                if (isNew && !c->in.empty() && c->phase == Conn::Phase::Idle) {
                    c->phase = Conn::Phase::Head;
                    c->deadline = t + limits_.headDeadline;
                    keep = ParseHead(*c) && (c->phase != Conn::Phase::Body || TakeBody(*c));
                }
                if (keep && !complete(*c)) keep = Advance(*c);
            } else if (t >= c->deadline) {
                keep = false;  // too slow: the hand-shake and head, a read of the body, or idle
            }
            if (keep && complete(*c)) {
                handOn(c);
            } else if (!keep) {
                Close(std::move(c));
            }
        }
        std::erase_if(conns, [](const auto& c) { return c == nullptr; });

        if (accepting && fds[1].revents) {
            for (int k = 0; k < kAcceptsPerPass && conns.size() < limits_.maxConnections; ++k) {
                const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
                if (fd < 0) {
                    // Out of descriptors: leave the rest in the listen queue for a moment.
                    if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                        acceptPaused = true;
                        resumeAccept = Clock::now() + std::chrono::milliseconds(100);
                    }
                    break;
                }
                const int yes = 1;
                ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
                auto c = std::make_unique<Conn>();
                c->fd = fd;
                c->ssl = SSL_new(ctx_);
                if (!c->ssl || SSL_set_fd(c->ssl, fd) != 1) {
                    Close(std::move(c));
                    continue;
                }
                SSL_set_accept_state(c->ssl);
                c->deadline = Clock::now() + limits_.headDeadline;
                if (!Advance(*c)) {
                    Close(std::move(c));
                    continue;
                }
                if (complete(*c)) {
                    handOn(c);
                    continue;
                }
                conns.push_back(std::move(c));
            }
        }
    }
    for (auto& c : conns) Close(std::move(c));
}

void HttpsServer::WorkLoop() {
    for (;;) {
        std::unique_ptr<Conn> c;
        {
            std::unique_lock lock(mu_);
            ready_.wait(lock, [&] { return stopping_ || !work_.empty(); });
            if (stopping_) return;
            c = std::move(work_.front());
            work_.pop_front();
        }
        HttpReply reply;
        try {
            reply = handler_(c->req);
        } catch (...) {
            reply = HttpReply{500, "text/plain", {}, {}, {}};
        }
        const bool large = c->req.body.size() > limits_.smallBody;
        c->req.body.clear();
        c->req.body.shrink_to_fit();
        Release(*c);
        // What a large body and its parsed copy took goes back to the system, not to the arenas of
        // the threads that happened to hold it.
        if (large) ::malloc_trim(0);
        const bool cut = reply.promisedLength.has_value();
        const bool close = cut || !c->keepAlive || stopping_;
        const size_t length = cut ? *reply.promisedLength : reply.body.size();
        std::string out = ReplyHead(reply.status, reply.contentType, length, reply.location, close);
        out += reply.body;
        reply.body.clear();
        const bool sent = WriteAll(*c, out);
        if (!sent || close) {
            Close(std::move(c));
            continue;
        }
        c->phase = Conn::Phase::Idle;
        c->events = POLLIN;
        c->deadline = Clock::now() + limits_.keepAliveIdle;
        c->req = HttpRequest{};
        {
            std::lock_guard lock(mu_);
            if (!stopping_) {
                returned_.push_back(std::move(c));
            }
        }
        if (c) {
            Close(std::move(c));
            continue;
        }
        const uint64_t one = 1;
        (void)!::write(wake_, &one, sizeof one);
    }
}

}  // namespace localservice
