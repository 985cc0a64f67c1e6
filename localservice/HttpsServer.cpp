#include "localservice/HttpsServer.h"

#include <malloc.h>
#include <sys/resource.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/buffers_range.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <deque>
#include <list>
#include <map>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>

#include "localservice/HttpHead.h"

namespace localservice {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr size_t kReadPiece = 16 * 1024;  // of a body
constexpr size_t kHeadPiece = 4 * 1024;   // of a hand-shake or head, which are small
constexpr size_t kWritePiece = 64 * 1024;
constexpr size_t kPathsKept = 256;
constexpr auto kQuietConnection = std::chrono::seconds(1);
// Descriptors kept back from the connections: the listeners, the state folder, the file channel's own.
constexpr size_t kSpareFiles = 128;

// A request body kept as a string that grows as it arrives. Beast's own string body reserves a
// declared length before a byte of it has come; this one reserves it only once the body proves large,
// so that it is still not grown by doubling.
struct GrowingBody {
    using value_type = std::string;
    static std::uint64_t size(const value_type& body) { return body.size(); }

    class reader {
      public:
        template <bool isRequest, class Fields>
        reader(http::header<isRequest, Fields>&, value_type& body) : body_(body) {}
        void init(const boost::optional<std::uint64_t>& length, beast::error_code& ec) {
            declared_ = length ? static_cast<size_t>(*length) : 0;
            ec = {};
        }
        template <class Buffers>
        std::size_t put(const Buffers& buffers, beast::error_code& ec) {
            const size_t extra = net::buffer_size(buffers);
            if (declared_ > kReserveFrom && body_.size() + extra > kReserveFrom &&
                body_.capacity() < declared_)
                body_.reserve(declared_);
            for (const auto piece : beast::buffers_range_ref(buffers))
                body_.append(static_cast<const char*>(piece.data()), piece.size());
            ec = {};
            return extra;
        }
        void finish(beast::error_code& ec) { ec = {}; }

      private:
        static constexpr size_t kReserveFrom = 64 * 1024;
        value_type& body_;
        size_t declared_ = 0;
    };
};

std::string Lower(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// The status a parse error is answered with.
int StatusOf(const beast::error_code& ec) {
    if (ec == http::error::body_limit) return 413;
    if (ec == http::error::header_limit) return 431;
    return 400;
}

}  // namespace

size_t RaiseOpenFilesLimit() {
    rlimit lim{};
    if (::getrlimit(RLIMIT_NOFILE, &lim) != 0) return 1024;
    if (lim.rlim_cur < lim.rlim_max) {
        rlimit raised = lim;
        raised.rlim_cur = lim.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) lim = raised;
    }
    return lim.rlim_cur == RLIM_INFINITY ? SIZE_MAX : static_cast<size_t>(lim.rlim_cur);
}

struct Conn;
using ConnPtr = std::shared_ptr<Conn>;

struct Conn : std::enable_shared_from_this<Conn> {
    // Handshake, Head and Body wait on the client's bytes, Idle on its next request; Gated waits for
    // room among the replies held, Serving for the handler, Writing for the client to take the reply.
    enum class Phase { Handshake, Head, Body, Gated, Serving, Writing, Idle, Refusing, Closed };

    Conn(net::io_context& ioc, tcp::socket s, uint32_t from)
        : socket(std::move(s)), timer(ioc), address(from) {}

    // The TLS layer (and its buffers) is made once the client sends its first byte: a connection that
    // only sits there costs its socket and this record.
    tcp::socket socket;
    std::optional<net::ssl::stream<tcp::socket>> stream;
    net::steady_timer timer;
    uint32_t address;
    std::list<ConnPtr>::iterator self;
    Phase phase = Phase::Handshake;
    Clock::time_point since;         // when the wait on the client began: the request's start, or idle
    Clock::time_point lastProgress;  // writing: when the client last took a piece
    Clock::time_point writeEnd;
    beast::flat_buffer in;
    std::optional<http::request_parser<GrowingBody>> parser;
    size_t counted = 0;  // body bytes counted in the in-flight total
    HttpRequest req;
    bool keepAlive = true;
    bool closeAfter = false;
    std::string head;  // the reply being written: head, then body
    std::string body;
    size_t written = 0;
    size_t held = 0;         // reply bytes counted in the held total
    std::string path;        // of the request being served
    size_t expected = 0;     // its reply's expected size, counted in the reserved total
    bool probe = false;      // the first request of its path: its reply's size is not known yet
    bool needsRoom = false;  // gated for want of room among the replies held
};

