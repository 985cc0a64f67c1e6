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
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>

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
constexpr size_t kHeadPiece = 4 * 1024;   // of a head, which is small
constexpr size_t kFirstRead = 64;         // of a new connection
constexpr size_t kWritePiece = 64 * 1024;
constexpr size_t kPathsKept = 256;
constexpr auto kQuietConnection = std::chrono::seconds(1);
constexpr auto kRefuseDeadline = std::chrono::seconds(1);
// The client's TLS close is awaited this long after ours.
constexpr auto kShutdownDeadline = std::chrono::milliseconds(500);
// Descriptors kept back from the connections: the listeners, the state folder, the file channel's own.
constexpr size_t kSpareFiles = 128;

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

namespace {

class Session;
using SessionPtr = std::shared_ptr<Session>;

}  // namespace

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
    // A request whose reply has no room yet: it waits for some, until its deadline.
    void Gate(const SessionPtr& s);
    // Lets gated requests go as far as there is room; while one still wants room, drops the readers
    // that stalled longest.
    void EaseReplies();
    void TickGate();
    void Forget(std::list<SessionPtr>::iterator self, uint32_t address);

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
    std::list<SessionPtr> conns;
    std::map<uint32_t, size_t> perAddress;
    std::deque<SessionPtr> gated;
};

namespace {

// One connection: it reads its requests, hands each whole one to the handler pool and writes the
// reply, every wait on the client under the deadline of its stream.
class Session : public std::enable_shared_from_this<Session> {
  public:
    // Handshake, Head and Body wait on the client's bytes, Idle on its next request; Gated waits for
    // room among the replies held, Serving for the handler, Writing for the client to take the reply,
    // ShuttingDown for the TLS close.
    enum class Phase { Handshake, Head, Body, Gated, Serving, Writing, Idle, Refusing, ShuttingDown, Closed };
    using Rank = std::pair<int, Clock::time_point>;

    Session(HttpsServer::Impl& server, tcp::socket socket, uint32_t address)
        : server_(server),
          tcp_(std::move(socket)),
          in_(server.limits.maxHead + kReadPiece),
          address_(address) {}

    void Start(std::list<SessionPtr>::iterator self);
    // Closes the connection at once, whatever it is doing.
    void Close();
    // A gated request: served once its reply has room, answered 503 past its deadline. True once it
    // has left the gate.
    bool TryLeaveGate(Clock::time_point now);

    uint32_t address() const { return address_; }
    bool needsRoom() const { return needsRoom_; }
    // Where this connection stands among those that may give way at a bound (lower goes first);
    // nullopt when it may not.
    std::optional<Rank> EvictionRank(Clock::time_point now) const;
    // Since when a reader past its grace period has taken nothing of its reply; nullopt otherwise.
    std::optional<Clock::time_point> StalledSince(Clock::time_point now) const;

  private:
    beast::tcp_stream& Lowest() { return stream_ ? stream_->next_layer() : tcp_; }
    Clock::time_point BodyDeadline() const {
        return std::min(since_ + server_.limits.requestDeadline, Clock::now() + server_.limits.readIdle);
    }
    void Handshake();
    void NextRequest();
    void BeginHead();
    void ReadHead();
    bool TakeHeader();
    void ReadBody();
    bool Count(size_t added);
    void Failed(const beast::error_code& ec);
    void Dispatch();
    bool Reserve();
    void RunHandler();
    void Reply(HttpReply reply);
    void WriteMore();
    void Written();
    void Refuse(int status);
    void ShutDown();
    void Release();

