#include "tests/data/ExchangeFixture.h"

#include "data/ContactBook.h"
#include "data/UserAccounts.h"
#include "tests/data/ServiceTestFixture.h"
#include "tests/support/SeededAccount.h"

namespace exchangetest {

std::unique_ptr<Client> ExchangeTest::LogIn(const QString& name, const QString& email,
                                            const QString& password, int32_t id) {
    auto c = std::make_unique<Client>();
    c->name = name;
    c->email = email;
    c->password = password;
    c->id = id;
    TdataOptions options = testsupport::ClientOptions(service, c->docs.path());
    options.service.totalTimeoutMs = 10000;
    options.fileChannel = fileChannel;
    c->dm = std::make_unique<Tdata>(options);
    EXPECT_TRUE(c->dm->OpenDatabase(QString()));
    EXPECT_EQ(Tdata::ReplyCode(c->dm->Accounts().StartSession(name, password)), 0) << name.toStdString();
    EXPECT_FALSE(c->dm->CurrentUser().prv.empty());
    return c;
}

std::unique_ptr<Client> ExchangeTest::NewClient(const QString& name) {
    const QString email = testsupport::AccountEmail(name);
    const QString password = testsupport::AccountPassword(name);
    const servicetest::SealedKeys keys = servicetest::MakeSealedKeys(email, password);
    testsupport::ServiceUser u =
        testsupport::AccountRecord(name, email, password, keys, servicetest::SamplePicture());
    // As the service's registration does: an invitation to this address names the inviting user.
    service.WithState([&](testsupport::ServiceState& s) {
        if (auto it = s.invitations.find(email.toLower()); it != s.invitations.end()) {
            u.invitee = it->second;
            s.invitations.erase(it);
        }
    });
    const int32_t id = service.AddUser(u);
    return LogIn(name, email, password, id);
}

std::unique_ptr<Client> ExchangeTest::SecondMachine(const Client& of) {
    return LogIn(of.name, of.email, of.password, of.id);
}

void ExchangeTest::MakeContacts(Client& a, Client& b) {
    ASSERT_EQ(a.dm->Contacts().AddContact(b.name), 0);
    ASSERT_EQ(b.dm->Contacts().AcceptContact(a.name, a.name + " Display", a.email, QImage(), a.id), 0);
}

std::optional<DNA> ExchangeTest::RowDna(Client& c, const QString& contact) {
    return c.dm->GetDNA(false, contact, c.dm->CurrentUser().username, c.dm->CurrentUser().password);
}

int ExchangeTest::CountContactRows(Client& c) {
    std::vector<Contact> list;
    c.dm->Contacts().GetContactsFromDb(list);
    return static_cast<int>(list.size());
}

std::vector<std::string> ExchangeTest::Methods() const {
    std::vector<std::string> out;
    for (const auto& r : service.Received()) out.push_back(r.method);
    return out;
}

void ExchangeTest::QueueMessage(const QString& user, const QJsonObject& item) {
    service.WithState([&](testsupport::ServiceState& s) { s.FindUser(user)->messages.push_back(item); });
}

void ExchangeTest::QueueNotification(const QString& user, const QJsonObject& item) {
    service.WithState([&](testsupport::ServiceState& s) { s.FindUser(user)->notifications.push_back(item); });
}

std::vector<QString> ExchangeTest::PendingMessageIds(const QString& user) {
    return service.WithState([&](testsupport::ServiceState& s) {
        std::vector<QString> ids;
        for (const auto& m : s.FindUser(user)->messages) ids.push_back(m.value("ID").toString());
        return ids;
    });
}

}  // namespace exchangetest
