// The local service's rules for what users may do to each other and how hard they may guess: log-in by
// user name or e-mail address, limits on wrong codes and passwords, file messages and pictures only
// between contacts, and a file channel whose session threads stay bounded under many connections.
#include <unistd.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "data/UserAccounts.h"
#include "tests/data/ServiceTestFixture.h"
#include "tests/localservice/TlsProbe.h"
#include "tests/support/FileChannelService.h"

namespace servicetest {
namespace {

class RulesTest : public ServiceTest {
  protected:
    QJsonObject StartSessionRaw(const QString& user, const QString& password) {
        return dm->PostJson(QJsonObject{{"Usuario", user},
                                        {"Clave", UserAccounts::PasswordDigest(password)},
                                        {"HWID", "machine"},
                                        {"Plataforma", "windows"}},
                            "StartSession");
    }
    void SetContactState(const QString& user, const QString& other, const QString& state) {
        service.WithState([&](testsupport::ServiceState& s) {
            s.FindUser(user)->contacts[other.toLower()] = QJsonObject{{"state", state}, {"dna", "AAAA"}};
        });
    }
    int SpellingsFound() {
        int rows = 0;
        for (const char* name : {"quim", "quim@example.test", "QUIM@EXAMPLE.TEST"})
            rows += dm->Accounts().IsUserInDb(name) ? 1 : 0;
        return rows;
    }
};

TEST_F(RulesTest, ALogInByEmailFindsTheSameAccountOnlineAndOffline) {
    const Account quim = SeedAccount("Quim", "quim@example.test", "clave-quim-1");
    // The first log-in on this machine by address restores the account under its user name.
    ASSERT_EQ(Tdata::ReplyCode(dm->Accounts().StartSession("Quim@Example.test", quim.password)), 0);
    ASSERT_TRUE(dm->Accounts().LoadUserFromDb("Quim@Example.test", quim.password));
    EXPECT_EQ(dm->CurrentUser().username, "Quim");
    EXPECT_EQ(SpellingsFound(), 3) << "every spelling finds the row";

    // Later log-ins by name and by address use that one row and keep its token current.
    for (const char* typed : {"quim", "quim@example.test"}) {
        dm.reset();
        dm = NewModule();
        ASSERT_TRUE(dm->OpenDatabase(QString()));
        ASSERT_EQ(Tdata::ReplyCode(dm->Accounts().StartSession(typed, quim.password)), 0) << typed;
        ASSERT_TRUE(dm->Accounts().LoadUserFromDb(typed, quim.password));
        EXPECT_EQ(dm->CurrentUser().username, "Quim");
        EXPECT_EQ(dm->CurrentUser().token, service.User("Quim")->tokens.front()) << typed;
        // Offline, either spelling is checked against the stored password.
        EXPECT_TRUE(dm->Accounts().CheckUserInDb(typed, quim.password));
        EXPECT_FALSE(dm->Accounts().CheckUserInDb(typed, "clave-otra-1"));
        EXPECT_EQ(SpellingsFound(), 3);
    }
    // An address matches only a whole address, and a name never matches an address field.
    EXPECT_FALSE(dm->Accounts().IsUserInDb("example.test"));
    EXPECT_FALSE(dm->Accounts().IsUserInDb("quim@example"));
}

TEST_F(RulesTest, WrongCodesEndTheCode) {
    // The bound on wrong codes per address is another test's.
    service.WithState([](testsupport::ServiceState& s) { s.wrongCodesPerWindow = 100; });
    const auto send = [&] {
        EXPECT_EQ(Code(dm->PostJson(QJsonObject{{"Email", "eva@example.test"}}, "SendValidationCode")), "0");
        return service.LastCode("eva@example.test");
    };
    const auto validate = [&](const QString& c) {
        return Code(dm->PostJson(QJsonObject{{"Email", "eva@example.test"}, {"Code", c}}, "ValidateCode"));
    };
    const auto otherThan = [](const QString& code) { return code == "000000" ? "000001" : "000000"; };
    // Four wrong tries leave the code usable.
    const QString first = send();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(validate(otherThan(first)), "-3");
    EXPECT_EQ(validate(first), "0");
    // The fifth ends it: even the right code is then answered as expired; a new code starts afresh.
    const QString second = send();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(validate(otherThan(second)), "-3");
    EXPECT_EQ(validate(second), "-4");
    const QString third = send();
    EXPECT_EQ(validate(otherThan(third)), "-3");
    EXPECT_EQ(validate(third), "0");
}

TEST_F(RulesTest, WrongPasswordsLockTheAccountForAWhile) {
    const Account quim = SeedAccount("Quim", "quim@example.test", "clave-quim-1");
    SeedAccount("Rosa", "rosa@example.test", "clave-rosa-1");
    service.WithState(
        [](testsupport::ServiceState& s) { s.passwordLockout = std::chrono::milliseconds(400); });

    // Nine wrong, then the right one: no lock, and the count starts again.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(Code(StartSessionRaw("quim", "wrong-" + QString::number(i))), "-9");
    EXPECT_EQ(Code(StartSessionRaw("quim", quim.password)), "0");
    for (int i = 0; i < 9; ++i) EXPECT_EQ(Code(StartSessionRaw("quim", "wrong-" + QString::number(i))), "-9");
    EXPECT_EQ(Code(StartSessionRaw("quim@example.test", quim.password)), "0");

    // Ten wrong in a row (by name or by address): the right password is refused like a wrong one.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Code(StartSessionRaw(i % 2 ? "quim" : "quim@example.test", "x" + QString::number(i))),
                  "-9");
    EXPECT_EQ(Code(StartSessionRaw("quim", quim.password)), "-9");
    // Another account is not touched.
    EXPECT_EQ(Code(StartSessionRaw("rosa", "clave-rosa-1")), "0");
    // Tries during the lock keep it; once it has passed, the right password works again.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(Code(StartSessionRaw("quim", quim.password)), "0");
}

TEST_F(RulesTest, FileMessagesAndPicturesGoOnlyBetweenContacts) {
    const Account quim = SeedAccount("Quim", "quim@example.test", "clave-quim-1");
    SeedAccount("Rosa", "rosa@example.test", "clave-rosa-1");
    SeedAccount("Teo", "teo@example.test", "clave-teo-1");
    SeedAccount("Ugo", "ugo@example.test", "clave-ugo-1");
    testsupport::FileChannelService channel;
    testsupport::InstallFileChannelMethods(service, channel);
    ASSERT_EQ(Tdata::ReplyCode(dm->Accounts().StartSession("quim", quim.password)), 0);
    SetContactState("Quim", "Rosa", "accepted");
    SetContactState("Rosa", "Quim", "accepted");
    SetContactState("Quim", "Teo", "pending");  // Teo asked Quim
    SetContactState("Teo", "Quim", "requested");
    SetContactState("Quim", "Ugo", "requested");  // Quim asked Ugo, not yet accepted
    SetContactState("Ugo", "Quim", "pending");

    const auto reserve = [&](const QString& to) {
        return Code(dm->PostJson(QJsonObject{{"User", "Quim"},
                                             {"Contact", to},
                                             {"Size", "3"},
                                             {"Token", dm->SessionToken()},
                                             {"Type", "0"},
                                             {"FileName", "a.txt"}},
                                 "ReserveSend"));
    };
    const auto picture = [&](const QString& of) {
        return dm->PostJson(QJsonObject{{"Usuario", "Quim"}, {"Token", dm->SessionToken()}, {"Contacto", of}},
                            "GetContactData");
    };
    struct Case {
        const char* other;
        const char* fileCode;  // ReserveSend
        bool picture;          // GetContactData gives the picture
    } cases[] = {
        {"Rosa", "0", true},   // accepted contact
        {"Teo", "-1", true},   // a pending request to Quim: shown with its picture
        {"Ugo", "-1", true},   // Quim's own request
        {"Eva", "-1", false},  // no such user
    };
    SeedAccount("Vera", "vera@example.test", "clave-vera-1");
    for (const Case& c : cases) {
        EXPECT_EQ(reserve(c.other), c.fileCode) << c.other;
        const QJsonObject r = picture(c.other);
        EXPECT_EQ(r.contains("Imagen"), c.picture) << c.other;
    }
    // A stranger: no file message and no picture, answered as for an unknown user.
    EXPECT_EQ(reserve("Vera"), "-1");
    EXPECT_EQ(Code(picture("Vera")), "-8");
    EXPECT_FALSE(picture("Vera").contains("Imagen"));
}

// The person being added may be named by user name or e-mail address, in any letter case, in each
// method of the add-contact path; a part of an address or another text finds nobody.
TEST_F(RulesTest, TheAddContactPathFindsThePersonByUserNameOrAddress) {
    const Account quim = SeedAccount("Quim", "quim@example.test", "clave-quim-1");
    SeedAccount("Rosa", "rosa@example.test", "clave-rosa-1");
    ASSERT_EQ(Tdata::ReplyCode(dm->Accounts().StartSession("quim", quim.password)), 0);
    SetContactState("Quim", "Rosa", "requested");
    const QString rosaPub = service.User("Rosa")->pub;
    struct Case {
        const char* named;
        const char* code;
    } cases[] = {
        {"Rosa", "0"},          {"rosa@example.test", "0"}, {"ROSA@Example.Test", "0"},
        {"rosa@example", "-8"}, {"example.test", "-8"},     {"", "-8"},
    };
    for (const Case& c : cases) {
        const QJsonObject pub = dm->PostJson(
            QJsonObject{{"User", "Quim"}, {"Owner", c.named}, {"Token", dm->SessionToken()}}, "GetUserPub");
        EXPECT_EQ(Code(pub), c.code) << c.named;
        if (Code(pub) == "0") {
            EXPECT_EQ(pub.value("Pub").toString(), rosaPub) << c.named;
        }
        const QJsonObject held = dm->PostJson(
            QJsonObject{{"Usuario", "Quim"}, {"Token", dm->SessionToken()}, {"Contacto", c.named}},
            "GetContactDNA");
        EXPECT_EQ(Code(held) == "0", QString(c.code) == "0") << c.named;
        if (Code(held) == "0") {
            EXPECT_EQ(held.value("DNA").toString(), "AAAA") << c.named;
        }
    }
}

// The threads of the process, from /proc.
int ProcessThreads() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
    return -1;
}

