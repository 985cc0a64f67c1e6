// The encrypt/decrypt screen with the real engine: what it refuses before anything is written, the
// key-file rules, the options, drops, a job's progress, cancel and outcome messages.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include <QApplication>
#include <QFontMetrics>
#include <QMimeData>
#include <QProgressBar>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/AtomicFile.h"
#include "protect/ui/ProtectDialogs.h"
#include "protect/ui/Uvftviewer.h"
#include "tests/data/TdataTestPeer.h"
#include "tests/protect/ui/ScreenFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/TestScreenHost.h"
#include "ui/DisplayName.h"
#include "ui/ProgressOverlay.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace fs = std::filesystem;

// Stands in for the engine's worker, as far as the progress display sees it: writes the job's record
// and shows it on the overlay at once, as the monitor's next tick would.
struct EncDecScreenTestPeer {
    static EncDecOperation& Record(TframeEncDec& screen) { return screen.operation; }
    static void ShowRecord(TframeEncDec& screen) { screen.ProgressUpdate(); }
};

namespace {

// The screen on a test host of its own.
class EncDecScreen : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        if (HasFatalFailure()) return;
        frame = EncDec();
        ShowScreen(frame, "rctOptionEncrypt");
        frame->SetEncryptMode();
    }

    // The first line of a message: a success says how many files were written where on the next.
    static QString Lead(const QString& message) { return message.section(QLatin1Char('\n'), 0, 0); }

    // Starts the job and waits for its outcome; the message shown.
    QString Run() {
        On<QPushButton>("btnOperar")->click();
        EXPECT_TRUE(testsupport::PumpUntil([this] { return !frame->Running(); }, kJobLimit));
        return TakeMessage();
    }

    void UseDnaFile(const fs::path& p) {
        On<QRadioButton>("rbDNAIndependiente")->setChecked(true);
        dialogAnswers.push_back({Q(p)});
        On<QPushButton>("btnExaminarDNA")->click();
    }

    // A control on the screen, or on its options panel (an overlay over the whole window).
    template <class T>
    T* On(const char* name) const {
        return testsupport::Control<T>(frame, name);
    }
    TOverlay* Options() const {
        return testsupport::Control<TOverlay>(frame->window(), "rctAdvancedOptions");
    }
    template <class T>
    T* InOptions(const char* name) const {
        return testsupport::Control<T>(Options(), name);
    }
    TVFTViewer* List() const { return On<TVFTViewer>("VFTViewer"); }
    EncDecOperation& Record() const { return EncDecScreenTestPeer::Record(*frame); }

    QStringList ListTexts() const {
        QStringList out;
        for (int i = 0; i < List()->count(); ++i) out << List()->item(i)->text();
        return out;
    }

    TframeEncDec* frame = nullptr;
};

// The screen in the main window, where what the window shows around it (its menu, a message over
// the screen) is part of the test.
class EncDecInMainWindow : public EncDecScreen {
  protected:
    EncDecInMainWindow() { onMainWindow = true; }
};

// A dropped address that is no local file (built from its parts).
QUrl WebAddress() {
    QUrl url;
    url.setScheme("https");
    url.setHost("example.org");
    url.setPath("/x");
    return url;
}

TEST_F(EncDecScreen, NothingToDoIsRefusedInBothModes) {
    EXPECT_EQ(Run(), T(":no_file_error:"));
    fs::create_directories(work / "empty" / "inner");
    List()->AddPath(Q(work / "empty"));
    EXPECT_EQ(Run(), T(":no_file_error:"));
    frame->SetDecryptMode();
    EXPECT_TRUE(ListTexts().isEmpty());
    EXPECT_EQ(Run(), T(":no_file_error:"));
}

TEST_F(EncDecScreen, KeyFileRules) {
    DNA key;
    GenerateDNA(&key);
    DNA zeroByte = key;
    zeroByte.key_bytes[100] = 0;
    const struct {
        const char* what;
        size_t record;
        size_t extra;
        uint8_t header;
        const DNA* dna;
        const char* message;  // nullptr: accepted
    } cases[] = {
        {"64 + 24,999 bytes", 24999, 0, 0, &key, ":invalid_dna:"},
        {"64 + 25,000 bytes", 25000, 0, 0, &key, nullptr},
        {"whole record, trailing bytes, header not zero", kDnaSize, 500, 0x5A, &key, nullptr},
        {"a zero key byte", kDnaSize, 0, 0, &zeroByte, ":invalid_dna:"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = work / ("case" + std::to_string(++n));
        const fs::path plain = MakeFile(dir / "plain.txt", 3000);
        UseDnaFile(MakeDnaFile(dir / "key.dna", c.record, *c.dna, c.header, c.extra));
        frame->SetEncryptMode();
        List()->AddFile({Q(plain)});
        const QString message = Run();
        if (c.message) {
            EXPECT_EQ(message, T(c.message));
            EXPECT_EQ(testsupport::ListDir(dir), (std::vector<std::string>{"key.dna", "plain.txt"}));
        } else {
            EXPECT_EQ(Lead(message), T(":successful_encryption:"));
            // The same key file opens it again.
            fs::remove(plain);
            frame->SetDecryptMode();
            List()->AddFile({Q(dir / "plain.txt.kxp")});
            EXPECT_EQ(Lead(Run()), T(":successful_decrypt:"));
            EXPECT_EQ(testsupport::ReadFile(plain), testsupport::PatternBytes(3000));
        }
    }
    // No file chosen yet, or the chosen one gone.
    TestScreenHost host;
    TframeEncDec fresh(host);
    testsupport::Control<QRadioButton>(&fresh, "rbDNAIndependiente")->setChecked(true);
    testsupport::Control<TVFTViewer>(&fresh, "VFTViewer")->AddFile({Q(MakeFile(work / "x.txt", 10))});
    testsupport::Control<QPushButton>(&fresh, "btnOperar")->click();
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.front(), T(":unreached_dna:"));
    EXPECT_FALSE(fs::exists(work / "x.txt.kxp"));
}

