#include "data/FileChannel.h"

#include <sys/mman.h>

#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/AtomicFile.h"
#include "platform/FileIo.h"
#include "platform/Threads.h"

namespace filechannel {

namespace fs = std::filesystem;
using platform::TcpClient;
using platform::TcpStatus;

std::string ChannelLine(const std::vector<std::pair<QString, QString>>& members) {
    static const char kHex[] = "0123456789abcdef";
    std::string out = "{";
    auto put = [&out](const QString& text) {
        out += '"';
        for (const QChar qc : text) {
            const char16_t c = qc.unicode();
            switch (c) {
                case u'"':
                    out += "\\\"";
                    break;
                case u'\\':
                    out += "\\\\";
                    break;
                case u'/':
                    out += "\\/";
                    break;
                case u'\b':
                    out += "\\b";
                    break;
                case u'\t':
                    out += "\\t";
                    break;
                case u'\n':
                    out += "\\n";
                    break;
                case u'\f':
                    out += "\\f";
                    break;
                case u'\r':
                    out += "\\r";
                    break;
                default:
                    if (c < 32 || c > 127) {
                        out += "\\u";
                        out += kHex[(c >> 12) & 0xF];
                        out += kHex[(c >> 8) & 0xF];
                        out += kHex[(c >> 4) & 0xF];
                        out += kHex[c & 0xF];
                    } else {
                        out += static_cast<char>(c);
                    }
            }
        }
        out += '"';
    };
    bool first = true;
    for (const auto& [key, value] : members) {
        if (!first) out += ',';
        first = false;
        put(key);
        out += ':';
        put(value);
    }
    out += '}';
    return out;
}

std::optional<QJsonObject> ParseReplyLine(const std::string& line) {
    QJsonParseError err{};
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray(line.data(), static_cast<qsizetype>(line.size())), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    return doc.object();
}

std::optional<int32_t> ReadInt32(const QJsonValue& value) {
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (!std::isfinite(d) || d != std::floor(d) || d < INT32_MIN || d > INT32_MAX) return std::nullopt;
        return static_cast<int32_t>(d);
    }
    if (!value.isString()) return std::nullopt;
    const QString text = value.toString();
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == u'-';
    if (negative) i = 1;
    // Eleven digits already exceed int32; longer texts are refused before any arithmetic.
    if (text.size() == i || text.size() - i > 11) return std::nullopt;
    int64_t v = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        v = v * 10 + (c - u'0');
    }
    if (negative) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(v);
}

// The buffer is new to every transfer and is filled once through: each fresh small page would cost
// a fault, so it is laid on huge pages where the kernel has them.
uint8_t* ByteFlow::Allocate(size_t capacity) {
    constexpr size_t kHuge = size_t{2} << 20;
    if (capacity == 0) return nullptr;
    if (capacity < kHuge) return static_cast<uint8_t*>(std::malloc(capacity));
    const size_t rounded = (capacity + kHuge - 1) / kHuge * kHuge;
    void* p = std::aligned_alloc(kHuge, rounded);
    if (p != nullptr) (void)::madvise(p, rounded, MADV_HUGEPAGE);
    return static_cast<uint8_t*>(p);
}

void ByteFlow::Release::operator()(uint8_t* p) const {
    std::free(p);
}

ByteFlow::ByteFlow(size_t capacity) : ring_(Allocate(capacity)), capacity_(capacity) {}

bool ByteFlow::Write(const uint8_t* p, int64_t n) {
    std::unique_lock lk(mu_);
    while (n > 0) {
        changed_.wait(lk, [&] { return stopped_ || count_ < capacity_; });
        if (stopped_) return false;
        const size_t tail = (head_ + count_) % capacity_;
        const size_t k = std::min({static_cast<size_t>(n), capacity_ - count_, capacity_ - tail});
        lk.unlock();
        std::memcpy(ring_.get() + tail, p, k);
        lk.lock();
        count_ += k;
        p += k;
        n -= static_cast<int64_t>(k);
        changed_.notify_all();
    }
    return !stopped_;
}

void ByteFlow::Finish() {
    std::lock_guard lk(mu_);
    finished_ = true;
    changed_.notify_all();
}

