#include "data/Udatamodule.h"

#include <sys/stat.h>

#include <QStandardPaths>
#include <fstream>

#include "cipher/Digest.h"
#include "data/ChatMessages.h"
#include "data/ContactBook.h"
#include "data/FileTransfers.h"
#include "data/HttpsClient.h"
#include "data/ServiceSession.h"
#include "data/UnitRegistry.h"
#include "data/UserAccounts.h"
#include "data/Usqlite.h"
#include "platform/IniFile.h"
#include "platform/Log.h"
#include "platform/SecretWipe.h"
#include "platform/TextCodec.h"

namespace fs = std::filesystem;

Tdata* data = nullptr;

CurrentUser::~CurrentUser() {
    secrets::Wipe(password);
}

namespace {

const QString kChat = QStringLiteral("CHAT");
const QString kSendWithEnter = QStringLiteral("SENDWITHENTER");
const QString kService = QStringLiteral("SERVICE");

// Kept in numeric form and turned into text at run time; the service holds the same digits.
constexpr int kPasswordSuffixNumber = 7319;

fs::path DefaultDocumentsDir() {
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!docs.isEmpty()) return fs::path(docs.toStdString());
    const QString home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    return fs::path(home.toStdString()) / "Documents";
}

// Creates dir (and missing parents); our own folders are made private even when they existed.
void MakePrivateDir(const fs::path& dir) {
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace);
}

// The text holds a password: its UTF-8 copy is wiped once hashed.
QString Sha512HexOfText(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    const secrets::WipedOnExit wiped(utf8);
    return QString::fromStdString(
        Sha512Hex(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size()))));
}

}  // namespace

Tdata::Tdata(TdataOptions options)
    : documentsDir_(options.documentsDir.empty() ? DefaultDocumentsDir() : std::move(options.documentsDir)),
      machineIdPath_(std::move(options.machineIdPath)),
      conn(std::make_unique<SqlDatabase>()),
      endpoint_(std::move(options.service)),
      fileChannel_(std::move(options.fileChannel)) {
    fs::create_directories(documentsDir_);
    MakePrivateDir(documentsDir_ / "Velmorant");
    MakePrivateDir(ConfigDir());
    settings = std::make_unique<platform::IniFile>(SettingsPath());
    sendWithEnter = settings->ReadBool(kChat, kSendWithEnter, true);
    // The settings file is read once here, not for every exchange of the polling threads.
    if (endpoint_.baseUrl.empty()) {
        endpoint_.baseUrl =
            QStringLiteral("https://%1:%2/").arg(GetServiceHost()).arg(kServicePort).toStdString();
        if (endpoint_.caFile.empty()) endpoint_.caFile = GetServiceCaFile().toStdString();
    }
    std::shared_ptr<ServiceTransport> transport = std::move(options.transport);
    if (!transport) transport = std::make_shared<HttpsTransport>(endpoint_);
    session_ = std::make_unique<ServiceSession>(std::move(transport));
    accounts_ = std::make_unique<UserAccounts>(*this);
    contacts_ = std::make_unique<ContactBook>(*this);
    messages_ = std::make_unique<ChatMessages>(*this);
    files_ = std::make_unique<FileTransfers>(*this);
    units_ = std::make_unique<UnitRegistry>(*this);
}

Tdata::~Tdata() {
    Shutdown();
}

void Tdata::Shutdown() {
    // Refuse first, then cut: a call that slipped in before the flag meets a cancelled transport
    // or a closed store.
    shutDown_ = true;
    session_->Close();
    {
        std::lock_guard lk(dbLock);
        conn->Close();
    }
    std::lock_guard lk(shutdownLock_);
    if (settings) (void)settings->WriteBool(kChat, kSendWithEnter, sendWithEnter);
}

fs::path Tdata::ConfigDir() const {
    return documentsDir_ / "Velmorant" / "config";
}
fs::path Tdata::DatabasePath() const {
    return ConfigDir() / "kxdbdesktop.data";
}
fs::path Tdata::SettingsPath() const {
    return documentsDir_ / "Velmorant" / "Configuration.ini";
}

// The settings object keeps no state of its own (every read looks at the file), so it is kept
// rather than replaced: other threads may be reading the service settings through it meanwhile.
bool Tdata::SaveSendWithEnter() {
    return settings->WriteBool(kChat, kSendWithEnter, sendWithEnter);
}