    HttpsServer::Impl& server_;
    // The TLS layer (and its buffers) is made once the client sends its first bytes: a connection
    // that only sits there costs its socket, this record and a few bytes of room.
    beast::tcp_stream tcp_;
    std::optional<net::ssl::stream<beast::tcp_stream>> stream_;
    // Bounded: only a chunk line or trailer that never ends, or a head past its bound, fills it.
    beast::flat_buffer in_;
    std::optional<StrictParser> parser_;
    uint32_t address_;
    std::list<SessionPtr>::iterator self_;
    Phase phase_ = Phase::Handshake;
    Clock::time_point since_;         // when the wait on the client began: the request's start, or idle
    Clock::time_point lastProgress_;  // writing: when the client last took a piece
    Clock::time_point writeEnd_;
    size_t counted_ = 0;  // body bytes counted in the in-flight total
    HttpRequest req_;
    bool keepAlive_ = true;
    bool closeAfter_ = false;
    std::string head_;  // the reply being written: head, then body
    std::string body_;
    size_t written_ = 0;
    size_t held_ = 0;         // reply bytes counted in the held total
    std::string path_;        // of the request being served
    size_t expected_ = 0;     // its reply's expected size, counted in the reserved total
    bool probe_ = false;      // the first request of its path: its reply's size is not known yet
    bool needsRoom_ = false;  // gated for want of room among the replies held
};

void Session::Start(std::list<SessionPtr>::iterator self) {
    self_ = self;
    since_ = Clock::now();
    // The hand-shake and the head share one deadline.
    tcp_.expires_at(since_ + server_.limits.headDeadline);
    // Its first bytes are awaited in a few bytes of room; the TLS layer takes the rest.
    tcp_.async_read_some(in_.prepare(kFirstRead),
                         [me = shared_from_this()](const beast::error_code& ec, size_t n) {
                             if (me->phase_ != Phase::Handshake) return;
                             if (ec) return me->Close();
                             me->in_.commit(n);
                             me->Handshake();
                         });
}

void Session::Handshake() {
    stream_.emplace(std::move(tcp_), server_.ssl);
    // The bytes read so far are the start of the hand-shake.
    stream_->async_handshake(net::ssl::stream_base::server, in_.data(),
                             [me = shared_from_this()](const beast::error_code& ec, size_t used) {
                                 if (me->phase_ != Phase::Handshake) return;
                                 if (ec) return me->Close();
                                 me->in_.consume(used);
                                 me->phase_ = Phase::Head;  // the hand-shake's deadline runs on for the head
                                 me->ReadHead();
                             });
}

void Session::NextRequest() {
    // The next request may be here already (pipelined).
    if (in_.size() > 0) return BeginHead();
    Lowest().expires_after(server_.limits.keepAliveIdle);
    stream_->async_read_some(in_.prepare(kHeadPiece),
                             [me = shared_from_this()](const beast::error_code& ec, size_t n) {
                                 if (me->phase_ != Phase::Idle) return;
                                 // The client's TLS close is answered with ours.
                                 if (ec == net::error::eof) return me->ShutDown();
                                 if (ec) return me->Close();
                                 me->in_.commit(n);
                                 me->BeginHead();
                             });
}

void Session::BeginHead() {
    // A request's head has its deadline from its first byte.
    phase_ = Phase::Head;
    since_ = Clock::now();
    Lowest().expires_at(since_ + server_.limits.headDeadline);
    ReadHead();
}

void Session::ReadHead() {
    // The head is read whole before the parser sees it: the parser would take the request line of
    // a head that came in parts on its own, and the strict checks look at the head as a whole from
    // the start of the buffer.
    const std::string_view data(static_cast<const char*>(in_.data().data()), in_.size());
    const size_t headLimit = server_.limits.maxHead + 4;
    if (data.substr(0, headLimit).find("\r\n\r\n") == std::string_view::npos) {
        if (in_.size() >= headLimit) return Refuse(431);
        const size_t room = std::min(kHeadPiece, in_.max_size() - in_.size());
        stream_->async_read_some(in_.prepare(room),
                                 [me = shared_from_this()](const beast::error_code& ec, size_t n) {
                                     if (me->phase_ != Phase::Head) return;
                                     // A client that closes between requests is answered with our close.
                                     if (ec == net::error::eof && me->in_.size() == 0) return me->ShutDown();
                                     if (ec) return me->Close();
                                     me->in_.commit(n);
                                     me->ReadHead();
                                 });
        return;
    }
    parser_.emplace(in_);
    parser_->header_limit(static_cast<std::uint32_t>(server_.limits.maxHead + 4));
    parser_->body_limit(server_.limits.maxBody);
    http::async_read_header(*stream_, in_, *parser_,
                            [me = shared_from_this()](const beast::error_code& ec, size_t) {
                                if (me->phase_ != Phase::Head) return;
                                if (ec) return me->Failed(ec);
                                if (me->TakeHeader()) me->ReadBody();
                            });
}

bool Session::TakeHeader() {
    const auto& h = parser_->get();
    const unsigned version = h.version();
    const std::string target(h.target());
    if ((version != 10 && version != 11) || target.empty() || target[0] != '/') {
        Refuse(400);
        return false;
    }
    // HTTP/1.1 requires a Host of every request.
    if (version == 11 && h.find(http::field::host) == h.end()) {
        Refuse(400);
        return false;
    }
    const auto te = h.find(http::field::transfer_encoding);
    if (te != h.end()) {
        if (Lower(std::string(te->value())) != "chunked") {
            Refuse(501);
            return false;
        }
        if (h.find(http::field::content_length) != h.end()) {
            Refuse(400);
            return false;
        }
    }
    req_ = HttpRequest{};
    req_.method = std::string(h.method_string());
    req_.path = DecodePath(target);
    const auto type = h.find(http::field::content_type);
    if (type != h.end()) req_.contentType = std::string(type->value());
    keepAlive_ = parser_->keep_alive();
    phase_ = Phase::Body;
    const auto expect = h.find(http::field::expect);
    const bool bodyFollows = parser_->chunked() || parser_->content_length().value_or(0) > 0;
    if (expect == h.end() || Lower(std::string(expect->value())) != "100-continue" || !bodyFollows)
        return true;
    // The client waits for this before its body.
    head_ = "HTTP/1.1 100 Continue\r\n\r\n";
    Lowest().expires_at(BodyDeadline());
    net::async_write(*stream_, net::buffer(head_),
                     [me = shared_from_this()](const beast::error_code& ec, size_t) {
                         if (me->phase_ != Phase::Body) return;
                         if (ec) return me->Close();
                         me->head_.clear();
                         me->ReadBody();
                     });
    return false;
}

void Session::ReadBody() {
    if (parser_->is_done()) return Dispatch();
    // A body has a deadline for the wait between two reads, within the request's own.
    Lowest().expires_at(BodyDeadline());
    const size_t before = parser_->get().body().size();
    http::async_read_some(*stream_, in_, *parser_,
                          [me = shared_from_this(), before](const beast::error_code& ec, size_t) {
                              if (me->phase_ != Phase::Body) return;
                              if (ec) return me->Failed(ec);
                              if (me->Count(me->parser_->get().body().size() - before)) me->ReadBody();
                          });
}

bool Session::Count(size_t added) {
    if (added == 0) return true;
    // The in-flight total counts what is held, as it arrives. A small body is never refused for it,
    // so large ones held open cannot keep everyday requests out.
    const bool small = parser_->get().body().size() <= server_.limits.smallBody;
    if (server_.inFlight.fetch_add(added) + added > server_.limits.bodiesInFlight && !small) {
        server_.inFlight -= added;
        Refuse(503);
        return false;
    }
    counted_ += added;
    return true;
}

// A read that brought no request: what the parser refused is answered, anything else closes.
void Session::Failed(const beast::error_code& ec) {
    // The client's TLS close is answered with ours.
    if (ec == http::error::end_of_stream) return ShutDown();
    if (ec == http::error::buffer_overflow) return Refuse(phase_ == Phase::Body ? 400 : 431);
    const bool parsing = ec.category() == http::make_error_code(http::error::need_more).category();
    if (!parsing || ec == http::error::partial_message) return Close();
    Refuse(StatusOf(ec));
}

void Session::Dispatch() {
    req_.body = std::move(parser_->get().body());
    parser_.reset();
    phase_ = Phase::Gated;
    Lowest().expires_never();
    if (Reserve()) return RunHandler();
    server_.Gate(shared_from_this());
}

bool Session::TryLeaveGate(Clock::time_point now) {
    if (phase_ != Phase::Gated) return true;
    if (Reserve()) {
        RunHandler();
        return true;
    }
    // A request that found no room for its reply in time is told so.
    if (now < since_ + server_.limits.requestDeadline) return false;
    Refuse(503);
    return true;
}

// Whether the request's reply may be made now (counting it when so).
bool Session::Reserve() {
    path_ = req_.path;
    needsRoom_ = false;
    const auto known = server_.replySizes.find(path_);
    if (known == server_.replySizes.end()) {
        // One request finds out how large a path's replies are; the others wait for it.
        if (server_.probing.count(path_) != 0) return false;
        server_.probing.insert(path_);
        probe_ = true;
        expected_ = 0;
        return true;
    }
    expected_ = known->second;
    if (expected_ <= server_.limits.smallBody) {
        expected_ = 0;
        return true;
    }
    const size_t taken = server_.repliesHeld + server_.repliesReserved;
    if (taken > 0 && taken + expected_ > server_.limits.repliesHeld) {
        needsRoom_ = true;
        return false;
    }
    server_.repliesReserved += expected_;
    return true;
}

void Session::RunHandler() {
    // No deadline while the handler runs: nothing is read or written meanwhile.
    phase_ = Phase::Serving;
    net::post(*server_.pool, [me = shared_from_this(), req = std::move(req_)]() mutable {
        HttpsServer::Impl& server = me->server_;
        HttpReply reply;
        try {
            reply = server.handler(req);
        } catch (...) {
            reply = HttpReply{500, "text/plain", {}, {}, {}};
        }
        const bool large = req.body.size() > server.limits.smallBody;
        req.body = std::string();
        // What a large body and its parsed copy took goes back to the system, not to the arenas of
        // the threads that happened to hold it.
        if (large) ::malloc_trim(0);
        net::post(server.ioc, [me, reply = std::move(reply)]() mutable { me->Reply(std::move(reply)); });
    });
}

void Session::Reply(HttpReply reply) {
    server_.repliesReserved -= expected_;
    expected_ = 0;
    if (probe_) server_.probing.erase(path_);
    probe_ = false;
    // A path's replies are expected as large as the last one, or half the size expected before.
    // (Kept for a bounded number of paths: any client may name any path.)
    const auto known = server_.replySizes.find(path_);
    if (known != server_.replySizes.end())
        known->second = std::max(reply.body.size(), known->second / 2);
    else if (server_.replySizes.size() < kPathsKept)
        server_.replySizes.emplace(path_, reply.body.size());
    if (phase_ == Phase::Closed) return;
    Release();
    if (server_.stopping) return Close();
    const bool cut = reply.promisedLength.has_value();
    closeAfter_ = cut || !keepAlive_;
    const size_t length = cut ? *reply.promisedLength : reply.body.size();
    head_ = ReplyHead(reply.status, reply.contentType, length, reply.location, closeAfter_);
    body_ = std::move(reply.body);
    written_ = 0;
    held_ = head_.size() + body_.size();
    server_.repliesHeld += held_;
    phase_ = Phase::Writing;
    lastProgress_ = Clock::now();
    writeEnd_ = lastProgress_ + server_.limits.writeDeadline;
    WriteMore();
}

void Session::WriteMore() {
    const size_t total = head_.size() + body_.size();
    if (written_ >= total) return Written();
    const bool inHead = written_ < head_.size();
    const char* from = inHead ? head_.data() + written_ : body_.data() + (written_ - head_.size());
    const size_t left = inHead ? head_.size() - written_ : total - written_;
    // A reply has a deadline as a whole, and one for the client to take each piece.
    Lowest().expires_at(std::min(writeEnd_, Clock::now() + server_.limits.writeIdle));
    stream_->async_write_some(net::buffer(from, std::min(left, kWritePiece)),
                              [me = shared_from_this()](const beast::error_code& ec, size_t n) {
                                  if (me->phase_ != Phase::Writing) return;
                                  if (ec) return me->Close();
                                  me->written_ += n;
                                  me->lastProgress_ = Clock::now();
                                  me->WriteMore();
                              });
}

void Session::Written() {
    server_.repliesHeld -= held_;
    held_ = 0;
    head_ = std::string();
    body_ = std::string();
    if (closeAfter_) {
        ShutDown();
    } else {
        phase_ = Phase::Idle;
        since_ = Clock::now();
        // An idle connection keeps no read buffer of its last request.
        if (in_.size() == 0) in_.shrink_to_fit();
        NextRequest();
    }
    if (!server_.gated.empty()) server_.EaseReplies();
}

void Session::Refuse(int status) {
    Release();
    phase_ = Phase::Refusing;
    head_ = ReplyHead(status, "text/plain", 0, {}, true);
    Lowest().expires_after(kRefuseDeadline);
    net::async_write(*stream_, net::buffer(head_),
                     [me = shared_from_this()](const beast::error_code& ec, size_t) {
                         if (me->phase_ != Phase::Refusing) return;
                         if (ec) return me->Close();
                         me->ShutDown();
                     });
}

// The TLS close: ours is sent, the client's awaited for a moment, and the connection closed either way.
void Session::ShutDown() {
    phase_ = Phase::ShuttingDown;
    Release();
    Lowest().expires_after(kShutdownDeadline);
    stream_->async_shutdown([me = shared_from_this()](const beast::error_code&) { me->Close(); });
}

void Session::Release() {
    server_.inFlight -= counted_;
    counted_ = 0;
}

void Session::Close() {
    if (phase_ == Phase::Closed) return;
    phase_ = Phase::Closed;
    Release();
    server_.repliesHeld -= held_;
    held_ = 0;
    Lowest().close();
    server_.Forget(self_, address_);
}

std::optional<Session::Rank> Session::EvictionRank(Clock::time_point now) const {
    switch (phase_) {
        case Phase::Idle:
        case Phase::ShuttingDown:
            return Rank{0, since_};
        case Phase::Handshake:
            // One that has sent nothing for a while goes before one that is under way (a new one has
            // had no time to).
            return Rank{!stream_ && now - since_ >= kQuietConnection ? 0 : 1, since_};
        case Phase::Head:
        case Phase::Body:
            return Rank{1, since_};
        case Phase::Writing:
            if (now - lastProgress_ < server_.limits.stallGrace) return std::nullopt;
            return Rank{1, lastProgress_};
        default:
            return std::nullopt;
    }
}

std::optional<Clock::time_point> Session::StalledSince(Clock::time_point now) const {
    if (phase_ != Phase::Writing || now - lastProgress_ < server_.limits.stallGrace) return std::nullopt;
    return lastProgress_;
}

}  // namespace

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
    auto s = std::make_shared<Session>(*this, std::move(socket), address);
    ++perAddress[address];
    ++open;
    s->Start(conns.insert(conns.end(), s));
}