TEST_F(EncDecScreen, TheOwnKeyIsRequired) {
    List()->AddFile({Q(MakeFile(work / "a.txt", 100))});
    // A session whose own DNA cannot be found encrypts nothing.
    TdataTestPeer::User(*Data()).username = "nobody";
    EXPECT_EQ(Run(), T(":unreached_dna:"));
    EXPECT_FALSE(fs::exists(work / "a.txt.kxp"));
    TdataTestPeer::User(*Data()).username = "ana";
    EXPECT_EQ(Lead(Run()), T(":successful_encryption:"));
    // What the own key encrypts, the own key decrypts.
    fs::remove(work / "a.txt");
    frame->SetDecryptMode();
    List()->AddFile({Q(work / "a.txt.kxp")});
    EXPECT_EQ(Lead(Run()), T(":successful_decrypt:"));
    EXPECT_EQ(testsupport::ReadFile(work / "a.txt"), testsupport::PatternBytes(100));
}

TEST_F(EncDecScreen, NewKeyFileIsWrittenWholeOrNotAtAll) {
    On<QRadioButton>("rbDNAIndependiente")->setChecked(true);
    ASSERT_TRUE(On<QPushButton>("btnNewDNA")->isEnabled());
    const fs::path target = work / "mine.dna";
    dialogAnswers.push_back({Q(target)});
    On<QPushButton>("btnNewDNA")->click();
    EXPECT_EQ(TakeMessage(), "");
    ASSERT_EQ(fs::file_size(target), 25100u);
    const auto bytes = testsupport::ReadFile(target);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 64), std::vector<uint8_t>(64, 0));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(On<QLabel>("lblRutaDNA")->text(), "mine.dna");
    EXPECT_EQ(frame->ChosenDnaPath(), Q(target));
    DNA back;
    ASSERT_EQ(dnafile::Read(target, kDnaSize, back), dnafile::ReadStatus::kOk);

    // A disk that fills up mid-write: the old key file stays as it was, the choice too.
    platform::IgnoreFileSizeSignal();
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    dialogAnswers.push_back({Q(target)});
    On<QPushButton>("btnNewDNA")->click();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
    EXPECT_EQ(TakeMessage(), T(":create_dna_error:"));
    EXPECT_EQ(testsupport::ReadFile(target), bytes);
    EXPECT_EQ(testsupport::ListDir(work.path()), std::vector<std::string>{"mine.dna"});

    dialogAnswers.push_back({Q(work / "no" / "such" / "folder.dna")});
    On<QPushButton>("btnNewDNA")->click();
    EXPECT_EQ(TakeMessage(), T(":create_dna_error:"));
    EXPECT_EQ(frame->ChosenDnaPath(), Q(target));
}

