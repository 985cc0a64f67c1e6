// The chat screen's file transfers and friend-request panel in the main window, logged in against
// the loopback service with its file channel; the other side is a second client used directly.
#include <QApplication>
#include <QLayout>
#include <QListWidget>
#include <QProgressBar>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <thread>

#include "cipher/Zarnithstatic.h"
#include "data/ChatMessages.h"
#include "data/ContactBook.h"
#include "data/UserAccounts.h"
#include "messaging/Uchatengine.h"
#include "messaging/Ucontacts.h"
#include "messaging/Uconversations.h"
#include "messaging/Ufiletransfer.h"
#include "messaging/Unotificationme.h"
#include "messaging/ui/Uframecontactos.h"
#include "messaging/ui/Umessagerect.h"
#include "platform/DayCount.h"
#include "shell/Ufrmmain.h"
#include "tests/data/ExchangeFixture.h"
#include "tests/messaging/FileSendHelpers.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/FastEngineTiming.h"
#include "tests/support/FileChannelService.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TestService.h"
#include "ui/Dialogs.h"
#include "ui/DisplayName.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::Control;
using testsupport::ListDir;
using testsupport::PatternBytes;
using testsupport::ReadFile;
using testsupport::WriteFile;

// Transfers through the file channel get longer than the shared default.
constexpr auto kWaitLimit = 20s;

class ChatScreenTest : public exchangetest::ExchangeTest {
  protected:
    void SetUp() override {
        service.WithState([](testsupport::ServiceState& s) { s.tokensKept = 4; });
        testsupport::InstallFileChannelMethods(service, channel);
        fileChannel.host = "127.0.0.1";
        fileChannel.port = channel.port();
        fileChannel.limits.connectTimeoutMs = 2000;
        fileChannel.limits.pollSliceMs = 10;
        fileChannel.limits.stallLimitMs = 5000;
        answers.AnswerFilesWith([this](const dialogs::Request& request) {
            const std::function<QString()>& answer =
                request.kind == dialogs::Kind::kFolder ? folderAnswer : openAnswer;
            const QString chosen = answer ? answer() : QString();
            return chosen.isEmpty() ? QStringList() : QStringList{chosen};
        });
        alice = NewClient("alice");
        bob = NewClient("bob");

        TfrmMain::Options options;
        options.dataOptions.documentsDir = docs.path();
        options.dataOptions.machineIdPath = docs / "machine-id";
        options.dataOptions.service.baseUrl = service.BaseUrl();
        options.dataOptions.service.caFile = service.CaFile().string();
        options.dataOptions.service.totalTimeoutMs = 10000;
        options.dataOptions.fileChannel = fileChannel;
        win = std::make_unique<TfrmMain>(system, std::move(options));
        ASSERT_TRUE(FormCreateInEnglish(*win));
        ASSERT_EQ(Tdata::ReplyCode(::data->Accounts().StartSession("alice", alice->password)), 0);
        ShowMainPage(win.get());
        win->show();
        frame()->SetEngineTiming(testsupport::FastEngineTiming());
        win->SetLoggedInState();
        win->rctOptionMouseDown(Part<QFrame>(win.get(), "rctOptionContacts"));
        ASSERT_TRUE(testsupport::PumpUntil(
            [&] { return frame()->Engine() != nullptr && frame()->Engine()->Running(); }, kWaitLimit));
    }
    void TearDown() override {
        // A click still queued is cancelled while the screen stops (no real dialog ever opens).
        openAnswer = nullptr;
        folderAnswer = nullptr;
        if (win) frame()->Stop();
        win.reset();
    }

