// The file channel fed from, and feeding, bytes that are still being made or taken: the same exchange
// on the wire as for a file, a stream that stops or refuses fails the transfer, and the other side's
// halt ends a wait on a silent peer at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "data/FileChannel.h"
#include "tests/support/FileChannelService.h"
#include "tests/support/LoopbackEndpoint.h"
#include "tests/support/TestSupport.h"
#include "tests/support/UnevenPieces.h"

namespace {

using Clock = std::chrono::steady_clock;
using filechannel::DownloadResult;
using testsupport::ChannelSession;
using testsupport::FileChannelService;
using testsupport::PatternBytes;
using testsupport::StoredFile;

using testsupport::MsSince;

// Hands out bytes in uneven pieces, up to 300,007 at a time; from `stopAt` on it returns `failure`.
using Pieces = testsupport::UnevenPieces<300007, 104729>;

class FileChannelStreamTest : public ::testing::Test {
  protected:
    filechannel::Endpoint Endpoint(int stallLimitMs = 5000) const {
        return testsupport::LoopbackEndpoint(channel.port(), stallLimitMs);
    }
    int Upload(const std::vector<uint8_t>& payload, int64_t id, Pieces pieces, const filechannel::Endpoint& e,
               std::atomic<int>* percent = nullptr, const std::atomic<bool>* halt = nullptr) {
        const int64_t length = static_cast<int64_t>(payload.size());
        const std::string ticket = channel.TicketForUpload("alice", "bob", length, "f.kxp", id);
        return filechannel::UploadStream(
            e, "alice", QString::fromStdString(ticket),
            [&pieces](uint8_t* dst, int64_t n) { return pieces(dst, n); }, length, percent, nullptr, halt);
    }
    // Stores payload as file message id and downloads it into `got`; begin and write refuse when
    // told to.
    DownloadResult Download(const std::vector<uint8_t>& payload, int64_t id, std::vector<uint8_t>& got,
                            const filechannel::Endpoint& e, bool refuseSize = false,
                            size_t refuseAfter = SIZE_MAX, const std::atomic<bool>* halt = nullptr) {
        channel.Store(StoredFile{id, "bob", "alice", "f.kxp", payload});
        const auto ticket = channel.TicketForDownload("alice", id);
        EXPECT_TRUE(ticket.has_value());
        filechannel::ByteSink sink;
        sink.begin = [&](int64_t size) {
            told = size;
            return !refuseSize;
        };
        sink.write = [&](const uint8_t* p, int64_t n) {
            if (got.size() >= refuseAfter) return false;
            got.insert(got.end(), p, p + n);
            return true;
        };
        return filechannel::DownloadStream(e, "alice", QString::fromStdString(ticket.value_or("")), sink,
                                           nullptr, nullptr, halt);
    }
    ChannelSession LastSession() {
        EXPECT_TRUE(channel.WaitSessions(++sessionsSeen, 5000));
        const auto all = channel.Sessions();
        return all.empty() ? ChannelSession{} : all.back();
    }

