#include "tests/data/ServiceTestFixture.h"

#include <QPainter>

namespace servicetest {

SealedKeys MakeSealedKeys(const QString& email, const QString& password) {
    SealedKeys k = testsupport::MakeSealedKeys(email, password);
    EXPECT_TRUE(k.sealed);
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
    service.AddUser(testsupport::AccountRecord(name, email, password, keys, SamplePicture()));
    return Account{name, email, password, keys.pub, keys.plainPrv, keys.plainDna};
}

std::vector<std::string> ServiceTest::ReceivedMethods() const {
    std::vector<std::string> out;
    for (const auto& r : service.Received()) out.push_back(r.method);
    return out;
}

}  // namespace servicetest