    TframeContactos* frame() { return Part<TframeContactos>(win.get(), "frameContactos"); }
    // Makes bob a contact of alice and opens their conversation on screen.
    void OpenConversationWithBob() {
        MakeContacts(*alice, *bob);
        ASSERT_TRUE(
            testsupport::PumpUntil([&] { return frame()->FindContactItem(bob->id) != nullptr; }, kWaitLimit));
        frame()->listContactosItemClick(frame()->FindContactItem(bob->id));
        ASSERT_TRUE(testsupport::PumpUntil(
            [&] { return frame()->conversationsEngine()->CurrentContact().id_server == bob->id; },
            kWaitLimit));
    }
    // The last-message line of the contact's item in the list.
    QString ItemLine(int contactId) {
        QListWidgetItem* item = frame()->FindContactItem(contactId);
        if (item == nullptr) return {};
        auto* line = qobject_cast<QLabel*>(TframeContactos::FindTagged(
            Control<QListWidget>(frame(), "listContactos")->itemWidget(item), TframeContactos::kTagLine));
        return line != nullptr ? line->text() : QString();
    }
    std::vector<TFileMessageRect*> FileBubbles() {
        std::vector<TFileMessageRect*> out;
        for (TMessageRect* b : frame()->Bubbles())
            if (auto* f = dynamic_cast<TFileMessageRect*>(b)) out.push_back(f);
        return out;
    }
    // What a click on the bubble hands over to the screen (the bubble posts it).
    void Click(TFileMessageRect* bubble) {
        frame()->FileEvent(bubble->TextLabel(), static_cast<int>(static_cast<uint32_t>(bubble->FileId())),
                           bubble->TextLabel()->text());
    }
    bool WaitTransferEnd() {
        return testsupport::PumpUntil([&] { return !frame()->TransferRunning(); }, kWaitLimit);
    }
    QString Shown() {
        return Part<TOverlay>(win.get(), "rctGeneralMessage")->isVisible()
                   ? Part<QLabel>(win.get(), "lblPublicMessage")->text()
                   : QString();
    }
    std::vector<KXMessage> StoredFiles() {
        std::vector<KXMessage> out;
        for (const KXMessage& m : ::data->Messages().GetConversationPage(bob->id, 1000, 1 << 30))
            if (m.type == 0) out.push_back(m);
        return out;
    }
    // A file from bob to alice, sent by bob's client directly.
    filetransfer::SendResult BobSends(const fs::path& path) {
        FileCipher cipher;
        filetransfer::Progress progress;
        return filetransfer::SendFile(*bob->dm, cipher, "alice", path, platform::NowDayCount(), progress);
    }

    // The open-file and folder dialogs' answers ("" or none: cancelled).
    std::function<QString()> openAnswer;
    std::function<QString()> folderAnswer;
    dialogs::ScriptedAnswers answers;
    testsupport::FileChannelService channel;
    testsupport::TempDir docs;
    testsupport::TempDir files;
    FakeShellPlatform system;
    std::unique_ptr<exchangetest::Client> alice, bob;
    std::unique_ptr<TfrmMain> win;
};

TEST_F(ChatScreenTest, FileSentAndReceivedThroughTheConversation) {
    OpenConversationWithBob();
    const auto mine = PatternBytes(300000, 1);
    WriteFile(files / "holiday-photos.zip", mine);
    int dialogs = 0;
    openAnswer = [&] {
        ++dialogs;
        return QString::fromStdString((files / "holiday-photos.zip").string());
    };

    // The click returns at once with the overlay over the window.
    frame()->btnSendFileClick();
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(win->Progress().isVisible());
    EXPECT_FALSE(Control<QWidget>(&win->Progress(), "lyProgressBlock2")->isVisible());
    ASSERT_TRUE(WaitTransferEnd());
    EXPECT_FALSE(win->Progress().isVisible());
    EXPECT_EQ(Shown(), QString());

    // A sent file bubble under the server's id, and its row.
    auto bubbles = FileBubbles();
    ASSERT_EQ(bubbles.size(), 1u);
    const auto rows = StoredFiles();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].content, "holiday-photos.zip");
    EXPECT_EQ(rows[0].status, MessageStatus::Sent);
    EXPECT_EQ(bubbles[0]->FileId(), rows[0].id_message);
    // The contact's line in the list shows the file as its last message, also once a typing notice
    // of the contact's has come and gone (it falls back to the conversation's last line).
    EXPECT_EQ(ItemLine(bob->id), "holiday-photos.zip");
    frame()->conversationsEngine()->TypingCallback(bob->id, true);
    frame()->conversationsEngine()->TypingCallback(bob->id, false);
    EXPECT_EQ(ItemLine(bob->id), "holiday-photos.zip");

    // Bob receives it through the service and saves it byte-identical.
    const auto pending = bob->dm->Messages().GetPendingMessages().messages;
    ASSERT_EQ(pending.size(), 1u);
    {
        FileCipher cipher;
        filetransfer::Progress progress;
        const auto got = filetransfer::ReceiveFile(*bob->dm, cipher, "alice", pending[0].message.id_message,
                                                   pending[0].message.content, files.path(), progress);
        ASSERT_EQ(got.outcome, filetransfer::Outcome::Done);
    }

    // A file from bob with a long unbroken name: the bubble may lay it out with spaces (as here),
    // and the saved file still carries the name the message holds.
    const std::string longName = "quarterly_statement_of_the_northern_region_2026.pdf";
    const auto theirs = PatternBytes(70001, 2);
    WriteFile(files / longName, theirs);
    ASSERT_EQ(BobSends(files / longName).outcome, filetransfer::Outcome::Done);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return FileBubbles().size() == 2; }, kWaitLimit));
    TFileMessageRect* received = FileBubbles()[1];
    EXPECT_EQ(received->TextLabel()->text().remove(' '), QString::fromStdString(longName));
    SaveScreenshot(win.get(), "chat_files_conversation");
    received->TextLabel()->setText("quarterly_statement_of_the_north ern_region_2026.pdf");

    const fs::path folder = files / "saved";
    fs::create_directory(folder);
    int folderDialogs = 0;
    folderAnswer = [&] {
        ++folderDialogs;
        return QString::fromStdString(folder.string());
    };
    // The bubble's click hands over to FileEvent, which returns while the download runs; rebuilding
    // the conversation now frees the clicked bubble, which the transfer's end must not touch.
    Click(received);
    EXPECT_EQ(folderDialogs, 1);
    EXPECT_TRUE(win->Progress().isVisible());
    frame()->conversationsEngine()->BuildInbox(bob->id);
    ASSERT_TRUE(WaitTransferEnd());
    // Saying where the file went: the saved file's whole path.
    EXPECT_EQ(Shown(), QStringLiteral("The file \"%1\" was saved in the folder %2")
                           .arg(display::MessageName(QString::fromStdString(longName)),
                                display::MessageName(QString::fromStdString(folder.string()))));
    EXPECT_EQ(ListDir(folder), (std::vector<std::string>{longName}));
    EXPECT_TRUE(ReadFile(folder / longName) == theirs);

    // The own sent file can be saved too, here through the bubble's own click.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return FileBubbles().size() == 2; }, kWaitLimit));
    FileBubbles()[0]->LabelClick();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return folderDialogs == 2; }, kWaitLimit));
    ASSERT_TRUE(WaitTransferEnd());
    EXPECT_TRUE(ReadFile(folder / "holiday-photos.zip") == mine);
}

