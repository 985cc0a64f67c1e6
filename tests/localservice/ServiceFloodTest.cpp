// The service's two ports under small floods of hostile clients: clients that never read their
// replies, that drip their request or hold idle connections, and file-channel uploads that drip.
// The HTTPS server runs here with small limits so that each bound is met quickly; figures of the
// full-size floods are the benchmark's.
#include <openssl/pem.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "localservice/HttpsServer.h"
#include "localservice/LocalServiceCerts.h"
#include "localservice/LocalServiceStore.h"
#include "tests/localservice/TlsProbe.h"
#include "tests/support/FileChannelService.h"
#include "tests/support/TestSupport.h"

namespace servicetest {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using tlsprobe::TlsClient;

using testsupport::MsSince;

SSL_CTX* ServerContext() {
    const localservice::TlsIdentity id = localservice::MakeLoopbackTlsIdentity();
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    BIO* certBio = BIO_new_mem_buf(id.serverCertPem.data(), static_cast<int>(id.serverCertPem.size()));
    BIO* keyBio = BIO_new_mem_buf(id.serverKeyPem.data(), static_cast<int>(id.serverKeyPem.size()));
    X509* cert = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
    EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
    SSL_CTX_use_certificate(ctx, cert);
    SSL_CTX_use_PrivateKey(ctx, key);
    X509_free(cert);
    EVP_PKEY_free(key);
    BIO_free(certBio);
    BIO_free(keyBio);
    return ctx;
}

// An HTTPS server whose "/Big" answers 1 MiB and everything else a few bytes.
class FloodTest : public ::testing::Test {
  protected:
    void Start(localservice::HttpLimits limits) {
        server = std::make_unique<localservice::HttpsServer>(ServerContext(), 0, limits);
        server->Start([](const localservice::HttpRequest& req) {
            localservice::HttpReply reply;
            reply.body = req.path == "/Big" ? std::string(1u << 20, 'b') : R"({"CodError":"0"})";
            return reply;
        });
    }
    // A normal client's request on a new connection: its status, 0 when none came within the probe's
    // read limit (10 s). A request kept waiting for a minute-long limit of the tests below gets 0.
    int Normal() {
        TlsClient c(server->port());
        int status = 0;
        if (c.ok() && c.Send(tlsprobe::PostHead("ServerStatus", 2) + "{}")) status = c.ReadReply();
        return status;
    }
    std::unique_ptr<localservice::HttpsServer> server;
};

// Replies nobody reads hold no worker and no more memory than their bound: clients that pipeline
// requests for large replies and never read them stall nobody, and are dropped once the bound is met.
TEST_F(FloodTest, RepliesNobodyReadsStallNobody) {
    localservice::HttpLimits limits;
    limits.workers = 4;
    limits.repliesHeld = 4u << 20;
    // A worker held by a deaf reader would be held this long.
    limits.writeIdle = 60000ms;
    limits.writeDeadline = 120000ms;
    Start(limits);
    std::vector<std::unique_ptr<TlsClient>> deaf;
    for (int i = 0; i < 12; ++i) {
        deaf.push_back(std::make_unique<TlsClient>(server->port()));
        ASSERT_TRUE(deaf.back()->ok());
        // Small receive buffers: the replies stay with the server.
        const int small = 4096;
        ::setsockopt(deaf.back()->fd(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        std::string pipelined;
        for (int k = 0; k < 16; ++k) pipelined += tlsprobe::PostHead("Big", 2) + "{}";
        ASSERT_TRUE(deaf.back()->Send(pipelined));
    }
    std::this_thread::sleep_for(300ms);
    // Writes once held a worker until the write's limits ended it (a minute here): a normal request
    // would have waited behind them past the probe's read limit.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Normal(), 200) << "a normal request waited behind replies nobody reads";
    // Past the bound, the readers that stalled make way.
    for (int i = 0; i < 500 && server->Connections() >= deaf.size(); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_LT(server->Connections(), deaf.size());
}

// A request has a deadline for its head and body together: a body or a chunked trailer dripped
// slower than the wait between reads allows but never finished is cut off.
TEST_F(FloodTest, ADrippedRequestMeetsItsOverallDeadline) {
    localservice::HttpLimits limits;
    limits.requestDeadline = 1500ms;
    limits.readIdle = 60000ms;  // the drip never waits that long: only the overall deadline can cut it
    Start(limits);
    struct Case {
        const char* what;
        std::string head;
        char drip;
    } cases[] = {
        {"a body a byte at a time", tlsprobe::PostHead("ServerStatus", 1000), 'x'},
        {"trailer lines", "POST /ServerStatus HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n",
         'T'},
    };
    for (const Case& c : cases) {
        TlsClient client(server->port());
        ASSERT_TRUE(client.ok());
        ASSERT_TRUE(client.Send(c.head));
        const auto t0 = Clock::now();
        bool cut = false;
        // Each drip well within the wait between reads; a request that only its drips ended would
        // run for as long as they do.
        while (!cut && MsSince(t0) < testsupport::LoadProofBound(limits.requestDeadline).count()) {
            const std::string piece = c.drip == 'T' ? "X-T: 1\r\n" : std::string(1, c.drip);
            cut = !client.Send(piece) || tlsprobe::ClosedByPeer(client.fd(), 300ms);
        }
        EXPECT_TRUE(cut) << c.what;
    }
}

// A connection the service ends after a reply or a refusal ends with a TLS close, and a client that
// never answers it is not waited for long.
TEST_F(FloodTest, AConnectionTheServiceEndsGetsATlsClose) {
    Start({});
    struct Case {
        const char* what;
        std::string request;
        int status;
    } cases[] = {
        {"a refused head", "POST /ServerStatus HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}", 400},
        {"a client that asks for the close",
         "POST /ServerStatus HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: 2\r\n\r\n{}", 200},
        {"HTTP/1.0", "POST /ServerStatus HTTP/1.0\r\nContent-Length: 2\r\n\r\n{}", 200},
    };
    for (const Case& c : cases) {
        TlsClient client(server->port());
        ASSERT_TRUE(client.ok()) << c.what;
        ASSERT_TRUE(client.Send(c.request)) << c.what;
        EXPECT_EQ(client.ReadReply(), c.status) << c.what;
        EXPECT_TRUE(client.ClosedWithTls()) << c.what;
        EXPECT_TRUE(tlsprobe::ClosedByPeer(client.fd(), 3000ms)) << c.what;
    }
}

// No client address takes every connection: at its bound, a new connection of the same address
// takes the place of the one that waited longest, so a normal client still gets in.
TEST_F(FloodTest, IdleConnectionsOfOneAddressLeaveRoomForOthers) {
    localservice::HttpLimits limits;
    limits.maxConnections = 64;
    limits.maxPerAddress = 16;
    // Idle connections are not ended by time here: only giving way lets a normal client in.
    limits.headDeadline = 60000ms;
    limits.keepAliveIdle = 60000ms;
    Start(limits);
    std::vector<int> idle;
    for (int i = 0; i < 48; ++i) {
        idle.push_back(tlsprobe::Connect(server->port()));
        ASSERT_GE(idle.back(), 0);
    }
    for (int i = 0; i < 200 && server->Connections() < 16; ++i) std::this_thread::sleep_for(10ms);
    std::this_thread::sleep_for(100ms);
    EXPECT_LE(server->Connections(), 16u);
    // Without giving way, a normal client would get in only at the minute's head deadline, past the
    // probe's read limit.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Normal(), 200) << "a normal client waited for an idle one to end";
    // The first idle ones gave way.
    EXPECT_TRUE(tlsprobe::ClosedByPeer(idle.front(), 1000ms));
    for (const int fd : idle) ::close(fd);
}

// Uploads that drip a byte now and then hold a session each, not the channel: once others wait, the
// ones stalled longest give way, and other clients are served.
TEST(FileChannelFlood, DrippingUploadsLetOthersIn) {
    testsupport::FileChannelService channel;
    std::vector<int> drips;
    for (int i = 0; i < 64; ++i) {
        const std::string ticket = channel.TicketForUpload("bob", "ana", 1 << 20, "f.kxp", 1000 + i);
        const int fd = tlsprobe::Connect(channel.port());
        ASSERT_GE(fd, 0);
        const std::string header = R"({"User":"bob","Token":")" + ticket +
                                   R"(","Resource":"SendMsgFile"})"
                                   "\r\n";
        ASSERT_EQ(::send(fd, header.data(), header.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(header.size()));
        drips.push_back(fd);
    }
    for (int i = 0; i < 500 && channel.Workers() < 64; ++i) std::this_thread::sleep_for(10ms);
    ASSERT_EQ(channel.Workers(), 64u);
    std::atomic<bool> stop{false};
    std::thread dripper([&] {
        while (!stop) {
            for (const int fd : drips) (void)::send(fd, "x", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            std::this_thread::sleep_for(500ms);
        }
    });
    // A client with an unknown ticket is answered once a session is free.
    const int fd = tlsprobe::Connect(channel.port());
    ASSERT_GE(fd, 0);
    const std::string header = R"({"Resource":"GetMsgFile","User":"x","Token":"nope"})"
                               "\r\n";
    (void)::send(fd, header.data(), header.size(), MSG_NOSIGNAL);
    // The drips keep every session from its idle limit: an answer at all means one gave way.
    timeval tv{60, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    char reply[64] = {};
    const ssize_t n = ::recv(fd, reply, sizeof reply - 1, 0);
    ::close(fd);
    stop = true;
    dripper.join();
    for (const int d : drips) ::close(d);
    EXPECT_GT(n, 0);
    EXPECT_NE(std::string(reply).find("\"-2\""), std::string::npos);
}

// With a state folder an upload goes to disk as it comes and a download is read back a piece at a
// time: a payload of many pieces arrives whole and the same, and a short one is not kept.
TEST(FileChannelFlood, PayloadsStreamThroughTheStateFolder) {
    testsupport::TempDir dir;
    auto store = std::make_shared<localservice::StateStore>(dir.path());
    testsupport::FileChannelService channel(0, store);
    std::vector<uint8_t> payload(3'000'000);
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i * 7 + i / 65536);
    const auto line = [](int fd) {
        std::string out;
        char ch;
        while (::recv(fd, &ch, 1, 0) == 1 && ch != '\n') out += ch;
        return out;
    };
    const auto upload = [&](int64_t id, size_t send) {
        const std::string ticket =
            channel.TicketForUpload("bob", "ana", static_cast<int64_t>(payload.size()), "f.kxp", id);
        const int fd = tlsprobe::Connect(channel.port());
        timeval tv{10, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        const std::string header = R"({"User":"bob","Token":")" + ticket +
                                   R"(","Resource":"SendMsgFile"})"
                                   "\r\n";
        (void)::send(fd, header.data(), header.size(), MSG_NOSIGNAL);
        EXPECT_EQ(line(fd), std::string(R"({"CodError":"0"})") + "\r");
        (void)::send(fd, payload.data(), send, MSG_NOSIGNAL);
        if (send < payload.size()) ::shutdown(fd, SHUT_WR);
        std::string reply = line(fd);
        (void)::send(fd, "OK\r\n", 4, MSG_NOSIGNAL);
        ::close(fd);
        return reply;
    };
    EXPECT_EQ(upload(5, payload.size()), std::string(R"({"CodError":"0","ID":"5"})") + "\r");
    EXPECT_EQ(upload(6, payload.size() / 2), "") << "a short upload gets no id";
    ASSERT_TRUE(channel.WaitSessions(2, 10000));
    EXPECT_EQ(channel.StoredCount(), 1u);
    EXPECT_EQ(store->SizeOf(5), payload.size());
    EXPECT_FALSE(store->SizeOf(6));

    const auto ticket = channel.TicketForDownload("ana", 5);
    ASSERT_TRUE(ticket);
    const int fd = tlsprobe::Connect(channel.port());
    timeval tv{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    const std::string header = R"({"Resource":"GetMsgFile","User":"ana","Token":")" + *ticket + "\"}\r\n";
    (void)::send(fd, header.data(), header.size(), MSG_NOSIGNAL);
    EXPECT_EQ(line(fd), std::string(R"({"CodError":"0","Size":"3000000"})") + "\r");
    (void)::send(fd, "OK\r\n", 4, MSG_NOSIGNAL);
    std::vector<uint8_t> got(payload.size());
    size_t have = 0;
    for (ssize_t r; have < got.size() && (r = ::recv(fd, got.data() + have, got.size() - have, 0)) > 0;)
        have += static_cast<size_t>(r);
    ::close(fd);
    got.resize(have);
    EXPECT_TRUE(got == payload) << "received " << have << " bytes";
}

}  // namespace
}  // namespace servicetest
