#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/support/TestSupport.h"
#include "tests/updater/FakeUpdateEndpoint.h"
#include "updater/Updater.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ListDir;
using testsupport::PatternBytes;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;
using updatertest::EndpointScript;
using updatertest::FakeUpdateEndpoint;

std::string OkLines(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += "OK\r\n";
    return s;
}

class Download : public ::testing::Test {
  protected:
    updater::UpdaterSetup SetupFor(uint16_t port) const {
        updater::UpdaterSetup setup;
        setup.port = port;
        setup.exeFolder = dir.path();
        setup.connectTimeout = std::chrono::seconds(5);
        setup.readTimeout = std::chrono::seconds(10);
        return setup;
    }
    int Run(const updater::UpdaterSetup& setup) {
        updater::Tdm dm(setup);
        return updater::DownloadUpdate(dm);
    }
    fs::path updated() const { return dir / "Updated"; }

    TempDir dir;
};

TEST_F(Download, EverySizeArrivesWholeWithOneOkPerChunk) {
    const struct {
        size_t size;
        const char* reply;
        bool paced;
    } cases[] = {
        {0, "{\"Size\":0}\r\n", true},
        {0, "{\"Size\":\"0\"}\n", false},
        {1, "{\"Size\":\"1\"}\r\n", true},
        {1, "{\"Size\":1}\n", false},
        {64000, "{\"Version\":\"2\",\"Size\":64000}\r\n", true},
        {64000, "{\"Size\":\"64000\",\"Version\":2}\r\n", false},
        {64001, "{\"Size\":64001}\r\n", true},
        {64001, "{\"Size\":\"64001\"}\r\n", false},
        {3 * 1024 * 1024 + 17, "{\"Size\":3145745}\r\n", true},
        {3 * 1024 * 1024 + 17, "{\"Size\":\"3145745\"}\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.reply) + (c.paced ? " paced" : " eager"));
        EndpointScript script;
        script.reply = c.reply;
        script.payload = PatternBytes(c.size, static_cast<uint32_t>(c.size) + 7);
        script.paced = c.paced;
        FakeUpdateEndpoint endpoint(script);

        ASSERT_EQ(Run(SetupFor(endpoint.port())), updater::kExitOk);
        EXPECT_EQ(ReadFile(updated() / "kx"), script.payload);
        EXPECT_EQ(ListDir(updated()), std::vector<std::string>{"kx"});
        const size_t chunks = (c.size + 63999) / 64000;
        EXPECT_EQ(endpoint.Received(), FakeUpdateEndpoint::RequestLine() + OkLines(2 + chunks));
    }
}

TEST_F(Download, BytesBeyondSizeAreNotPartOfTheFile) {
    // The extra bytes stay unread, so the closing connection may lose the last "OK" lines on the
    // endpoint's side; only the file is checked here.
    for (const size_t size : {size_t{1}, size_t{64000}, size_t{64001}}) {
        SCOPED_TRACE(size);
        EndpointScript script;
        script.reply = "{\"Size\":" + std::to_string(size) + "}\r\n";
        script.payload = PatternBytes(size, 21);
        script.trailer = PatternBytes(70000, 22);
        script.paced = false;
        FakeUpdateEndpoint endpoint(script);
        ASSERT_EQ(Run(SetupFor(endpoint.port())), updater::kExitOk);
        EXPECT_EQ(ReadFile(updated() / "kx"), script.payload);
        EXPECT_EQ(ListDir(updated()), std::vector<std::string>{"kx"});
    }
}

TEST_F(Download, EarlierContentOfUpdatedIsGone) {
    fs::create_directories(updated() / "old" / "deeper");
    WriteFile(updated() / "kx", PatternBytes(70000, 1));
    WriteFile(updated() / "notes.txt", {'x'});
    WriteFile(updated() / "old" / "deeper" / "f", {'y'});

    EndpointScript script;
    script.reply = "{\"Size\":5}\r\n";
    script.payload = {'h', 'e', 'l', 'l', 'o'};
    FakeUpdateEndpoint endpoint(script);
    ASSERT_EQ(Run(SetupFor(endpoint.port())), updater::kExitOk);
    EXPECT_EQ(ListDir(updated()), std::vector<std::string>{"kx"});
    EXPECT_EQ(ReadFile(updated() / "kx"), script.payload);
}

TEST_F(Download, RefusedConnectionTouchesNothing) {
    EXPECT_EQ(Run(SetupFor(updatertest::ClosedPort())), updater::kExitRefused);
    EXPECT_FALSE(fs::exists(updated()));

    fs::create_directories(updated());
    WriteFile(updated() / "kx", {'o', 'l', 'd'});
    EXPECT_EQ(Run(SetupFor(updatertest::ClosedPort())), updater::kExitRefused);
    EXPECT_EQ(ReadFile(updated() / "kx"), (std::vector<uint8_t>{'o', 'l', 'd'}));
}

TEST_F(Download, UnusableReplyEndsCleanlyAndTouchesNothing) {
    const std::string replies[] = {
        "",              // closed before a line arrived
        "{\"Size\":12",  // closed in the middle of the line
        "not json\r\n",
        "{\"Length\":12}\r\n",
        "{\"Size\":-12}\r\n",
        "{\"Size\":\"12 bytes\"}\r\n",
        "{\"Size\":12.5}\r\n",
        "{\"Size\":4294967308}\r\n",
        "{\"Size\":1073741825}\r\n",
        "{\"Pad\":\"" + std::string(16400, 'a') + "\",\"Size\":12}\r\n",  // longer than a reply may be
    };
    fs::create_directories(updated());
    const std::vector<uint8_t> previous = PatternBytes(1000, 3);
    WriteFile(updated() / "kx", previous);
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply.substr(0, 40));
        EndpointScript script;
        script.reply = reply;
        script.payload = PatternBytes(12, 4);
        script.paced = false;
        FakeUpdateEndpoint endpoint(script);
        EXPECT_EQ(Run(SetupFor(endpoint.port())), updater::kExitDownloadFailed);
        EXPECT_EQ(endpoint.Received(), FakeUpdateEndpoint::RequestLine());  // no "OK" for a bad reply
        EXPECT_EQ(ListDir(updated()), std::vector<std::string>{"kx"});
        EXPECT_EQ(ReadFile(updated() / "kx"), previous);
    }
}

