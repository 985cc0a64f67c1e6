// Tdata's file transfers end to end: the reservation through the loopback JSON service, then the
// bytes over the service's channel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QJsonObject>
#include <atomic>
#include <memory>

#include "data/FileChannel.h"
#include "data/FileTransfers.h"
#include "data/Udatamodule.h"
#include "tests/data/TdataTestPeer.h"
#include "tests/support/FileChannelService.h"
#include "tests/support/TestService.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using testsupport::Fault;
using testsupport::FileChannelService;
using testsupport::PatternBytes;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

class FileChannelTdataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::InstallFileChannelMethods(service, channel);
        for (const char* name : {"alice", "bob", "carol"}) {
            testsupport::ServiceUser u;
            u.username = name;
            u.email = QString(name) + "@example.org";
            u.tokens.push_back(QString("token-") + name);
            // File messages go between contacts only: everyone here is everyone's contact.
            for (const char* other : {"alice", "bob", "carol"})
                if (QString(other) != name) u.contacts[other] = QJsonObject{{"state", "accepted"}};
            service.AddUser(u);
        }
        alice = Module("alice");
        bob = Module("bob");
    }

    // channelPort 0: the fixture's channel; limits: short waits, or the defaults.
    std::unique_ptr<Tdata> Module(const QString& name, uint16_t channelPort = 0, bool shortWaits = true) {
        TdataOptions options;
        options.documentsDir = docs.path() / name.toStdString();
        options.service.baseUrl = service.BaseUrl();
        options.service.caFile = service.CaFile().string();
        options.service.totalTimeoutMs = 5000;
        options.fileChannel.host = "127.0.0.1";
        options.fileChannel.port = channelPort != 0 ? channelPort : channel.port();
        if (shortWaits) {
            options.fileChannel.limits.connectTimeoutMs = 2000;
            options.fileChannel.limits.pollSliceMs = 10;
            options.fileChannel.limits.stallLimitMs = 5000;
        }
        auto m = std::make_unique<Tdata>(options);
        TdataTestPeer::User(*m).username = name;
        TdataTestPeer::User(*m).token = "token-" + name;
        return m;
    }

    size_t ReservationsReceived() const {
        return service.ReceivedFor("ReserveSend").size() + service.ReceivedFor("ReserveFile").size();
    }

    testsupport::TestService service;
    FileChannelService channel;
    TempDir docs;
    TempDir files;
    std::unique_ptr<Tdata> alice;
    std::unique_ptr<Tdata> bob;
};

}  // namespace

TEST_F(FileChannelTdataTest, FileTravelsFromSenderToRecipient) {
    for (const size_t size : {size_t{0}, size_t{64001}, size_t{3 * 1024 * 1024}}) {
        SCOPED_TRACE(size);
        const auto payload = PatternBytes(size, static_cast<uint32_t>(size));
        WriteFile(files / "photo.jpg.kxp", payload);
        service.ClearReceived();

        std::atomic<int> percent{-1};
        std::atomic<bool> cancel{false};
        const int32_t id = alice->Files().SendMsgFile("bob", files / "photo.jpg.kxp", &percent, &cancel);
        ASSERT_GT(id, 0);

        const auto reserve = service.ReceivedFor("ReserveSend");
        ASSERT_EQ(reserve.size(), 1u);
        const QJsonObject expected{
            {"User", "alice"},        {"Contact", "bob"}, {"Size", QString::number(size)},
            {"Token", "token-alice"}, {"Type", "0"},      {"FileName", "photo.jpg.kxp"}};
        EXPECT_EQ(reserve[0].json, expected);
        // The service now holds a file message for bob under that id.
        const auto queued = service.User("bob")->messages;
        ASSERT_FALSE(queued.empty());
        EXPECT_EQ(queued.back().value("ID").toString(), QString::number(id));
        EXPECT_EQ(queued.back().value("MsgType").toString(), "0");

        const fs::path dest = files / "received.kxp";
        EXPECT_EQ(bob->Files().GetMsgFile(dest, id, &percent, &cancel), filechannel::DownloadResult::Done);
        EXPECT_TRUE(ReadFile(dest) == payload);
        const auto fetch = service.ReceivedFor("ReserveFile");
        ASSERT_EQ(fetch.size(), 1u);
        EXPECT_EQ(fetch[0].json,
                  (QJsonObject{{"User", "bob"}, {"Token", "token-bob"}, {"ID", QString::number(id)}}));
        fs::remove(dest);
    }
}