TEST_F(EncDecScreen, Switches) {
    On<QPushButton>("btnEncSettings")->click();
    EXPECT_TRUE(Options()->isVisible());
    EXPECT_EQ(Options()->parentWidget(), Window());
    EXPECT_TRUE(InOptions<QCheckBox>("swConservarArchivos")->isChecked());
    InOptions<QCheckBox>("swReemplazarOriginales")->setChecked(true);
    EXPECT_EQ(TakeMessage(), T(":replace_warning:"));
    EXPECT_FALSE(InOptions<QCheckBox>("swConservarArchivos")->isChecked());
    EXPECT_FALSE(InOptions<QCheckBox>("swConservarArchivos")->isEnabled());
    InOptions<QCheckBox>("swReemplazarOriginales")->setChecked(false);
    EXPECT_TRUE(InOptions<QCheckBox>("swConservarArchivos")->isEnabled());
    EXPECT_FALSE(InOptions<QCheckBox>("swConservarArchivos")->isChecked());
    InOptions<QPushButton>("btnCloseSettings")->click();
    EXPECT_FALSE(Options()->isVisible());

    // What each setting leaves on disk after encrypting a.txt.
    const struct {
        const char* what;
        bool keep;
        bool replace;
        bool sourceIsPlain;  // a.txt still holds the plain bytes
        bool kxp;            // a.txt.kxp exists
    } cases[] = {
        {"keep", true, false, true, true},
        {"neither", false, false, false, true},
        {"replace", false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = work / c.what;
        const fs::path a = MakeFile(dir / "a.txt", 5000, 9);
        frame->SetEncryptMode();
        InOptions<QCheckBox>("swReemplazarOriginales")->setChecked(c.replace);
        (void)TakeMessage();
        InOptions<QCheckBox>("swConservarArchivos")->setChecked(c.keep);
        List()->AddFile({Q(a)});
        EXPECT_EQ(Lead(Run()), T(":successful_encryption:"));
        EXPECT_EQ(fs::exists(dir / "a.txt.kxp"), c.kxp);
        const bool plain = fs::exists(a) && testsupport::ReadFile(a) == testsupport::PatternBytes(5000, 9);
        EXPECT_EQ(plain, c.sourceIsPlain);
        if (c.replace) {
            EXPECT_TRUE(fs::exists(a));
        }
    }
}

// The destination starts at "same folder" with the folder row off; its browse button is heard with
// the box it sits in.
TEST_F(EncDecScreen, DestinationStartsBesideTheSourcesAndItsBrowseButtonIsHeardWithItsBox) {
    EXPECT_TRUE(InOptions<QRadioButton>("RadioButton1")->isChecked());
    EXPECT_FALSE(InOptions<QPushButton>("btnSelFolder")->isEnabled());
    EXPECT_FALSE(InOptions<QLabel>("lblFolder")->isEnabled());
    EXPECT_EQ(InOptions<QPushButton>("btnSelFolder")->accessibleName(),
              T(":file_destiny_settings:") + ": " + T(":select_folder:"));
    InOptions<QRadioButton>("rbSeleccionIndividual")->setChecked(true);
    EXPECT_FALSE(InOptions<QPushButton>("btnSelFolder")->isEnabled());
}

TEST_F(EncDecScreen, OneFileSwitchIsHiddenWhenDecryptingButStillReachesTheJob) {
    InOptions<QCheckBox>("swArchivoUnico")->setChecked(true);
    frame->SetDecryptMode();
    On<QPushButton>("btnEncSettings")->click();
    EXPECT_FALSE(InOptions<QCheckBox>("swArchivoUnico")->isVisible());
    EXPECT_FALSE(On<QPushButton>("btnNewDNA")->isVisible());
    EXPECT_EQ(On<QPushButton>("btnOperar")->text(), T(":decrypt:"));
    InOptions<QPushButton>("btnCloseSettings")->click();
    List()->AddFile({Q(MakeFile(work / "not-encrypted.kxp", 100))});
    EXPECT_TRUE(Run().startsWith(T(":unknown_error:")));
    EXPECT_TRUE(Record().uniqueFile);
}

TEST_F(EncDecScreen, DropsAddButNeverPickTheDestination) {
    const fs::path f1 = MakeFile(work / "in" / "one.txt", 10);
    const fs::path f2 = MakeFile(work / "in" / "two.txt", 10);
    const fs::path folder = MakeFile(work / "in" / "folder" / "x.txt", 10).parent_path();
    const fs::path fifo = work / "in" / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    // One path that is no readable file spoils the whole drop.
    for (const fs::path& bad : {fifo, work / "in" / "missing.txt"}) {
        frame->AddDroppedPaths({Q(f1), Q(bad), Q(folder)});
        EXPECT_EQ(TakeMessage(), T(":file_read_error:") + "\n" + Q(bad.filename()));
        EXPECT_TRUE(ListTexts().isEmpty());
    }

    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(Q(f1)), QUrl::fromLocalFile(Q(folder)), QUrl::fromLocalFile(Q(f2)),
                  WebAddress()});
    frame->FilesDropped(&mime);
    EXPECT_EQ(ListTexts(), (QStringList{"folder", "one.txt", "two.txt"}));
    EXPECT_EQ(InOptions<QLabel>("lblFolder")->text(), T(":unselected_folder:"));
    EXPECT_TRUE(InOptions<QLabel>("lblFolder")->toolTip().isEmpty());

    // The destination is only ever the user's choice; cancelling the chooser forgets it.
    InOptions<QRadioButton>("rbCarpetaEspecifica")->setChecked(true);
    EXPECT_TRUE(InOptions<QPushButton>("btnSelFolder")->isEnabled());
    folderAnswers = {Q(work / "out"), ""};
    InOptions<QPushButton>("btnSelFolder")->click();
    EXPECT_EQ(InOptions<QLabel>("lblFolder")->toolTip(), Q(work / "out"));
    EXPECT_EQ(InOptions<QLabel>("lblFolder")->text(), "out");
    InOptions<QPushButton>("btnSelFolder")->click();
    EXPECT_EQ(InOptions<QLabel>("lblFolder")->text(), T(":unselected_folder:"));
    EXPECT_TRUE(InOptions<QLabel>("lblFolder")->toolTip().isEmpty());
    EXPECT_EQ(Run(), T(":error_folder_not_selected:"));

    // Adding through the dialogs: an unreadable pick adds nothing.
    dialogAnswers = {{Q(work / "in" / "three.txt")}};
    On<QPushButton>("btnAbrirArchivos")->click();
    EXPECT_EQ(TakeMessage(), T(":file_read_error:") + "\nthree.txt");
    frame->SetEncryptMode();
    EXPECT_TRUE(ListTexts().isEmpty());
}

