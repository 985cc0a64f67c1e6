// Receiving a backlog of pending chat messages through the local service (in memory, loopback
// HTTPS): 2,000 texts of 20,000 characters from one contact, fetched, decrypted, stored and
// acknowledged by the data module until the queue is empty. Baseline in the same run: the same
// replies fetched over the same connection with nothing done to them (the transport alone).
//   pending_messages [count] [characters]
// Prints "messages <n> chars <c> ours <s> transport <s>".
#include <QCoreApplication>
#include <QImage>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include <unistd.h>

#include "cipher/Dna.h"
#include "cipher/Ucorezarnith.h"
#include "cipher/Udnatransmissionroutines.h"
#include "cipher/Uincompatible.h"
#include "cipher/ZarnithtramasText.h"
#include "data/ChatMessages.h"
#include "data/ContactBook.h"
#include "data/Udatamodule.h"
#include "data/UserAccounts.h"
#include "localservice/LocalService.h"
#include "platform/TempFiles.h"
#include "tests/support/SeededAccount.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(what);
}

struct Client {
    QString name;
    QString password;
    int32_t id = 0;
    std::unique_ptr<Tdata> dm;
};

Client Register(localservice::LocalService& service, const std::filesystem::path& root, const QString& name) {
    Client c;
    c.name = name;
    c.password = "clave-" + name;
    const QString email = name.toLower() + "@example.test";
    const testsupport::SealedKeys keys = testsupport::MakeSealedKeys(email, c.password);
    Check(keys.sealed, "sealing the keys");
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    localservice::ServiceUser u = testsupport::AccountRecord(name, email, c.password, keys, picture);
    u.name = name;
    c.id = service.AddUser(u);

    TdataOptions options = testsupport::ClientOptions(service, root / name.toStdString());
    options.service.totalTimeoutMs = 60000;
    c.dm = std::make_unique<Tdata>(options);
    Check(c.dm->OpenDatabase(QString()), "opening the store");
    Check(Tdata::ReplyCode(c.dm->Accounts().StartSession(name, c.password)) == 0, "logging in");
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int chars = argc > 2 ? std::atoi(argv[2]) : 20000;
    try {
        const auto root = platform::PrivateTempDir() / ("bench-pending-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root);
        struct Cleanup {
            std::filesystem::path p;
            ~Cleanup() {
                std::error_code ec;
                std::filesystem::remove_all(p, ec);
            }
        } cleanup{root};

        localservice::LocalService service;
        service.SetRecording(false);
        Client ana = Register(service, root, "Ana");
        Client bob = Register(service, root, "Bob");
        Check(ana.dm->Contacts().AddContact("bob") == 0, "asking for the contact");
        Check(bob.dm->Contacts().AcceptContact("ana", "Ana", "ana@example.test", QImage(), ana.id) == 0,
              "accepting it");
        const auto pair = ana.dm->GetDNA(false, "bob", ana.name, ana.password);
        Check(pair.has_value(), "the pair's key");

        QString text;
        for (int i = 0; i < chars; ++i) text += QChar(u'a' + i % 26);
        const QString cipher = EncryptMessageText(text, &*pair);
        auto queue = [&] {
            service.WithState([&](localservice::ServiceState& s) {
                localservice::ServiceUser& to = *s.FindUser("bob");
                for (int i = 0; i < count; ++i)
                    to.messages.push_back(QJsonObject{{"Sender", "Ana"},
                                                      {"Recipient", "Bob"},
                                                      {"Owner", "Bob"},
                                                      {"TextLabel", ""},
                                                      {"Content", cipher},
                                                      {"Date", "Sat, 12 Dec 2026 07:30:53 GMT"},
                                                      {"ID", QString::number(s.nextItemId++)},
                                                      {"MsgType", "1"},
                                                      {"Status", "0"}});
            });
        };
        queue();

        // Baseline: the pages the queue takes, fetched as they are.
        const size_t pages = service.WithState([&](localservice::ServiceState& s) {
            const size_t byBytes = s.pendingPageBytes / static_cast<size_t>(cipher.size());
            const size_t perPage = std::max<size_t>(1, std::min(s.pendingPageItems, byBytes));
            return (static_cast<size_t>(count) + perPage - 1) / perPage;
        });
        const QJsonObject fetch{{"Usuario", "Bob"}, {"Token", bob.dm->SessionToken()}};
        auto t0 = Clock::now();
        for (size_t i = 0; i < pages; ++i)
            Check(Tdata::ReplyCode(bob.dm->PostJson(fetch, "GetPendingMessages")) == 0, "fetching a page");
        const double transport = Seconds(t0);

        t0 = Clock::now();
        size_t received = 0;
        for (int pass = 0; pass < 10000 && received < static_cast<size_t>(count); ++pass) {
            const auto r = bob.dm->Messages().GetPendingMessages();
            for (const auto& m : r.messages) Check(m.message.content == text, "a message decrypted wrongly");
            Check(!r.messages.empty(), "a pass that received nothing");
            received += r.messages.size();
        }
        const double ours = Seconds(t0);
        Check(received == static_cast<size_t>(count), "messages missing");
        std::printf("messages %d chars %d content %lld ours %.3f transport %.3f\n", count, chars,
                    static_cast<long long>(cipher.size()), ours, transport);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pending_messages: %s\n", e.what());
        return 1;
    }
    return 0;
}
