#pragma once
// The chat's file channel after the reservation: one TCP connection that presents a transfer ticket
// in a JSON header line and then carries a file message's bytes raw (their progress is counted in
// chunks of 64,000 bytes). FileTransfers::SendMsgFile and FileTransfers::GetMsgFile reserve the ticket
// and call these.
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/TcpClient.h"

namespace filechannel {

// An upload's results besides the new server id. None of them is positive, so no failure can be
// taken for the id of a stored file message.
constexpr int kUnavailable = -999;  // no file to send, or no ticket from the service
constexpr int kNotConnected = -5;   // the service refused the ticket: the receiver is no connected contact
constexpr int kCancelled = -3;      // the cancel flag was seen during the transfer
constexpr int kUploadFailed = -1;   // no connection, go-ahead refused, exchange failed

// How a download ended. The numbers are those the upload's results share (kUnavailable,
// kCancelled), so a log line reads the same for either direction.
enum class DownloadResult : int32_t {
    Done = 0,                 // every byte written to the destination
    Failed = 1,               // no connection, an unusable size line, or the exchange failed
    DestinationRefused = -4,  // the destination cannot be written, or cancelled before the bytes
    Cancelled = -3,           // the cancel flag was seen while the bytes arrived
    Unavailable = -999,       // no ticket from the service
};

constexpr uint16_t kDefaultPort = 19198;
constexpr int32_t kChunkBytes = 64000;
// The channel carries lengths as signed 32-bit counts.
constexpr int64_t kMaxFileBytes = INT32_MAX;

// Bounds on a transfer as a whole. The stall limit restarts on every byte, so a peer that drips a
// byte now and then would keep a transfer alive for ever; these end it.
struct TransferLimits {
    int lineLimitMs = 120000;  // each line exchange (header and its reply, the last reply) ends within this
    int rateWindowMs = 60000;  // while the bytes move, each window of this length ...
    int64_t minWindowBytes = 16000;  // ... moves at least this many of them (or the rest of the file)
};

struct Endpoint {
    std::string host = "127.0.0.1";
    uint16_t port = kDefaultPort;
    platform::TcpLimits limits;  // connect time-out 10,000 ms; reads poll; stall limit ends a dead wait
    TransferLimits transfer;
};

// A flat object of string members as one 7-bit ASCII line (no CR LF): keys in the given order, no
// white space; quote, backslash and slash escaped with a backslash, \b \t \n \f \r, and every
// other UTF-16 unit below 32 or above 127 as \u and four hex digits.
std::string ChannelLine(const std::vector<std::pair<QString, QString>>& members);
// A reply line as an object; nullopt when it does not parse or is not an object.
std::optional<QJsonObject> ParseReplyLine(const std::string& line);
// A decimal integer member (JSON string of digits, optionally signed, or an integral JSON number)
// within int32; nullopt for anything else.
std::optional<int32_t> ReadInt32(const QJsonValue& value);

// Where an upload's bytes come from: fills up to n bytes at dst and returns how many, waiting for
// them while they are still being made; 0 or less when no more will come.
using ReadBytes = std::function<int64_t(uint8_t*, int64_t)>;
// Where a download's bytes go: `begin` is told the payload's size once the service has sent it
// (false: the bytes cannot be taken), then `write` gets them in order (false: they could not be kept).
struct ByteSink {
    std::function<bool(int64_t)> begin;
    std::function<bool(const uint8_t*, int64_t)> write;
};

// Bytes handed from the thread that makes them to the one that moves them on (an upload's, a
// decryption's), through a bounded buffer: the maker waits while it is full, the taker while it is
// empty. One maker, one taker; each copies outside the lock, into and out of the part of the buffer
// that is its own until it says so. Either side may stop it, which ends every wait.
class ByteFlow {
  public:
    explicit ByteFlow(size_t capacity);
    ByteFlow(const ByteFlow&) = delete;
    ByteFlow& operator=(const ByteFlow&) = delete;
    // False when there was no memory for the buffer.
    bool ok() const { return ring_ != nullptr; }

    // Copies n bytes in, waiting for room; false once the flow was stopped.
    bool Write(const uint8_t* p, int64_t n);
    // The maker has handed over everything.
    void Finish();
    // Waits until the maker has filled the buffer or finished, so that the taker, once it starts,
    // has a run of bytes before it; false once the flow was stopped. idle (may be empty) runs now and
    // then while it waits.
    bool WaitForHeadStart(const std::function<void()>& idle = {});
    // Up to n bytes out, waiting for some: their count, 0 once the maker finished and all were
    // taken, -1 once the flow was stopped.
    int64_t Read(uint8_t* dst, int64_t n);
    // Either side gives up: every wait ends, and nothing more moves.
    void Stop();
    // Set once stopped, for a transfer to watch while it waits on its peer.
    const std::atomic<bool>* Halted() const { return &halted_; }

  private:
    struct Release {
        void operator()(uint8_t* p) const;
    };
    static uint8_t* Allocate(size_t capacity);

    const std::unique_ptr<uint8_t, Release> ring_;
    const size_t capacity_;
    std::mutex mu_;
    std::condition_variable changed_;
    size_t head_ = 0, count_ = 0;
    bool finished_ = false, stopped_ = false;
    std::atomic<bool> halted_{false};
};

// Sends length bytes read from fd (positioned at 0) under the ticket. Returns the new file
// message's server id (> 0), kCancelled or kUploadFailed. percent (may be null) gets the share sent
// before each chunk; cancel (may be null) is only read.
int Upload(const Endpoint& endpoint, const QString& user, const QString& ticket, int fd, int64_t length,
           std::atomic<int>* percent, const std::atomic<bool>* cancel);
// The same with the bytes pulled from read as they are made. halt (may be null) is the maker's own
// end: once set, the transfer stops at its next wait as for a cancel.
int UploadStream(const Endpoint& endpoint, const QString& user, const QString& ticket, const ReadBytes& read,
                 int64_t length, std::atomic<int>* percent, const std::atomic<bool>* cancel,
                 const std::atomic<bool>* halt);

// Receives a payload under the ticket into destination, which is replaced only when every byte
// arrived; a failed or cancelled download leaves no partial file and an existing destination as it
// was. Unavailable is never returned here: it is the reservation's.
DownloadResult Download(const Endpoint& endpoint, const QString& user, const QString& ticket,
                        const std::filesystem::path& destination, std::atomic<int>* percent,
                        const std::atomic<bool>* cancel);
// The same exchange into fd, an empty file the caller made and owns (a private work file): the
// payload is written at its offset with no sync and no rename, and on any failure it may hold part
// of it, which the caller removes. The same results; DestinationRefused for fd < 0.
DownloadResult DownloadInto(const Endpoint& endpoint, const QString& user, const QString& ticket, int fd,
                            std::atomic<int>* percent, const std::atomic<bool>* cancel);
// The same exchange handing the payload to sink as it arrives: DestinationRefused when its begin
// refuses the size, Failed when its write refuses bytes. halt as for UploadStream.
DownloadResult DownloadStream(const Endpoint& endpoint, const QString& user, const QString& ticket,
                              const ByteSink& sink, std::atomic<int>* percent,
                              const std::atomic<bool>* cancel, const std::atomic<bool>* halt);

}  // namespace filechannel