bool ByteFlow::WaitForHeadStart(const std::function<void()>& idle) {
    std::unique_lock lk(mu_);
    while (!stopped_ && count_ < capacity_ && !finished_) {
        if (!idle) {
            changed_.wait(lk);
        } else if (changed_.wait_for(lk, std::chrono::milliseconds(30)) == std::cv_status::timeout) {
            lk.unlock();
            idle();
            lk.lock();
        }
    }
    return !stopped_;
}

int64_t ByteFlow::Read(uint8_t* dst, int64_t n) {
    std::unique_lock lk(mu_);
    changed_.wait(lk, [&] { return stopped_ || count_ > 0 || finished_; });
    if (stopped_) return -1;
    if (count_ == 0 || n <= 0) return 0;
    const size_t k = std::min({static_cast<size_t>(n), count_, capacity_ - head_});
    lk.unlock();
    std::memcpy(dst, ring_.get() + head_, k);
    lk.lock();
    head_ = (head_ + k) % capacity_;
    count_ -= k;
    changed_.notify_all();
    return static_cast<int64_t>(k);
}

void ByteFlow::Stop() {
    std::lock_guard lk(mu_);
    stopped_ = true;
    halted_ = true;
    changed_.notify_all();
}

namespace {

bool IsSet(const std::atomic<bool>* flag) {
    return flag != nullptr && flag->load();
}

void Report(std::atomic<int>* percent, int64_t total, int64_t remaining) {
    if (percent != nullptr && total > 0) percent->store(static_cast<int>((total - remaining) * 100 / total));
}

// Reads one reply line as an object. status carries why there is none.
std::optional<QJsonObject> ReadReply(TcpClient& client, TcpStatus& status) {
    std::string line;
    status = client.ReadLine(line);
    if (status != TcpStatus::Ok) return std::nullopt;
    return ParseReplyLine(line);
}

// Watches a transfer's deadlines on a thread of its own and stops the connection's waits (through the
// flag the TcpClient polls) when one passes or when the caller's cancel or halt flag is set. A line
// exchange must end within lineLimitMs; while the bytes move, every rateWindowMs must see at least
// minWindowBytes of them.
class TransferGuard {
  public:
    using Clock = std::chrono::steady_clock;

    TransferGuard(const TransferLimits& limits, const std::atomic<bool>* cancel, int sliceMs,
                  const std::atomic<bool>* halt = nullptr)
        : limits_(limits), cancel_(cancel), halt_(halt) {
        stop_ = IsSet(cancel_) || IsSet(halt_);
        watcher_.Start([this] { Check(); }, std::chrono::milliseconds(std::max(sliceMs, 1)),
                       /*initialWait=*/true);
    }
    ~TransferGuard() { watcher_.Stop(); }
    TransferGuard(const TransferGuard&) = delete;
    TransferGuard& operator=(const TransferGuard&) = delete;

    // What the connection watches instead of the caller's flag.
    const std::atomic<bool>* flag() const { return &stop_; }

    // A line exchange (or the connection) begins.
    void Line() { SetDeadline(Clock::now() + std::chrono::milliseconds(limits_.lineLimitMs)); }
    // The bytes begin to move.
    void Bytes() {
        std::lock_guard lock(mu_);
        windowBytes_ = 0;
        deadline_ = Clock::now() + std::chrono::milliseconds(limits_.rateWindowMs);
    }
    void Moved(int64_t n) {
        std::lock_guard lock(mu_);
        windowBytes_ += n;
        if (windowBytes_ < limits_.minWindowBytes) return;
        windowBytes_ = 0;
        deadline_ = Clock::now() + std::chrono::milliseconds(limits_.rateWindowMs);
    }
    // Our own work (no wait on the peer).
    void Local() { SetDeadline(Clock::time_point::max()); }
    // The service has every byte and will keep the file whatever we do: from here on a user's cancel
    // no longer ends a wait, so that the answer that says so is still heard. A halt (the program
    // closing) and a passed deadline still do: nobody is left to be shown the answer.
    void Commit() {
        std::lock_guard lock(mu_);
        committed_ = true;
        if (!expired_ && !IsSet(halt_)) stop_ = false;
    }
    // Set by the cancel or the halt flag.
    bool Stopping() const { return IsSet(cancel_) || IsSet(halt_); }

