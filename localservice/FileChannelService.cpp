#include "localservice/FileChannelService.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <deque>
#include <random>
#include <stdexcept>

namespace localservice {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSliceMs = 20;
constexpr int kIdleLimitMs = 10000;   // a client that sends nothing for this long is dropped
constexpr int kHeaderLimitMs = 5000;  // the header line must have come whole by then
constexpr size_t kMaxPending = 4096;  // connections still sending their header line
constexpr int kSilenceLimitMs = 60000;
constexpr size_t kMaxLine = 64 * 1024;
constexpr size_t kPiece = 64000;

int64_t MsSince(Clock::time_point t0) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();
}

std::string NewTicket() {
    static std::mutex mu;
    static std::random_device rd;
    std::lock_guard lock(mu);
    static const char kHex[] = "0123456789abcdef";
    std::string t;
    for (int i = 0; i < 32; ++i) t += kHex[rd() & 0xF];
    return t;
}

// {"CodError":"0", key: rawValue} with rawValue spliced in as JSON text.
// Built by appending: GCC 12 at -O3 reports a false overlap for "\"" + std::string.
std::string Quoted(const std::string& text) {
    std::string out;
    out += '"';
    out += text;
    out += '"';
    return out;
}

// A payload of many MiB is held in memory: huge pages spare it thousands of page faults, which
// cost more than the bytes' trip over loopback.
void ReservePayload(std::vector<uint8_t>& bytes, size_t n) {
    bytes.reserve(n);
    constexpr uintptr_t kHuge = uintptr_t{2} << 20;
    const auto at = reinterpret_cast<uintptr_t>(bytes.data());
    const uintptr_t from = (at + kHuge - 1) & ~(kHuge - 1);
    const uintptr_t to = (at + n) & ~(kHuge - 1);
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

std::string ReplyWithRaw(const char* key, const std::string& rawValue) {
    return std::string("{\"CodError\":\"0\",\"") + key + "\":" + rawValue + "}";
}

}  // namespace

// One accepted connection with a read buffer; every wait is bounded and ends when the service stops.
class ChannelConn {
  public:
    ChannelConn(int fd, const std::atomic<bool>& stopping, std::string buffered = {})
        : fd_(fd), stopping_(stopping), buf_(std::move(buffered)) {}

    bool SendAll(const void* data, size_t n) {
        const auto* p = static_cast<const uint8_t*>(data);
        const auto t0 = Clock::now();
        while (n > 0) {
            if (stopping_ || MsSince(t0) > kIdleLimitMs) return false;
            pollfd pf{fd_, POLLOUT, 0};
            if (::poll(&pf, 1, kSliceMs) <= 0) continue;
            const ssize_t w = ::send(fd_, p, n, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (w < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            if (w <= 0) return false;
            p += w;
            n -= static_cast<size_t>(w);
        }
        return true;
    }
    bool SendLine(const std::string& line) {
        const std::string framed = line + "\r\n";
        return SendAll(framed.data(), framed.size());
    }

    // Up to LF (CR before it dropped); false on close, time-out or an overlong line.
    bool ReadLine(std::string& line) {
        for (;;) {
            const auto lf = std::find(buf_.begin(), buf_.end(), '\n');
            if (lf != buf_.end()) {
                line.assign(buf_.begin(), lf);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                buf_.erase(buf_.begin(), lf + 1);
                return true;
            }
            if (buf_.size() > kMaxLine || !Fill()) return false;
        }
    }

    // Up to n more bytes appended to out, received straight into it; fewer when the client closes
    // or stalls.
    size_t ReadUpTo(std::vector<uint8_t>& out, size_t n) {
        const size_t start = out.size();
        out.resize(start + n);
        size_t got = std::min(n, buf_.size());
        std::copy_n(buf_.begin(), got, out.begin() + static_cast<std::ptrdiff_t>(start));
        buf_.erase(0, got);
        while (got < n) {
            const ssize_t r = Receive(out.data() + start + got, n - got);
            if (r <= 0) break;
            got += static_cast<size_t>(r);
        }
        out.resize(start + got);
        return got;
    }

    int fd() const { return fd_; }

  private:
    // Receives up to n bytes into dst once some arrive: their count, or 0 on close, error,
    // time-out or the service stopping.
    ssize_t Receive(void* dst, size_t n) {
        const auto t0 = Clock::now();
        while (!stopping_ && MsSince(t0) < kIdleLimitMs) {
            const ssize_t r = ::recv(fd_, dst, n, MSG_DONTWAIT);
            if (r >= 0) return r;
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) return 0;
            pollfd pf{fd_, POLLIN, 0};
            (void)::poll(&pf, 1, kSliceMs);
        }
        return 0;
    }
    bool Fill() {
        char tmp[65536];
        const ssize_t r = Receive(tmp, sizeof tmp);
        if (r <= 0) return false;
        buf_.append(tmp, static_cast<size_t>(r));
        return true;
    }

    int fd_;
    const std::atomic<bool>& stopping_;
    std::string buf_;
};

namespace {

// Waits one drip step; false when the service is stopping.
bool DripPause(const FileChannelService::Faults& faults, const std::atomic<bool>& stopping) {
    const auto t0 = Clock::now();
    while (MsSince(t0) < faults.dripIntervalMs) {
        if (stopping) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(kSliceMs, faults.dripIntervalMs)));
    }
    return !stopping;
}