// A file's name comes from the peer: its bubble shows a right-to-left override as a mark, so the
// name cannot pose as another ("bidi" + U+202E + "evil.txt" would read "biditxt.live").
TEST_F(ChatScreenTest, AFileNameFromAPeerShowsItsFormatControls) {
    OpenConversationWithBob();
    const std::string name =
        "bidi\xe2\x80\xae"
        "evil.txt";
    WriteFile(files / "plain.bin", PatternBytes(1000, 3));
    fs::create_directory(files / "work");
    // (This program never sends such a name: another client does.)
    ASSERT_GT(testsupport::ForeignSend(*bob->dm, "alice", files / "plain.bin", name, files / "work"), 0);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return FileBubbles().size() == 1; }, kWaitLimit));
    const QString shown = FileBubbles()[0]->TextLabel()->text();
    EXPECT_EQ(QString(shown).remove(' '), "bidi<U+202E>evil.txt");
    EXPECT_FALSE(shown.contains(QChar(0x202E)));
    SaveScreenshot(win.get(), "chat_file_bidi_name");
}

TEST_F(ChatScreenTest, ProgressOverlayCancelAndFailures) {
    OpenConversationWithBob();
    WriteFile(files / "big.iso", PatternBytes(8 << 20, 3));
    openAnswer = [&] { return QString::fromStdString((files / "big.iso").string()); };

    // A slow channel: the overlay shows "Sending" with a rising share; its cancel button stops the
    // upload, and nothing is shown, stored or sent.
    testsupport::FileChannelService::Faults slow;
    slow.dripAfterBytes = 64000;
    slow.dripBytes = 32000;
    slow.dripIntervalMs = 20;
    channel.SetFaults(slow);
    frame()->btnSendFileClick();
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            return Control<QProgressBar>(&win->Progress(), "pbProgressCurrentFile")->value() > 0 &&
                   Control<QLabel>(&win->Progress(), "lblProgressTitle")->text() == "Sending";
        },
        kWaitLimit));
    EXPECT_EQ(Control<TNameLabel>(&win->Progress(), "lblProgressCurrentFile")->text(), QString());
    EXPECT_EQ(
        Control<QLabel>(&win->Progress(), "lblProgressPerc")->text(),
        QString::number(Control<QProgressBar>(&win->Progress(), "pbProgressCurrentFile")->value()) + "%");
    SaveScreenshot(win.get(), "chat_files_progress");
    QTest::mouseClick(Control<QPushButton>(&win->Progress(), "btnProgressCancel"), Qt::LeftButton);
    ASSERT_TRUE(WaitTransferEnd());
    EXPECT_FALSE(win->Progress().isVisible());
    EXPECT_EQ(Shown(), QString());
    EXPECT_TRUE(FileBubbles().empty());
    EXPECT_TRUE(StoredFiles().empty());
    EXPECT_EQ(channel.StoredCount(), 0u);

    // A refused upload: a message, no bubble, no row.
    testsupport::FileChannelService::Faults refused;
    refused.goAheadJson = "\"-5\"";
    channel.SetFaults(refused);
    frame()->btnSendFileClick();
    ASSERT_TRUE(WaitTransferEnd());
    EXPECT_EQ(Shown(), lang::Translate(":connection_timeout:"));
    win->btnCloseOwnMessageClick();
    EXPECT_TRUE(FileBubbles().empty());
    EXPECT_TRUE(StoredFiles().empty());
    channel.SetFaults({});

    // A download that breaks off leaves the file already in the folder as it was.
    WriteFile(files / "notes.txt", PatternBytes(200000, 4));
    ASSERT_EQ(BobSends(files / "notes.txt").outcome, filetransfer::Outcome::Done);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return FileBubbles().size() == 1; }, kWaitLimit));
    const fs::path folder = files / "saved";
    fs::create_directory(folder);
    WriteFile(folder / "notes.txt", {'o', 'l', 'd'});
    folderAnswer = [&] { return QString::fromStdString(folder.string()); };
    testsupport::FileChannelService::Faults drop;
    drop.dropAfterBytes = 100000;
    channel.SetFaults(drop);
    Click(FileBubbles()[0]);
    ASSERT_TRUE(WaitTransferEnd());
    EXPECT_EQ(Shown(), lang::Translate(":connection_timeout:"));
    win->btnCloseOwnMessageClick();
    EXPECT_EQ(ListDir(folder), (std::vector<std::string>{"notes.txt"}));
    EXPECT_TRUE(ReadFile(folder / "notes.txt") == (std::vector<uint8_t>{'o', 'l', 'd'}));
    channel.SetFaults({});

    // A cancelled folder choice starts nothing.
    folderAnswer = [] { return QString(); };
    Click(FileBubbles()[0]);
    EXPECT_FALSE(win->Progress().isVisible());
    EXPECT_FALSE(frame()->TransferRunning());
}

