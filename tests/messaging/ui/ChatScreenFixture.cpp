#include "tests/messaging/ui/ChatScreenFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QThread>
#include <QVBoxLayout>

#include "platform/DayCount.h"
#include "tests/support/FastEngineTiming.h"
#include "ui/Ugeneralthread.h"
#include "ui/Ulang.h"

namespace chatscreen {

chatengine::EngineTiming FastTiming(std::atomic<double>* offsetDays) {
    return testsupport::FastEngineTiming([offsetDays] {
        return platform::NowDayCount() + (offsetDays != nullptr ? offsetDays->load() : 0.0);
    });
}

std::vector<TMessageRect*> MessageBubbles(const TframeContactos& screen) {
    std::vector<TMessageRect*> out;
    for (TMessageRect* b : screen.Bubbles())
        if (qobject_cast<TDateRect*>(b) == nullptr) out.push_back(b);
    return out;
}

TMessageRect* BubbleWithText(const TframeContactos& screen, const QString& text) {
    for (TMessageRect* b : MessageBubbles(screen))
        if (b->TextLabel() != nullptr && b->TextLabel()->text() == text) return b;
    return nullptr;
}

namespace {
QWidget* ItemChild(TframeContactos& screen, int contactId, int tag) {
    QListWidgetItem* item = screen.FindContactItem(contactId);
    if (item == nullptr) return nullptr;
    return TframeContactos::FindTagged(Control<QListWidget>(&screen, "listContactos")->itemWidget(item), tag);
}
}  // namespace

QString ItemLine(TframeContactos& screen, int contactId) {
    auto* l = qobject_cast<QLabel*>(ItemChild(screen, contactId, TframeContactos::kTagLine));
    return l != nullptr ? l->text() : QString();
}

QString ItemName(TframeContactos& screen, int contactId) {
    auto* l = qobject_cast<QLabel*>(ItemChild(screen, contactId, TframeContactos::kTagName));
    return l != nullptr ? l->text() : QString();
}

QWidget* ItemBadge(TframeContactos& screen, int contactId) {
    return ItemChild(screen, contactId, TframeContactos::kTagBadge);
}

std::vector<int> ListOrder(const TframeContactos& screen) {
    std::vector<int> ids;
    for (int i = 0; i < Control<QListWidget>(&screen, "listContactos")->count(); ++i)
        ids.push_back(Control<QListWidget>(&screen, "listContactos")->item(i)->data(Qt::UserRole).toInt());
    return ids;
}

ChatScreenTest::ChatScreenTest() {
    service.WithState([](testsupport::ServiceState& s) { s.tokensKept = 4; });
}

ChatScreenTest::~ChatScreenTest() {
    // The engines stop while their data modules still exist.
    if (peer != nullptr) peer->Stop();
    if (screen != nullptr) screen->Stop();
    (void)TGeneralThread::WaitAll(std::chrono::seconds(20));
    peerWindow.reset();
    peerHost.reset();
    hostWindow.reset();
    host.reset();
    shell.reset();
    ::data = nullptr;
}

void ChatScreenTest::StartScreen(exchangetest::Client& c) {
    // The language a main window starts with; the texts checked are the English ones.
    lang::SetActiveLanguage(QStringLiteral("EN"));
    ::data = c.dm.get();
    hostWindow = std::make_unique<QWidget>();
    hostWindow->resize(700, 600);
    auto* layout = new QVBoxLayout(hostWindow.get());
    layout->setContentsMargins(0, 0, 0, 0);
    host = std::make_unique<TestScreenHost>();
    host->dataModule = c.dm.get();
    screen = new TframeContactos(*host, hostWindow.get());
    layout->addWidget(screen);
    screen->SetEngineTiming(FastTiming(&clockOffsetDays));
    hostWindow->show();
    screen->ResetChatPanel();
    screen->Init();
    ASSERT_TRUE(PumpUntil([&] { return screen->Engine() != nullptr && screen->Engine()->Running(); }))
        << "the chat engine did not start";
}

void ChatScreenTest::StartScreenInWindow(exchangetest::Client& c) {
    shell = std::make_unique<ShellWindow>(windowDocs.path());
    TfrmMain* w = shell->window.get();
    w->UseDataModule(c.dm.get());
    screen = Part<TframeContactos>(w, "frameContactos");
    screen->SetEngineTiming(FastTiming(&clockOffsetDays));
    Part<QStackedWidget>(w, "tcMainModules")->setCurrentWidget(Part<QWidget>(w, "tiContacts"));
    w->show();
    screen->ResetChatPanel();
    screen->Init();
    ASSERT_TRUE(PumpUntil([&] { return screen->Engine() != nullptr && screen->Engine()->Running(); }))
        << "the chat engine did not start";
}

void ChatScreenTest::StartPeer(exchangetest::Client& c) {
    peerWindow = std::make_unique<QWidget>();
    peerWindow->resize(700, 600);
    auto* layout = new QVBoxLayout(peerWindow.get());
    layout->setContentsMargins(0, 0, 0, 0);
    peerHost = std::make_unique<TestScreenHost>();
    peerHost->dataModule = c.dm.get();
    peer = new TframeContactos(*peerHost, peerWindow.get());
    layout->addWidget(peer);
    peer->SetEngineTiming(FastTiming(&clockOffsetDays));
    peerWindow->show();
    peer->ResetChatPanel();
    peer->Init();
    ASSERT_TRUE(PumpUntil([&] { return peer->Engine() != nullptr && peer->Engine()->Running(); }))
        << "the peer's chat engine did not start";
}

void ChatScreenTest::Open(TframeContactos& s, int contactId) {
    ASSERT_TRUE(WaitListed(s, contactId));
    s.listContactosItemClick(s.FindContactItem(contactId));
    ASSERT_EQ(Control<QStackedWidget>(&s, "tcMain")->currentWidget(), Control<QWidget>(&s, "tiInbox"));
}

void ChatScreenTest::Type(TframeContactos& s, const QString& text) {
    Control<QPlainTextEdit>(&s, "mmMsgToSend")->setPlainText(text);
}

bool ChatScreenTest::WaitListed(TframeContactos& s, int contactId) {
    return PumpUntil([&] { return s.FindContactItem(contactId) != nullptr; });
}

bool ChatScreenTest::WaitIdle(TframeContactos& s) {
    return PumpUntil([&] { return s.BusyWorkers() == 0; });
}

QWidget* ChatScreenTest::OverlayOwner(const TframeContactos* s) const {
    if (s != nullptr && s == peer) return &peerHost->window;
    return host ? &host->window : static_cast<QWidget*>(shell->window.get());
}

void ChatScreenTest::InjectServerStatus(int code) {
    service.ClearFaults();
    if (code != 0) {
        service.InjectFault(
            "ServerStatus",
            testsupport::Fault::Raw(200, "{\"CodError\":\"" + std::to_string(code) + "\"}").Times(-1));
    }
}

}  // namespace chatscreen
