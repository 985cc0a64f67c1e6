#pragma once
// The local service: an HTTPS JSON service on 127.0.0.1 (ephemeral port by default) with a CA and
// server certificate, answering the methods the client calls, recording every request it received,
// and able to misbehave on demand (bodies that are not JSON, HTTP 500, redirects, delays, silence,
// cut connections). The tests run it in memory; given a state folder it keeps accounts, queues and
// its CA there (StateStore), so that it restarts with the same users and the same CA.
//
// Method groups live in their own LocalService*.cpp files and are installed by the constructor;
// a new group adds a Install...Methods(LocalService&) function there and registers its handlers
// with Handle(). A handler runs under the state lock and returns the reply object (with a state
// folder, the methods that only read run on a reader of their own instead, without the lock). It
// reaches the queues, the histories, invitations and validated addresses through ServiceState's
// calls, which in memory work on its maps and with a state folder on the rows of the call's one
// transaction.
#include <QJsonObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/TempFiles.h"

namespace localservice {

class StateStore;
struct TlsIdentity;
struct HttpRequest;
struct HttpReply;

// Result codes the service answers with.
namespace svc {
constexpr int kOk = 0;
constexpr int kRefused = -1;        // generic refusal (name taken, unknown item)
constexpr int kBadToken = -2;       // the token is not one of the user's valid tokens
constexpr int kWrongCode = -3;      // "ValidateCode": wrong code
constexpr int kExpiredCode = -4;    // "ValidateCode": the code has expired
constexpr int kNotValidated = -5;   // "RegisterUser" for an e-mail address without a validated code
constexpr int kBadRequest = -6;     // not the request's shape: path, content type, keys or fixed values
constexpr int kInviteRefused = -7;  // "InviteUser": refused
constexpr int kUnknownUser = -8;    // "StartSession": no such user
constexpr int kWrongPassword = -9;  // "StartSession": the password digest does not match
}  // namespace svc

struct ServiceUser {
    int32_t id = 0;
    QString username;  // as registered
    QString name;      // display name
    QString email;
    QString clave;    // the password digest exactly as received
    QString picture;  // Base64 text of the picture ("Imagen" at registration, "Foto" afterwards)
    // With a state folder: the picture is not read yet (ServiceState::PictureOf reads it); an
    // account's other calls never read its picture.
    bool pictureUnread = false;
    QString pub;  // key blobs exactly as received (Base64 text)
    QString prv;
    QString dna;
    QString registeredGmt;
    QString invitee;  // the user who invited this account's e-mail address; told at session start
    QString hwid;     // "HWID" of the last session start
    // Valid session tokens, newest first. Each "StartSession" opens a session (another machine of
    // the same user keeps its own); a renewal replaces its session's token, and the older one stops
    // working. A token without a session entry counts as a session of its own.
    std::deque<QString> tokens;
    std::map<QString, int64_t> tokenSessions;
    int64_t lastSession = 0;
    // Per-user queues for the chat methods, as the service will hand the items out.
    std::deque<QJsonObject> messages;
    std::deque<QJsonObject> notifications;
    std::map<QString, QJsonObject> contacts;  // keyed by lower-cased contact name
};

struct ValidationCode {
    QString code;
    std::chrono::steady_clock::time_point expires;
    int wrongTries = 0;
};

// What one e-mail address was sent and guessed lately, for the limits on codes.
struct AddressGuard {
    std::deque<std::chrono::steady_clock::time_point> codesSent;   // within codeWindow
    std::deque<std::chrono::steady_clock::time_point> wrongCodes;  // within codeWindow
    std::chrono::steady_clock::time_point heldUntil{};
};

// Wrong passwords given for one account in a row.
struct PasswordFailures {
    int count = 0;
    std::chrono::steady_clock::time_point last;
};

// The rows of a state folder as one call reads and writes them, inside that call's transaction.
// Every call throws on a failed read or write (the call then leaves no trace).
class StateRows {
  public:
    virtual ~StateRows() = default;
    // The account without its queues.
    virtual std::optional<ServiceUser> LoadUser(const QString& key) = 0;
    virtual std::optional<QString> UserKeyByEmail(const QString& email) = 0;
    // The record without the picture, which has a row of its own.
    virtual void PutUser(const QString& key, const ServiceUser& user) = 0;
    virtual QString LoadPicture(const QString& key) = 0;
    virtual void PutPicture(const QString& key, const QString& picture) = 0;
    virtual void QueueAdd(const QString& key, int kind, const QJsonObject& item) = 0;
    // The oldest first, at most maxItems.
    virtual std::vector<QJsonObject> QueueItems(const QString& key, int kind, size_t maxItems) = 0;
    virtual void QueueRemove(const QString& key, int kind, int64_t id) = 0;
    // The same items one at a time as their stored JSON text, until `each` says no more.
    virtual void QueueTexts(const QString& key, int kind, size_t maxItems,
                            const std::function<bool(const QString&)>& each) = 0;
    virtual std::optional<QJsonObject> HistoryGet(int64_t id) = 0;
    virtual void HistoryPut(int64_t id, const QJsonObject& item) = 0;
    // The messages between the two (lower-cased names) with ids above `after`, newest first.
    virtual std::vector<QJsonObject> HistoryBetween(const QString& a, const QString& b, int64_t after) = 0;
    // The same messages one at a time as their stored JSON text, newest first, none held after `each`.
    virtual void HistoryTexts(const QString& a, const QString& b, int64_t after,
                              const std::function<void(const QString&)>& each) = 0;
    virtual std::optional<QString> Invitation(const QString& email) = 0;
    virtual void SetInvitation(const QString& email, const std::optional<QString>& inviter) = 0;
    virtual bool Validated(const QString& email) = 0;
    virtual void SetValidated(const QString& email, bool on) = 0;
};

// The kinds of a user's queue.
constexpr int kQueueMessages = 0;
constexpr int kQueueNotifications = 1;

struct ServiceState {
    // In memory: every account. With a state folder: the accounts the current call has read, written
    // back when they changed and forgotten when the call ends.
    std::map<QString, ServiceUser> users;     // keyed by lower-cased user name
    std::map<QString, ValidationCode> codes;  // outstanding codes, keyed by AddressKey
    // In memory only (with a state folder they are rows, reached through the calls below).
    std::set<QString> validatedEmails;            // AddressKey
    std::map<QString, QString> invitations;       // lower-cased e-mail -> inviting user's name
    std::map<int64_t, QJsonObject> chatMessages;  // every chat message sent, by id (the histories)
    int32_t nextUserId = 1001;
    int64_t nextItemId = 1;  // ids of messages, notifications, tickets
    // With a state folder, during a call: its rows, the accounts as read (to see what changed) and
    // what to undo in memory should its transaction fail.
    StateRows* rows = nullptr;
    std::map<QString, ServiceUser> usersAsRead;
    bool withQueues = false;  // accounts are read with their queues (WithState)
    std::vector<std::function<void()>> undo;
    std::chrono::milliseconds codeLifetime{std::chrono::minutes(10)};
    // Guessing limits: a code ends after this many wrong tries; an account refuses every password
    // (as wrong) once this many wrong ones came in a row, until passwordLockout has passed since the
    // last of them.
    int codeTriesAllowed = 5;
    // Per address, whatever code is current: at most codesPerWindow codes are sent within
    // codeWindow, and once wrongCodesPerWindow wrong codes came within it the address is held for
    // codeHold (no new code; the current one ended). In memory only: a restart forgets them.
    int codesPerWindow = 5;
    int wrongCodesPerWindow = 10;
    std::chrono::milliseconds codeWindow{std::chrono::hours(1)};
    std::chrono::milliseconds codeHold{std::chrono::hours(1)};
    std::map<QString, AddressGuard> addressGuards;  // keyed by AddressKey
    size_t guardSweepAt = 1024;                     // entries at which stale ones are dropped
    int passwordTriesAllowed = 10;
    std::chrono::milliseconds passwordLockout{std::chrono::minutes(15)};
    std::map<QString, PasswordFailures> passwordFailures;  // keyed by lower-cased user name
    // A "GetPendingMessages" reply holds at most this many messages and about this much text.
    size_t pendingPageItems = 500;
    size_t pendingPageBytes = 8u << 20;
    size_t tokensKept = 1;    // tokens of one session that work: only the newest (a test may keep more)
    size_t sessionsKept = 8;  // sessions of one user that stay open
    // Called (under the state lock) with each validation code the service "mails".
    std::function<void(const QString& email, const QString& code)> codeSent;

