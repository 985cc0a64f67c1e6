#pragma once
// The data module: the one object that owns the local store, the settings file, the machine
// identity and the session state, and that talks to the service. Callable from any thread.
//
// Locks: a token lock around CurrentUser.token, a server lock held for one whole service exchange,
// and a database lock held around every statement. The only nesting is the token lock inside the
// database lock while a users row is loaded. Never hold the database lock while calling one of the
// methods that run on the GUI thread (GetDNA, GetContactNickByID, GetLastTimeMessage,
// GetMessagesSending, UpdateStatusContactInDb): the GUI thread would wait for it for ever.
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
#include "platform/TcpClient.h"

class ServiceSession;
class SqlDatabase;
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
    // Wipes the password, the private-key text and the own DNA (texts shared with other holders
    // are theirs and stay).
    ~CurrentUser();

    int32_t id_user = 0;  // server id; owner of the user's message and unit rows
    QString username;
    QString token;
    QString email;
    QString showname;
    QString password;       // as typed; source of the owner key and the password digest
    QString prv;            // private-key blob as Base64 text
    QImage image;           // profile picture
    DNA dna = dna::Zero();  // own DNA; all zero until loaded
};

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
    bool IsShutDown() const { return shutDown_; }

    ::CurrentUser CurrentUser;
    // true: Enter sends the message being typed. GUI thread only.
    bool sendWithEnter = true;

    // --- folders, settings file, machine identity ---
    const std::filesystem::path& DocumentsDir() const { return documentsDir_; }
    std::filesystem::path ConfigDir() const;     // Documents/Velmorant/config
    std::filesystem::path DatabasePath() const;  // .../config/kxdbdesktop.data
    std::filesystem::path SettingsPath() const;  // Documents/Velmorant/Configuration.ini
    // Writes [CHAT] SENDWITHENTER ("1"/"0") at once. Returns false when the file cannot be written
    // (the flag in memory keeps its value).
    bool SaveSendWithEnter();
    // [SERVICE] HOST, default "127.0.0.1"; [SERVICE] CAFILE, default "" (system CAs).
    QString GetServiceHost() const;
    QString GetServiceCaFile() const;
    // The machine identity as a braced GUID text; "" when it cannot be read.
    QString GetHardwareId() const;

    // Receiver of the system message boxes that the module raises (a failed contact-list read, a
    // failed message insert). Unset: the texts are dropped. May be called from any thread.
    using Notifier = std::function<void(const QString&)>;
    void SetNotifier(Notifier notifier);

    // SHA-512 hex (lower case) of the ASCII-upper-cased user name followed by the password: the
    // key that owns a user's contacts rows.
    static QString OwnerKey(const QString& userName, const QString& password);
    // SHA-512 hex (lower case) of the password followed by the fixed suffix: what the service and
    // the users table hold instead of the password.
    static QString PasswordDigest(const QString& password);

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

    // --- users table ---
    // true when a users row has this name (exact, ASCII case aside); false when none or on error.
    bool IsUserInDb(const QString& userName);
    // Inserts the user's row (digest of record.password, picture as PNG); false on any error.
    bool InsertUserInDb(const ::CurrentUser& record, std::span<const uint8_t> pub,
                        std::span<const uint8_t> prv, std::span<const uint8_t> dna);
    // Keeps the password in CurrentUser and loads the users row of that name into it. false when
    // there is no row or on an error (CurrentUser then keeps its other fields unchanged). The own
    // DNA is taken only when the blob is a whole, valid record; otherwise it stays zero.
    bool LoadUserFromDb(const QString& userName, const QString& password);
    // 0 when the statement ran (also when no row matched); -1 on an error.
    int32_t UpdateTokenInDb(const QString& userName, const QString& token);
    // Offline log-in check: true when a users row matches the name and the password digest.
    bool CheckUserInDb(const QString& userName, const QString& password);
    // Stores the own picture (PNG) in the users row and wherever the user is a contact; 0, or -1
    // on an error (nothing changed then).
    int32_t UpdateOwnImageInDb(const QImage& picture);

    // --- queries run on the GUI thread ---
    // The own DNA (ofUser) or the DNA of contact contactName under the owner key of userName and
    // password. nullopt unless exactly one row matched and it holds a whole, valid record.
    std::optional<DNA> GetDNA(bool ofUser, const QString& contactName, const QString& userName,
                              const QString& password);
    // The signed-in user's own DNA (GetDNA of CurrentUser); nullopt as GetDNA.
    std::optional<DNA> OwnDna();
    // The contact name of the first contacts row with this server id; "" when none or on error.
    QString GetContactNickByID(int32_t serverId);
    // The newest (highest local id) stored message with the contact; a default KXMessage when none
    // or on error.
    KXMessage GetLastTimeMessage(int32_t serverId);
    // The user's queued (status 4) messages, ascending local id; empty on error.
    std::deque<KXMessage> GetMessagesSending();
    // Sets statuscon of the user's contact row; true when the statement ran, false on error.
    bool UpdateStatusContactInDb(int32_t serverId, int32_t status);

    // --- contacts table ---
    // id_server of the first row with this contact name; -1 when none or on error.
    int32_t GetContactIDByNick(const QString& nick);
    // (contact, name) of the first row with this server id; two empty texts when none or on error.
    std::pair<QString, QString> GetContactNamesByID(int32_t serverId);
    // The user's contact with this name or e-mail; never null: a default record when none or on
    // error. The DNA is taken only when the blob is a whole, valid record.
    std::unique_ptr<Contact> GetContactFromDb(const QString& nameOrEmail);
    // The picture of the user's contact; a null QImage when none, on error or unreadable bytes.
    QImage GetContactImageFromDb(const QString& nick);
    // Stores a contact's picture (PNG) in every local row of that contact name; 0, or -1 on error.
    int32_t UpdateContactImageInDb(const QImage& picture, const QString& nick);
    // Appends the user's contacts (the own name excluded). On an error the notifier gets
    // "Problema obteniendo datos.\n\n" + the error text and the list keeps what was appended.
    void GetContactsFromDb(std::vector<Contact>& list);

    // --- messages table ---
    // Stores a message of the current user. Returns the row's local id: the new row's, or the
    // existing row's when the user already holds this server id; -1 on error (an insert error is
    // also handed to the notifier).
    int32_t SaveMessageInDb(const KXMessage& message);
    // A batch of received messages stored as SaveMessageInDb stores each, in one transaction. Per
    // message: its local id (-1 when its own insert failed; the others are kept) and whether the
    // user held its server id before (an earlier message of the same batch counts). nullopt when the
    // transaction could not be committed: nothing is stored. Insert errors go to the notifier.
    struct SavedMessage {
        int32_t localId = -1;
        bool heldBefore = false;
    };
    std::optional<std::vector<SavedMessage>> SaveMessagesInDb(const std::vector<KXMessage>& messages);
    // (next local id, provisional negative server id); (0, -999) on error.
    std::pair<int32_t, int32_t> GetMessageIdBounds();
    // Gives the row with message.id_msg the server id and status 0; false on error.
    bool UpdateMessageIdInDb(const KXMessage& message, int32_t serverId);
    // Sets the status of the current user's rows with this server id; false on error.
    bool UpdateMessageStatusInDb(int32_t serverId, int32_t status);
    // The local id of the user's row with this server id; -1 when none or on error.
    int64_t GetLocalMessageId(int64_t serverId);
    // Marks the contact's unread (status 1) messages to the user read; false on error.
    bool MarkConversationReadInDb(int32_t contactId);
    // Deletes the user's conversation with the contact. Raises SqlError on failure.
    void DeleteConversationInDb(int32_t contactId);

    // --- conversation queries ---
    // Content of the conversation's message with the highest server id; "" when none or on error.
    QString GetLastMessage(int32_t contactId);
    // Received unread messages from the contact; 0 when none or on error.
    int32_t GetUnreadCount(int32_t contactId);
    // Their server ids joined by "," in local-id order; "" when none or on error.
    QString GetUnreadMessageIds(int32_t contactId);
    // At most limit messages with local id below localIdBound, newest first; empty on error.
    std::vector<KXMessage> GetConversationPage(int32_t contactId, int32_t limit, int32_t localIdBound);
    // Server id (serverIdWanted) or local id of the newest message; -1 when none or on error.
    int32_t GetLastMessageIds(int32_t contactId, bool serverIdWanted);

    // --- virtual-unit registry ---
    // The file-name part of a unit path, the key of the lock state. The vault screens pass
    // VUNameFile(path) to the methods that take a file name.
    static QString VUNameFile(const QString& path);
    // true when the path is (now) registered for the user; false when the file does not exist or
    // on error.
    bool RegisterVU(const QString& path, const QString& name, int64_t capacity);
    // The user's units not marked deleted; empty on error.
    std::vector<VUEntry> GetVUList();
    // Removes the user's rows of this path (ASCII case aside); false on error.
    bool DeleteVU(const QString& path);
    // Lock moment of the unit; 0.0 when none or on error.
    double GetVULockTime(const QString& fileName);
    // Failure flag: false when the statement ran, true on error.
    bool SetVULockTime(const QString& fileName, double lockTime);
    // Wrong passwords counted; 0 when no row, -1 on error.
    int32_t GetVUAttempts(const QString& fileName);
    // Failure flag, as SetVULockTime.
    bool SetVUAttempts(const QString& fileName, uint16_t count);
    // 0 when the statement ran, -1 on error.
    int32_t SetVULocked(const QString& fileName, bool locked);
    // 1 deleted, 0 not deleted or no row, -1 on error.
    int32_t GetVUDeleted(const QString& fileName);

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
    QJsonObject PostJson(const QJsonObject& body, const QString& method);
    // The same, also giving the exchange's place in the order in which replies arrived.
    QJsonObject PostJson(const QJsonObject& body, const QString& method, uint64_t& order);
    // One exchange, with no second try.
    QJsonObject PostJsonOnce(const QJsonObject& body, const QString& method, uint64_t& order);
    // The reply's "CodError" (-999 when unreadable).
    static int32_t ReplyCode(const QJsonObject& reply);

    // Stores a renewed session token: only for the methods that renew it ("StartSession",
    // "AddContact", "AcceptContact", "GetContacts"; never a transfer ticket), only with code 0 and a
    // non-empty "Token", and only when no later exchange's token has been stored already. The token
    // goes to CurrentUser (under the token lock) and then to the users row. true when stored.
    bool RenewTokenFromReply(const QString& method, const QJsonObject& reply, uint64_t order);
    // A copy of the session token, taken under the token lock.
    QString SessionToken();

    // The credential DNA of an account: derived from the ASCII-upper-cased e-mail address and the
    // password as typed. Registration encrypts the key blobs under it; the first log-in decrypts them.
    static DNA CredentialDna(const QString& email, const QString& password);

    // JPEG of the picture as Base64 text. Raises std::runtime_error for a null or unencodable picture.
    static QString ImageToBase64(const QImage& picture);

    // Account calls; each returns the reply's code (0 = free name / code sent / valid / created).
    int32_t UserExists(const QString& userName);
    int32_t SendValidationCode(const QString& email);
    // -3 wrong code, -4 expired code.
    int32_t ValidateCode(const QString& email, const QString& code);
    // pub: the 64-byte public key; prv and dna: the private-key blob and own DNA, each encrypted
    // under the credential DNA. Raises std::runtime_error when the picture cannot be encoded.
    int32_t RegisterUser(const QString& userName, const QString& displayName, const QString& email,
                         const QString& password, const QImage& picture, std::span<const uint8_t> pub,
                         std::span<const uint8_t> prv, std::span<const uint8_t> dna);

    // Logs in with the service. A known user on this machine gets only the new token stored; on a
    // first log-in the profile and key blobs are fetched, the blobs decrypted with the credential
    // DNA, checked, and stored in a new users row that is loaded into CurrentUser, and a pending
    // "Invitee" is sent a contact request. Returns the deciding reply: the service's own on a
    // refusal or -999, or {"CodError": kSession...} when the granted session could not be completed
    // here. Never raises.
    QJsonObject StartSession(const QString& userName, const QString& password);
    // "StartSession" again with the kept credentials; true when the service granted it with a token
    // (stored unless a later exchange's token already was). Never raises.
    bool RenewSession();
    // Sends the new own picture (PNG, Base64) as "Foto"; the reply's code. Raises
    // std::runtime_error when the picture cannot be encoded.
    int32_t ChangeProfileData(const QImage& picture);

    // --- contacts, messages, notifications ---
    // Codes made on this side when the service granted a contact exchange that could not be
    // completed here; nothing is sent after such a failure, and no contacts row is written
    // (data/ResultCodes.h says which is which).
    static constexpr int32_t kContactBadReply = resultcodes::kContactBadReply;
    static constexpr int32_t kContactKeyFailure = resultcodes::kContactKeyFailure;
    static constexpr int32_t kContactNotStored = resultcodes::kContactNotStored;

    // Appends the user's 64-byte public key to out; the reply's code (kContactBadReply for a key of
    // the wrong size; out is untouched on any failure).
    int32_t GetUserPub(const QString& contactName, std::vector<uint8_t>& out);
    // Sends a contact request with a new pair DNA sealed under the pair's transport DNA. 0 means the
    // user now holds a contacts row for the contact carrying the DNA the service holds for the pair
    // (an existing row gets that DNA). Otherwise the service's code (-8 no such user, -10 already a
    // contact, -999 no reply) or one of the kContact... codes.
    int32_t AddContact(const QString& contactName);
    // Accepts a pending request: opens the pair DNA of the reply and stores (or updates) the row.
    // 0, the service's code, or one of the kContact... codes.
    int32_t AcceptContact(const QString& contactName, const QString& displayName, const QString& email,
                          const QImage& picture, int32_t serverId);
    // The pair DNA the service holds for this contact, opened; appends the contact's public key to
    // publicKeyOut (when given) on success. nullopt on any failure: never a partial or zero record.
    std::optional<DNA> GetContactDNA(const QString& contactName,
                                     std::vector<uint8_t>* publicKeyOut = nullptr);
    // Writes one contacts row for the user (picture: encoded picture bytes, may be empty; pub: the
    // contact's public key). 0, or -1 when the statement failed or the record holds no valid DNA.
    int32_t InsertContactInDb(const Contact& contact, std::span<const uint8_t> picture,
                              std::span<const uint8_t> pub);

    struct ContactListResult {
        int32_t code = kNoReply;        // the service's code; -1 when storing a contact failed
        std::vector<Contact> contacts;  // the contacts stored by this call, in reply order
    };
    // Stores every contact that the service lists (status 3 left out) and the store lacks, with the
    // pair DNA fetched through the key exchange; an entry whose DNA cannot be fetched is left for the
    // next call. Renews the session token. Never raises.
    ContactListResult GetContacts();
    // Deletes the contact on the service and, unless serverOnly, the user's local row of that name.
    // true when the service answered 0.
    bool DeleteContact(const QString& contactName, bool serverOnly);
    // Acknowledges received messages (ids as decimal text); the reply's code.
    int32_t MessagesReceived(const QString& ids);

    // Pending contact requests to the user, each with the requester's picture (empty when none).
    std::vector<Contact> GetPendingContacts();
    // The contact's picture; a null image for a contact without one; nullopt when the reply's code
    // is not 0 or the picture is too large or unreadable.
    std::optional<QImage> GetContactData(const QString& contactName);
    // (records with only id_server and statuscon, 0), or (empty, the code).
    std::pair<std::vector<Contact>, int32_t> GetStatusContacts();
    // -7 refused, -999 no reply.
    int32_t InviteUser(const QString& email);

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
    // Fetches the user's pending messages, decrypts texts under the sender's DNA, stores the batch in
    // one transaction and only then acknowledges what was stored, in one exchange. A message whose sender has
    // no key yet is kept aside (undecrypted) and acknowledged, so it cannot hold the queue; once its sender
    // has a key it is decrypted, stored and returned as new. Beyond kUnreadableKept aside messages the rest
    // are acknowledged and dropped, counted. Never raises.
    PendingMessagesResult GetPendingMessages();
    static constexpr int64_t kUnreadableKept = 5000;
    // Stores the conversation's messages newer than fromId that the store lacks, in ascending server
    // id order, texts decrypted under dna. The reply's code (-999 also for an unusable reply).
    int32_t GetMessages(const QString& contactName, const DNA* dna, int32_t fromId);
    // Ascending server id; equal ids keep their order.
    static void SortMessagesById(std::vector<KXMessage>& messages);
    // Posts an encrypted text; on 0 the new server id goes to *serverId (untouched otherwise). A
    // success reply without a readable "ID" counts as no reply (-999).
    int32_t SendMessage(const QString& contactName, const QString& content, int32_t* serverId);
    int32_t MarkMessageAsReaded(const QString& ids);

    // The user's pending notifications in reply order, one entry per item read (null for a type
    // that builds nothing or data that cannot be read), and every item with a readable id
    // acknowledged before returning. Never raises.
    std::vector<std::unique_ptr<BaseNotification>> GetPendingNotifications();
    int32_t MarkNotificationAsReceived(const QString& ids);
    // Tells the contact that the user is typing; the reply's code.
    int32_t ImWritting(const QString& contactName);
    // true when the service is unreachable or answers anything but 0.
    bool ServerStatus();

    // --- file channel ---
    // Chat file transfers: a one-use ticket reserved through the service ("ReserveSend" /
    // "ReserveFile"), then one TCP connection to the service host's channel port (19198). Both run
    // wholly on the caller's thread and hold no lock of the module while the connection is in use.
    // percent gets the share moved before each chunk; cancel is only read, at every wait and before
    // each mebibyte. Either pointer may be null.
    //
    // Returns the new file message's server id (> 0). Failures are never positive, so none can be
    // taken for a stored message: -999 the file is missing, unreadable or 2 GiB or more, or no
    // ticket was granted; -3 cancelled; -1 no connection, go-ahead refused, or the exchange failed.
    int32_t SendMsgFile(const QString& contact, const std::filesystem::path& path, std::atomic<int>* percent,
                        std::atomic<bool>* cancel);
    // 0 when every byte has been written to destination, which is replaced only then; on any other
    // result destination is as it was and no partial file is left. -999 no ticket granted; 1 no
    // connection, an unusable size line, or the exchange failed; -4 destination cannot be written,
    // or cancelled before the bytes; -3 cancelled during the bytes.
    int32_t GetMsgFile(const std::filesystem::path& destination, int32_t id, std::atomic<int>* percent,
                       std::atomic<bool>* cancel);
    // The same into fd, an empty private work file the caller made and removes on failure: written
    // with no sync and no rename, since nothing but this process ever reads it. The same results.
    int32_t GetMsgFileInto(int fd, int32_t id, std::atomic<int>* percent, std::atomic<bool>* cancel);

    // --- chat engine additions (Udatamodule_chatengine.cpp) ---
    // Indexes on the messages table for the per-contact queries; idempotent. false on error.
    bool EnsureChatIndexes();
    // Moves the status of the user's own message with this server id forward only (4 sending, 0
    // sent, 1 delivered, 2 read, in that order): a late "delivered" never turns a read message
    // back. The row's local id and its status afterwards (moved or not); nullopt when the user has
    // no row with that server id, or on error.
    std::optional<std::pair<int64_t, int32_t>> MoveMessageStatusForward(int64_t serverId, int32_t status);
    // Pending contact requests to the user; the requester's picture is fetched only when
    // pictureWanted(id) is true (a request already held needs no second fetch); an empty
    // pictureWanted fetches every picture.
    std::vector<Contact> GetPendingContactRequests(const std::function<bool(int32_t)>& pictureWanted);

  private:
    // The open connection, for a caller that holds dbLock; throws SqlError when the store is not
    // open (also after Shutdown).
    SqlDatabase& Db();
    // Runs body(store) with the database lock taken at the body's first use of the connection and
    // held to its end; any failure, a closed store included, gives fallback. In
    // data/Udatamodule_store.h.
    template <class R, class F>
    R InStore(R fallback, F&& body);
    QString CurrentOwnerKey() const;
    void Notify(const QString& text);

    std::optional<DNA> LookupDna(bool ofUser, const QString& contactName, const QString& userName,
                                 const QString& password);
    QString LookupContactNick(int32_t serverId);
    void ResolveNames(KXMessage& m);
    // Received messages kept aside while their sender has no key (GetPendingMessages): (kept, dropped
    // for want of room); nullopt when the store failed.
    std::optional<std::pair<int32_t, int32_t>> SetAside(int32_t owner, const std::vector<KXMessage>& list);
    // Appends the aside messages whose sender has a key by now (with that key); returns how many.
    size_t TakeReadableAside(int32_t owner,
                             const std::function<const std::optional<DNA>&(const QString&)>& keyOf,
                             std::vector<KXMessage>& batch, std::vector<const DNA*>& keys);
    void DropAside(int32_t owner, const std::vector<int32_t>& serverIds);

    bool StoreToken(const QString& token, uint64_t order);
    QJsonObject StartSessionFirstLogIn(const QString& userName, const QString& password, const QString& token,
                                       const QString& invitee, uint64_t order);

    // Under one hold of the database lock: when the user has a row for the contact (the same name,
    // or with byEmail the same e-mail), its DNA and public key are replaced when replaceKeys and the
    // row is otherwise kept; else a row is inserted. 1 inserted, 0 existing row, -1 on error.
    int32_t PutContactRow(const Contact& contact, std::span<const uint8_t> picture,
                          std::span<const uint8_t> pub, bool replaceKeys, bool byEmail);
    // The shared secret's DNA of the own private key and the peer's public key.
    std::optional<DNA> PairTransportDna(std::span<const uint8_t> peerPublicKey);

    filechannel::Endpoint FileChannelEndpoint() const;
    // The ticket for downloading file message id; empty when none is granted.
    QString ReserveDownload(int32_t id);

    std::mutex tokenLock;  // around CurrentUser.token and replacedTokens_
    // The session's last tokens before its renewals: a request that carried one is sent again.
    std::deque<QString> replacedTokens_;
    std::mutex dbLock;  // around every statement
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
};

// The one data module, created and freed by the main window.
extern Tdata* data;
