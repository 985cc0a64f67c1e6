// The JSON-over-HTTPS transport: what reaches the service, which replies pass, and every way an
// exchange can fail ending as {"CodError":"-999"} without raising or hanging.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QJsonDocument>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "data/ContactBook.h"
#include "data/HttpsClient.h"
#include "data/ServiceTransport.h"
#include "data/UserAccounts.h"
#include "tests/data/ServiceTestFixture.h"
#include "tests/data/TdataTestPeer.h"
#include "tests/support/TestSupport.h"

namespace servicetest {
namespace {

using testsupport::Fault;
using Clock = std::chrono::steady_clock;

QString CodeText(const QJsonObject& reply) {
    return reply.value("CodError").toString();
}

// A loopback port on which nothing listens.
int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    EXPECT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len), 0);
    ::close(fd);
    return ntohs(a.sin_port);
}

TEST_F(ServiceTest, RequestIsOneJsonObjectPostedToTheMethodPath) {
    // Any body goes out as it is given; a method outside the protocol, since the service refuses
    // protocol methods whose keys are not theirs.
    service.Handle("TransportProbe", [](testsupport::ServiceCall&) { return testsupport::ServiceReply(0); });
    const QJsonObject body{{"Usuario", "ana"}, {"Token", "t-1"}, {"Mensajes", "1,2,3"}};
    EXPECT_EQ(CodeText(dm->PostJson(body, "TransportProbe")), "0");
    EXPECT_EQ(CodeText(dm->PostJson(QJsonObject{}, "ServerStatus")), "0");

    const auto got = service.Received();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].path, "/TransportProbe");
    EXPECT_TRUE(got[0].isJsonObject);
    EXPECT_EQ(got[0].json, body);
    EXPECT_NE(got[0].contentType.find("application/json"), std::string::npos);
    EXPECT_EQ(got[1].body, "{}");
}

