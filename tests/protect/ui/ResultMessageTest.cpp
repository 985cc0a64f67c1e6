// A job's result message in the main window, in English, Spanish and Japanese: however many names its
// lists hold, every line can be read (the panel grows with the text, then the text scrolls), none is
// cut off or hidden behind the panel's button. Screenshots of each (top and scrolled to the end).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "protect/ui/Uvftviewer.h"
#include "tests/protect/ui/ScreenFixture.h"
#include "tests/support/Controls.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace {
namespace fs = std::filesystem;

class ResultMessage : public ScreenFixture {
  protected:
    ResultMessage() { onMainWindow = true; }
    void SetUp() override {
        ScreenFixture::SetUp();
        if (HasFatalFailure()) return;
        frame = EncDec();
        ShowScreen(frame, "rctOptionEncrypt");
        frame->SetEncryptMode();
    }
    void TearDown() override {
        lang::SetActiveLanguage("EN");
        ScreenFixture::TearDown();
    }

    TVFTViewer* List() const { return testsupport::Control<TVFTViewer>(frame, "VFTViewer"); }
    // Starts the job and waits until it has ended; its message stays shown.
    void Start() {
        testsupport::Control<QPushButton>(frame, "btnOperar")->click();
        EXPECT_TRUE(testsupport::PumpUntil([this] { return !frame->Running(); }, kJobLimit));
        Pump(50);
    }

    // The message shown is readable to its end: every line of the label is inside its area's scroll
    // range, the area lies above the button, and the panel inside the window.
    void ExpectReadable(const std::string& what) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(Part<TOverlay>(win(), "rctGeneralMessage")->isVisible());
        auto* label = Part<QLabel>(win(), "lblPublicMessage");
        auto* area = Part<QScrollArea>(win(), "scrMessageText");
        auto* button = Part<QPushButton>(win(), "btnCloseOwnMessage");
        auto* panel = Part<QWidget>(win(), "rctMessagePanel");
        EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        EXPECT_GE(area->verticalScrollBar()->maximum() + area->viewport()->height(),
                  area->widget()->height());
        const QRect areaBox(area->mapTo(panel, QPoint(0, 0)), area->size());
        const QRect buttonBox(button->mapTo(panel, QPoint(0, 0)), button->size());
        EXPECT_LE(areaBox.bottom(), buttonBox.top());
        EXPECT_TRUE(QRect(QPoint(0, 0), win()->size())
                        .contains(QRect(panel->mapTo(win(), QPoint(0, 0)), panel->size())));
        SaveScreenshot(win(), "result_message_" + what);
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        Pump(20);
        SaveScreenshot(win(), "result_message_" + what + "_end");
        area->verticalScrollBar()->setValue(0);
    }
    QString Text() const { return Part<QLabel>(win(), "lblPublicMessage")->text(); }

    TframeEncDec* frame = nullptr;
};

// Sixty names the outputs could not carry: all are listed and the last line is reachable.
TEST_F(ResultMessage, SixtyRefusedNamesAreReadableInFullInEveryLanguage) {
    const fs::path many = work / "Many";
    constexpr int kNames = 60;
    for (int i = 0; i < kNames; ++i) MakeFile(many / ("back\\slash-" + std::to_string(100 + i) + ".txt"), 1);
    List()->AddPath(Q(many));
    for (const char* code : {"EN", "ES", "JP"}) {
        ASSERT_TRUE(lang::SetActiveLanguage(code));
        Start();
        const QString text = Text();
        EXPECT_TRUE(text.startsWith(T(":names_not_carried:"))) << code;
        for (int i = 0; i < kNames; ++i)
            EXPECT_TRUE(text.contains(QString("back\\slash-%1.txt").arg(100 + i))) << code << " " << i;
        ExpectReadable(std::string("60_names_") + code);
        win()->btnCloseOwnMessageClick();
    }
}