    // The address's guard with what lies outside the window dropped.
    AddressGuard& GuardOf(const QString& email, std::chrono::steady_clock::time_point now);

    ServiceUser* FindUser(const QString& name);
    ServiceUser* FindUserByEmail(const QString& email);
    // By user name, or by e-mail address when the text has an "@" (user names have none).
    ServiceUser* FindAccount(const QString& nameOrEmail);
    // The first token of a new session of the user.
    QString IssueToken(ServiceUser& user);
    // The next token of the session that `current` belongs to (a renewal); the older ones of that
    // session beyond tokensKept stop working.
    QString RenewToken(ServiceUser& user, const QString& current);
    bool TokenValid(const ServiceUser& user, const QString& token) const;
    // Puts a token made elsewhere (a renewal on a reader) first among the user's tokens, in the
    // session given, as RenewToken would.
    void AdoptToken(ServiceUser& user, const QString& token, int64_t session);

    // The account's picture, read when first asked for.
    const QString& PictureOf(ServiceUser& user);
    // A user's queue: adds at its end, lists the oldest first (at most maxItems), removes by "ID".
    void Enqueue(ServiceUser& user, int kind, const QJsonObject& item);
    std::vector<QJsonObject> Queued(const ServiceUser& user, int kind, size_t maxItems = SIZE_MAX);
    void Dequeue(ServiceUser& user, int kind, const std::vector<int64_t>& ids);
    // The queue's items as JSON texts, one at a time, until `each` says no more.
    void QueuedTexts(const ServiceUser& user, int kind, size_t maxItems,
                     const std::function<bool(const QString&)>& each);
    // The histories: one message by id, a message written (added or changed), and a pair's
    // messages above an id, newest first.
    std::optional<QJsonObject> HistoryItem(int64_t id);
    void PutHistory(int64_t id, const QJsonObject& message);
    std::vector<QJsonObject> HistoryBetween(const ServiceUser& a, const ServiceUser& b, int64_t after);
    // The same as JSON texts, one at a time.
    void HistoryTexts(const ServiceUser& a, const ServiceUser& b, int64_t after,
                      const std::function<void(const QString&)>& each);
    // Invitations by lower-cased address; validated addresses by AddressKey.
    std::optional<QString> InvitationFor(const QString& email);
    void SetInvitation(const QString& email, const std::optional<QString>& inviter);
    bool IsValidated(const QString& key);
    void SetValidated(const QString& key, bool on);
};

// One request as a handler sees it.
struct ServiceCall {
    std::string method;
    QJsonObject body;
    ServiceState& state;
    // A reply the handler wrote as JSON text itself (a long one, made without a copy of it as an
    // object); used instead of the object it returns when not empty.
    std::string rawReply = {};

