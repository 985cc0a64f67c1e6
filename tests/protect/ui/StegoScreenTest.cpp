// The steganography screen with the real engine: the capacity rules at their boundaries, picture
// conversion that never loses the original nor replaces another file, pictures of any size the engine
// takes looked at in bounded memory off the GUI thread, the key rules, hide/extract round trips, and
// the screen for keyboard, screen-reader and dark-theme users.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QProgressBar>
#include <QTest>
#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <vector>

#include "protect/ui/Uframesteganography.h"
#include "protect/ui/Uframesteganography_picture.h"
#include "tests/protect/ui/ScreenFixture.h"
#include "tests/protect/ui/StegoFixture.h"
#include "tests/support/A11yAudit.h"
#include "tests/support/Controls.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TestScreenHost.h"
#include "ui/DisplayName.h"
#include "ui/ProgressOverlay.h"
#include "ui/Ulang.h"

namespace fs = std::filesystem;

namespace {

using testsupport::Control;
using namespace stegotest_ui;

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

    // The picture after the file: too small for it, then too small for anything, which it says
    // without a size (the largest file would be a negative one).
    ChooseFile(over);
    ChooseImage(MakePicture(work / "p2.bmp", 100, 100, exact));
    EXPECT_EQ(TakeMessage(),
              T(":stegano_oversize_file:") + " \n" + QString::number((exact - 80000) / 24576) + " KB");
    EXPECT_EQ(frame->ImagePath(), "");
    // After a rejection emptied the picture, choosing a file checks nothing.
    ChooseFile(MakeFile(work / "huge.bin", 500000));
    EXPECT_EQ(TakeMessage(), "");
    ChooseImage(MakePicture(work / "p3.bmp", 100, 100, 50000));
    EXPECT_EQ(TakeMessage(), T(":stegano_image_holds_nothing:"));
    EXPECT_EQ(frame->ImagePath(), "");
    EXPECT_EQ(frame->FilePath(), Q(work / "huge.bin"));

