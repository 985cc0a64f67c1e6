// Messaging engine figures against the in-memory local service on loopback, with the engine's own
// periods (1000 ms message polling, 2000 ms notifications):
//   latency  N messages from one engine to another: compose on one side until the other side's
//            contact-list line shows the text; median and 95th percentile. Each compose waits a
//            random 0..1000 ms first, so that it falls anywhere in the receiver's polling period.
//   startup  1,000 contacts and 100,000 stored messages: Init() until every contact is listed with
//            its line (the ready contact list), and until the conversation engine reports ready.
//   idle     two started engines left alone for S seconds: CPU time of the whole process (engines,
//            data modules and the service together) over wall time.
// Usage: chat_engine [latency N] [startup] [idle S]
#include <sys/resource.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cipher/Dna.h"
#include "data/ChatMessages.h"
#include "data/ContactBook.h"
#include "data/Udatamodule.h"
#include "data/Usqlite.h"
#include "localservice/LocalService.h"
#include "messaging/ChatView.h"
#include "messaging/Uchatengine.h"
#include "messaging/Ucontacts.h"
#include "messaging/Uconversations.h"
#include "platform/DayCount.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/SeededAccount.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testsupport::PumpUntil;

namespace {

// A chat screen that keeps only what the figures need.
class View : public ChatView {
  public:
    void NotificationCallback(int, const Contact&) override {}
    void NotifyCountCallback(int) override {}
    void ContactsCallback(int code, const Contact&) override { listed += code == 0; }
    void UpdateCallback(int, const Contact&) override {}
    void UpConversationPriority(int) override {}
    void InboxCallback(const InboxUpdate& update) override {
        if (update.contactStatus != InboxUpdate::kLineOnly) return;
        lines[update.contact] = update.line;
        if (onLine) onLine(update.line);
    }
    void PendingCountMsgCallback(int, int, int) override {}
    bool IsConversationShown(int) override { return false; }
    QString Translate(const QString& key) override { return key; }
    void AddDateRect(double) override {}
    TMessageRect* AddMessageRect(const KXMessage&) override { return nullptr; }
    void SetStatus(TMessageRect*, MessageStatus) override {}
    void ClearView() override {}
    void MessageReceived(const KXMessage&) override {}