QString Tdata::GetServiceHost() const {
    const QString host = settings->ReadString(kService, QStringLiteral("HOST"), QString());
    return host.isEmpty() ? QStringLiteral("127.0.0.1") : host;
}

QString Tdata::GetServiceCaFile() const {
    return settings->ReadString(kService, QStringLiteral("CAFILE"), QString());
}

QString Tdata::GetHardwareId() const {
    try {
        std::ifstream in(machineIdPath_);
        if (!in) return QString();
        char buf[64] = {};
        in.read(buf, sizeof buf - 1);
        QString id = QString::fromLatin1(buf, static_cast<qsizetype>(in.gcount())).trimmed().toLower();
        if (id.size() != 32) return QString();
        for (const QChar c : id)
            if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return QString();
        return u'{' + id.mid(0, 8) + u'-' + id.mid(8, 4) + u'-' + id.mid(12, 4) + u'-' + id.mid(16, 4) +
               u'-' + id.mid(20, 12) + u'}';
    } catch (...) {
        VLOG_CAUGHT();
        return QString();
    }
}

void Tdata::SetNotifier(Notifier notifier) {
    std::lock_guard lk(notifierLock_);
    notifier_ = std::move(notifier);
}

void Tdata::Notify(const QString& text) {
    Notifier n;
    {
        std::lock_guard lk(notifierLock_);
        n = notifier_;
    }
    if (!n) return;
    try {
        n(text);
    } catch (...) {
        VLOG_CAUGHT();
        // A failing message box must not turn a store error into a crash.
    }
}

QString ContactBook::OwnerKey(const QString& userName, const QString& password) {
    QString joined = userName + password;
    const secrets::WipedOnExit wipedJoined(joined);
    QString text = platform::AsciiUpper(joined);
    const secrets::WipedOnExit wiped(text);
    return Sha512HexOfText(text);
}

QString UserAccounts::PasswordDigest(const QString& password) {
    QString text = password + QString::number(kPasswordSuffixNumber);
    const secrets::WipedOnExit wiped(text);
    return Sha512HexOfText(text);
}

QString Tdata::CurrentOwnerKey() const {
    return ContactBook::OwnerKey(CurrentUser().username, CurrentUser().password);
}

// ---- forwarders to the topics, for callers outside the data module ----

QString Tdata::PasswordDigest(const QString& password) {
    return UserAccounts::PasswordDigest(password);
}
DNA Tdata::CredentialDna(const QString& email, const QString& password) {
    return UserAccounts::CredentialDna(email, password);
}
std::optional<NewAccountKeys> Tdata::MakeAccountKeys(const QString& email, const QString& password,
                                                     const SealBytesFn& seal) {
    return UserAccounts::MakeAccountKeys(email, password, seal);
}
QString Tdata::ImageToBase64(const QImage& picture) {
    return UserAccounts::ImageToBase64(picture);
}
bool Tdata::IsUserInDb(const QString& userName) {
    return accounts_->IsUserInDb(userName);
}
bool Tdata::InsertUserInDb(const ::CurrentUser& record, std::span<const uint8_t> pub,
                           std::span<const uint8_t> prv, std::span<const uint8_t> dna) {
    return accounts_->InsertUserInDb(record, pub, prv, dna);
}
bool Tdata::LoadUserFromDb(const QString& userName, const QString& password) {
    return accounts_->LoadUserFromDb(userName, password);
}
bool Tdata::CheckUserInDb(const QString& userName, const QString& password) {
    return accounts_->CheckUserInDb(userName, password);
}
int32_t Tdata::UpdateOwnImageInDb(const QImage& picture) {
    return accounts_->UpdateOwnImageInDb(picture);
}
int32_t Tdata::UserExists(const QString& userName) {
    return accounts_->UserExists(userName);
}
int32_t Tdata::SendValidationCode(const QString& email) {
    return accounts_->SendValidationCode(email);
}
int32_t Tdata::ValidateCode(const QString& email, const QString& code) {
    return accounts_->ValidateCode(email, code);
}
int32_t Tdata::RegisterUser(const QString& userName, const QString& displayName, const QString& email,
                            const QString& password, const QImage& picture, std::span<const uint8_t> pub,
                            std::span<const uint8_t> prv, std::span<const uint8_t> dna) {
    return accounts_->RegisterUser(userName, displayName, email, password, picture, pub, prv, dna);
}
QJsonObject Tdata::StartSession(const QString& userName, const QString& password) {
    return accounts_->StartSession(userName, password);
}
int32_t Tdata::ChangeProfileData(const QImage& picture) {
    return accounts_->ChangeProfileData(picture);
}

