// The service is as strict as the protocol: only the newest token of a session works, and a request
// whose path, content type, keys or fixed values differ from the protocol's is refused, so a client
// fault on the wire fails the tests instead of passing unnoticed. Notification ids go out as numbers.
#include <QBuffer>
#include <QImage>
#include <QJsonArray>

#include "cipher/Ucorezarnith.h"
#include "data/ContactBook.h"
#include "data/UserAccounts.h"
#include "localservice/LocalServiceWire.h"
#include "tests/data/ServiceTestFixture.h"
#include "tests/support/FileChannelService.h"

namespace servicetest {
namespace {

QString PictureBase64(const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(SamplePicture().save(&buffer, format));
    return QString::fromLatin1(bytes.toBase64());
}

class WireTest : public ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        acc = SeedAccount("Quim", "quim@example.test", "clave-quim");
        SeedAccount("Rosa", "rosa@example.test", "clave-rosa");
        ASSERT_EQ(Tdata::ReplyCode(dm->Accounts().StartSession("quim", acc.password)), 0);
        testsupport::InstallFileChannelMethods(service, channel);
    }
    // The refusal the service recorded for the last request.
    std::string LastRefusal() const { return service.Received().back().refusal; }
    Account acc;
    testsupport::FileChannelService channel;
};

TEST_F(WireTest, AStaleTokenIsRefusedOnceTheSessionWasRenewed) {
    const QString first = dm->SessionToken();
    const QJsonObject withFirst{{"Usuario", "Quim"}, {"Token", first}};
    EXPECT_EQ(Code(dm->PostJson(withFirst, "GetPendingMessages")), "0");

    // Another machine's session start does not end this one.
    ASSERT_EQ(Tdata::ReplyCode(dm->PostJson(QJsonObject{{"Usuario", "Quim"},
                                                        {"Clave", UserAccounts::PasswordDigest(acc.password)},
                                                        {"HWID", "another-machine"},
                                                        {"Plataforma", "windows"}},
                                            "StartSession")),
              0);
    EXPECT_EQ(Code(dm->PostJson(withFirst, "GetPendingMessages")), "0");

    // A renewal in this session: from now on only its new token works.
    const Tdata::ContactListResult list = dm->Contacts().GetContacts();
    ASSERT_EQ(list.code, 0);
    const QString renewed = dm->SessionToken();
    ASSERT_NE(renewed, first);
    // (One exchange: the client's own second try with the newer token is not what is looked at here.)
    uint64_t order = 0;
    EXPECT_EQ(Code(dm->PostJsonOnce(withFirst, "GetPendingMessages", order)), "-2");
    EXPECT_EQ(Code(dm->PostJson(QJsonObject{{"Usuario", "Quim"}, {"Token", renewed}}, "GetPendingMessages")),
              "0");
    // And the client itself carries it.
    EXPECT_EQ(dm->Contacts().GetContacts().code, 0);
    EXPECT_EQ(service.ReceivedFor("GetContacts").back().json.value("Token").toString(), renewed);
}

