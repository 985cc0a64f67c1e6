#pragma once
// A data module over a real store in a temporary documents folder, with helpers that put rows in
// place through a second connection, the way earlier runs of the program would have left them.
#include <gtest/gtest.h>

#include <memory>

#include "cipher/Dna.h"
#include "data/ContactBook.h"
#include "data/Udatamodule.h"
#include "data/Usqlite.h"
#include "tests/data/TdataTestPeer.h"
#include "tests/support/TestSupport.h"

namespace storetest {

// A valid DNA whose bytes depend on seed, so different contacts hold different keys.
inline DNA MakeDna(uint8_t seed) {
    uint8_t secret[32];
    for (int i = 0; i < 32; ++i) secret[i] = static_cast<uint8_t>(seed * 31 + i);
    DNA d;
    DeriveDnaFromSecret(&d, secret, 32);
    return d;
}

class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        module = std::make_unique<Tdata>(Options());
        ASSERT_TRUE(module->OpenDatabase(""));
        raw.Open(module->DatabasePath());
    }
    void TearDown() override {
        raw.Close();
        module.reset();
    }

    TdataOptions Options() const {
        TdataOptions o;
        o.documentsDir = docs.path();
        o.machineIdPath = docs / "machine-id";
        return o;
    }

    // What a loaded users row puts into CurrentUser for the store's queries.
    void LogIn(int32_t id, const QString& name, const QString& password) {
        TdataTestPeer::User(*module).id_user = id;
        TdataTestPeer::User(*module).username = name;
        TdataTestPeer::User(*module).password = password;
    }

    void AddContact(const QString& ownerName, const QString& ownerPassword, const QString& contact,
                    int32_t idServer, const DNA& key, const QString& email = {}, int32_t status = 0,
                    double interaction = 0.0) {
        SqlStatement q(raw,
                       "INSERT INTO contacts (user, contact, name, email, id_server, statuscon, dna, pub, "
                       "image, interaction) "
                       "VALUES (:u, :c, :n, :e, :id, :st, :dna, :pub, NULL, :it)");
        const auto bytes = dna::ToBytes(key);
        const std::vector<uint8_t> pub(64, 7);
        q.Bind(":u", ContactBook::OwnerKey(ownerName, ownerPassword))
            .Bind(":c", contact)
            .Bind(":n", QStringLiteral("Name of ") + contact)
            .Bind(":e", email.isEmpty() ? contact + QStringLiteral("@example.org") : email)
            .Bind(":id", idServer)
            .Bind(":st", status)
            .BindBlob(":dna", bytes)
            .BindBlob(":pub", pub)
            .Bind(":it", interaction);
        q.Execute();
    }

    int64_t Count(const char* sql) {
        SqlStatement q(raw, sql);
        return q.Step() ? q.Int64("n") : -1;
    }

    testsupport::TempDir docs;
    std::unique_ptr<Tdata> module;
    SqlDatabase raw;
};

}  // namespace storetest