    FileChannelService channel;
    size_t sessionsSeen = 0;
    int64_t told = -1;
};

TEST_F(FileChannelStreamTest, StreamsCarryTheExchangeOfAFile) {
    for (const size_t size : {size_t{0}, size_t{64001}, size_t{3} << 20}) {
        SCOPED_TRACE(size);
        const auto payload = PatternBytes(size, 4);
        const int64_t id = static_cast<int64_t>(size) + 1;
        std::atomic<int> percent{-1};
        EXPECT_EQ(Upload(payload, id, Pieces{&payload}, Endpoint(), &percent), id);
        const ChannelSession up = LastSession();
        const std::string head = R"({"User":"alice","Token":")", tail = R"(","Resource":"SendMsgFile"})";
        EXPECT_EQ(up.header.rfind(head, 0), 0u) << up.header;
        EXPECT_TRUE(up.header.ends_with(tail)) << up.header;
        EXPECT_TRUE(up.completed);
        EXPECT_EQ(up.linesAfter, std::vector<std::string>{"OK"});
        const auto stored = channel.Stored(id);
        ASSERT_TRUE(stored.has_value());
        EXPECT_TRUE(stored->bytes == payload);
        const int lastUp = size == 0 ? -1 : static_cast<int>((size - (size - 1) % 64000 - 1) * 100 / size);
        EXPECT_EQ(percent.load(), lastUp);

        std::vector<uint8_t> got;
        told = -1;
        EXPECT_EQ(Download(payload, id + 100, got, Endpoint()), DownloadResult::Done);
        EXPECT_EQ(told, static_cast<int64_t>(size));
        EXPECT_TRUE(got == payload);
        const ChannelSession down = LastSession();
        EXPECT_EQ(down.header.rfind("{\"Resource\":\"GetMsgFile\",\"User\":\"alice\",\"Token\":\"", 0), 0u);
        EXPECT_EQ(down.linesAfter, std::vector<std::string>{"OK"});
    }
}

TEST_F(FileChannelStreamTest, AStreamThatStopsOrRefusesFailsTheTransfer) {
    const auto payload = PatternBytes(3 << 20, 6);
    // The bytes stop coming, or their maker fails, before the reserved length: nothing is kept.
    for (const int64_t failure : {int64_t{0}, int64_t{-1}}) {
        EXPECT_EQ(Upload(payload, 1, Pieces{&payload, 2 << 20, failure}, Endpoint()),
                  filechannel::kUploadFailed);
        EXPECT_FALSE(LastSession().completed);
    }
    EXPECT_EQ(channel.StoredCount(), 0u);

    // The taker refuses the size: no go-ahead, no bytes.
    std::vector<uint8_t> got;
    EXPECT_EQ(Download(payload, 2, got, Endpoint(), true), DownloadResult::DestinationRefused);
    EXPECT_TRUE(LastSession().linesAfter.empty());
    EXPECT_TRUE(got.empty());
    // The taker refuses bytes part-way.
    EXPECT_EQ(Download(payload, 3, got, Endpoint(), false, 1 << 20), DownloadResult::Failed);
    EXPECT_EQ(got.size(), size_t{1} << 20);
}

// A payload kept in memory goes out in long runs: wherever the connection drops, inside the first run,
// on a run's edge, inside a later one or one byte short, the service has sent exactly the bytes
// before that point, what the taker got is the payload's start, and the transfer fails; an upload
// cut at the same points keeps nothing.
TEST_F(FileChannelStreamTest, ADropAnywhereInALongPayloadLeavesExactlyItsPrefix) {
    const auto payload = PatternBytes((3 << 20) + 777, 9);
    int64_t id = 10;
    for (const uint64_t drop : {uint64_t{100000}, uint64_t{1} << 20, (uint64_t{2} << 20) + 12345,
                                static_cast<uint64_t>(payload.size()) - 1}) {
        SCOPED_TRACE(drop);
        channel.SetFaults({.dropAfterBytes = drop});
        std::vector<uint8_t> got;
        EXPECT_EQ(Download(payload, ++id, got, Endpoint()), DownloadResult::Failed);
        const ChannelSession down = LastSession();
        EXPECT_EQ(down.payloadBytes, drop);
        EXPECT_FALSE(down.completed);
        ASSERT_LE(got.size(), drop);
        EXPECT_TRUE(std::equal(got.begin(), got.end(), payload.begin()));

        const size_t stored = channel.StoredCount();
        EXPECT_EQ(Upload(payload, ++id, Pieces{&payload}, Endpoint()), filechannel::kUploadFailed);
        EXPECT_EQ(LastSession().payloadBytes, drop);
        EXPECT_EQ(channel.StoredCount(), stored);
    }
    // And whole, the same bytes both ways.
    channel.SetFaults({});
    std::vector<uint8_t> got;
    EXPECT_EQ(Download(payload, ++id, got, Endpoint()), DownloadResult::Done);
    EXPECT_TRUE(got == payload);
    EXPECT_TRUE(LastSession().completed);
    EXPECT_EQ(Upload(payload, ++id, Pieces{&payload}, Endpoint()), id);
    EXPECT_TRUE(LastSession().completed);
    const auto kept = channel.Stored(id);
    ASSERT_TRUE(kept.has_value());
    EXPECT_TRUE(kept->bytes == payload);
}

// The peer has gone quiet and the stall limit is far away: only the halt can end the wait.
TEST_F(FileChannelStreamTest, HaltEndsAWaitOnASilentPeer) {
    const auto payload = PatternBytes(4 << 20, 8);
    const FileChannelService::Faults faults[] = {{.silentAfterHeader = true}, {.silentAfterBytes = 100000}};
    for (const auto& f : faults) {
        channel.SetFaults(f);
        for (const bool upload : {true, false}) {
            SCOPED_TRACE(upload ? "upload" : "download");
            std::atomic<bool> halt{false};
            Clock::time_point haltedAt;
            const size_t headers = channel.HeadersReceived();
            std::thread halter([&] {
                const auto t0 = Clock::now();
                while (channel.HeadersReceived() == headers && MsSince(t0) < 5000)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                haltedAt = Clock::now();
                halt = true;
            });
            std::vector<uint8_t> got;
            const filechannel::Endpoint e = Endpoint(60000);
            // Cancelled (or refused before the bytes), not failed: the halt ended the wait, not the
            // stall limit.
            if (upload)
                EXPECT_EQ(Upload(payload, 1, Pieces{&payload}, e, nullptr, &halt), filechannel::kCancelled);
            else
                EXPECT_EQ(
                    Download(payload, 2, got, e, false, SIZE_MAX, &halt),
                    f.silentAfterHeader ? DownloadResult::DestinationRefused : DownloadResult::Cancelled);
            const auto returned = Clock::now();
            halter.join();
            // The halt is looked at every poll slice.
            EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(returned - haltedAt).count(),
                      testsupport::LoadProofBoundMs(e.limits.pollSliceMs));
        }
    }
    EXPECT_EQ(channel.StoredCount(), 1u);  // only the one stored for the download
}

}  // namespace

