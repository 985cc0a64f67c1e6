// The local service with a state folder: what a person registered survives a restart (accounts,
// keys, queues, histories, invitations, files, the CA), the folder and its files are private, and
// the program keeps the command-line contract the run command relies on.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QProcess>
#include <QRegularExpression>

#include "cipher/Ucorezarnith.h"
#include "cipher/Uincompatible.h"
#include "data/Udatamodule.h"
#include "data/UserAccounts.h"
#include "localservice/LocalServiceStore.h"
#include "tests/data/ServiceTestFixture.h"
#include "tests/support/FileChannelService.h"
#include "tests/support/TestService.h"
#include "tests/support/TestSupport.h"

namespace {
namespace fs = std::filesystem;
using localservice::LocalService;
using servicetest::MakeSealedKeys;
using servicetest::SamplePicture;

mode_t Mode(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
}

std::unique_ptr<Tdata> Module(const fs::path& docs, const std::string& url, const fs::path& ca) {
    TdataOptions options;
    options.documentsDir = docs;
    options.service.baseUrl = url;
    options.service.caFile = ca.string();
    options.service.totalTimeoutMs = 5000;
    auto m = std::make_unique<Tdata>(options);
    EXPECT_TRUE(m->OpenDatabase(QString()));
    return m;
}

struct Registered {
    QString name = "Mireia";
    QString email = "mireia@example.test";
    QString password = "clave de la Mireia";
    servicetest::SealedKeys keys;
};

// Registers through the client as a person would: code, validation, registration.
void Register(Tdata& dm, const Registered& r, const std::function<QString()>& lastCode) {
    ASSERT_EQ(dm.Accounts().SendValidationCode(r.email), 0);
    ASSERT_EQ(dm.Accounts().ValidateCode(r.email, lastCode()), 0);
    ASSERT_EQ(dm.Accounts().RegisterUser(r.name, "Mireia Puig", r.email, r.password, SamplePicture(),
                                         r.keys.pub, r.keys.prv, r.keys.dna),
              0);
}

// A first log-in on another machine restores the keys registered before the restart.
void ExpectLogsIn(const fs::path& docs, const std::string& url, const fs::path& ca, const Registered& r) {
    auto dm = Module(docs, url, ca);
    ASSERT_EQ(Tdata::ReplyCode(dm->Accounts().StartSession(r.name.toLower(), r.password)), 0);
    EXPECT_EQ(dm->CurrentUser().username, r.name);
    EXPECT_EQ(dm->CurrentUser().email, r.email);
    EXPECT_EQ(dm->CurrentUser().prv, r.keys.plainPrv);
    EXPECT_EQ(dna::ToBytes(dm->CurrentUser().dna), dna::ToBytes(r.keys.plainDna));
}

TEST(LocalServiceState, RegisteredUserLogsInAfterRestartWithTheSameCa) {
    testsupport::TempDir root;
    const fs::path state = root / "state";
    Registered r;
    r.keys = MakeSealedKeys(r.email, r.password);
    std::vector<uint8_t> caBefore;
    fs::path caFile;
    {
        LocalService service(0, state);
        caFile = service.CaFile();
        caBefore = testsupport::ReadFile(caFile);
        auto dm = Module(root / "docs-a", service.BaseUrl(), caFile);
        Register(*dm, r, [&] { return service.LastCode(r.email); });
    }
    EXPECT_EQ(Mode(state), 0700u);
    for (const char* f : {"service.db", "service-ca.pem", "service-ca-key.pem"})
        EXPECT_EQ(Mode(state / f), 0600u) << f;

    LocalService again(0, state);
    EXPECT_EQ(again.CaFile(), caFile);
    EXPECT_EQ(testsupport::ReadFile(again.CaFile()), caBefore);
    ExpectLogsIn(root / "docs-b", again.BaseUrl(), caFile, r);
    // The account is the same one, not a second registration.
    EXPECT_EQ(again.User(r.name)->email, r.email);
    EXPECT_NE(again.WithState([](localservice::ServiceState& s) { return s.nextUserId; }), 1001);
}

TEST(LocalServiceState, QueuesHistoriesInvitationsAndFilesSurviveAndTakenItemsStayTaken) {
    testsupport::TempDir root;
    const fs::path state = root / "state";
    const std::vector<uint8_t> payload = testsupport::PatternBytes(300000, 7);
    int64_t nextItem = 0;
    {
        LocalService service(0, state);
        testsupport::FileChannelService channel(0, service.Store());
        for (const char* name : {"Ona", "Pau"}) {
            testsupport::ServiceUser u;
            u.username = name;
            u.email = QString(name).toLower() + "@example.test";
            service.AddUser(u);
        }
        service.WithState([](localservice::ServiceState& s) {
            localservice::ServiceUser& ona = *s.FindUser("ona");
            for (int i = 0; i < 3; ++i) {
                const QJsonObject m{{"ID", QString::number(s.nextItemId)},
                                    {"Content", QString("m%1").arg(i)}};
                s.chatMessages[s.nextItemId++] = m;
                ona.messages.push_back(m);
            }
            ona.notifications.push_back(
                QJsonObject{{"ID", static_cast<qint64>(s.nextItemId++)}, {"Type", "5"}});
            ona.contacts["pau"] = QJsonObject{{"state", "accepted"}, {"dna", "ZG5h"}};
            s.IssueToken(ona);
            s.invitations["x@example.test"] = "Ona";
        });
        channel.Store(testsupport::StoredFile{77, "Pau", "Ona", "photo.bmp", payload});
        // Taken items and a status change after the first save are kept as such.
        service.WithState([&](localservice::ServiceState& s) {
            s.FindUser("ona")->messages.pop_front();
            s.chatMessages.begin()->second["Status"] = "2";
            nextItem = s.nextItemId;
        });
    }
    LocalService again(0, state);
    testsupport::FileChannelService channel(0, again.Store());
    const auto ona = again.User("Ona");
    ASSERT_TRUE(ona);
    ASSERT_EQ(ona->messages.size(), 2u);
    EXPECT_EQ(ona->messages[0].value("Content").toString(), "m1");
    EXPECT_EQ(ona->messages[1].value("Content").toString(), "m2");
    ASSERT_EQ(ona->notifications.size(), 1u);
    EXPECT_TRUE(ona->notifications[0].value("ID").isDouble());  // kept as sent
    EXPECT_EQ(ona->contacts.at("pau").value("state").toString(), "accepted");
    EXPECT_EQ(ona->tokens.size(), 1u);
    again.WithState([&](localservice::ServiceState& s) {
        EXPECT_EQ(s.nextItemId, nextItem);
        ASSERT_EQ(s.chatMessages.size(), 3u);
        EXPECT_EQ(s.chatMessages.begin()->second.value("Status").toString(), "2");
        EXPECT_EQ(s.invitations.at("x@example.test"), "Ona");
    });
    const auto file = channel.Stored(77);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->bytes, payload);
    EXPECT_EQ(file->fileName, "photo.bmp");
}

