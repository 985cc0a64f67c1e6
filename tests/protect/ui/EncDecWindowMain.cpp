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

#include "cipher/Dna.h"
#include "shell/Ufrmmain.h"
#include "tests/support/WindowHarness.h"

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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    DNA ownDna;
    GenerateDNA(&ownDna);
    const testsupport::StoredAccount ana = testsupport::AnaAccount(1, ownDna);
    const QString positions = QString::fromLocal8Bit(argv[2]);
    return testsupport::RunWindowHarness(argc, argv, argv[1], ana, [positions](TfrmMain& window) {
        window.SetLoggedInState();
        window.findChild<QStackedWidget*>("tcProgramModules")
            ->setCurrentWidget(window.findChild<QWidget*>("tiModuleMain"));
        auto* ok = window.findChild<QPushButton*>("btnCloseOwnMessage");
        auto* text = window.findChild<QLabel*>("lblPublicMessage");
        // Every message the screen shows goes to the output too, for the scenario's log.
        QObject::connect(ok, &QPushButton::clicked, [text] {
            std::printf("message: %s\n", qPrintable(text->text().replace('\n', ' ')));
            std::fflush(stdout);
        });
        auto* positionsTimer = new QTimer(&window);
        QObject::connect(positionsTimer, &QTimer::timeout, &window,
                         [&window, positions] { WritePositions(window, positions); });
        positionsTimer->start(100);
        WritePositions(window, positions);
        std::printf("ready\n");
        std::fflush(stdout);
        return true;
    });
}
