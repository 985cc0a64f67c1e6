#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/TcpClient.h"
#include "tests/support/TestSupport.h"

using platform::TcpClient;
using platform::TcpLimits;
using platform::TcpStatus;

namespace {

using Clock = std::chrono::steady_clock;

using testsupport::MsSince;

void SendAll(int fd, const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    while (n > 0) {
        const ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
        if (w <= 0) return;
        p += w;
        n -= static_cast<size_t>(w);
    }
}
void SendText(int fd, const std::string& s) {
    SendAll(fd, s.data(), s.size());
}

// Reads until the peer closes (or a minute passes: a client that never closes fails its test, it does
// not hang it).
std::vector<uint8_t> ReceiveAll(int fd) {
    std::vector<uint8_t> out;
    const auto t0 = Clock::now();
    while (MsSince(t0) < 60000) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        uint8_t buf[4096];
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    return out;
}

// One loopback listener on an ephemeral port that runs `serve` on the first connection.
class OnePeer {
  public:
    explicit OnePeer(std::function<void(int)> serve) {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        EXPECT_EQ(::bind(listen_, reinterpret_cast<sockaddr*>(&a), len), 0);
        EXPECT_EQ(::listen(listen_, 4), 0);
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this, serve = std::move(serve)] {
            pollfd p{listen_, POLLIN, 0};
            if (::poll(&p, 1, 60000) <= 0) return;
            const int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0) return;
            serve(fd);
            ::close(fd);
        });
    }
    ~OnePeer() {
        thread_.join();
        ::close(listen_);
    }
    uint16_t port() const { return port_; }

  private:
    int listen_ = -1;
    uint16_t port_ = 0;
    std::thread thread_;
};

TcpLimits FastLimits() {
    TcpLimits l;
    l.connectTimeoutMs = 2000;
    l.pollSliceMs = 10;
    l.stallLimitMs = 300;
    return l;
}

}  // namespace

TEST(TcpClient, LinesAndBytesShareOneStream) {
    const std::vector<uint8_t> payload = testsupport::PatternBytes(200000, 7);
    std::vector<uint8_t> fromClient;
    {
        OnePeer peer([&](int fd) {
            // Lines and raw bytes in one send, so the client must keep what follows a line.
            std::string head = "first\r\nsecond\n\r\n";
            std::vector<uint8_t> all(head.begin(), head.end());
            all.insert(all.end(), payload.begin(), payload.end());
            SendAll(fd, all.data(), all.size());
            fromClient = ReceiveAll(fd);
        });
        TcpClient c(FastLimits());
        ASSERT_EQ(c.Connect("127.0.0.1", peer.port()), TcpStatus::Ok);
        std::string line;
        ASSERT_EQ(c.ReadLine(line), TcpStatus::Ok);
        EXPECT_EQ(line, "first");
        ASSERT_EQ(c.ReadLine(line), TcpStatus::Ok);
        EXPECT_EQ(line, "second");
        ASSERT_EQ(c.ReadLine(line), TcpStatus::Ok);
        EXPECT_EQ(line, "");
        // The bytes' parts are reported as they move, those already buffered with the lines included.
        size_t moved = 0;
        c.SetOnMoved([&moved](size_t n) { moved += n; });
        std::vector<uint8_t> got(payload.size());
        ASSERT_EQ(c.ReadExact(got), TcpStatus::Ok);
        EXPECT_EQ(got, payload);
        EXPECT_EQ(moved, payload.size());

        c.SetOnMoved({});
        ASSERT_EQ(c.WriteLine("{\"a\":\"b\"}"), TcpStatus::Ok);
        moved = 0;
        c.SetOnMoved([&moved](size_t n) { moved += n; });
        ASSERT_EQ(c.WriteExact(payload), TcpStatus::Ok);
        EXPECT_EQ(moved, payload.size());
        c.SetOnMoved({});
        ASSERT_EQ(c.WriteLine("OK"), TcpStatus::Ok);
        c.Disconnect();
        EXPECT_FALSE(c.IsConnected());
    }
    std::string expectHead = "{\"a\":\"b\"}\r\n";
    std::vector<uint8_t> expected(expectHead.begin(), expectHead.end());
    expected.insert(expected.end(), payload.begin(), payload.end());
    expected.push_back('O');
    expected.push_back('K');
    expected.push_back('\r');
    expected.push_back('\n');
    EXPECT_EQ(fromClient, expected);
}