    // The boundary: n bytes fit, n + 1 do not.
    ChooseFile(fits);
    ChooseImage(MakePicture(work / "p1.bmp", 100, 100, exact));
    EXPECT_EQ(TakeMessage(), "");
    EXPECT_EQ(frame->ImagePath(), Q(work / "p1.bmp"));
    ChooseFile(over);
    EXPECT_EQ(TakeMessage(),
              T(":stegano_oversize_image:") + " \n" + QString::number((24 * (n + 1) + 80000) / 1024) + " KB");
    EXPECT_EQ(frame->FilePath(), "");
    EXPECT_EQ(Control<QLabel>(frame, "lblFile")->text(), T(":unselected_file:"));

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

TEST_F(StegoScreen, ConversionKeepsTheOriginalAndChoosesItsCopy) {
    // Upper-case ".BMP" is another format; the answer "no" keeps it as it is.
    const fs::path upper = MakePicture(work / "a" / "shot.BMP", 300, 300);
    const auto before = testsupport::ReadFile(upper);
    convertAnswer = false;
    ChooseImage(upper);
    EXPECT_EQ(questions, QStringList{T(":warning_convert_image:")});
    EXPECT_EQ(frame->ImagePath(), Q(upper));
    EXPECT_EQ(testsupport::ReadFile(upper), before);

    // "yes": the user's photo stays byte for byte (its own coding and metadata with it); the BMP copy
    // goes beside it under a free name, numbered as the program numbers every name it makes beside a
    // taken one, and becomes the chosen picture. An existing "photo.bmp" and "photo (2).bmp" are
    // not replaced.
    convertAnswer = true;
    struct Case {
        const char* name;
        const char* format;
        int takenCopies;  // "photo.bmp", "photo (2).bmp", ... already there
        const char* copy;
    };
    const Case cases[] = {
        {"photo.png", "PNG", 0, "photo.bmp"},
        {"photo.jpg", "JPEG", 1, "photo (2).bmp"},
        {"cat.jpeg", "JPEG", 2, "cat (3).bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = work / "b" / c.format / std::to_string(c.takenCopies);
        const fs::path photo = MakePicture(folder / c.name, 320, 240, 0, c.format);
        const std::string stem = fs::path(c.name).stem().string();
        std::vector<fs::path> taken;
        for (int i = 0; i < c.takenCopies; ++i)
            taken.push_back(MakeFile(
                folder / (i == 0 ? stem + ".bmp" : stem + " (" + std::to_string(i + 1) + ").bmp"), 77 + i));
        const auto photoBytes = testsupport::ReadFile(photo);
        ChooseImage(photo);
        EXPECT_EQ(TakeMessage(), "");
        const fs::path copy = folder / c.copy;
        EXPECT_EQ(frame->ImagePath(), Q(copy));
        EXPECT_EQ(Control<QLabel>(frame, "lblImageFile")->toolTip(), display::SafeName(Q(copy)));
        EXPECT_EQ(testsupport::ReadFile(photo), photoBytes) << "the original is kept byte for byte";
        for (size_t i = 0; i < taken.size(); ++i)
            EXPECT_EQ(testsupport::ReadFile(taken[i]), testsupport::PatternBytes(77 + i));
        EXPECT_EQ(QImage(Q(copy)).size(), QSize(320, 240));
        EXPECT_TRUE(stegopicture::ReadBmpHeader(copy).has_value());
        EXPECT_EQ(testsupport::ListDir(folder).size(), taken.size() + 2) << "nothing else left beside them";
    }
    // The copy is a picture like any other: ".bmp" asks nothing, and a file hides in it.
    questions.clear();
    const fs::path copy = work / "b" / "PNG" / "0" / "photo.bmp";
    ChooseImage(copy);
    EXPECT_TRUE(questions.isEmpty());
    ChooseFile(MakeFile(work / "b" / "note.txt", 100));
    EXPECT_EQ(Run(), T(":steganography_successfull:"));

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
            Control<QRadioButton>(frame, "rbDNAOther")->setChecked(true);
            dialogAnswers.push_back({Q(MakeDnaFile(work / "short.dna", kDnaSize - 1, key))});
            Press(frame, "btnExaminarDNA");
            const fs::path pic0 = MakePicture(work / "k0.bmp", 300, 300);
            ChooseImage(pic0);
            ChooseFile(secret);
            EXPECT_EQ(Run(), T(":invalid_dna:"));
            dialogAnswers.push_back({Q(MakeDnaFile(work / "key.dna", kDnaSize, key, 0x33))});
            Press(frame, "btnExaminarDNA");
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
    Control<QRadioButton>(frame, "rbYo")->setChecked(true);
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
    EXPECT_EQ(Control<QPushButton>(frame, "btnEsteOperar")->text(), T(":extract:"));
    EXPECT_EQ(Control<QLabel>(frame, "Label15")->text(), T(":file_to_decrypt:"));
    EXPECT_FALSE(Control<QPushButton>(frame, "btnNewDNA")->isVisible());
    EXPECT_EQ(Control<QPushButton>(frame, "btnEsteOperar")->property("styleLookup").toString(),
              "buttonstyleDecrypt");
    frame->SetExtractMode();  // already on: nothing changes
    EXPECT_EQ(Control<QPushButton>(frame, "btnEsteOperar")->text(), T(":extract:"));
    frame->SetHideMode();
    EXPECT_TRUE(Control<QPushButton>(frame, "btnNewDNA")->isVisible());
    EXPECT_FALSE(Control<QPushButton>(frame, "btnNewDNA")->isEnabled());

    // Nothing chosen: the button does nothing.
    EXPECT_EQ(Run(), "");
    // The independent key: none chosen, then a new one made by the screen.
    const fs::path picture = MakePicture(work / "p.bmp", 300, 300);
    ChooseImage(picture);
    ChooseFile(precious);
    Control<QRadioButton>(frame, "rbDNAOther")->setChecked(true);
    EXPECT_TRUE(Control<QPushButton>(frame, "btnNewDNA")->isEnabled());
    EXPECT_EQ(Run(), T(":unreached_dna:"));
    dialogAnswers.push_back({Q(work / "new.dna")});
    Press(frame, "btnNewDNA");
    EXPECT_EQ(fs::file_size(work / "new.dna"), 25100u);
    EXPECT_EQ(Control<QLabel>(frame, "lblPathDNA")->text(), "new.dna");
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

    Control<QRadioButton>(&frame, "rbDNAOther")->setChecked(true);
    scripted.NextFile(q(dir.path() / "key.dna"));
    Press(&frame, "btnExaminarDNA");
    scripted.NextFile(q(picture));
    Press(&frame, "btnSearchImg");
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !frame.Looking(); }, kJobLimit));
    scripted.NextFile(q(dir.path() / "secret.bin"));
    Press(&frame, "btnSearchFile");
    ASSERT_TRUE(host.messages.isEmpty());

    ProgressOverlay& progress = host.Progress();
    std::vector<int> seen;
    QObject::connect(Control<QProgressBar>(&progress, "pbProgressCurrentFile"), &QProgressBar::valueChanged,
                     [&seen](int v) { seen.push_back(v); });
    Press(&frame, "btnEsteOperar");
    EXPECT_TRUE(host.messages.isEmpty()) << "the click waited for the hiding";
    EXPECT_TRUE(frame.Running());
    EXPECT_TRUE(host.progressVisible);
    EXPECT_EQ(Control<QLabel>(&progress, "lblProgressTitle")->text(), tr(":stegano_hide:"));
    EXPECT_FALSE(Control<QPushButton>(&progress, "btnProgressCancel")->isEnabled())
        << "a hiding cannot be stopped";
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !frame.Running(); }, kJobLimit));
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](int v) { return v > 0 && v < 100; }))
        << "no progress shown between the start and the end";
    EXPECT_FALSE(host.progressVisible);
    EXPECT_EQ(host.messages, QStringList{tr(":steganography_successfull:")});

    // The extraction, cancelled as soon as it started.
    host.messages.clear();
    frame.SetExtractMode();
    scripted.NextFile(q(picture));
    Press(&frame, "btnSearchImg");
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !frame.Looking(); }, kJobLimit));
    const fs::path out = dir.path() / "out" / "back";
    fs::create_directories(out.parent_path());
    scripted.NextFile(q(out));
    Press(&frame, "btnSearchFile");
    Press(&frame, "btnEsteOperar");
    EXPECT_EQ(Control<QLabel>(&progress, "lblProgressTitle")->text(), tr(":stegano_extract:"));
    auto* cancel = Control<QPushButton>(&progress, "btnProgressCancel");
    ASSERT_TRUE(cancel->isEnabled());
    cancel->click();
    EXPECT_FALSE(cancel->isEnabled());
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !frame.Running(); }, kJobLimit));
    EXPECT_EQ(host.messages, QStringList{tr(":operation_aborted:")});
    EXPECT_TRUE(testsupport::ListDir(out.parent_path()).empty());
    // Not cancelled, the same extraction gives the file back.
    host.messages.clear();
    Press(&frame, "btnEsteOperar");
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
    // The same in the window under a dark colour scheme: the screen looks as it does on a light one.
    ChooseFile(MakeFile(work / "note.txt", 100));
    ChooseImage(picture);
    Control<QRadioButton>(frame, "rbDNAOther")->setChecked(true);
    const a11y::DarkPalette dark;
    Pump(30);
    const QStringList low = a11y::LowContrastTexts(frame);
    EXPECT_TRUE(low.isEmpty()) << a11y::Report(low).toStdString();
    SaveScreenshot(Window(), "stego_preview-dark");
}