QString Tdata::VUNameFile(const QString& path) {
    return UnitRegistry::VUNameFile(path);
}
bool Tdata::RegisterVU(const QString& path, const QString& name, int64_t capacity) {
    return units_->RegisterVU(path, name, capacity);
}
std::vector<VUEntry> Tdata::GetVUList() {
    return units_->GetVUList();
}
double Tdata::GetVULockTime(const QString& fileName) {
    return units_->GetVULockTime(fileName);
}
bool Tdata::SetVULockTime(const QString& fileName, double lockTime) {
    return units_->SetVULockTime(fileName, lockTime);
}
int32_t Tdata::GetVUAttempts(const QString& fileName) {
    return units_->GetVUAttempts(fileName);
}
bool Tdata::SetVUAttempts(const QString& fileName, uint16_t count) {
    return units_->SetVUAttempts(fileName, count);
}
bool Tdata::SetVULocked(const QString& fileName, bool locked) {
    return units_->SetVULocked(fileName, locked);
}
int32_t Tdata::GetVUDeleted(const QString& fileName) {
    return units_->GetVUDeleted(fileName);
}

QImage Tdata::GetContactImageFromDb(const QString& nick) {
    return contacts_->GetContactImageFromDb(nick);
}
void Tdata::GetContactsFromDb(std::vector<Contact>& list) {
    contacts_->GetContactsFromDb(list);
}
int32_t Tdata::InsertContactInDb(const Contact& contact, std::span<const uint8_t> picture,
                                 std::span<const uint8_t> pub) {
    return contacts_->InsertContactInDb(contact, picture, pub);
}
int32_t Tdata::AddContact(const QString& contactName) {
    return contacts_->AddContact(contactName);
}
int32_t Tdata::AcceptContact(const QString& contactName, const QString& displayName, const QString& email,
                             const QImage& picture, int32_t serverId) {
    return contacts_->AcceptContact(contactName, displayName, email, picture, serverId);
}
std::optional<DNA> Tdata::GetContactDNA(const QString& contactName, std::vector<uint8_t>* publicKeyOut) {
    return contacts_->GetContactDNA(contactName, publicKeyOut);
}
Tdata::ContactListResult Tdata::GetContacts() {
    return contacts_->GetContacts();
}
bool Tdata::DeleteContact(const QString& contactName, bool serverOnly) {
    return contacts_->DeleteContact(contactName, serverOnly);
}
std::vector<Contact> Tdata::GetPendingContacts() {
    return contacts_->GetPendingContacts();
}
std::optional<QImage> Tdata::GetContactData(const QString& contactName) {
    return contacts_->GetContactData(contactName);
}
std::pair<std::vector<Contact>, int32_t> Tdata::GetStatusContacts() {
    return contacts_->GetStatusContacts();
}
int32_t Tdata::InviteUser(const QString& email) {
    return contacts_->InviteUser(email);
}

int32_t Tdata::SaveMessageInDb(const KXMessage& message) {
    return messages_->SaveMessageInDb(message);
}
std::vector<KXMessage> Tdata::GetConversationPage(int32_t contactId, int32_t limit, int32_t localIdBound) {
    return messages_->GetConversationPage(contactId, limit, localIdBound);
}
int32_t Tdata::GetLastMessageIds(int32_t contactId, bool serverIdWanted) {
    return messages_->GetLastMessageIds(contactId, serverIdWanted);
}
bool Tdata::EnsureChatIndexes() {
    return messages_->EnsureChatIndexes();
}
Tdata::PendingMessagesResult Tdata::GetPendingMessages() {
    return messages_->GetPendingMessages();
}
int32_t Tdata::GetMessages(const QString& contactName, const DNA* dna, int32_t fromId) {
    return messages_->GetMessages(contactName, dna, fromId);
}
int32_t Tdata::SendMessage(const QString& contactName, const QString& content, int32_t* serverId) {
    return messages_->SendMessage(contactName, content, serverId);
}
std::vector<std::unique_ptr<BaseNotification>> Tdata::GetPendingNotifications() {
    return messages_->GetPendingNotifications();
}
int32_t Tdata::ImWritting(const QString& contactName) {
    return messages_->ImWritting(contactName);
}