// A cancel that comes once the service has the whole file cannot take it back: the file is shown
// and stored as sent, and the contact gets it. Pressed while the service keeps and hands on the
// file, or once the result is in and its end waits for the GUI thread.
TEST_F(ChatScreenTest, ACancelTooLateToStopASendShowsTheFileAsSent) {
    OpenConversationWithBob();
    WriteFile(files / "late.bin", PatternBytes(4 << 20, 8));
    openAnswer = [&] { return QString::fromStdString((files / "late.bin").string()); };
    testsupport::FileChannelService::Faults slow;
    slow.dripAfterBytes = 0;
    slow.dripBytes = 256 << 10;
    slow.dripIntervalMs = 20;
    testsupport::ServiceHold hold(service);
    size_t sent = 0;
    for (const bool resultIn : {false, true}) {
        SCOPED_TRACE(resultIn ? "the result in, its end queued" : "the service storing the file");
        channel.SetFaults(slow);
        const size_t headers = channel.HeadersReceived();
        frame()->btnSendFileClick();
        ASSERT_TRUE(testsupport::PumpUntil([&] { return channel.HeadersReceived() > headers; }, kWaitLimit));
        if (!resultIn) {
            hold.Hold();
            EXPECT_TRUE(
                testsupport::PumpUntil([&] { return channel.StoredCount() == sent + 1; }, kWaitLimit));
            Control<QPushButton>(&win->Progress(), "btnProgressCancel")->click();
            testsupport::PumpFor(200ms);
            hold.Release();
        } else {
            // The GUI thread is not served from here on: once the worker has stored the row, its end
            // can only wait in the queue.
            const auto t0 = std::chrono::steady_clock::now();
            while (StoredFiles().size() < sent + 1 && std::chrono::steady_clock::now() - t0 < kWaitLimit)
                std::this_thread::sleep_for(5ms);
            EXPECT_TRUE(win->Progress().isVisible());
            Control<QPushButton>(&win->Progress(), "btnProgressCancel")->click();
        }
        ASSERT_TRUE(WaitTransferEnd());
        channel.SetFaults({});
        ++sent;
        EXPECT_EQ(Shown(), QString());
        EXPECT_EQ(FileBubbles().size(), sent);
        EXPECT_EQ(StoredFiles().size(), sent);
        EXPECT_EQ(channel.StoredCount(), sent);
    }
    // Both reach the contact.
    size_t received = 0;
    for (const auto& r : bob->dm->Messages().GetPendingMessages().messages)
        if (r.message.type == 0) ++received;
    EXPECT_EQ(received, 2u);
}