TEST(TcpClient, ConnectToClosedPortFails) {
    // Take an ephemeral port and release it so nothing listens there.
    uint16_t port = 0;
    {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), len), 0);
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        ::close(s);
    }
    TcpClient c(FastLimits());
    EXPECT_EQ(c.Connect("127.0.0.1", port), TcpStatus::Failed);
    EXPECT_FALSE(c.IsConnected());
    std::string line;
    EXPECT_EQ(c.ReadLine(line), TcpStatus::Closed);
    EXPECT_EQ(c.WriteLine("x"), TcpStatus::Closed);
    EXPECT_EQ(c.Connect("no-such-host.invalid", 1), TcpStatus::Failed);
}

TEST(TcpClient, OverlongLineIsRefused) {
    OnePeer peer([](int fd) {
        SendText(fd, std::string(5000, 'x'));
        ReceiveAll(fd);
    });
    TcpLimits l = FastLimits();
    l.maxLineBytes = 1000;
    TcpClient c(l);
    ASSERT_EQ(c.Connect("127.0.0.1", peer.port()), TcpStatus::Ok);
    std::string line;
    EXPECT_EQ(c.ReadLine(line), TcpStatus::LineTooLong);
    c.Disconnect();
}

TEST(TcpClient, PeerClosingEndsReadsAndMarksBroken) {
    OnePeer peer([](int fd) { SendText(fd, "partial line without end"); });
    TcpClient c(FastLimits());
    ASSERT_EQ(c.Connect("127.0.0.1", peer.port()), TcpStatus::Ok);
    std::string line;
    EXPECT_EQ(c.ReadLine(line), TcpStatus::Closed);
    EXPECT_FALSE(c.IsConnected());
    // The unfinished line is still there to be read as bytes, but no more than that.
    std::vector<uint8_t> buf(100);
    EXPECT_EQ(c.ReadExact(buf), TcpStatus::Closed);
}

TEST(TcpClient, ShortByteStreamThenCloseIsNotSuccess) {
    OnePeer peer([](int fd) { SendText(fd, "12345"); });
    TcpClient c(FastLimits());
    ASSERT_EQ(c.Connect("127.0.0.1", peer.port()), TcpStatus::Ok);
    std::vector<uint8_t> buf(10);
    EXPECT_EQ(c.ReadExact(buf), TcpStatus::Closed);
}

// A silent peer ends every kind of wait by the stall limit, and a cancel flag set while waiting
// ends it long before; writes to a peer that never reads included. What ended each wait shows in its
// status: the peer holds the connection until released (or until far past the client's limits, which
// then reads as Closed), so TimedOut is the stall limit's doing and Cancelled the flag's, on a machine
// however loaded. The cancel cases' stall limit is a minute, so a cancel that is not heeded cannot
// pass as one that is.
TEST(TcpClient, SilentPeerAndCancelEndWaitsInBoundedTime) {
    enum class Op { ReadLine, ReadExact, WriteBig };
    for (const Op op : {Op::ReadLine, Op::ReadExact, Op::WriteBig}) {
        for (const bool cancelIt : {false, true}) {
            SCOPED_TRACE(static_cast<int>(op) * 10 + cancelIt);
            TcpLimits l = FastLimits();
            l.stallLimitMs = cancelIt ? 60000 : 300;
            const int64_t peerHoldMs = cancelIt ? 2 * int64_t{l.stallLimitMs} : 200 * int64_t{l.stallLimitMs};
            std::atomic<bool> release{false};
            OnePeer peer([&](int) {
                const auto t0 = Clock::now();
                while (!release && MsSince(t0) < peerHoldMs)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            });
            std::atomic<bool> cancel{false};
            TcpClient c(l, &cancel);
            ASSERT_EQ(c.Connect("127.0.0.1", peer.port()), TcpStatus::Ok);
            // Far more than the socket buffers hold, so the write has to wait for the reader.
            std::vector<uint8_t> big(op == Op::WriteBig ? 64 * 1024 * 1024 : 0);
            std::thread canceller;
            if (cancelIt) {
                canceller = std::thread([&] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(150));
                    cancel = true;
                });
            }
            const auto t0 = Clock::now();
            TcpStatus st = TcpStatus::Ok;
            if (op == Op::ReadLine) {
                std::string line;
                st = c.ReadLine(line);
            } else if (op == Op::ReadExact) {
                std::vector<uint8_t> buf(100);
                st = c.ReadExact(buf);
            } else {
                st = c.WriteExact(big);
            }
            const int64_t took = MsSince(t0);
            if (canceller.joinable()) canceller.join();
            release = true;
            EXPECT_EQ(st, cancelIt ? TcpStatus::Cancelled : TcpStatus::TimedOut);
            if (cancelIt) {
                EXPECT_LT(took,
                          testsupport::LoadProofBoundMs(l.stallLimitMs));  // Cancelled, not TimedOut, above
            } else {
                // Never before the limit: the idle time counted is time that passed.
                EXPECT_GE(took, l.stallLimitMs);
            }
        }
    }
}

