// The busy overlay every screen shows over its window during a long job: its bar says what its
// percentage says, and nothing of the screen under it shows through its texts.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "shell/Ufrmmain.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/PumpUntil.h"
#include "ui/ProgressOverlay.h"
#include "ui/Ulang.h"

namespace {

using testsupport::Control;

// How many columns of the bar's middle row show the filled part's colour.
int FilledColumns(QProgressBar* bar) {
    const QImage image = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor chunk(0x4C, 0x8D, 0xFF);  // the bar's fill in the style sheet
    const int y = image.height() / 2;
    int filled = 0;
    for (int x = 0; x < image.width(); ++x) {
        const QColor c(image.pixel(x, y));
        if (std::abs(c.red() - chunk.red()) + std::abs(c.green() - chunk.green()) +
                std::abs(c.blue() - chunk.blue()) <
            40)
            ++filled;
    }
    return filled;
}

// A window whose whole area is covered with dark text, or plain; the overlay over it.
struct Scene {
    explicit Scene(bool busyBackground) {
        window.setObjectName(QStringLiteral("sceneWindow"));
        window.resize(900, 640);
        auto* layout = new QVBoxLayout(&window);
        auto* text = new QLabel(&window);
        text->setStyleSheet(QStringLiteral("background: white; color: black; font-size: 22px;"));
        text->setWordWrap(true);
        if (busyBackground)
            text->setText(QString(QStringLiteral("Conversation text under the overlay. ")).repeated(120));
        layout->addWidget(text);
        overlay = new ProgressOverlay(&window);
        overlay->Reset();
        overlay->SetTitle(QStringLiteral("Sending"));
        overlay->SetItem(QStringLiteral("holiday-photos.zip"));
        overlay->SetPercent(25);
        window.show();
        overlay->ShowOverWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        testsupport::PumpFor(std::chrono::milliseconds(30));
    }
    // The window as drawn over the widget's place.
    QImage Over(QWidget* w) {
        const QRect area(w->mapTo(&window, QPoint(0, 0)), w->size());
        return window.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    }
    QWidget window;
    ProgressOverlay* overlay = nullptr;
};

TEST(ProgressOverlay, TheBarIsFilledAsFarAsThePercentageSays) {
    QWidget window;
    window.resize(900, 640);
    auto* overlay = new ProgressOverlay(&window);
    window.show();
    overlay->ShowOver();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QProgressBar* bar = Control<QProgressBar>(overlay, "pbProgressCurrentFile");
    for (int percent : {0, 1, 10, 25, 50, 75, 99, 100}) {
        SCOPED_TRACE(percent);
        overlay->SetPercent(percent);
        EXPECT_EQ(Control<QLabel>(overlay, "lblProgressPerc")->text(),
                  QString::number(percent) + QStringLiteral("%"));
        const double expected = bar->width() * percent / 100.0;
        EXPECT_NEAR(FilledColumns(bar), expected, 3.0) << "bar width " << bar->width();
    }
    overlay->SetCount(1, 4);
    QProgressBar* countBar = Control<QProgressBar>(overlay, "pbProgressCount");
    EXPECT_NEAR(FilledColumns(countBar), countBar->width() / 4.0, 3.0);
}

TEST(ProgressOverlay, TheMainWindowsBarIsFilledAsFarAsThePercentageSays) {
    testsupport::TempDir docs;
    ShellWindow shell(docs.path());
    shell.window->resize(1000, 700);
    shell.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shell.window.get()));
    ProgressOverlay& overlay = shell.window->Progress();
    overlay.Reset();
    overlay.ShowOver();
    testsupport::PumpFor(std::chrono::milliseconds(30));
    QProgressBar* bar = Control<QProgressBar>(&overlay, "pbProgressCurrentFile");
    for (int percent : {10, 25, 50, 75}) {
        SCOPED_TRACE(percent);
        overlay.SetPercent(percent);
        testsupport::PumpFor(std::chrono::milliseconds(30));
        const double expected = bar->width() * percent / 100.0;
        EXPECT_NEAR(FilledColumns(bar), expected, 3.0) << "bar width " << bar->width();
    }
    SaveScreenshot(shell.window.get(), "progress_overlay_main_window");
}

TEST(ProgressOverlay, NothingUnderTheOverlayShowsThroughItsTexts) {
    lang::SetActiveLanguage(QStringLiteral("EN"));
    Scene plain(false);
    Scene busy(true);
    SaveScreenshot(&busy.window, "progress_overlay_over_text");
    const struct {
        const char* what;
        QWidget* (*part)(ProgressOverlay&);
    } parts[] = {
        {"title", [](ProgressOverlay& o) -> QWidget* { return Control<QLabel>(&o, "lblProgressTitle"); }},
        {"file name",
         [](ProgressOverlay& o) -> QWidget* { return Control<TNameLabel>(&o, "lblProgressCurrentFile"); }},
        {"percentage", [](ProgressOverlay& o) -> QWidget* { return Control<QLabel>(&o, "lblProgressPerc"); }},
        {"bar",
         [](ProgressOverlay& o) -> QWidget* { return Control<QProgressBar>(&o, "pbProgressCurrentFile"); }},
    };
    for (const auto& p : parts) {
        SCOPED_TRACE(p.what);
        QWidget* a = p.part(*plain.overlay);
        QWidget* b = p.part(*busy.overlay);
        ASSERT_TRUE(a->isVisible());
        EXPECT_TRUE(plain.Over(a) == busy.Over(b))
            << "the text under the overlay shows through its " << p.what;
    }
}

}  // namespace
