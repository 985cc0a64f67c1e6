// The file channel's connections on one Boost.Asio event loop: the header line, the upload and
// download exchanges with their misbehaviour on demand, and the bound on sessions served at once.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/tcp_stream.hpp>

#include <algorithm>
#include <chrono>
#include <deque>
#include <list>
#include <stdexcept>
#include <thread>

#include "localservice/FileChannelService.h"
#include "localservice/HttpsServer.h"
#include "platform/FileIo.h"

namespace localservice {

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
using ErrorCode = boost::system::error_code;
using Done = std::function<void(bool)>;

constexpr auto kIdleLimit =
    std::chrono::milliseconds(10000);  // a client that sends nothing for this long is dropped
constexpr auto kHeaderLimit =
    std::chrono::milliseconds(5000);  // the header line must have come whole by then
constexpr auto kSilenceLimit = std::chrono::milliseconds(60000);
constexpr auto kSilenceLook = std::chrono::milliseconds(50);
// While connections wait for a session, one whose client has sent nothing for this long gives way.
constexpr auto kStallLimit = std::chrono::milliseconds(2000);
constexpr size_t kMaxPending = 4096;  // connections still sending their header line, or waiting
constexpr size_t kMaxSessions = 64;   // sessions served at once
constexpr size_t kMaxLine = 64 * 1024;
constexpr size_t kLineRead = 4096;
constexpr size_t kPiece = 64000;
// A download from memory with no drip asked for goes in runs of up to this many bytes straight from
// the kept payload: no copy, and far fewer writes.
constexpr size_t kMemoryRun = size_t{1} << 20;

std::string Quoted(const std::string& text) {
    std::string out;
    out += '"';
    out += text;
    out += '"';
    return out;
}

std::string ReplyWithRaw(const char* key, const std::string& rawValue) {
    return std::string("{\"CodError\":\"0\",\"") + key + "\":" + rawValue + "}";
}

// An unnamed file in folder for an upload's bytes: it goes away with its descriptor, whatever happens.
int SpoolFile(const std::filesystem::path& folder) {
    std::string name = (folder / "upload-XXXXXX").string();
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) ::unlink(name.c_str());
    return fd;
}

// Sets aside room for an upload held in memory. Only address space is taken at once: a page is
// backed when the bytes reach it, so a reservation that sends little costs little. Growing as the
// bytes came instead would copy the payload at each doubling, and every fresh small page costs a
// fault: past the first huge page the kernel is asked for huge ones, which a large upload fills a
// few hundred times faster. Without the room (no address space) the bytes grow as they come.
void SetAsideFor(std::vector<uint8_t>& bytes, uint64_t size) {
    constexpr uintptr_t kHuge = uintptr_t{2} << 20;
    try {
        bytes.reserve(static_cast<size_t>(size));
    } catch (const std::exception&) {
        return;
    }
    const auto base = reinterpret_cast<uintptr_t>(bytes.data());
    const uintptr_t from = (base + kHuge + kHuge - 1) & ~(kHuge - 1);
    const uintptr_t to = (base + bytes.capacity()) & ~(kHuge - 1);
    if (to > from) (void)::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

}  // namespace

class ChannelConn;

struct FileChannelService::Impl {
    explicit Impl(FileChannelService& channel) : owner(channel), acceptor(ioc), tick(ioc) {}

    void Accept();
    void Admit(tcp::socket socket);
    // A connection whose header line came: served now, or when a session ends.
    void Ready(const std::shared_ptr<ChannelConn>& c);
    // A connection that is gone, whatever its stage.
    void Gone(const std::shared_ptr<ChannelConn>& c, int was);
    void StartWaiting();
    void EvictStalled();
    void Tick();

    FileChannelService& owner;
    net::io_context ioc{1};
    tcp::acceptor acceptor;
    net::steady_timer tick;
    bool ticking = false;
    // Keeps payloads and tells the service of them, off the event loop.
    net::thread_pool pool{2};
    std::thread loop;
    std::atomic<bool> stopping{false};
    std::atomic<size_t> serving{0};
    bool acceptPaused = false;