struct HttpsServer::Impl {
    Impl(SSL_CTX* ctx, int wanted, HttpLimits given)
        : ssl(ctx), limits(given), acceptor(ioc), gateTimer(ioc) {
        // An idle TLS connection gives its record buffers back.
        SSL_CTX_set_mode(ctx, SSL_MODE_RELEASE_BUFFERS);
        // The listeners and the file channel share the process's descriptors with the connections.
        const size_t files = RaiseOpenFilesLimit();
        const size_t room = files > 2 * kSpareFiles ? (files - kSpareFiles) / 2 : 64;
        maxConnections = std::max<size_t>(1, std::min(given.maxConnections, room));
        maxPerAddress = std::max<size_t>(1, std::min(given.maxPerAddress, maxConnections));
        beast::error_code ec;
        const tcp::endpoint at(net::ip::address_v4::loopback(), static_cast<unsigned short>(wanted));
        acceptor.open(at.protocol(), ec);
        // Not sharing the port: a second service on a taken port fails to bind.
        if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
        if (!ec) acceptor.bind(at, ec);
        if (!ec) acceptor.listen(1024, ec);
        if (ec)
            throw std::runtime_error("local service: cannot listen on 127.0.0.1 port " +
                                     std::to_string(wanted));
        port = acceptor.local_endpoint().port();
    }

    void Accept();
    void Admit(tcp::socket socket);
    // Closes the connection that has waited longest on its client (of one address, when given),
    // idle ones first; false when none may go.
    bool Evict(const uint32_t* address);
    void Arm(const ConnPtr& c, Clock::time_point deadline);
    void Expire(const ConnPtr& c);
    void ReadMore(const ConnPtr& c);
    void Process(const ConnPtr& c);
    bool TakeHeader(const ConnPtr& c);
    bool Count(const ConnPtr& c, size_t added);
    void Dispatch(const ConnPtr& c);
    void RunHandler(const ConnPtr& c);
    void Reply(const ConnPtr& c, HttpReply reply);
    void WriteMore(const ConnPtr& c);
    void Written(const ConnPtr& c);
    void Refuse(const ConnPtr& c, int status);
    void Close(const ConnPtr& c);
    void Release(Conn& c);
    // Past the bound of replies held: drops the readers that stalled longest, then lets gated
    // requests go as far as there is room.
    void EaseReplies();
    // Whether the request's reply may be made now (counting it when so).
    bool Admit(Conn& c);
    void TickGate();
    Clock::time_point BodyDeadline(const Conn& c) const {
        return std::min(c.since + limits.requestDeadline, Clock::now() + limits.readIdle);
    }

    net::io_context ioc{1};
    net::ssl::context ssl;
    HttpLimits limits;
    size_t maxConnections = 0;
    size_t maxPerAddress = 0;
    tcp::acceptor acceptor;
    net::steady_timer gateTimer;
    bool gateTicking = false;
    int port = 0;
    HttpsServer::Handler handler;
    std::optional<net::thread_pool> pool;
    std::thread loop;
    std::atomic<bool> stopping{false};
    bool started = false;
    std::atomic<size_t> inFlight{0};
    std::atomic<size_t> open{0};
    size_t repliesHeld = 0;
    // What replies of each path came to lately, so that large ones are held back before they are
    // made; the expected sizes of the replies being made; paths whose first reply is being made.
    std::map<std::string, size_t> replySizes;
    size_t repliesReserved = 0;
    std::set<std::string> probing;

    // Touched on the loop thread only.
    std::list<ConnPtr> conns;
    std::map<uint32_t, size_t> perAddress;
    std::deque<ConnPtr> gated;
};

void HttpsServer::Impl::Accept() {
    acceptor.async_accept([this](const beast::error_code& ec, tcp::socket socket) {
        if (stopping || !acceptor.is_open()) return;
        if (!ec) {
            Admit(std::move(socket));
            Accept();
            return;
        }
        // Out of descriptors: an idle connection makes room, and the rest wait in the listen queue
        // for a moment instead of spinning on it.
        if (ec == net::error::no_descriptors || ec == net::error::no_buffer_space ||
            ec == net::error::no_memory)
            (void)Evict(nullptr);
        auto pause = std::make_shared<net::steady_timer>(ioc, std::chrono::milliseconds(100));
        pause->async_wait([this, pause](const beast::error_code&) {
            if (!stopping) Accept();
        });
    });
}

