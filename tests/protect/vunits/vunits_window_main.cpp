// The program as it starts (the single-instance start and its relaunch wrapper around the system
// seam) in a real window for the virtual-units scenario under Xvfb (vunits_window.sh): the program's
// own window, screens and dialogs, with a user already logged in (her own DNA in the store), since
// logging in needs the service and is another scenario's business. Every 100 ms it writes where the
// named controls are on the screen ("name x y"; a list's rows also as "list@<row's name> x y"), so
// that the script can point and click with real input; each message the window shows is printed as
// "shown: <text>".
//   vunits_window <documents folder> <positions file>
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <exception>

#include "protect/ui/Uframevirtualunits.h"
#include "protect/ui/Uvftviewer.h"
#include "shell/Ufrmmain.h"
#include "tests/support/ControlPositions.h"
#include "tests/support/Controls.h"
#include "tests/support/TestDna.h"
#include "tests/support/WindowHarness.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    testsupport::StoredAccount alice;
    alice.id = 41;
    alice.name = QStringLiteral("alice");
    alice.password = QStringLiteral("alice-password");
    alice.ownDna = testsupport::MakeDna(41);
    const QString positions = QString::fromLocal8Bit(argv[2]);
    return testsupport::RunWindowHarness(argc, argv, argv[1], alice, [positions](TfrmMain& window) {
        // The window's parts by the names the style sheet and the scenarios know them.
        try {
            testsupport::Control<QStackedWidget>(&window, "tcProgramModules")
                ->setCurrentWidget(testsupport::Control<QWidget>(&window, "tiModuleMain"));
            window.rctOptionMouseDown(testsupport::Control<QFrame>(&window, "rctOptionVirtualUnit"));
            testsupport::Control<TframeVirtualUnits>(&window, "frameVirtualUnits")->ShowVUList();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return false;
        }
        auto* timer = new QTimer(&window);
        QObject::connect(timer, &QTimer::timeout, &window, [&window, positions] {
            testsupport::WriteControlPositions(positions, window, nullptr);
        });
        timer->start(100);
        return true;
    });
}
