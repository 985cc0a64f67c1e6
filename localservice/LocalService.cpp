#include "localservice/LocalService.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QJsonDocument>
#include <QJsonValue>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <stdexcept>
#include <tuple>

#include "localservice/HttpsServer.h"
#include "localservice/LocalServiceCerts.h"
#include "localservice/LocalServiceStore.h"
#include "localservice/LocalServiceWire.h"
#include "platform/Random.h"

namespace localservice {
namespace {

constexpr const char* kRedirectedPrefix = "redirected/";
constexpr auto kSilenceLimit = std::chrono::minutes(1);

constexpr const char* kTls12Suites =
    "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-ECDSA-AES256-GCM-SHA384:ECDHE-ECDSA-CHACHA20-POLY1305";

bool LoadIdentity(SSL_CTX& ctx, const TlsIdentity& id) {
    BIO* certBio = BIO_new_mem_buf(id.serverCertPem.data(), static_cast<int>(id.serverCertPem.size()));
    BIO* keyBio = BIO_new_mem_buf(id.serverKeyPem.data(), static_cast<int>(id.serverKeyPem.size()));
    X509* cert = certBio ? PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr) : nullptr;
    EVP_PKEY* key = keyBio ? PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr) : nullptr;
    const bool ok = cert && key && SSL_CTX_use_certificate(&ctx, cert) == 1 &&
                    SSL_CTX_use_PrivateKey(&ctx, key) == 1 && SSL_CTX_check_private_key(&ctx) == 1 &&
                    SSL_CTX_set_min_proto_version(&ctx, TLS1_2_VERSION) == 1 &&
                    // TLS 1.2 offers authenticated encryption only (1.3 has nothing else).
                    SSL_CTX_set_cipher_list(&ctx, kTls12Suites) == 1;
    X509_free(cert);
    EVP_PKEY_free(key);
    BIO_free(certBio);
    BIO_free(keyBio);
    return ok;
}

// True when nothing listens on 127.0.0.1:port. A socket that shares ports would bind beside a
// listener that allows sharing; this one does not ask to.
bool PortFree(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd, 1) == 0;
    ::close(fd);
    return ok;
}

// Equal account records (the picture aside); texts that share their data are equal without a look
// at the characters.
bool SameText(const QString& a, const QString& b) {
    return (a.size() == b.size() && a.constData() == b.constData()) || a == b;
}

bool SameUser(const ServiceUser& a, const ServiceUser& b) {
    const auto texts = [](const ServiceUser& u) {
        return std::array{&u.username, &u.name, &u.email,   &u.clave, &u.pub,
                          &u.prv,      &u.dna,  &u.invitee, &u.hwid,  &u.registeredGmt};
    };
    const auto ta = texts(a);
    const auto tb = texts(b);
    for (size_t i = 0; i < ta.size(); ++i)
        if (!SameText(*ta[i], *tb[i])) return false;
    return a.id == b.id && a.tokens == b.tokens && a.tokenSessions == b.tokenSessions &&
           a.lastSession == b.lastSession && a.contacts == b.contacts;
}

// Methods that only read the state: with a state folder they run on a reader.
bool IsRead(const std::string& method) {
    static const std::set<std::string> kReads = {
        "GetMessages", "GetPendingMessages", "GetPendingNotifications", "GetStatusContacts", "GetContactData",
        "GetUserPub", "GetContactDNA", "GetPendingContacts",
        // Its token renewal is its one write, kept after the read.
        "GetContacts"};
    return kReads.count(method) > 0;
}

// The settings and counters of the state without its in-memory maps, for a call on a reader.
ServiceState SettingsOf(const ServiceState& s) {
    ServiceState out;
    out.nextUserId = s.nextUserId;
    out.nextItemId = s.nextItemId;
    out.codeLifetime = s.codeLifetime;
    out.codeTriesAllowed = s.codeTriesAllowed;
    out.codesPerWindow = s.codesPerWindow;
    out.wrongCodesPerWindow = s.wrongCodesPerWindow;
    out.codeWindow = s.codeWindow;
    out.codeHold = s.codeHold;
    out.passwordTriesAllowed = s.passwordTriesAllowed;
    out.passwordLockout = s.passwordLockout;
    out.pendingPageItems = s.pendingPageItems;
    out.pendingPageBytes = s.pendingPageBytes;
    out.tokensKept = s.tokensKept;
    out.sessionsKept = s.sessionsKept;
    return out;
}

}  // namespace