// The first reply line, at once or (dripFirstLine) one byte per drip step.
bool SendFirstLine(ChannelConn& conn, const std::string& line, const FileChannelService::Faults& faults,
                   const std::atomic<bool>& stopping) {
    if (!faults.dripFirstLine) return conn.SendLine(line);
    const std::string framed = line + "\r\n";
    for (const char c : framed)
        if (!DripPause(faults, stopping) || !conn.SendAll(&c, 1)) return false;
    return true;
}

}  // namespace

FileChannelService::FileChannelService(uint16_t port, std::shared_ptr<FileKeeper> keeper)
    : keeper_(std::move(keeper)) {
    if (keeper_)
        for (StoredFile& f : keeper_->Index())
            files_[f.id] = std::make_shared<const StoredFile>(std::move(f));
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listen_ < 0) throw std::runtime_error("file channel: socket");
    const int on = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    socklen_t len = sizeof a;
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(listen_, 1024) != 0 ||
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        ::close(listen_);
        throw std::runtime_error("file channel: cannot listen on 127.0.0.1 port " + std::to_string(port));
    }
    port_ = ntohs(a.sin_port);
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

FileChannelService::~FileChannelService() {
    stopping_ = true;
    acceptThread_.join();
    std::map<uint64_t, std::thread> workers;
    {
        std::lock_guard lock(threadsMu_);
        workers.swap(workers_);
        finished_.clear();
    }
    for (auto& [id, t] : workers) t.join();
    ::close(listen_);
}

size_t FileChannelService::ReapFinished() {
    std::vector<std::thread> done;
    size_t running = 0;
    {
        std::lock_guard lock(threadsMu_);
        for (const uint64_t id : finished_) {
            const auto it = workers_.find(id);
            if (it == workers_.end()) continue;
            done.push_back(std::move(it->second));
            workers_.erase(it);
        }
        finished_.clear();
        running = workers_.size();
    }
    for (auto& t : done) t.join();
    return running;
}

size_t FileChannelService::Workers() {
    return ReapFinished();
}

void FileChannelService::StartSession(int fd, std::string header, std::string rest) {
    std::lock_guard lock(threadsMu_);
    const uint64_t id = ++nextWorker_;
    // Kept before it can finish: the worker's own entry is taken under the same lock.
    std::thread worker([this, fd, id, header = std::move(header), rest = std::move(rest)]() mutable {
        Serve(fd, std::move(header), std::move(rest));
        ::close(fd);
        std::lock_guard done(threadsMu_);
        finished_.push_back(id);
        threadsCv_.notify_all();
    });
    workers_.emplace(id, std::move(worker));
}

