// The file channel's TCP exchanges against the loopback service's channel, with tickets issued
// directly by the channel (the reservation through the JSON service is covered with Tdata).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <atomic>
#include <chrono>
#include <thread>

#include "data/FileChannel.h"
#include "platform/FileIo.h"
#include "tests/support/FileChannelService.h"
#include "tests/support/LoopbackEndpoint.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using testsupport::ChannelSession;
using testsupport::FileChannelService;
using testsupport::PatternBytes;
using testsupport::ReadFile;
using testsupport::StoredFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

using Clock = std::chrono::steady_clock;
using filechannel::DownloadResult;

using testsupport::MsSince;

class FileChannelTest : public ::testing::Test {
  protected:
    filechannel::Endpoint Endpoint(int stallLimitMs = 5000) const {
        return testsupport::LoopbackEndpoint(channel.port(), stallLimitMs);
    }

    // Uploads the file at path under a fresh ticket for file message id.
    int Upload(const fs::path& path, int64_t id, const filechannel::Endpoint& e,
               std::atomic<int>* percent = nullptr, const std::atomic<bool>* cancel = nullptr,
               int64_t declared = -1) {
        platform::FileHandle fd(platform::OpenByMode(path, "rb"));
        EXPECT_TRUE(fd.valid());
        const int64_t length = declared >= 0 ? declared : static_cast<int64_t>(fs::file_size(path));
        const std::string ticket = channel.TicketForUpload("alice", "bob", length, "f.kxp", id);
        return filechannel::Upload(e, "alice", QString::fromStdString(ticket), fd.get(), length, percent,
                                   cancel);
    }

    // Stores bytes as file message id and downloads it into dest.
    DownloadResult Download(const std::vector<uint8_t>& bytes, int64_t id, const fs::path& dest,
                            const filechannel::Endpoint& e, std::atomic<int>* percent = nullptr,
                            const std::atomic<bool>* cancel = nullptr) {
        channel.Store(StoredFile{id, "bob", "alice", "f.kxp", bytes});
        const auto ticket = channel.TicketForDownload("alice", id);
        EXPECT_TRUE(ticket.has_value());
        return filechannel::Download(e, "alice", QString::fromStdString(ticket.value_or("")), dest, percent,
                                     cancel);
    }

    ChannelSession LastSession() {
        EXPECT_TRUE(channel.WaitSessions(++sessionsSeen, 5000));
        const auto all = channel.Sessions();
        return all.empty() ? ChannelSession{} : all.back();
    }

    // Sets cancel 100 ms after ready() first holds (waiting at most 5 s), and notes when.
    template <class Ready>
    std::thread CancelWhen(std::atomic<bool>& cancel, Clock::time_point& when, Ready ready) {
        return std::thread([&cancel, &when, ready] {
            const auto t0 = Clock::now();
            while (!ready() && MsSince(t0) < 5000) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            when = Clock::now();
            cancel = true;
        });
    }

    TempDir dir;
    FileChannelService channel;
    size_t sessionsSeen = 0;
};

}  // namespace

TEST(FileChannelLine, SerialisesFlatObjectsAsSevenBitAscii) {
    struct Case {
        QString value;
        std::string json;
    };
    const Case cases[] = {
        {"plain text 123", R"("plain text 123")"},
        {"q\"b\\s/", R"("q\"b\\s\/")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {QString(QChar(1)) + QChar(31) + QChar(127), "\"\\u0001\\u001f\x7f\""},
        {QString::fromUtf8("ñ€"), R"("\u00f1\u20ac")"},
        {QString::fromUtf8("😀"), R"("\ud83d\ude00")"},
        {"", R"("")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(filechannel::ChannelLine({{"k", c.value}}), "{\"k\":" + c.json + "}");
    }
    // Keys keep the order they were given in, and the line parses back to the same values.
    const std::string line = filechannel::ChannelLine(
        {{"Resource", "GetMsgFile"}, {"User", QString::fromUtf8("jörg")}, {"Token", "a/b\"c"}});
    EXPECT_EQ(line, R"({"Resource":"GetMsgFile","User":"j\u00f6rg","Token":"a\/b\"c"})");
    const auto back = filechannel::ParseReplyLine(line);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->value("User").toString(), QString::fromUtf8("jörg"));
    EXPECT_EQ(back->value("Token").toString(), "a/b\"c");
}

