// The local service against a hostile or unlucky client: codes guessed for an address it does not
// own, clients that send their request a byte at a time, bodies too large or too many at once,
// pictures too large, and sessions that must outlive a restart of the service.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QJsonDocument>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/UserAccounts.h"
#include "localservice/HttpsServer.h"
#include "tests/data/ServiceTestFixture.h"
#include "tests/localservice/TlsProbe.h"
#include "tests/support/FileChannelService.h"
#include "tests/support/TestSupport.h"

namespace servicetest {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

using testsupport::MsSince;

using tlsprobe::ClosedByPeer;
using tlsprobe::Connect;
using tlsprobe::PostHead;
using tlsprobe::TlsClient;

// A picture's Base64 text of the given size in bytes, starting as its kind must.
QString Picture(const QByteArray& magic, qsizetype bytes) {
    return QString((magic + QByteArray(bytes - magic.size(), 'p')).toBase64());
}
// True while the peer has not closed fd (looked at without waiting).
bool StillOpen(int fd) {
    pollfd pf{fd, POLLRDHUP, 0};
    return ::poll(&pf, 1, 0) == 0;
}
bool AllStillOpen(const std::vector<int>& fds) {
    return std::all_of(fds.begin(), fds.end(), StillOpen);
}

// The bytes this process has handed to write calls so far (-1 where the kernel does not say).
int64_t WrittenBytes() {
    std::ifstream io("/proc/self/io");
    std::string key;
    int64_t value = 0;
    while (io >> key >> value)
        if (key == "wchar:") return value;
    return -1;
}

const QByteArray kPng("\x89PNG\r\n\x1A\n", 8);
const QByteArray kJpeg("\xFF\xD8\xFF", 3);

class LimitsTest : public ServiceTest {
  protected:
    QJsonObject Post(const char* method, const QJsonObject& body) { return dm->PostJson(body, method); }
    QString SendCode(const QString& email) { return Code(Post("SendValidationCode", {{"Email", email}})); }
    QString Validate(const QString& email, const QString& code) {
        return Code(Post("ValidateCode", {{"Email", email}, {"Code", code}}));
    }
    static QString OtherThan(const QString& code) { return code == "000000" ? "000001" : "000000"; }
};

// Codes and guesses are bounded per address, whatever code is current: new codes no longer reset
// the guessing.
TEST_F(LimitsTest, CodesAndWrongGuessesAreBoundedPerAddress) {
    service.WithState([](testsupport::ServiceState& s) { s.codeHold = 600ms; });
    // A few codes an hour for one address; another address is not touched.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(SendCode("ada@example.test"), "0") << i;
    EXPECT_EQ(SendCode("ada@example.test"), "-1");
    EXPECT_EQ(SendCode("ADA@example.test"), "-1") << "the address in other letter case";
    const QString ada = service.LastCode("ada@example.test");
    EXPECT_EQ(Validate("ada@example.test", ada), "0") << "the last code sent still works";
    EXPECT_EQ(SendCode("bea@example.test"), "0");

    // Ten wrong codes for one address over three codes hold it: even the right code is then refused,
    // and no new code is sent until the hold has passed.
    const QString cas = "cas@example.test";
    int wrong = 0;
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(SendCode(cas), "0");
        const QString code = service.LastCode(cas);
        for (int i = 0; i < 4 && wrong < 9; ++i, ++wrong) EXPECT_EQ(Validate(cas, OtherThan(code)), "-3");
    }
    ASSERT_EQ(wrong, 9);
    const QString current = service.LastCode(cas);
    EXPECT_EQ(Validate(cas, OtherThan(current)), "-3");
    EXPECT_EQ(Validate(cas, current), "-4");
    EXPECT_EQ(SendCode(cas), "-1");
    EXPECT_EQ(SendCode("bea@example.test"), "0") << "another address is not held";
    std::this_thread::sleep_for(700ms);
    ASSERT_EQ(SendCode(cas), "0");
    EXPECT_EQ(Validate(cas, service.LastCode(cas)), "0");
}