// Bob deletes Alice and adds her again: a file she sends meanwhile is refused with the reason, naming
// it; a file he sent before, under the pair's old key, says why it cannot be decrypted.
TEST_F(ChatScreenTest, AContactWhoLeftAndCameBackGetsRefusalsThatSayWhy) {
    OpenConversationWithBob();
    WriteFile(files / "before.txt", PatternBytes(3000, 9));
    ASSERT_EQ(BobSends(files / "before.txt").outcome, filetransfer::Outcome::Done);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return FileBubbles().size() == 1; }, kWaitLimit));

    ASSERT_TRUE(bob->dm->Contacts().DeleteContact("alice", false));
    WriteFile(files / "report.pdf", PatternBytes(5000, 10));
    openAnswer = [&] { return QString::fromStdString((files / "report.pdf").string()); };
    frame()->btnSendFileClick();
    ASSERT_TRUE(WaitTransferEnd());
    EXPECT_EQ(Shown(),
              QStringLiteral("The file \"report.pdf\" was not sent: bob is no longer connected with you."));
    win->btnCloseOwnMessageClick();
    EXPECT_EQ(FileBubbles().size(), 1u);

    ASSERT_EQ(bob->dm->Contacts().AddContact("alice"), 0);
    ASSERT_TRUE(
        testsupport::PumpUntil([&] { return frame()->notificationStore()->Exists(bob->id); }, kWaitLimit));
    ASSERT_EQ(frame()->Engine()->contactsEngine()->AcceptContact(*frame()->notificationStore()->Get(bob->id)),
              0);
    const fs::path folder = files / "saved";
    fs::create_directory(folder);
    folderAnswer = [&] { return QString::fromStdString(folder.string()); };
    Click(FileBubbles()[0]);
    ASSERT_TRUE(WaitTransferEnd());
    EXPECT_EQ(Shown(), lang::Translate(":file_not_decrypted_key:").arg("before.txt"));
    EXPECT_TRUE(
        Shown().startsWith("The file \"before.txt\" could not be decrypted: it was encrypted with a key"));
    win->btnCloseOwnMessageClick();
    EXPECT_TRUE(ListDir(folder).empty());
}

// A name the contact could not save as it stands is refused at the click: the message says that
// this file was not sent, naming it, in every language; nothing is encrypted or asked of the service.
TEST_F(ChatScreenTest, ASendWithANameThatCannotBeSavedIsRefusedUpFront) {
    OpenConversationWithBob();
    const std::string name = "minutes\nfinal.txt";
    WriteFile(files / name, PatternBytes(1000, 6));
    openAnswer = [&] { return QString::fromStdString((files / name).string()); };
    service.ClearReceived();
    frame()->btnSendFileClick();
    EXPECT_FALSE(win->Progress().isVisible());
    const QString shownName = display::MessageName(QString::fromStdString(name));
    EXPECT_EQ(Shown(), QStringLiteral("The file \"%1\" was not sent: its name would not reach the contact as "
                                      "it is (it holds a control or format character, or is a name kept for "
                                      "work files). Rename it and send it again.")
                           .arg(shownName));
    win->btnCloseOwnMessageClick();
    // Every table has its own text, naming the file, and none is the encryption screen's.
    for (const QString& code : lang::Codes()) {
        SCOPED_TRACE(code.toStdString());
        const QString text = lang::Lookup(code, ":file_not_sent_bad_name:");
        EXPECT_TRUE(text.contains("%1"));
        EXPECT_NE(text, lang::Lookup(code, ":names_not_carried:"));
        if (code != "EN") {
            EXPECT_NE(text, lang::Lookup("EN", ":file_not_sent_bad_name:"));
        }
    }
    testsupport::PumpFor(100ms);
    EXPECT_TRUE(service.ReceivedFor("ReserveSend").empty());
    EXPECT_TRUE(FileBubbles().empty());
    EXPECT_TRUE(StoredFiles().empty());
}