    // A stop that came from a passed deadline reads as a time-out; the caller's cancel stays a cancel.
    TcpStatus Why(TcpStatus st) const {
        return st == TcpStatus::Cancelled && expired_ && (committed_ || !IsSet(cancel_)) ? TcpStatus::TimedOut
                                                                                         : st;
    }

  private:
    void SetDeadline(Clock::time_point t) {
        std::lock_guard lock(mu_);
        deadline_ = t;
    }
    // One look of the watcher, every slice.
    void Check() {
        std::lock_guard lock(mu_);
        if ((!committed_ && IsSet(cancel_)) || IsSet(halt_)) stop_ = true;
        if (Clock::now() > deadline_) {
            expired_ = true;
            stop_ = true;
        }
    }

    TransferLimits limits_;
    const std::atomic<bool>* cancel_;
    const std::atomic<bool>* halt_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> expired_{false};
    std::atomic<bool> committed_{false};
    std::mutex mu_;
    Clock::time_point deadline_ = Clock::time_point::max();
    int64_t windowBytes_ = 0;
    // Never waits on the GUI thread: joined plainly, so a transfer made there is never re-entered.
    platform::LoopThread watcher_{"transfer-watch", platform::JoinWait::Plain};
};

// Bytes read and sent (or received and written) per step: few calls for a large file. The
// connection reports each part as it moves, so the rate is watched within a step all the same.
constexpr int64_t kStepBytes = int64_t{1} << 20;

// Watches the bytes of a transfer while it lives, as the connection moves them: the guard's rate,
// and the share moved before each chunk of kChunkBytes.
class ByteMeter {
  public:
    ByteMeter(TcpClient& client, TransferGuard& guard, std::atomic<int>* percent, int64_t total)
        : client_(client), guard_(guard), percent_(percent), total_(total) {
        if (total_ > 0) Report(percent_, total_, total_);
        guard_.Bytes();
        client_.SetOnMoved([this](size_t n) { Moved(static_cast<int64_t>(n)); });
    }
    ~ByteMeter() { client_.SetOnMoved({}); }
    ByteMeter(const ByteMeter&) = delete;
    ByteMeter& operator=(const ByteMeter&) = delete;

  private:
    void Moved(int64_t n) {
        guard_.Moved(n);
        moved_ += n;
        const int64_t chunk = std::min(moved_, total_ - 1) / kChunkBytes;
        if (chunk == chunk_) return;
        chunk_ = chunk;
        Report(percent_, total_, total_ - chunk * kChunkBytes);
    }

    TcpClient& client_;
    TransferGuard& guard_;
    std::atomic<int>* percent_;
    const int64_t total_;
    int64_t moved_ = 0;
    int64_t chunk_ = 0;
};

// The close step of an upload: the service is told the transfer is over, when it can still hear it.
// An upload cut short among its bytes just leaves: an "OK" there would be read as payload, and four
// bytes short it would complete a transfer the user gave up (a cancelled file delivered, damaged).
void CloseUpload(TcpClient& client, bool peerStalled, bool cutShort) {
    if (client.IsConnected() && !peerStalled && !cutShort) (void)client.WriteLine("OK");
    client.Disconnect();
}

}  // namespace

int Upload(const Endpoint& endpoint, const QString& user, const QString& ticket, int fd, int64_t length,
           std::atomic<int>* percent, const std::atomic<bool>* cancel) {
    // A file that shrank under us gives fewer bytes than were reserved, and the upload fails.
    const ReadBytes read = [fd](uint8_t* dst, int64_t n) {
        return platform::ReadFull(fd, dst, static_cast<size_t>(n));
    };
    return UploadStream(endpoint, user, ticket, read, length, percent, cancel, nullptr);
}

