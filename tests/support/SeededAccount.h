#pragma once
// An account put straight into the local service (no validation code) with real key material, and a
// data module logged in to it: how tests and bench programs get a signed-in user.
#include <QImage>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "cipher/Dna.h"
#include "data/Udatamodule.h"
#include "localservice/LocalService.h"

namespace testsupport {

// Key pair, own DNA and both blobs sealed under the credential DNA, as the registration makes them.
struct SealedKeys {
    std::vector<uint8_t> pub, prv, dna;  // pub plain; prv and dna encrypted
    std::vector<uint8_t> plainPrv;
    DNA plainDna;
    bool sealed = false;  // both blobs were encrypted
};
SealedKeys MakeSealedKeys(const QString& email, const QString& password);

// The address and password an account made from a name alone gets.
QString AccountEmail(const QString& name);     // "<name in lower case>@example.test"
QString AccountPassword(const QString& name);  // "clave-<name>"

// The service's record of the account: user name as given, display name "<name> Display", the
// password's digest, the picture (none when null) and the keys' blobs, registered on a fixed date.
localservice::ServiceUser AccountRecord(const QString& name, const QString& email, const QString& password,
                                        const SealedKeys& keys, const QImage& picture = QImage());

// What logging in needs to reach the service: documents folder docs (its machine id inside).
TdataOptions ClientOptions(const localservice::LocalService& service, const std::filesystem::path& docs);

// A data module with its store opened and logged in; null when either fails.
std::unique_ptr<Tdata> LogIn(const TdataOptions& options, const QString& name, const QString& password);

// An account kept in a data module's own store, for tests with no service: what the offline log-in
// opens. Its key blobs are placeholders no test opens; its own DNA is the one the screens use.
struct StoredAccount {
    int32_t id = 0;
    QString name;
    QString showName;
    QString email;
    QString password;
    DNA ownDna{};
};
// Stores the account's row in dm (unless a window opened before over the same documents folder did)
// and logs it in from there as the offline log-in does; false when either fails.
bool LogInStored(Tdata& dm, const StoredAccount& account);
// "ana" ("Ana", "ana@example.org", password "pw") under id with that own DNA: the account the protect
// screens' tests and their window harness sign in with.
StoredAccount AnaAccount(int32_t id, const DNA& ownDna);

// The account of a name alone (AccountEmail, AccountPassword, fresh keys, the picture), added to
// the service and logged in on docs. dm is null when the log-in failed.
struct SeededAccount {
    QString name;
    QString email;
    QString password;
    int32_t id = 0;  // server id
    std::unique_ptr<Tdata> dm;
};
SeededAccount SeedAndLogIn(localservice::LocalService& service, const QString& name,
                           const TdataOptions& options, const QImage& picture = QImage());

}  // namespace testsupport
