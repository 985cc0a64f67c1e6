// The local service's methods: what any local process can post to it. The first byte picks the
// method, the second the content type, the rest is the body, answered as the HTTPS server would hand
// it over (without the connection), by a service that holds the same accounts before every run (see
// ServiceRequests.h). Whatever the body (wrong types, missing or extra keys, huge numbers, deep
// nesting, text that is not JSON), the answer is a status the wire knows and a JSON object whose
// "CodError" is a decimal integer; a request of the wrong shape is refused as such, before its
// method runs.
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "fuzz/ServiceRequests.h"
#include "localservice/FileChannelService.h"
#include "localservice/HttpsServer.h"
#include "localservice/LocalService.h"
#include "localservice/LocalServiceWire.h"

namespace localservice {
// Answers a request as the HTTPS server hands it to the service.
struct LocalServiceProbe {
    static HttpReply Answer(LocalService& service, const HttpRequest& request) {
        return service.Answer(request);
    }
};
}  // namespace localservice

namespace {

using namespace fuzzsupport;
using localservice::HttpReply;
using localservice::HttpRequest;
using localservice::LocalService;
using localservice::ServiceState;

// The parts of the state a call can change, as they were before the first run.
struct Snapshot {
    std::map<QString, localservice::ServiceUser> users;
    std::map<QString, localservice::ValidationCode> codes;
    std::set<QString> validatedEmails;
    std::map<QString, QString> invitations;
    std::map<int64_t, QJsonObject> chatMessages;
    int32_t nextUserId = 0;
    int64_t nextItemId = 0;

    void Take(const ServiceState& s) {
        users = s.users;
        codes = s.codes;
        validatedEmails = s.validatedEmails;
        invitations = s.invitations;
        chatMessages = s.chatMessages;
        nextUserId = s.nextUserId;
        nextItemId = s.nextItemId;
    }
    void Restore(ServiceState& s) const {
        s.users = users;
        s.codes = codes;
        s.validatedEmails = validatedEmails;
        s.invitations = invitations;
        s.chatMessages = chatMessages;
        s.nextUserId = nextUserId;
        s.nextItemId = nextItemId;
        s.addressGuards.clear();
        s.passwordFailures.clear();
    }
};

QString Base64Of(size_t n, char fill) {
    return QString::fromLatin1(QByteArray(static_cast<qsizetype>(n), fill).toBase64());
}

struct World {
    LocalService service{0};
    std::unique_ptr<localservice::FileChannelService> channel;
    Snapshot start;
    size_t runs = 0;

    World() {
        service.SetRecording(false);
        service.Configure([](ServiceState& s) { s.tokensKept = 64; });
        NewChannel();
        for (const char* name : {"ana", "bob", "carol"}) {
            localservice::ServiceUser u;
            u.username = name;
            u.name = QString(name).toUpper();
            u.email = QString(name) + "@example.test";
            u.clave = kServicePasswordDigest;
            u.pub = Base64Of(64, 'p');
            u.prv = Base64Of(80, 'k');
            u.dna = Base64Of(25100, 'd');
            u.tokens = {QStringLiteral("tok-") + name};
            service.AddUser(u);
        }
        const QString pair = Base64Of(25100, 'x');
        Setup("AddContact", {{"Usuario", "ana"}, {"Contacto", "bob"}, {"Token", "tok-ana"}, {"DNA", pair}});
        Setup("AcceptContact", {{"Usuario", "bob"}, {"Contacto", "ana"}, {"Token", "tok-bob"}});
        Setup("AddContact",
              {{"Usuario", "carol"}, {"Contacto", "ana"}, {"Token", "tok-carol"}, {"DNA", pair}});
        Setup("SendMessage",
              {{"Usuario", "ana"}, {"Contacto", "bob"}, {"Token", "tok-ana"}, {"Content", "aG9sYQ=="}});
        service.WithState([](ServiceState& s) {
            s.codes[localservice::AddressKey(kServiceCodeEmail)] = {
                kServiceCode, std::chrono::steady_clock::now() + std::chrono::hours(24 * 365), 0};
            s.validatedEmails.insert(localservice::AddressKey("erin@example.test"));
        });
        service.WithState([this](ServiceState& s) { start.Take(s); });
    }

    // A channel of its own every so often: the tickets of reservations never used pile up in it.
    void NewChannel() {
        auto fresh = std::make_unique<localservice::FileChannelService>();
        localservice::InstallFileChannelMethods(service, *fresh);
        channel = std::move(fresh);
    }

    HttpReply Post(const std::string& method, const std::string& type, const std::string& body) {
        return localservice::LocalServiceProbe::Answer(service,
                                                       HttpRequest{"POST", "/" + method, type, body});
    }

    void Setup(const std::string& method, const QJsonObject& body) {
        const HttpReply r = Post(method, "application/json",
                                 QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString());
        const QJsonObject reply = QJsonDocument::fromJson(QByteArray::fromStdString(r.body)).object();
        Check(reply.value("CodError").toString() == "0", "the service's starting state cannot be made");
    }
};

// "CodError" of a reply body: a JSON object with the code as decimal text.
bool HasCode(const std::string& body, int* code) {
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(body), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) return false;
    const QJsonValue v = doc.object().value("CodError");
    bool ok = false;
    *code = v.toString().toInt(&ok);
    return v.isString() && ok;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    static World world;
    if (++world.runs % 4096 == 0) world.NewChannel();
    world.service.WithState([](ServiceState& s) { world.start.Restore(s); });

    const std::string method(kServiceMethods[data[0] % kServiceMethods.size()]);
    const std::string type(kServiceContentTypes[data[1] % kServiceContentTypes.size()]);
    const std::string body(reinterpret_cast<const char*>(data + 2), size - 2);
    const HttpReply r = world.Post(method, type, body);

    int code = 0;
    Trace("%s: %d %s", method.c_str(), r.status, r.body.substr(0, 200).c_str());
    Check(r.status == 200 || r.status == 400 || r.status == 500,
          "an answer with a status the wire does not know");
    Check(r.contentType == "application/json" && HasCode(r.body, &code),
          "an answer that is not a JSON object with a decimal \"CodError\"");
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(body), &err);
    const bool isObject = err.error == QJsonParseError::NoError && doc.isObject();
    const std::string refusal = localservice::WireRefusal(method, "/" + method, type, isObject,
                                                          isObject ? doc.object() : QJsonObject());
    if (!refusal.empty())
        Check(r.status == 400 && code == localservice::svc::kBadRequest,
              "a request of the wrong shape was served");
    else
        Check(r.status != 400, "a request of the right shape was refused as malformed");
    return 0;
}