TEST(FileChannelLine, ReadsOnlyInt32Decimals) {
    const std::pair<QJsonValue, std::optional<int32_t>> cases[] = {
        {QJsonValue("0"), 0},
        {QJsonValue("2147483647"), INT32_MAX},
        {QJsonValue("-2147483648"), INT32_MIN},
        {QJsonValue("2147483648"), std::nullopt},
        {QJsonValue("99999999999999999999"), std::nullopt},
        {QJsonValue("12abc"), std::nullopt},
        {QJsonValue("+5"), std::nullopt},
        {QJsonValue(" 5"), std::nullopt},
        {QJsonValue(""), std::nullopt},
        {QJsonValue("-"), std::nullopt},
        {QJsonValue(42), 42},
        {QJsonValue(1.5), std::nullopt},
        {QJsonValue(1e12), std::nullopt},
        {QJsonValue(), std::nullopt},
        {QJsonValue(true), std::nullopt},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString());
        EXPECT_EQ(filechannel::ReadInt32(value), expected);
    }
    EXPECT_FALSE(filechannel::ParseReplyLine("[1,2]").has_value());
    EXPECT_FALSE(filechannel::ParseReplyLine("not json").has_value());
    EXPECT_FALSE(filechannel::ParseReplyLine("").has_value());
}