// A foreign file whose name holds a line break is not saved under it: the safe name is offered, and
// taken when the user says yes. The keyboard is back in the editor once the "saved" message closes,
// also when nothing had the focus while the folder was chosen.
TEST_F(ChatScreenTest, AForeignNameThatCannotBeSavedOffersTheSafeName) {
    OpenConversationWithBob();
    const auto theirs = PatternBytes(5000, 7);
    WriteFile(files / "plain.bin", theirs);
    fs::create_directory(files / "work");
    ASSERT_GT(
        testsupport::ForeignSend(*bob->dm, "alice", files / "plain.bin", "q3\nreport.pdf", files / "work"),
        0);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return FileBubbles().size() == 1; }, kWaitLimit));
    const fs::path folder = files / "saved";
    fs::create_directory(folder);
    int folderDialogs = 0;
    folderAnswer = [&] {
        ++folderDialogs;
        // As a real dialog leaves it: nothing in the window has the focus.
        if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
        return QString::fromStdString(folder.string());
    };
    Click(FileBubbles()[0]);
    EXPECT_EQ(folderDialogs, 0);
    EXPECT_TRUE(Part<TOverlay>(win.get(), "rctConfirmDialog")->isVisible());
    EXPECT_EQ(
        Part<QLabel>(win.get(), "lblConfirmMessage")->text(),
        lang::Translate(":invalid_file_name:") + "\n\n" + lang::Translate(":new_name:") + ": q3_report.pdf");
    // No: nothing happens.
    win->btnConfirmNoClick();
    EXPECT_EQ(folderDialogs, 0);
    EXPECT_FALSE(win->Progress().isVisible());
    // Yes: saved under the safe name.
    Click(FileBubbles()[0]);
    win->btnConfirmYesClick();
    EXPECT_EQ(folderDialogs, 1);
    ASSERT_TRUE(WaitTransferEnd());
    EXPECT_EQ(ListDir(folder), (std::vector<std::string>{"q3_report.pdf"}));
    EXPECT_TRUE(ReadFile(folder / "q3_report.pdf") == theirs);
    EXPECT_EQ(Shown(),
              QStringLiteral("The file \"%1\" was saved in the folder %2")
                  .arg("q3_report.pdf", display::MessageName(QString::fromStdString(folder.string()))));
    win->btnCloseOwnMessageClick();
    testsupport::PumpFor(50ms);
    EXPECT_EQ(QApplication::focusWidget(), Control<QPlainTextEdit>(frame(), "mmMsgToSend"));
}

// A window manager gives the main window its activation back only once the dialog has gone, which
// may be after the transfer has ended and its message shows: the focus still ends in the editor
// when the message closes.
TEST_F(ChatScreenTest, TheFocusReturnsToTheEditorWhenTheWindowIsActivatedLate) {
    OpenConversationWithBob();
    WriteFile(files / "late.txt", PatternBytes(2000, 13));
    ASSERT_EQ(BobSends(files / "late.txt").outcome, filetransfer::Outcome::Done);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return FileBubbles().size() == 1; }, kWaitLimit));
    const fs::path folder = files / "saved";
    fs::create_directory(folder);
    QWidget dialog;  // stands for the folder dialog's window, active while it is up
    dialog.resize(300, 200);
    folderAnswer = [&] {
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(testsupport::PumpUntil([&] { return dialog.isActiveWindow(); }, kWaitLimit));
        return QString::fromStdString(folder.string());
    };
    Click(FileBubbles()[0]);
    ASSERT_TRUE(WaitTransferEnd());
    EXPECT_TRUE(Shown().startsWith("The file \"late.txt\" was saved"));
    // The dialog's window goes and the window manager activates the main window.
    dialog.hide();
    win->activateWindow();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return win->isActiveWindow(); }, kWaitLimit));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return Shown().isEmpty(); }, kWaitLimit));
    testsupport::PumpFor(50ms);
    EXPECT_EQ(QApplication::focusWidget(), Control<QPlainTextEdit>(frame(), "mmMsgToSend"));
}

