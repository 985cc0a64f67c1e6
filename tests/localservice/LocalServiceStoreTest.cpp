// The local service's state folder: an older folder carried over, calls that fail on a full disk
// answered as failed and leaving nothing behind, reads that go on meanwhile, the file channel's
// failure reply, and payloads nobody names removed at the start.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <fstream>

#include "localservice/LocalService.h"
#include "localservice/LocalServiceStore.h"
#include "tests/localservice/StateFolderCalls.h"
#include "tests/support/FileChannelService.h"
#include "tests/support/TestSupport.h"

namespace {
namespace fs = std::filesystem;
using localservice::LocalService;
using namespace statefolder;

using FullDisk = SmallDisk;

TEST_F(FullDisk, WritesFailOneByOneWithoutATraceReadsGoOnAndTheServiceRecovers) {
    LocalService service(0, mnt_ / "state");
    AddPair(service);
    const Reply first = Send(service, "before");
    ASSERT_EQ(first.Code(), "0");

    Fill();
    const QString large(160000, 'A');
    for (int i = 0; i < 2; ++i) {
        const Reply r = Send(service, large);
        EXPECT_EQ(r.status, 500);
        EXPECT_EQ(r.Code(), "-1");  // the wire's service-side failure, which the client shows
    }
    EXPECT_EQ(Post(service, "ServerStatus", {}).Code(), "0");
    EXPECT_EQ(Pending(service), std::vector<QString>{"before"});
    const Reply history =
        Post(service, "GetMessages",
             {{"Usuario", "Ana"}, {"Token", "token-Ana"}, {"Contacto", "Bob"}, {"ID", "-1"}});
    EXPECT_EQ(history.body.value("nmessages").toString(), "1");

    Empty();
    const Reply after = Send(service, "after");
    ASSERT_EQ(after.Code(), "0");
    // The failed calls took no id and left no message to deliver later.
    EXPECT_EQ(after.body.value("ID").toString().toLongLong(),
              first.body.value("ID").toString().toLongLong() + 1);
    EXPECT_EQ(Pending(service), (std::vector<QString>{"before", "after"}));
}

TEST_F(FullDisk, TheFileChannelAnswersAFullDiskAndKeepsNothingOfTheUpload) {
    const fs::path state = mnt_ / "state";
    LocalService service(0, state);
    testsupport::FileChannelService channel(0, service.Store());
    testsupport::InstallFileChannelMethods(service, channel);
    AddPair(service);
    const std::vector<uint8_t> payload = testsupport::PatternBytes(1 << 20, 3);
    const auto ticket = [&] {
        return Post(service, "ReserveSend",
                    {{"User", "Ana"},
                     {"Contact", "Bob"},
                     {"Size", QString::number(payload.size())},
                     {"Token", "token-Ana"},
                     {"Type", "0"},
                     {"FileName", "f.kxp"}})
            .body.value("Token")
            .toString()
            .toStdString();
    };
    const std::string refused = ticket();
    const std::string kept = ticket();
    ASSERT_FALSE(refused.empty());

    Fill();
    EXPECT_EQ(Upload(channel.port(), refused, payload), R"({"CodError":"-1"})");
    EXPECT_EQ(FilesIn(state / "payloads"), 0u);
    EXPECT_TRUE(Pending(service).empty());

    Empty();
    const std::string reply = Upload(channel.port(), kept, payload);
    EXPECT_NE(reply.find("\"ID\""), std::string::npos) << reply;
    EXPECT_EQ(FilesIn(state / "payloads"), 1u);
    EXPECT_EQ(Pending(service), std::vector<QString>{"f.kxp"});

    // A download's ticket is a read: it is handed out on a full disk too.
    const QString id = QString::fromStdString(reply).section('"', 7, 7);
    Fill();
    EXPECT_EQ(Post(service, "ReserveFile", {{"User", "Bob"}, {"Token", "token-Bob"}, {"ID", id}}).Code(), "0")
        << id.toStdString();
}

// A stop between keeping an upload's bytes and its description leaves bytes nobody names.
TEST(LocalServiceStore, TheStartRemovesPayloadsNoKeptFileNames) {
    testsupport::TempDir root;
    const fs::path state = root / "state";
    {
        LocalService service(0, state);
        testsupport::FileChannelService channel(0, service.Store());
        channel.Store(
            testsupport::StoredFile{77, "Ana", "Bob", "kept.bin", testsupport::PatternBytes(1000, 1)});
    }
    for (const char* stray : {"78", "79.part", "upload-x1"})
        std::ofstream(state / "payloads" / stray) << "stray";
    LocalService service(0, state);
    testsupport::FileChannelService channel(0, service.Store());
    EXPECT_EQ(FilesIn(state / "payloads"), 1u);
    const auto kept = channel.Stored(77);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->bytes, testsupport::PatternBytes(1000, 1));
    struct stat st {};
    ASSERT_EQ(::stat((state / "payloads" / "77").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A folder as the service wrote it before its state moved to rows of their own (made by
// fixtures/make_state_v1.py): every account, contact, queued item, message and file is there.
TEST(LocalServiceStore, AnOlderStateFolderIsCarriedOver) {
    testsupport::TempDir root;
    const fs::path state = root / "state";
    fs::copy(fs::path(VELMORANT_LOCALSERVICE_FIXTURES) / "state-v1", state);
    fs::permissions(state, fs::perms::owner_all);
    for (const auto& e : fs::directory_iterator(state))
        fs::permissions(e.path(), fs::perms::owner_read | fs::perms::owner_write);
    std::vector<uint8_t> payload(5000);
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>((i * 7 + 3) % 256);

    LocalService service(0, state);
    testsupport::FileChannelService channel(0, service.Store());
    testsupport::InstallFileChannelMethods(service, channel);

    const auto ana = service.User("ana");
    ASSERT_TRUE(ana);
    EXPECT_EQ(ana->email, "ana@example.test");
    EXPECT_EQ(ana->contacts.at("bob").value("state").toString(), "accepted");
    EXPECT_EQ(ana->contacts.at("cai").value("state").toString(), "requested");
    EXPECT_EQ(ana->notifications.size(), 3u);  // accepted, delivered, read
    const auto bob = service.User("Bob");
    ASSERT_TRUE(bob);
    ASSERT_EQ(bob->messages.size(), 3u);
    EXPECT_EQ(bob->messages[0].value("Content").toString(), "second");
    EXPECT_EQ(bob->messages[2].value("MsgType").toString(), "0");
    const QString fileId = bob->messages[2].value("ID").toString();

    // The passwords and tokens work as before; the histories are found by pair.
    const QString clave = QCryptographicHash::hash("Ana", QCryptographicHash::Sha512).toHex();
    EXPECT_EQ(Post(service, "StartSession",
                   {{"Usuario", "Ana"}, {"Clave", clave}, {"HWID", "h"}, {"Plataforma", "windows"}})
                  .Code(),
              "0");
    const QString bobToken = bob->tokens.front();
    const Reply history = Post(service, "GetMessages",
                               {{"Usuario", "Bob"}, {"Token", bobToken}, {"Contacto", "ana"}, {"ID", "-1"}});
    ASSERT_EQ(history.body.value("nmessages").toString(), "4");
    EXPECT_EQ(history.body.value("3").toObject().value("Status").toString(), "2");  // the first, read
    EXPECT_EQ(Post(service, "UserExists", {{"Usuario", "dora"}}).Code(), "0");
    // The picture as registered.
    const QByteArray picture = QByteArray("\xff\xd8\xff", 3) + QByteArray(64, '\0');
    EXPECT_EQ(Post(service, "GetOwnData", {{"Usuario", "Bob"}, {"Token", bobToken}})
                  .body.value("Imagen")
                  .toString(),
              QString::fromLatin1(picture.toBase64()));

    service.WithState([](localservice::ServiceState& s) {
        EXPECT_EQ(s.invitations.at("dora@example.test"), "Ana");
        EXPECT_EQ(s.validatedEmails.count("eve@example.test"), 1u);
    });
    // The stored file moved out of the database and downloads as it was.
    EXPECT_EQ(FilesIn(state / "payloads"), 1u);
    const auto file = channel.Stored(fileId.toLongLong());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->bytes, payload);
    const Reply reserve =
        Post(service, "ReserveFile", {{"User", "Bob"}, {"Token", bobToken}, {"ID", fileId}});
    EXPECT_EQ(reserve.Code(), "0");
    // New ids follow the kept ones.
    const Reply sent =
        Post(service, "SendMessage",
             {{"Usuario", "Bob"}, {"Token", bobToken}, {"Contacto", "Ana"}, {"Content", "new"}});
    ASSERT_EQ(sent.Code(), "0");
    EXPECT_GT(sent.body.value("ID").toString().toLongLong(), fileId.toLongLong());
}

}  // namespace