void HttpsServer::Impl::Admit(tcp::socket socket) {
    beast::error_code ec;
    const tcp::endpoint peer = socket.remote_endpoint(ec);
    if (ec) return;
    const uint32_t address = peer.address().is_v4() ? peer.address().to_v4().to_uint() : 0;
    // A new connection takes the place of one that waits on its client; with none to spare it is
    // closed at once.
    if (perAddress[address] >= maxPerAddress && !Evict(&address)) return;
    if (conns.size() >= maxConnections && !Evict(nullptr)) return;
    socket.set_option(tcp::no_delay(true), ec);
    auto c = std::make_shared<Conn>(ioc, std::move(socket), address);
    c->self = conns.insert(conns.end(), c);
    ++perAddress[address];
    ++open;
    c->since = Clock::now();
    Arm(c, c->since + limits.headDeadline);
    c->socket.async_wait(tcp::socket::wait_read, [this, c](const beast::error_code& gone) {
        if (c->phase == Conn::Phase::Closed) return;
        if (gone) return Close(c);
        c->stream.emplace(std::move(c->socket), ssl);
        c->stream->async_handshake(net::ssl::stream_base::server, [this, c](const beast::error_code& failed) {
            if (c->phase == Conn::Phase::Closed) return;
            if (failed) return Close(c);
            c->phase = Conn::Phase::Head;  // the hand-shake's deadline runs on for the head
            Process(c);
        });
    });
}

bool HttpsServer::Impl::Evict(const uint32_t* address) {
    const auto now = Clock::now();
    ConnPtr victim;
    std::pair<int, Clock::time_point> best{3, {}};
    for (const ConnPtr& c : conns) {
        if (address && c->address != *address) continue;
        std::pair<int, Clock::time_point> rank;
        switch (c->phase) {
            case Conn::Phase::Idle:
                rank = {0, c->since};
                break;
            case Conn::Phase::Handshake:
                // One that has sent nothing for a while goes before one that is under way (a new
                // one has had no time to).
                rank = {!c->stream && now - c->since >= kQuietConnection ? 0 : 1, c->since};
                break;
            case Conn::Phase::Head:
            case Conn::Phase::Body:
                rank = {1, c->since};
                break;
            case Conn::Phase::Writing:
                if (now - c->lastProgress < limits.stallGrace) continue;
                rank = {1, c->lastProgress};
                break;
            default:
                continue;
        }
        if (rank < best) {
            best = rank;
            victim = c;
        }
    }
    if (!victim) return false;
    Close(victim);
    return true;
}

void HttpsServer::Impl::Arm(const ConnPtr& c, Clock::time_point deadline) {
    c->timer.expires_at(deadline);
    c->timer.async_wait([this, c](const beast::error_code& ec) {
        // A wait that was already due when the timer was set again must not end the new one.
        if (ec || c->phase == Conn::Phase::Closed || Clock::now() < c->timer.expiry()) return;
        Expire(c);
    });
}

void HttpsServer::Impl::Expire(const ConnPtr& c) {
    // A request that found no room for its reply in time is told so; anything else too slow (the
    // hand-shake and head, the body, an idle connection, a reply not taken) is closed.
    if (c->phase == Conn::Phase::Gated) return Refuse(c, 503);
    Close(c);
}

void HttpsServer::Impl::ReadMore(const ConnPtr& c) {
    // Only a chunk line or trailer that never ends, or a head past its bound, gets this far.
    if (c->in.size() > limits.maxHead + kReadPiece)
        return Refuse(c, c->phase == Conn::Phase::Body ? 400 : 431);
    c->stream->async_read_some(c->in.prepare(c->phase == Conn::Phase::Body ? kReadPiece : kHeadPiece),
                               [this, c](const beast::error_code& ec, size_t n) {
                                   if (c->phase == Conn::Phase::Closed || c->phase == Conn::Phase::Refusing)
                                       return;
                                   if (ec) return Close(c);
                                   c->in.commit(n);
                                   Process(c);
                               });
}

