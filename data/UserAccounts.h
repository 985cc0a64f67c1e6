#pragma once
// The accounts: the users table (the local users of this machine, their keys, session tokens and
// pictures) and the service calls that create an account, start or renew a session and change the
// profile picture. Part of the data module (Tdata::Accounts()); it uses the module's store,
// session and signed-in user, and holds no state of its own.
#include <QImage>
#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <span>

#include "cipher/Dna.h"
#include "data/Udatamodule.h"

class UserAccounts {
  public:
    explicit UserAccounts(Tdata& dm) : dm_(dm) {}
    UserAccounts(const UserAccounts&) = delete;
    UserAccounts& operator=(const UserAccounts&) = delete;

    // The users table keeps tokens as VARCHAR(512): a longer one is never stored.
    static constexpr qsizetype kMaxTokenLength = 512;

    // SHA-512 hex (lower case) of the password followed by the fixed suffix: what the service and
    // the users table hold instead of the password.
    static QString PasswordDigest(const QString& password);
    // The credential DNA of an account: derived from the ASCII-upper-cased e-mail address and the
    // password as typed. Registration encrypts the key blobs under it; the first log-in decrypts them.
    static DNA CredentialDna(const QString& email, const QString& password);
    // A new account's keys: a fresh key pair and own DNA, the private-key blob and the DNA sealed under
    // the credential DNA of the e-mail address and password (with `seal`, EncryptBytes when empty).
    // The plain private key, own DNA and credential DNA are wiped before it returns. nullopt when a
    // key could not be made or a blob not sealed: nothing may be registered then.
    static std::optional<NewAccountKeys> MakeAccountKeys(const QString& email, const QString& password,
                                                         const SealBytesFn& seal = {});
    // JPEG of the picture as Base64 text. Raises std::runtime_error for a null or unencodable picture.
    static QString ImageToBase64(const QImage& picture);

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
    // Offline log-in check: true when a users row matches the name and the password digest.
    bool CheckUserInDb(const QString& userName, const QString& password);
    // Stores the own picture (PNG) in the users row and wherever the user is a contact; 0, or -1
    // on an error (nothing changed then).
    int32_t UpdateOwnImageInDb(const QImage& picture);
    // Stores the session token in the user's row. 0 when the statement ran (also when no row
    // matched); -1 on an error.
    int32_t UpdateTokenInDb(const QString& userName, const QString& token);

    // --- service calls ---
    // Each returns the reply's code (0 = free name / code sent / valid / created).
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

  private:
    QJsonObject StartSessionFirstLogIn(const QString& userName, const QString& password, const QString& token,
                                       const QString& invitee, uint64_t order);

    Tdata& dm_;
};