TEST_F(ServiceTest, RepliesWithAReadableCodePassUnchanged) {
    struct Case {
        int status;
        std::string body;
        QString code;
    };
    const Case cases[] = {
        {200, R"({"CodError":"0","Extra":"kept"})", "0"},
        {200, R"({"CodError":"-8"})", "-8"},
        {200, R"({"CodError":-10})", "-10"},  // a number is read as its digits
        {500, R"({"CodError":"-1"})", "-1"},  // an HTTP error status is not judged
        {404, R"({"CodError":"-7"})", "-7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        service.InjectFault("Probe", Fault::Raw(c.status, c.body));
        const QJsonObject reply = dm->PostJson(QJsonObject{}, "Probe");
        EXPECT_EQ(CodeText(reply), c.code);
        EXPECT_EQ(Tdata::ReplyCode(reply), c.code.toInt());
    }
    service.InjectFault("Probe", Fault::Raw(200, R"({"CodError":"0","Extra":"kept"})"));
    EXPECT_EQ(dm->PostJson(QJsonObject{}, "Probe").value("Extra").toString(), "kept");
}

TEST_F(ServiceTest, UnusableRepliesBecomeNoReply) {
    struct Case {
        int status;
        std::string body;
        std::string type;
    };
    const Case cases[] = {
        {200, R"({"Token":"x"})", "application/json"},       // no CodError
        {200, R"({"CodError":"abc"})", "application/json"},  // not a number
        {200, R"({"CodError":"1.5"})", "application/json"},
        {200, R"({"CodError":2.5})", "application/json"},
        {200, R"({"CodError":"99999999999"})", "application/json"},  // beyond 32 bits
        {200, R"({"CodError":null})", "application/json"},
        {200, R"({"CodError":{"a":1}})", "application/json"},
        {200, R"([{"CodError":"0"}])", "application/json"},  // an array
        {200, "null", "application/json"},
        {200, R"({"CodError":"0")", "application/json"},  // truncated JSON
        {500, "<html><body>Internal error</body></html>", "text/html"},
        {200, "", "application/json"},
        {503, "", "text/plain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        service.InjectFault("Probe", Fault::Raw(c.status, c.body, c.type));
        const QJsonObject reply = dm->PostJson(QJsonObject{{"k", "v"}}, "Probe");
        EXPECT_EQ(reply, (QJsonObject{{"CodError", "-999"}}));
    }
    // An unknown method: the service's HTML "not found" page.
    EXPECT_EQ(CodeText(dm->PostJson(QJsonObject{}, "NoSuchMethod")), "-999");
}

TEST_F(ServiceTest, RedirectsAreFollowedWithTheSameBody) {
    const QJsonObject body{{"Usuario", "ana"}};
    for (int status : {301, 302, 307, 308}) {
        SCOPED_TRACE(status);
        service.ClearReceived();
        service.InjectFault("UserExists", Fault::Redirect(status));
        EXPECT_EQ(CodeText(dm->PostJson(body, "UserExists")), "0");
        const auto got = service.Received();
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[1].path, "/redirected/UserExists");
        EXPECT_EQ(got[1].json, body);
    }
}

TEST_F(ServiceTest, RedirectsThatLoopOrLeaveHttpsAreRefused) {
    service.InjectFault("ServerStatus", Fault::Redirect(307).Times(-1));
    EXPECT_EQ(CodeText(dm->PostJson(QJsonObject{}, "ServerStatus")), "-999");
    EXPECT_LE(service.Received().size(), 8u);  // a handful of hops, then it stops

    service.ClearFaults();
    service.ClearReceived();
    const std::string plain = "http://127.0.0.1:" + std::to_string(service.port()) + "/ServerStatus";
    service.InjectFault("ServerStatus", Fault::Redirect(307, plain));
    EXPECT_EQ(CodeText(dm->PostJson(QJsonObject{}, "ServerStatus")), "-999");
    EXPECT_EQ(service.Received().size(), 1u);
}

TEST_F(ServiceTest, ConnectionFailuresBecomeNoReply) {
    testsupport::TestService stranger;  // its CA did not sign our service's certificate
    const QString ca = QString::fromStdString(service.CaFile().string());
    const QString base = QString::fromStdString(service.BaseUrl());
    struct Case {
        const char* what;
        QString baseUrl;
        QString caFile;
    };
    const Case cases[] = {
        {"nothing listens", QString("https://127.0.0.1:%1/").arg(ClosedPort()), ca},
        {"certificate from another CA", base, QString::fromStdString(stranger.CaFile().string())},
        {"system CAs only", base, QString()},
        {"missing CA file", base, QString::fromStdString((docs / "none.pem").string())},
        {"plain http address", QString("http://127.0.0.1:%1/").arg(service.port()), ca},
    };
    const auto moduleFor = [&](const QString& baseUrl, const QString& caFile) {
        TdataOptions options;
        options.documentsDir = docs.path();
        options.service.baseUrl = baseUrl.toStdString();
        options.service.caFile = caFile.toStdString();
        options.service.totalTimeoutMs = 3000;
        return std::make_unique<Tdata>(options);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dm = moduleFor(c.baseUrl, c.caFile);
        EXPECT_EQ(CodeText(dm->PostJson(QJsonObject{}, "ServerStatus")), "-999");
    }
    EXPECT_TRUE(service.Received().empty());  // TLS was refused before any request went out
    dm = moduleFor(base, ca);
    EXPECT_EQ(CodeText(dm->PostJson(QJsonObject{}, "ServerStatus")), "0");
}

TEST_F(ServiceTest, SilentOrBrokenServiceIsCutOffAndReleasesTheLock) {
    dm = NewModule(400);
    service.InjectFault("ServerStatus", Fault::Silence());
    const auto start = Clock::now();
    std::atomic<bool> secondDone{false};
    QJsonObject silent;
    std::thread first([&] { silent = dm->PostJson(QJsonObject{}, "ServerStatus"); });
    // A second caller queued behind the stalled exchange gets its turn once the time-out fires.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    service.allowShapeRefusals = true;  // the second caller's request lacks its key on purpose
    std::thread second([&] {
        EXPECT_EQ(CodeText(dm->PostJson(QJsonObject{}, "UserExists")), "-6");
        secondDone = true;
    });
    first.join();
    second.join();
    service.ReleaseSilence();
    EXPECT_EQ(CodeText(silent), "-999");
    EXPECT_TRUE(secondDone);
    // The silence lasts until released (or a minute): two 400 ms time-outs ended both calls.
    EXPECT_LT(Clock::now() - start, testsupport::LoadProofBound(std::chrono::milliseconds(2 * 400)));

    service.InjectFault("ServerStatus", Fault::Cut(R"({"CodError":"0")"));
    EXPECT_EQ(CodeText(dm->PostJson(QJsonObject{}, "ServerStatus")), "-999");
    service.InjectFault("ServerStatus", Fault::Delay(std::chrono::milliseconds(1500)));
    EXPECT_EQ(CodeText(dm->PostJson(QJsonObject{}, "ServerStatus")), "-999");
    service.InjectFault("ServerStatus", Fault::Delay(std::chrono::milliseconds(100)));
    EXPECT_EQ(CodeText(dm->PostJson(QJsonObject{}, "ServerStatus")), "0");
}

TEST_F(ServiceTest, ConcurrentCallersEachGetTheirOwnReplyInOrder) {
    service.Handle("Echo", [](testsupport::ServiceCall& c) {
        QJsonObject r = testsupport::ServiceReply(0);
        r["N"] = c.Str("N");
        return r;
    });
    constexpr int kThreads = 6;
    constexpr int kCalls = 5;
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    std::vector<std::vector<uint64_t>> orders(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kCalls; ++i) {
                const QString n = QString("%1-%2").arg(t).arg(i);
                uint64_t order = 0;
                const QJsonObject r = TdataTestPeer::PostJson(*dm, QJsonObject{{"N", n}}, "Echo", order);
                if (r.value("N").toString() != n || CodeText(r) != "0") ++wrong;
                orders[t].push_back(order);
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(wrong.load(), 0);
    std::set<uint64_t> all;
    for (const auto& v : orders) {
        EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
        all.insert(v.begin(), v.end());
    }
    EXPECT_EQ(all.size(), size_t{kThreads * kCalls});  // every exchange has its own place
}

TEST_F(ServiceTest, HttpsClientStopsAtTheReplyLimit) {
    HttpsClient client;
    HttpsOptions options;
    options.caFile = service.CaFile().string();
    options.totalTimeoutMs = 3000;
    options.maxReplyBytes = 4096;
    const std::string url = service.BaseUrl() + "ServerStatus";

    service.InjectFault("ServerStatus",
                        Fault::Raw(200, R"({"CodError":"0","Pad":")" + std::string(4000, 'a') + "\"}"));
    HttpsResult r = client.PostJson(url, "{}", options);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.status, 200);

    service.InjectFault("ServerStatus", Fault::Raw(200, std::string(200000, ' ') + R"({"CodError":"0"})"));
    r = client.PostJson(url, "{}", options);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.body.empty());

    // The same client goes on working after a refused reply.
    r = client.PostJson(url, "{}", options);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.body, R"({"CodError":"0"})");
}

