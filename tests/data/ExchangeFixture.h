#pragma once
// Two (or more) clients, each a data module on its own documents folder, logged in to one loopback
// test service: the setting of the contact and message exchanges.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cipher/Dna.h"
#include "data/Udatamodule.h"
#include "tests/support/TestService.h"
#include "tests/support/TestSupport.h"

namespace exchangetest {

struct Client {
    QString name;
    QString email;
    QString password;
    int32_t id = 0;  // server id
    testsupport::TempDir docs;
    std::unique_ptr<Tdata> dm;
};

class ExchangeTest : public ::testing::Test {
  protected:
    // Registers the account on the service (with real key material) and logs a client in.
    std::unique_ptr<Client> NewClient(const QString& name);
    // Another machine of the same account: a fresh documents folder, logged in.
    std::unique_ptr<Client> SecondMachine(const Client& of);
    // a asks b, b accepts; both must succeed.
    void MakeContacts(Client& a, Client& b);

    // The DNA of the client's contacts row for that contact, read back through the store.
    std::optional<DNA> RowDna(Client& c, const QString& contact);
    int CountContactRows(Client& c);
    // The methods the service received, in order, since the last ClearReceived().
    std::vector<std::string> Methods() const;
    // Puts a raw item at the end of the user's pending message or notification queue.
    void QueueMessage(const QString& user, const QJsonObject& item);
    void QueueNotification(const QString& user, const QJsonObject& item);
    // Ids still waiting in the user's pending message queue.
    std::vector<QString> PendingMessageIds(const QString& user);

    testsupport::TestService service;
    // Where the clients made from now on send their file transfers (default: the channel's own port).
    FileChannelOptions fileChannel{};

  private:
    std::unique_ptr<Client> LogIn(const QString& name, const QString& email, const QString& password,
                                  int32_t id);
};

}  // namespace exchangetest
