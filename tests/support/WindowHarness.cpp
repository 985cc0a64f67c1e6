#include "tests/support/WindowHarness.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <system_error>
#include <utility>

#include "data/Udatamodule.h"
#include "platform/AtomicFile.h"
#include "shell/DesktopMain.h"
#include "shell/Ufrmmain.h"
#include "tests/support/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ShellPlatform.h"

namespace testsupport {

namespace {

TfrmMain* ShownWindow() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* w = qobject_cast<TfrmMain*>(top); w != nullptr && w->isVisible()) return w;
    return nullptr;
}

// Prints each message as it comes up, while the window lives.
bool PrintShownMessages(TfrmMain& window) {
    if (!HasControl(&window, QStringLiteral("lblPublicMessage"))) return false;
    auto* text = Control<QLabel>(&window, QStringLiteral("lblPublicMessage"));
    auto* watch = new QTimer(&window);
    QObject::connect(watch, &QTimer::timeout, &window, [&window, text, wasShown = false]() mutable {
        const bool shown = window.MessageShown();
        if (shown && !wasShown) {
            std::printf("shown: %s\n", qPrintable(text->text().replace('\n', ' ')));
            std::fflush(stdout);
        }
        wasShown = shown;
    });
    watch->start(50);
    return true;
}

}  // namespace

int RunWindowHarness(int& argc, char** argv, const std::filesystem::path& documents,
                     const StoredAccount& account, std::function<bool(TfrmMain&)> ready) {
    platform::IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmorant"));
    std::unique_ptr<ShellPlatform> system = MakeSystemShellPlatform();
    DesktopStart start;
    std::error_code madeDocuments;
    std::filesystem::create_directories(documents, madeDocuments);  // the lock file's folder
    start.lockFile = documents / "instance.lock";
    start.window.dataOptions.documentsDir = documents;
    auto answers = std::make_unique<dialogs::ScriptedAnswers>();
    answers->NextLanguage(QStringLiteral("EN"));

    std::function<void()> setUp = [&] {
        TfrmMain* window = ShownWindow();
        if (window == nullptr) {
            QTimer::singleShot(20, setUp);
            return;
        }
        answers.reset();
        if (!LogInStored(*window->Data(), account) || !PrintShownMessages(*window) || !ready(*window))
            QApplication::exit(1);
    };
    QTimer::singleShot(0, setUp);
    return RunVelmorantDesktop(*system, std::move(start));
}

}  // namespace testsupport