TEST(TcpClient, CancelAlreadySetStopsBeforeWaiting) {
    OnePeer peer([](int fd) { ReceiveAll(fd); });
    std::atomic<bool> cancel{false};
    TcpClient c(FastLimits(), &cancel);
    ASSERT_EQ(c.Connect("127.0.0.1", peer.port()), TcpStatus::Ok);
    cancel = true;
    std::string line;
    EXPECT_EQ(c.ReadLine(line), TcpStatus::Cancelled);
    EXPECT_TRUE(c.IsConnected());
    c.Disconnect();
}

// A peer that drips bytes never trips the stall limit; the call limit ends each call regardless. The
// peer drips for as long as the stall limit (a minute) and then closes: a call the call limit did not
// end reads as Closed, however loaded the machine.
TEST(TcpClient, CallLimitBoundsADrippingPeer) {
    enum class Op { ReadLine, ReadExact };
    for (const Op op : {Op::ReadLine, Op::ReadExact}) {
        SCOPED_TRACE(static_cast<int>(op));
        TcpLimits l = FastLimits();
        l.stallLimitMs = 60000;
        l.callLimitMs = 400;
        std::atomic<bool> release{false};
        OnePeer peer([&](int fd) {
            const auto t0 = Clock::now();
            while (!release && MsSince(t0) < l.stallLimitMs) {
                SendText(fd, "x");
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        TcpClient c(l);
        ASSERT_EQ(c.Connect("127.0.0.1", peer.port()), TcpStatus::Ok);
        const auto t0 = Clock::now();
        TcpStatus st = TcpStatus::Ok;
        if (op == Op::ReadLine) {
            std::string line;
            st = c.ReadLine(line);
        } else {
            std::vector<uint8_t> buf(100000);
            st = c.ReadExact(buf);
        }
        const int64_t took = MsSince(t0);
        release = true;
        // TimedOut, not Closed: the call limit ended the call, as the drip never stalls and ends closed.
        EXPECT_EQ(st, TcpStatus::TimedOut);
        EXPECT_GE(took, l.callLimitMs - 1);  // the deadline is looked at to the millisecond
        EXPECT_LT(took, testsupport::LoadProofBoundMs(l.callLimitMs));
    }
}

// The line limit counts the bytes before the LF; a CR right before it is the line end, not content.
TEST(TcpClient, LineLimitDoesNotCountTheCarriageReturn) {
    const struct {
        std::string text;
        TcpStatus expected;
    } cases[] = {
        {std::string(1000, 'a') + "\r\n", TcpStatus::Ok},
        {std::string(1000, 'a') + "\n", TcpStatus::Ok},
        {std::string(1001, 'a') + "\n", TcpStatus::LineTooLong},
        {std::string(1001, 'a') + "\r\n", TcpStatus::LineTooLong},
        {std::string(1000, 'a') + "\r\r\n", TcpStatus::LineTooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.size());
        OnePeer peer([&](int fd) {
            SendText(fd, c.text);
            ReceiveAll(fd);
        });
        TcpLimits l = FastLimits();
        l.maxLineBytes = 1000;
        TcpClient client(l);
        ASSERT_EQ(client.Connect("127.0.0.1", peer.port()), TcpStatus::Ok);
        std::string line;
        EXPECT_EQ(client.ReadLine(line), c.expected);
        if (c.expected == TcpStatus::Ok) {
            EXPECT_EQ(line, std::string(1000, 'a'));
        }
        client.Disconnect();
    }
}
