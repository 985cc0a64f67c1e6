// What the local service refuses because no client of it makes it: request heads HTTP/1.1 forbids,
// TLS 1.2 suites without authenticated encryption, message texts past the cipher's output, file
// reservations past the largest file the chat sends, and other spellings of an address held back.
#include <QJsonDocument>

#include <string>

#include "data/UserAccounts.h"
#include "localservice/FileChannelService.h"
#include "tests/data/ServiceTestFixture.h"
#include "tests/localservice/TlsProbe.h"
#include "tests/support/FileChannelService.h"

namespace servicetest {
namespace {

using tlsprobe::TlsClient;

class StrictnessTest : public ServiceTest {
  protected:
    QJsonObject Post(const char* method, const QJsonObject& body) { return dm->PostJson(body, method); }
    void Accepted(const QString& a, const QString& b) {
        service.WithState([&](testsupport::ServiceState& s) {
            s.FindUser(a)->contacts[b.toLower()] = QJsonObject{{"state", "accepted"}, {"dna", "AAAA"}};
            s.FindUser(b)->contacts[a.toLower()] = QJsonObject{{"state", "accepted"}, {"dna", "AAAA"}};
        });
    }
};

// Heads that the parser would take but HTTP/1.1 does not allow are answered 400, whatever follows.
TEST_F(StrictnessTest, HeadsHttp11ForbidsAreRefused) {
    struct Case {
        const char* what;
        std::string request;
        int status;
    } cases[] = {
        {"a well-formed request",
         "POST /ServerStatus HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
         "Content-Length: 2\r\n\r\n{}",
         200},
        {"HTTP/1.0 needs no Host",
         "POST /ServerStatus HTTP/1.0\r\nContent-Type: application/json\r\n"
         "Content-Length: 2\r\n\r\n{}",
         200},
        {"a blank before the colon",
         "POST /ServerStatus HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
         "Content-Length : 2\r\n\r\n{}",
         400},
        {"a tab before the colon",
         "POST /ServerStatus HTTP/1.1\r\nHost\t: x\r\nContent-Type: application/json\r\n"
         "Content-Length: 2\r\n\r\n{}",
         400},
        {"a folded line",
         "POST /ServerStatus HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
         "X-Note: a\r\n Content-Length: 2\r\n\r\n{}",
         400},
        {"HTTP/1.1 without Host",
         "POST /ServerStatus HTTP/1.1\r\nContent-Type: application/json\r\n"
         "Content-Length: 2\r\n\r\n{}",
         400},
    };
    for (const Case& c : cases) {
        TlsClient client(service.port());
        ASSERT_TRUE(client.ok()) << c.what;
        ASSERT_TRUE(client.Send(c.request)) << c.what;
        EXPECT_EQ(client.ReadReply(), c.status) << c.what;
    }
}

TEST_F(StrictnessTest, Tls12OffersAuthenticatedEncryptionOnly) {
    for (const char* cbc : {"ECDHE-ECDSA-AES128-SHA", "ECDHE-ECDSA-AES256-SHA", "ECDHE-ECDSA-AES128-SHA256",
                            "ECDHE-ECDSA-AES256-SHA384"})
        EXPECT_FALSE(TlsClient(service.port(), cbc).ok()) << cbc;
    for (const char* aead :
         {"ECDHE-ECDSA-AES128-GCM-SHA256", "ECDHE-ECDSA-AES256-GCM-SHA384", "ECDHE-ECDSA-CHACHA20-POLY1305"})
        EXPECT_TRUE(TlsClient(service.port(), aead).ok()) << aead;
    EXPECT_TRUE(TlsClient(service.port()).ok()) << "TLS 1.3";
}

// The message cipher's output is at most 128,000 bytes: its Base64 text, 170,668 characters, is the
// longest "Content" a client makes.
TEST_F(StrictnessTest, AMessageTextNoClientMakesIsABadRequest) {
    const Account quim = SeedAccount("Quim", "quim@example.test", "clave-quim-1");
    SeedAccount("Rosa", "rosa@example.test", "clave-rosa-1");
    ASSERT_EQ(Tdata::ReplyCode(dm->Accounts().StartSession("quim", quim.password)), 0);
    Accepted("Quim", "Rosa");
    const auto send = [&](qsizetype length) {
        return Code(Post("SendMessage", {{"Usuario", "Quim"},
                                         {"Contacto", "Rosa"},
                                         {"Token", dm->SessionToken()},
                                         {"Content", QString(length, 'A')}}));
    };
    EXPECT_EQ(send(170668), "0");
    EXPECT_EQ(send(170672), "-6");
    EXPECT_EQ(send(4096000), "-6");
    EXPECT_EQ(service.User("Rosa")->messages.size(), 1u) << "a refused text is not queued";
}

TEST_F(StrictnessTest, AReservationIsCappedAtTheLargestFileTheChatSends) {
    const Account quim = SeedAccount("Quim", "quim@example.test", "clave-quim-1");
    SeedAccount("Rosa", "rosa@example.test", "clave-rosa-1");
    testsupport::FileChannelService channel;
    testsupport::InstallFileChannelMethods(service, channel);
    ASSERT_EQ(Tdata::ReplyCode(dm->Accounts().StartSession("quim", quim.password)), 0);
    Accepted("Quim", "Rosa");
    const auto reserve = [&](int64_t size) {
        return Code(Post("ReserveSend", {{"User", "Quim"},
                                         {"Contact", "Rosa"},
                                         {"Size", QString::number(size)},
                                         {"Token", dm->SessionToken()},
                                         {"Type", "0"},
                                         {"FileName", "a.kxp"}}));
    };
    // The encrypted copy of the largest file the chat sends; within the channel's 32-bit count.
    const int64_t largest = localservice::LargestReservation();
    EXPECT_GT(largest, int64_t{2000000000});
    EXPECT_LE(largest, int64_t{INT32_MAX});
    EXPECT_EQ(reserve(largest), "0");
    EXPECT_EQ(reserve(largest + 1), "-1");
}

// The limits on codes count an address however it is spelt: blanks and letter case make no new one.
TEST_F(StrictnessTest, AnAddressInAnotherSpellingIsCountedAsItself) {
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Code(Post("SendValidationCode", {{"Email", "ada@example.test"}})), "0");
    for (const char* spelling :
         {" ada@example.test", "ada@example.test ", "\tADA@Example.test", "ada @example.test"})
        EXPECT_EQ(Code(Post("SendValidationCode", {{"Email", spelling}})), "-1") << '"' << spelling << '"';
    // The code sent last is the address's, found in any spelling.
    const QString code = service.LastCode("ada@example.test");
    EXPECT_EQ(service.LastCode(" ADA@example.test"), code);
    EXPECT_EQ(Code(Post("ValidateCode", {{"Email", " Ada@example.test"}, {"Code", code}})), "0");
}

}  // namespace
}  // namespace servicetest