int UploadStream(const Endpoint& endpoint, const QString& user, const QString& ticket, const ReadBytes& read,
                 int64_t length, std::atomic<int>* percent, const std::atomic<bool>* cancel,
                 const std::atomic<bool>* halt) {
    if (length < 0 || length > kMaxFileBytes || !read) return kUploadFailed;
    TransferGuard guard(endpoint.transfer, cancel, endpoint.limits.pollSliceMs, halt);
    guard.Line();
    TcpClient client(endpoint.limits, guard.flag());
    if (client.Connect(endpoint.host, endpoint.port) != TcpStatus::Ok) return kUploadFailed;
    if (IsSet(cancel)) {
        CloseUpload(client, false, false);
        return kUploadFailed;
    }

    int result = kUploadFailed;
    bool stalled = false;
    bool cutShort = false;  // the bytes began and not all of them went
    auto fail = [&](TcpStatus st) {
        st = guard.Why(st);
        stalled = st == TcpStatus::TimedOut;
        return st == TcpStatus::Cancelled ? kCancelled : kUploadFailed;
    };
    // The next n bytes of the upload into dst. The wait for them is ours, not the peer's: the rate
    // window starts again after it.
    auto next = [&](uint8_t* dst, int64_t n) {
        guard.Local();
        int64_t got = 0;
        while (got < n && !guard.Stopping()) {
            const int64_t k = read(dst + got, n - got);
            if (k <= 0 || k > n - got) break;
            got += k;
        }
        guard.Bytes();
        return got == n;
    };
    [&] {
        guard.Line();
        const std::string header =
            ChannelLine({{"User", user}, {"Token", ticket}, {"Resource", "SendMsgFile"}});
        TcpStatus st = client.WriteLine(header);
        if (st != TcpStatus::Ok) {
            result = fail(st);
            return;
        }
        const auto goAhead = ReadReply(client, st);
        if (!goAhead) {
            result = fail(st);
            return;
        }
        const auto code = ReadInt32(goAhead->value("CodError"));
        if (!code || *code != 0) return;  // refused: no bytes, but the close step still says "OK"

        std::vector<uint8_t> step(static_cast<size_t>(std::min<int64_t>(length, kStepBytes)));
        int64_t remaining = length;
        cutShort = length > 0;
        {
            const ByteMeter meter(client, guard, percent, length);
            while (remaining > 0) {
                if (IsSet(cancel)) {
                    result = kCancelled;
                    return;
                }
                const size_t n = static_cast<size_t>(std::min<int64_t>(remaining, kStepBytes));
                if (!next(step.data(), static_cast<int64_t>(n))) {
                    if (IsSet(cancel)) result = kCancelled;
                    return;
                }
                st = client.WriteExact({step.data(), n});
                if (st != TcpStatus::Ok) {
                    result = fail(st);
                    return;
                }
                remaining -= static_cast<int64_t>(n);
            }
        }
        // The last byte has gone: the service stores the file and hands it on to the contact
        // without waiting for us, so a cancel now could only hide a delivered file from its sender.
        // Its answer is awaited (within the line limit) and the file reported as sent.
        cutShort = false;
        guard.Commit();

        guard.Line();
        const auto done = ReadReply(client, st);
        if (!done) {
            result = fail(st);
            return;
        }
        const auto id = ReadInt32(done->value("ID"));
        if (id && *id > 0) result = *id;
    }();
    CloseUpload(client, stalled, cutShort);
    return result;
}