TEST_F(EncDecScreen, MirroredIntoTheChosenFolder) {
    const fs::path src = work / "src";
    MakeFile(src / "a.txt", 1000, 1);
    MakeFile(src / "sub" / "b.txt", 2000, 2);
    folderAnswers = {Q(src), Q(work / "out")};
    On<QPushButton>("btnAbrirDirectorio")->click();
    InOptions<QRadioButton>("rbCarpetaEspecifica")->setChecked(true);
    InOptions<QPushButton>("btnSelFolder")->click();
    EXPECT_EQ(Lead(Run()), T(":successful_encryption:"));
    EXPECT_TRUE(fs::exists(work / "out" / "src" / "a.txt.kxp"));
    EXPECT_TRUE(fs::exists(work / "out" / "src" / "sub" / "b.txt.kxp"));
    // Back to "same folder": the chosen folder no longer applies.
    InOptions<QRadioButton>("RadioButton1")->setChecked(true);
    frame->SetEncryptMode();
    List()->AddFile({Q(src / "a.txt")});
    EXPECT_EQ(Lead(Run()), T(":successful_encryption:"));
    EXPECT_TRUE(fs::exists(src / "a.txt.kxp"));
}

TEST_F(EncDecScreen, ProgressReachesTheEndAndCancelLeavesNothing) {
    const fs::path big = MakeFile(work / "big.bin", 24 << 20, 3);
    List()->AddFile({Q(big)});
    On<QPushButton>("btnOperar")->click();
    ASSERT_TRUE(frame->Running());
    EXPECT_TRUE(Progress().isVisible());
    auto* cancel = testsupport::Control<QPushButton>(&Progress(), "btnProgressCancel");
    EXPECT_TRUE(cancel->isEnabled());
    cancel->click();
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_TRUE(Record().abort.load());
    ASSERT_TRUE(testsupport::PumpUntil([this] { return !frame->Running(); }, kJobLimit));
    EXPECT_EQ(TakeMessage(), T(":operation_aborted:"));
    EXPECT_FALSE(Progress().isVisible());
    EXPECT_EQ(testsupport::ListDir(work.path()), std::vector<std::string>{"big.bin"});

    // A job that runs to its end shows 100 before its message.
    fs::resize_file(big, 2 << 20);
    int lastPercent = -1;
    QObject::connect(testsupport::Control<QProgressBar>(&Progress(), "pbProgressCurrentFile"),
                     &QProgressBar::valueChanged, [&](int v) { lastPercent = v; });
    EXPECT_EQ(Lead(Run()), T(":successful_encryption:"));
    EXPECT_EQ(lastPercent, 100);
    EXPECT_EQ(testsupport::Control<QLabel>(&Progress(), "lblProgressCurrentCount")->text(), "1 / 1");
}

TEST_F(EncDecScreen, FolderPackedIntoOneFileAndBack) {
    const fs::path src = work / "album";
    MakeFile(src / "one.jpg", 70000, 1);
    MakeFile(src / "deep" / "two.txt", 1234, 2);
    MakeFile(src / "deep" / "deeper" / "three.bin", 1, 3);
    fs::create_directories(src / "empty");
    folderAnswers = {Q(src)};
    On<QPushButton>("btnAbrirDirectorio")->click();
    InOptions<QCheckBox>("swArchivoUnico")->setChecked(true);
    const fs::path packed = work / "album.kxf";
    dialogAnswers = {{Q(packed)}};
    EXPECT_EQ(Lead(Run()), T(":successful_encryption:"));
    ASSERT_TRUE(fs::exists(packed));
    EXPECT_EQ(dialogRequests.back().kind, dialogs::Kind::kSave);

    frame->SetDecryptMode();
    List()->AddFile({Q(packed)});
    fs::create_directories(work / "restored");
    folderAnswers = {Q(work / "restored")};
    EXPECT_EQ(Lead(Run()), T(":successful_decrypt:"));
    for (const char* rel : {"one.jpg", "deep/two.txt", "deep/deeper/three.bin"})
        EXPECT_EQ(testsupport::ReadFile(work / "restored" / "album" / rel), testsupport::ReadFile(src / rel))
            << rel;
}

// The one-file save's dialog asks nothing before an existing name: the file there stays as it is and
// the packed file takes the next free name, which the success names.
TEST_F(EncDecScreen, OneFileSavedBesideAnExistingNameNeverReplacesIt) {
    const fs::path src = work / "album";
    MakeFile(src / "one.jpg", 700, 1);
    const std::vector<uint8_t> mine = {'m', 'i', 'n', 'e'};
    testsupport::WriteFile(work / "album.kxf", mine);
    List()->AddPath(Q(src));
    InOptions<QCheckBox>("swArchivoUnico")->setChecked(true);
    dialogAnswers = {{Q(work / "album.kxf")}};
    const QString text = Run();
    EXPECT_EQ(Lead(text), T(":successful_encryption:"));
    EXPECT_TRUE(text.contains(T(":job_renamed_outputs:").arg(1))) << text.toStdString();
    ASSERT_FALSE(dialogRequests.empty());
    EXPECT_EQ(dialogRequests.back().kind, dialogs::Kind::kSave);
    EXPECT_TRUE(dialogRequests.back().keepsExisting);
    EXPECT_EQ(testsupport::ReadFile(work / "album.kxf"), mine);
    EXPECT_EQ(testsupport::ListDir(work.path()),
              (std::vector<std::string>{"album", "album (2).kxf", "album.kxf"}));
}