void HttpsServer::Impl::Process(const ConnPtr& c) {
    if (c->phase == Conn::Phase::Idle) {
        if (c->in.size() == 0) return ReadMore(c);
        c->phase = Conn::Phase::Head;
        c->since = Clock::now();
        Arm(c, c->since + limits.headDeadline);
    }
    if (c->phase == Conn::Phase::Head && !c->parser) {
        const std::string_view data(static_cast<const char*>(c->in.data().data()), c->in.size());
        const size_t end = data.find("\r\n\r\n");
        if (end == std::string_view::npos) {
            if (data.size() > limits.maxHead) return Refuse(c, 431);
            return ReadMore(c);
        }
        if (end > limits.maxHead) return Refuse(c, 431);
        if (const int status = CheckHeadLines(data.substr(0, end))) return Refuse(c, status);
        c->parser.emplace();
        c->parser->header_limit(static_cast<std::uint32_t>(limits.maxHead + 4));
        c->parser->body_limit(limits.maxBody);
    }
    while (c->in.size() > 0 && !c->parser->is_done()) {
        const size_t before = c->parser->get().body().size();
        beast::error_code ec;
        const size_t n = c->parser->put(c->in.data(), ec);
        c->in.consume(n);
        if (ec && ec != http::error::need_more) return Refuse(c, StatusOf(ec));
        if (c->phase == Conn::Phase::Head && c->parser->is_header_done() && !TakeHeader(c)) return;
        if (!Count(c, c->parser->get().body().size() - before)) return;
        if (ec == http::error::need_more || n == 0) break;
    }
    if (c->parser->is_done()) return Dispatch(c);
    if (c->phase == Conn::Phase::Body) Arm(c, BodyDeadline(*c));
    ReadMore(c);
}

bool HttpsServer::Impl::TakeHeader(const ConnPtr& c) {
    const auto& h = c->parser->get();
    const unsigned version = h.version();
    const std::string target(h.target());
    if ((version != 10 && version != 11) || target.empty() || target[0] != '/') {
        Refuse(c, 400);
        return false;
    }
    // HTTP/1.1 requires a Host of every request.
    if (version == 11 && h.find(http::field::host) == h.end()) {
        Refuse(c, 400);
        return false;
    }
    const auto te = h.find(http::field::transfer_encoding);
    if (te != h.end()) {
        if (Lower(std::string(te->value())) != "chunked") {
            Refuse(c, 501);
            return false;
        }
        if (h.find(http::field::content_length) != h.end()) {
            Refuse(c, 400);
            return false;
        }
    }
    c->req = HttpRequest{};
    c->req.method = std::string(h.method_string());
    c->req.path = DecodePath(target);
    const auto type = h.find(http::field::content_type);
    if (type != h.end()) c->req.contentType = std::string(type->value());
    c->keepAlive = c->parser->keep_alive();
    c->phase = Conn::Phase::Body;
    const auto expect = h.find(http::field::expect);
    const bool bodyFollows = c->parser->chunked() || c->parser->content_length().value_or(0) > 0;
    if (expect != h.end() && Lower(std::string(expect->value())) == "100-continue" && bodyFollows) {
        // The client waits for this before its body; the rest of the request goes on once it is out.
        c->head = "HTTP/1.1 100 Continue\r\n\r\n";
        net::async_write(*c->stream, net::buffer(c->head), [this, c](const beast::error_code& ec, size_t) {
            if (c->phase == Conn::Phase::Closed || c->phase == Conn::Phase::Refusing) return;
            if (ec) return Close(c);
            c->head.clear();
            Process(c);
        });
        Arm(c, BodyDeadline(*c));
        return false;
    }
    return true;
}

bool HttpsServer::Impl::Count(const ConnPtr& c, size_t added) {
    if (added == 0) return true;
    // The in-flight total counts what is held, as it arrives. A small body is never refused for it,
    // so large ones held open cannot keep everyday requests out.
    const bool small = c->parser->get().body().size() <= limits.smallBody;
    if (inFlight.fetch_add(added) + added > limits.bodiesInFlight && !small) {
        inFlight -= added;
        Refuse(c, 503);
        return false;
    }
    c->counted += added;
    return true;
}

