// One service owns its state folder: a second one refuses it (started beside it or at the same
// moment), a database file deleted or replaced under the service takes no more changes, an upload
// into a folder that became unwritable is answered as failed, and upload tickets nobody uses expire.
#include <gtest/gtest.h>
#include <openssl/ssl.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <QProcess>
#include <QRegularExpression>

#include <atomic>
#include <optional>
#include <thread>

#include "localservice/FileChannelService.h"
#include "localservice/LocalService.h"
#include "localservice/LocalServiceStore.h"
#include "tests/localservice/StateFolderCalls.h"
#include "tests/support/FileChannelService.h"

namespace {
namespace fs = std::filesystem;
using localservice::LocalService;
using namespace statefolder;

TEST(ServiceFolder, ASecondServiceRefusesTheFolderAndTheFirstKeepsItsIds) {
    testsupport::TempDir root;
    const fs::path state = root / "state";
    std::optional<LocalService> first;
    first.emplace(0, state);
    AddPair(*first);
    ASSERT_EQ(Send(*first, "one").Code(), "0");

    try {
        LocalService second(0, state);
        ADD_FAILURE() << "a second service opened the folder";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(state.string()), std::string::npos) << e.what();
    }
    // The first one goes on alone: its ids follow on, nobody else's.
    const Reply two = Send(*first, "two");
    ASSERT_EQ(two.Code(), "0");
    EXPECT_EQ(Pending(*first), (std::vector<QString>{"one", "two"}));

    // Once it stops, the folder is free for the next one.
    first.reset();
    LocalService next(0, state);
    const Reply three = Send(next, "three");
    ASSERT_EQ(three.Code(), "0");
    EXPECT_EQ(three.body.value("ID").toString().toLongLong(),
              two.body.value("ID").toString().toLongLong() + 1);
}

// The program as a person starts it, twice on one folder.
class Started {
  public:
    explicit Started(const fs::path& state) {
        proc_.setProgram(VELMORANT_LOCALSERVICE_PROGRAM);
        proc_.setArguments({"--port", "0", "--state", QString::fromStdString(state.string())});
        proc_.start();
    }
    ~Started() {
        if (proc_.state() != QProcess::NotRunning) {
            proc_.kill();
            proc_.waitForFinished(10000);
        }
    }
    // Waits (within a bound no load reaches) until the program is listening (its port) or has ended (0).
    int ListeningOrEnded() {
        for (int i = 0; i < 600; ++i) {
            while (proc_.canReadLine()) {
                const auto m = QRegularExpression(R"(^listening on https://127\.0\.0\.1:(\d+)/)")
                                   .match(QString::fromUtf8(proc_.readLine()));
                if (m.hasMatch()) return m.captured(1).toInt();
            }
            if (proc_.state() == QProcess::NotRunning) return 0;
            proc_.waitForReadyRead(100);
        }
        return 0;
    }
    bool Ended() { return proc_.state() == QProcess::NotRunning || proc_.waitForFinished(60000); }
    int ExitCode() const { return proc_.exitStatus() == QProcess::NormalExit ? proc_.exitCode() : -1; }
    std::string Errors() { return proc_.readAllStandardError().toStdString(); }

  private:
    QProcess proc_;
};

// Whether the service on port presents a certificate that the CA file verifies.
bool VerifiedBy(int port, const fs::path& caFile) {
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    bool ok = ctx && SSL_CTX_load_verify_locations(ctx, caFile.c_str(), nullptr) == 1;
    const int fd = ok ? tlsprobe::Connect(port) : -1;
    SSL* ssl = fd >= 0 ? SSL_new(ctx) : nullptr;
    if (ssl) {
        SSL_set_verify(ssl, SSL_VERIFY_PEER, nullptr);
        SSL_set_fd(ssl, fd);
    }
    ok = ssl && SSL_connect(ssl) == 1 && SSL_get_verify_result(ssl) == X509_V_OK;
    if (ssl) SSL_free(ssl);
    if (fd >= 0) ::close(fd);
    SSL_CTX_free(ctx);
    return ok;
}

TEST(ServiceFolder, OfTwoProgramsOnOneFolderTheSecondEndsAtOnceNamingIt) {
    testsupport::TempDir root;
    const fs::path state = root / "state";
    Started first(state);
    const int port = first.ListeningOrEnded();
    ASSERT_GT(port, 0) << first.Errors();
    Started second(state);
    ASSERT_TRUE(second.Ended());
    EXPECT_EQ(second.ExitCode(), 1);
    EXPECT_NE(second.Errors().find(state.string()), std::string::npos);
    EXPECT_TRUE(VerifiedBy(port, state / "service-ca.pem"));
}

