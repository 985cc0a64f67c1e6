#pragma once
// What the protected-files screen tests share: the encryption and picture screens with a logged-in
// user who has an own DNA, dialogs answered from queues, and how long a test waits for a job.
// The screens are hosted on a TestScreenHost of the test's own (messages recorded, the progress
// overlay a real one over the host's window). A test whose subject is what the main window shows
// around a screen (a message over it, the menu) asks for the main window instead: there the
// screens are the window's own, found by object name.
#include <gtest/gtest.h>

#include <QStackedWidget>
#include <QString>
#include <QStringList>
#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <vector>

#include "cipher/Dna.h"
#include "protect/ui/Uframeencdec.h"
#include "protect/ui/Uframesteganography.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TestScreenHost.h"
#include "tests/support/TestSupport.h"
#include "ui/Dialogs.h"
#include "ui/ProgressOverlay.h"
#include "ui/Uwidgets.h"

class ScreenFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Set before SetUp: the screens are the main window's, not hosted on a test host.
    bool onMainWindow = false;

    // The screens under test, their window (what screenshots show and overlays cover), the data
    // module they are handed and the progress overlay they drive.
    TframeEncDec* EncDec() const;
    TframeSteganography* Stego() const;
    QWidget* Window() const;
    Tdata* Data() const;
    ProgressOverlay& Progress() const;
    // Brings the screen to the front of its window (the main window: through its menu option).
    void ShowScreen(QWidget* screen, const char* menuOption);
    TfrmMain* win() const { return w ? w->window.get() : nullptr; }

    // The text of the message while it is shown, "" otherwise; closes it.
    QString TakeMessage();
    static QString T(const char* key);
    static QString Q(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }
    std::filesystem::path MakeFile(const std::filesystem::path& p, size_t n, uint32_t seed = 1);
    // A ".dna" file: 64 header bytes (headerFill each) and the first recordBytes of key's record.
    std::filesystem::path MakeDnaFile(const std::filesystem::path& p, size_t recordBytes, const DNA& key,
                                      uint8_t headerFill = 0, size_t extra = 0);

    testsupport::TempDir docs;
    testsupport::TempDir work;
    // The main window (onMainWindow), or the test host with its data module and screens.
    std::unique_ptr<ShellWindow> w;
    std::unique_ptr<Tdata> dataModule;
    std::unique_ptr<TestScreenHost> screenHost;
    QStackedWidget* pages = nullptr;  // the host's window: one page per screen
    TframeEncDec* encDec = nullptr;
    TframeSteganography* stego = nullptr;
    DNA ownDna{};
    // Answers of the open/save dialogs and the folder chooser, in order ("" = cancelled), and the
    // open/save dialogs asked (folder choosers apart).
    std::deque<QStringList> dialogAnswers;
    std::vector<dialogs::Request> dialogRequests;
    std::deque<QString> folderAnswers;
    std::unique_ptr<dialogs::ScriptedAnswers> scripted;

  private:
    void OpenMainWindow();
    void OpenHost();
    // User "ana" with ownDna, stored in the data module and logged in (testsupport::LogInStored).
    void LogIn(Tdata& dm);
};

// How long a test waits for a screen's job to end.
inline constexpr std::chrono::seconds kJobLimit{20};