bool HttpsServer::Impl::Evict(const uint32_t* address) {
    const auto now = Clock::now();
    SessionPtr victim;
    Session::Rank best{3, {}};
    for (const SessionPtr& s : conns) {
        if (address && s->address() != *address) continue;
        const auto rank = s->EvictionRank(now);
        if (rank && *rank < best) {
            best = *rank;
            victim = s;
        }
    }
    if (!victim) return false;
    victim->Close();
    return true;
}

void HttpsServer::Impl::Gate(const SessionPtr& s) {
    gated.push_back(s);
    EaseReplies();
    TickGate();
}

void HttpsServer::Impl::TickGate() {
    // Readers stall while nothing else happens, and gated requests meet their deadlines: the gate is
    // looked at again now and then.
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
        const auto now = Clock::now();
        bool wantsRoom = false;
        for (auto it = gated.begin(); it != gated.end();) {
            const SessionPtr s = *it;
            if (s->TryLeaveGate(now)) {
                it = gated.erase(it);
            } else {
                wantsRoom = wantsRoom || s->needsRoom();
                ++it;
            }
        }
        if (!wantsRoom) return;
        // A request waits for room: the reader that has taken nothing for longest makes way.
        SessionPtr slowest;
        Clock::time_point oldest = Clock::time_point::max();
        for (const SessionPtr& s : conns) {
            const auto stalled = s->StalledSince(now);
            if (stalled && *stalled < oldest) {
                oldest = *stalled;
                slowest = s;
            }
        }
        if (!slowest) return;
        slowest->Close();
    }
}

void HttpsServer::Impl::Forget(std::list<SessionPtr>::iterator self, uint32_t address) {
    conns.erase(self);
    if (--perAddress[address] == 0) perAddress.erase(address);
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
        const std::list<SessionPtr> all = s.conns;
        for (const SessionPtr& c : all) c->Close();
    });
    // A handler running finishes first; its reply finds the connection closed.
    s.pool->join();
    s.loop.join();
}

}  // namespace localservice
