// The program as it starts (the single-instance start and its relaunch wrapper around the system
// seam), logged in as a user with an own DNA, for the real-window scenario of the encrypt/decrypt
// screen (encdec_window.sh). Usage: <documents folder> <positions file>.
// Once the window is up it prints "ready"; every 100 ms it writes "name x y" for every shown control
// with a name (its centre in the main window's coordinates) to the positions file. Each message the
// window shows is printed as "shown: <text>", and again as "message: <text>" when it is closed.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QStackedWidget>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

#include "cipher/Dna.h"
#include "data/Udatamodule.h"
#include "platform/AtomicFile.h"
#include "shell/DesktopMain.h"
#include "shell/Ufrmmain.h"
#include "ui/Dialogs.h"
#include "ui/ShellPlatform.h"

namespace {

void WritePositions(const TfrmMain& window, const QString& file) {
    QString out;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || !w->isVisible()) continue;
        // Radio buttons and switches take clicks on their mark only.
        const bool marked =
            qobject_cast<QRadioButton*>(w) != nullptr || qobject_cast<QCheckBox*>(w) != nullptr;
        const QPoint c = w->mapTo(&window, marked ? QPoint(8, w->height() / 2) : w->rect().center());
        out += QStringLiteral("%1 %2 %3\n").arg(w->objectName()).arg(c.x()).arg(c.y());
    }
    QSaveFile f(file);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(out.toUtf8());
        f.commit();
    }
}

TfrmMain* ShownWindow() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* w = qobject_cast<TfrmMain*>(top); w != nullptr && w->isVisible()) return w;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    platform::IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmorant"));
    std::unique_ptr<ShellPlatform> system = MakeSystemShellPlatform();
    DesktopStart start;
    std::error_code madeDocuments;
    std::filesystem::create_directories(argv[1], madeDocuments);  // the lock file's folder
    start.lockFile = std::filesystem::path(argv[1]) / "instance.lock";
    start.window.dataOptions.documentsDir = argv[1];
    // The first run's language chooser answers English; the real dialogs serve the scenario after.
    auto answers = std::make_unique<dialogs::ScriptedAnswers>();
    answers->NextLanguage(QStringLiteral("EN"));
    const QString positions = QString::fromLocal8Bit(argv[2]);

    QTimer positionsTimer, watch;
    bool wasShown = false;
    std::function<void()> setUp = [&] {
        TfrmMain* window = ShownWindow();
        if (window == nullptr) {
            QTimer::singleShot(20, setUp);
            return;
        }
        answers.reset();
        DNA own;
        GenerateDNA(&own);
        ::CurrentUser user;
        user.id_user = 1;
        user.username = QStringLiteral("ana");
        user.showname = QStringLiteral("Ana");
        user.email = QStringLiteral("ana@example.org");
        const std::vector<uint8_t> key(64, 7);
        if (!::data->InsertUserInDb(user, key, key, dna::ToBytes(own)) ||
            !::data->LoadUserFromDb(QStringLiteral("ana"), QStringLiteral("pw"))) {
            QApplication::exit(1);
            return;
        }
        window->SetLoggedInState();
        window->findChild<QStackedWidget*>("tcProgramModules")
            ->setCurrentWidget(window->findChild<QWidget*>("tiModuleMain"));
        auto* ok = window->findChild<QPushButton*>("btnCloseOwnMessage");
        auto* text = window->findChild<QLabel*>("lblPublicMessage");
        // Every message the screen shows goes to the output too, for the scenario's log.
        QObject::connect(ok, &QPushButton::clicked, [text] {
            std::printf("message: %s\n", qPrintable(text->text().replace('\n', ' ')));
            std::fflush(stdout);
        });
        // And each message as it comes up, so the scenario closes it only once it is there.
        QObject::connect(&watch, &QTimer::timeout, [window, text, &wasShown] {
            const bool shown = window->MessageShown();
            if (shown && !wasShown) {
                std::printf("shown: %s\n", qPrintable(text->text().replace('\n', ' ')));
                std::fflush(stdout);
            }
            wasShown = shown;
        });
        watch.start(50);
        QObject::connect(&positionsTimer, &QTimer::timeout,
                         [window, positions] { WritePositions(*window, positions); });
        positionsTimer.start(100);
        WritePositions(*window, positions);
        std::printf("ready\n");
        std::fflush(stdout);
    };
    QTimer::singleShot(0, setUp);
    return RunVelmorantDesktop(*system, std::move(start));
}