TEST_F(EncDecScreen, SuccessNamesWhatWasLeftAlone) {
    // Encrypting: a file that went away after it was listed is skipped and named.
    const fs::path a = MakeFile(work / "a.txt", 10);
    const fs::path gone = MakeFile(work / "gone.txt", 10);
    List()->AddFile({Q(a), Q(gone)});
    fs::remove(gone);
    const QString encrypted = Run();
    EXPECT_TRUE(encrypted.startsWith(T(":successful_encryption:")));
    EXPECT_TRUE(encrypted.contains(T(":skipped_items:") + "\ngone.txt")) << encrypted.toStdString();

    // Decrypting: what follows a packed file is never reached, and says so.
    frame->SetEncryptMode();
    InOptions<QCheckBox>("swArchivoUnico")->setChecked(true);
    List()->AddFile({Q(MakeFile(work / "p" / "in.txt", 10))});
    dialogAnswers = {{Q(work / "p.kxf")}};
    EXPECT_EQ(Lead(Run()), T(":successful_encryption:"));
    InOptions<QCheckBox>("swArchivoUnico")->setChecked(false);
    frame->SetDecryptMode();
    List()->AddFile({Q(work / "p.kxf"), Q(work / "a.txt.kxp")});
    fs::create_directories(work / "unpacked");
    folderAnswers = {Q(work / "unpacked")};
    const QString decrypted = Run();
    EXPECT_TRUE(decrypted.startsWith(T(":successful_decrypt:")));
    EXPECT_TRUE(decrypted.contains(T(":not_decrypted_items:") + "\na.txt.kxp")) << decrypted.toStdString();
    EXPECT_FALSE(fs::exists(work / "a.txt.kxp.txt"));
}

TEST_F(EncDecInMainWindow, Screenshots) {
    const fs::path src = work / "Projects";
    MakeFile(src / "plan.pdf", 10);
    MakeFile(src / "notes" / "todo.txt", 10);
    folderAnswers = {Q(src), Q(work / "Photos")};
    fs::create_directories(work / "Photos");
    MakeFile(work / "Photos" / "beach.png", 10);
    On<QPushButton>("btnAbrirDirectorio")->click();
    On<QPushButton>("btnAbrirDirectorio")->click();
    std::vector<QString> files;
    for (const char* n : {"report.docx", "budget.xlsx", "song.mp3", "archive.zip", "README"})
        files.push_back(Q(MakeFile(work / "loose" / n, 10)));
    frame->AddDroppedPaths(QStringList(files.begin(), files.end()));
    On<QRadioButton>("rbDNAIndependiente")->setChecked(true);
    SaveScreenshot(Window(), "encdec_encrypt_selection");

    On<QPushButton>("btnEncSettings")->click();
    SaveScreenshot(Window(), "encdec_options");
    InOptions<QPushButton>("btnCloseSettings")->click();

    Record().title.Set(":encrypting:");
    Record().currentFile.Set(Q(work / "loose" / "budget.xlsx"));
    Record().percent.store(42);
    Record().totalCount.store(10);
    Record().currentCount.store(3);
    Record().showCounts.store(true);
    EncDecScreenTestPeer::ShowRecord(*frame);
    Progress().ShowOver();
    EXPECT_EQ(testsupport::Control<QLabel>(&Progress(), "lblProgressCurrentCount")->text(), "3 / 10");
    EXPECT_EQ(testsupport::Control<QLabel>(&Progress(), "lblProgressPerc")->text(), "42%");
    EXPECT_EQ(testsupport::Control<TNameLabel>(&Progress(), "lblProgressCurrentFile")->Name(), "budget.xlsx");
    SaveScreenshot(Window(), "encdec_progress");
    Progress().hide();

    QTest::mouseClick(Part<QFrame>(win(), "rctOptionDecrypt"), Qt::LeftButton);
    List()->AddFile(
        {Q(MakeFile(work / "enc" / "report.docx.kxp", 10)), Q(MakeFile(work / "enc" / "all.kxf", 10))});
    SaveScreenshot(Window(), "encdec_decrypt_mode");
}

}  // namespace

namespace {

// The window going away while a job runs (or waits for its save question) ends the job without a
// hang and leaves no partial output.
TEST_F(EncDecInMainWindow, ClosingTheWindowDuringAJobEndsItCleanly) {
    for (const bool oneFile : {false, true}) {
        SCOPED_TRACE(oneFile ? "waiting for its question" : "encrypting");
        testsupport::TempDir dir;
        if (!w) ScreenFixture::SetUp();
        frame = EncDec();
        const fs::path big = MakeFile(dir / "big.bin", 16 << 20, 3);
        List()->AddFile({Q(big)});
        InOptions<QCheckBox>("swArchivoUnico")->setChecked(oneFile);
        On<QPushButton>("btnOperar")->click();
        ASSERT_TRUE(frame->Running());
        w.reset();
        EXPECT_EQ(testsupport::ListDir(dir.path()), std::vector<std::string>{"big.bin"});
    }
}

}  // namespace

