#include <gtest/gtest.h>

#include <QTest>
#include <atomic>
#include <fstream>
#include <sstream>

#include "data/Udatamodule.h"
#include "platform/GuiThread.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TestSupport.h"
#include "ui/Ugeneralthread.h"
#include "ui/Uwidgets.h"

using namespace std::chrono_literals;

namespace {

std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the process looked like at the moment it would have ended.
struct AtExit {
    bool seen = false;
    size_t running = 0;
    QString language = "unread";
    bool animationsRunning = true;
};

class ExitPaths : public ::testing::Test {
  protected:
    void SetUp() override {
        w = std::make_unique<ShellWindow>(docs.path(), "EN", 3000);
        ASSERT_TRUE(w->FormCreate());
        win = w->window.get();
        win->show();
        w->system.onExit = [this] {
            at.seen = true;
            at.running = TGeneralThread::RunningCount();
            at.language = ::data->GetLanguage();  // "" once the store is closed
            at.animationsRunning = win->RunningAnimations() > 0;
        };
    }
    // Worker loops like the chat's: one polling the store, one spending its life in GUI hand-overs.
    void StartWorkers() {
        TGeneralThread::Start([] {
            while (!TGeneralThread::StopRequestedHere()) {
                (void)::data->GetLanguage();
                if (!TGeneralThread::SleepHere(1000)) break;
            }
        });
        TGeneralThread::Start([this] {
            while (!TGeneralThread::StopRequestedHere()) platform::RunOnGuiThread([this] { ++handOvers; });
        });
        win->Progress().ShowOver();
        win->StartLoadingAnimation(
            testsupport::Control<TRotatingImage>(&win->Progress(), "imgProgressHolder"));
        EXPECT_TRUE(testsupport::PumpUntil([this] { return handOvers >= 3; }));
    }
    testsupport::TempDir docs;
    std::unique_ptr<ShellWindow> w;
    TfrmMain* win = nullptr;
    AtExit at;
    std::atomic<int> handOvers{0};
};

}  // namespace

TEST_F(ExitPaths, CloseStopsWorkersThenShutsTheStoreThenEnds) {
    StartWorkers();
    ::data->sendWithEnter = false;
    win->close();
    ASSERT_TRUE(at.seen);
    EXPECT_EQ(at.running, 0u);
    EXPECT_FALSE(at.animationsRunning);
    EXPECT_EQ(at.language, "");  // store closed before the end
    EXPECT_NE(ReadText(::data->SettingsPath()).find("SENDWITHENTER=0"), std::string::npos);
    EXPECT_EQ(w->system.exits, std::vector<int>{0});
    EXPECT_TRUE(w->system.starts.empty());
    EXPECT_TRUE(win->isVisible());  // the close itself was refused; the process end does the rest
}

TEST_F(ExitPaths, CloseSessionRelaunchesWithCloseSession) {
    StartWorkers();
    win->btnCloseSessionClick();
    ASSERT_TRUE(at.seen);
    EXPECT_EQ(at.running, 0u);
    EXPECT_EQ(at.language, "");
    ASSERT_EQ(w->system.starts.size(), 1u);
    EXPECT_EQ(w->system.starts[0].program, "/opt/velmorant/VelmorantDesktop");
    EXPECT_EQ(w->system.starts[0].arguments, QStringList{"CloseSession"});
    EXPECT_EQ(w->system.exits, std::vector<int>{0});
}

TEST_F(ExitPaths, SuspendRelaunchesOnlyWhenSleepBegins) {
    win->PrepareForSleep(false);  // resume: nothing
    EXPECT_TRUE(w->system.starts.empty());
    EXPECT_TRUE(w->system.exits.empty());
    StartWorkers();
    win->PrepareForSleep(true);
    EXPECT_EQ(at.running, 0u);
    ASSERT_EQ(w->system.starts.size(), 1u);
    EXPECT_EQ(w->system.starts[0].arguments, QStringList{"CloseSession"});
    EXPECT_EQ(w->system.exits, std::vector<int>{0});
}

TEST(ExitPathsBounded, AWorkerThatWillNotStopDelaysTheExitOnlyBriefly) {
    testsupport::TempDir docs;
    ShellWindow w(docs.path(), "EN", 300);
    ASSERT_TRUE(w.FormCreate());
    std::atomic<bool> release{false};
    auto stubborn = TGeneralThread::Start([&] {
        while (!release) std::this_thread::sleep_for(1ms);
        (void)::data->GetLanguage();  // finds the module shut down: a neutral answer, no crash
    });
    const auto before = std::chrono::steady_clock::now();
    w.window->FormCloseQuery();
    // The worker runs until released: only the exit's own wait (300 ms here) lets the exit go on.
    EXPECT_LT(std::chrono::steady_clock::now() - before,
              testsupport::LoadProofBound(std::chrono::milliseconds(300)));
    EXPECT_EQ(w.system.exits, std::vector<int>{0});
    release = true;
    EXPECT_TRUE(stubborn->Wait(5s));
}