TEST(LocalServiceState, RefusesAFolderThatIsALinkOrAHalfMissingCa) {
    testsupport::TempDir root;
    fs::create_directory(root / "real");
    fs::create_directory_symlink(root / "real", root / "link");
    EXPECT_THROW(LocalService(0, root / "link"), std::runtime_error);

    { LocalService first(0, root / "state"); }
    fs::remove(root / "state" / "service-ca-key.pem");
    EXPECT_THROW(LocalService(0, root / "state"), std::runtime_error);
}

// The program as the run command starts it: the ready line, the printed codes, SIGTERM, a restart.
class Program {
  public:
    Program(const fs::path& state, const fs::path& caOut) {
        proc_.setProgram(VELMORANT_LOCALSERVICE_PROGRAM);
        proc_.setArguments({"--port", "0", "--state", QString::fromStdString(state.string()), "--ca-out",
                            QString::fromStdString(caOut.string())});
        proc_.start();
        EXPECT_TRUE(proc_.waitForStarted(5000));
        const QRegularExpressionMatch m = WaitFor(
            QRegularExpression(R"(^listening on (https://127\.0\.0\.1:\d+/), file channel on port \d+$)"));
        url = m.captured(1).toStdString();
    }
    ~Program() {
        if (proc_.state() != QProcess::NotRunning) {
            proc_.kill();
            proc_.waitForFinished(5000);
        }
    }
    QRegularExpressionMatch WaitFor(const QRegularExpression& re) {
        for (int i = 0; i < 100; ++i) {
            while (proc_.canReadLine()) {
                const QString line = QString::fromUtf8(proc_.readLine()).trimmed();
                const auto m = re.match(line);
                if (m.hasMatch()) return m;
            }
            proc_.waitForReadyRead(100);
        }
        ADD_FAILURE() << "no line matching " << re.pattern().toStdString()
                      << "; stderr: " << proc_.readAllStandardError().toStdString();
        return {};
    }
    int Stop() {
        // A pid of 0 (the program not running) would signal our whole process group.
        const auto pid = static_cast<pid_t>(proc_.processId());
        if (pid <= 0) {
            ADD_FAILURE() << "the local service is not running";
            return -1;
        }
        ::kill(pid, SIGTERM);
        EXPECT_TRUE(proc_.waitForFinished(10000));
        return proc_.exitStatus() == QProcess::NormalExit ? proc_.exitCode() : -1;
    }
    std::string url;

  private:
    QProcess proc_;
};

TEST(LocalServiceProgram, PrintsCodesAndKeepsAccountsAcrossARestart) {
    testsupport::TempDir root;
    Registered r;
    r.keys = MakeSealedKeys(r.email, r.password);
    const fs::path ca = root / "ca.pem";
    {
        Program program(root / "state", ca);
        auto dm = Module(root / "docs-a", program.url, ca);
        Register(*dm, r, [&] {
            const auto m = program.WaitFor(QRegularExpression("^validation code for (\\S+): (\\d{6})$"));
            EXPECT_EQ(m.captured(1), r.email);
            return m.captured(2);
        });
        EXPECT_EQ(program.Stop(), 0);
    }
    const auto caBefore = testsupport::ReadFile(ca);
    Program program(root / "state", ca);
    EXPECT_EQ(testsupport::ReadFile(ca), caBefore);
    ExpectLogsIn(root / "docs-b", program.url, ca, r);
    EXPECT_EQ(program.Stop(), 0);
}

}  // namespace