    // Touched on the loop thread only.
    std::list<std::shared_ptr<ChannelConn>> all;
    std::deque<std::shared_ptr<ChannelConn>> waiting;
    size_t pendingOrWaiting = 0;
};

class ChannelConn : public std::enable_shared_from_this<ChannelConn> {
  public:
    enum class Stage { Header, Waiting, Serving, Ended };

    ChannelConn(FileChannelService::Impl& impl, tcp::socket socket)
        : impl_(impl), owner_(impl.owner), stream_(std::move(socket)), pause_(impl.ioc) {}
    ~ChannelConn() {
        if (spool_ >= 0) ::close(spool_);
    }

    Stage stage = Stage::Header;
    std::list<std::shared_ptr<ChannelConn>>::iterator self;
    // When the session began to wait on its client (max while it waits on nothing or on itself).
    Clock::time_point waitingSince = Clock::time_point::max();

    void ReadHeader() {
        auto me = shared_from_this();
        ReadLine(Clock::now() + kHeaderLimit, [me](bool ok, std::string line) {
            if (me->stage == Stage::Ended) return;
            if (!ok) return me->End();
            ++me->owner_.headers_;
            me->record_.header = std::move(line);
            me->stage = Stage::Waiting;
            me->impl_.Ready(me);
        });
    }

    void Serve();

    // Closes the connection; what is pending fails and ends the session.
    void Abort() {
        stream_.close();
        pause_.cancel();
    }

  private:
    using LineDone = std::function<void(bool, std::string)>;

    void Upload();
    void ReceiveNext();
    void ReadPiece(size_t piece);
    void Received();
    void Refuse();
    void Download();
    void SendNext();
    void SendRun(size_t left);
    void Sent();

    // Ends the session: recorded (one that never sent its header as an empty record) and closed.
    void End() {
        if (stage == Stage::Ended) return;
        const Stage was = stage;
        stage = Stage::Ended;
        owner_.Record(was == Stage::Header ? ChannelSession{} : std::move(record_));
        Abort();
        impl_.Gone(shared_from_this(), static_cast<int>(was));
    }
    Done Then(void (ChannelConn::*next)()) {
        auto me = shared_from_this();
        return [me, next](bool ok) {
            if (me->stage == Stage::Ended) return;
            if (!ok || me->impl_.stopping) return me->End();
            ((*me).*next)();
        };
    }