namespace {

const std::string kBidi =
    "bidi\xe2\x80\xae"
    "evil.txt";                                            // drawn plainly it reads "biditxt.live"
const std::string kLong = std::string(250, 'L') + ".txt";  // 254 bytes: 258 with ".kxp"

// Every name the job could not carry to its ".kxp" and back is named in one message, drawn safe,
// before anything is written; once the names are fixed on disk, the next start takes them fixed.
TEST_F(EncDecInMainWindow, EveryNameThatCannotBeCarriedIsNamedAtOnceAndAFixOnDiskIsTaken) {
    const fs::path dir = work / "Mixed";
    MakeFile(dir / "good.txt", 10);
    for (const std::string& n : {kBidi, std::string("back\\slash.txt"), std::string("two\nlines.txt"), kLong})
        MakeFile(dir / n, 10);
    List()->AddPath(Q(dir));
    On<QPushButton>("btnOperar")->click();
    ASSERT_TRUE(testsupport::PumpUntil([this] { return !frame->Running(); }, kJobLimit));
    Pump(20);
    SaveScreenshot(Window(), "encdec_refusal_message");
    const QString refused = TakeMessage();
    EXPECT_TRUE(refused.startsWith(T(":names_not_carried:"))) << refused.toStdString();
    for (const char* shown : {"bidi<U+202E>evil.txt", "back\\slash.txt", "two<U+000A>lines.txt", "…"})
        EXPECT_TRUE(refused.contains(QString::fromUtf8(shown))) << shown << "\n" << refused.toStdString();
    EXPECT_FALSE(refused.contains(QChar(0x202E)));
    EXPECT_EQ(testsupport::ListDir(dir).size(), 5u);  // nothing written, not even for good.txt

    // The list draws the names safe, and still finds the entries by their own names.
    List()->setCurrentRow(0);
    List()->OpenSelected();
    const QStringList texts = ListTexts();
    EXPECT_TRUE(texts.contains("bidi<U+202E>evil.txt")) << texts.join("|").toStdString();
    EXPECT_FALSE(texts.join("").contains(QChar(0x202E)));
    SaveScreenshot(Window(), "encdec_refused_names");

    fs::rename(dir / kBidi, dir / "bidi.txt");
    fs::rename(dir / "back\\slash.txt", dir / "backslash.txt");
    fs::rename(dir / "two\nlines.txt", dir / "twolines.txt");
    fs::rename(dir / kLong, dir / "long.txt");
    List()->GoUp();
    EXPECT_EQ(Lead(Run()), T(":successful_encryption:"));
    for (const char* n : {"good.txt", "bidi.txt", "backslash.txt", "twolines.txt", "long.txt"})
        EXPECT_TRUE(fs::exists(dir / (std::string(n) + ".kxp"))) << n;
}

// Links in a chosen folder that lead nowhere are left out of the job, each named with why.
TEST_F(EncDecScreen, LinksThatLeadNowhereAreNamedWithWhyInTheResult) {
    const fs::path dir = work / "Linked";
    MakeFile(dir / "real.txt", 10);
    fs::create_directories(dir / "sub");
    fs::create_symlink(work / "missing-one", dir / "dangling-one");
    fs::create_symlink(work / "missing-two", dir / "sub" / "dangling-two");
    List()->AddPath(Q(dir));
    const QString text = Run();
    EXPECT_EQ(Lead(text), T(":successful_encryption:")) << text.toStdString();
    EXPECT_TRUE(text.contains(T(":job_not_carried:"))) << text.toStdString();
    for (const char* link : {"dangling-one", "dangling-two"})
        EXPECT_TRUE(text.contains(QString(link) + " (" + T(":job_reason_link_dangling:") + ")"))
            << link << "\n"
            << text.toStdString();
    EXPECT_TRUE(fs::exists(dir / "real.txt.kxp"));
}

// A long name is elided in its middle and a format control shown as a mark: neither the progress
// overlay nor the list grows past the window, and no name can pose as another.
TEST_F(EncDecScreen, LongAndBidiNamesStayInsideTheWindowAndShowWhatTheyHold) {
    const int width = Window()->width();
    MakeFile(work / "n" / kLong, 10);
    MakeFile(work / "n" / kBidi, 10);
    List()->AddFile({Q(work / "n" / kLong), Q(work / "n" / kBidi)});
    Pump(20);
    for (int i = 0; i < List()->count(); ++i)
        EXPECT_LE(List()->visualItemRect(List()->item(i)).right(), List()->viewport()->width());
    EXPECT_EQ(List()->item(1)->text(), "bidi<U+202E>evil.txt");
    SaveScreenshot(Window(), "encdec_long_and_bidi_names");

    ProgressOverlay& progress = Progress();
    for (const std::string& n : {kLong, kBidi}) {
        SCOPED_TRACE(n.size());
        Record().title.Set(":encrypting:");
        Record().currentFile.Set(Q(work / "n" / n));
        Record().percent.store(42);
        EncDecScreenTestPeer::ShowRecord(*frame);
        progress.ShowOver();
        Pump(20);
        EXPECT_EQ(Window()->width(), width);
        EXPECT_LE(progress.minimumSizeHint().width(), width);
        const auto* item = testsupport::Control<TNameLabel>(&progress, "lblProgressCurrentFile");
        EXPECT_LE(item->geometry().right(), progress.width());
        const QString shown = item->text();
        EXPECT_FALSE(shown.contains(QChar(0x202E)));
        if (n == kLong) {
            EXPECT_TRUE(shown.contains(QString::fromUtf8("…")));
            EXPECT_TRUE(shown.endsWith(".txt"));
            SaveScreenshot(Window(), "encdec_progress_long_name");
        } else {
            EXPECT_EQ(shown, "bidi<U+202E>evil.txt");
            SaveScreenshot(Window(), "encdec_progress_bidi_name");
        }
        progress.hide();
    }
}

// The safe form of a name, case by case.
TEST(DisplayName, FormatAndControlCharactersAreShownAsMarks) {
    struct Case {
        const char* what;
        QString name;
        QString shown;
    };
    const std::vector<Case> cases = {
        {"plain", "report.pdf", "report.pdf"},
        {"accents and CJK", QString::fromUtf8("año 日本.txt"), QString::fromUtf8("año 日本.txt")},
        {"emoji (a surrogate pair)", QString::fromUtf8("smile \xf0\x9f\x98\x80.png"),
         QString::fromUtf8("smile \xf0\x9f\x98\x80.png")},
        {"right-to-left override", QString::fromUtf8(kBidi.c_str()), "bidi<U+202E>evil.txt"},
        {"isolate and pop",
         QString::fromUtf8("a\xe2\x81\xa6"
                           "b\xe2\x81\xa9"
                           "c"),
         "a<U+2066>b<U+2069>c"},
        {"zero-width joiner and space", QString::fromUtf8("x\xe2\x80\x8dy\xe2\x80\x8bz"),
         "x<U+200D>y<U+200B>z"},
        {"newline and tab", "two\nlines\tx", "two<U+000A>lines<U+0009>x"},
        {"C1 control",
         QString::fromUtf8("a\xc2\x85"
                           "b"),
         "a<U+0085>b"},
        {"line separator",
         QString::fromUtf8("a\xe2\x80\xa8"
                           "b"),
         "a<U+2028>b"},
        {"lone surrogate", QString(QChar(0xD800)) + "x", "<U+D800>x"},
        {"byte-order mark", QString(QChar(0xFEFF)) + "x", "<U+FEFF>x"},
    };
    for (const auto& c : cases) EXPECT_EQ(display::SafeName(c.name), c.shown) << c.what;

    // Elided in the middle to the width given: the end (the extension) stays.
    const QFontMetrics fm(QApplication::font());
    const QString elided = display::ElidedName(QString(250, 'L') + ".txt", fm, 200);
    EXPECT_LE(fm.horizontalAdvance(elided), 200);
    EXPECT_TRUE(elided.contains(QString::fromUtf8("…")));
    EXPECT_TRUE(elided.endsWith(".txt"));
    EXPECT_TRUE(elided.startsWith("L"));

    // A label of one name never asks its window for the name's width.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* label = new TNameLabel(&window);
    layout->addWidget(label);
    label->SetName(QString(250, 'L') + ".txt");
    EXPECT_LE(window.sizeHint().width(), TNameLabel::kHintWidth + 40);
    window.resize(300, 60);
    window.show();
    Pump(20);
    EXPECT_EQ(window.width(), 300);
    EXPECT_TRUE(label->text().endsWith(".txt"));
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
    EXPECT_EQ(label->Name(), QString(250, 'L') + ".txt");
}

// A folder holding one of each entry no job carries (a pipe, a socket, a link back up, a link that
// leads nowhere) beside a real file, and a loose file that cannot be read when the job starts (one
// that is gone, where the tests run as root, who reads every file).
struct SpecialEntries {
    fs::path dir;
    fs::path unreadable;
    SpecialEntries(const fs::path& work, const std::function<fs::path(const fs::path&)>& make) {
        dir = work / "Odd";
        make(dir / "real.txt");
        fs::create_directories(dir / "sub");
        EXPECT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
        EXPECT_TRUE(testsupport::MakeSocket(dir / "sock"));
        fs::create_directory_symlink(dir, dir / "sub" / "uplink");
        fs::create_symlink(work / "nowhere", dir / "dangling");
        unreadable = make(work / "locked.txt");
    }
    // After the selection was made.
    void Spoil() const {
        if (::geteuid() == 0)
            fs::remove(unreadable);
        else
            fs::permissions(unreadable, fs::perms::none);
    }
    // Each entry's name and why it was left out, as the message says them.
    std::vector<std::pair<QString, QString>> Named() const {
        const auto T = [](const char* key) { return lang::Translate(key); };
        return {{"pipe", T(":job_reason_pipe:")},
                {"sock", T(":job_reason_socket:")},
                {"uplink", T(":job_reason_link_loop:")},
                {"dangling", T(":job_reason_link_dangling:")},
                {"locked.txt", T(::geteuid() == 0 ? ":job_reason_not_found:" : ":job_reason_permission:")}};
    }
};

// Every entry a folder holds that no job carries is named with why (a pipe, a socket, a link back
// up, a link that leads nowhere, a file that cannot be read); a list of names is shown whole up to
// its limit, past which it says how many more there are.
TEST_F(EncDecScreen, EveryEntryNotCarriedIsNamedWithWhyAndALongListIsShownWhole) {
    const SpecialEntries odd(work.path(), [&](const fs::path& p) { return MakeFile(p, 10); });
    List()->AddPath(Q(odd.dir));
    List()->AddFile({Q(odd.unreadable)});
    odd.Spoil();
    const QString text = Run();
    EXPECT_EQ(Lead(text), T(":successful_encryption:")) << text.toStdString();
    EXPECT_TRUE(text.contains(T(":job_not_carried:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(T(":skipped_items:"))) << text.toStdString();
    for (const auto& [name, why] : odd.Named())
        EXPECT_TRUE(text.contains(name + " (" + why + ")")) << name.toStdString() << "\n"
                                                            << text.toStdString();
    EXPECT_TRUE(fs::exists(odd.dir / "real.txt.kxp"));

    frame->SetEncryptMode();
    const fs::path many = work / "Many";
    constexpr int kNames = protectdialogs::kNamesShown + 5;
    for (int i = 0; i < kNames; ++i) MakeFile(many / ("back\\slash-" + std::to_string(1000 + i) + ".txt"), 1);
    List()->AddPath(Q(many));
    const QString refused = Run();
    EXPECT_TRUE(refused.startsWith(T(":names_not_carried:"))) << refused.toStdString();
    EXPECT_EQ(static_cast<int>(refused.count(QStringLiteral("back\\slash-"))), protectdialogs::kNamesShown);
    EXPECT_TRUE(refused.endsWith(T(":job_and_more:").arg(5))) << refused.toStdString();
}

// Decrypting beside the user's own file of the output's name keeps the user's file and says how many
// outputs took another name.
TEST_F(EncDecScreen, DecryptingBesideTheUsersOwnFileKeepsItAndSaysSo) {
    const fs::path a = MakeFile(work / "notes.md", 300, 4);
    InOptions<QCheckBox>("swConservarArchivos")->setChecked(true);
    List()->AddFile({Q(a)});
    ASSERT_EQ(Lead(Run()), T(":successful_encryption:"));
    testsupport::WriteFile(a, {'m', 'i', 'n', 'e'});
    frame->SetDecryptMode();
    List()->AddFile({Q(work / "notes.md.kxp")});
    const QString text = Run();
    EXPECT_TRUE(text.startsWith(T(":successful_decrypt:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(T(":job_renamed_outputs:").arg(1))) << text.toStdString();
    EXPECT_EQ(testsupport::ReadFile(a), std::vector<uint8_t>({'m', 'i', 'n', 'e'}));
    EXPECT_EQ(testsupport::ReadFile(work / "notes (2).md"), testsupport::PatternBytes(300, 4));
}

// A failure whose cause is known leads with it: the file and the system's reason in the chosen
// language; then how many outputs were written where.
TEST_F(EncDecScreen, AFailureNamesItsFileItsReasonAndWhatWasWritten) {
    const fs::path src = work / "src";
    MakeFile(src / "a.txt", 100, 1);
    MakeFile(src / "deeper" / "b.txt", 100, 2);
    MakeFile(work / "out" / "src" / "deeper", 5);  // a file where the mirror's folder goes
    folderAnswers = {Q(src), Q(work / "out")};
    On<QPushButton>("btnAbrirDirectorio")->click();
    InOptions<QRadioButton>("rbCarpetaEspecifica")->setChecked(true);
    InOptions<QPushButton>("btnSelFolder")->click();
    const QString text = Run();
    // What is known leads: the file and the system's reason, not the general sentence.
    EXPECT_TRUE(text.startsWith(T(":job_stopped_at:").arg("deeper", ""))) << text.toStdString();
    EXPECT_FALSE(text.contains(T(":unknown_error:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(T(":job_outputs_in:").arg(0).arg(Q(work / "out")))) << text.toStdString();
    EXPECT_EQ(testsupport::ReadFile(work / "out" / "src" / "deeper").size(), 5u);
    for (const auto& [error, key] :
         std::vector<std::pair<int, const char*>>{{ENOSPC, ":job_reason_no_space:"},
                                                  {EROFS, ":job_reason_read_only:"},
                                                  {EACCES, ":job_reason_permission:"},
                                                  {ENOENT, ":job_reason_not_found:"}})
        EXPECT_EQ(protectdialogs::ReasonText(error), T(key)) << key;
}

}  // namespace