void HttpsServer::Impl::Dispatch(const ConnPtr& c) {
    c->req.body = std::move(c->parser->get().body());
    c->parser.reset();
    c->phase = Conn::Phase::Gated;
    if (Admit(*c)) return RunHandler(c);
    // No room for another reply yet: the request waits for one, until its deadline.
    gated.push_back(c);
    Arm(c, c->since + limits.requestDeadline);
    EaseReplies();
    TickGate();
}

void HttpsServer::Impl::TickGate() {
    // Readers stall while nothing else happens: the bound is looked at again now and then.
    if (gateTicking || gated.empty()) return;
    gateTicking = true;
    gateTimer.expires_after(std::chrono::milliseconds(50));
    gateTimer.async_wait([this](const beast::error_code& ec) {
        gateTicking = false;
        if (ec || stopping) return;
        EaseReplies();
        TickGate();
    });
}

void HttpsServer::Impl::EaseReplies() {
    for (;;) {
        // Small replies never wait behind large ones.
        bool wantsRoom = false;
        for (auto it = gated.begin(); it != gated.end();) {
            const ConnPtr c = *it;
            if (c->phase != Conn::Phase::Gated) {
                it = gated.erase(it);
            } else if (Admit(*c)) {
                it = gated.erase(it);
                RunHandler(c);
            } else {
                wantsRoom = wantsRoom || c->needsRoom;
                ++it;
            }
        }
        if (!wantsRoom) return;
        // A request waits for room: the reader that has taken nothing for longest makes way.
        const auto now = Clock::now();
        ConnPtr slowest;
        for (const ConnPtr& c : conns)
            if (c->phase == Conn::Phase::Writing && now - c->lastProgress >= limits.stallGrace &&
                (!slowest || c->lastProgress < slowest->lastProgress))
                slowest = c;
        if (!slowest) return;
        Close(slowest);
    }
}

bool HttpsServer::Impl::Admit(Conn& c) {
    c.path = c.req.path;
    c.needsRoom = false;
    const auto known = replySizes.find(c.path);
    if (known == replySizes.end()) {
        // One request finds out how large a path's replies are; the others wait for it.
        if (probing.count(c.path) != 0) return false;
        probing.insert(c.path);
        c.probe = true;
        c.expected = 0;
        return true;
    }
    c.expected = known->second;
    if (c.expected <= limits.smallBody) {
        c.expected = 0;
        return true;
    }
    const size_t taken = repliesHeld + repliesReserved;
    if (taken > 0 && taken + c.expected > limits.repliesHeld) {
        c.needsRoom = true;
        return false;
    }
    repliesReserved += c.expected;
    return true;
}

void HttpsServer::Impl::RunHandler(const ConnPtr& c) {
    c->phase = Conn::Phase::Serving;
    // No deadline while the handler runs (a wait that is already due sees the new expiry and stops).
    c->timer.expires_at(Clock::time_point::max());
    net::post(*pool, [this, c, req = std::move(c->req)]() mutable {
        HttpReply reply;
        try {
            reply = handler(req);
        } catch (...) {
            reply = HttpReply{500, "text/plain", {}, {}, {}};
        }
        const bool large = req.body.size() > limits.smallBody;
        req.body = std::string();
        // What a large body and its parsed copy took goes back to the system, not to the arenas of
        // the threads that happened to hold it.
        if (large) ::malloc_trim(0);
        net::post(ioc, [this, c, reply = std::move(reply)]() mutable { Reply(c, std::move(reply)); });
    });
}

void HttpsServer::Impl::Reply(const ConnPtr& c, HttpReply reply) {
    repliesReserved -= c->expected;
    c->expected = 0;
    if (c->probe) probing.erase(c->path);
    c->probe = false;
    // A path's replies are expected as large as the last one, or half the size expected before.
    // (Kept for a bounded number of paths: any client may name any path.)
    const auto known = replySizes.find(c->path);
    if (known != replySizes.end())
        known->second = std::max(reply.body.size(), known->second / 2);
    else if (replySizes.size() < kPathsKept)
        replySizes.emplace(c->path, reply.body.size());
    if (c->phase == Conn::Phase::Closed) return;
    Release(*c);
    if (stopping) return Close(c);
    const bool cut = reply.promisedLength.has_value();
    c->closeAfter = cut || !c->keepAlive;
    const size_t length = cut ? *reply.promisedLength : reply.body.size();
    c->head = ReplyHead(reply.status, reply.contentType, length, reply.location, c->closeAfter);
    c->body = std::move(reply.body);
    c->written = 0;
    c->held = c->head.size() + c->body.size();
    repliesHeld += c->held;
    c->phase = Conn::Phase::Writing;
    c->lastProgress = Clock::now();
    c->writeEnd = c->lastProgress + limits.writeDeadline;
    WriteMore(c);
}