    // Up to LF (CR before it dropped); false on close, time-out or an overlong line.
    void ReadLine(Clock::time_point deadline, LineDone done) {
        const size_t lf = in_.find('\n');
        if (lf != std::string::npos) {
            std::string line = in_.substr(0, lf);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            in_.erase(0, lf + 1);
            waitingSince = Clock::time_point::max();
            return done(true, std::move(line));
        }
        if (in_.size() > kMaxLine) return done(false, {});
        if (waitingSince == Clock::time_point::max()) waitingSince = Clock::now();
        stream_.expires_at(deadline);
        rx_.resize(kLineRead);
        auto me = shared_from_this();
        stream_.async_read_some(net::buffer(rx_),
                                [me, deadline, done = std::move(done)](const ErrorCode& ec, size_t n) {
                                    if (ec || me->impl_.stopping) return done(false, {});
                                    me->in_.append(reinterpret_cast<const char*>(me->rx_.data()), n);
                                    me->ReadLine(deadline, done);
                                });
    }
    // Lines the client sends until it leaves (or goes quiet).
    void LinesUntilClose() {
        auto me = shared_from_this();
        ReadLine(Clock::now() + kIdleLimit, [me](bool ok, std::string line) {
            if (me->stage == Stage::Ended) return;
            if (!ok || me->impl_.stopping) return me->End();
            me->record_.linesAfter.push_back(std::move(line));
            me->LinesUntilClose();
        });
    }
    void Send(std::shared_ptr<const std::string> data, Done done) {
        stream_.expires_after(kIdleLimit);
        net::async_write(stream_, net::buffer(*data),
                         [me = shared_from_this(), data, done = std::move(done)](const ErrorCode& ec,
                                                                                 size_t) { done(!ec); });
    }
    void SendLine(const std::string& line, Done done) {
        Send(std::make_shared<const std::string>(line + "\r\n"), std::move(done));
    }
    // Waits one drip step; false when the service is stopping.
    void Pause(Done done) {
        pause_.expires_after(std::chrono::milliseconds(faults_.dripIntervalMs));
        auto me = shared_from_this();
        pause_.async_wait([me, done = std::move(done)](const ErrorCode&) { done(!me->impl_.stopping); });
    }
    // The first reply line, at once or (dripFirstLine) one byte per drip step.
    void SendFirstLine(const std::string& line, Done done) {
        if (!faults_.dripFirstLine) return SendLine(line, std::move(done));
        DripLine(std::make_shared<const std::string>(line + "\r\n"), 0, std::move(done));
    }
    void DripLine(std::shared_ptr<const std::string> framed, size_t at, Done done) {
        if (at == framed->size()) return done(true);
        auto me = shared_from_this();
        Pause([me, framed, at, done = std::move(done)](bool ok) {
            if (!ok) return done(false);
            me->Send(std::make_shared<const std::string>(1, (*framed)[at]),
                     [me, framed, at, done](bool sent) {
                         if (!sent) return done(false);
                         me->DripLine(framed, at + 1, done);
                     });
        });
    }
    // Holds the connection without answering until the client leaves or the service stops. Only a
    // hang-up ends the silence; pending bytes stay unread so a writer backs up.
    void StaySilent(Clock::time_point until = Clock::time_point::min()) {
        if (until == Clock::time_point::min()) until = Clock::now() + kSilenceLimit;
        pollfd pf{stream_.socket().native_handle(), POLLRDHUP, 0};
        const bool hungUp =
            ::poll(&pf, 1, 0) > 0 && (pf.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL));
        if (hungUp || impl_.stopping || Clock::now() >= until) return End();
        pause_.expires_after(kSilenceLook);
        auto me = shared_from_this();
        pause_.async_wait([me, until](const ErrorCode&) {
            if (me->stage != Stage::Ended) me->StaySilent(until);
        });
    }

    FileChannelService::Impl& impl_;
    FileChannelService& owner_;
    // Every read and write on it is under a deadline: past it the connection is closed.
    beast::tcp_stream stream_;
    net::steady_timer pause_;  // the pace of a slow peer's steps, and of a silence's looks
    std::string in_;           // received, not yet taken
    std::vector<uint8_t> rx_;  // one read's bytes
    ChannelSession record_;
    FileChannelService::Faults faults_;
    std::optional<FileChannelService::Ticket> ticket_;
    // The transfer.
    uint64_t want_ = 0;   // bytes the exchange announced
    uint64_t limit_ = 0;  // bytes it moves before a fault stops it
    uint64_t moved_ = 0;
    int spool_ = -1;                             // upload with a keeper: the bytes so far
    bool spoolFailed_ = false;                   // the disk took no more: the rest is read and dropped
    std::vector<uint8_t> bytes_;                 // upload in memory: the bytes so far
    std::shared_ptr<const StoredFile> payload_;  // download from memory
};