void FileChannelService::AcceptLoop() {
    struct Pending {
        int fd;
        Clock::time_point deadline;
        std::string buf;
    };
    std::vector<Pending> pending;  // still sending the header line
    std::deque<Pending> ready;     // header read, waiting for a session thread
    std::deque<std::string> readyHeaders;
    std::vector<pollfd> fds;
    const auto drop = [&](Pending& p) {
        ::close(p.fd);
        Record(ChannelSession{});  // as a session that ended before its header
    };
    while (!stopping_) {
        // Sessions at the bound: ready connections wait for one to end (every session ends within
        // the idle limit); reading headers goes on meanwhile.
        while (!ready.empty() && ReapFinished() < kMaxWorkers) {
            StartSession(ready.front().fd, std::move(readyHeaders.front()), std::move(ready.front().buf));
            ready.pop_front();
            readyHeaders.pop_front();
        }
        fds.clear();
        const bool accepting = pending.size() + ready.size() < kMaxPending;
        fds.push_back({accepting ? listen_ : -1, POLLIN, 0});
        for (const Pending& p : pending) fds.push_back({p.fd, POLLIN, 0});
        ::poll(fds.data(), fds.size(), kSliceMs);
        const auto now = Clock::now();
        for (size_t i = 0; i < pending.size(); ++i) {
            Pending& p = pending[i];
            bool done = false;
            if (fds[i + 1].revents) {
                char tmp[4096];
                const ssize_t r = ::recv(p.fd, tmp, sizeof tmp, MSG_DONTWAIT);
                if (r > 0) {
                    p.buf.append(tmp, static_cast<size_t>(r));
                    const size_t lf = p.buf.find('\n');
                    if (lf != std::string::npos) {
                        std::string header = p.buf.substr(0, lf);
                        if (!header.empty() && header.back() == '\r') header.pop_back();
                        p.buf.erase(0, lf + 1);
                        ++headers_;
                        readyHeaders.push_back(std::move(header));
                        ready.push_back(std::move(p));
                        p.fd = -1;
                        done = true;
                    } else if (p.buf.size() > kMaxLine) {
                        drop(p);
                        done = true;
                    }
                } else if (r == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                    drop(p);
                    done = true;
                }
            }
            if (!done && now >= p.deadline) {
                drop(p);  // too slow with its header
                done = true;
            }
            if (done) p.fd = -2;
        }
        std::erase_if(pending, [](const Pending& p) { return p.fd == -2; });
        if (accepting && (fds[0].revents & POLLIN)) {
            for (int k = 0; k < 64 && pending.size() + ready.size() < kMaxPending; ++k) {
                const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd < 0) break;
                pending.push_back({fd, now + std::chrono::milliseconds(kHeaderLimitMs), {}});
            }
        }
    }
    for (Pending& p : pending) ::close(p.fd);
    for (Pending& p : ready) ::close(p.fd);
}

std::string FileChannelService::TicketForUpload(const QString& user, const QString& contact, int64_t size,
                                                const QString& fileName, int64_t id) {
    std::lock_guard lock(mu_);
    const std::string t = NewTicket();
    tickets_[t] = Ticket{true, user, contact, size, fileName, id};
    return t;
}

std::optional<std::string> FileChannelService::TicketForDownload(const QString& user, int64_t id) {
    std::lock_guard lock(mu_);
    const auto it = files_.find(id);
    if (it == files_.end()) return std::nullopt;
    const StoredFile& f = *it->second;
    if (f.recipient.compare(user, Qt::CaseInsensitive) != 0 &&
        f.sender.compare(user, Qt::CaseInsensitive) != 0) {
        return std::nullopt;
    }
    const std::string t = NewTicket();
    tickets_[t] = Ticket{false, user, {}, static_cast<int64_t>(f.bytes.size()), f.fileName, id};
    return t;
}

void FileChannelService::Store(StoredFile file) {
    if (keeper_) {
        keeper_->Put(file);
        file.bytes.clear();
        file.bytes.shrink_to_fit();
    }
    auto kept = std::make_shared<const StoredFile>(std::move(file));
    std::lock_guard lock(mu_);
    files_[kept->id] = std::move(kept);
}

std::optional<StoredFile> FileChannelService::Stored(int64_t id) const {
    if (auto f = Payload(id)) return *f;
    return std::nullopt;
}