// Started at the same moment on a folder that does not exist yet: one makes the folder and its CA
// and serves with it, the other refuses.
TEST(ServiceFolder, OfTwoStartedTogetherOnANewFolderOneServesWithTheFoldersCa) {
    testsupport::TempDir root;
    for (int round = 0; round < 3; ++round) {
        const fs::path state = root / ("state" + std::to_string(round));
        Started a(state);
        Started b(state);
        const int portA = a.ListeningOrEnded();
        const int portB = b.ListeningOrEnded();
        ASSERT_TRUE((portA > 0) != (portB > 0)) << "round " << round << ": " << portA << ", " << portB;
        Started& loser = portA > 0 ? b : a;
        ASSERT_TRUE(loser.Ended());
        EXPECT_EQ(loser.ExitCode(), 1);
        EXPECT_NE(loser.Errors().find(state.string()), std::string::npos);
        EXPECT_TRUE(VerifiedBy(portA > 0 ? portA : portB, state / "service-ca.pem")) << "round " << round;
    }
}

TEST(ServiceFolder, ADatabaseDeletedOrReplacedUnderTheServiceTakesNoMoreChanges) {
    const std::pair<const char*, void (*)(const fs::path&)> cases[] = {
        {"deleted", [](const fs::path& db) { fs::remove(db); }},
        {"replaced",
         [](const fs::path& db) {
             testsupport::WriteFile(db.string() + ".new", {});
             fs::rename(db.string() + ".new", db);
         }},
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        testsupport::TempDir root;
        LocalService service(0, root / "state");
        AddPair(service);
        ASSERT_EQ(Send(service, "kept").Code(), "0");

        change(root / "state" / "service.db");
        testing::internal::CaptureStderr();
        const Reply lost = Send(service, "lost");
        const Reply again = Send(service, "lost too");
        const std::string log = testing::internal::GetCapturedStderr();
        // Not acknowledged: the client keeps the message and sends it again later.
        EXPECT_EQ(lost.status, 500);
        EXPECT_EQ(lost.Code(), "-1");
        EXPECT_EQ(again.status, 500);
        EXPECT_NE(log.find("deleted or replaced"), std::string::npos) << log;
        // Reads of what was kept go on.
        EXPECT_EQ(Pending(service), std::vector<QString>{"kept"});
    }
}

// The state folder made unwritable while the service runs: its permissions changed, or, as root
// (whom permissions do not stop), a read-only view of it mounted over it. Open files stay writable.
class UnwritableFolder {
  public:
    explicit UnwritableFolder(const fs::path& dir) : dir_(dir) {
        if (::geteuid() != 0) {
            fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
            made_ = true;
        } else if (::mount(dir_.c_str(), dir_.c_str(), nullptr, MS_BIND, nullptr) == 0) {
            mounted_ = true;
            made_ = ::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
        }
    }
    ~UnwritableFolder() {
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
        if (::geteuid() != 0) fs::permissions(dir_, fs::perms::owner_all);
    }
    bool made() const { return made_; }

  private:
    fs::path dir_;
    bool mounted_ = false;
    bool made_ = false;
};

TEST(ServiceFolder, AnUploadIntoAFolderThatBecameUnwritableIsAnsweredWithTheChannelsFailure) {
    testsupport::TempDir root;
    const fs::path state = root / "state";
    LocalService service(0, state);
    testsupport::FileChannelService channel(0, service.Store());
    testsupport::InstallFileChannelMethods(service, channel);
    AddPair(service);
    const std::vector<uint8_t> payload = testsupport::PatternBytes(64 * 1024, 5);
    const std::string refused = UploadTicket(service, payload.size());
    const std::string kept = UploadTicket(service, payload.size());
    ASSERT_FALSE(refused.empty());
    {
        UnwritableFolder unwritable(state);
        if (!unwritable.made()) GTEST_SKIP() << "cannot make a folder unwritable here";
        EXPECT_EQ(Upload(channel.port(), refused, payload), R"({"CodError":"-1"})");
    }
    const std::string reply = Upload(channel.port(), kept, payload);
    EXPECT_NE(reply.find("\"ID\""), std::string::npos) << reply;
    EXPECT_EQ(Pending(service), std::vector<QString>{"f.kxp"});
}