namespace {

// The download exchange. sink.begin is called once the size line has come and before the go-ahead;
// sink.write then gets the payload in order.
DownloadResult Receive(const Endpoint& endpoint, const QString& user, const QString& ticket,
                       const ByteSink& sink, std::atomic<int>* percent, const std::atomic<bool>* cancel,
                       const std::atomic<bool>* halt) {
    TransferGuard guard(endpoint.transfer, cancel, endpoint.limits.pollSliceMs, halt);
    guard.Line();
    TcpClient client(endpoint.limits, guard.flag());
    if (client.Connect(endpoint.host, endpoint.port) != TcpStatus::Ok || guard.Stopping())
        return DownloadResult::Failed;

    guard.Line();
    const std::string header = ChannelLine({{"Resource", "GetMsgFile"}, {"User", user}, {"Token", ticket}});
    if (client.WriteLine(header) != TcpStatus::Ok) return DownloadResult::Failed;
    TcpStatus st = TcpStatus::Ok;
    const auto sizeLine = ReadReply(client, st);
    st = guard.Why(st);
    // Cancelling while the size line is awaited counts as a cancel at the destination step.
    if (st == TcpStatus::Cancelled) return DownloadResult::DestinationRefused;
    if (!sizeLine) return DownloadResult::Failed;
    const auto size = ReadInt32(sizeLine->value("Size"));
    if (!size || *size < 0) return DownloadResult::Failed;

    guard.Local();
    if (!sink.begin(*size)) return DownloadResult::DestinationRefused;

    guard.Line();
    if (client.WriteLine("OK") != TcpStatus::Ok) return DownloadResult::Failed;

    std::vector<uint8_t> step(static_cast<size_t>(std::min<int64_t>(*size, kStepBytes)));
    int64_t remaining = *size;
    const ByteMeter meter(client, guard, percent, *size);
    while (remaining > 0) {
        if (guard.Stopping()) return DownloadResult::Cancelled;
        const size_t n = static_cast<size_t>(std::min<int64_t>(remaining, kStepBytes));
        st = guard.Why(client.ReadExact({step.data(), n}));
        if (st == TcpStatus::Cancelled) return DownloadResult::Cancelled;
        if (st != TcpStatus::Ok) return DownloadResult::Failed;
        // Handing the bytes on may wait for their taker: that wait is ours, not the peer's.
        guard.Local();
        if (!sink.write(step.data(), static_cast<int64_t>(n))) return DownloadResult::Failed;
        guard.Bytes();
        remaining -= static_cast<int64_t>(n);
    }
    client.Disconnect();
    return DownloadResult::Done;
}

// Writes the payload to fd from its current offset.
std::function<bool(const uint8_t*, int64_t)> WriteTo(const int& fd) {
    return [&fd](const uint8_t* p, int64_t n) { return platform::WriteAll(fd, p, static_cast<size_t>(n)); };
}

}  // namespace

DownloadResult Download(const Endpoint& endpoint, const QString& user, const QString& ticket,
                        const fs::path& destination, std::atomic<int>* percent,
                        const std::atomic<bool>* cancel) {
    // The payload goes to a sibling file that replaces the destination only once it is complete.
    std::optional<platform::AtomicOutput> out;
    platform::FileHandle file;
    int fd = -1;
    ByteSink sink;
    sink.begin = [&](int64_t) {
        std::error_code ec;
        if (fs::is_directory(destination, ec)) return false;
        out.emplace(destination);
        if (!out->ok() || IsSet(cancel)) return false;
        file = platform::FileHandle(platform::OpenByMode(out->tempPath(), "rb+"));
        fd = file.valid() ? file.get() : -1;
        return fd >= 0;
    };
    sink.write = WriteTo(fd);
    const DownloadResult got = Receive(endpoint, user, ticket, sink, percent, cancel, nullptr);
    if (got != DownloadResult::Done) return got;
    if (!file.reset()) return DownloadResult::Failed;
    return out->Commit() ? DownloadResult::Done : DownloadResult::DestinationRefused;
}

DownloadResult DownloadInto(const Endpoint& endpoint, const QString& user, const QString& ticket, int fd,
                            std::atomic<int>* percent, const std::atomic<bool>* cancel) {
    ByteSink sink;
    sink.begin = [&](int64_t) { return fd >= 0 && !IsSet(cancel); };
    sink.write = WriteTo(fd);
    return Receive(endpoint, user, ticket, sink, percent, cancel, nullptr);
}

DownloadResult DownloadStream(const Endpoint& endpoint, const QString& user, const QString& ticket,
                              const ByteSink& sink, std::atomic<int>* percent,
                              const std::atomic<bool>* cancel, const std::atomic<bool>* halt) {
    if (!sink.begin || !sink.write) return DownloadResult::DestinationRefused;
    ByteSink checked;
    // A cancel seen once the size is known is a cancel at the destination step, as for a file.
    checked.begin = [&](int64_t size) { return !IsSet(cancel) && sink.begin(size); };
    checked.write = sink.write;
    return Receive(endpoint, user, ticket, checked, percent, cancel, halt);
}

}  // namespace filechannel