void ChannelConn::Serve() {
    stage = Stage::Serving;
    faults_ = owner_.CurrentFaults();
    if (faults_.silentAfterHeader) return StaySilent();
    if (faults_.replyLine) {
        auto me = shared_from_this();
        return SendLine(*faults_.replyLine, [me](bool) {
            if (me->stage != Stage::Ended) me->LinesUntilClose();
        });
    }
    const QJsonObject header = QJsonDocument::fromJson(QByteArray::fromStdString(record_.header)).object();
    const QString resource = header.value("Resource").toString();
    const bool upload = resource == "SendMsgFile";
    if ((upload || resource == "GetMsgFile") && !faults_.refuseTicket) {
        ticket_ = owner_.TakeTicket(header.value("Token").toString().toStdString(),
                                    header.value("User").toString(), upload);
    }
    if (!ticket_) {
        auto me = shared_from_this();
        return SendLine(R"({"CodError":"-2"})", [me](bool) { me->End(); });
    }
    record_.ticketAccepted = true;
    upload ? Upload() : Download();
}

void ChannelConn::Upload() {
    if (faults_.goAheadJson) {
        auto me = shared_from_this();
        return SendLine("{\"CodError\":" + *faults_.goAheadJson + "}", [me](bool) {
            if (me->stage != Stage::Ended) me->LinesUntilClose();
        });
    }
    want_ = static_cast<uint64_t>(std::max<int64_t>(ticket_->size, 0));
    limit_ = want_;
    if (faults_.dropAfterBytes) limit_ = std::min(limit_, *faults_.dropAfterBytes);
    if (faults_.silentAfterBytes) limit_ = std::min(limit_, *faults_.silentAfterBytes);
    if (owner_.keeper_) {
        // The bytes go to disk as they come; the keeper takes them from there.
        spool_ = SpoolFile(owner_.keeper_->SpoolFolder());
        // A folder the service can no longer write (its permissions changed, a read-only mount):
        // the channel's failure, as for a full disk, instead of the go-ahead.
        if (spool_ < 0) return Refuse();
    } else {
        SetAsideFor(bytes_, want_);
    }
    SendFirstLine(R"({"CodError":"0"})", Then(&ChannelConn::ReceiveNext));
}

void ChannelConn::ReceiveNext() {
    if (moved_ >= limit_) return Received();
    size_t piece = static_cast<size_t>(std::min<uint64_t>(limit_ - moved_, kPiece));
    if (faults_.dripAfterBytes && moved_ >= *faults_.dripAfterBytes) {
        piece = std::min(piece, std::max<size_t>(faults_.dripBytes, 1));
        auto me = shared_from_this();
        return Pause([me, piece](bool ok) {
            if (me->stage == Stage::Ended) return;
            ok ? me->ReadPiece(piece) : me->Received();
        });
    }
    ReadPiece(piece);
}

// Takes up to `piece` more bytes: what was read past the header first, then the socket's, each read
// into one buffer of at most a piece and passed on from there.
void ChannelConn::ReadPiece(size_t piece) {
    const auto keep = [this](const uint8_t* data, size_t n) {
        if (spoolFailed_) {
            // Read to its end all the same, so that the client hears why its upload failed.
        } else if (spool_ >= 0) {
            if (!platform::WriteAll(spool_, data, n)) {
                // A full disk: what was written goes at once.
                ::close(spool_);
                spool_ = -1;
                spoolFailed_ = true;
            }
        } else {
            // Past the room set aside (or without it), grown to what came.
            if (bytes_.capacity() < bytes_.size() + n)
                bytes_.reserve(std::max(bytes_.size() + n, std::min<size_t>(want_, bytes_.capacity() * 2)));
            bytes_.insert(bytes_.end(), data, data + n);
        }
        moved_ += n;
        return true;
    };
    if (!in_.empty()) {
        const size_t n = std::min(piece, in_.size());
        if (!keep(reinterpret_cast<const uint8_t*>(in_.data()), n)) return End();
        in_.erase(0, n);
        if (n == piece) {
            waitingSince = Clock::time_point::max();
            return ReceiveNext();
        }
        piece -= n;
    }
    rx_.resize(piece);
    // A piece counts as progress only once it is whole: a client that drips bytes stays stalled.
    if (waitingSince == Clock::time_point::max()) waitingSince = Clock::now();
    stream_.expires_after(kIdleLimit);
    auto me = shared_from_this();
    stream_.async_read_some(net::buffer(rx_), [me, keep, piece](const ErrorCode& ec, size_t n) {
        if (me->stage == Stage::Ended) return;
        if (n > 0 && !keep(me->rx_.data(), n)) return me->End();
        if (ec || me->impl_.stopping) return me->Received();  // closed or stalled
        if (n < piece) return me->ReadPiece(piece - n);
        me->waitingSince = Clock::time_point::max();
        me->ReceiveNext();
    });
}