    // The member's text; "" when it is missing or not a string.
    QString Str(const char* key) const;
    // True when every named member is present as a string.
    bool HasAll(std::initializer_list<const char*> keys) const;
    // The user named under userKey when "Token" is one of that user's valid tokens, else nullptr.
    ServiceUser* Authenticated(const char* userKey);
    // A renewed token for an authenticated call's user (from its "Token").
    QString RenewToken(ServiceUser& user) { return state.RenewToken(user, Str("Token")); }
};

// {"CodError":"<code>"}
QJsonObject ServiceReply(int code);

// The form of an e-mail address that its codes, guards and validation are kept under: without
// blanks and in lower case, so that no other spelling of it counts apart.
QString AddressKey(const QString& email);

// One kind of misbehaviour, applied to the next `times` requests of a method (-1: every one).
struct Fault {
    enum class Kind { Raw, Redirect, Delay, Silence, Cut };
    Kind kind = Kind::Raw;
    int status = 200;
    std::string body;  // Raw: the whole body; Cut: what is sent before the connection is dropped
    std::string contentType = "application/json";
    std::string location;  // Redirect: absolute URL or "/path"; empty: the same method under /redirected/
    std::chrono::milliseconds delay{0};
    int times = 1;

    static Fault Raw(int status, std::string body, std::string contentType = "application/json");
    static Fault Redirect(int status = 307, std::string location = {});
    // Waits, then answers normally.
    static Fault Delay(std::chrono::milliseconds delay);
    // Never answers until ReleaseSilence() or the service stops (at most a minute).
    static Fault Silence();
    // Promises a longer body than it sends, then drops the connection.
    static Fault Cut(std::string partialBody);
    Fault Times(int n) const;
};

struct ReceivedRequest {
    std::string method;  // the method the path names
    std::string path;
    std::string body;
    std::string contentType;
    bool isJsonObject = false;
    QJsonObject json;
    std::string refusal;  // why the service refused the request's shape; "" when it did not
};

class LocalService {
  public:
    using Handler = std::function<QJsonObject(ServiceCall&)>;

    // Starts listening on 127.0.0.1 (port 0: an ephemeral one), keeping everything in memory.
    // Throws std::runtime_error on failure.
    explicit LocalService(int port = 0);
    // With a state folder: the state is loaded from and kept in <stateDir>/service.db, the CA key and
    // certificate in <stateDir> (made on the first start). The folder is created 0700 when missing.
    LocalService(int port, const std::filesystem::path& stateDir);
    ~LocalService();
    LocalService(const LocalService&) = delete;
    LocalService& operator=(const LocalService&) = delete;

