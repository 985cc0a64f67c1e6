#pragma once
// The chat screen against the loopback test service. The screen under test works on the first
// client's data module, hosted by a test host (its overlays, questions and messages recorded there),
// or, for the tests whose subject is the main window (its pages, its overlays over the screen, its
// pictures), the main window's own chat screen. A second client is a second Tdata with a chat screen
// of its own, shown in its own window, whose host is a test host.
// The test's thread is the GUI thread: PumpUntil turns its event loop.
#include <gtest/gtest.h>

#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "messaging/Uchatengine.h"
#include "messaging/Ucontacts.h"
#include "messaging/Uconversations.h"
#include "messaging/ui/Uframecontactos.h"
#include "messaging/ui/Umessagerect.h"
#include "tests/data/ExchangeFixture.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TestScreenHost.h"
#include "tests/support/TestService.h"
#include "ui/Uwidgets.h"

namespace chatscreen {

using namespace std::chrono_literals;

using testsupport::Control;
using testsupport::PumpFor;
using testsupport::PumpUntil;

// Short loop periods, and a clock the test can move forward.
chatengine::EngineTiming FastTiming(std::atomic<double>* offsetDays);

// The text bubbles of a screen's message area, in placing order (separators left out).
std::vector<TMessageRect*> MessageBubbles(const TframeContactos& screen);
// The bubble whose label shows text; null when none.
TMessageRect* BubbleWithText(const TframeContactos& screen, const QString& text);
// The contact item's line (Tag 103), name (Tag 102) and badge (Tag 104) of a listed contact.
QString ItemLine(TframeContactos& screen, int contactId);
QString ItemName(TframeContactos& screen, int contactId);
QWidget* ItemBadge(TframeContactos& screen, int contactId);
// Item ids in list order.
std::vector<int> ListOrder(const TframeContactos& screen);

class ChatScreenTest : public exchangetest::ExchangeTest {
  protected:
    ChatScreenTest();
    ~ChatScreenTest() override;

    // Starts a chat screen over the client's data module on a test host (`host`, in a window of
    // the size the screen has in the main window) and waits until its engine runs.
    void StartScreen(exchangetest::Client& c);
    // The same with the main window's own chat screen; the main window shows its contacts tab.
    void StartScreenInWindow(exchangetest::Client& c);
    // A second client's own chat screen in a window of its own.
    void StartPeer(exchangetest::Client& c);
    // Opens the conversation with the contact from the screen's list (as a click on its item).
    void Open(TframeContactos& s, int contactId);
    void Type(TframeContactos& s, const QString& text);
    // Waits until the screen's list shows the contact.
    bool WaitListed(TframeContactos& s, int contactId);
    // Waits for the add, invite and delete workers of the screen.
    bool WaitIdle(TframeContactos& s);
    void InjectServerStatus(int code);
    // What a screen's contact menu and profile overlays belong to: its host's window.
    QWidget* OverlayOwner(const TframeContactos* s) const;

    std::atomic<double> clockOffsetDays{0.0};
    std::unique_ptr<exchangetest::Client> alice;
    std::unique_ptr<exchangetest::Client> bob;
    testsupport::TempDir windowDocs;
    std::unique_ptr<ShellWindow> shell;    // StartScreenInWindow's
    std::unique_ptr<TestScreenHost> host;  // StartScreen's overlays and messages
    std::unique_ptr<QWidget> hostWindow;
    TframeContactos* screen = nullptr;         // the screen under test
    std::unique_ptr<TestScreenHost> peerHost;  // the peer's overlays and messages
    std::unique_ptr<QWidget> peerWindow;
    TframeContactos* peer = nullptr;
};

// How many requests of a method the service has received.
inline int CountRequests(const testsupport::TestService& service, const std::string& method) {
    int n = 0;
    for (const auto& r : service.Received())
        if (r.method == method) ++n;
    return n;
}

}  // namespace chatscreen