// --- Pictures of every size and layout ---

// Every plain BMP layout is sampled into a preview that shows the picture (the quadrants where
// they are), as the toolkit's own full decode shows it; what is no BMP has no header.
TEST(StegoPicture, SampledPreviewShowsEveryPlainLayout) {
    const BmpLayout layouts[] = {
        {"24 bits, bottom-up", 24, 0, 40, false, {}},
        {"24 bits, top-down", 24, 0, 40, true, {}},
        {"24 bits, core header", 24, 0, 12, false, {}},
        {"32 bits", 32, 0, 40, false, {}},
        {"32 bits, own masks after the header", 32, 3, 40, false, {0xFFu, 0xFF00u, 0xFF0000u}},
        {"32 bits, masks in a v4 header", 32, 3, 108, true, {0xFF000000u, 0xFF0000u, 0xFF00u}},
        {"16 bits, 5-5-5", 16, 0, 40, false, {}},
        {"16 bits, 5-6-5 masks", 16, 3, 40, false, {0xF800u, 0x07E0u, 0x001Fu}},
        {"8-bit palette", 8, 0, 40, false, {}},
        {"4-bit palette", 4, 0, 40, true, {}},
        {"1-bit palette", 1, 0, 40, false, {}},
    };
    testsupport::TempDir dir;
    for (const BmpLayout& l : layouts) {
        SCOPED_TRACE(l.what);
        const fs::path file = dir / "picture.bmp";
        testsupport::WriteFile(file, HandBmp(l, 66, 34));
        const QImage whole(QString::fromStdString(file.string()));
        ASSERT_FALSE(whole.isNull()) << "the toolkit reads the test's picture";
        const auto header = stegopicture::ReadBmpHeader(file);
        ASSERT_TRUE(header.has_value());
        EXPECT_EQ(header->width, 66);
        EXPECT_EQ(header->height, 34);
        const QImage preview = stegopicture::SampledPreview(file, *header, QSize(40, 40));
        ASSERT_EQ(preview.size(), QSize(40, 20));
        const QPoint at[4] = {{10, 5}, {30, 5}, {10, 15}, {30, 15}};
        const QPoint atWhole[4] = {{16, 8}, {50, 8}, {16, 25}, {50, 25}};
        for (int q = 0; q < 4; ++q) {
            EXPECT_EQ(preview.pixel(at[q]) & 0xFFFFFF, QuadrantColour(l, q) & 0xFFFFFF) << "quadrant " << q;
            // The toolkit widens 5- and 6-bit channels by a shift: within 8 of the full value.
            const QRgb a = whole.pixel(atWhole[q]), b = QuadrantColour(l, q);
            EXPECT_LE(std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                std::abs(qBlue(a) - qBlue(b))}),
                      8)
                << "quadrant " << q;
        }
    }
    // No BMP: another format, a "BM" with a broken header, a picture of no size.
    QImage png(8, 8, QImage::Format_RGB32);
    png.fill(Qt::red);
    ASSERT_TRUE(png.save(QString::fromStdString((dir / "p.png").string()), "PNG"));
    EXPECT_FALSE(stegopicture::ReadBmpHeader(dir / "p.png"));
    testsupport::WriteFile(dir / "short.bmp", {'B', 'M', 1, 2, 3});
    EXPECT_FALSE(stegopicture::ReadBmpHeader(dir / "short.bmp"));
    std::vector<uint8_t> flat = HandBmp(layouts[0], 4, 4);
    flat[22] = flat[23] = flat[24] = flat[25] = 0;  // height 0
    testsupport::WriteFile(dir / "flat.bmp", flat);
    EXPECT_FALSE(stegopicture::ReadBmpHeader(dir / "flat.bmp"));
    EXPECT_FALSE(stegopicture::ReadBmpHeader(dir / "missing.bmp"));
    // Headers altered at random (sizes, depths, masks, offsets past the end): read or refused, and a
    // preview is made or not, without reading outside what the file holds.
    const std::vector<uint8_t> good = HandBmp(layouts[5], 9, 7);
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        std::vector<uint8_t> bytes = good;
        const auto noise = testsupport::PatternBytes(8, seed);
        for (size_t i = 0; i + 1 < noise.size(); i += 2) bytes[2 + noise[i] % 120] = noise[i + 1];
        testsupport::WriteFile(dir / "odd.bmp", bytes);
        if (const auto header = stegopicture::ReadBmpHeader(dir / "odd.bmp")) {
            EXPECT_GT(header->width, 0);
            EXPECT_GT(header->height, 0);
            const QImage preview = stegopicture::SampledPreview(dir / "odd.bmp", *header, QSize(30, 30));
            EXPECT_TRUE(preview.isNull() || (preview.width() <= 30 && preview.height() <= 30)) << seed;
        }
    }
}