std::shared_ptr<const StoredFile> FileChannelService::Payload(int64_t id) const {
    {
        std::lock_guard lock(mu_);
        const auto it = files_.find(id);
        if (it == files_.end()) return nullptr;
        if (!keeper_) return it->second;
    }
    auto f = keeper_->Get(id);
    return f ? std::make_shared<const StoredFile>(std::move(*f)) : nullptr;
}

size_t FileChannelService::StoredCount() const {
    std::lock_guard lock(mu_);
    return files_.size();
}

void FileChannelService::SetFaults(Faults faults) {
    std::lock_guard lock(mu_);
    faults_ = std::move(faults);
}

void FileChannelService::SetOnStored(std::function<void(const StoredFile&)> callback) {
    std::lock_guard lock(mu_);
    onStored_ = std::move(callback);
}

std::vector<ChannelSession> FileChannelService::Sessions() const {
    std::lock_guard lock(mu_);
    return sessions_;
}

bool FileChannelService::WaitSessions(size_t n, int limitMs) const {
    std::unique_lock lock(mu_);
    return cv_.wait_for(lock, std::chrono::milliseconds(limitMs), [&] { return sessionsEnded_ >= n; });
}

std::optional<FileChannelService::Ticket> FileChannelService::TakeTicket(const std::string& token,
                                                                         const QString& user, bool upload) {
    std::lock_guard lock(mu_);
    const auto it = tickets_.find(token);
    if (it == tickets_.end()) return std::nullopt;
    Ticket t = it->second;
    tickets_.erase(it);  // one use, whatever the outcome
    if (t.upload != upload || t.user.compare(user, Qt::CaseInsensitive) != 0) return std::nullopt;
    return t;
}

void FileChannelService::StaySilent(int fd) const {
    const auto t0 = Clock::now();
    while (!stopping_ && MsSince(t0) < kSilenceLimitMs) {
        // Only a hang-up ends the silence; pending bytes stay unread so a writer backs up.
        pollfd pf{fd, POLLRDHUP, 0};
        if (::poll(&pf, 1, kSliceMs) > 0 && (pf.revents & (POLLRDHUP | POLLHUP | POLLERR))) return;
    }
}

void FileChannelService::Serve(int fd, std::string headerLine, std::string buffered) {
    Faults faults;
    {
        std::lock_guard lock(mu_);
        faults = faults_;
    }
    ChannelSession session;
    session.header = std::move(headerLine);
    ChannelConn conn(fd, stopping_, std::move(buffered));
    [&] {
        if (faults.silentAfterHeader) {
            StaySilent(fd);
            return;
        }
        if (faults.replyLine) {
            conn.SendLine(*faults.replyLine);
            std::string rest;
            while (conn.ReadLine(rest)) session.linesAfter.push_back(rest);
            return;
        }
        const QJsonObject header =
            QJsonDocument::fromJson(QByteArray::fromStdString(session.header)).object();
        const QString resource = header.value("Resource").toString();
        const bool upload = resource == "SendMsgFile";
        std::optional<Ticket> ticket;
        if ((upload || resource == "GetMsgFile") && !faults.refuseTicket) {
            ticket = TakeTicket(header.value("Token").toString().toStdString(),
                                header.value("User").toString(), upload);
        }
        if (!ticket) {
            conn.SendLine(R"({"CodError":"-2"})");
            return;
        }
        session.ticketAccepted = true;
        upload ? ServeUpload(conn, *ticket, faults, session) : ServeDownload(conn, *ticket, faults, session);
    }();
    Record(std::move(session));
}

void FileChannelService::Record(ChannelSession session) {
    std::lock_guard lock(mu_);
    sessions_.push_back(std::move(session));
    ++sessionsEnded_;
    // A long-running service keeps only the latest records.
    if (sessions_.size() > kSessionsKept) sessions_.erase(sessions_.begin());
    cv_.notify_all();
}

