#include "tests/data/ServiceTestFixture.h"

#include <QPainter>

#include "cipher/Ucorezarnith.h"
#include "cipher/Udnatransmissionroutines.h"
#include "cipher/Uincompatible.h"

namespace servicetest {

SealedKeys MakeSealedKeys(const QString& email, const QString& password) {
    SealedKeys k;
    GenerateKeyPair(k.pub, k.plainPrv);
    GenerateDNA(&k.plainDna);
    const DNA credential = Tdata::CredentialDna(email, password);
    EXPECT_EQ(EncryptBytes(k.plainPrv, credential, k.prv), 0);
    EXPECT_EQ(EncryptBytes(dna::ToBytes(k.plainDna), credential, k.dna), 0);
    return k;
}

QImage SamplePicture() {
    QImage img(24, 16, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QPainter p(&img);
    p.fillRect(4, 4, 8, 8, Qt::yellow);
    return img;
}

void ServiceTest::SetUp() {
    dm = NewModule();
    ASSERT_TRUE(dm->OpenDatabase(QString()));
}

void ServiceTest::TearDown() {
    dm.reset();
}

std::unique_ptr<Tdata> ServiceTest::NewModule(int timeoutMs) {
    TdataOptions options;
    options.documentsDir = docs.path();
    options.service.baseUrl = service.BaseUrl();
    options.service.caFile = service.CaFile().string();
    options.service.totalTimeoutMs = timeoutMs;
    return std::make_unique<Tdata>(options);
}

Account ServiceTest::SeedAccount(const QString& name, const QString& email, const QString& password,
                                 const SealedKeys* given) {
    const SealedKeys keys = given ? *given : MakeSealedKeys(email, password);
    testsupport::ServiceUser u;
    u.username = name;
    u.name = name + " Display";
    u.email = email;
    u.clave = Tdata::PasswordDigest(password);
    u.picture = Tdata::ImageToBase64(SamplePicture());
    u.pub = CoderUtility::EncodeBase64(keys.pub);
    u.prv = CoderUtility::EncodeBase64(keys.prv);
    u.dna = CoderUtility::EncodeBase64(keys.dna);
    u.registeredGmt = "Sat, 12 Dec 2026 07:30:00 GMT";
    service.AddUser(u);
    return Account{name, email, password, keys.pub, keys.plainPrv, keys.plainDna};
}

std::vector<std::string> ServiceTest::ReceivedMethods() const {
    std::vector<std::string> out;
    for (const auto& r : service.Received()) out.push_back(r.method);
    return out;
}

}  // namespace servicetest