QString ServiceCall::Str(const char* key) const {
    const QJsonValue v = body.value(QLatin1String(key));
    return v.isString() ? v.toString() : QString();
}

bool ServiceCall::HasAll(std::initializer_list<const char*> keys) const {
    for (const char* k : keys)
        if (!body.value(QLatin1String(k)).isString()) return false;
    return true;
}

ServiceUser* ServiceCall::Authenticated(const char* userKey) {
    // A client that logged in with its e-mail address may name itself so until it learns its name.
    ServiceUser* user = state.FindAccount(Str(userKey));
    if (!user || !state.TokenValid(*user, Str("Token"))) return nullptr;
    return user;
}

QJsonObject ServiceReply(int code) {
    return QJsonObject{{"CodError", QString::number(code)}};
}

// ---- faults ----

Fault Fault::Raw(int status, std::string body, std::string contentType) {
    Fault f;
    f.kind = Kind::Raw;
    f.status = status;
    f.body = std::move(body);
    f.contentType = std::move(contentType);
    return f;
}

Fault Fault::Redirect(int status, std::string location) {
    Fault f;
    f.kind = Kind::Redirect;
    f.status = status;
    f.location = std::move(location);
    return f;
}

Fault Fault::Delay(std::chrono::milliseconds delay) {
    Fault f;
    f.kind = Kind::Delay;
    f.delay = delay;
    return f;
}

Fault Fault::Silence() {
    Fault f;
    f.kind = Kind::Silence;
    return f;
}

Fault Fault::Cut(std::string partialBody) {
    Fault f;
    f.kind = Kind::Cut;
    f.body = std::move(partialBody);
    return f;
}

Fault Fault::Times(int n) const {
    Fault f = *this;
    f.times = n;
    return f;
}

// ---- server ----

struct LocalService::Impl {
    std::unique_ptr<HttpsServer> server;
};

LocalService::LocalService(int port) {
    const TlsIdentity id = MakeLoopbackTlsIdentity();
    caWorkFile_ = platform::WorkFile::Create({}, "service-ca-", ".pem");
    if (!caWorkFile_) throw std::runtime_error("local service: cannot create the CA file");
    caFile_ = caWorkFile_->path();
    {
        std::ofstream out(caFile_, std::ios::binary | std::ios::trunc);
        out << id.caCertPem;
        if (!out) throw std::runtime_error("local service: cannot write the CA file");
    }
    Start(port, id);
}

LocalService::LocalService(int port, const std::filesystem::path& stateDir) {
    // The server certificate is made anew at each start; clients trust the kept CA.
    constexpr std::chrono::seconds kServerValidity{400LL * 24 * 3600};
    store_ = std::make_shared<StateStore>(stateDir);
    store_->ReadCounters(state_.nextUserId, state_.nextItemId);
    caFile_ = store_->CaCertFile();
    Start(port, MakeServerIdentity(store_->LoadOrMakeCa(), kServerValidity));
}

void LocalService::Start(int port, const TlsIdentity& id) {
    // A client that gives up mid-reply must not kill the program.
    ::signal(SIGPIPE, SIG_IGN);

    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    if (!ctx || !LoadIdentity(*ctx, id)) {
        SSL_CTX_free(ctx);
        throw std::runtime_error("local service: TLS set-up failed");
    }
    // A second service on a taken port must fail to start rather than take part of the first one's
    // requests.
    if (port != 0 && !PortFree(port)) {
        SSL_CTX_free(ctx);
        throw std::runtime_error("local service: cannot listen on 127.0.0.1 port " + std::to_string(port));
    }
    impl_ = std::make_unique<Impl>();
    impl_->server = std::make_unique<HttpsServer>(ctx, port, HttpLimits{});
    port_ = impl_->server->port();

    InstallAccountMethods(*this);
    InstallChatMethods(*this);

    impl_->server->Start([this](const HttpRequest& req) { return Answer(req); });
}

