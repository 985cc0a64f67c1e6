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
#include "tests/localservice/TlsProbe.h"
#include "tests/support/FileChannelService.h"
#include "tests/support/TestSupport.h"

namespace {
namespace fs = std::filesystem;
using localservice::LocalService;

struct Reply {
    int status = 0;
    QJsonObject body;
    QString Code() const { return body.value("CodError").toString(); }
};

Reply Post(const LocalService& service, const std::string& method, const QJsonObject& body) {
    const std::string text = QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString();
    tlsprobe::TlsClient client(service.port());
    if (!client.ok() || !client.Send(tlsprobe::PostHead(method, text.size()) + text)) return {};
    std::string replyBody;
    Reply r;
    r.status = client.ReadReply(&replyBody);
    r.body = QJsonDocument::fromJson(QByteArray::fromStdString(replyBody)).object();
    return r;
}

// Two accounts that are each other's contacts, signed in with fixed tokens.
void AddPair(LocalService& service) {
    for (const auto& [name, other] : {std::pair{"Ana", "bob"}, std::pair{"Bob", "ana"}}) {
        localservice::ServiceUser u;
        u.username = name;
        u.email = QString(name).toLower() + "@example.test";
        u.tokens.push_back(QString("token-") + name);
        u.contacts[other] = QJsonObject{{"state", "accepted"}, {"dna", "QUFB"}};
        service.AddUser(u);
    }
}

Reply Send(const LocalService& service, const QString& content) {
    return Post(service, "SendMessage",
                {{"Usuario", "Ana"}, {"Token", "token-Ana"}, {"Contacto", "Bob"}, {"Content", content}});
}

std::vector<QString> Pending(const LocalService& service) {
    const Reply r = Post(service, "GetPendingMessages", {{"Usuario", "Bob"}, {"Token", "token-Bob"}});
    std::vector<QString> out;
    for (int i = 0; i < r.body.value("nmessages").toString().toInt(); ++i)
        out.push_back(r.body.value(QString::number(i)).toObject().value("Content").toString());
    return out;
}

// One upload over the file channel: the reply line that follows the bytes ("" when none came).
std::string Upload(uint16_t port, const std::string& ticket, const std::vector<uint8_t>& bytes) {
    const int fd = tlsprobe::Connect(port);
    if (fd < 0) return {};
    const auto readLine = [fd] {
        std::string line;
        char c;
        while (::recv(fd, &c, 1, 0) == 1 && c != '\n')
            if (c != '\r') line += c;
        return line;
    };
    const std::string header =
        R"({"User":"Ana","Token":")" + ticket + R"(","Resource":"SendMsgFile"})" + "\r\n";
    std::string reply;
    if (::send(fd, header.data(), header.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(header.size()) &&
        readLine().find("\"0\"") != std::string::npos &&
        ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size()))
        reply = readLine();
    ::close(fd);
    return reply;
}

size_t FilesIn(const fs::path& dir) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}

// A small file system of its own (tmpfs, as root), filled up and emptied on demand.
class FullDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        mnt_ = dir_ / "disk";
        fs::create_directories(mnt_);
        if (::mount("tmpfs", mnt_.c_str(), "tmpfs", 0, "size=3m,mode=0700") != 0)
            GTEST_SKIP() << "cannot mount a small file system here";
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_) ::umount2(mnt_.c_str(), MNT_DETACH);
    }
    void Fill() {
        std::ofstream out(mnt_ / "filler", std::ios::binary | std::ios::app);
        const std::string block(4096, 'f');
        while (out.write(block.data(), block.size()) && out.flush()) {
        }
    }
    void Empty() { fs::remove(mnt_ / "filler"); }

    testsupport::TempDir dir_;
    fs::path mnt_;
    bool mounted_ = false;
};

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
