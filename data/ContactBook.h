#pragma once
// The user's contacts: the contacts table and the service calls about contacts, with the key
// exchange that gives each pair of contacts its DNA. Part of the data module (Tdata::Contacts());
// it uses the module's store, session and signed-in user, and holds no state of its own.
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "cipher/Dna.h"
#include "data/Ucontactrecord.h"
#include "data/Udatamodule.h"

class ContactBook {
  public:
    explicit ContactBook(Tdata& dm) : dm_(dm) {}
    ContactBook(const ContactBook&) = delete;
    ContactBook& operator=(const ContactBook&) = delete;

    // SHA-512 hex (lower case) of the ASCII-upper-cased user name followed by the password: the
    // key that owns a user's contacts rows.
    static QString OwnerKey(const QString& userName, const QString& password);

    // --- contacts table ---
    // id_server of the first row with this contact name; -1 when none or on error.
    int32_t GetContactIDByNick(const QString& nick);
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
    // Sets statuscon of the user's contact row, the statement run on the GUI thread (see
    // data/Udatamodule.h); true when the statement ran, false on error.
    bool UpdateStatusContactInDb(int32_t serverId, int32_t status);
    // Writes one contacts row for the user (picture: encoded picture bytes, may be empty; pub: the
    // contact's public key). 0, or -1 when the statement failed or the record holds no valid DNA.
    int32_t InsertContactInDb(const Contact& contact, std::span<const uint8_t> picture,
                              std::span<const uint8_t> pub);

    // --- service calls ---
    // Codes made on this side when the service granted a contact exchange that could not be
    // completed here; nothing is sent after such a failure, and no contacts row is written
    // (data/ResultCodes.h says which is which): Tdata::kContactBadReply, kContactKeyFailure,
    // kContactNotStored.
    //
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
    // Stores every contact that the service lists (status 3 left out) and the store lacks, with the
    // pair DNA fetched through the key exchange; an entry whose DNA cannot be fetched is left for the
    // next call. Renews the session token. Never raises.
    Tdata::ContactListResult GetContacts();
    // Deletes the contact on the service and, unless serverOnly, the user's local row of that name.
    // true when the service answered 0.
    bool DeleteContact(const QString& contactName, bool serverOnly);
    // Pending contact requests to the user, each with the requester's picture (empty when none).
    std::vector<Contact> GetPendingContacts();
    // Pending contact requests to the user; the requester's picture is fetched only when
    // pictureWanted(id) is true (a request already held needs no second fetch); an empty
    // pictureWanted fetches every picture.
    std::vector<Contact> GetPendingContactRequests(const std::function<bool(int32_t)>& pictureWanted);
    // The contact's picture; a null image for a contact without one; nullopt when the reply's code
    // is not 0 or the picture is too large or unreadable.
    std::optional<QImage> GetContactData(const QString& contactName);
    // (records with only id_server and statuscon, 0), or (empty, the code).
    std::pair<std::vector<Contact>, int32_t> GetStatusContacts();
    // -7 refused, -999 no reply.
    int32_t InviteUser(const QString& email);

  private:
    // Under one hold of the database lock: when the user has a row for the contact (the same name,
    // or with byEmail the same e-mail), its DNA and public key are replaced when replaceKeys and the
    // row is otherwise kept; else a row is inserted. 1 inserted, 0 existing row, -1 on error.
    int32_t PutContactRow(const Contact& contact, std::span<const uint8_t> picture,
                          std::span<const uint8_t> pub, bool replaceKeys, bool byEmail);
    // The shared secret's DNA of the own private key and the peer's public key.
    std::optional<DNA> PairTransportDna(std::span<const uint8_t> peerPublicKey);

    Tdata& dm_;
};