HttpReply LocalService::Answer(const HttpRequest& req) {
    HttpReply res;
    if (req.method != "POST") {
        res.status = 404;
        res.contentType = "text/html";
        res.body = "<html><body>Not found</body></html>";
        return res;
    }
    std::optional<Fault> fault;
    Serve(req.path, req.body, req.contentType, res.status, res.body, res.contentType, fault);
    if (fault && fault->kind == Fault::Kind::Redirect) {
        std::string location = fault->location;
        if (location.empty()) {
            std::string method = req.path.substr(1);
            if (method.rfind(kRedirectedPrefix, 0) == 0)
                method = method.substr(std::strlen(kRedirectedPrefix));
            location = "/" + std::string(kRedirectedPrefix) + method;
        }
        if (location.front() == '/') location = "https://127.0.0.1:" + std::to_string(port_) + location;
        res.location = location;
        res.body.clear();
        res.contentType = "text/plain";
        return res;
    }
    if (fault && fault->kind == Fault::Kind::Cut) {
        res.body = fault->body;
        res.contentType = "application/json";
        res.promisedLength = fault->body.size() + 1000;
    }
    return res;
}

LocalService::~LocalService() {
    {
        std::lock_guard lock(waitMu_);
        stopping_ = true;
    }
    waitCv_.notify_all();
    impl_->server->Stop();
}

std::string LocalService::BaseUrl() const {
    return "https://127.0.0.1:" + std::to_string(port_) + "/";
}

size_t LocalService::BodiesInFlight() const {
    return impl_->server->BodiesInFlight();
}

void LocalService::Handle(const std::string& method, Handler handler) {
    std::lock_guard lock(mu_);
    handlers_[method] = std::move(handler);
}

void LocalService::InjectFault(const std::string& method, Fault fault) {
    std::lock_guard lock(mu_);
    faults_[method].push_back(std::move(fault));
}

void LocalService::ClearFaults() {
    std::lock_guard lock(mu_);
    faults_.clear();
}

void LocalService::ReleaseSilence() {
    {
        std::lock_guard lock(waitMu_);
        ++silenceGeneration_;
    }
    waitCv_.notify_all();
}

std::optional<Fault> LocalService::TakeFault(const std::string& method) {
    for (const std::string& key : {method, std::string("*")}) {
        auto it = faults_.find(key);
        if (it == faults_.end() || it->second.empty()) continue;
        Fault f = it->second.front();
        if (it->second.front().times > 0 && --it->second.front().times == 0) it->second.pop_front();
        return f;
    }
    return std::nullopt;
}

bool LocalService::WaitStopping(std::chrono::milliseconds limit, bool silence) {
    std::unique_lock lock(waitMu_);
    const uint64_t generation = silenceGeneration_;
    return waitCv_.wait_for(lock, limit,
                            [&] { return stopping_ || (silence && silenceGeneration_ != generation); });
}

