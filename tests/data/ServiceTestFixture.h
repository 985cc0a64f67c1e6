#pragma once
// A data module on a fresh documents folder talking to its own loopback test service.
#include <gtest/gtest.h>

#include <QImage>
#include <QJsonObject>
#include <memory>
#include <vector>

#include "cipher/Dna.h"
#include "data/Udatamodule.h"
#include "tests/support/SeededAccount.h"
#include "tests/support/TestService.h"
#include "tests/support/TestSupport.h"

namespace servicetest {

// What an account was registered with, kept to compare against what a log-in restores.
struct Account {
    QString name;
    QString email;
    QString password;
    std::vector<uint8_t> pub;
    std::vector<uint8_t> prv;  // plain 64-byte blob
    DNA dna;                   // plain own DNA
};

// Key pair, own DNA and both blobs sealed under the credential DNA (the test fails when sealing does).
using testsupport::SealedKeys;
SealedKeys MakeSealedKeys(const QString& email, const QString& password);

// A small picture with some colour in it.
QImage SamplePicture();

// The result code a service reply carries ("CodError").
inline QString Code(const QJsonObject& reply) {
    return reply.value("CodError").toString();
}

class ServiceTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A new data module on the same documents folder (as after a restart).
    std::unique_ptr<Tdata> NewModule(int timeoutMs = 5000);
    // Puts an account straight into the service (no validation code), with real key material:
    // fresh keys, or the given ones (sealed under the same e-mail address and password).
    Account SeedAccount(const QString& name, const QString& email, const QString& password,
                        const SealedKeys* keys = nullptr);
    // Methods of the requests the service received, in order.
    std::vector<std::string> ReceivedMethods() const;

    testsupport::TestService service;
    testsupport::TempDir docs;
    std::unique_ptr<Tdata> dm;
};

}  // namespace servicetest