// The peak memory of the process so far, in bytes.
int64_t PeakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<int64_t>(usage.ru_maxrss) * 1024;
}

// A 24-bit BMP of w x h whose pixels are all there but never written (a sparse file): as large as
// the real picture on the file system's word, without its bytes on the disk.
fs::path SparseBmp(const fs::path& p, int w, int h) {
    const BmpLayout plain{"plain", 24, 0, 40, false, {}};
    std::vector<uint8_t> head = HandBmp(plain, 2, 2);
    head.resize(54);
    const uint64_t stride = (static_cast<uint64_t>(w) * 24 + 31) / 32 * 4;
    const uint64_t size = 54 + stride * static_cast<uint64_t>(h);
    for (int i = 0; i < 4; ++i) {
        head[2 + i] = static_cast<uint8_t>(size >> (8 * i));
        head[18 + i] = static_cast<uint8_t>(static_cast<uint32_t>(w) >> (8 * i));
        head[22 + i] = static_cast<uint8_t>(static_cast<uint32_t>(h) >> (8 * i));
    }
    testsupport::WriteFile(p, head);
    fs::resize_file(p, size);
    return p;
}

// Pictures the engine takes whatever their size (6000 x 6000 is 108 MB, 16384 x 16384 is 805 MB)
// are taken: the click returns at once, the picture is looked at off the GUI thread, the preview
// comes from a few rows, and the memory the process takes stays far below the picture's size.
TEST_F(StegoScreen, LargePicturesAreTakenWithoutDecodingThemWhole) {
    ChooseFile(MakeFile(work / "small.txt", 1000));
    for (const int side : {6000, 16384}) {
        SCOPED_TRACE(side);
        const fs::path picture = SparseBmp(work / ("big" + std::to_string(side) + ".bmp"), side, side);
        const int64_t before = PeakMemory();
        dialogAnswers.push_back({Q(picture)});
        Press(frame, "btnSearchImg");
        EXPECT_TRUE(frame->Looking()) << "the click waited for the picture";
        ASSERT_TRUE(testsupport::PumpUntil([this] { return !frame->Looking(); }, kJobLimit));
        EXPECT_EQ(TakeMessage(), "");
        EXPECT_EQ(frame->ImagePath(), Q(picture));
        EXPECT_EQ(Control<QLabel>(frame, "imgPreview")->pixmap().size(), QSize(200, 200));
        EXPECT_LT(PeakMemory() - before, int64_t{100} << 20);
        EXPECT_TRUE(questions.isEmpty());
    }
    // A later choice made while a picture is still looked at wins.
    dialogAnswers.push_back({Q(work / "big16384.bmp")});
    Press(frame, "btnSearchImg");
    const fs::path small = MakePicture(work / "small.bmp", 300, 300);
    ChooseImage(small);
    testsupport::PumpFor(std::chrono::milliseconds(100));
    EXPECT_EQ(frame->ImagePath(), Q(small));
    EXPECT_EQ(Control<QLabel>(frame, "imgPreview")->pixmap().size(), QSize(200, 200));
}