void LocalService::Serve(const std::string& path, const std::string& body, const std::string& contentType,
                         int& status, std::string& replyBody, std::string& replyType,
                         std::optional<Fault>& fault) {
    std::string method = path.empty() ? std::string() : path.substr(1);
    if (method.rfind(kRedirectedPrefix, 0) == 0) method = method.substr(std::strlen(kRedirectedPrefix));

    ReceivedRequest rec;
    rec.method = method;
    rec.path = path;
    rec.contentType = contentType;
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(
        QByteArray::fromRawData(body.data(), static_cast<qsizetype>(body.size())), &err);
    rec.isJsonObject = err.error == QJsonParseError::NoError && doc.isObject();
    if (rec.isJsonObject) rec.json = doc.object();

    // A followed redirect (a fault the tests inject) lands on the same method under another path.
    const std::string wirePath =
        path.rfind(std::string("/") + kRedirectedPrefix, 0) == 0 ? "/" + method : path;
    rec.refusal = WireRefusal(method, wirePath, contentType, rec.isJsonObject, rec.json);

    {
        std::lock_guard lock(mu_);
        fault = TakeFault(method);
        // An injected answer stands in for the service: the request is not refused then.
        if (fault && fault->kind != Fault::Kind::Delay) rec.refusal.clear();
        if (recording_) {
            received_.push_back(rec);
            received_.back().body = body;
        }
    }

    if (fault) {
        switch (fault->kind) {
            case Fault::Kind::Raw:
                status = fault->status;
                replyBody = fault->body;
                replyType = fault->contentType;
                return;
            case Fault::Kind::Redirect:
                status = fault->status;
                return;
            case Fault::Kind::Cut:
                return;
            case Fault::Kind::Silence:
                WaitStopping(kSilenceLimit, true);
                status = 503;
                replyBody.clear();
                replyType = "text/plain";
                return;
            case Fault::Kind::Delay:
                if (WaitStopping(fault->delay, false)) {
                    status = 503;
                    return;
                }
                fault.reset();
                break;
        }
    }

    QJsonObject reply;
    std::string raw;
    Handler handler;
    std::optional<ServiceState> settings;
    {
        std::lock_guard lock(mu_);
        auto it = handlers_.find(method);
        if (it == handlers_.end()) {
            status = 404;
            replyBody = "<html><body>Not found</body></html>";
            replyType = "text/html";
            return;
        }
        if (!rec.refusal.empty()) {
            status = 400;
            replyBody =
                QJsonDocument(ServiceReply(svc::kBadRequest)).toJson(QJsonDocument::Compact).toStdString();
            return;
        }
        handler = it->second;
        if (store_ && rec.isJsonObject && IsRead(method)) settings.emplace(SettingsOf(state_));
    }
    // A call that only reads runs on a reader, beside the writes; one that turns out to change
    // something after all is run again as a write.
    if (!settings || !ReadCall(handler, method, rec.json, *settings, reply, raw)) {
        std::lock_guard lock(mu_);
        const bool kept = TransactLocked([&](ServiceState& state) {
            ServiceCall call{method, rec.json, state};
            reply = rec.isJsonObject ? handler(call) : ServiceReply(svc::kBadRequest);
            raw = std::move(call.rawReply);
        });
        if (!kept) {
            // Nothing of the call is kept: the client is told the service failed, as the wire says.
            status = 500;
            reply = ServiceReply(svc::kRefused);
            raw.clear();
        }
    }
    replyBody =
        raw.empty() ? QJsonDocument(reply).toJson(QJsonDocument::Compact).toStdString() : std::move(raw);
}

bool LocalService::ReadCall(const Handler& handler, const std::string& method, const QJsonObject& body,
                            ServiceState& state, QJsonObject& reply, std::string& raw) {
    const int64_t nextItemId = state.nextItemId;
    const int32_t nextUserId = state.nextUserId;
    std::optional<std::tuple<QString, QString, int64_t>> renewal;  // user key, new token, its session
    try {
        StateStore::Reader reader(*store_);
        state.rows = &reader.rows();
        ServiceCall call{method, body, state};
        reply = handler(call);
        // Whatever it changed would not be kept on a reader, but for one renewed token, which is
        // kept below in a write of its own.
        if (state.nextItemId != nextItemId || state.nextUserId != nextUserId) return false;
        for (const auto& [key, user] : state.users) {
            const auto read = state.usersAsRead.find(key);
            if (read == state.usersAsRead.end() ||
                (!user.pictureUnread && !SameText(read->second.picture, user.picture)))
                return false;
            if (SameUser(read->second, user)) continue;
            ServiceUser renewed = read->second;
            if (renewal || user.tokens.empty()) return false;
            const QString& token = user.tokens.front();
            const auto session = user.tokenSessions.find(token);
            if (session == user.tokenSessions.end()) return false;
            state.AdoptToken(renewed, token, session->second);
            if (!SameUser(renewed, user)) return false;
            renewal.emplace(key, token, session->second);
        }
        raw = std::move(call.rawReply);
    } catch (const std::exception&) {
        return false;
    }
    if (!renewal) return true;
    std::lock_guard lock(mu_);
    return TransactLocked([&](ServiceState& s) {
        ServiceUser* user = s.FindUser(std::get<0>(*renewal));
        if (!user) throw std::runtime_error("the account is gone");
        s.AdoptToken(*user, std::get<1>(*renewal), std::get<2>(*renewal));
    });
}

std::vector<ReceivedRequest> LocalService::Received() const {
    std::lock_guard lock(mu_);
    return received_;
}

std::vector<ReceivedRequest> LocalService::ReceivedFor(const std::string& method) const {
    std::lock_guard lock(mu_);
    std::vector<ReceivedRequest> out;
    for (const auto& r : received_)
        if (r.method == method) out.push_back(r);
    return out;
}

void LocalService::ClearReceived() {
    std::lock_guard lock(mu_);
    received_.clear();
}