TEST_F(FileChannelTest, SizesRoundTripByteIdentically) {
    const size_t sizes[] = {0, 1, 64000, 64001, 5 * 1024 * 1024 + 3};
    int64_t id = 1;  // 1 is a real server id here: no failure may look like it
    for (const size_t size : sizes) {
        SCOPED_TRACE(size);
        const auto payload = PatternBytes(size, static_cast<uint32_t>(size + 1));
        WriteFile(dir / "up.bin", payload);

        std::atomic<int> percent{-1};
        EXPECT_EQ(Upload(dir / "up.bin", id, Endpoint(), &percent), id);
        const ChannelSession up = LastSession();
        const std::string head = R"({"User":"alice","Token":")", tail = R"(","Resource":"SendMsgFile"})";
        EXPECT_EQ(up.header.size(), head.size() + 32 + tail.size()) << up.header;
        EXPECT_EQ(up.header.rfind(head, 0), 0u) << up.header;
        EXPECT_TRUE(up.header.ends_with(tail)) << up.header;
        EXPECT_TRUE(up.completed);
        EXPECT_EQ(up.linesAfter, std::vector<std::string>{"OK"});
        const auto stored = channel.Stored(id);
        ASSERT_TRUE(stored.has_value());
        EXPECT_TRUE(stored->bytes == payload);
        // Written before each chunk: a single chunk reports 0, never 100.
        const int lastUp = size == 0 ? -1 : static_cast<int>((size - (size - 1) % 64000 - 1) * 100 / size);
        EXPECT_EQ(percent.load(), lastUp);

        percent = -1;
        const fs::path dest = dir / "down.bin";
        const auto ticket = channel.TicketForDownload("alice", id);
        ASSERT_TRUE(ticket.has_value());
        EXPECT_EQ(filechannel::Download(Endpoint(), "alice", QString::fromStdString(*ticket), dest, &percent,
                                        nullptr),
                  DownloadResult::Done);
        EXPECT_TRUE(ReadFile(dest) == payload);
        EXPECT_EQ(percent.load(), lastUp);
        const ChannelSession down = LastSession();
        EXPECT_EQ(down.header.rfind("{\"Resource\":\"GetMsgFile\",\"User\":\"alice\",\"Token\":\"", 0), 0u);
        EXPECT_EQ(down.linesAfter, std::vector<std::string>{"OK"});
        EXPECT_EQ(testsupport::ListDir(dir.path()), (std::vector<std::string>{"down.bin", "up.bin"}));

        // The same bytes into a file the caller holds open.
        const auto again = channel.TicketForDownload("alice", id);
        ASSERT_TRUE(again.has_value());
        {
            const platform::FileHandle into(
                ::open((dir / "into.bin").c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
            ASSERT_TRUE(into.valid());
            EXPECT_EQ(filechannel::DownloadInto(Endpoint(), "alice", QString::fromStdString(*again),
                                                into.get(), nullptr, nullptr),
                      DownloadResult::Done);
        }
        EXPECT_TRUE(ReadFile(dir / "into.bin") == payload);
        EXPECT_EQ(LastSession().linesAfter, std::vector<std::string>{"OK"});
        fs::remove(dir / "into.bin");
        ++id;
    }
}

TEST_F(FileChannelTest, DownloadReplacesExistingDestinationOnlyWhenComplete) {
    const fs::path dest = dir / "file.bin";
    WriteFile(dest, {'o', 'l', 'd'});
    const auto payload = PatternBytes(200000, 3);
    EXPECT_EQ(Download(payload, 7, dest, Endpoint()), DownloadResult::Done);
    EXPECT_TRUE(ReadFile(dest) == payload);

    WriteFile(dest, {'o', 'l', 'd'});
    channel.SetFaults({.dropAfterBytes = 100000});
    EXPECT_EQ(Download(payload, 8, dest, Endpoint()), DownloadResult::Failed);
    EXPECT_EQ(ReadFile(dest), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(testsupport::ListDir(dir.path()), std::vector<std::string>{"file.bin"});
}

TEST_F(FileChannelTest, RefusedGoAheadSendsNoBytesButClosesWithOk) {
    WriteFile(dir / "up.bin", PatternBytes(1000));
    for (const char* code : {"\"-5\"", "\"1\"", "\"abc\"", "null"}) {
        SCOPED_TRACE(code);
        channel.SetFaults({.goAheadJson = code});
        EXPECT_EQ(Upload(dir / "up.bin", 1, Endpoint()), filechannel::kUploadFailed);
        const ChannelSession s = LastSession();
        EXPECT_EQ(s.linesAfter, std::vector<std::string>{"OK"});
    }
    EXPECT_EQ(channel.StoredCount(), 0u);
}

TEST_F(FileChannelTest, RefusedOrReusedTicketFails) {
    WriteFile(dir / "up.bin", PatternBytes(1000));
    channel.SetFaults({.refuseTicket = true});
    EXPECT_EQ(Upload(dir / "up.bin", 1, Endpoint()), filechannel::kUploadFailed);
    EXPECT_EQ(Download(PatternBytes(10), 2, dir / "d.bin", Endpoint()), DownloadResult::Failed);
    channel.SetFaults({});

    // A ticket works once.
    const auto ticket = QString::fromStdString(*channel.TicketForDownload("alice", 2));
    EXPECT_EQ(filechannel::Download(Endpoint(), "alice", ticket, dir / "d.bin", nullptr, nullptr),
              DownloadResult::Done);
    EXPECT_EQ(filechannel::Download(Endpoint(), "alice", ticket, dir / "e.bin", nullptr, nullptr),
              DownloadResult::Failed);
    EXPECT_FALSE(fs::exists(dir / "e.bin"));
}

TEST_F(FileChannelTest, UnusableReplyLinesFailTheUpload) {
    WriteFile(dir / "up.bin", PatternBytes(70000));
    // The final line must carry a positive id; nothing else may pass for one.
    for (const char* id : {"\"0\"", "\"-7\"", "\"abc\"", "\"99999999999\"", "null"}) {
        SCOPED_TRACE(id);
        channel.SetFaults({.idJson = id});
        EXPECT_EQ(Upload(dir / "up.bin", 5, Endpoint()), filechannel::kUploadFailed);
    }
    for (const char* line : {"garbage", "[\"CodError\",\"0\"]", "", "{\"CodError\":\"0\""}) {
        SCOPED_TRACE(line);
        channel.SetFaults({.replyLine = line});
        EXPECT_EQ(Upload(dir / "up.bin", 6, Endpoint()), filechannel::kUploadFailed);
        EXPECT_EQ(Download(PatternBytes(10), 9, dir / "d.bin", Endpoint()), DownloadResult::Failed);
        EXPECT_FALSE(fs::exists(dir / "d.bin"));
    }
}

TEST_F(FileChannelTest, BadSizeIsRefusedWithoutTouchingTheDestination) {
    const fs::path dest = dir / "keep.bin";
    WriteFile(dest, {'k', 'e', 'e', 'p'});
    for (const char* size : {"\"-1\"", "\"-2147483648\"", "\"2147483648\"", "\"99999999999999999999\"",
                             "\"abc\"", "\"12abc\"", "\"\"", "\"+5\"", "1.5", "null", "{}"}) {
        SCOPED_TRACE(size);
        channel.SetFaults({.sizeJson = size});
        EXPECT_EQ(Download(PatternBytes(5), 3, dest, Endpoint()), DownloadResult::Failed);
        EXPECT_EQ(ReadFile(dest), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
        // No "OK": the client leaves before the bytes.
        EXPECT_TRUE(LastSession().linesAfter.empty());
    }
    EXPECT_EQ(testsupport::ListDir(dir.path()), std::vector<std::string>{"keep.bin"});

    // A JSON number is read as well as a decimal text.
    channel.SetFaults({.sizeJson = "5"});
    EXPECT_EQ(Download(PatternBytes(5), 4, dest, Endpoint()), DownloadResult::Done);
    EXPECT_EQ(ReadFile(dest), PatternBytes(5));
}

TEST_F(FileChannelTest, PeerDroppingMidTransferFails) {
    const auto payload = PatternBytes(300000);
    WriteFile(dir / "up.bin", payload);
    channel.SetFaults({.dropAfterBytes = 100000});
    EXPECT_EQ(Upload(dir / "up.bin", 1, Endpoint()), filechannel::kUploadFailed);
    EXPECT_EQ(channel.StoredCount(), 0u);
    EXPECT_EQ(Download(payload, 2, dir / "down.bin", Endpoint()), DownloadResult::Failed);
    EXPECT_FALSE(fs::exists(dir / "down.bin"));
    EXPECT_EQ(testsupport::ListDir(dir.path()), std::vector<std::string>{"up.bin"});
}

// An upload cut short among its bytes leaves without its closing "OK", which the service would read
// as payload: four bytes short, it would complete the file with them.
TEST_F(FileChannelTest, FileShorterThanReservedFails) {
    // A whole first step of bytes goes before the file runs out.
    constexpr int64_t kHave = int64_t{1} << 20;
    WriteFile(dir / "up.bin", PatternBytes(kHave));
    for (const int64_t declared : {kHave + 5000, kHave + 4}) {
        SCOPED_TRACE(declared);
        EXPECT_EQ(Upload(dir / "up.bin", declared, Endpoint(), nullptr, nullptr, declared),
                  filechannel::kUploadFailed);
        const ChannelSession s = LastSession();
        EXPECT_EQ(s.payloadBytes, static_cast<uint64_t>(kHave));
        EXPECT_FALSE(s.completed);
        EXPECT_EQ(channel.StoredCount(), 0u);
    }
}

// Once the last byte has gone the service keeps the file and hands it on whatever the sender does:
// a cancel that comes while its answer is awaited still gets the file message's id, so the sender
// is never told "cancelled" for a file its contact receives.
TEST_F(FileChannelTest, CancelAfterTheLastByteStillGetsTheId) {
    WriteFile(dir / "up.bin", PatternBytes(300000, 9));
    std::atomic<bool> cancel{false};
    // The service has stored the file and waits, before its answer, until the sender has cancelled
    // and the cancel has had time to be seen.
    channel.SetOnStored([&cancel](const StoredFile&) {
        cancel = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    });
    std::atomic<int> percent{-1};
    EXPECT_EQ(Upload(dir / "up.bin", 41, Endpoint(), &percent, &cancel), 41);
    EXPECT_TRUE(cancel.load());
    const ChannelSession s = LastSession();
    EXPECT_TRUE(s.completed);
    EXPECT_EQ(s.linesAfter, std::vector<std::string>{"OK"});
    EXPECT_EQ(channel.StoredCount(), 1u);
    channel.SetOnStored({});

    // An answer without a usable id after such a cancel is a failed upload, not a cancel: whether
    // the file went is then not known.
    channel.SetOnStored([&cancel](const StoredFile&) { cancel = true; });
    channel.SetFaults({.idJson = "\"0\""});
    cancel = false;
    EXPECT_EQ(Upload(dir / "up.bin", 42, Endpoint(), nullptr, &cancel), filechannel::kUploadFailed);
}

TEST_F(FileChannelTest, NoListenerFailsBothWays) {
    uint16_t closedPort = 0;
    {
        FileChannelService other;
        closedPort = other.port();
    }
    filechannel::Endpoint e = Endpoint();
    e.port = closedPort;
    WriteFile(dir / "up.bin", PatternBytes(10));
    std::atomic<int> percent{-1};
    platform::FileHandle fd(platform::OpenByMode(dir / "up.bin", "rb"));
    EXPECT_EQ(filechannel::Upload(e, "alice", "t", fd.get(), 10, &percent, nullptr),
              filechannel::kUploadFailed);
    EXPECT_EQ(filechannel::Download(e, "alice", "t", dir / "d.bin", &percent, nullptr),
              DownloadResult::Failed);
    EXPECT_EQ(percent.load(), -1);
    EXPECT_FALSE(fs::exists(dir / "d.bin"));
}

TEST_F(FileChannelTest, UnwritableDestinationIsRefusedBeforeTheBytes) {
    fs::create_directory(dir / "adir");
    EXPECT_EQ(Download(PatternBytes(10), 1, dir / "adir", Endpoint()), DownloadResult::DestinationRefused);
    EXPECT_TRUE(LastSession().linesAfter.empty());
    EXPECT_EQ(Download(PatternBytes(10), 2, dir / "missing" / "d.bin", Endpoint()),
              DownloadResult::DestinationRefused);
    EXPECT_TRUE(LastSession().linesAfter.empty());
    EXPECT_TRUE(fs::is_directory(dir / "adir"));
}

// Cancels at each point of the exchange, with a peer that has gone quiet so that only the cancel
// can end the wait (the stall limit is far away).
TEST_F(FileChannelTest, CancelEndsEachPhaseWithItsCode) {
    const auto payload = PatternBytes(8 * 1024 * 1024);
    WriteFile(dir / "up.bin", payload);
    const fs::path dest = dir / "down.bin";
    struct Case {
        const char* name;
        FileChannelService::Faults faults;
        bool inBytes;  // cancel once the first chunk has begun, else once the header has arrived
        int upload;
        DownloadResult download;
    };
    const Case cases[] = {
        {"awaiting the reply to the header",
         {.silentAfterHeader = true},
         false,
         filechannel::kCancelled,
         DownloadResult::DestinationRefused},
        {"during the bytes",
         {.silentAfterBytes = 100000},
         true,
         filechannel::kCancelled,
         DownloadResult::Cancelled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        channel.SetFaults(c.faults);
        for (const bool upload : {true, false}) {
            std::atomic<bool> cancel{false};
            std::atomic<int> percent{-1};
            Clock::time_point cancelledAt;
            const size_t headers = channel.HeadersReceived();
            std::thread t = CancelWhen(cancel, cancelledAt, [&, inBytes = c.inBytes] {
                return inBytes ? percent.load() >= 0 : channel.HeadersReceived() > headers;
            });
            int sent = 0;
            DownloadResult received = DownloadResult::Done;
            const filechannel::Endpoint e = Endpoint(60000);
            if (upload)
                sent = Upload(dir / "up.bin", 1, e, &percent, &cancel);
            else
                received = Download(payload, 2, dest, e, &percent, &cancel);
            const auto returned = Clock::now();
            t.join();
            if (upload)
                EXPECT_EQ(sent, c.upload) << "upload";
            else
                EXPECT_EQ(received, c.download) << "download";
            // The status says the cancel ended the wait, not the minute's stall limit; the cancel is
            // looked at every poll slice.
            EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(returned - cancelledAt).count(),
                      testsupport::LoadProofBoundMs(e.limits.pollSliceMs));
            EXPECT_FALSE(fs::exists(dest));
        }
    }
    EXPECT_EQ(channel.StoredCount(), 1u);  // only the one stored for the download

    // A cancel already set when the connection is made stops before the header.
    channel.SetFaults({});
    std::atomic<bool> cancel{true};
    EXPECT_EQ(Upload(dir / "up.bin", 3, Endpoint(), nullptr, &cancel), filechannel::kUploadFailed);
    EXPECT_EQ(Download(payload, 4, dest, Endpoint(), nullptr, &cancel), DownloadResult::Failed);
    EXPECT_FALSE(fs::exists(dest));
}

TEST_F(FileChannelTest, SilentPeerIsCutOffInBoundedTime) {
    const auto payload = PatternBytes(4 * 1024 * 1024);
    WriteFile(dir / "up.bin", payload);
    const FileChannelService::Faults faults[] = {{.silentAfterHeader = true}, {.silentAfterBytes = 64000}};
    for (const auto& f : faults) {
        channel.SetFaults(f);
        for (const bool upload : {true, false}) {
            SCOPED_TRACE(upload);
            const auto t0 = Clock::now();
            if (upload)
                EXPECT_EQ(Upload(dir / "up.bin", 1, Endpoint(300)), filechannel::kUploadFailed);
            else
                EXPECT_EQ(Download(payload, 2, dir / "down.bin", Endpoint(300)), DownloadResult::Failed);
            // The peer stays silent for a minute: the 300 ms stall limit ended the transfer.
            EXPECT_LT(MsSince(t0), testsupport::LoadProofBoundMs(300));
            EXPECT_FALSE(fs::exists(dir / "down.bin"));
        }
    }
}

// A peer that keeps moving a little (a byte now and then, or a slow trickle) never trips the stall
// limit, which restarts on every byte; the transfer's own bounds end it. Small limits here, a stall
// limit far away.
TEST_F(FileChannelTest, SlowPeerIsCutOffByTheTransferBounds) {
    const auto payload = PatternBytes(8 * 1024 * 1024, 3);
    WriteFile(dir / "up.bin", payload);
    filechannel::Endpoint e = Endpoint(5000);
    e.transfer.lineLimitMs = 1500;
    e.transfer.rateWindowMs = 1000;
    e.transfer.minWindowBytes = 16000;

    // The same bounds let a healthy transfer through.
    EXPECT_GT(Upload(dir / "up.bin", 1, e), 0);
    EXPECT_EQ(Download(payload, 2, dir / "ok.bin", e), DownloadResult::Done);
    EXPECT_EQ(ReadFile(dir / "ok.bin"), payload);
    // So does a slow one that keeps to the rate, though its bytes take several windows: the rate
    // is seen as they arrive, not per read.
    {
        const auto small = PatternBytes(150000, 5);
        channel.SetFaults({.dripAfterBytes = 0, .dripBytes = 8000, .dripIntervalMs = 100});
        EXPECT_EQ(Download(small, 5, dir / "slow.bin", e), DownloadResult::Done);
        EXPECT_EQ(ReadFile(dir / "slow.bin"), small);
        channel.SetFaults({});
    }

    struct Case {
        const char* what;
        FileChannelService::Faults faults;
    };
    const Case cases[] = {
        {"one byte every 50 ms", {.dripAfterBytes = 64000, .dripBytes = 1, .dripIntervalMs = 50}},
        {"a trickle of 1,000 bytes every 100 ms",
         {.dripAfterBytes = 0, .dripBytes = 1000, .dripIntervalMs = 100}},
        {"a reply line one byte every 150 ms", {.dripIntervalMs = 150, .dripFirstLine = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        channel.SetFaults(c.faults);
        for (const bool upload : {true, false}) {
            SCOPED_TRACE(upload ? "upload" : "download");
            const auto t0 = Clock::now();
            if (upload)
                EXPECT_EQ(Upload(dir / "up.bin", 3, e), filechannel::kUploadFailed);
            else
                EXPECT_EQ(Download(payload, 4, dir / "down.bin", e), DownloadResult::Failed);
            // Dripped whole, the file would take hours.
            EXPECT_LT(MsSince(t0), testsupport::LoadProofBoundMs(e.transfer.lineLimitMs));
            EXPECT_FALSE(fs::exists(dir / "down.bin"));
        }
    }
}