using tlsprobe::Connect;

TEST(FileChannelThreads, ManyConnectionsKeepTheThreadsBoundedAndFinishedOnesAreJoined) {
    testsupport::FileChannelService channel;
    const int before = ProcessThreads();
    // Thousands of short connections (an unknown ticket each) leave no thread behind.
    for (int i = 0; i < 3000; ++i) {
        const int fd = Connect(channel.port());
        ASSERT_GE(fd, 0);
        const std::string header = R"({"Resource":"GetMsgFile","User":"x","Token":"nope"})"
                                   "\r\n";
        (void)::send(fd, header.data(), header.size(), MSG_NOSIGNAL);
        char reply[64];
        (void)::recv(fd, reply, sizeof reply, 0);
        ::close(fd);
    }
    ASSERT_TRUE(channel.WaitSessions(3000, 20000));
    // Bounds generous enough for a loaded machine (a sanitizer build among parallel tests): the
    // checks are about what the counts reach, not how soon. A count once seen is enough: the port
    // is an ephemeral one, and a stray connection from another test process on the machine may
    // arrive at any moment and start a worker of its own.
    const auto settles = [&](auto done) {
        for (int i = 0; i < 1000; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return done();
    };
    EXPECT_TRUE(settles([&] { return channel.Workers() == 0; }));
    EXPECT_LE(ProcessThreads(), before + 1);
    EXPECT_LE(channel.Sessions().size(), 4096u);

    // More sessions at once than the bound (held silent after their header): the bound is served,
    // the rest wait their turn.
    testsupport::FileChannelService::Faults silent;
    silent.silentAfterHeader = true;
    channel.SetFaults(silent);
    std::vector<int> idle;
    for (int i = 0; i < 64 + 10; ++i) {
        const int fd = Connect(channel.port());
        if (fd < 0) continue;
        idle.push_back(fd);
        const std::string header = R"({"Resource":"GetMsgFile","User":"x","Token":"nope"})"
                                   "\r\n";
        (void)::send(fd, header.data(), header.size(), MSG_NOSIGNAL);
    }
    EXPECT_TRUE(settles([&] { return channel.Workers() >= 64; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(channel.Workers(), 64u);
    EXPECT_LE(ProcessThreads(), before + 64 + 1);
    for (const int fd : idle) ::close(fd);
    EXPECT_TRUE(settles([&] { return channel.Workers() == 0; }));
}

}  // namespace
}  // namespace servicetest

namespace servicetest {
namespace {

// A second service on a taken port fails to start (it would otherwise take part of the first one's
// requests), and so does a file channel.
TEST(LocalServicePorts, ATakenPortIsAnError) {
    testsupport::TestService first;
    EXPECT_THROW(testsupport::TestService(first.port()), std::runtime_error);
    testsupport::FileChannelService channel;
    EXPECT_THROW(testsupport::FileChannelService(channel.port()), std::runtime_error);
}

}  // namespace
}  // namespace servicetest
