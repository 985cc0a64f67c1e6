// Session token renewal and the own profile picture.
#include <QBuffer>
#include <thread>

#include "cipher/Uincompatible.h"
#include "data/UserAccounts.h"
#include "tests/data/ServiceTestFixture.h"
#include "tests/data/TdataTestPeer.h"

namespace servicetest {
namespace {

class SessionTokenTest : public ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        acc = SeedAccount("oscar", "oscar@example.test", "clave-oscar");
        ASSERT_EQ(Tdata::ReplyCode(dm->Accounts().StartSession("oscar", acc.password)), 0);
    }
    // The token kept in the users row, read back through a fresh load.
    QString StoredToken() {
        auto other = NewModule();
        EXPECT_TRUE(other->OpenDatabase(QString()));
        EXPECT_TRUE(other->Accounts().LoadUserFromDb("oscar", acc.password));
        return other->SessionToken();
    }
    QString NewestServiceToken() { return service.User("oscar")->tokens.front(); }
    Account acc;
};

TEST_F(SessionTokenTest, RenewalStoresTheNewTokenInMemoryAndRow) {
    service.WithState(
        [](testsupport::ServiceState& s) { return s.tokensKept = 1; });  // only the newest works
    const QString before = dm->SessionToken();
    service.ClearReceived();
    ASSERT_TRUE(dm->Accounts().RenewSession());
    const auto sent = service.ReceivedFor("StartSession");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].json.value("Clave").toString(), UserAccounts::PasswordDigest(acc.password));
    EXPECT_NE(dm->SessionToken(), before);
    EXPECT_EQ(dm->SessionToken(), NewestServiceToken());
    EXPECT_EQ(StoredToken(), dm->SessionToken());
    // The renewed token is the one the next request carries, and the service accepts it.
    EXPECT_EQ(dm->Accounts().ChangeProfileData(SamplePicture()), 0);
}

TEST_F(SessionTokenTest, FailedRenewalKeepsTheToken) {
    const QString before = dm->SessionToken();
    for (const char* body : {R"({"CodError":"-9"})", R"({"CodError":"0"})", R"({"CodError":"0","Token":""})",
                             R"({"CodError":"0","Token":["x"]})", "not json"}) {
        SCOPED_TRACE(body);
        service.InjectFault("StartSession", testsupport::Fault::Raw(200, body));
        EXPECT_FALSE(dm->Accounts().RenewSession());
        EXPECT_EQ(dm->SessionToken(), before);
    }
    EXPECT_EQ(StoredToken(), before);
}

TEST_F(SessionTokenTest, OnlyTheNewestExchangeTokenAndNeverATicketIsStored) {
    const QJsonObject withToken{{"CodError", "0"}, {"Token", "T-late"}};
    uint64_t order = 0;
    TdataTestPeer::PostJson(*dm, QJsonObject{}, "ServerStatus", order);
    ASSERT_GT(order, 0u);

    struct Case {
        const char* what;
        QString method;
        QJsonObject reply;
        uint64_t order;
        bool stored;
    };
    const Case cases[] = {
        {"transfer ticket", "ReserveSend", QJsonObject{{"CodError", "0"}, {"Token", "ticket-1"}}, order + 10,
         false},
        {"file ticket", "ReserveFile", QJsonObject{{"CodError", "0"}, {"Token", "ticket-2"}}, order + 11,
         false},
        {"refused reply", "GetContacts", QJsonObject{{"CodError", "-1"}, {"Token", "T-refused"}}, order + 12,
         false},
        {"newest exchange", "AcceptContact", QJsonObject{{"CodError", "0"}, {"Token", "T-new"}}, order + 20,
         true},
        {"older exchange arriving late", "AddContact", QJsonObject{{"CodError", "0"}, {"Token", "T-old"}},
         order + 15, false},
        {"same exchange again", "GetContacts", QJsonObject{{"CodError", "0"}, {"Token", "T-dup"}}, order + 20,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TdataTestPeer::RenewTokenFromReply(*dm, c.method, c.reply, c.order), c.stored);
    }
    EXPECT_EQ(dm->SessionToken(), "T-new");
    EXPECT_EQ(StoredToken(), "T-new");
}