// A pipe, a socket, a link back up, a link that leads nowhere and a file that cannot be read (one
// gone, where the tests run as root): each named with why, the whole message readable.
TEST_F(ResultMessage, FiveSpecialEntriesAreNamedWithWhyInEveryLanguage) {
    const fs::path dir = work / "Odd";
    MakeFile(dir / "real.txt", 10);
    fs::create_directories(dir / "sub");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    ASSERT_TRUE(testsupport::MakeSocket(dir / "sock"));
    fs::create_directory_symlink(dir, dir / "sub" / "uplink");
    fs::create_symlink(work / "nowhere", dir / "dangling");
    for (const char* code : {"EN", "ES", "JP"}) {
        ASSERT_TRUE(lang::SetActiveLanguage(code));
        frame->SetEncryptMode();
        const fs::path locked = MakeFile(work / "locked.txt", 10);
        List()->AddPath(Q(dir));
        List()->AddFile({Q(locked)});
        if (::geteuid() == 0)
            fs::remove(locked);
        else
            fs::permissions(locked, fs::perms::none);
        Start();
        const QString text = Text();
        for (const auto& [name, key] : std::vector<std::pair<QString, const char*>>{
                 {"pipe", ":job_reason_pipe:"},
                 {"sock", ":job_reason_socket:"},
                 {"uplink", ":job_reason_link_loop:"},
                 {"dangling", ":job_reason_link_dangling:"},
                 {"locked.txt", ::geteuid() == 0 ? ":job_reason_not_found:" : ":job_reason_permission:"}})
            EXPECT_TRUE(text.contains(name + " (" + T(key) + ")")) << code << " " << name.toStdString();
        ExpectReadable(std::string("special_entries_") + code);
        win()->btnCloseOwnMessageClick();
        fs::remove(dir / "real.txt.kxp");
        fs::remove(locked);
    }
}

// Each successful job says, on one line under its outcome, how many files it wrote and into which
// folder; outputs that found the user's file under their name took the next free one, counted and
// named, and the user's file is untouched.
TEST_F(ResultMessage, ASuccessSaysHowManyFilesWhereAndWhichTookAnotherName) {
    const auto run = [this] {
        Start();
        const QString text = TakeMessage();
        return text;
    };
    const auto T = [](const char* key) { return lang::Translate(key); };
    const fs::path folder = work / "Docs";
    MakeFile(folder / "a.txt", 100, 1);
    MakeFile(folder / "b.txt", 200, 2);
    const std::vector<uint8_t> users{'o', 'l', 'd'};
    testsupport::WriteFile(folder / "b.txt.kxp", users);
    auto* keep = testsupport::Control<QCheckBox>(win(), "swConservarArchivos");
    keep->setChecked(true);
    List()->AddFile({Q(folder / "a.txt"), Q(folder / "b.txt")});
    const QString beside = run();
    EXPECT_TRUE(
        beside.startsWith(T(":successful_encryption:") + "\n" + T(":job_outputs_in:").arg(2).arg(Q(folder))))
        << beside.toStdString();
    EXPECT_TRUE(beside.contains(T(":job_renamed_outputs:").arg(1) + "\nb.txt (2).kxp"))
        << beside.toStdString();
    EXPECT_EQ(testsupport::ReadFile(folder / "b.txt.kxp"), users);

    // Decrypted into a folder of the user's choice.
    frame->SetDecryptMode();
    List()->AddFile({Q(folder / "a.txt.kxp"), Q(folder / "b.txt (2).kxp")});
    testsupport::Control<QRadioButton>(win(), "rbCarpetaEspecifica")->setChecked(true);
    folderAnswers = {Q(work / "plain")};
    testsupport::Control<QPushButton>(win(), "btnSelFolder")->click();
    const QString into = run();
    EXPECT_EQ(into, T(":successful_decrypt:") + "\n" + T(":job_outputs_in:").arg(2).arg(Q(work / "plain")));
    EXPECT_EQ(testsupport::ReadFile(work / "plain" / "b.txt"), testsupport::PatternBytes(200, 2));
}

}  // namespace