void HttpsServer::Impl::WriteMore(const ConnPtr& c) {
    const size_t total = c->head.size() + c->body.size();
    if (c->written >= total) return Written(c);
    const bool inHead = c->written < c->head.size();
    const char* from = inHead ? c->head.data() + c->written : c->body.data() + (c->written - c->head.size());
    const size_t left = inHead ? c->head.size() - c->written : total - c->written;
    Arm(c, std::min(c->writeEnd, Clock::now() + limits.writeIdle));
    c->stream->async_write_some(net::buffer(from, std::min(left, kWritePiece)),
                                [this, c](const beast::error_code& ec, size_t n) {
                                    if (c->phase == Conn::Phase::Closed) return;
                                    if (ec) return Close(c);
                                    c->written += n;
                                    c->lastProgress = Clock::now();
                                    WriteMore(c);
                                });
}

void HttpsServer::Impl::Written(const ConnPtr& c) {
    repliesHeld -= c->held;
    c->held = 0;
    c->head = std::string();
    c->body = std::string();
    if (c->closeAfter) {
        Close(c);
    } else {
        c->phase = Conn::Phase::Idle;
        c->since = Clock::now();
        // An idle connection keeps no read buffer of its last request.
        if (c->in.size() == 0) c->in.shrink_to_fit();
        Arm(c, c->since + limits.keepAliveIdle);
        // The next request may be here already (pipelined).
        Process(c);
    }
    if (!gated.empty()) EaseReplies();
}

void HttpsServer::Impl::Refuse(const ConnPtr& c, int status) {
    Release(*c);
    c->phase = Conn::Phase::Refusing;
    c->head = ReplyHead(status, "text/plain", 0, {}, true);
    Arm(c, Clock::now() + std::chrono::seconds(1));
    net::async_write(*c->stream, net::buffer(c->head),
                     [this, c](const beast::error_code&, size_t) { Close(c); });
}

void HttpsServer::Impl::Release(Conn& c) {
    inFlight -= c.counted;
    c.counted = 0;
}

void HttpsServer::Impl::Close(const ConnPtr& c) {
    if (c->phase == Conn::Phase::Closed) return;
    c->phase = Conn::Phase::Closed;
    Release(*c);
    repliesHeld -= c->held;
    c->held = 0;
    beast::error_code ec;
    c->timer.cancel();
    (c->stream ? c->stream->next_layer() : c->socket).close(ec);
    conns.erase(c->self);
    if (--perAddress[c->address] == 0) perAddress.erase(c->address);
    --open;
}

HttpsServer::HttpsServer(SSL_CTX* ctx, int port, HttpLimits limits) {
    try {
        impl_ = std::make_unique<Impl>(ctx, port, limits);
    } catch (const boost::system::system_error&) {
        throw std::runtime_error("local service: cannot make a socket");
    }
}

HttpsServer::~HttpsServer() {
    Stop();
}

int HttpsServer::port() const {
    return impl_->port;
}

size_t HttpsServer::BodiesInFlight() const {
    return impl_->inFlight.load();
}

size_t HttpsServer::Connections() const {
    return impl_->open.load();
}

void HttpsServer::Start(Handler handler) {
    Impl& s = *impl_;
    s.handler = std::move(handler);
    s.pool.emplace(std::max<size_t>(s.limits.workers, 1));
    s.started = true;
    s.Accept();
    s.loop = std::thread([&s] { s.ioc.run(); });
}

void HttpsServer::Stop() {
    Impl& s = *impl_;
    if (s.stopping.exchange(true) || !s.started) return;
    net::post(s.ioc, [&s] {
        beast::error_code ec;
        s.acceptor.close(ec);
        s.gateTimer.cancel();
        s.gated.clear();
        const std::list<ConnPtr> all = s.conns;
        for (const ConnPtr& c : all) s.Close(c);
    });
    // A handler running finishes first; its reply finds the connection closed.
    s.pool->join();
    s.loop.join();
}

}  // namespace localservice
