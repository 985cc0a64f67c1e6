// A text sent through the conversation screen, as a user sends it: the Return key in one person's
// message editor until the text shows as a bubble in the contact's own conversation screen. Two chat
// screens (each its own data module and engines, with the engines' own periods: 1000 ms message
// polling) on the offscreen platform, against the in-memory local service on loopback. Each send
// waits a random 0..1000 ms first, so that it falls anywhere in the receiver's polling period.
// Usage: chat_send N [LABEL]   prints the median, 95th percentile and longest of N sends against the
//                              goal (median under 1.2 s); LABEL says what ran beside it.
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/ContactBook.h"
#include "data/Udatamodule.h"
#include "localservice/LocalService.h"
#include "messaging/Uchatengine.h"
#include "messaging/Uconversations.h"
#include "messaging/ui/Uframecontactos.h"
#include "messaging/ui/Umessagerect.h"
#include "tests/support/Controls.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/SeededAccount.h"
#include "tests/support/TestScreenHost.h"
#include "ui/Ugeneralthread.h"
#include "ui/Ulang.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testsupport::PumpUntil;

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "chat_send: %s\n", what);
    std::exit(2);
}

// One person: a data module logged in, and a chat screen on it in a window of its own.
struct Person {
    QString name;
    int32_t id = 0;
    std::filesystem::path docs;
    std::unique_ptr<Tdata> dm;
    std::unique_ptr<TestScreenHost> host;
    std::unique_ptr<QWidget> window;
    TframeContactos* screen = nullptr;
};

std::unique_ptr<Person> NewPerson(localservice::LocalService& service, const QString& name) {
    auto p = std::make_unique<Person>();
    p->name = name;
    p->docs = std::filesystem::temp_directory_path() /
              ("velmorant-chatsend-" + name.toStdString() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(p->docs);
    std::filesystem::create_directories(p->docs);
    testsupport::SeededAccount seeded =
        testsupport::SeedAndLogIn(service, name, testsupport::ClientOptions(service, p->docs));
    if (!seeded.dm) Fail("log-in failed");
    p->id = seeded.id;
    p->dm = std::move(seeded.dm);
    return p;
}

void StartScreen(Person& p) {
    p.window = std::make_unique<QWidget>();
    p.window->resize(700, 600);
    auto* layout = new QVBoxLayout(p.window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    p.host = std::make_unique<TestScreenHost>();
    p.host->dataModule = p.dm.get();
    p.screen = new TframeContactos(*p.host, p.window.get());
    layout->addWidget(p.screen);
    p.window->show();
    p.screen->ResetChatPanel();
    p.screen->Init();
    if (!PumpUntil([&] { return p.screen->Engine() != nullptr && p.screen->Engine()->Running(); }, 120s))
        Fail("a chat engine did not start");
}

void Open(Person& p, int contactId) {
    if (!PumpUntil([&] { return p.screen->FindContactItem(contactId) != nullptr; }, 60s))
        Fail("the contact was never listed");
    p.screen->listContactosItemClick(p.screen->FindContactItem(contactId));
    if (!PumpUntil([&] { return p.screen->conversationsEngine()->CurrentContact().id_server == contactId; },
                   60s))
        Fail("the conversation did not open");
}

bool Shows(const TframeContactos& screen, const QString& text) {
    for (TMessageRect* b : screen.Bubbles())
        if (b->TextLabel() != nullptr && b->TextLabel()->text() == text) return true;
    return false;
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one;
    in >> one;
    return one.empty() ? std::string("?") : one;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const std::string label = argc > 2 ? argv[2] : "at rest";
    lang::SetActiveLanguage(QStringLiteral("EN"));

    localservice::LocalService service;
    auto ana = NewPerson(service, "Ana");
    auto bob = NewPerson(service, "Bob");
    if (ana->dm->Contacts().AddContact(bob->name) != 0 ||
        bob->dm->Contacts().AcceptContact(ana->name, ana->name + " Display",
                                          ana->name.toLower() + "@example.test", QImage(), ana->id) != 0)
        Fail("pairing failed");
    ::data = ana->dm.get();
    ana->dm->sendWithEnter = true;
    StartScreen(*ana);
    StartScreen(*bob);
    Open(*ana, bob->id);
    Open(*bob, ana->id);

    std::mt19937 rng(11);
    std::uniform_int_distribution<int> spread(0, 1000);
    std::vector<double> ms;
    std::vector<double> keyMs;  // the key's own handling on the GUI thread (the row stored, the bubble shown)
    QPlainTextEdit* editor = testsupport::Control<QPlainTextEdit>(ana->screen, "mmMsgToSend");
    for (int i = 0; i < n; ++i) {
        const QString text = "screen message " + QString::number(i);
        editor->setPlainText(text);
        editor->setFocus();
        const auto until = Clock::now() + std::chrono::milliseconds(spread(rng));
        PumpUntil([&] { return Clock::now() >= until; }, 2s);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        const auto t0 = Clock::now();
        QApplication::sendEvent(editor, &press);
        QApplication::sendEvent(editor, &release);
        keyMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (!PumpUntil([&] { return Shows(*bob->screen, text); }, 60s)) Fail("a message never showed");
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::printf(
        "screen send (key to the contact's screen), %s (load average %s, %ld cores): median %.0f ms, "
        "p95 %.0f ms, max %.0f ms over %d sends (goal: median < 1200 ms); the key's own handling: "
        "median %.1f ms, max %.1f ms\n",
        label.c_str(), LoadAverage().c_str(), ::sysconf(_SC_NPROCESSORS_ONLN), Percentile(ms, 0.5),
        Percentile(ms, 0.95), Percentile(ms, 1.0), n, Percentile(keyMs, 0.5), Percentile(keyMs, 1.0));
    std::fflush(stdout);

    bob->screen->Stop();
    ana->screen->Stop();
    (void)TGeneralThread::WaitAll(std::chrono::seconds(20));
    for (Person* p : {ana.get(), bob.get()}) {
        p->window.reset();
        p->host.reset();
    }
    ::data = nullptr;
    for (Person* p : {ana.get(), bob.get()}) {
        p->dm.reset();
        std::filesystem::remove_all(p->docs);
    }
    return 0;
}
