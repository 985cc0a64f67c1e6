#pragma once
// The data module: the one object that owns the local store, the settings file, the machine
// identity and the session state, and that talks to the service. Callable from any thread.
//
// Locks: a token lock around CurrentUser.token, a server lock held for one whole service exchange,
// and a database lock held around every statement. The only nesting is the token lock inside the
// database lock while a users row is loaded. Never hold the database lock while calling one of the
// methods that run on the GUI thread (GetDNA, OwnDna, Messages().GetMessagesSending,
// Contacts().UpdateStatusContactInDb): the GUI thread would wait for it for ever.
//
// By topic: the accounts (UserAccounts, data/UserAccounts.h: the users table, registration,
// log-in, the own picture), the contacts (ContactBook, data/ContactBook.h), the chat messages
// (ChatMessages, data/ChatMessages.h), the file channel (FileTransfers, data/FileTransfers.h) and
// the virtual-unit registry (UnitRegistry, data/UnitRegistry.h) are classes of their own over this
// module's store and session, reached through Accounts(), Contacts(), Messages(), Files() and
// Units(): every caller asks the topic (dm->Accounts().StartSession(...)); this header forwards
// none of their calls. The settings file, the store's opening and the service session (exchanges
// and the session token) are this class's own.
//
// Failure values: store methods catch their own errors and return the value documented beside
// each one; the few that raise say so.
#include <QImage>
#include <QJsonObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "cipher/Dna.h"
#include "data/ResultCodes.h"
#include "data/ServiceTransport.h"
#include "data/Ucontactrecord.h"
#include "data/Umessagerecord.h"
#include "data/Unotifications.h"
#include "platform/SecureWipe.h"
#include "platform/TcpClient.h"

class ChatMessages;
class ContactBook;
class FileTransfers;
class ServiceSession;
class SqlDatabase;
class UnitRegistry;
class UserAccounts;
namespace filechannel {
struct Endpoint;
}
namespace platform {
class IniFile;
}

// The logged-in user. Only the data module writes it; token only under the token lock.
struct CurrentUser {
    CurrentUser() = default;
    CurrentUser(const CurrentUser&) = default;
    CurrentUser(CurrentUser&&) = default;
    CurrentUser& operator=(const CurrentUser&) = default;
    CurrentUser& operator=(CurrentUser&&) = default;
    // Wipes the password (a text shared with other holders is theirs and stays); the private key and
    // the own DNA wipe themselves.
    ~CurrentUser();

    int32_t id_user = 0;  // server id; owner of the user's message and unit rows
    QString username;
    QString token;
    QString email;
    QString showname;
    QString password;            // as typed; source of the owner key and the password digest
    platform::SecureBuffer prv;  // private-key blob (the secp256k1 key twice); empty until loaded
    QImage image;                // profile picture
    DNA dna = dna::Zero();       // own DNA; all zero until loaded
};

// A new account's key material as registration sends it: the public key, and the private-key blob
// and own DNA sealed under the account's credential DNA. The plain parts never leave the call that
// makes them.
struct NewAccountKeys {
    std::vector<uint8_t> pub;
    std::vector<uint8_t> sealedPrv;
    std::vector<uint8_t> sealedDna;
};
// How registration seals a blob: EncryptBytes when empty (tests pass a failing one).
using SealBytesFn = std::function<int(std::span<const uint8_t>, const DNA&, std::vector<uint8_t>&)>;

// One unit of the virtual-unit list.
struct VUEntry {
    QString name;
    QString path;
    int32_t size = 0;      // low 32 bits of the stored capacity
    int32_t currsize = 0;  // low 32 bits of the stored current size
};

// Where the chat's file channel connects, and how long it waits.
struct FileChannelOptions {
    QString host;       // empty: the service host
    uint16_t port = 0;  // 0: the channel's own port, 19198
    platform::TcpLimits limits;
};

struct TdataOptions {
    // The documents folder under which "Velmorant/" lives; empty: the user's documents folder.
    std::filesystem::path documentsDir;
    // Source of the machine identity.
    std::filesystem::path machineIdPath = "/etc/machine-id";
    // The service's address, CA and time-outs; an empty base address takes the settings file's.
    ServiceEndpoint service{};
    // The exchange itself; null: HTTPS to the endpoint above.
    std::shared_ptr<ServiceTransport> transport{};
    FileChannelOptions fileChannel{};
};

class Tdata {
  public:
    // Creates Documents/Velmorant/config/ (0700), names the database file and reads the
    // send-with-Enter flag. Throws std::filesystem::filesystem_error when the folder cannot be made.
    explicit Tdata(TdataOptions options = {});
    // Shuts down (when that has not happened yet); no thread may be inside the module.
    ~Tdata();
    Tdata(const Tdata&) = delete;
    Tdata& operator=(const Tdata&) = delete;
    // The first step of every exit path: refuses every later call (store calls return their
    // neutral values, service calls -999, the queries that run on the GUI thread no longer wait
    // for it), cuts the service exchange in flight, closes the store and writes the settings file.
    // The object stays valid for the threads still inside it until they are joined. Idempotent;
    // any thread.
    void Shutdown();

