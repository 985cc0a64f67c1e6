// The program as it starts (the single-instance start and its relaunch wrapper around the system
// seam) in a real window for the virtual-units scenario under Xvfb (vunits_window.sh): the program's
// own window, screens and dialogs, with a user already logged in (her own DNA in the store), since
// logging in needs the service and is another scenario's business. Every 100 ms it writes where the
// named controls are on the screen ("name x y"; a list's rows also as "list@<row's name> x y"), so
// that the script can point and click with real input; each message the window shows is printed as
// "shown: <text>".
//   vunits_window <documents folder> <positions file>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSaveFile>
#include <QStackedWidget>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "protect/ui/Uframevirtualunits.h"
#include "protect/ui/Uvftviewer.h"
#include "shell/Ufrmmain.h"
#include "tests/support/TestDna.h"
#include "tests/support/WindowHarness.h"

namespace {

void WritePositions(const QString& file) {
    QString out;
    auto line = [&out](const QString& name, QWidget* w, QPoint local) {
        const QPoint g = w->mapToGlobal(local);
        out += name + " " + QString::number(g.x()) + " " + QString::number(g.y()) + "\n";
    };
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        QList<QWidget*> all = top->findChildren<QWidget*>();
        all.prepend(top);
        for (QWidget* w : all) {
            if (w->objectName().isEmpty() || !w->isVisible()) continue;
            // Radio buttons and switches take clicks on their mark only.
            const bool marked =
                qobject_cast<QRadioButton*>(w) != nullptr || qobject_cast<QCheckBox*>(w) != nullptr;
            line(w->objectName(), w, marked ? QPoint(8, w->height() / 2) : w->rect().center());
            if (auto* list = qobject_cast<QListWidget*>(w)) {
                for (int i = 0; i < list->count(); ++i) {
                    const QPoint centre = list->visualItemRect(list->item(i)).center();
                    line(w->objectName() + ":" + QString::number(i), list->viewport(), centre);
                    const QString name = TVFTViewer::ItemName(list->item(i));
                    if (!name.isEmpty() && !name.contains(' '))
                        line(w->objectName() + "@" + name, list->viewport(), centre);
                }
            }
        }
    }
    QSaveFile f(file);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(out.toUtf8());
        f.commit();
    }
}

}  // namespace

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
        auto* modules = window.findChild<QStackedWidget*>(QStringLiteral("tcProgramModules"));
        auto* mainPage = window.findChild<QWidget*>(QStringLiteral("tiModuleMain"));
        auto* option = window.findChild<QFrame*>(QStringLiteral("rctOptionVirtualUnit"));
        auto* units = window.findChild<TframeVirtualUnits*>(QStringLiteral("frameVirtualUnits"));
        if (modules == nullptr || mainPage == nullptr || option == nullptr || units == nullptr) return false;
        modules->setCurrentWidget(mainPage);
        window.rctOptionMouseDown(option);
        units->ShowVUList();
        auto* timer = new QTimer(&window);
        QObject::connect(timer, &QTimer::timeout, &window, [positions] { WritePositions(positions); });
        timer->start(100);
        return true;
    });
}