// The upload could not be kept (a full disk): the channel's failure reply instead of the id.
void ChannelConn::Refuse() {
    if (spool_ >= 0) ::close(spool_);
    spool_ = -1;
    SendLine(R"({"CodError":"-1"})", Then(&ChannelConn::LinesUntilClose));
}

void ChannelConn::Received() {
    record_.payloadBytes = moved_;
    rx_ = {};
    if (moved_ < want_) {
        // Dropped, silent or a short transfer: nothing is stored.
        if (faults_.silentAfterBytes && moved_ == *faults_.silentAfterBytes) return StaySilent();
        return End();
    }
    // Keeping the file and telling the service of it may wait on disk and on the service's state:
    // off the event loop.
    if (spoolFailed_) return Refuse();
    const FileChannelService::Ticket t = *ticket_;
    auto me = shared_from_this();
    net::post(impl_.pool, [me, t] {
        bool kept = true;
        try {
            StoredFile file{t.id, t.user, t.contact, t.fileName, {}};
            if (me->spool_ >= 0) {
                me->owner_.keeper_->PutFrom(file, me->spool_, me->moved_);
            } else {
                file.bytes = std::move(me->bytes_);
                me->owner_.Store(std::move(file));
            }
        } catch (const std::exception&) {
            kept = false;  // answered as failed; the keeper removed what it had written
        }
        if (kept) me->owner_.TellStored(StoredFile{t.id, t.user, t.contact, t.fileName, {}});
        net::post(me->impl_.ioc, [me, kept] {
            if (me->stage == Stage::Ended) return;
            if (me->impl_.stopping) return me->End();
            if (!kept) return me->Refuse();
            me->record_.completed = true;
            const std::string id =
                me->faults_.idJson ? *me->faults_.idJson : Quoted(std::to_string(me->ticket_->id));
            me->SendLine(ReplyWithRaw("ID", id), me->Then(&ChannelConn::LinesUntilClose));
        });
    });
}

void ChannelConn::Download() {
    auto me = shared_from_this();
    // The payload's length comes from the keeper's disk, off the event loop.
    const auto withSize = [me](uint64_t size) {
        if (me->stage == Stage::Ended) return;
        me->want_ = size;
        const std::string text = me->faults_.sizeJson ? *me->faults_.sizeJson : Quoted(std::to_string(size));
        me->SendFirstLine(ReplyWithRaw("Size", text), [me](bool ok) {
            if (me->stage == Stage::Ended) return;
            if (!ok) return me->End();
            me->ReadLine(Clock::now() + kIdleLimit, [me](bool got, std::string line) {
                if (me->stage == Stage::Ended) return;
                if (!got) return me->End();
                me->record_.linesAfter.push_back(line);
                if (line != "OK") return me->End();
                me->limit_ = me->want_;
                if (me->faults_.dropAfterBytes)
                    me->limit_ = std::min(me->limit_, *me->faults_.dropAfterBytes);
                if (me->faults_.silentAfterBytes)
                    me->limit_ = std::min(me->limit_, *me->faults_.silentAfterBytes);
                me->SendNext();
            });
        });
    };
    if (!owner_.keeper_) {
        // Stored payloads are never changed: the download reads the kept one, no copy of it.
        payload_ = owner_.Payload(ticket_->id);
        return withSize(payload_ ? payload_->bytes.size() : 0);
    }
    const int64_t id = ticket_->id;
    net::post(impl_.pool, [me, id, withSize] {
        uint64_t size = 0;
        try {
            size = me->owner_.keeper_->SizeOf(id).value_or(0);
        } catch (const std::exception&) {
        }
        net::post(me->impl_.ioc, [withSize, size] { withSize(size); });
    });
}

