// The steganography screen with the real engine: the capacity rules at their boundaries, picture
// conversion that never loses the original, the key rules, and hide/extract round trips.
#include <gtest/gtest.h>

#include <QImage>
#include <QProgressBar>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <vector>

#include "protect/ui/Uframesteganography.h"
#include "tests/protect/ui/ScreenFixture.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TestScreenHost.h"
#include "ui/ProgressOverlay.h"
#include "ui/Ulang.h"

namespace fs = std::filesystem;

namespace {

// The screen on a test host of its own.
class StegoScreen : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        if (HasFatalFailure()) return;
        frame = Stego();
        ShowScreen(frame, "rctOptionSteganoHide");
        frame->SetHideMode();
        scripted->AnswerQuestionsWith([this](const QString& message) {
            questions << message;
            return convertAnswer;
        });
    }

    // A picture that decodes, padded with zero bytes to exactly size bytes when size is given.
    fs::path MakePicture(const fs::path& p, int width, int height, int64_t size = 0,
                         const char* format = "BMP") {
        fs::create_directories(p.parent_path());
        QImage image(width, height, QImage::Format_RGB888);
        const auto noise = testsupport::PatternBytes(static_cast<size_t>(width) * height * 3, 7);
        for (int y = 0; y < height; ++y)
            std::memcpy(image.scanLine(y), noise.data() + static_cast<size_t>(y) * width * 3, width * 3);
        EXPECT_TRUE(image.save(Q(p), format));
        if (size > 0) {
            EXPECT_LE(static_cast<int64_t>(fs::file_size(p)), size);
            fs::resize_file(p, static_cast<uintmax_t>(size));
        }
        return p;
    }

    void ChooseImage(const fs::path& p) {
        dialogAnswers.push_back({Q(p)});
        frame->btnSearchImgClick();
    }
    void ChooseFile(const fs::path& p) {
        dialogAnswers.push_back({Q(p)});
        frame->btnSearchFileClick();
    }
    QString Run() {
        frame->btnEsteOperarClick();
        EXPECT_TRUE(testsupport::PumpUntil([this] { return !frame->Running(); }, kJobLimit));
        return TakeMessage();
    }

    TframeSteganography* frame = nullptr;
    QStringList questions;
    bool convertAnswer = true;
};

// The screen in the main window, whose message is shown over it.
class StegoInMainWindow : public StegoScreen {
  protected:
    StegoInMainWindow() { onMainWindow = true; }
};

TEST_F(StegoScreen, CapacityWhenChoosing) {
    const int64_t n = 2000;
    const int64_t exact = 80000 + 24 * n;
    const fs::path fits = MakeFile(work / "fits.bin", n);
    const fs::path over = MakeFile(work / "over.bin", n + 1);

    // The picture after the file: too small for it, then too small for anything (a negative size).
    ChooseFile(over);
    ChooseImage(MakePicture(work / "p2.bmp", 100, 100, exact));
    EXPECT_EQ(TakeMessage(),
              T(":stegano_oversize_file:") + " \n" + QString::number((exact - 80000) / 24576) + " KB");
    EXPECT_EQ(frame->ImagePath(), "");
    // After a rejection emptied the picture, choosing a file checks nothing.
    ChooseFile(MakeFile(work / "huge.bin", 500000));
    EXPECT_EQ(TakeMessage(), "");
    ChooseImage(MakePicture(work / "p3.bmp", 100, 100, 50000));
    EXPECT_EQ(TakeMessage(), T(":stegano_oversize_file:") + " \n-1 KB");

    // The boundary: n bytes fit, n + 1 do not.
    ChooseFile(fits);
    ChooseImage(MakePicture(work / "p1.bmp", 100, 100, exact));
    EXPECT_EQ(TakeMessage(), "");
    EXPECT_EQ(frame->ImagePath(), Q(work / "p1.bmp"));
    ChooseFile(over);
    EXPECT_EQ(TakeMessage(),
              T(":stegano_oversize_image:") + " \n" + QString::number((24 * (n + 1) + 80000) / 1024) + " KB");
    EXPECT_EQ(frame->FilePath(), "");
    EXPECT_EQ(frame->lblFile->text(), T(":unselected_file:"));

    // A small picture chosen first: the smallest picture for 1,000 bytes is 101 KB.
    ChooseImage(MakePicture(work / "p4.bmp", 100, 100, 103999));
    ChooseFile(MakeFile(work / "k.bin", 1000));
    EXPECT_EQ(TakeMessage(), T(":stegano_oversize_image:") + " \n101 KB");
}

