#include "tests/support/SeededAccount.h"

#include "cipher/Ucorezarnith.h"
#include "cipher/Udnatransmissionroutines.h"
#include "cipher/Uincompatible.h"
#include "data/UserAccounts.h"

namespace testsupport {

SealedKeys MakeSealedKeys(const QString& email, const QString& password) {
    SealedKeys k;
    GenerateKeyPair(k.pub, k.plainPrv);
    GenerateDNA(&k.plainDna);
    const DNA credential = UserAccounts::CredentialDna(email, password);
    k.sealed = EncryptBytes(k.plainPrv, credential, k.prv) == 0 &&
               EncryptBytes(dna::ToBytes(k.plainDna), credential, k.dna) == 0;
    return k;
}

QString AccountEmail(const QString& name) {
    return name.toLower() + QStringLiteral("@example.test");
}

QString AccountPassword(const QString& name) {
    return QStringLiteral("clave-") + name;
}

localservice::ServiceUser AccountRecord(const QString& name, const QString& email, const QString& password,
                                        const SealedKeys& keys, const QImage& picture) {
    localservice::ServiceUser u;
    u.username = name;
    u.name = name + QStringLiteral(" Display");
    u.email = email;
    u.clave = UserAccounts::PasswordDigest(password);
    if (!picture.isNull()) u.picture = UserAccounts::ImageToBase64(picture);
    u.pub = CoderUtility::EncodeBase64(keys.pub);
    u.prv = CoderUtility::EncodeBase64(keys.prv);
    u.dna = CoderUtility::EncodeBase64(keys.dna);
    u.registeredGmt = QStringLiteral("Sat, 12 Dec 2026 07:30:00 GMT");
    return u;
}

TdataOptions ClientOptions(const localservice::LocalService& service, const std::filesystem::path& docs) {
    TdataOptions options;
    options.documentsDir = docs;
    options.machineIdPath = docs / "machine-id";
    options.service.baseUrl = service.BaseUrl();
    options.service.caFile = service.CaFile().string();
    return options;
}

std::unique_ptr<Tdata> LogIn(const TdataOptions& options, const QString& name, const QString& password) {
    auto dm = std::make_unique<Tdata>(options);
    if (!dm->OpenDatabase(QString()) || Tdata::ReplyCode(dm->Accounts().StartSession(name, password)) != 0)
        return nullptr;
    return dm;
}

StoredAccount AnaAccount(int32_t id, const DNA& ownDna) {
    StoredAccount ana;
    ana.id = id;
    ana.name = QStringLiteral("ana");
    ana.showName = QStringLiteral("Ana");
    ana.email = QStringLiteral("ana@example.org");
    ana.password = QStringLiteral("pw");
    ana.ownDna = ownDna;
    return ana;
}

bool LogInStored(Tdata& dm, const StoredAccount& account) {
    if (!dm.Accounts().IsUserInDb(account.name)) {
        ::CurrentUser record;
        record.id_user = account.id;
        record.username = account.name;
        record.showname = account.showName;
        record.email = account.email;
        record.password = account.password;
        const std::vector<uint8_t> pub(64, 3), prv(64, 4);
        if (!dm.Accounts().InsertUserInDb(record, pub, prv, dna::ToBytes(account.ownDna))) return false;
    }
    return dm.Accounts().LoadUserFromDb(account.name, account.password);
}

SeededAccount SeedAndLogIn(localservice::LocalService& service, const QString& name,
                           const TdataOptions& options, const QImage& picture) {
    SeededAccount a;
    a.name = name;
    a.email = AccountEmail(name);
    a.password = AccountPassword(name);
    const SealedKeys keys = MakeSealedKeys(a.email, a.password);
    if (!keys.sealed) return a;
    a.id = service.AddUser(AccountRecord(name, a.email, a.password, keys, picture));
    a.dm = LogIn(options, name, a.password);
    return a;
}

}  // namespace testsupport