TEST(FileChannelTickets, ATicketUnusedForTenMinutesIsDroppedWithItsEntry) {
    LocalService service(0);
    testsupport::FileChannelService channel(0);
    testsupport::InstallFileChannelMethods(service, channel);
    AddPair(service);
    std::atomic<int64_t> minutes{0};
    const auto start = std::chrono::steady_clock::now();
    channel.SetTicketClock([&] { return start + std::chrono::minutes(minutes.load()); });
    const std::vector<uint8_t> payload = testsupport::PatternBytes(1000, 2);

    const std::string stale = UploadTicket(service, payload.size());
    minutes = 5;
    const std::string fresh = UploadTicket(service, payload.size());
    EXPECT_EQ(channel.Tickets(), 2u);
    minutes = 10;
    // The next reservation drops the stale one's entry; the fresh one, 5 minutes old, stays.
    const std::string next = UploadTicket(service, payload.size());
    EXPECT_EQ(channel.Tickets(), 2u);
    EXPECT_EQ(Upload(channel.port(), stale, payload), R"({"CodError":"-2"})");
    EXPECT_NE(Upload(channel.port(), fresh, payload).find("\"ID\""), std::string::npos);
    minutes = 20;
    EXPECT_EQ(Upload(channel.port(), next, payload), R"({"CodError":"-2"})");
    EXPECT_EQ(channel.Tickets(), 0u);
}

}  // namespace

namespace {

class BusyDisk : public SmallDisk {
  protected:
    const char* Size() const override { return "48m"; }
};

struct Sender {
    QString from;
    QString to;
    int kept = 0;
    int failed = 0;
};

// Each sender on a kept-open connection of its own, all at once: `count` sends each, or until each
// has seen a failure when untilFailure.
void SendTogether(const LocalService& service, std::vector<Sender>& senders, int count, bool untilFailure) {
    std::vector<std::thread> threads;
    for (Sender& s : senders) {
        threads.emplace_back([&service, &s, count, untilFailure] {
            std::optional<tlsprobe::TlsClient> client;
            for (int i = 0; i < count; ++i) {
                if (!client || !client->ok()) client.emplace(service.port());
                const QJsonObject body = SendBody(s.from, s.to, "m" + QString::number(s.kept + s.failed));
                const std::string text = QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString();
                std::string reply;
                const int status = client->Send(tlsprobe::PostHead("SendMessage", text.size()) + text)
                                       ? client->ReadReply(&reply)
                                       : 0;
                const bool kept = status == 200 && reply.find(R"("CodError":"0")") != std::string::npos;
                kept ? ++s.kept : ++s.failed;
                if (status != 200 || reply.empty()) client.reset();  // a refused call may close it
                if (untilFailure && !kept) break;
            }
        });
    }
    for (std::thread& t : threads) t.join();
}

int HistoryCount(const LocalService& service, const QString& a, const QString& b) {
    const Reply r = Post(service, "GetMessages",
                         {{"Usuario", a}, {"Token", "token-" + a}, {"Contacto", b}, {"ID", "-1"}});
    return r.body.value("nmessages").toString().toInt();
}

// Senders busy on a small disk: the log is checkpointed and restarted as they go (without that it
// fills the disk by itself), the disk fills up, and once room is freed the sends go through again
// without a restart. Every acknowledged send is in the history, and nothing else.
TEST_F(BusyDisk, TheLogStaysSmallUnderLoadAndTheServiceRecoversOnceRoomIsFreed) {
    LocalService service(0, mnt_ / "state");
    std::vector<Sender> senders;
    for (int i = 0; i < 8; ++i) {
        const QString a = "A" + QString::number(i);
        const QString b = "B" + QString::number(i);
        AddPair(service, a, b);
        senders.push_back({a, b});
    }
    SendTogether(service, senders, 1000, false);
    for (const Sender& s : senders) {
        EXPECT_EQ(s.kept, 1000) << s.from.toStdString();
        EXPECT_EQ(s.failed, 0) << s.from.toStdString();
    }

    Fill();
    SendTogether(service, senders, 2000, true);
    int failed = 0;
    for (const Sender& s : senders) failed += s.failed;
    EXPECT_GT(failed, 0);

    Empty();
    for (Sender& s : senders) s.failed = 0;
    SendTogether(service, senders, 300, false);
    for (const Sender& s : senders) {
        EXPECT_EQ(s.failed, 0) << s.from.toStdString();
        EXPECT_EQ(HistoryCount(service, s.from, s.to), s.kept) << s.from.toStdString();
    }
}

}  // namespace
