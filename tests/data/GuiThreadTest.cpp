// Run-on-GUI-thread, alone and through the data module's five queries: a worker waits for the GUI
// thread's loop, a GUI-thread caller runs inline, and nothing deadlocks.
#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "data/ChatMessages.h"
#include "data/ContactBook.h"
#include "platform/GuiThread.h"
#include "tests/data/StoreFixture.h"
#include "tests/data/TdataTestPeer.h"
#include "tests/support/PumpUntil.h"

using namespace std::chrono_literals;
using storetest::MakeDna;

namespace {

using testsupport::PumpUntil;

// Joins workers while still serving their calls, so a failed expectation cannot hang the test.
void JoinServing(std::vector<std::thread>& workers, std::atomic<int>& finished) {
    EXPECT_TRUE(PumpUntil([&] { return finished.load() == static_cast<int>(workers.size()); }))
        << "workers still waiting for the GUI thread";
    for (auto& w : workers) w.join();
}

class WithApplication {
  protected:
    WithApplication() : app_(argc_, argv_) {}
    int argc_ = 1;
    char name_[16] = "test_data_store";
    char* argv_[2] = {name_, nullptr};
    QCoreApplication app_;
};

}  // namespace

TEST(GuiThread, WithoutApplicationEveryThreadRunsInline) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    bool ran = false;
    platform::RunOnGuiThread([&] { ran = true; });
    EXPECT_TRUE(ran);
    std::thread([&] {
        std::thread::id ranOn;
        platform::RunOnGuiThread([&] { ranOn = std::this_thread::get_id(); });
        EXPECT_EQ(ranOn, std::this_thread::get_id());
        EXPECT_TRUE(platform::IsGuiThread());
    }).join();
}

class GuiThreadApp : public ::testing::Test, protected WithApplication {};

TEST_F(GuiThreadApp, GuiThreadCallerRunsInlineWithoutTurningTheLoop) {
    QThread* ranOn = nullptr;
    platform::RunOnGuiThread([&] { ranOn = QThread::currentThread(); });
    EXPECT_EQ(ranOn, app_.thread()) << "ran before returning, no event processed";
    EXPECT_TRUE(platform::IsGuiThread());
    // Nested: a closure on the GUI thread may itself ask for the GUI thread.
    int depth = 0;
    platform::RunOnGuiThread([&] { platform::RunOnGuiThread([&] { depth = 2; }); });
    EXPECT_EQ(depth, 2);
}

TEST_F(GuiThreadApp, WorkerWaitsUntilTheBusyGuiThreadServesIt) {
    std::atomic<bool> done{false};
    std::atomic<bool> started{false};
    QThread* ranOn = nullptr;
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    workers.emplace_back([&] {
        EXPECT_FALSE(platform::IsGuiThread());
        started = true;
        platform::RunOnGuiThread([&] { ranOn = QThread::currentThread(); });
        done = true;
        finished++;
    });
    // The GUI thread is busy with something else and runs no loop: the worker must wait.
    while (!started) std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(150ms);
    EXPECT_FALSE(done.load());
    JoinServing(workers, finished);
    EXPECT_TRUE(done.load());
    EXPECT_EQ(ranOn, app_.thread());
}

TEST_F(GuiThreadApp, ClosureErrorReachesTheWaitingWorker) {
    std::atomic<int> finished{0};
    std::string caught;
    std::vector<std::thread> workers;
    workers.emplace_back([&] {
        try {
            platform::RunOnGuiThread([] { throw std::runtime_error("refused"); });
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
        finished++;
    });
    JoinServing(workers, finished);
    EXPECT_EQ(caught, "refused");
}

class StoreOnGuiThread : public storetest::StoreTest, protected WithApplication {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        AddContact("ana", "pw", "bob", 20, MakeDna(1));
        LogIn(1, "ana", "pw");
        KXMessage m;
        m.sender = "ana";
        m.receiver = "bob";
        m.content = "queued";
        m.id_message = -999;
        m.status = MessageStatus::Sending;
        m.type = 1;
        m.date = 45000.25;
        ASSERT_GT(module->Messages().SaveMessageInDb(m), 0);
    }
};

TEST_F(StoreOnGuiThread, TheFiveQueriesServeWorkersWhileOtherWorkersUseTheStore) {
    constexpr int kQueryWorkers = 4;
    constexpr int kRounds = 15;
    std::atomic<int> finished{0};
    std::atomic<int> wrong{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kQueryWorkers; ++w)
        workers.emplace_back([&] {
            for (int r = 0; r < kRounds; ++r) {
                if (!module->GetDNA(false, "bob", "ana", "pw").has_value()) wrong++;
                if (TdataTestPeer::GetContactNickByID(*module, 20) != "bob") wrong++;
                if (TdataTestPeer::GetLastTimeMessage(*module, 20).date != 45000.25) wrong++;
                const auto q = module->Messages().GetMessagesSending();
                if (q.size() != 1 || q[0].receiver != "bob") wrong++;
                if (!module->Contacts().UpdateStatusContactInDb(20, r)) wrong++;
            }
            finished++;
        });
    // Store methods that run on their own thread, contending for the database lock.
    workers.emplace_back([&] {
        for (int r = 0; r < kRounds * 4; ++r)
            if (module->Contacts().GetContactIDByNick("bob") != 20 ||
                module->Messages().GetUnreadCount(20) != 0)
                wrong++;
        finished++;
    });
    JoinServing(workers, finished);
    EXPECT_EQ(wrong.load(), 0);

    // The same queries from the GUI thread itself run at once.
    EXPECT_EQ(TdataTestPeer::GetContactNickByID(*module, 20), "bob");
    EXPECT_EQ(module->Messages().GetMessagesSending().size(), 1u);
    EXPECT_TRUE(module->GetDNA(false, "bob", "ana", "pw").has_value());
}
