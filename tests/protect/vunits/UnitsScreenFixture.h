#pragma once
// The virtual-units screen on a test host of its own, over a data module with a signed-in user whose
// DNA is stored: what the screen's tests share.
#include <gtest/gtest.h>

#include <QListWidgetItem>
#include <QStringList>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "data/UnitRegistry.h"
#include "protect/ui/Uframevirtualunits.h"
#include "protect/ui/Uvftviewer.h"
#include "tests/data/TdataTestPeer.h"
#include "tests/protect/vunits/VunitsFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/TestScreenHost.h"
#include "ui/Dialogs.h"
#include "ui/ProgressOverlay.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace vunitstest {

namespace fs = std::filesystem;

// The screen's own progress overlay: the one over the host's window that is not the host's.
inline ProgressOverlay* ScreenProgress(ScreenHost& host) {
    QList<ProgressOverlay*> found;
    for (auto* overlay : host.DialogOwner()->findChildren<ProgressOverlay*>(QStringLiteral("rctProgress")))
        if (overlay != &host.Progress()) found << overlay;
    if (found.size() != 1)
        throw std::runtime_error(std::to_string(found.size()) +
                                 " progress overlays of a screen on the window");
    return found.front();
}

// The host of the screen under test. Every message is recorded (TestScreenHost::messages); the user
// closes one the moment it shows when closeAtOnce says so, and those are kept in `closed`.
class UnitsHost final : public TestScreenHost {
  public:
    explicit UnitsHost(ShellPlatform* platform) : TestScreenHost(platform) {}
    void ShowMessage(const QString& text) override {
        TestScreenHost::ShowMessage(text);
        if (!closeAtOnce || !closeAtOnce(text)) return;
        closed << text;
        HideMessage();
    }
    std::function<bool(const QString&)> closeAtOnce;
    QStringList closed;
};

// The screen on a host of its own, over a data module with "alice" signed in (her own DNA stored).
// Passwords come from `answers` (none left: the user gives up); the wrong-password message is
// closed by the user as soon as it shows.
class UnitsScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        lang::SetActiveLanguage("EN");
        ASSERT_TRUE(store.ok);
        TdataTestPeer::User(*dm).id_user = 41;
        TdataTestPeer::User(*dm).dna = ownDna;
        host.dataModule = dm;
        host.closeAtOnce = [](const QString& text) { return text == lang::Translate(":wrong_password:"); };
        // The size of the screen's place in the main window.
        host.window.resize(700, 650);
        frameOwner = std::make_unique<TframeVirtualUnits>(host, &host.window);
        frame = frameOwner.get();
        auto* layout = new QVBoxLayout(&host.window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(frame);
        host.window.show();
        frame->UseClock([this] { return clock; });
        scripted.AnswerPasswordsWith([this](QWidget&) -> QString {
            ++prompts;
            return answers.isEmpty() ? QString() : answers.takeFirst();
        });
    }
    void TearDown() override {
        if (frame != nullptr) {
            ASSERT_TRUE(testsupport::PumpUntil([this] { return !frame->Busy(); }, vunitstest::kJobLimit));
        }
    }
    QString Register(const fs::path& unit, const QString& name) {
        const QString p = QString::fromStdString(unit.string());
        EXPECT_TRUE(dm->Units().RegisterVU(p, name, 0));
        return p;
    }
    QListWidgetItem* ItemFor(const QString& path) { return vunitstest::ItemFor(*frame, path); }
    // The screen's controls, found as a user names them.
    template <class T = QWidget>
    T* Control(const char* name) const {
        return testsupport::Control<T>(frame, name);
    }
    TVFTViewer* Viewer() const { return Control<TVFTViewer>("viewer"); }
    ProgressOverlay* Progress() { return ScreenProgress(host); }
    // The item menu, over the host's window.
    TOverlay* ItemMenu() const { return testsupport::Control<TOverlay>(&host.window, "lyItemMenu"); }
    // The files handed to the desktop to open, in order.
    QStringList Opened() const {
        QStringList out;
        for (const QString& url : system.urls) out << QUrl(url).toLocalFile();
        return out;
    }
    QString Message() const { return host.messages.isEmpty() ? QString() : host.messages.back(); }
    bool MessageShown() const { return host.messageShown; }
    void WaitIdle() {
        ASSERT_TRUE(testsupport::PumpUntil([this] { return !frame->Busy() && !Progress()->isVisible(); },
                                           vunitstest::kJobLimit));
    }

    testsupport::TempDir work;
    const DNA ownDna = testsupport::MakeDna(7);
    vunitstest::OwnKeyModule store{ownDna};
    Tdata* dm = store.dm.get();
    FakeShellPlatform system;
    UnitsHost host{&system};
    const QStringList& messages = host.closed;  // the wrong-password messages the user closed
    std::unique_ptr<TframeVirtualUnits> frameOwner;
    TframeVirtualUnits* frame = nullptr;
    double clock = 46000.5;
    QStringList answers;
    dialogs::ScriptedAnswers scripted;
    int prompts = 0;
};

}  // namespace vunitstest
