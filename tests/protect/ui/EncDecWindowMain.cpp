// The program as it starts (the single-instance start and its relaunch wrapper around the system
// seam), logged in as a user with an own DNA, for the real-window scenario of the encrypt/decrypt
// screen (encdec_window.sh). Usage: <documents folder> <positions file>.
// Once the window is up it prints "ready"; every 100 ms it writes "name x y" for every shown control
// with a name (its centre in the main window's coordinates) to the positions file. Each message the
// window shows is printed as "shown: <text>", and again as "message: <text>" when it is closed.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <cstdio>

#include "cipher/Dna.h"
#include "shell/Ufrmmain.h"
#include "tests/support/ControlPositions.h"
#include "tests/support/Controls.h"
#include "tests/support/WindowHarness.h"

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    DNA ownDna;
    GenerateDNA(&ownDna);
    const testsupport::StoredAccount ana = testsupport::AnaAccount(1, ownDna);
    const QString positions = QString::fromLocal8Bit(argv[2]);
    return testsupport::RunWindowHarness(argc, argv, argv[1], ana, [positions](TfrmMain& window) {
        window.SetLoggedInState();
        testsupport::Control<QStackedWidget>(&window, "tcProgramModules")
            ->setCurrentWidget(testsupport::Control<QWidget>(&window, "tiModuleMain"));
        auto* ok = testsupport::Control<QPushButton>(&window, "btnCloseOwnMessage");
        auto* text = testsupport::Control<QLabel>(&window, "lblPublicMessage");
        // Every message the screen shows goes to the output too, for the scenario's log.
        QObject::connect(ok, &QPushButton::clicked, [text] {
            std::printf("message: %s\n", qPrintable(text->text().replace('\n', ' ')));
            std::fflush(stdout);
        });
        auto* positionsTimer = new QTimer(&window);
        QObject::connect(positionsTimer, &QTimer::timeout, &window, [&window, positions] {
            testsupport::WriteControlPositions(positions, window, &window);
        });
        positionsTimer->start(100);
        testsupport::WriteControlPositions(positions, window, &window);
        std::printf("ready\n");
        std::fflush(stdout);
        return true;
    });
}
