// Seeds of the local service's request side: every method's request as the client sends it (its
// keys in the client's order, values the service's starting state answers), the HTTP heads a client
// sends them in, and the file channel's header lines; with a few of the hostile shapes beside them.
#include <QBuffer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>
#include <string>
#include <vector>

#include "cipher/Uincompatible.h"
#include "cipher/ZarnithtramasText.h"
#include "data/Udatamodule.h"
#include "data/UserAccounts.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ServiceRequests.h"

namespace {

namespace fs = std::filesystem;
using namespace fuzzsupport;

fs::path g_root;

void Put(const std::string& target, const std::string& name, const std::string& text) {
    const fs::path dir = g_root / target;
    fs::create_directories(dir);
    WriteFileOrDie(dir / name, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

// A flat object of string pairs, keys in the order given (as the client's requests are).
std::string Request(std::initializer_list<std::pair<const char*, QString>> pairs) {
    std::string out = "{";
    for (const auto& [key, value] : pairs) {
        if (out.size() > 1) out += ",";
        out +=
            QJsonDocument(QJsonObject{{key, value}}).toJson(QJsonDocument::Compact).toStdString().substr(1);
        out.pop_back();
    }
    return out + "}";
}

QString Png() {
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

void MethodSeeds() {
    auto put = [](const std::string& name, std::string_view method, const std::string& body,
                  uint8_t type = 0) {
        Put("fuzz_service_methods", name,
            std::string{static_cast<char>(ServiceMethodByte(method)), static_cast<char>(type)} + body);
    };
    const QString digest = kServicePasswordDigest;
    QImage face(4, 4, QImage::Format_RGB32);
    face.fill(Qt::green);
    const QString jpeg = UserAccounts::ImageToBase64(face);
    const DNA pair = MakeDna(5);
    const QString sealed = CoderUtility::EncodeBase64(dna::ToBytes(MakeDna(6)));
    const QString key = CoderUtility::EncodeBase64(std::vector<uint8_t>(64, 9));
    const QString ana = "ana", bob = "bob", tokA = "tok-ana", tokB = "tok-bob";

    put("server-status", "ServerStatus", "{}");
    put("user-exists", "UserExists", Request({{"Usuario", "newname"}}));
    put("send-code", "SendValidationCode", Request({{"Email", "eve@example.test"}}));
    put("validate-code", "ValidateCode", Request({{"Email", kServiceCodeEmail}, {"Code", kServiceCode}}));
    put("register", "RegisterUser",
        Request({{"Usuario", "erin"},
                 {"Nombre", "Erin"},
                 {"Email", "erin@example.test"},
                 {"Clave", digest},
                 {"Imagen", jpeg},
                 {"Pub", key},
                 {"Prv", sealed},
                 {"DNA", sealed}}));
    put("start-session", "StartSession",
        Request({{"Usuario", ana}, {"Clave", digest}, {"HWID", "hw-1"}, {"Plataforma", "windows"}}));
    put("own-data", "GetOwnData", Request({{"Usuario", ana}, {"Token", tokA}}));
    put("own-keys", "GetOwnKeys", Request({{"Usuario", ana}, {"Token", tokA}}));
    put("profile", "ChangeProfileData", Request({{"Usuario", ana}, {"Token", tokA}, {"Foto", Png()}}));
    put("invite", "InviteUser", Request({{"User", ana}, {"Token", tokA}, {"Email", "frank@example.test"}}));
    put("user-pub", "GetUserPub", Request({{"User", ana}, {"Owner", bob}, {"Token", tokA}}));
    put("add-contact", "AddContact",
        Request({{"Usuario", bob}, {"Contacto", "carol"}, {"Token", tokB}, {"DNA", sealed}}));
    put("pending-contacts", "GetPendingContacts", Request({{"Usuario", ana}, {"Token", tokA}}));
    put("accept", "AcceptContact", Request({{"Usuario", ana}, {"Contacto", "carol"}, {"Token", tokA}}));
    put("contact-dna", "GetContactDNA", Request({{"Usuario", ana}, {"Token", tokA}, {"Contacto", bob}}));
    put("contacts", "GetContacts", Request({{"Usuario", ana}, {"Token", tokA}}));
    put("status", "GetStatusContacts", Request({{"Usuario", "ANA"}, {"Token", tokA}}));
    put("contact-data", "GetContactData", Request({{"Usuario", ana}, {"Token", tokA}, {"Contacto", bob}}));
    put("delete", "DeleteContact", Request({{"Usuario", ana}, {"Contacto", bob}, {"Token", tokA}}));
    put("send", "SendMessage",
        Request({{"Usuario", ana},
                 {"Contacto", bob},
                 {"Token", tokA},
                 {"Content", EncryptMessageText("hola", &pair)}}));
    put("pending-messages", "GetPendingMessages", Request({{"Usuario", bob}, {"Token", tokB}}));
    put("received", "MessagesReceived", Request({{"Usuario", bob}, {"Token", tokB}, {"Mensajes", "1,2"}}));
    put("read", "MarkMessageAsReaded", Request({{"User", bob}, {"Token", tokB}, {"IDS", "1"}}));
    put("messages", "GetMessages",
        Request({{"Usuario", ana}, {"Token", tokA}, {"ID", "0"}, {"Contacto", bob}}));
    put("typing", "ImWritting", Request({{"User", ana}, {"Token", tokA}, {"Contact", bob}}));
    put("notifications", "GetPendingNotifications", Request({{"User", ana}, {"Token", tokA}}));
    put("notifications-read", "MarkNotificationAsReceived",
        Request({{"User", ana}, {"Token", tokA}, {"IDS", "1,-2"}}));
    put("reserve-send", "ReserveSend",
        Request({{"User", ana},
                 {"Contact", bob},
                 {"Size", "10"},
                 {"Token", tokA},
                 {"Type", "0"},
                 {"FileName", "a.txt"}}));
    put("reserve-file", "ReserveFile", Request({{"User", bob}, {"Token", tokB}, {"ID", "1"}}));

    // Hostile shapes: huge numbers, a number where text belongs, a missing key, deep nesting, no JSON.
    put("huge-size", "ReserveSend",
        Request({{"User", ana},
                 {"Contact", bob},
                 {"Size", "99999999999999999999999999"},
                 {"Token", tokA},
                 {"Type", "0"},
                 {"FileName", "a.txt"}}));
    put("huge-id", "GetMessages",
        Request({{"Usuario", ana}, {"Token", tokA}, {"ID", "-9223372036854775809"}, {"Contacto", bob}}));
    put("number-type", "ReserveFile", R"({"User":"bob","Token":"tok-bob","ID":1e308})");
    put("missing-key", "SendMessage", Request({{"Usuario", ana}, {"Token", tokA}, {"Content", "x"}}));
    put("deep", "GetContacts",
        R"({"Usuario":"ana","Token":)" + std::string(3000, '[') + std::string(3000, ']') + "}");
    put("not-json", "StartSession", "Usuario=ana&Clave=x");
    put("plain-text-type", "GetContacts", Request({{"Usuario", ana}, {"Token", tokA}}), 2);
}

void HeadSeeds() {
    auto put = [](const std::string& name, uint8_t split, const std::string& bytes) {
        Put("fuzz_service_http_head", name, std::string(1, static_cast<char>(split)) + bytes);
    };
    const std::string body = Request({{"Usuario", "ana"}, {"Token", "tok-ana"}});
    const std::string head =
        "POST /GetContacts HTTP/1.1\r\nHost: 127.0.0.1:19197\r\nAccept: */*\r\n"
        "Content-Type: application/json\r\n";
    put("client", 100, head + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    put("client-expect", 30,
        head + "Content-Length: " + std::to_string(body.size()) + "\r\nExpect: 100-continue\r\n\r\n" + body);
    put("chunked", 200, head + "Transfer-Encoding: chunked\r\n\r\n5\r\n{\"a\":\r\n4\r\n\"b\"}\r\n0\r\n\r\n");
    put("escaped-path", 0, "POST /Get%43ontacts?x=1 HTTP/1.1\r\nHost: h\r\nContent-Length: 2\r\n\r\n{}");
    put("folded", 128, "POST /x HTTP/1.1\r\nHost: h\r\nX-A: 1\r\n  folded\r\nContent-Length: 0\r\n\r\n");
    put("blank-before-colon", 64, "POST /x HTTP/1.1\r\nHost: h\r\nContent-Length : 2\r\n\r\n{}");
    put("http10", 10, "GET / HTTP/1.0\r\n\r\n");
}

void ChannelHeaderSeeds() {
    const std::string upload = Request({{"User", "ana"}, {"Token", "@T@"}, {"Resource", "SendMsgFile"}});
    const std::string download = Request({{"Resource", "GetMsgFile"}, {"User", "ana"}, {"Token", "@T@"}});
    Put("fuzz_channel_header", "upload", upload + "\r\n0123456789OK\r\n");
    Put("fuzz_channel_header", "upload-empty", upload + "\r\n");
    Put("fuzz_channel_header", "download", download + "\r\nOK\r\n");
    Put("fuzz_channel_header", "download-other-user",
        Request({{"Resource", "GetMsgFile"}, {"User", "bob"}, {"Token", "@T@"}}) + "\r\nOK\r\n");
    Put("fuzz_channel_header", "unknown-ticket",
        Request({{"Resource", "GetMsgFile"}, {"User", "ana"}, {"Token", "0123456789abcdef"}}) + "\r\n");
    Put("fuzz_channel_header", "not-json", "hello\r\n");
    Put("fuzz_channel_header", "nested",
        R"({"Resource":{"a":[1,2,{"b":null}]},"User":1,"Token":true})"
        "\r\n");
}

}  // namespace

void RequestSeeds(const fs::path& root) {
    g_root = root;
    MethodSeeds();
    HeadSeeds();
    ChannelHeaderSeeds();
}