TEST_F(WireTest, RequestsThatAreNotTheProtocolsShapeAreRefused) {
    service.allowShapeRefusals = true;
    const QString token = dm->SessionToken();
    const QString digest = UserAccounts::PasswordDigest(acc.password);
    const QJsonObject start{{"Usuario", "quim"}, {"Clave", digest}, {"HWID", "h"}, {"Plataforma", "windows"}};
    auto with = [](QJsonObject o, const char* key, const QJsonValue& v) {
        o[key] = v;
        return o;
    };
    auto without = [](QJsonObject o, const char* key) {
        o.remove(key);
        return o;
    };
    const QJsonObject pending{{"Usuario", "Quim"}, {"Token", token}};
    const QJsonObject reserve{{"User", "Quim"}, {"Contact", "Rosa"}, {"Size", "10"},
                              {"Token", token}, {"Type", "0"},       {"FileName", "a.txt"}};
    const QJsonObject profile{{"Usuario", "Quim"}, {"Token", token}, {"Foto", PictureBase64("PNG")}};
    struct Case {
        const char* what;
        const char* method;
        QJsonObject body;
        std::string refusal;  // "" for the well-formed controls
    };
    const Case cases[] = {
        {"well-formed pending fetch", "GetPendingMessages", pending, ""},
        {"an extra key", "GetPendingMessages", with(pending, "Extra", "x"), "\"Extra\" is not a key"},
        {"a missing key", "GetPendingMessages", without(pending, "Token"), "\"Token\" is missing"},
        {"a number instead of text", "GetMessages",
         QJsonObject{{"Usuario", "Quim"}, {"Token", token}, {"ID", -1}, {"Contacto", "Rosa"}},
         "is not a string"},
        {"an id that is not decimal", "GetMessages",
         QJsonObject{{"Usuario", "Quim"}, {"Token", token}, {"ID", "0x10"}, {"Contacto", "Rosa"}}, "\"ID\""},
        {"ServerStatus with a member", "ServerStatus", QJsonObject{{"User", "Quim"}}, "not a key"},
        {"well-formed session start", "StartSession", start, ""},
        {"another platform", "StartSession", with(start, "Plataforma", "linux"), "Plataforma"},
        {"a plain password", "StartSession", with(start, "Clave", acc.password), "Clave"},
        {"an upper-case digest", "StartSession", with(start, "Clave", digest.toUpper()), "Clave"},
        {"well-formed status list", "GetStatusContacts", QJsonObject{{"Usuario", "QUIM"}, {"Token", token}},
         ""},
        {"status list with the name as stored", "GetStatusContacts", pending, "upper-cased"},
        {"well-formed reservation", "ReserveSend", reserve, ""},
        {"another transfer type", "ReserveSend", with(reserve, "Type", "1"), "\"Type\""},
        {"a negative size", "ReserveSend", with(reserve, "Size", "-1"), "\"Size\""},
        {"well-formed profile picture", "ChangeProfileData", profile, ""},
        {"a JPEG profile picture", "ChangeProfileData", with(profile, "Foto", PictureBase64("JPG")), "PNG"},
        {"ids with spaces", "MarkMessageAsReaded",
         QJsonObject{{"User", "Quim"}, {"Token", token}, {"IDS", "1, 2"}}, "IDS"},
        {"ids as an array", "MarkNotificationAsReceived",
         QJsonObject{{"User", "Quim"}, {"Token", token}, {"IDS", QJsonArray{1, 2}}}, "not a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString code = Code(dm->PostJson(c.body, c.method));
        if (c.refusal.empty()) {
            EXPECT_EQ(LastRefusal(), "");
            EXPECT_NE(code, "-6");
        } else {
            EXPECT_EQ(code, "-6");
            EXPECT_NE(LastRefusal().find(c.refusal), std::string::npos) << LastRefusal();
        }
    }
    // A registration picture must be JPEG: the client's own encoder makes one.
    const QJsonObject registration{{"Usuario", "Sergi"},
                                   {"Nombre", "S"},
                                   {"Email", "s@example.test"},
                                   {"Clave", digest},
                                   {"Imagen", PictureBase64("PNG")},
                                   {"Pub", "AA=="},
                                   {"Prv", "AA=="},
                                   {"DNA", "AA=="}};
    EXPECT_EQ(Code(dm->PostJson(registration, "RegisterUser")), "-6");
    EXPECT_NE(LastRefusal().find("JPEG"), std::string::npos);
    EXPECT_EQ(UserAccounts::ImageToBase64(SamplePicture()).left(4), "/9j/");  // FF D8 FF
}

TEST(LocalServiceWire, PathAndContentTypeMustBeTheProtocols) {
    const QJsonObject body{{"Email", "a@example.test"}};
    struct Case {
        std::string path;
        std::string contentType;
        bool refused;
    };
    const Case cases[] = {
        {"/SendValidationCode", "application/json", false},
        {"/SendValidationCode", "application/json; charset=UTF-8", false},
        {"/SendValidationCode", "Application/JSON;charset=utf-8", false},
        {"/SendValidationCode", "text/plain", true},
        {"/SendValidationCode", "application/x-www-form-urlencoded", true},
        {"/SendValidationCode", "application/json; charset=ISO-8859-1", true},
        {"/SendValidationCode", "", true},
        {"/SendValidationCode/", "application/json", true},
        {"//SendValidationCode", "application/json", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " " + c.contentType);
        EXPECT_EQ(!localservice::WireRefusal("SendValidationCode", c.path, c.contentType, true, body).empty(),
                  c.refused);
    }
    EXPECT_FALSE(localservice::WireRefusal("SendValidationCode", "/SendValidationCode", "application/json",
                                           false, QJsonObject{})
                     .empty());
    // Methods outside the protocol (a test's own) are not checked.
    EXPECT_TRUE(localservice::WireRefusal("Echo", "/x", "text/plain", false, QJsonObject{}).empty());
}

TEST_F(WireTest, NotificationIdsGoOutAsNumbers) {
    const QJsonObject added = dm->PostJson(
        QJsonObject{
            {"Usuario", "Quim"}, {"Contacto", "Rosa"}, {"Token", dm->SessionToken()}, {"DNA", "AAAA"}},
        "AddContact");
    ASSERT_EQ(Code(added), "0");
    const QString token = added.value("Token").toString();
    service.WithState(
        [](testsupport::ServiceState& s) { s.FindUser("rosa")->tokens.push_front("rosa-token"); });
    ASSERT_EQ(
        Code(dm->PostJson(QJsonObject{{"Usuario", "Rosa"}, {"Contacto", "Quim"}, {"Token", "rosa-token"}},
                          "AcceptContact")),
        "0");
    const QJsonObject reply =
        dm->PostJson(QJsonObject{{"User", "Quim"}, {"Token", token}}, "GetPendingNotifications");
    ASSERT_EQ(Code(reply), "0");
    const QJsonObject item = reply.value("0").toObject();
    EXPECT_EQ(item.value("Type").toString(), "5");
    EXPECT_TRUE(item.value("ID").isDouble());
    EXPECT_TRUE(item.value("Data").toObject().value("ID").isDouble());
    // The acknowledgement by decimal id takes it off the queue.
    const QString id = QString::number(item.value("ID").toInteger());
    ASSERT_EQ(Code(dm->PostJson(QJsonObject{{"User", "Quim"}, {"Token", token}, {"IDS", id}},
                                "MarkNotificationAsReceived")),
              "0");
    EXPECT_TRUE(service.User("Quim")->notifications.empty());
}

}  // namespace
}  // namespace servicetest