TEST_F(ChatScreenTest, OfflineAndCancelledDialogStartNothing) {
    OpenConversationWithBob();
    int dialogs = 0;
    openAnswer = [&] {
        ++dialogs;
        return QString();
    };
    frame()->btnSendFileClick();
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(win->Progress().isVisible());

    service.InjectFault("ServerStatus", testsupport::Fault::Raw(200, R"({"CodError":"-1"})").Times(-1));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return frame()->serverOffline(); }, kWaitLimit));
    int folders = 0;
    folderAnswer = [&] {
        ++folders;
        return QString();
    };
    frame()->btnSendFileClick();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(Shown(), lang::Translate(":verify_connection_msg:"));
    win->btnCloseOwnMessageClick();
    frame()->FileEvent(nullptr, 1, "x");
    EXPECT_EQ(folders, 0);
    EXPECT_EQ(Shown(), lang::Translate(":verify_connection_msg:"));
    EXPECT_FALSE(win->Progress().isVisible());
}

QListWidgetItem* RequestItem(TfrmMain& w, int id) {
    for (int i = 0; i < w.NotificationList()->count(); ++i)
        if (w.NotificationList()->item(i)->data(Qt::UserRole).toInt() == id)
            return w.NotificationList()->item(i);
    return nullptr;
}

TEST_F(ChatScreenTest, FriendRequestsAreShownCountedAndAcceptedByTheirOwnId) {
    auto carol = NewClient("carol");
    auto dave = NewClient("dave");
    ASSERT_EQ(carol->dm->Contacts().AddContact("alice"), 0);
    ASSERT_EQ(dave->dm->Contacts().AddContact("alice"), 0);
    // Polling passes keep reporting both; each is shown once and counted once.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return win->NotificationList()->count() == 2; }, kWaitLimit));
    Pump(300);
    EXPECT_EQ(win->NotificationList()->count(), 2);
    EXPECT_EQ(Part<QLabel>(win.get(), "lblNotifCount")->text(), "2");
    EXPECT_TRUE(Part<QFrame>(win.get(), "crcNotif")->isVisible());
    win->btnNotificationsClick();
    EXPECT_TRUE(Part<TOverlay>(win.get(), "lyNotifMenu")->isVisible());
    SaveScreenshot(win.get(), "chat_requests_callout");

    // Accepting fails while the service refuses: a message, and everything stays.
    service.InjectFault("AcceptContact", testsupport::Fault::Raw(200, R"({"CodError":"-999"})"));
    frame()->AcceptContactClick(RequestItem(*win, carol->id));
    EXPECT_FALSE(Part<TOverlay>(win.get(), "lyNotifMenu")->isVisible());
    EXPECT_TRUE(Part<TOverlay>(win.get(), "rctConfirmDialog")->isVisible());
    EXPECT_EQ(Part<QLabel>(win.get(), "lblConfirmMessage")->text(), "carol Display wants to be your friend.");
    win->btnConfirmYesClick();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return frame()->BusyWorkers() == 0; }, kWaitLimit));
    EXPECT_EQ(Shown(), lang::Translate(":connection_timeout:"));
    win->btnCloseOwnMessageClick();
    EXPECT_EQ(win->NotificationList()->count(), 2);
    EXPECT_EQ(Part<QLabel>(win.get(), "lblNotifCount")->text(), "2");

    // Refusing the question keeps the request.
    frame()->AcceptContactClick(RequestItem(*win, carol->id));
    win->btnConfirmNoClick();
    EXPECT_EQ(win->NotificationList()->count(), 2);

    // Accepting carol's: her item goes, dave's stays pending and clickable, the badge reads 1.
    // Dave's item is the selected one, which must not matter.
    win->NotificationList()->setCurrentItem(RequestItem(*win, dave->id));
    frame()->AcceptContactClick(RequestItem(*win, carol->id));
    win->btnConfirmYesClick();
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            return frame()->BusyWorkers() == 0 && RequestItem(*win, carol->id) == nullptr &&
                   Part<QLabel>(win.get(), "lblNotifCount")->text() == "1";
        },
        kWaitLimit));
    Pump(300);
    EXPECT_EQ(win->NotificationList()->count(), 1);
    EXPECT_NE(RequestItem(*win, dave->id), nullptr);
    EXPECT_EQ(Part<QLabel>(win.get(), "lblNotifCount")->text(), "1");
    EXPECT_TRUE(frame()->notificationStore()->Exists(dave->id));
    EXPECT_TRUE(
        testsupport::PumpUntil([&] { return frame()->FindContactItem(carol->id) != nullptr; }, kWaitLimit));
    frame()->AcceptContactClick(RequestItem(*win, dave->id));
    EXPECT_EQ(Part<QLabel>(win.get(), "lblConfirmMessage")->text(), "dave Display wants to be your friend.");
    win->btnConfirmNoClick();
}