TEST_F(Download, ShortTransferLeavesNoDownload) {
    const struct {
        bool paced;
        size_t sendOnly;
    } cases[] = {{true, 0}, {true, 64000}, {true, 130001}, {false, 1}, {false, 199999}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sendOnly);
        EndpointScript script;
        script.reply = "{\"Size\":200000}\r\n";
        script.payload = PatternBytes(200000, 5);
        script.paced = c.paced;
        script.sendOnly = c.sendOnly;
        FakeUpdateEndpoint endpoint(script);
        EXPECT_EQ(Run(SetupFor(endpoint.port())), updater::kExitDownloadFailed);
        EXPECT_TRUE(ListDir(updated()).empty());  // neither "kx" nor a partial file
    }
}

TEST_F(Download, StalledEndpointEndsWithinTheReadTimeout) {
    const struct {
        const char* name;
        bool beforeReply;
    } cases[] = {{"no reply", true}, {"stops mid-file", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EndpointScript script;
        script.reply = "{\"Size\":200000}\r\n";
        script.payload = PatternBytes(200000, 6);
        script.stallBeforeReply = c.beforeReply;
        script.sendOnly = 70000;
        script.stallAfterSending = true;
        FakeUpdateEndpoint endpoint(script);
        auto setup = SetupFor(endpoint.port());
        setup.readTimeout = std::chrono::milliseconds(300);

        // The endpoint stays silent until it is destroyed: only the read time-out ends the run.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Run(setup), updater::kExitDownloadFailed);
        EXPECT_LT(std::chrono::steady_clock::now() - start, testsupport::LoadProofBound(setup.readTimeout));
        if (fs::exists(updated())) {
            EXPECT_TRUE(ListDir(updated()).empty());
        }
    }
}

// An endpoint that sends a byte now and then is never silent for a whole read time-out, yet a
// reply line and each chunk must arrive within one: the download ends in bounded time.
TEST_F(Download, DrippingEndpointEndsWithinTheReadTimeout) {
    const struct {
        const char* name;
        std::string reply;
    } cases[] = {{"drips the reply line", "{\"Pad\":\"" + std::string(200, 'a') + "\",\"Size\":200000}\r\n"},
                 {"drips the file", "{\"Size\":200000}\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EndpointScript script;
        script.reply = c.reply;
        script.payload = PatternBytes(200000, 8);
        script.paced = false;
        script.dripEveryMs = 10;
        FakeUpdateEndpoint endpoint(script);
        auto setup = SetupFor(endpoint.port());
        setup.readTimeout = std::chrono::milliseconds(500);

        // Dripped whole, the reply and file would take over half an hour.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Run(setup), updater::kExitDownloadFailed);
        EXPECT_LT(std::chrono::steady_clock::now() - start, testsupport::LoadProofBound(setup.readTimeout));
        if (fs::exists(updated())) {
            EXPECT_TRUE(ListDir(updated()).empty());
        }
    }
}

}  // namespace