void ChannelConn::SendNext() {
    if (moved_ >= limit_) return Sent();
    if (payload_ && !faults_.dripAfterBytes) {
        const size_t run = static_cast<size_t>(std::min<uint64_t>(limit_ - moved_, kMemoryRun));
        if (moved_ + run > payload_->bytes.size() || impl_.stopping) return Sent();
        return SendRun(run);
    }
    size_t piece = static_cast<size_t>(std::min<uint64_t>(limit_ - moved_, kPiece));
    const bool drip = faults_.dripAfterBytes && moved_ >= *faults_.dripAfterBytes;
    if (drip) piece = std::min(piece, std::max<size_t>(faults_.dripBytes, 1));
    auto me = shared_from_this();
    const auto send = [me, piece](std::shared_ptr<const std::string> data) {
        if (me->stage == Stage::Ended) return;
        if (!data || data->size() < piece || me->impl_.stopping) return me->Sent();
        me->Send(std::move(data), [me, piece](bool ok) {
            if (me->stage == Stage::Ended) return;
            if (!ok) return me->Sent();
            me->moved_ += piece;
            me->SendNext();
        });
    };
    const auto fetch = [me, piece, send] {
        if (me->payload_) {
            const auto* from = reinterpret_cast<const char*>(me->payload_->bytes.data()) + me->moved_;
            return send(std::make_shared<const std::string>(from, piece));
        }
        if (!me->owner_.keeper_) return send(nullptr);
        const int64_t id = me->ticket_->id;
        const uint64_t offset = me->moved_;
        net::post(me->impl_.pool, [me, id, offset, piece, send] {
            auto data = std::make_shared<std::string>(piece, '\0');
            size_t got = 0;
            try {
                got =
                    me->owner_.keeper_->ReadPart(id, offset, reinterpret_cast<uint8_t*>(data->data()), piece);
            } catch (const std::exception&) {
            }
            data->resize(got);
            net::post(me->impl_.ioc, [send, data] { send(data); });
        });
    };
    if (!drip) return fetch();
    Pause([me, fetch](bool ok) {
        if (me->stage == Stage::Ended) return;
        ok ? fetch() : me->Sent();
    });
}

// The next `left` bytes of a payload kept in memory, as the socket takes them: each part that goes
// restarts the idle limit, so a client that reads slowly but steadily is never cut off in a long run.
void ChannelConn::SendRun(size_t left) {
    // Stored payloads are never changed, and this one is held until the session ends.
    stream_.expires_after(kIdleLimit);
    auto me = shared_from_this();
    stream_.async_write_some(net::buffer(payload_->bytes.data() + moved_, left),
                             [me, left](const ErrorCode& ec, size_t n) {
                                 if (me->stage == Stage::Ended) return;
                                 me->moved_ += n;
                                 if (ec || me->impl_.stopping) return me->Sent();
                                 if (n < left) return me->SendRun(left - n);
                                 me->SendNext();
                             });
}

void ChannelConn::Sent() {
    record_.payloadBytes = moved_;
    if (moved_ < want_) {
        if (faults_.silentAfterBytes && moved_ == *faults_.silentAfterBytes) return StaySilent();
        return End();
    }
    record_.completed = true;
    // Let the client read everything and leave first.
    LinesUntilClose();
}

// ---- the channel's loop ----

void FileChannelService::Impl::Accept() {
    if (pendingOrWaiting >= kMaxPending) {
        acceptPaused = true;  // the rest wait in the listen queue
        return;
    }
    acceptor.async_accept([this](const ErrorCode& ec, tcp::socket socket) {
        if (stopping || !acceptor.is_open()) return;
        if (!ec) {
            Admit(std::move(socket));
            return Accept();
        }
        // Out of descriptors or another passing failure: a pause, not a spin.
        auto pause = std::make_shared<net::steady_timer>(ioc, std::chrono::milliseconds(100));
        pause->async_wait([this, pause](const ErrorCode&) {
            if (!stopping) Accept();
        });
    });
}

