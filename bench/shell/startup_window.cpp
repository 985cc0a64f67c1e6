// Time to the first window: starts like VelmorantDesktop (instance lock, style sheet, main window
// with its data module and store, stored language, screen check) and ends as soon as the window is
// on screen. "minimal" does the same with a bare 950 x 650 Qt Widgets window, as the baseline.
//   startup_window minimal
//   startup_window velmorant DOCUMENTS_FOLDER
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstring>
#include <memory>

#include "shell/SingleInstance.h"
#include "shell/Ufrmmain.h"
#include "ui/Dialogs.h"
#include "ui/ShellPlatform.h"
#include "ui/Style.h"

namespace {

// Quits the application once the widget's window is exposed.
void QuitWhenShown(QWidget* w) {
    auto* timer = new QTimer(w);
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, w, [w] {
        if (w->windowHandle() != nullptr && w->windowHandle()->isExposed()) QApplication::quit();
    });
    timer->start();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || (std::strcmp(argv[1], "velmorant") == 0 && argc < 3)) {
        std::fprintf(stderr, "usage: %s minimal | velmorant DOCUMENTS_FOLDER\n", argv[0]);
        return 2;
    }
    const bool ours = std::strcmp(argv[1], "velmorant") == 0;
    const std::filesystem::path docs = ours ? argv[2] : "";
    QApplication app(argc, argv);
    if (!ours) {
        QWidget window;
        window.setFixedSize(950, 650);
        window.setWindowTitle("baseline");
        window.show();
        QuitWhenShown(&window);
        return QApplication::exec();
    }
    std::unique_ptr<ShellPlatform> system = MakeSystemShellPlatform();
    InstanceLock lock(docs / "bench-instance.lock");
    if (DecideStart(lock, false, std::chrono::milliseconds(0)) == StartDecision::Quit) return 3;
    ApplyStyleSheet();
    TfrmMain::Options options;
    options.dataOptions.documentsDir = docs;
    TfrmMain window(*system, std::move(options));
    {
        // The first run of a folder answers the chooser at once; the timed runs never ask.
        dialogs::ScriptedAnswers answers;
        answers.NextLanguage(QStringLiteral("EN"));
        if (!window.FormCreate()) return 1;
    }
    window.show();
    QuitWhenShown(&window);
    return QApplication::exec();
}