TEST_F(SessionTokenTest, ConcurrentRenewalsEndOnTheServiceNewestToken) {
    service.WithState([](testsupport::ServiceState& s) { return s.tokensKept = 1; });
    std::vector<std::thread> threads;
    for (int i = 0; i < 6; ++i)
        threads.emplace_back([this] {
            for (int k = 0; k < 3; ++k) EXPECT_TRUE(dm->Accounts().RenewSession());
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(dm->SessionToken(), NewestServiceToken());
    EXPECT_EQ(StoredToken(), NewestServiceToken());
}

TEST_F(SessionTokenTest, ARequestOvertakenByARenewalIsSentAgainWithTheNewerToken) {
    // Only the newest token works: a request that set out with the one just renewed is refused.
    service.WithState([](testsupport::ServiceState& s) {
        s.sessionsKept = 1;
        return s.tokensKept = 1;
    });
    const QString old = dm->SessionToken();
    ASSERT_TRUE(dm->Accounts().RenewSession());
    const QString renewed = dm->SessionToken();
    ASSERT_NE(old, renewed);

    struct Case {
        const char* what;
        QString carried;
        int32_t code;
        std::vector<QString> sent;  // the tokens the service saw, in order
    };
    const Case cases[] = {
        {"a token this session renewed", old, 0, {old, renewed}},
        {"the current token", renewed, 0, {renewed}},
        {"a token the session never held", "T-foreign", testsupport::svc::kBadToken, {"T-foreign"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        service.ClearReceived();
        const QJsonObject reply =
            dm->PostJson(QJsonObject{{"Usuario", "oscar"}, {"Token", c.carried}}, "GetOwnData");
        EXPECT_EQ(Tdata::ReplyCode(reply), c.code);
        std::vector<QString> sent;
        for (const auto& r : service.ReceivedFor("GetOwnData"))
            sent.push_back(r.json.value("Token").toString());
        EXPECT_EQ(sent, c.sent);
    }
    // A session the service has ended is refused once, with no second try.
    service.WithState([](testsupport::ServiceState& s) {
        s.FindUser("oscar")->tokens.clear();
        return 0;
    });
    service.ClearReceived();
    EXPECT_EQ(Tdata::ReplyCode(dm->PostJson(QJsonObject{{"Usuario", "oscar"}, {"Token", old}}, "GetOwnData")),
              testsupport::svc::kBadToken);
    EXPECT_EQ(service.ReceivedFor("GetOwnData").size(), 2u);
}

TEST_F(SessionTokenTest, ProfilePictureTravelsAsPng) {
    const QImage picture = SamplePicture();
    ASSERT_EQ(dm->Accounts().ChangeProfileData(picture), 0);
    const auto sent = service.ReceivedFor("ChangeProfileData");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].json.value("Usuario").toString(), "oscar");
    EXPECT_EQ(sent[0].json.value("Token").toString(), dm->SessionToken());
    const auto png = CoderUtility::DecodeBase64(service.User("oscar")->picture);
    QImage back;
    ASSERT_TRUE(back.loadFromData(png.data(), static_cast<int>(png.size()), "PNG"));
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture.convertToFormat(QImage::Format_RGB32));

    // A stale token is refused by the service, an away service is -999, a null picture raises.
    service.WithState([](testsupport::ServiceState& s) {
        s.FindUser("oscar")->tokens.clear();
        return 0;
    });
    EXPECT_EQ(dm->Accounts().ChangeProfileData(picture), testsupport::svc::kBadToken);
    service.InjectFault("ChangeProfileData", testsupport::Fault::Raw(500, "", "text/plain"));
    EXPECT_EQ(dm->Accounts().ChangeProfileData(picture), -999);
    EXPECT_THROW(dm->Accounts().ChangeProfileData(QImage()), std::runtime_error);
}

}  // namespace
}  // namespace servicetest