TEST_F(ChatScreenTest, BadgeAndItemsFollowOnlyRealChanges) {
    Contact a;
    a.id_server = 9001;
    a.name = "Ana";
    Contact b;
    b.id_server = 9002;
    b.name = "Ben";
    struct Step {
        const char* what;
        std::function<void()> act;
        int items;
        const char* badge;
    };
    const Step steps[] = {
        {"a added", [&] { frame()->NotifyCountCallback(1), frame()->NotificationCallback(0, a); }, 1, "1"},
        {"a reported again", [&] { frame()->NotificationCallback(0, a); }, 1, "1"},
        {"b added", [&] { frame()->NotifyCountCallback(1), frame()->NotificationCallback(0, b); }, 2, "2"},
        {"a erased", [&] { frame()->NotifyCountCallback(0), frame()->NotificationCallback(1, a); }, 1, "1"},
        {"a erased again", [&] { frame()->NotificationCallback(1, a); }, 1, "1"},
        {"b erased", [&] { frame()->NotifyCountCallback(0), frame()->NotificationCallback(1, b); }, 0, "0"},
        {"a decrement too many", [&] { frame()->NotifyCountCallback(0); }, 0, "0"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(win->NotificationList()->count(), s.items);
        EXPECT_EQ(Part<QLabel>(win.get(), "lblNotifCount")->text(), s.badge);
        EXPECT_EQ(Part<QFrame>(win.get(), "crcNotif")->isVisibleTo(win.get()), std::string(s.badge) != "0");
    }
    // A stale item (the store no longer holds its request) asks nothing.
    frame()->NotificationCallback(0, a);
    frame()->AcceptContactClick(RequestItem(*win, a.id_server));
    EXPECT_FALSE(Part<TOverlay>(win.get(), "rctConfirmDialog")->isVisible());
}

// A request that arrives while the panel is hidden (the list's width not settled yet) still gets
// a row as tall as its wrapped text once the panel shows: no line of it is cut.
TEST_F(ChatScreenTest, ARequestRowShowsItsWholeText) {
    Contact a;
    a.id_server = 9003;
    a.name = "Anastasia Konstantinopoulou-Vandenberghe";
    frame()->NotificationCallback(0, a);
    QListWidget* list = win->NotificationList();
    win->btnNotificationsClick();
    QWidget* row = list->itemWidget(RequestItem(*win, a.id_server));
    ASSERT_NE(row, nullptr);
    testsupport::PumpFor(50ms);
    const int needs = row->layout()->totalHeightForWidth(row->width());
    EXPECT_GE(list->visualItemRect(RequestItem(*win, a.id_server)).height(), needs);
    EXPECT_GE(row->height(), needs);
    for (QLabel* text : row->findChildren<QLabel*>()) {
        if (text->wordWrap()) {
            EXPECT_GE(text->height(), text->heightForWidth(text->width()));
        }
    }
    win->HideNotifications();
}

// A long name in one piece is elided beside the row's date, which keeps every digit.
TEST_F(ChatScreenTest, ALongRequestNameLeavesTheDateWhole) {
    Contact a;
    a.id_server = 9004;
    a.name = QString(60, u'W') + "Konstantinopoulou";
    frame()->NotificationCallback(0, a);
    win->btnNotificationsClick();
    QWidget* row = win->NotificationList()->itemWidget(RequestItem(*win, a.id_server));
    ASSERT_NE(row, nullptr);
    testsupport::PumpFor(50ms);
    auto* date = qobject_cast<QLabel*>(TframeContactos::FindTagged(row, 103));
    auto* text = qobject_cast<QLabel*>(TframeContactos::FindTagged(row, 102));
    ASSERT_NE(date, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_GE(date->width(), date->fontMetrics().horizontalAdvance(date->text()));
    EXPECT_LE(date->geometry().right(), row->contentsRect().right());
    EXPECT_LE(text->geometry().right(), date->geometry().left());
    // Elided in its middle: its end stays.
    EXPECT_TRUE(text->text().contains(QChar(0x2026))) << text->text().toStdString();
    EXPECT_TRUE(text->text().endsWith("oulou " + lang::Translate(":wants_to_be_your_friend:")))
        << text->text().toStdString();
    win->HideNotifications();
}

}  // namespace
