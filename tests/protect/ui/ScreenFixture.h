#pragma once
// What the protected-files screen tests share: a main window over a test's own documents folder with
// a logged-in user who has an own DNA, dialogs answered from queues, and how long a test waits for a job.
// The screens are the main window's own (it is their host).
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <vector>

#include "cipher/Dna.h"
#include "protect/ui/Uframeencdec.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TestSupport.h"
#include "ui/Dialogs.h"
#include "ui/Uwidgets.h"

class ScreenFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    TfrmMain* win() const { return w->window.get(); }
    // The text of the message overlay while it is shown, "" otherwise; closes it.
    QString TakeMessage();
    static QString T(const char* key);
    static QString Q(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }
    std::filesystem::path MakeFile(const std::filesystem::path& p, size_t n, uint32_t seed = 1);
    // A ".dna" file: 64 header bytes (headerFill each) and the first recordBytes of key's record.
    std::filesystem::path MakeDnaFile(const std::filesystem::path& p, size_t recordBytes, const DNA& key,
                                      uint8_t headerFill = 0, size_t extra = 0);

    testsupport::TempDir docs;
    testsupport::TempDir work;
    std::unique_ptr<ShellWindow> w;
    DNA ownDna{};
    // Answers of the open/save dialogs and the folder chooser, in order ("" = cancelled), and the
    // open/save dialogs asked (folder choosers apart).
    std::deque<QStringList> dialogAnswers;
    std::vector<dialogs::Request> dialogRequests;
    std::deque<QString> folderAnswers;
    std::unique_ptr<dialogs::ScriptedAnswers> scripted;
};

// How long a test waits for a screen's job to end.
inline constexpr std::chrono::seconds kJobLimit{20};