namespace servicetest {
namespace {

// A backlog comes a page at a time, oldest first; the next page once the first is acknowledged.
TEST_F(WireTest, PendingMessagesComeAPageAtATime) {
    service.WithState([](testsupport::ServiceState& s) {
        s.pendingPageItems = 2;
        for (int i = 1; i <= 5; ++i)
            s.FindUser("quim")->messages.push_back(
                QJsonObject{{"ID", QString::number(700 + i)}, {"Content", "x"}});
    });
    const QJsonObject fetch{{"Usuario", "Quim"}, {"Token", dm->SessionToken()}};
    std::vector<QString> seen;
    for (int pass = 0; pass < 5; ++pass) {
        const QJsonObject reply = dm->PostJson(fetch, "GetPendingMessages");
        ASSERT_EQ(Code(reply), "0");
        const int n = reply.value("nmessages").toString().toInt();
        if (n == 0) break;
        EXPECT_LE(n, 2);
        QStringList ids;
        for (int i = 0; i < n; ++i) ids << reply.value(QString::number(i)).toObject().value("ID").toString();
        seen.insert(seen.end(), ids.begin(), ids.end());
        ASSERT_EQ(
            Code(dm->PostJson(
                QJsonObject{{"Usuario", "Quim"}, {"Token", dm->SessionToken()}, {"Mensajes", ids.join(',')}},
                "MessagesReceived")),
            "0");
    }
    EXPECT_EQ(seen, (std::vector<QString>{"701", "702", "703", "704", "705"}));
}

}  // namespace
}  // namespace servicetest