// The picture and the file are shown by name, safe and elided in the middle: a 600-character path
// keeps its file name in sight, and a name that would redraw the text around it shows its marks.
TEST_F(StegoScreen, ChosenNamesAreShownSafeAndElidedInTheMiddle) {
    const std::string tricky =
        "holiday\xe2\x80\xae"
        "gpj.bmp";
    const fs::path deep = work / std::string(250, 'a') / std::string(250, 'b') / std::string(100, 'c');
    const fs::path picture = MakePicture(deep / tricky, 300, 300);
    const fs::path file = MakeFile(deep / "report\nfinal.txt", 100);
    ASSERT_GT(Q(picture).size(), 600);
    ChooseImage(picture);
    ChooseFile(file);
    ASSERT_EQ(TakeMessage(), "");
    Window()->resize(900, 600);
    testsupport::PumpFor(std::chrono::milliseconds(50));
    const struct {
        QLabel* label;
        QString name;
    } shown[] = {{Control<QLabel>(frame, "lblImageFile"), QString::fromStdString(tricky)},
                 {Control<QLabel>(frame, "lblFile"), "report\nfinal.txt"}};
    for (const auto& c : shown) {
        SCOPED_TRACE(c.name.toStdString());
        const QString text = c.label->text();
        EXPECT_TRUE(text.endsWith(display::SafeName(c.name))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("…"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QChar(0x202E)) || text.contains('\n'));
        EXPECT_LE(c.label->fontMetrics().horizontalAdvance(text), c.label->contentsRect().width());
        EXPECT_EQ(c.label->toolTip(),
                  display::SafeName(QString::fromStdString((deep).string()) + "/" + c.name));
    }
    // Cleared, each says again what is missing.
    frame->SetExtractMode();
    EXPECT_EQ(Control<QLabel>(frame, "lblFile")->text(), T(":unselected_file:"));
}

}  // namespace

namespace {

// A 300 x 200 picture (180,054 bytes as a BMP) holds some 4 KB: a 10-byte file is taken when chosen
// and hidden, whether the picture is a BMP or converted to one.
TEST_F(StegoScreen, ATenByteFileHidesInASmallPicture) {
    const fs::path file = MakeFile(work / "ten.bin", 10);
    for (const char* format : {"BMP", "PNG"}) {
        SCOPED_TRACE(format);
        const fs::path picture = MakePicture(
            work / (std::string("small.") + (format[0] == 'B' ? "bmp" : "png")), 300, 200, 0, format);
        ChooseFile(file);
        ChooseImage(picture);
        EXPECT_EQ(TakeMessage(), "");
        ASSERT_FALSE(frame->ImagePath().isEmpty());
        EXPECT_EQ(Run(), T(":steganography_successfull:"));
    }
}

}  // namespace
