// The chat screen's figures on the offscreen platform, each against plain Qt widgets doing the same
// work in the same run:
//   open     a conversation of 10,000 stored messages (the 20 newest shown): the item click until the
//            page is laid out; baseline: reading the same 20 rows from the store alone. Goal < 100 ms.
//   search   one keystroke over 1,000 listed contacts; baseline: a plain QListWidget of 1,000 text
//            items filtered the same way. Goal < 50 ms.
//   paint    a paint of the message area holding 1,000 bubbles (scrolled to the middle and to the
//            end); baseline: a scroll area of 1,000 plain labels with the same texts.
#include <unistd.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "cipher/Dna.h"
#include "data/ChatMessages.h"
#include "data/ContactBook.h"
#include "data/Udatamodule.h"
#include "data/Usqlite.h"
#include "localservice/LocalService.h"
#include "messaging/Uchatengine.h"
#include "messaging/Uconversations.h"
#include "messaging/ui/Uframecontactos.h"
#include "messaging/ui/Umessagerect.h"
#include "platform/DayCount.h"
#include "tests/support/Controls.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/SeededAccount.h"
#include "tests/support/TestScreenHost.h"
#include "ui/Style.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testsupport::PumpUntil;

namespace {

constexpr int kContacts = 1000;
constexpr int kLongConversation = 10000;
constexpr int kBubbles = 1000;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F>
double TimeMedian(int runs, F&& f) {
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        f(i);
        t.push_back(Ms(Clock::now() - t0));
    }
    return Median(t);
}

struct Account {
    QString name;
    int32_t id = 0;
    std::filesystem::path docs;
    std::unique_ptr<Tdata> dm;
};

std::unique_ptr<Account> NewAccount(localservice::LocalService& service, const QString& name) {
    auto a = std::make_unique<Account>();
    a->name = name;
    a->docs =
        std::filesystem::temp_directory_path() / ("velmorant-chatscreen-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(a->docs);
    std::filesystem::create_directories(a->docs);
    testsupport::SeededAccount seeded =
        testsupport::SeedAndLogIn(service, name, testsupport::ClientOptions(service, a->docs));
    if (!seeded.dm) {
        std::fprintf(stderr, "log-in failed\n");
        std::exit(2);
    }
    a->id = seeded.id;
    a->dm = std::move(seeded.dm);
    return a;
}

// 1,000 contacts stored on this machine; the first one holds a conversation of 10,000 messages.
void Fill(Account& a) {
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
        if (a.dm->Contacts().InsertContactInDb(c, {}, pub) != 0) std::exit(2);
    }
    try {
        SqlDatabase db;
        db.Open(a.dm->DatabasePath());
        SqlTransaction transaction(db);
        SqlStatement st(
            db,
            "INSERT INTO messages (id_message, owner, sender, receiver, type, status, content, "
            "path_file, date) VALUES (:id, :owner, :sender, :receiver, 1, 2, :content, '', :date)");
        const double now = platform::NowDayCount();
        for (int m = 0; m < kLongConversation; ++m) {
            const bool mine = m % 2 == 0;
            const std::string text = "stored message number " + std::to_string(m) + " of a long conversation";
            st.Bind("id", m + 1)
                .Bind("owner", a.id)
                .Bind("sender", mine ? -1 : 50000)
                .Bind("receiver", mine ? 50000 : -1)
                .Bind("content", QString::fromStdString(text))
                .Bind("date", now - 30.0 + m / 400.0);
            st.Execute();
            st.Reset();
        }
        transaction.Commit();
    } catch (const SqlError& e) {
        std::fprintf(stderr, "the long conversation could not be stored: %s\n", e.what());
        std::exit(2);
    }
    a.dm->Messages().EnsureChatIndexes();
}