TEST_F(StegoScreen, CapacityWhenHiding) {
    // The file grows after it was chosen: the run applies its own, smaller reserve.
    const int64_t n = 10000;
    const fs::path picture = MakePicture(work / "pic.bmp", 300, 300, 50000 + 24 * n);
    for (const int64_t size : {n + 1, n}) {
        SCOPED_TRACE(size);
        const fs::path file = MakeFile(work / "grow.bin", 100);
        ChooseImage(picture);
        ChooseFile(file);
        ASSERT_EQ(TakeMessage(), "");
        fs::resize_file(file, static_cast<uintmax_t>(size));
        const QString message = Run();
        if (size > n) {
            EXPECT_EQ(message, T(":error_image_too_small:"));
            EXPECT_EQ(frame->ImagePath(), Q(picture));
        } else {
            EXPECT_NE(message, T(":error_image_too_small:"));
        }
    }
}

TEST_F(StegoScreen, ConversionKeepsTheOriginalUntilTheCopyIsThere) {
    // Upper-case ".BMP" is another format; the answer "no" keeps it as it is.
    const fs::path upper = MakePicture(work / "a" / "shot.BMP", 40, 30);
    const auto before = testsupport::ReadFile(upper);
    convertAnswer = false;
    ChooseImage(upper);
    EXPECT_EQ(questions, QStringList{T(":warning_convert_image:")});
    EXPECT_EQ(frame->ImagePath(), Q(upper));
    EXPECT_EQ(testsupport::ReadFile(upper), before);

    // "yes": a BMP copy under a free name; an existing "shot.bmp" is not replaced.
    convertAnswer = true;
    const fs::path taken = MakeFile(work / "a" / "shot.bmp", 77);
    ChooseImage(upper);
    const fs::path copy = work / "a" / "shot (1).bmp";
    EXPECT_EQ(frame->ImagePath(), Q(copy));
    EXPECT_EQ(testsupport::ReadFile(taken), testsupport::PatternBytes(77));
    EXPECT_FALSE(fs::exists(upper));
    EXPECT_EQ(QImage(Q(copy)).size(), QSize(40, 30));

    // A PNG becomes "x.bmp" beside it and goes; ".bmp" asks nothing.
    const fs::path png = MakePicture(work / "b" / "x.png", 50, 20, 0, "PNG");
    ChooseImage(png);
    EXPECT_EQ(frame->ImagePath(), Q(work / "b" / "x.bmp"));
    EXPECT_FALSE(fs::exists(png));
    questions.clear();
    ChooseImage(work / "b" / "x.bmp");
    EXPECT_TRUE(questions.isEmpty());

    // A declined conversion keeps the PNG chosen; hiding in it is refused and leaves it as it was.
    convertAnswer = false;
    const fs::path kept = MakePicture(work / "d" / "keep.png", 300, 300, 0, "PNG");
    const auto keptBytes = testsupport::ReadFile(kept);
    ChooseImage(kept);
    EXPECT_EQ(frame->ImagePath(), Q(kept));
    ChooseFile(MakeFile(work / "d" / "tiny.txt", 10));
    EXPECT_EQ(TakeMessage(), "");
    EXPECT_EQ(Run(), T(":error_image_not_supported:"));
    EXPECT_EQ(testsupport::ReadFile(kept), keptBytes);

    // A picture that does not decode.
    ChooseImage(MakeFile(work / "c" / "broken.jpg", 500));
    EXPECT_EQ(TakeMessage(), T(":error_image_not_supported:"));
    EXPECT_TRUE(fs::exists(work / "c" / "broken.jpg"));
}