    int port() const { return port_; }
    // "https://127.0.0.1:<port>/"
    std::string BaseUrl() const;
    // PEM file of the CA that signed the service's certificate.
    const std::filesystem::path& CaFile() const { return caFile_; }

    // Adds or replaces the handler of a method.
    void Handle(const std::string& method, Handler handler);

    // Runs f on the service's whole state under its lock; with a state folder, the accounts f finds
    // are read with their queues, the histories, invitations and validated addresses are read into
    // the state's maps, and what f changed is saved (for tests and tools: it reads every message).
    template <class F>
    auto WithState(F&& f) {
        using Result = std::decay_t<decltype(f(state_))>;
        if constexpr (std::is_void_v<Result>) {
            WithWholeState([&](ServiceState& s) { f(s); });
        } else {
            std::optional<Result> result;
            WithWholeState([&](ServiceState& s) { result.emplace(f(s)); });
            if (!result) throw std::runtime_error("local service: the state could not be read");
            return std::move(*result);
        }
    }

    // Runs f as one call: with a state folder in one transaction over the rows it touches. False
    // (and nothing of it kept) when that transaction failed.
    bool Transact(const std::function<void(ServiceState&)>& f);
    // Runs f on the settings and in-memory parts of the state, reading and writing no rows.
    void Configure(const std::function<void(ServiceState&)>& f);

    // The state folder's store (it keeps the file channel's payloads too); nullptr in memory.
    std::shared_ptr<StateStore> Store() const { return store_; }

    // Body bytes held by the requests in flight.
    size_t BodiesInFlight() const;

    // method "*" applies to every method. Faults of a method are used in the order added.
    void InjectFault(const std::string& method, Fault fault);
    void ClearFaults();
    // Lets silenced requests go (they answer 503 with an empty body).
    void ReleaseSilence();

    // Requests are recorded unless turned off (a long-running program turns it off).
    void SetRecording(bool on);
    std::vector<ReceivedRequest> Received() const;
    std::vector<ReceivedRequest> ReceivedFor(const std::string& method) const;
    void ClearReceived();

    // Conveniences over the state.
    std::optional<ServiceUser> User(const QString& name);
    // The last code sent to the address ("" when none).
    QString LastCode(const QString& email);
    void ExpireCodes();
    // Creates an account directly (id assigned when 0); returns its id.
    int32_t AddUser(ServiceUser user);

  private:
    // Answers requests without a connection (the request fuzz target).
    friend struct LocalServiceProbe;
    struct Impl;
    void Serve(const std::string& path, const std::string& body, const std::string& contentType, int& status,
               std::string& replyBody, std::string& replyType, std::optional<Fault>& fault);
    std::optional<Fault> TakeFault(const std::string& method);
    bool WaitStopping(std::chrono::milliseconds limit, bool silence);
    void Start(int port, const TlsIdentity& identity);
    HttpReply Answer(const HttpRequest& req);
    // Runs a call that only reads on a reader of the state folder, without mu_; false (nothing
    // answered) when it failed or wanted to change something.
    bool ReadCall(const Handler& handler, const std::string& method, const QJsonObject& body,
                  ServiceState& state, QJsonObject& reply, std::string& raw);
    // Transact under mu_.
    bool TransactLocked(const std::function<void(ServiceState&)>& f);
    // With a state folder, one transaction in which the accounts f finds come with their queues and
    // the other maps hold every row; what f changed is written back.
    void WithWholeState(const std::function<void(ServiceState&)>& f);

    mutable std::mutex mu_;
    ServiceState state_;
    std::map<std::string, Handler> handlers_;
    std::map<std::string, std::deque<Fault>> faults_;
    std::vector<ReceivedRequest> received_;
    bool recording_ = true;

    std::mutex waitMu_;
    std::condition_variable waitCv_;
    bool stopping_ = false;
    uint64_t silenceGeneration_ = 0;

    std::shared_ptr<StateStore> store_;
    std::optional<platform::WorkFile> caWorkFile_;  // in memory: the CA certificate for clients
    std::filesystem::path caFile_;
    int port_ = 0;
    std::unique_ptr<Impl> impl_;
};

// The state of the user's contact entry for `other` ("" when there is none): "requested",
// "pending", "accepted" or "deleted".
QString ContactState(const ServiceUser& user, const QString& other);

// Method groups.
void InstallAccountMethods(LocalService& service);
// Contacts, messages, notifications and typing notices.
void InstallChatMethods(LocalService& service);

}  // namespace localservice
