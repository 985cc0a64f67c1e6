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
