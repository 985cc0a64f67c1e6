// Requests that come together: pipelined on one connection however many arrive in one read, and
// reads of a long conversation that run beside other users' writes.
#include <gtest/gtest.h>

#include <QJsonDocument>

#include <optional>
#include <string>

#include "localservice/LocalService.h"
#include "tests/localservice/StateFolderCalls.h"

namespace {
namespace fs = std::filesystem;
using localservice::LocalService;
using namespace statefolder;

std::string Request(const std::string& method, const QJsonObject& body) {
    const std::string text = QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString();
    return tlsprobe::PostHead(method, text.size()) + text;
}

// Every request written at once is answered, in order: each send's id follows the one before, and
// the receiver gets the messages in the order they were written.
TEST(ServicePipelining, EveryRequestWrittenAtOnceIsAnsweredInOrder) {
    for (const bool withState : {false, true}) {
        for (const int count : {30, 40, 100, 300}) {
            SCOPED_TRACE(std::to_string(count) + (withState ? " with a state folder" : " in memory"));
            testsupport::TempDir root;
            std::optional<LocalService> service;
            withState ? service.emplace(0, root / "state") : service.emplace(0);
            AddPair(*service);
            std::string all;
            for (int i = 0; i < count; ++i)
                all += Request("SendMessage", SendBody("Ana", "Bob", "m" + QString::number(i)));
            tlsprobe::TlsClient client(service->port());
            ASSERT_TRUE(client.ok());
            ASSERT_TRUE(client.Send(all));
            int64_t last = 0;
            int answered = 0;
            for (; answered < count; ++answered) {
                std::string body;
                const int status = client.ReadReply(&body);
                if (status != 200) {
                    ADD_FAILURE() << "reply " << answered << ": status " << status;
                    break;
                }
                const QJsonObject reply = QJsonDocument::fromJson(QByteArray::fromStdString(body)).object();
                const int64_t id = reply.value("ID").toString().toLongLong();
                EXPECT_GT(id, last);
                last = id;
            }
            EXPECT_EQ(answered, count);
            std::vector<QString> expected;
            for (int i = 0; i < count; ++i) expected.push_back("m" + QString::number(i));
            EXPECT_EQ(Pending(*service), expected);
        }
    }
}

}  // namespace