namespace {

TEST(FileChannelByteFlow, HandsBytesOverInOrderThroughASmallBuffer) {
    const auto bytes = PatternBytes(100000, 3);
    filechannel::ByteFlow flow(777);  // far smaller than the pieces: the buffer wraps many times
    ASSERT_TRUE(flow.ok());
    std::thread maker([&] {
        for (size_t at = 0; at < bytes.size();) {
            const size_t n = std::min<size_t>(bytes.size() - at, 1 + at % 5003);
            ASSERT_TRUE(flow.Write(bytes.data() + at, static_cast<int64_t>(n)));
            at += n;
        }
        flow.Finish();
    });
    std::vector<uint8_t> got;
    uint8_t buf[1000];
    for (int64_t k; (k = flow.Read(buf, 1 + static_cast<int64_t>(got.size() % 999))) > 0;)
        got.insert(got.end(), buf, buf + k);
    maker.join();
    EXPECT_TRUE(got == bytes);
    EXPECT_EQ(flow.Read(buf, 10), 0);  // finished and empty
}

// A header's few bytes do not count as a head start: the taker waits for the buffer to fill or the
// maker to finish.
TEST(FileChannelByteFlow, AHeadStartIsAFullBufferOrTheWholeStream) {
    const auto bytes = PatternBytes(5000, 4);
    {
        filechannel::ByteFlow flow(1000);
        std::atomic<bool> chunkBegun{false};
        std::thread maker([&] {
            ASSERT_TRUE(flow.Write(bytes.data(), 10));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            chunkBegun = true;
            ASSERT_TRUE(flow.Write(bytes.data() + 10, 4990));
            flow.Finish();
        });
        EXPECT_TRUE(flow.WaitForHeadStart());
        EXPECT_TRUE(chunkBegun.load());
        std::vector<uint8_t> got(5000);
        for (size_t at = 0; at < got.size();) {
            const int64_t k = flow.Read(got.data() + at, static_cast<int64_t>(got.size() - at));
            ASSERT_GT(k, 0);
            at += static_cast<size_t>(k);
        }
        maker.join();
        EXPECT_TRUE(got == bytes);
    }
    {
        // A stream shorter than the buffer: its end is the head start.
        filechannel::ByteFlow flow(1000);
        ASSERT_TRUE(flow.Write(bytes.data(), 10));
        flow.Finish();
        EXPECT_TRUE(flow.WaitForHeadStart());
    }
}

TEST(FileChannelByteFlow, AStopEndsEveryWaitOnBothSides) {
    const auto bytes = PatternBytes(3000, 5);
    filechannel::ByteFlow flow(1000);
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        flow.Stop();
    });
    EXPECT_FALSE(flow.Write(bytes.data(), 3000));  // waits for room that never comes
    stopper.join();
    EXPECT_TRUE(flow.Halted()->load());
    uint8_t buf[10];
    EXPECT_EQ(flow.Read(buf, 10), -1);  // what was in it is not handed out
    EXPECT_FALSE(flow.WaitForHeadStart());
    EXPECT_FALSE(flow.Write(bytes.data(), 1));

    filechannel::ByteFlow taker(1000);
    std::thread stopsTaker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        taker.Stop();
    });
    EXPECT_EQ(taker.Read(buf, 10), -1);  // waits for bytes that never come
    stopsTaker.join();
}

}  // namespace
