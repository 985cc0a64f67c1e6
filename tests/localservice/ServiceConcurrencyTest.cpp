// Requests that come together: pipelined on one connection however many arrive in one read, and
// reads of a long conversation that run beside other users' writes.
#include <gtest/gtest.h>

#include <QJsonDocument>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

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

// A call that reads (here a stand-in for a long "GetMessages", held open inside its read by the
// test) does not hold off another user's send: the send completes while the read is still in.
TEST(ServiceReads, AWriterCompletesWhileAReadersTransactionIsHeldOpen) {
    testsupport::TempDir root;
    LocalService service(0, root / "state");
    AddPair(service);
    AddPair(service, "Cy", "Di");
    std::mutex mu;
    std::condition_variable cv;
    bool reading = false;
    bool released = false;
    bool heldToTheEnd = false;
    service.Handle("GetContactDNA", [&](localservice::ServiceCall& c) {
        c.state.FindUser("Ana");  // the read has begun
        std::unique_lock lock(mu);
        reading = true;
        cv.notify_all();
        // Bounded so that a service that holds writers back meanwhile still ends the test.
        heldToTheEnd = !cv.wait_for(lock, std::chrono::seconds(60), [&] { return released; });
        return localservice::ServiceReply(localservice::svc::kOk);
    });
    std::thread reader([&] {
        Post(service, "GetContactDNA", {{"Usuario", "Ana"}, {"Token", "token-Ana"}, {"Contacto", "Bob"}});
    });
    {
        std::unique_lock lock(mu);
        ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(60), [&] { return reading; }));
    }
    const Reply sent = Post(service, "SendMessage", SendBody("Cy", "Di", "while Ana reads"));
    {
        std::lock_guard lock(mu);
        released = true;
    }
    cv.notify_all();
    reader.join();
    EXPECT_EQ(sent.Code(), "0");
    EXPECT_FALSE(heldToTheEnd) << "the send waited for the read to end";
}

// A long conversation read in pages comes whole, newest first, each message as its reader sees it,
// with a state folder as in memory.
TEST(ServiceReads, ALongConversationComesWholeNewestFirst) {
    for (const bool withState : {false, true}) {
        SCOPED_TRACE(withState ? "with a state folder" : "in memory");
        testsupport::TempDir root;
        std::optional<LocalService> service;
        withState ? service.emplace(0, root / "state") : service.emplace(0);
        AddPair(*service);
        AddPair(*service, "Cy", "Di");
        constexpr int kMessages = 2500;
        service->WithState([&](localservice::ServiceState& s) {
            for (int i = 1; i <= kMessages; ++i) {
                const bool other = i % 10 == 0;  // another pair's messages in between
                s.chatMessages[i] = QJsonObject{{"Sender", other ? "Cy" : (i % 2 ? "Ana" : "Bob")},
                                                {"Recipient", other ? "Di" : (i % 2 ? "Bob" : "Ana")},
                                                {"Content", "c" + QString::number(i)},
                                                {"ID", QString::number(i)},
                                                {"MsgType", "1"},
                                                {"Status", "0"}};
            }
            s.nextItemId = kMessages + 1;
        });
        for (const int after : {-1, 2000}) {
            const Reply r = Post(*service, "GetMessages",
                                 {{"Usuario", "Bob"},
                                  {"Token", "token-Bob"},
                                  {"Contacto", "Ana"},
                                  {"ID", QString::number(after)}});
            ASSERT_EQ(r.Code(), "0");
            std::vector<int> ids;
            for (int i = kMessages; i > std::max(after, 0); --i)
                if (i % 10 != 0) ids.push_back(i);
            ASSERT_EQ(r.body.value("nmessages").toString().toInt(), static_cast<int>(ids.size()));
            for (size_t k = 0; k < ids.size(); ++k) {
                const QJsonObject m = r.body.value(QString::number(k)).toObject();
                ASSERT_EQ(m.value("Content").toString(), "c" + QString::number(ids[k])) << k;
                ASSERT_EQ(m.value("Owner").toString(), "Bob");
            }
        }
    }
}

// "GetContacts" reads on a reader and keeps its renewed token in a write of its own: the new token
// works, and the one it replaced stops working as after any renewal.
TEST(ServiceReads, TheContactListsRenewedTokenIsKept) {
    testsupport::TempDir root;
    LocalService service(0, root / "state");
    AddPair(service);
    const auto contacts = [&](const QString& token) {
        return Post(service, "GetContacts", {{"Usuario", "Ana"}, {"Token", token}});
    };
    QString token = "token-Ana";
    std::vector<QString> used;
    for (int i = 0; i < 3; ++i) {
        const Reply r = contacts(token);
        ASSERT_EQ(r.Code(), "0") << i;
        EXPECT_EQ(r.body.value("ncontacts").toString(), "1");
        used.push_back(token);
        token = r.body.value("Token").toString();
    }
    for (const QString& old : used) EXPECT_EQ(contacts(old).Code(), "-2");
    EXPECT_EQ(contacts(token).Code(), "0");
}

}  // namespace
