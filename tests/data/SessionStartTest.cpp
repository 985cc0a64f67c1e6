// Session start: first log-in on a machine restores the account's keys into the users row; later
// log-ins only replace the token; nothing is stored when any step fails; offline log-in check.
#include "cipher/Ucorezarnith.h"
#include "cipher/Uincompatible.h"
#include "data/ContactBook.h"
#include "data/UserAccounts.h"
#include "tests/data/ServiceTestFixture.h"
#include "tests/support/TestDna.h"

namespace servicetest {
namespace {

int32_t Code(const QJsonObject& reply) {
    return Tdata::ReplyCode(reply);
}

QString NewestServiceToken(testsupport::TestService& s, const QString& name) {
    const auto u = s.User(name);
    return u && !u->tokens.empty() ? u->tokens.front() : QString();
}

TEST_F(ServiceTest, FirstLogInRestoresKeysAndLaterLogInsOnlyReplaceTheToken) {
    const Account acc = SeedAccount("Lucia", "lucia@example.test", "clave-lucia");

    const QJsonObject reply = dm->Accounts().StartSession("lucia", acc.password);
    ASSERT_EQ(Code(reply), 0);
    EXPECT_TRUE(reply.contains("Pub"));  // the key reply is the one handed back
    EXPECT_EQ(ReceivedMethods(), (std::vector<std::string>{"StartSession", "GetOwnData", "GetOwnKeys"}));
    const auto start = service.ReceivedFor("StartSession")[0].json;
    EXPECT_EQ(start.value("Clave").toString(), UserAccounts::PasswordDigest(acc.password));
    EXPECT_EQ(start.value("Plataforma").toString(), "windows");
    EXPECT_TRUE(start.contains("HWID"));
    const auto ownData = service.ReceivedFor("GetOwnData")[0].json;
    EXPECT_EQ(ownData, service.ReceivedFor("GetOwnKeys")[0].json);  // one request, two methods
    EXPECT_EQ(ownData.value("Token").toString(), NewestServiceToken(service, "Lucia"));

    const ::CurrentUser u = dm->CurrentUser();
    EXPECT_EQ(u.username, "Lucia");  // as the service spells it
    EXPECT_GT(u.id_user, 0);
    EXPECT_EQ(u.email, acc.email);
    EXPECT_EQ(u.showname, "Lucia Display");
    EXPECT_EQ(u.password, acc.password);
    EXPECT_EQ(dna::ToBytes(u.dna), dna::ToBytes(acc.dna));
    EXPECT_EQ(u.prv, acc.prv);
    EXPECT_FALSE(u.image.isNull());
    const QString firstToken = dm->SessionToken();
    EXPECT_EQ(firstToken, NewestServiceToken(service, "Lucia"));

    // A restart on the same machine: one exchange, and only the token changes.
    dm = NewModule();
    ASSERT_TRUE(dm->OpenDatabase(QString()));
    service.ClearReceived();
    ASSERT_EQ(Code(dm->Accounts().StartSession("LUCIA", acc.password)), 0);
    EXPECT_EQ(ReceivedMethods(), (std::vector<std::string>{"StartSession"}));
    ASSERT_TRUE(dm->Accounts().LoadUserFromDb("lucia", acc.password));
    EXPECT_NE(dm->SessionToken(), firstToken);
    EXPECT_EQ(dm->SessionToken(), NewestServiceToken(service, "Lucia"));
    EXPECT_EQ(dna::ToBytes(dm->CurrentUser().dna), dna::ToBytes(acc.dna));
    EXPECT_EQ(dm->CurrentUser().id_user, u.id_user);
}

TEST_F(ServiceTest, FirstLogInSendsTheInviterOneContactRequest) {
    SeedAccount("ines", "ines@example.test", "clave-ines");
    const Account hugo = SeedAccount("hugo", "hugo@example.test", "clave-hugo");
    const Account vera = SeedAccount("vera", "vera@example.test", "clave-vera");
    service.WithState([](testsupport::ServiceState& s) { return s.FindUser("hugo")->invitee = "ines"; });

    const auto addContactRequests = [this] {
        std::vector<QString> to;
        for (const auto& r : service.ReceivedFor("AddContact"))
            to.push_back(r.json.value("Contacto").toString());
        return to;
    };
    ASSERT_EQ(Code(dm->Accounts().StartSession("hugo", hugo.password)), 0);
    EXPECT_EQ(addContactRequests(), std::vector<QString>{"ines"});
    EXPECT_GT(dm->Contacts().GetContactIDByNick("ines"), 0);

    // A known user's invitation is not acted on again; no invitation, no request.
    dm = NewModule();
    ASSERT_TRUE(dm->OpenDatabase(QString()));
    service.ClearReceived();
    ASSERT_EQ(Code(dm->Accounts().StartSession("hugo", hugo.password)), 0);
    ASSERT_EQ(Code(dm->Accounts().StartSession("vera", vera.password)), 0);
    EXPECT_TRUE(addContactRequests().empty());
}

TEST_F(ServiceTest, OfflineLogInMatchesTheNameExactlyAfterAFirstLogIn) {
    const Account acc = SeedAccount("ma_x%", "max@example.test", "clave-max");
    SeedAccount("maaxyz", "other@example.test", "clave-max");
    ASSERT_EQ(Code(dm->Accounts().StartSession("ma_x%", acc.password)), 0);

    dm = NewModule();
    ASSERT_TRUE(dm->OpenDatabase(QString()));
    struct Case {
        QString name;
        QString password;
        bool accepted;
    };
    const Case cases[] = {
        {"ma_x%", "clave-max", true},   {"MA_X%", "clave-max", true},    // ASCII case aside
        {"ma_x%", "clave-MAX", false},                                   // the password is exact
        {"maax%", "clave-max", false},                                   // '_' is no wildcard
        {"ma_xyz", "clave-max", false},                                  // '%' is no wildcard
        {"%", "clave-max", false},      {"maaxyz", "clave-max", false},  // never logged in on this machine
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " / " + c.password.toStdString());
        EXPECT_EQ(dm->Accounts().CheckUserInDb(c.name, c.password), c.accepted);
    }
}

TEST_F(ServiceTest, RefusedOrUnreachableLogInStoresNothing) {
    const Account acc = SeedAccount("pau", "pau@example.test", "clave-pau");
    EXPECT_EQ(Code(dm->Accounts().StartSession("pau", "wrong")), testsupport::svc::kWrongPassword);
    EXPECT_EQ(Code(dm->Accounts().StartSession("nobody", acc.password)), testsupport::svc::kUnknownUser);
    service.InjectFault("StartSession",
                        testsupport::Fault::Raw(200, "<html>maintenance</html>", "text/html"));
    EXPECT_EQ(Code(dm->Accounts().StartSession("pau", acc.password)), -999);
    EXPECT_FALSE(dm->Accounts().IsUserInDb("pau"));
    EXPECT_TRUE(dna::IsZero(dm->CurrentUser().dna));
}

// Each case damages one reply of a first log-in; the session must fail with the given code and
// leave no users row and no key in memory.
TEST_F(ServiceTest, FirstLogInWithBadRepliesOrKeysStoresNothing) {
    using testsupport::Fault;
    using testsupport::ServiceState;
    const auto setBlob = [this](const QString& user, auto member, const std::vector<uint8_t>& bytes) {
        service.WithState([&](ServiceState& s) {
            s.FindUser(user)->*member = CoderUtility::EncodeBase64(bytes);
            return 0;
        });
    };
    struct Case {
        const char* what;
        std::function<void(const Account&)> damage;
        int32_t code;
    };
    const std::vector<Case> cases = {
        {"own data unreachable",
         [&](const Account&) { service.InjectFault("GetOwnData", Fault::Raw(500, "oops", "text/plain")); },
         -999},
        {"own keys refused",
         [&](const Account&) { service.InjectFault("GetOwnKeys", Fault::Raw(200, R"({"CodError":"-2"})")); },
         -2},
        {"no token in the session reply",
         [&](const Account&) { service.InjectFault("StartSession", Fault::Raw(200, R"({"CodError":"0"})")); },
         Tdata::kSessionBadReply},
        {"token of the wrong type",
         [&](const Account&) {
             service.InjectFault("StartSession", Fault::Raw(200, R"({"CodError":"0","Token":42})"));
         },
         Tdata::kSessionBadReply},
        {"id that is not a number",
         [&](const Account&) {
             service.InjectFault("GetOwnData",
                                 Fault::Raw(200, R"({"CodError":"0","ID":"abc","Usuario":"u0","Email":"e",)"
                                                 R"("Name":"n","Imagen":""})"));
         },
         Tdata::kSessionBadReply},
        {"own data of another user",
         [&](const Account&) {
             service.InjectFault(
                 "GetOwnData", Fault::Raw(200, R"({"CodError":"0","ID":"5","Usuario":"intruder","Email":"e",)"
                                               R"("Name":"n","Imagen":""})"));
         },
         Tdata::kSessionBadReply},
        {"keys missing",
         [&](const Account&) { service.InjectFault("GetOwnKeys", Fault::Raw(200, R"({"CodError":"0"})")); },
         Tdata::kSessionBadReply},
        {"key blob not Base64",
         [&](const Account&) {
             service.InjectFault("GetOwnKeys",
                                 Fault::Raw(200, R"({"CodError":"0","Pub":"***","Prv":"***","DNA":"***"})"));
         },
         Tdata::kSessionBadReply},
        {"public key of 63 bytes",
         [&](const Account& a) {
             setBlob(a.name, &testsupport::ServiceUser::pub, std::vector<uint8_t>(63, 7));
         },
         Tdata::kSessionBadReply},
        {"blobs sealed under other credentials",
         [&](const Account& a) {
             const SealedKeys other = MakeSealedKeys(a.email, "another password");
             setBlob(a.name, &testsupport::ServiceUser::prv, other.prv);
             setBlob(a.name, &testsupport::ServiceUser::dna, other.dna);
         },
         Tdata::kSessionKeysUndecryptable},
        {"own DNA blob not sealed at all",
         [&](const Account& a) {
             setBlob(a.name, &testsupport::ServiceUser::dna, testsupport::DnaBytes(a.dna));
         },
         Tdata::kSessionKeysUndecryptable},
        {"own DNA of the wrong size",
         [&](const Account& a) {
             std::vector<uint8_t> sealed;
             ASSERT_EQ(EncryptBytes(std::vector<uint8_t>(100, 9),
                                    UserAccounts::CredentialDna(a.email, a.password), sealed),
                       0);
             setBlob(a.name, &testsupport::ServiceUser::dna, sealed);
         },
         Tdata::kSessionBadReply},
        {"own DNA with a zero key byte",
         [&](const Account& a) {
             std::vector<uint8_t> plain = testsupport::DnaBytes(a.dna);
             plain[1234] = 0;
             std::vector<uint8_t> sealed;
             ASSERT_EQ(EncryptBytes(plain, UserAccounts::CredentialDna(a.email, a.password), sealed), 0);
             setBlob(a.name, &testsupport::ServiceUser::dna, sealed);
         },
         Tdata::kSessionBadReply},
        {"private-key blob of the wrong size",
         [&](const Account& a) {
             std::vector<uint8_t> sealed;
             ASSERT_EQ(EncryptBytes(std::vector<uint8_t>(32, 5),
                                    UserAccounts::CredentialDna(a.email, a.password), sealed),
                       0);
             setBlob(a.name, &testsupport::ServiceUser::prv, sealed);
         },
         Tdata::kSessionBadReply},
    };
    // Every account shares one address and password, so one set of sealed keys serves them all.
    const SealedKeys keys = MakeSealedKeys("shared@example.test", "clave-shared");
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QString("u%1").arg(n++);
        const Account acc = SeedAccount(name, "shared@example.test", "clave-shared", &keys);
        c.damage(acc);
        dm = NewModule();
        ASSERT_TRUE(dm->OpenDatabase(QString()));
        EXPECT_EQ(Code(dm->Accounts().StartSession(name, acc.password)), c.code);
        EXPECT_FALSE(dm->Accounts().IsUserInDb(name));
        EXPECT_FALSE(dm->Accounts().CheckUserInDb(name, acc.password));
        EXPECT_TRUE(dna::IsZero(dm->CurrentUser().dna));
        EXPECT_TRUE(dm->CurrentUser().prv.empty());
        service.ClearFaults();
    }
}

TEST_F(ServiceTest, FailedFirstInsertIsAFailedLogIn) {
    const Account acc = SeedAccount("rita", "rita@example.test", "clave-rita");
    // Another name already holds the server id of this account in the local table.
    ::CurrentUser squatter;
    squatter.id_user = service.User("rita")->id;
    squatter.username = "someone-else";
    squatter.email = "else@example.test";
    squatter.password = "x";
    ASSERT_TRUE(dm->Accounts().InsertUserInDb(squatter, acc.pub, acc.prv, dna::ToBytes(acc.dna)));

    EXPECT_EQ(Code(dm->Accounts().StartSession("rita", acc.password)), Tdata::kSessionNotStored);
    EXPECT_FALSE(dm->Accounts().IsUserInDb("rita"));
    EXPECT_TRUE(dna::IsZero(dm->CurrentUser().dna));
}

}  // namespace
}  // namespace servicetest