TEST_F(FileChannelTdataTest, UnsendableFilesAreRefusedBeforeAnyReservation) {
    fs::create_directory(files / "folder");
    // One byte short of 2 GiB would still travel; 2 GiB itself cannot be told as a 32-bit size.
    {
        WriteFile(files / "huge.bin", {});
        ASSERT_EQ(::truncate((files / "huge.bin").c_str(), int64_t{1} << 31), 0);
    }
    for (const char* name : {"missing.bin", "folder", "huge.bin"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(alice->Files().SendMsgFile("bob", files / name, nullptr, nullptr),
                  filechannel::kUnavailable);
    }
    EXPECT_EQ(ReservationsReceived(), 0u);
    EXPECT_TRUE(channel.Sessions().empty());
}

TEST_F(FileChannelTdataTest, RefusedReservationNeverOpensTheChannel) {
    WriteFile(files / "a.bin", PatternBytes(100));
    const fs::path dest = files / "keep.bin";
    WriteFile(dest, {'k'});

    // A user who is no contact of Alice's (the service refuses: not connected), and a session token
    // it does not accept (no usable grant).
    EXPECT_EQ(alice->Files().SendMsgFile("nobody", files / "a.bin", nullptr, nullptr),
              filechannel::kNotConnected);
    TdataTestPeer::User(*alice).token = "stale";
    EXPECT_EQ(alice->Files().SendMsgFile("bob", files / "a.bin", nullptr, nullptr),
              filechannel::kUnavailable);
    EXPECT_EQ(alice->Files().GetMsgFile(dest, 1, nullptr, nullptr), filechannel::DownloadResult::Unavailable);
    TdataTestPeer::User(*alice).token = "token-alice";

    // A file message that does not exist, and one between other users.
    EXPECT_EQ(alice->Files().GetMsgFile(dest, 4242, nullptr, nullptr),
              filechannel::DownloadResult::Unavailable);
    channel.Store({77, "bob", "carol", "x", {1, 2, 3}});
    EXPECT_EQ(alice->Files().GetMsgFile(dest, 77, nullptr, nullptr),
              filechannel::DownloadResult::Unavailable);

    // A grant without a ticket, and a service that cannot be reached.
    service.InjectFault("ReserveSend", Fault::Raw(200, R"({"CodError":"0"})"));
    service.InjectFault("ReserveFile", Fault::Raw(200, R"({"CodError":0,"Token":17})"));
    EXPECT_EQ(alice->Files().SendMsgFile("bob", files / "a.bin", nullptr, nullptr),
              filechannel::kUnavailable);
    EXPECT_EQ(bob->Files().GetMsgFile(dest, 77, nullptr, nullptr), filechannel::DownloadResult::Unavailable);
    service.InjectFault("*", Fault::Raw(500, "<html>down</html>", "text/html").Times(2));
    EXPECT_EQ(alice->Files().SendMsgFile("bob", files / "a.bin", nullptr, nullptr),
              filechannel::kUnavailable);
    EXPECT_EQ(bob->Files().GetMsgFile(dest, 77, nullptr, nullptr), filechannel::DownloadResult::Unavailable);

    EXPECT_TRUE(channel.Sessions().empty());
    EXPECT_EQ(ReadFile(dest), std::vector<uint8_t>{'k'});
    EXPECT_EQ(testsupport::ListDir(files.path()), (std::vector<std::string>{"a.bin", "keep.bin"}));
}

TEST_F(FileChannelTdataTest, ChannelFailuresAreNeverTakenForAServerId) {
    WriteFile(files / "a.bin", PatternBytes(1000));
    // The first file message id the service gives is a small positive number: a failure reported as
    // 1 would look like one.
    channel.SetFaults({.goAheadJson = "\"-1\""});
    EXPECT_EQ(alice->Files().SendMsgFile("bob", files / "a.bin", nullptr, nullptr),
              filechannel::kUploadFailed);
    channel.SetFaults({.dropAfterBytes = 10});
    EXPECT_EQ(alice->Files().SendMsgFile("bob", files / "a.bin", nullptr, nullptr),
              filechannel::kUploadFailed);
    channel.SetFaults({});

    uint16_t closedPort = 0;
    {
        FileChannelService gone;
        closedPort = gone.port();
    }
    alice = Module("alice", closedPort, false);
    EXPECT_EQ(alice->Files().SendMsgFile("bob", files / "a.bin", nullptr, nullptr),
              filechannel::kUploadFailed);
    channel.Store({5, "bob", "alice", "x", {1, 2, 3}});
    EXPECT_EQ(alice->Files().GetMsgFile(files / "d.bin", 5, nullptr, nullptr),
              filechannel::DownloadResult::Failed);
    EXPECT_FALSE(fs::exists(files / "d.bin"));
    EXPECT_EQ(channel.StoredCount(), 1u);
}