TEST_F(StegoScreen, HideAndExtractRoundTrips) {
    const fs::path secret = MakeFile(work / "docs" / "report.pdf", 3000, 5);
    for (const bool ownKey : {true, false}) {
        SCOPED_TRACE(ownKey ? "own DNA" : "DNA file");
        if (!ownKey) {
            DNA key;
            GenerateDNA(&key);
            // 25,099 bytes are refused; 25,100 (whatever the header holds) are taken.
            frame->rbDNAOther->setChecked(true);
            dialogAnswers.push_back({Q(MakeDnaFile(work / "short.dna", kDnaSize - 1, key))});
            frame->btnExaminarDNAClick();
            const fs::path pic0 = MakePicture(work / "k0.bmp", 300, 300);
            ChooseImage(pic0);
            ChooseFile(secret);
            EXPECT_EQ(Run(), T(":invalid_dna:"));
            dialogAnswers.push_back({Q(MakeDnaFile(work / "key.dna", kDnaSize, key, 0x33))});
            frame->btnExaminarDNAClick();
        }
        frame->SetHideMode();
        const fs::path picture = MakePicture(work / (ownKey ? "own.bmp" : "file.bmp"), 300, 300);
        const auto plainPicture = testsupport::ReadFile(picture);
        ChooseImage(picture);
        ChooseFile(secret);
        EXPECT_EQ(Run(), T(":steganography_successfull:"));
        EXPECT_EQ(frame->ImagePath(), "");
        EXPECT_NE(testsupport::ReadFile(picture), plainPicture);

        frame->SetExtractMode();
        ChooseImage(picture);
        EXPECT_EQ(Run(), T(":falta_name_file_out:"));
        const fs::path out = work / (ownKey ? "out-own" : "out-file") / "data";
        fs::create_directories(out.parent_path());
        ChooseFile(out);
        EXPECT_EQ(Run(), T(":successfull_extraction:"));
        EXPECT_EQ(testsupport::ReadFile(fs::path(out) += ".pdf"), testsupport::PatternBytes(3000, 5));
        EXPECT_FALSE(fs::exists(out));
    }
    // With the own key chosen, a file chosen earlier is not used, and stays chosen.
    frame->rbYo->setChecked(true);
    EXPECT_FALSE(frame->ChosenDnaPath().isEmpty());
}

TEST_F(StegoScreen, ExtractionNeverReplacesAFileOfTheStoredName) {
    const fs::path picture = MakePicture(work / "pic.bmp", 300, 300);
    ChooseImage(picture);
    ChooseFile(MakeFile(work / "notes.txt", 500, 4));
    ASSERT_EQ(Run(), T(":steganography_successfull:"));
    frame->SetExtractMode();
    const fs::path out = work / "o" / "result";
    const fs::path existing = MakeFile(work / "o" / "result.txt", 9, 9);
    ChooseImage(picture);
    ChooseFile(out);
    EXPECT_EQ(Run(), T(":successfull_extraction:"));
    EXPECT_EQ(testsupport::ReadFile(out), testsupport::PatternBytes(500, 4));
    EXPECT_EQ(testsupport::ReadFile(existing), testsupport::PatternBytes(9, 9));
}

TEST_F(StegoScreen, ModesAndKeyChoice) {
    // A file chosen for hiding must not become the extraction's output.
    const fs::path precious = MakeFile(work / "precious.txt", 100);
    ChooseFile(precious);
    frame->SetExtractMode();
    EXPECT_EQ(frame->FilePath(), "");
    EXPECT_EQ(frame->btnEsteOperar->text(), T(":extract:"));
    EXPECT_EQ(frame->Label15->text(), T(":file_to_decrypt:"));
    EXPECT_FALSE(frame->btnNewDNA->isVisible());
    EXPECT_EQ(frame->btnEsteOperar->property("styleLookup").toString(), "buttonstyleDecrypt");
    frame->SetExtractMode();  // already on: nothing changes
    EXPECT_EQ(frame->hideMode, 0);
    frame->SetHideMode();
    EXPECT_TRUE(frame->btnNewDNA->isVisible());
    EXPECT_FALSE(frame->btnNewDNA->isEnabled());

    // Nothing chosen: the button does nothing.
    EXPECT_EQ(Run(), "");
    // The independent key: none chosen, then a new one made by the screen.
    const fs::path picture = MakePicture(work / "p.bmp", 300, 300);
    ChooseImage(picture);
    ChooseFile(precious);
    frame->rbDNAOther->setChecked(true);
    EXPECT_TRUE(frame->btnNewDNA->isEnabled());
    EXPECT_EQ(Run(), T(":unreached_dna:"));
    dialogAnswers.push_back({Q(work / "new.dna")});
    frame->btnNewDNAClick();
    EXPECT_EQ(fs::file_size(work / "new.dna"), 25100u);
    EXPECT_EQ(frame->lblPathDNA->text(), "new.dna");
    EXPECT_EQ(Run(), T(":steganography_successfull:"));
}

