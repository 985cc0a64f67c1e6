#pragma once
// The test service's file channel: a TCP listener on 127.0.0.1 (an ephemeral port) that takes the
// one-use tickets handed out by "ReserveSend" / "ReserveFile", receives uploads, keeps each payload
// under its file message's server id, serves downloads, and misbehaves on demand.
//
// Served by Boost.Asio on one event loop thread: no connection holds a thread. A connection must
// send its header line within a few seconds; at most 64 sessions are served at once, the rest wait
// their turn, and while some wait, a session that has waited on its client for seconds gives up its
// place. Payloads move through a bounded buffer: an upload is spooled to disk (with a keeper) and a
// download is read a piece at a time.
//
// Upload:   client {"User","Token","Resource":"SendMsgFile"} -> {"CodError":"0"} -> the reserved
//           number of raw bytes -> {"CodError":"0","ID":"<id>"} -> client "OK", disconnect.
// Download: client {"Resource":"GetMsgFile","User","Token"} -> {"CodError":"0","Size":"<n>"} ->
//           client "OK" -> n raw bytes -> disconnect.
// A refused ticket is answered {"CodError":"-2"} and the connection is closed.
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace localservice {

class LocalService;
class ChannelConn;

// One file message the channel holds.
struct StoredFile {
    int64_t id = 0;
    QString sender;  // user names as given at the reservation
    QString recipient;
    QString fileName;
    std::vector<uint8_t> bytes;
};

// What the channel saw of one connection.
struct ChannelSession {
    std::string header;  // the header line as received (without CR LF)
    bool ticketAccepted = false;
    uint64_t payloadBytes = 0;            // raw bytes received (upload) or sent (download)
    bool completed = false;               // every byte moved and, for an upload, the file stored
    std::vector<std::string> linesAfter;  // lines the client sent after the bytes ("OK")
};

// Where a channel keeps its payloads when they must outlive it (a state folder). Put and PutFrom
// throw when the file could not be kept.
class FileKeeper {
  public:
    virtual ~FileKeeper() = default;
    virtual void Put(const StoredFile& file) = 0;
    virtual std::optional<StoredFile> Get(int64_t id) = 0;
    // One kept file without its bytes; nullopt when there is none.
    virtual std::optional<StoredFile> Describe(int64_t id) = 0;
    virtual size_t Count() = 0;
    // Every kept file without its bytes.
    virtual std::vector<StoredFile> Index() = 0;
    // Streaming, so that no payload is ever held whole: an upload is spooled to a file in
    // SpoolFolder() and kept from there (the first `size` bytes of the open file `spool`, with the
    // description in `file`); a download reads its payload a piece at a time.
    virtual std::filesystem::path SpoolFolder() const = 0;
    virtual void PutFrom(const StoredFile& file, int spool, uint64_t size) = 0;
    // The payload's length; nullopt when there is no such file.
    virtual std::optional<uint64_t> SizeOf(int64_t id) = 0;
    // Up to n bytes of the payload from offset into dst: how many (0 past its end or when it is gone).
    virtual size_t ReadPart(int64_t id, uint64_t offset, uint8_t* dst, size_t n) = 0;
};

class FileChannelService {
  public:
    // Misbehaviour, applied to every connection until changed.
    struct Faults {
        std::optional<std::string> goAheadJson = {};  // upload: raw JSON value put as the go-ahead "CodError"
        bool refuseTicket = false;                    // treat every ticket as unknown
        std::optional<std::string> sizeJson = {};     // download: raw JSON value put as "Size"
        std::optional<std::string> idJson = {};       // upload: raw JSON value put as "ID"
        std::optional<std::string> replyLine = {};    // the first reply line sent verbatim instead
        std::optional<uint64_t> dropAfterBytes = {};  // close after this many payload bytes (either way)
        std::optional<uint64_t> silentAfterBytes = {};  // stop answering after this many payload bytes
        bool silentAfterHeader = false;                 // never answer the header
        // A slow peer: from this many payload bytes on, the bytes move dripBytes at a time, one step
        // every dripIntervalMs (either way); dripFirstLine sends the first reply line one byte per step.
        std::optional<uint64_t> dripAfterBytes = {};
        size_t dripBytes = 1;
        int dripIntervalMs = 0;
        bool dripFirstLine = false;
    };

    // Listens on loopback; port 0 picks an ephemeral one. Without a keeper the payloads stay in
    // memory; with one, they and their descriptions are kept there alone.
    explicit FileChannelService(uint16_t port = 0, std::shared_ptr<FileKeeper> keeper = nullptr);
    // Stops listening, ends every session and joins every thread.
    ~FileChannelService();
    FileChannelService(const FileChannelService&) = delete;
    FileChannelService& operator=(const FileChannelService&) = delete;

    uint16_t port() const { return port_; }

    // Reservation side. The id of an upload's file message is fixed at its reservation.
    std::string TicketForUpload(const QString& user, const QString& contact, int64_t size,
                                const QString& fileName, int64_t id);
    // nullopt when the user may not fetch that file message (unknown id, not its sender or
    // recipient).
    std::optional<std::string> TicketForDownload(const QString& user, int64_t id);

    // Stored payloads.
    void Store(StoredFile file);
    std::optional<StoredFile> Stored(int64_t id) const;
    size_t StoredCount() const;

    // An upload or download ticket unused for this long is dropped.
    static constexpr std::chrono::minutes kTicketLifetime{10};
    // The clock tickets are aged by (tests move it on instead of waiting).
    void SetTicketClock(std::function<std::chrono::steady_clock::time_point()> now);
    // Tickets handed out and neither used nor dropped yet.
    size_t Tickets() const;

    void SetFaults(Faults faults);
    // Called, outside the channel's lock, after an upload has been stored, with its description
    // (no payload bytes).
    void SetOnStored(std::function<void(const StoredFile&)> callback);

    // Header lines received so far, sessions still running included.
    size_t HeadersReceived() const { return headers_.load(); }
    // Sessions that have ended, oldest first (the latest 4096); WaitSessions waits (at most limitMs)
    // until n have ended.
    std::vector<ChannelSession> Sessions() const;
    bool WaitSessions(size_t n, int limitMs) const;
    // Sessions being served now (past their header line, not ended).
    size_t Workers();

    struct Impl;

  private:
    friend class ChannelConn;
    struct Ticket {
        bool upload = false;
        QString user;
        QString contact;
        int64_t size = 0;
        QString fileName;
        int64_t id = 0;
        std::chrono::steady_clock::time_point made;
    };

    void Record(ChannelSession session);
    // A stored file with its payload (in memory only; nullptr with a keeper or when there is none).
    std::shared_ptr<const StoredFile> Payload(int64_t id) const;
    std::optional<Ticket> TakeTicket(const std::string& token, const QString& user, bool upload);
    Faults CurrentFaults() const;
    // Calls the stored-file callback, outside the lock.
    void TellStored(const StoredFile& description) const;

    uint16_t port_ = 0;
    std::atomic<size_t> headers_{0};

    mutable std::mutex mu_;
    mutable std::condition_variable cv_;
    // Under mu_: a ticket kept with the others, the stale ones (older than kTicketLifetime) dropped.
    std::string KeepTicket(Ticket ticket);
    void DropStaleTickets(std::chrono::steady_clock::time_point now);

    std::map<std::string, Ticket> tickets_;
    std::multimap<std::chrono::steady_clock::time_point, std::string> ticketsByAge_;
    std::function<std::chrono::steady_clock::time_point()> clock_ = [] {
        return std::chrono::steady_clock::now();
    };
    std::shared_ptr<FileKeeper> keeper_;
    std::map<int64_t, std::shared_ptr<const StoredFile>> files_;  // without a keeper
    static constexpr size_t kSessionsKept = 4096;
    std::vector<ChannelSession> sessions_;  // the latest kSessionsKept
    size_t sessionsEnded_ = 0;
    Faults faults_;
    std::function<void(const StoredFile&)> onStored_;

    std::unique_ptr<Impl> impl_;
};

// The largest "Size" a reservation may announce: the encrypted copy of the largest file the chat
// lets a person send.
int64_t LargestReservation();

// Installs "ReserveSend" and "ReserveFile" on the JSON service, handing out tickets of this channel.
// Each answers {"CodError":"0","Token":<ticket>} for a signed-in user ("User" + "Token"), kRefused
// for an unknown contact or file message, kBadToken for a bad session token. A finished upload is
// queued to the recipient as a file message (MsgType "0", TextLabel the file name).
void InstallFileChannelMethods(LocalService& service, FileChannelService& channel);

}  // namespace localservice