    // The logged-in user, read-only: only the module's own parts write it. Read its fields where
    // they are needed rather than copying them into another object; the token is read through
    // SessionToken() (it changes under the token lock).
    const ::CurrentUser& CurrentUser() const { return currentUser_; }
    // true: Enter sends the message being typed. GUI thread only.
    bool sendWithEnter = true;

    // --- the topics ---
    UserAccounts& Accounts() { return *accounts_; }
    ContactBook& Contacts() { return *contacts_; }
    ChatMessages& Messages() { return *messages_; }
    FileTransfers& Files() { return *files_; }
    UnitRegistry& Units() { return *units_; }

    // --- folders, settings file ---
    std::filesystem::path DatabasePath() const;  // Documents/Velmorant/config/kxdbdesktop.data
    std::filesystem::path SettingsPath() const;  // Documents/Velmorant/Configuration.ini
    // Writes [CHAT] SENDWITHENTER ("1"/"0") at once. Returns false when the file cannot be written
    // (the flag in memory keeps its value).
    bool SaveSendWithEnter();

    // Receiver of the messages that the module raises for the user (a failed contact-list read, a
    // failed message insert); the main window shows them in its message overlay. Unset: the texts are
    // dropped. May be called from any thread.
    using Notifier = std::function<void(const QString&)>;
    void SetNotifier(Notifier notifier);

    // --- the store ---
    bool DatabaseExists() const;
    // Opens (creating when missing) the store and makes sure the schema is complete, in one
    // transaction. The password is accepted for the callers' sake; the file is not encrypted.
    // false on any error.
    bool OpenDatabase(const QString& password);
    // The language code of the single config row; "" with no row, several rows, or an error.
    QString GetLanguage();
    // Sets lang in every config row; false on an error.
    bool SetLanguage(const QString& code);

    // --- queries run on the GUI thread ---
    // The own DNA (ofUser) or the DNA of contact contactName under the owner key of userName and
    // password. nullopt unless exactly one row matched and it holds a whole, valid record.
    std::optional<DNA> GetDNA(bool ofUser, const QString& contactName, const QString& userName,
                              const QString& password);
    // The signed-in user's own DNA (GetDNA of CurrentUser); nullopt as GetDNA.
    std::optional<DNA> OwnDna();

    // --- service calls ---
    // Every exchange is one HTTPS POST of a flat JSON object to <base address><method>, where the
    // base address is "https://<[SERVICE] HOST>:19197/". The reply always comes back as an object
    // whose "CodError" is decimal text: 0 success, -999 no usable reply, other negatives refusals.
    // Codes made on this side for a session start that the service granted but that could not be
    // completed here (nothing is stored then; data/ResultCodes.h says which is which):
    static constexpr int32_t kNoReply = resultcodes::kNoReply;
    static constexpr int32_t kSessionBadReply = resultcodes::kSessionBadReply;
    static constexpr int32_t kSessionKeysUndecryptable = resultcodes::kSessionKeysUndecryptable;
    static constexpr int32_t kSessionNotStored = resultcodes::kSessionNotStored;
    static constexpr int kServicePort = 19197;

    // The base address every method name is appended to.
    QString ServiceBaseUrl() const;

    // One exchange under the server lock. Never raises: a failed connection, TLS failure, time-out,
    // a reply longer than the method's cap, a body that is not a JSON object or one without a
    // 32-bit integer "CodError" all give {"CodError":"-999"}. An HTTP error status with a readable
    // "CodError" is an ordinary reply. The reply is handed back as received, except that a
    // "CodError" written as a JSON number becomes its digits; a text such as "00" stays as it is.
    // A request refused for a token that this session has since renewed is sent again with the
    // newer token (twice at most).
    QJsonObject PostJson(const QJsonObject& body, const QString& method);
    // One exchange, with no second try; order gets the exchange's place in the order in which
    // replies arrived.
    QJsonObject PostJsonOnce(const QJsonObject& body, const QString& method, uint64_t& order);
    // The reply's "CodError" (-999 when unreadable).
    static int32_t ReplyCode(const QJsonObject& reply);
    // A copy of the session token, taken under the token lock.
    QString SessionToken();
    // true when the service is unreachable or answers anything but 0.
    bool ServerStatus();