    int listed = 0;
    std::map<int, QString> lines;
    std::function<void(const QString&)> onLine;
};

std::filesystem::path MakeDocs(const std::string& name) {
    auto p = std::filesystem::temp_directory_path() /
             ("velmorant-chatbench-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

struct Account {
    QString name;
    int32_t id = 0;
    std::filesystem::path docs;
    std::unique_ptr<Tdata> dm;
    View view;
    std::unique_ptr<ChatEngine> engine;
    ~Account() {
        engine.reset();
        dm.reset();
        std::filesystem::remove_all(docs);
    }
};

std::unique_ptr<Account> NewAccount(localservice::LocalService& service, const QString& name) {
    auto a = std::make_unique<Account>();
    a->name = name;
    a->docs = MakeDocs(name.toStdString());
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    testsupport::SeededAccount seeded =
        testsupport::SeedAndLogIn(service, name, testsupport::ClientOptions(service, a->docs), picture);
    if (!seeded.dm) {
        std::fprintf(stderr, "log-in of %s failed\n", qPrintable(name));
        std::exit(2);
    }
    a->id = seeded.id;
    a->dm = std::move(seeded.dm);
    return a;
}

void StartEngine(Account& a) {
    a.engine = std::make_unique<ChatEngine>(*a.dm, a.view);
    a.engine->Init();
    if (!PumpUntil([&] { return a.engine->Running(); }, 120s)) {
        std::fprintf(stderr, "engine of %s did not start\n", qPrintable(a.name));
        std::exit(2);
    }
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

void Pair(Account& a, Account& b) {
    if (a.dm->Contacts().AddContact(b.name) != 0 ||
        b.dm->Contacts().AcceptContact(a.name, a.name + " Display", a.name.toLower() + "@example.test",
                                       QImage(), a.id) != 0) {
        std::fprintf(stderr, "pairing failed\n");
        std::exit(2);
    }
}

void Latency(int n) {
    localservice::LocalService service;
    auto ana = NewAccount(service, "Ana");
    auto bob = NewAccount(service, "Bob");
    Pair(*ana, *bob);
    StartEngine(*ana);
    StartEngine(*bob);
    ana->engine->conversationsEngine()->BuildInbox(bob->id);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> spread(0, 1000);
    std::vector<double> ms;
    for (int i = 0; i < n; ++i) {
        const auto until = Clock::now() + std::chrono::milliseconds(spread(rng));
        PumpUntil([&] { return Clock::now() >= until; }, 2s);
        const QString text = "message " + QString::number(i);
        bool seen = false;
        bob->view.onLine = [&](const QString& line) { seen = seen || line == text; };
        const auto t0 = Clock::now();
        ana->engine->conversationsEngine()->ComposeMessage(text);
        if (!PumpUntil([&] { return seen; }, 30s)) {
            std::fprintf(stderr, "message %d never arrived\n", i);
            std::exit(2);
        }
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::printf(
        "latency over %d messages: median %.0f ms, p95 %.0f ms, max %.0f ms (goal: median < 1200 ms)\n", n,
        Percentile(ms, 0.5), Percentile(ms, 0.95), Percentile(ms, 1.0));
}

void Startup() {
    constexpr int kContacts = 1000;
    constexpr int kPerContact = 100;
    localservice::LocalService service;
    auto ana = NewAccount(service, "Ana");
    // Contacts stored on this machine only (the service lists none of them), each with its key.
    for (int i = 0; i < kContacts; ++i) {
        Contact c;
        c.id_server = 50000 + i;
        c.statuscon = 1;
        c.nick = c.contact = QString("c%1").arg(i, 4, 10, QChar('0'));
        c.email = c.nick + "@example.test";
        c.name = "Contact " + QString::number(i);
        GenerateDNA(&c.dna);
        c.interaction = platform::NowDayCount() - i;
        const std::vector<uint8_t> pub(64, 1);
        if (ana->dm->Contacts().InsertContactInDb(c, {}, pub) != 0) {
            std::fprintf(stderr, "contact row refused\n");
            std::exit(2);
        }
    }
    try {
        SqlDatabase db;
        db.Open(ana->dm->DatabasePath());
        SqlTransaction transaction(db);
        SqlStatement st(db,
                        "INSERT INTO messages (id_message, owner, sender, receiver, type, status, content, "
                        "path_file, date) VALUES (:id, :owner, :sender, :receiver, 1, :status, :content, '', "
                        ":date)");
        int id = 1;
        const double now = platform::NowDayCount();
        for (int c = 0; c < kContacts; ++c)
            for (int m = 0; m < kPerContact; ++m, ++id) {
                const bool mine = m % 2 == 0;
                const std::string text = "stored message " + std::to_string(id);
                st.Bind("id", id)
                    .Bind("owner", ana->id)
                    .Bind("sender", mine ? -1 : 50000 + c)
                    .Bind("receiver", mine ? 50000 + c : -1)
                    .Bind("status", mine ? 2 : (m > 95 ? 1 : 2))
                    .Bind("content", QString::fromStdString(text))
                    .Bind("date", now - 1.0 + m / 1000.0);
                st.Execute();
                st.Reset();
            }
        transaction.Commit();
    } catch (const SqlError& e) {
        std::fprintf(stderr, "the stored messages could not be written: %s\n", e.what());
        std::exit(2);
    }
    // The indexes come with the first start of the engine; make them here so that the figure is a
    // later start's.
    ana->dm->Messages().EnsureChatIndexes();

    const auto t0 = Clock::now();
    ana->engine = std::make_unique<ChatEngine>(*ana->dm, ana->view);
    ana->engine->Init();
    PumpUntil([&] { return ana->view.listed == kContacts && ana->view.lines.size() == kContacts; }, 120s);
    const double ready = std::chrono::duration<double>(Clock::now() - t0).count();
    PumpUntil([&] { return ana->engine->Running(); }, 300s);
    const double running = std::chrono::duration<double>(Clock::now() - t0).count();
    std::printf(
        "start-up with %d contacts and %d messages: contact list ready with lines in %.2f s (goal < 2 s); "
        "engine running, history asked for every contact, in %.2f s\n",
        kContacts, kContacts * kPerContact, ready, running);
}

// CPU seconds of the process's threads: the clients' (engine threads and the GUI thread) and all.
struct ThreadTimes {
    double client = 0;
    double total = 0;
};

ThreadTimes ReadThreadTimes() {
    ThreadTimes t;
    const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
    const std::string self = std::to_string(::getpid());
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(entry.path() / "comm");
        std::string name;
        std::getline(comm, name);
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream fields(line.substr(close + 2));
        std::string f;
        double utime = 0, stime = 0;
        for (int i = 3; fields >> f; ++i) {
            if (i == 14) utime = std::stod(f);
            if (i == 15) {
                stime = std::stod(f);
                break;
            }
        }
        const double seconds = (utime + stime) / tick;
        t.total += seconds;
        if (name == "chat-engine" || entry.path().filename() == self) t.client += seconds;
    }
    return t;
}

void Idle(int seconds) {
    localservice::LocalService service;
    auto ana = NewAccount(service, "Ana");
    auto bob = NewAccount(service, "Bob");
    Pair(*ana, *bob);
    StartEngine(*ana);
    StartEngine(*bob);
    PumpUntil([] { return false; }, 3s);  // settle
    const auto t0 = Clock::now();
    const ThreadTimes before = ReadThreadTimes();
    // The GUI thread sleeps in its event loop as a real one does.
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    const ThreadTimes after = ReadThreadTimes();
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    const auto share = [&](double a, double b) { return 100.0 * (a - b) / wall; };
    std::printf(
        "idle over %.0f s with two engines: the two clients (engine threads and the GUI thread) %.2f%% of "
        "one core, so %.2f%% per engine (goal < 1%%); the in-process service %.2f%%\n",
        wall, share(after.client, before.client), share(after.client, before.client) / 2,
        share(after.total, before.total) - share(after.client, before.client));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) args = {"latency", "100", "startup", "idle", "60"};
    for (size_t i = 0; i < args.size(); ++i) {
        const auto number = [&](int fallback) {
            if (i + 1 < args.size() && std::isdigit(static_cast<unsigned char>(args[i + 1][0])))
                return std::stoi(args[++i]);
            return fallback;
        };
        if (args[i] == "latency")
            Latency(number(100));
        else if (args[i] == "startup")
            Startup();
        else if (args[i] == "idle")
            Idle(number(60));
    }
    return 0;
}