std::optional<ServiceUser> LocalService::User(const QString& name) {
    std::lock_guard lock(mu_);
    std::optional<ServiceUser> out;
    TransactLocked([&](ServiceState& state) {
        ServiceUser* u = state.FindUser(name);
        if (!u) return;
        if (state.rows) state.PictureOf(*u);
        out = *u;
        if (!state.rows) return;
        for (const int kind : {kQueueMessages, kQueueNotifications}) {
            const std::vector<QJsonObject> items = state.Queued(*u, kind);
            (kind == kQueueMessages ? out->messages : out->notifications).assign(items.begin(), items.end());
        }
    });
    return out;
}

QString LocalService::LastCode(const QString& email) {
    std::lock_guard lock(mu_);
    auto it = state_.codes.find(AddressKey(email));
    return it == state_.codes.end() ? QString() : it->second.code;
}

void LocalService::ExpireCodes() {
    std::lock_guard lock(mu_);
    const auto past = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    for (auto& [email, code] : state_.codes) code.expires = past;
}

int32_t LocalService::AddUser(ServiceUser user) {
    std::lock_guard lock(mu_);
    int32_t id = 0;
    TransactLocked([&](ServiceState& state) {
        if (user.id == 0) user.id = state.nextUserId++;
        id = user.id;
        const QString key = user.username.toLower();
        // Queues given with the account are queued as its items.
        const std::deque<QJsonObject> messages = std::exchange(user.messages, {});
        const std::deque<QJsonObject> notifications = std::exchange(user.notifications, {});
        ServiceUser& added = state.users[key] = std::move(user);
        if (!state.rows) {
            added.messages = messages;
            added.notifications = notifications;
            return;
        }
        for (const QJsonObject& m : messages) state.Enqueue(added, kQueueMessages, m);
        for (const QJsonObject& n : notifications) state.Enqueue(added, kQueueNotifications, n);
    });
    return id;
}

void LocalService::SetRecording(bool on) {
    std::lock_guard lock(mu_);
    recording_ = on;
    if (!on) received_.clear();
}

bool LocalService::Transact(const std::function<void(ServiceState&)>& f) {
    std::lock_guard lock(mu_);
    return TransactLocked(f);
}

void LocalService::Configure(const std::function<void(ServiceState&)>& f) {
    std::lock_guard lock(mu_);
    f(state_);
}

bool LocalService::TransactLocked(const std::function<void(ServiceState&)>& f) {
    if (!store_) {
        f(state_);
        state_.undo.clear();  // in memory nothing can fail to be kept
        return true;
    }
    const int32_t nextUserId = state_.nextUserId;
    const int64_t nextItemId = state_.nextItemId;
    bool kept = false;
    try {
        StateStore::Call call(*store_);
        state_.rows = store_.get();
        f(state_);
        // The accounts the call changed are written back, one row each.
        for (const auto& [key, user] : state_.users) {
            const auto read = state_.usersAsRead.find(key);
            const bool added = read == state_.usersAsRead.end();
            if (added || !SameUser(read->second, user)) store_->PutUser(key, user);
            if (!user.pictureUnread && (added || !SameText(read->second.picture, user.picture)))
                store_->PutPicture(key, user.picture);
        }
        if (state_.nextUserId != nextUserId || state_.nextItemId != nextItemId)
            store_->PutCounters(state_.nextUserId, state_.nextItemId);
        call.Commit();
        kept = true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "local service: a call was not kept: %s\n", e.what());
    }
    if (!kept) {
        state_.nextUserId = nextUserId;
        state_.nextItemId = nextItemId;
        for (auto it = state_.undo.rbegin(); it != state_.undo.rend(); ++it) (*it)();
    }
    state_.rows = nullptr;
    state_.users.clear();
    state_.usersAsRead.clear();
    state_.undo.clear();
    return kept;
}

void LocalService::WithWholeState(const std::function<void(ServiceState&)>& f) {
    std::lock_guard lock(mu_);
    if (!store_) return f(state_);
    TransactLocked([&](ServiceState& state) {
        state.withQueues = true;
        store_->LoadAll(state);
        f(state);
        store_->SaveAll(state);
    });
    state_.withQueues = false;
    state_.chatMessages.clear();
    state_.invitations.clear();
    state_.validatedEmails.clear();
}

}  // namespace localservice