// Replies are bounded per method while they arrive: a few KB for most, more where a reply carries a
// picture, key blobs or a whole list.
TEST_F(ServiceTest, RepliesOverTheirMethodsCapAreNoReply) {
    service.allowShapeRefusals = true;  // bare probes: only the replies matter here
    const auto padded = [](size_t bytes) {
        return R"({"CodError":"0","Pad":")" + std::string(bytes, 'a') + "\"}";
    };
    struct Case {
        const char* method;
        size_t padBytes;
        const char* code;
    };
    const Case cases[] = {
        {"ServerStatus", 200 << 10, "0"},       {"ServerStatus", 300 << 10, "-999"},
        {"SendMessage", 300 << 10, "-999"},     {"GetStatusContacts", 3 << 20, "0"},
        {"GetStatusContacts", 5 << 20, "-999"}, {"GetContactData", 6 << 20, "0"},
        {"GetContactData", 13 << 20, "-999"},   {"GetOwnKeys", 1 << 20, "0"},
        {"GetOwnKeys", 3 << 20, "-999"},        {"GetPendingMessages", 5 << 20, "0"},
        {"MessagesReceived", 1 << 20, "-999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + std::to_string(c.padBytes));
        service.InjectFault(c.method, Fault::Raw(200, padded(c.padBytes)));
        EXPECT_EQ(CodeText(dm->PostJson(QJsonObject{}, c.method)), c.code);
    }
}

// The transport of the options is the one the module uses, and it is told each method's cap.
TEST(ServiceTransportSeam, TheModuleUsesTheGivenTransportWithEachMethodsCap) {
    struct Recording final : ServiceTransport {
        std::vector<std::pair<std::string, size_t>> calls;
        bool cancelled = false;
        std::optional<std::string> Post(const std::string& method, const std::string&, size_t cap) override {
            calls.emplace_back(method, cap);
            return std::string(R"({"CodError":"0"})");
        }
        void Cancel() override { cancelled = true; }
    };
    testsupport::TempDir docs;
    auto transport = std::make_shared<Recording>();
    TdataOptions options;
    options.documentsDir = docs.path();
    options.transport = transport;
    Tdata dm(options);
    EXPECT_EQ(dm.ServiceBaseUrl(), "https://127.0.0.1:19197/");
    EXPECT_EQ(dm.Accounts().UserExists("ana"), 0);
    EXPECT_EQ(dm.Contacts().GetContactData("ana").has_value(), false);  // no "Imagen": nothing to show
    dm.Shutdown();
    EXPECT_TRUE(transport->cancelled);
    EXPECT_EQ(dm.Accounts().UserExists("ana"), -999);
    ASSERT_EQ(transport->calls.size(), 2u);
    EXPECT_EQ(transport->calls[0].first, "UserExists");
    EXPECT_LE(transport->calls[0].second, size_t{1} << 20);
    EXPECT_EQ(transport->calls[1].first, "GetContactData");
    EXPECT_GE(transport->calls[1].second, size_t{8} << 20);
}

TEST_F(ServiceTest, HostComesFromTheSettingsFile) {
    const auto settings = docs / "Velmorant" / "Configuration.ini";
    {
        auto plain = std::make_unique<Tdata>(TdataOptions{docs.path()});
        EXPECT_EQ(plain->ServiceBaseUrl(), "https://127.0.0.1:19197/");
    }
    const std::string ini = "[SERVICE]\nHOST=service.example.test\n";
    testsupport::WriteFile(settings, std::vector<uint8_t>(ini.begin(), ini.end()));
    auto configured = std::make_unique<Tdata>(TdataOptions{docs.path()});
    EXPECT_EQ(configured->ServiceBaseUrl(), "https://service.example.test:19197/");
}

}  // namespace
}  // namespace servicetest