void FileChannelService::ServeUpload(ChannelConn& conn, const Ticket& ticket, const Faults& faults,
                                     ChannelSession& session) {
    const int fd = conn.fd();
    if (faults.goAheadJson) {
        conn.SendLine("{\"CodError\":" + *faults.goAheadJson + "}");
        std::string rest;
        while (conn.ReadLine(rest)) session.linesAfter.push_back(rest);
        return;
    }
    if (!SendFirstLine(conn, R"({"CodError":"0"})", faults, stopping_)) return;

    const uint64_t want = static_cast<uint64_t>(ticket.size);
    uint64_t limit = want;
    if (faults.dropAfterBytes) limit = std::min(limit, *faults.dropAfterBytes);
    if (faults.silentAfterBytes) limit = std::min(limit, *faults.silentAfterBytes);
    std::vector<uint8_t> bytes;
    ReservePayload(bytes, static_cast<size_t>(limit));
    while (bytes.size() < limit) {
        size_t piece = static_cast<size_t>(std::min<uint64_t>(limit - bytes.size(), kPiece));
        if (faults.dripAfterBytes && bytes.size() >= *faults.dripAfterBytes) {
            piece = std::min(piece, std::max<size_t>(faults.dripBytes, 1));
            if (!DripPause(faults, stopping_)) break;
        }
        if (conn.ReadUpTo(bytes, piece) < piece) break;
    }
    session.payloadBytes = bytes.size();
    if (bytes.size() < want) {
        if (faults.silentAfterBytes && bytes.size() == *faults.silentAfterBytes) StaySilent(fd);
        return;  // dropped, silent or a short transfer: nothing is stored
    }

    StoredFile file{ticket.id, ticket.user, ticket.contact, ticket.fileName, {}};
    try {
        Store(StoredFile{file.id, file.sender, file.recipient, file.fileName, std::move(bytes)});
    } catch (const std::exception&) {
        return;  // not kept: the client sees the connection end without the file message's id
    }
    std::function<void(const StoredFile&)> onStored;
    {
        std::lock_guard lock(mu_);
        onStored = onStored_;
    }
    session.completed = true;
    if (onStored) onStored(file);
    const std::string id = faults.idJson ? *faults.idJson : Quoted(std::to_string(ticket.id));
    if (!conn.SendLine(ReplyWithRaw("ID", id))) return;
    std::string rest;
    while (conn.ReadLine(rest)) session.linesAfter.push_back(rest);
}

void FileChannelService::ServeDownload(ChannelConn& conn, const Ticket& ticket, const Faults& faults,
                                       ChannelSession& session) {
    const int fd = conn.fd();
    // Stored payloads are never changed: the download reads the kept one, no copy of it.
    const auto stored = Payload(ticket.id);
    static const std::vector<uint8_t> kNone;
    const std::vector<uint8_t>& bytes = stored ? stored->bytes : kNone;
    const std::string size = faults.sizeJson ? *faults.sizeJson : Quoted(std::to_string(bytes.size()));
    if (!SendFirstLine(conn, ReplyWithRaw("Size", size), faults, stopping_)) return;
    std::string ok;
    if (!conn.ReadLine(ok)) return;
    session.linesAfter.push_back(ok);
    if (ok != "OK") return;

    size_t limit = bytes.size();
    if (faults.dropAfterBytes) limit = std::min<size_t>(limit, *faults.dropAfterBytes);
    if (faults.silentAfterBytes) limit = std::min<size_t>(limit, *faults.silentAfterBytes);
    size_t sent = 0;
    while (sent < limit) {
        size_t piece = std::min(limit - sent, kPiece);
        if (faults.dripAfterBytes && sent >= *faults.dripAfterBytes) {
            piece = std::min(piece, std::max<size_t>(faults.dripBytes, 1));
            if (!DripPause(faults, stopping_)) break;
        }
        if (!conn.SendAll(bytes.data() + sent, piece)) break;
        sent += piece;
    }
    session.payloadBytes = sent;
    if (sent < bytes.size()) {
        if (faults.silentAfterBytes && sent == *faults.silentAfterBytes) StaySilent(fd);
        return;
    }
    session.completed = true;
    // Let the client read everything and leave first.
    std::string rest;
    while (conn.ReadLine(rest)) session.linesAfter.push_back(rest);
}

}  // namespace localservice
