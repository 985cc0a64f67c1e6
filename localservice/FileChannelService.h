#pragma once
// The test service's file channel: a TCP listener on 127.0.0.1 (an ephemeral port) that takes the
// one-use tickets handed out by "ReserveSend" / "ReserveFile", receives uploads, keeps each payload
// under its file message's server id, serves downloads, and misbehaves on demand.
//
// A connection must send its header line within a few seconds; until then it holds no thread.
//
// Upload:   client {"User","Token","Resource":"SendMsgFile"} -> {"CodError":"0"} -> the reserved
//           number of raw bytes -> {"CodError":"0","ID":"<id>"} -> client "OK", disconnect.
// Download: client {"Resource":"GetMsgFile","User","Token"} -> {"CodError":"0","Size":"<n>"} ->
//           client "OK" -> n raw bytes -> disconnect.
// A refused ticket is answered {"CodError":"-2"} and the connection is closed.
#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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

// Where a channel keeps its payloads when they must outlive it (a state folder). Put throws when the
// file could not be kept.
class FileKeeper {
  public:
    virtual ~FileKeeper() = default;
    virtual void Put(const StoredFile& file) = 0;
    virtual std::optional<StoredFile> Get(int64_t id) = 0;
    // Every kept file without its bytes.
    virtual std::vector<StoredFile> Index() = 0;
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
    // memory; with one, they are kept there and only their descriptions stay in memory.
    explicit FileChannelService(uint16_t port = 0, std::shared_ptr<FileKeeper> keeper = nullptr);
    // Stops listening, ends silent sessions and joins every thread.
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
    // Session threads not yet joined (finished ones are joined first).
    size_t Workers();

  private:
    struct Ticket {
        bool upload = false;
        QString user;
        QString contact;
        int64_t size = 0;
        QString fileName;
        int64_t id = 0;
    };

    // Accepts and reads every connection's header line without blocking on any (each has
    // kHeaderLimitMs for it); a connection with its header read goes to a session thread.
    void AcceptLoop();
    void StartSession(int fd, std::string header, std::string rest);
    void Serve(int fd, std::string header, std::string rest);
    void Record(ChannelSession session);
    void ServeUpload(ChannelConn& conn, const Ticket& ticket, const Faults& faults, ChannelSession& session);
    void ServeDownload(ChannelConn& conn, const Ticket& ticket, const Faults& faults,
                       ChannelSession& session);
    // Holds a connection without answering until the client leaves or the service stops.
    void StaySilent(int fd) const;
    // A stored file with its payload; nullptr when there is none.
    std::shared_ptr<const StoredFile> Payload(int64_t id) const;
    std::optional<Ticket> TakeTicket(const std::string& token, const QString& user, bool upload);

    int listen_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<size_t> headers_{0};

    mutable std::mutex mu_;
    mutable std::condition_variable cv_;
    std::map<std::string, Ticket> tickets_;
    std::shared_ptr<FileKeeper> keeper_;
    std::map<int64_t, std::shared_ptr<const StoredFile>> files_;  // with a keeper: descriptions only
    static constexpr size_t kSessionsKept = 4096;
    std::vector<ChannelSession> sessions_;  // the latest kSessionsKept
    size_t sessionsEnded_ = 0;
    Faults faults_;
    std::function<void(const StoredFile&)> onStored_;

    // Sessions served at once; finished ones are joined by the accept loop.
    static constexpr size_t kMaxWorkers = 64;
    size_t ReapFinished();  // the sessions still running

    std::mutex threadsMu_;
    std::condition_variable threadsCv_;
    uint64_t nextWorker_ = 0;
    // Owned and joined here (see HttpsServer.h for why they are not listed with the program's).
    std::map<uint64_t, std::thread> workers_;
    std::vector<uint64_t> finished_;
    std::thread acceptThread_;
};

// Installs "ReserveSend" and "ReserveFile" on the JSON service, handing out tickets of this channel.
// Each answers {"CodError":"0","Token":<ticket>} for a signed-in user ("User" + "Token"), kRefused
// for an unknown contact or file message, kBadToken for a bad session token. A finished upload is
// queued to the recipient as a file message (MsgType "0", TextLabel the file name).
void InstallFileChannelMethods(LocalService& service, FileChannelService& channel);

}  // namespace localservice