void Report(const char* what, double ours, double base, const char* goal) {
    std::printf("%s: chat screen %.2f ms, plain Qt %.2f ms, ratio %.2f%s\n", what, ours, base,
                base > 0 ? ours / base : 0.0, goal);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ApplyStyleSheet();  // the screen's looks come from the program's sheet, as in the program
    localservice::LocalService service;
    auto ana = NewAccount(service, "Ana");
    Fill(*ana);

    TestScreenHost host;
    host.dataModule = ana->dm.get();
    QWidget window;
    window.resize(700, 600);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* screen = new TframeContactos(host, &window);
    layout->addWidget(screen);
    window.show();
    screen->ResetChatPanel();
    screen->Init();
    auto* list = testsupport::Control<QListWidget>(screen, "listContactos");
    auto* searchBox = testsupport::Control<QLineEdit>(screen, "txtSearchEngine");
    auto* inbox = testsupport::Control<QScrollArea>(screen, "vsbInbox");
    if (!PumpUntil([&] { return list->count() == kContacts && screen->Engine()->Running(); }, 300s)) {
        std::fprintf(stderr, "the list did not fill\n");
        return 2;
    }

    // --- open ---
    QListWidgetItem* longItem = screen->FindContactItem(50000);
    QListWidgetItem* shortItem = screen->FindContactItem(50001);
    std::vector<double> opens;
    for (int i = 0; i < 21; ++i) {
        screen->listContactosItemClick(shortItem);  // another conversation in between, as a user would
        screen->btnBackClick();
        const auto o0 = Clock::now();
        screen->listContactosItemClick(longItem);
        opens.push_back(Ms(Clock::now() - o0));
    }
    const double open = Median(opens);
    const double read = TimeMedian(21, [&](int) {
        const int32_t last = ana->dm->Messages().GetLastMessageIds(50000, false);
        (void)ana->dm->Messages().GetConversationPage(50000, 20, last + 1);
    });
    Report("open a conversation of 10,000 messages (the 20 newest)", open, read,
           " (store read alone as baseline; goal < 100 ms)");

    // --- search ---
    screen->btnBackClick();
    const QStringList queries = {"c", "c0", "c09", "c099", "Contact 99", "zz", ""};
    const double search = TimeMedian(70, [&](int i) { searchBox->setText(queries[i % queries.size()]); });
    QListWidget plain;
    for (int i = 0; i < kContacts; ++i)
        plain.addItem(QString("Contact %1 @c%2").arg(i).arg(i, 4, 10, QChar('0')));
    plain.resize(700, 600);
    plain.show();
    const double plainSearch = TimeMedian(70, [&](int i) {
        const QString q = queries[i % queries.size()];
        for (int r = 0; r < plain.count(); ++r)
            plain.item(r)->setHidden(!q.isEmpty() && !plain.item(r)->text().contains(q, Qt::CaseInsensitive));
    });
    Report("search keystroke over 1,000 contacts", search, plainSearch, " (goal < 50 ms)");

    // --- paint ---
    screen->listContactosItemClick(shortItem);
    const auto t0 = Clock::now();
    for (int i = 0; i < kBubbles; ++i) {
        KXMessage m;
        m.sender = (i % 2 == 0) ? QString() : QStringLiteral("c0001");
        m.owner = QString();
        m.content =
            QString("bubble %1: a message of a long session, long enough to wrap now and then").arg(i);
        m.type = 1;
        m.status = MessageStatus::Read;
        m.date = platform::NowDayCount();
        (void)screen->AddMessageRect(m);
    }
    const double adding = Ms(Clock::now() - t0);
    QWidget* viewport = inbox->viewport();
    QScrollBar* bar = inbox->verticalScrollBar();
    const double paint = TimeMedian(30, [&](int i) {
        bar->setValue(i % 2 == 0 ? bar->maximum() / 2 : bar->maximum());
        (void)viewport->grab();
    });

    QScrollArea area;
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    for (int i = 0; i < kBubbles; ++i) {
        auto* l = new QLabel(
            QString("bubble %1: a message of a long session, long enough to wrap now and then").arg(i));
        l->setWordWrap(true);
        col->addWidget(l);
    }
    area.setWidget(content);
    area.setWidgetResizable(true);
    area.resize(700, 500);
    area.show();
    QCoreApplication::processEvents();
    QScrollBar* plainBar = area.verticalScrollBar();
    const double plainPaint = TimeMedian(30, [&](int i) {
        plainBar->setValue(i % 2 == 0 ? plainBar->maximum() / 2 : plainBar->maximum());
        (void)area.viewport()->grab();
    });
    Report("paint of the message area with 1,000 bubbles", paint, plainPaint, "");
    std::printf("adding 1,000 bubbles one by one: %.1f ms (%.3f ms each)\n", adding, adding / kBubbles);

    screen->Stop();
    std::filesystem::remove_all(ana->docs);
    return 0;
}