    // --- results of the topics' calls ---
    // Codes made on this side when the service granted a contact exchange that could not be
    // completed here (data/ResultCodes.h says which is which).
    static constexpr int32_t kContactBadReply = resultcodes::kContactBadReply;
    static constexpr int32_t kContactKeyFailure = resultcodes::kContactKeyFailure;
    static constexpr int32_t kContactNotStored = resultcodes::kContactNotStored;
    struct ContactListResult {
        int32_t code = kNoReply;        // the service's code; -1 when storing a contact failed
        std::vector<Contact> contacts;  // the contacts stored by this call, in reply order
    };
    struct ReceivedMessage {
        KXMessage message;
        bool newlyStored = false;  // stored by this call: the caller shows or counts exactly these
    };
    struct PendingMessagesResult {
        bool anyStoredBefore = false;  // at least one message was in the store before this call
        std::vector<ReceivedMessage> messages;
        int32_t setAside = 0;  // acknowledged and kept aside: no key for their sender yet
        int32_t dropped = 0;   // acknowledged and dropped: the aside store was full
    };
    // Received messages kept aside for want of their sender's key, at most.
    static constexpr int64_t kUnreadableKept = 5000;

  private:
    friend class ChatMessages;
    friend class ContactBook;
    friend class FileTransfers;
    friend class UnitRegistry;
    friend class UserAccounts;
    // tests/data reaches the module's own parts through it.
    friend struct TdataTestPeer;

    std::filesystem::path ConfigDir() const;  // Documents/Velmorant/config
    // [SERVICE] HOST, default "127.0.0.1"; [SERVICE] CAFILE, default "" (system CAs).
    QString GetServiceHost() const;
    QString GetServiceCaFile() const;
    // The machine identity as a braced GUID text; "" when it cannot be read.
    QString GetHardwareId() const;

    // Runs body(store) with the database lock taken at the body's first use of the connection and
    // held to its end; any failure, a closed store included, gives fallback, and its text goes to
    // *failure when that is given. The log line names the caller's place. In
    // data/Udatamodule_store.h.
    template <class R, class F>
    // (The place is taken by the compiler's built-ins, which every compiler the project builds with
    // has; the standard's source_location is not there in every one.)
    R InStore(R fallback, F&& body, QString* failure = nullptr, const char* callerFile = __builtin_FILE(),
              int callerLine = __builtin_LINE());
    // The same, letting the failure (SqlError for a closed store) reach the caller.
    template <class F>
    void InStoreRaising(F&& body);
    QString CurrentOwnerKey() const;
    void Notify(const QString& text);

    std::optional<DNA> LookupDna(bool ofUser, const QString& contactName, const QString& userName,
                                 const QString& password);
    QString LookupContactNick(int32_t serverId);
    // The three users of a message read from the store (ids as text) as their contact names.
    // Called without the database lock: each look-up takes it on its own.
    void ResolveNames(KXMessage& m);
    // The newest (highest local id) stored message with the contact, the statement run on the GUI
    // thread; a default KXMessage when none or on error.
    KXMessage GetLastTimeMessage(int32_t serverId);

    // PostJson, also giving the exchange's place in the order in which replies arrived.
    QJsonObject PostJson(const QJsonObject& body, const QString& method, uint64_t& order);
    // Stores a renewed session token: only for the methods that renew it ("StartSession",
    // "AddContact", "AcceptContact", "GetContacts"; never a transfer ticket), only with code 0 and a
    // non-empty "Token", and only when no later exchange's token has been stored already. The token
    // goes to CurrentUser (under the token lock) and then to the users row. true when stored.
    bool RenewTokenFromReply(const QString& method, const QJsonObject& reply, uint64_t order);
    bool StoreToken(const QString& token, uint64_t order);

    ::CurrentUser currentUser_;
    std::mutex tokenLock;  // around currentUser_.token and replacedTokens_
    // The session's last tokens before its renewals: a request that carried one is sent again.
    std::deque<QString> replacedTokens_;
    std::mutex dbLock;  // around every statement (InStore), and the store's open and close
    std::atomic<bool> shutDown_{false};
    std::filesystem::path documentsDir_;
    std::filesystem::path machineIdPath_;
    std::unique_ptr<SqlDatabase> conn;
    std::unique_ptr<platform::IniFile> settings;
    ServiceEndpoint endpoint_;  // with the settings file's host and CA filled in
    std::unique_ptr<ServiceSession> session_;
    FileChannelOptions fileChannel_;
    std::mutex shutdownLock_;  // orders the settings writes of concurrent shutdowns
    std::mutex notifierLock_;
    Notifier notifier_;
    std::unique_ptr<UserAccounts> accounts_;
    std::unique_ptr<ContactBook> contacts_;
    std::unique_ptr<ChatMessages> messages_;
    std::unique_ptr<FileTransfers> files_;
    std::unique_ptr<UnitRegistry> units_;
};

// The one data module, created and freed by the main window.
extern Tdata* data;
