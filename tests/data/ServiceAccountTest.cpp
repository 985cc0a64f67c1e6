// Account calls: user-name check, validation codes, registration with real key material.
#include <QBuffer>

#include "cipher/Ucorezarnith.h"
#include "cipher/Udnatransmissionroutines.h"
#include "cipher/Uincompatible.h"
#include "data/UserAccounts.h"
#include "tests/data/ServiceTestFixture.h"

namespace servicetest {
namespace {

TEST_F(ServiceTest, UserExistsTellsFreeFromTaken) {
    SeedAccount("marta", "marta@example.test", "pw-marta-1");
    EXPECT_EQ(dm->Accounts().UserExists("julia"), 0);
    EXPECT_NE(dm->Accounts().UserExists("marta"), 0);
    EXPECT_NE(dm->Accounts().UserExists("MARTA"), 0);
    ASSERT_EQ(service.ReceivedFor("UserExists").size(), 3u);
    EXPECT_EQ(service.ReceivedFor("UserExists")[0].json, (QJsonObject{{"Usuario", "julia"}}));
}

TEST_F(ServiceTest, ValidationCodeRightWrongAndExpired) {
    const QString email = "new.user@example.test";
    ASSERT_EQ(dm->Accounts().SendValidationCode(email), 0);
    const QString code = service.LastCode(email);
    ASSERT_EQ(code.size(), 6);
    const QString wrong = code == "000000" ? "111111" : "000000";
    EXPECT_EQ(dm->Accounts().ValidateCode(email, wrong), -3);
    EXPECT_EQ(dm->Accounts().ValidateCode("other@example.test", code), -3);
    EXPECT_EQ(dm->Accounts().ValidateCode(email, code), 0);

    ASSERT_EQ(dm->Accounts().SendValidationCode(email), 0);
    const QString second = service.LastCode(email);
    service.ExpireCodes();
    EXPECT_EQ(dm->Accounts().ValidateCode(email, second), -4);
}

TEST_F(ServiceTest, RegistrationSendsBlobsThatOpenWithTheCredentialDna) {
    const QString name = "nuria";
    const QString email = "Nuria.Vidal@Example.test";
    const QString password = "contraseña-ñ-7";  // non-ASCII survives the 8-bit form
    ASSERT_EQ(dm->Accounts().SendValidationCode(email), 0);
    ASSERT_EQ(dm->Accounts().ValidateCode(email, service.LastCode(email)), 0);

    const SealedKeys keys = MakeSealedKeys(email, password);
    ASSERT_EQ(dm->Accounts().RegisterUser(name, "Núria Vidal", email, password, SamplePicture(), keys.pub,
                                          keys.prv, keys.dna),
              0);

    const auto sent = service.ReceivedFor("RegisterUser");
    ASSERT_EQ(sent.size(), 1u);
    const QStringList keysInOrder = {"Usuario", "Nombre", "Email", "Clave", "Imagen", "Pub", "Prv", "DNA"};
    for (const QString& k : keysInOrder) EXPECT_TRUE(sent[0].json.value(k).isString()) << k.toStdString();
    EXPECT_EQ(sent[0].json.size(), keysInOrder.size());
    EXPECT_EQ(sent[0].json.value("Clave").toString(), UserAccounts::PasswordDigest(password));
    EXPECT_NE(sent[0].json.value("Clave").toString(), UserAccounts::PasswordDigest(password + "x"));
    EXPECT_EQ(sent[0].json.value("Pub").toString().size(), 88);

    const auto user = service.User(name);
    ASSERT_TRUE(user);
    EXPECT_EQ(CoderUtility::DecodeBase64(user->pub), keys.pub);
    const auto jpeg = CoderUtility::DecodeBase64(user->picture);
    ASSERT_GT(jpeg.size(), 2u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);

    // The service keeps only sealed blobs; the credential DNA (e-mail in any letter case) opens them.
    const DNA credential = UserAccounts::CredentialDna(email.toLower(), password);
    std::vector<uint8_t> prv, ownDna;
    ASSERT_EQ(DecryptBytes(CoderUtility::DecodeBase64(user->prv), credential, prv), 0);
    ASSERT_EQ(DecryptBytes(CoderUtility::DecodeBase64(user->dna), credential, ownDna), 0);
    EXPECT_EQ(prv, keys.plainPrv);
    EXPECT_EQ(ownDna, dna::ToBytes(keys.plainDna));
    std::vector<uint8_t> ignored;
    EXPECT_NE(DecryptBytes(CoderUtility::DecodeBase64(user->prv), UserAccounts::CredentialDna(email, "other"),
                           ignored),
              0);
}

TEST_F(ServiceTest, RegistrationRefusedWithoutValidatedAddressAndUnencodablePictureRaises) {
    const SealedKeys keys = MakeSealedKeys("x@example.test", "pw");
    EXPECT_EQ(dm->Accounts().RegisterUser("xavi", "Xavi", "x@example.test", "pw", SamplePicture(), keys.pub,
                                          keys.prv, keys.dna),
              testsupport::svc::kNotValidated);
    EXPECT_THROW(dm->Accounts().RegisterUser("xavi", "Xavi", "x@example.test", "pw", QImage(), keys.pub,
                                             keys.prv, keys.dna),
                 std::runtime_error);
    EXPECT_FALSE(service.User("xavi"));
}

TEST_F(ServiceTest, AccountCallsReportNoReplyWhenTheServiceIsAway) {
    service.InjectFault("*", testsupport::Fault::Raw(502, "<html>bad gateway</html>", "text/html").Times(-1));
    const SealedKeys keys = MakeSealedKeys("y@example.test", "pw");
    EXPECT_EQ(dm->Accounts().UserExists("yan"), -999);
    EXPECT_EQ(dm->Accounts().SendValidationCode("y@example.test"), -999);
    EXPECT_EQ(dm->Accounts().ValidateCode("y@example.test", "123456"), -999);
    EXPECT_EQ(dm->Accounts().RegisterUser("yan", "Yan", "y@example.test", "pw", SamplePicture(), keys.pub,
                                          keys.prv, keys.dna),
              -999);
}

}  // namespace
}  // namespace servicetest