// Clients that send their TLS hello or their request head a byte at a time hold no worker: others are
// answered meanwhile, and the slow ones are dropped once their deadline has passed.
TEST_F(LimitsTest, SlowClientsStopNobodyAndAreDropped) {
    // 16 of each kind: twice the workers the service once had.
    std::vector<int> hello;
    std::vector<std::unique_ptr<TlsClient>> head;
    for (int i = 0; i < 16; ++i) {
        hello.push_back(Connect(service.port()));
        ASSERT_GE(hello.back(), 0);
        head.push_back(std::make_unique<TlsClient>(service.port()));
        ASSERT_TRUE(head.back()->ok());
    }
    const std::string clientHello("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11);
    const std::string request = PostHead("ServerStatus", 2) + "{}";
    std::vector<int> slow = hello;
    for (const auto& c : head) slow.push_back(c->fd());
    const auto t0 = Clock::now();
    size_t step = 0;
    int answered = 0;
    bool firstBeforeTheDrop = false;
    // Dripping for two seconds, a normal request every step.
    while (MsSince(t0) < 2000) {
        for (const int fd : hello) (void)::send(fd, &clientHello[step % clientHello.size()], 1, MSG_NOSIGNAL);
        for (auto& c : head) (void)c->Send(std::string(1, request[step % 20]));
        ++step;
        answered += Code(Post("ServerStatus", {})) == "0" ? 1 : 0;
        if (step == 1) firstBeforeTheDrop = AllStillOpen(slow);
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_EQ(answered, static_cast<int>(step));
    // One that waited behind the slow clients would be answered only once they began to be dropped,
    // at the head deadline.
    EXPECT_TRUE(firstBeforeTheDrop) << "a normal request waited behind the slow clients";
    // The head deadline is a few seconds: every slow client is gone well before ten.
    for (const int fd : hello) {
        EXPECT_TRUE(ClosedByPeer(fd, 8000ms));
        ::close(fd);
    }
    for (auto& c : head) EXPECT_TRUE(ClosedByPeer(c->fd(), 1000ms));
}

TEST(FileChannelLimits, SlowHeadersStopNobodyAndAreDropped) {
    testsupport::FileChannelService channel;
    // More than the channel's session threads.
    std::vector<int> slow;
    for (int i = 0; i < 80; ++i) {
        slow.push_back(Connect(channel.port()));
        ASSERT_GE(slow.back(), 0);
    }
    const std::string header = R"({"Resource":"GetMsgFile","User":"x","Token":"nope"})"
                               "\r\n";
    const auto t0 = Clock::now();
    size_t step = 0;
    bool firstBeforeTheDrop = false;
    while (MsSince(t0) < 2000) {
        for (const int fd : slow) (void)::send(fd, &header[step % 10], 1, MSG_NOSIGNAL);
        ++step;
        // A normal client is answered at once (its ticket is refused).
        const int fd = Connect(channel.port());
        ASSERT_GE(fd, 0);
        (void)::send(fd, header.data(), header.size(), MSG_NOSIGNAL);
        timeval tv{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        char reply[64] = {};
        const ssize_t n = ::recv(fd, reply, sizeof reply - 1, 0);
        ::close(fd);
        EXPECT_GT(n, 0);
        EXPECT_NE(std::string(reply).find("\"-2\""), std::string::npos);
        if (step == 1) firstBeforeTheDrop = AllStillOpen(slow);
        std::this_thread::sleep_for(100ms);
    }
    // One that waited behind them would be answered only once they began to be dropped, at the 5 s
    // header limit.
    EXPECT_TRUE(firstBeforeTheDrop) << "a normal client waited behind the slow headers";
    for (const int fd : slow) {
        EXPECT_TRUE(ClosedByPeer(fd, 8000ms));
        ::close(fd);
    }
}

// Every body is capped however it is framed, and the bodies in flight together are bounded.
TEST_F(LimitsTest, BodiesAreCappedHoweverFramedAndBoundedTogether) {
    service.Handle("Echo", [](testsupport::ServiceCall& c) {
        QJsonObject r = testsupport::ServiceReply(0);
        r["Size"] = QString::number(QJsonDocument(c.body).toJson(QJsonDocument::Compact).size());
        return r;
    });
    const size_t cap = 4u << 20;
    {
        // A declared length past the cap is refused before a byte of the body is read.
        TlsClient c(service.port());
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(c.Send(PostHead("Echo", cap + 1)));
        EXPECT_EQ(c.ReadReply(), 413);
    }
    const auto chunked = [](const std::string& data) {
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", data.size());
        return std::string(size) + data + "\r\n";
    };
    const std::string chunkedHead =
        "POST /Echo HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nTransfer-Encoding: "
        "chunked\r\n\r\n";
    {
        // A chunked body is served...
        TlsClient c(service.port());
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(c.Send(chunkedHead + chunked(R"({"A":)") + chunked(R"("bc"})") + "0\r\n\r\n"));
        std::string body;
        EXPECT_EQ(c.ReadReply(&body), 200);
        EXPECT_NE(body.find(R"("Size":"10")"), std::string::npos) << body;
    }
    {
        // ... and cut off at the same cap.
        TlsClient c(service.port());
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(c.Send(chunkedHead));
        const std::string mib(1u << 20, 'x');
        for (int i = 0; i < 5 && c.Send(chunked(mib)); ++i) {
        }
        EXPECT_EQ(c.ReadReply(), 413);
    }
    // Eight bodies just short of the cap held open fill the bound; a ninth large one is refused, a
    // small request is still served, and the bound is free again once they are gone.
    {
        std::vector<std::unique_ptr<TlsClient>> held;
        const std::string almost(cap - 1, 'x');
        for (int i = 0; i < 8; ++i) {
            held.push_back(std::make_unique<TlsClient>(service.port()));
            ASSERT_TRUE(held.back()->ok());
        }
        // Sent side by side, so that all are in before the first one's wait for more runs out.
        std::vector<std::thread> senders;
        for (auto& h : held)
            senders.emplace_back([&h, &almost, cap] { (void)h->Send(PostHead("Echo", cap) + almost); });
        for (auto& t : senders) t.join();
        for (int i = 0; i < 1500 && service.BodiesInFlight() < 8 * (cap - 1); ++i)
            std::this_thread::sleep_for(20ms);
        EXPECT_EQ(service.BodiesInFlight(), 8 * (cap - 1));
        TlsClient ninth(service.port());
        ASSERT_TRUE(ninth.ok());
        (void)ninth.Send(PostHead("Echo", cap) + std::string(256 * 1024, 'x'));
        EXPECT_EQ(ninth.ReadReply(), 503);
        EXPECT_EQ(Code(Post("ServerStatus", {})), "0");
        EXPECT_EQ(Code(Post("Echo", {{"Text", QString(8000, 'e')}})), "0");
    }
    for (int i = 0; i < 200 && service.BodiesInFlight() > 0; ++i) std::this_thread::sleep_for(20ms);
    EXPECT_EQ(service.BodiesInFlight(), 0u);
    EXPECT_EQ(Code(Post("ServerStatus", {})), "0");
}

// A picture is bounded at registration and at a change; one account's picture does not slow the
// requests of everybody else (only the account that changed is written).
TEST_F(LimitsTest, PicturesAreBoundedAndOneAccountsPictureSlowsNobody) {
    // Requests of a few MiB: time enough for them on a loaded machine.
    dm.reset();
    dm = NewModule(60000);
    ASSERT_TRUE(dm->OpenDatabase(QString()));
    const Account quim = SeedAccount("Quim", "quim@example.test", "clave-quim-1");
    ASSERT_EQ(Tdata::ReplyCode(dm->Accounts().StartSession("quim", quim.password)), 0);
    // Past the picture's cap of 2 MiB, short of the body's cap of 4 MiB.
    const qsizetype kOverCap = (2 << 20) + (1 << 19);
    const auto change = [&](qsizetype bytes) {
        return Code(
            Post("ChangeProfileData",
                 {{"Usuario", "Quim"}, {"Token", dm->SessionToken()}, {"Foto", Picture(kPng, bytes)}}));
    };
    const QString before = service.User("Quim")->picture;
    EXPECT_EQ(change(kOverCap), "-6");
    EXPECT_EQ(service.User("Quim")->picture, before);
    EXPECT_EQ(change(1 << 20), "0");
    EXPECT_EQ(service.User("Quim")->picture, Picture(kPng, 1 << 20));

    service.WithState([](testsupport::ServiceState& s) { s.validatedEmails.insert("rosa@example.test"); });
    const testsupport::SealedKeys keys = MakeSealedKeys("rosa@example.test", "clave-rosa-1");
    const auto b64 = [](const std::vector<uint8_t>& v) {
        return QString(
            QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size())).toBase64());
    };
    const auto registerWith = [&](qsizetype bytes) {
        return Code(Post("RegisterUser", {{"Usuario", "Rosa"},
                                          {"Nombre", "Rosa"},
                                          {"Email", "rosa@example.test"},
                                          {"Clave", UserAccounts::PasswordDigest("clave-rosa-1")},
                                          {"Imagen", Picture(kJpeg, bytes)},
                                          {"Pub", b64(keys.pub)},
                                          {"Prv", b64(keys.prv)},
                                          {"DNA", b64(keys.dna)}}));
    };
    EXPECT_EQ(registerWith(kOverCap), "-6");
    EXPECT_FALSE(service.User("Rosa"));
    EXPECT_EQ(registerWith(1 << 20), "0");
}

TEST(LocalServiceLimits, AStateWithLargePicturesKeepsEveryRequestQuick) {
    testsupport::TempDir dir;
    localservice::LocalService service(0, dir.path());
    // Eight accounts with a picture at the cap each.
    const QString picture = QString(QByteArray(2 << 20, 'q').toBase64());
    for (int i = 0; i < 8; ++i) {
        localservice::ServiceUser u;
        u.username = "user" + QString::number(i);
        u.email = u.username + "@example.test";
        u.picture = picture + QString::number(i);  // each its own text
        service.AddUser(std::move(u));
    }
    localservice::ServiceUser nil;
    nil.username = "Nil";
    service.AddUser(nil);
    // Each request saves what changed; a session start of another account changes that one only:
    // nine of them write less than one picture (the bytes this process writes, not the time it takes).
    // The log's checkpoint, which runs each second, may fall among them and copy what the accounts'
    // adding left in the log: once it has, nothing of that is left, so of three rounds one at least is
    // a round of session starts alone. A start that saved every account would fail all three.
    int64_t written = 0;
    for (int round = 0; round < 3; ++round) {
        const int64_t before = WrittenBytes();
        ASSERT_GE(before, 0) << "no /proc/self/io here";
        for (int i = 0; i < 9; ++i)
            service.WithState([&](localservice::ServiceState& s) { s.IssueToken(*s.FindUser("nil")); });
        written = WrittenBytes() - before;
        if (written < picture.size()) break;
    }
    EXPECT_LT(written, picture.size()) << written << " bytes written for nine session starts";
}

// Sessions valid before a restart stay valid after it: a session opened or renewed afterwards never
// takes the number of one still open.
TEST(LocalServiceLimits, SessionsSurviveARestartAndNewOnesLeaveThemAlone) {
    testsupport::TempDir dir;
    QString first, second;
    {
        localservice::LocalService service(0, dir.path());
        localservice::ServiceUser u;
        u.username = "Nil";
        u.email = "nil@example.test";
        service.AddUser(u);
        first =
            service.WithState([](localservice::ServiceState& s) { return s.IssueToken(*s.FindUser("nil")); });
        second =
            service.WithState([](localservice::ServiceState& s) { return s.IssueToken(*s.FindUser("nil")); });
    }
    localservice::LocalService service(0, dir.path());
    const QString third =
        service.WithState([](localservice::ServiceState& s) { return s.IssueToken(*s.FindUser("nil")); });
    const auto valid = [&](const QString& token) {
        return service.WithState(
            [&](localservice::ServiceState& s) { return s.TokenValid(*s.FindUser("nil"), token); });
    };
    EXPECT_TRUE(valid(first));
    EXPECT_TRUE(valid(second));
    EXPECT_TRUE(valid(third));
    // Renewing the first session replaces its token only.
    const QString renewed = service.WithState(
        [&](localservice::ServiceState& s) { return s.RenewToken(*s.FindUser("nil"), first); });
    EXPECT_FALSE(valid(first));
    EXPECT_TRUE(valid(second));
    EXPECT_TRUE(valid(third));
    EXPECT_TRUE(valid(renewed));
}

}  // namespace
}  // namespace servicetest