// A hiding large enough to take several of the engine's steps runs as a job: the click comes back at
// once, the window keeps turning and the progress overlay follows it; an extraction stops when its
// cancel button is pressed and writes nothing.
TEST(StegoScreenJob, TheWorkRunsOffTheGuiThread) {
    lang::SetActiveLanguage("EN");
    testsupport::TempDir dir;
    TestScreenHost host;
    host.window.show();
    TframeSteganography frame(host);
    dialogs::ScriptedAnswers scripted;
    const auto tr = [](const char* key) { return lang::Translate(key); };
    const auto q = [](const fs::path& p) { return QString::fromStdString(p.string()); };

    DNA key;
    GenerateDNA(&key);
    std::vector<uint8_t> dnaBytes(64, 0);
    const auto record = dna::ToBytes(key);
    dnaBytes.insert(dnaBytes.end(), record.begin(), record.end());
    testsupport::WriteFile(dir.path() / "key.dna", dnaBytes);
    // A file of eight engine steps (100,000 bytes each), and a picture that just holds it.
    const size_t secretSize = 800000;
    testsupport::WriteFile(dir.path() / "secret.bin", testsupport::PatternBytes(secretSize, 3));
    const fs::path picture = dir.path() / "big.bmp";
    QImage small(64, 64, QImage::Format_RGB888);
    small.fill(Qt::darkCyan);
    ASSERT_TRUE(small.save(q(picture), "BMP"));
    fs::resize_file(picture, secretSize * 24 + 80000);

    frame.rbDNAOther->setChecked(true);
    scripted.NextFile(q(dir.path() / "key.dna"));
    frame.btnExaminarDNAClick();
    scripted.NextFile(q(picture));
    frame.btnSearchImgClick();
    scripted.NextFile(q(dir.path() / "secret.bin"));
    frame.btnSearchFileClick();
    ASSERT_TRUE(host.messages.isEmpty());

    ProgressOverlay& progress = host.Progress();
    std::vector<int> seen;
    QObject::connect(progress.pbProgressCurrentFile, &QProgressBar::valueChanged,
                     [&seen](int v) { seen.push_back(v); });
    frame.btnEsteOperarClick();
    EXPECT_TRUE(host.messages.isEmpty()) << "the click waited for the hiding";
    EXPECT_TRUE(frame.Running());
    EXPECT_TRUE(host.progressVisible);
    EXPECT_EQ(progress.lblProgressTitle->text(), tr(":stegano_hide:"));
    EXPECT_FALSE(progress.btnProgressCancel->isEnabled()) << "a hiding cannot be stopped";
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !frame.Running(); }, kJobLimit));
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](int v) { return v > 0 && v < 100; }))
        << "no progress shown between the start and the end";
    EXPECT_FALSE(host.progressVisible);
    EXPECT_EQ(host.messages, QStringList{tr(":steganography_successfull:")});

    // The extraction, cancelled as soon as it started.
    host.messages.clear();
    frame.SetExtractMode();
    scripted.NextFile(q(picture));
    frame.btnSearchImgClick();
    const fs::path out = dir.path() / "out" / "back";
    fs::create_directories(out.parent_path());
    scripted.NextFile(q(out));
    frame.btnSearchFileClick();
    frame.btnEsteOperarClick();
    EXPECT_EQ(progress.lblProgressTitle->text(), tr(":stegano_extract:"));
    ASSERT_TRUE(progress.btnProgressCancel->isEnabled());
    progress.btnProgressCancel->click();
    EXPECT_FALSE(progress.btnProgressCancel->isEnabled());
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !frame.Running(); }, kJobLimit));
    EXPECT_EQ(host.messages, QStringList{tr(":operation_aborted:")});
    EXPECT_TRUE(testsupport::ListDir(out.parent_path()).empty());
    // Not cancelled, the same extraction gives the file back.
    host.messages.clear();
    frame.btnEsteOperarClick();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !frame.Running(); }, kJobLimit));
    EXPECT_EQ(host.messages, QStringList{tr(":successfull_extraction:")});
    EXPECT_EQ(testsupport::ReadFile(fs::path(out) += ".bin"), testsupport::PatternBytes(secretSize, 3));
}

TEST_F(StegoInMainWindow, Screenshots) {
    ChooseFile(MakeFile(work / "big-archive.zip", 400000));
    QImage image(900, 300, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor::fromHsv((x / 3) % 360, 120, 220 - y / 3));
    const fs::path picture = work / "sunset.bmp";
    image.save(Q(picture), "BMP");
    ChooseImage(picture);
    SaveScreenshot(Window(), "stego_oversize_message");
    EXPECT_TRUE(TakeMessage().startsWith(T(":stegano_oversize_file:")));
    SaveScreenshot(Window(), "stego_preview");
}

}  // namespace