void FileChannelService::Impl::Admit(tcp::socket socket) {
    auto c = std::make_shared<ChannelConn>(*this, std::move(socket));
    c->self = all.insert(all.end(), c);
    ++pendingOrWaiting;
    c->ReadHeader();
}

void FileChannelService::Impl::Ready(const std::shared_ptr<ChannelConn>& c) {
    waiting.push_back(c);
    StartWaiting();
    if (!waiting.empty()) {
        EvictStalled();
        Tick();
    }
}

void FileChannelService::Impl::StartWaiting() {
    while (!waiting.empty() && serving < kMaxSessions) {
        auto c = std::move(waiting.front());
        waiting.pop_front();
        if (c->stage != ChannelConn::Stage::Waiting) continue;
        --pendingOrWaiting;
        ++serving;
        c->Serve();
    }
    if (acceptPaused && pendingOrWaiting < kMaxPending) {
        acceptPaused = false;
        Accept();
    }
}

void FileChannelService::Impl::EvictStalled() {
    // One session gives way per waiting connection, the one stalled longest.
    const auto now = Clock::now();
    size_t wanted = waiting.size();
    while (wanted-- > 0) {
        std::shared_ptr<ChannelConn> slowest;
        for (const auto& c : all)
            if (c->stage == ChannelConn::Stage::Serving && now - c->waitingSince >= kStallLimit &&
                c->waitingSince != Clock::time_point::max() &&
                (!slowest || c->waitingSince < slowest->waitingSince))
                slowest = c;
        if (!slowest) return;
        slowest->waitingSince = Clock::time_point::max();
        slowest->Abort();
    }
}

void FileChannelService::Impl::Tick() {
    if (ticking || waiting.empty() || stopping) return;
    ticking = true;
    tick.expires_after(std::chrono::milliseconds(250));
    tick.async_wait([this](const ErrorCode& ec) {
        ticking = false;
        if (ec || stopping) return;
        EvictStalled();
        Tick();
    });
}

void FileChannelService::Impl::Gone(const std::shared_ptr<ChannelConn>& c, int was) {
    all.erase(c->self);
    if (was == static_cast<int>(ChannelConn::Stage::Serving)) {
        --serving;
    } else {
        --pendingOrWaiting;
    }
    StartWaiting();
}

// ---- the channel ----

FileChannelService::FileChannelService(uint16_t port, std::shared_ptr<FileKeeper> keeper)
    : keeper_(std::move(keeper)) {
    (void)RaiseOpenFilesLimit();
    impl_ = std::make_unique<Impl>(*this);
    ErrorCode ec;
    const tcp::endpoint at(net::ip::address_v4::loopback(), port);
    impl_->acceptor.open(at.protocol(), ec);
    if (!ec) impl_->acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) impl_->acceptor.bind(at, ec);
    if (!ec) impl_->acceptor.listen(1024, ec);
    if (ec) throw std::runtime_error("file channel: cannot listen on 127.0.0.1 port " + std::to_string(port));
    port_ = impl_->acceptor.local_endpoint().port();
    impl_->Accept();
    impl_->loop = std::thread([this] { impl_->ioc.run(); });
}

FileChannelService::~FileChannelService() {
    Impl& s = *impl_;
    s.stopping = true;
    net::post(s.ioc, [&s] {
        ErrorCode ec;
        s.acceptor.close(ec);
        s.tick.cancel();
        s.waiting.clear();
        const auto all = s.all;
        for (const auto& c : all) c->Abort();
    });
    // A payload being kept is kept first.
    s.pool.join();
    s.loop.join();
}

size_t FileChannelService::Workers() {
    return impl_->serving.load();
}

}  // namespace localservice
