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
#include <functional>
#include <memory>

#include "data/Udatamodule.h"
#include "protect/ui/Uframevirtualunits.h"
#include "protect/ui/Uvftviewer.h"
#include "shell/DesktopMain.h"
#include "shell/Ufrmmain.h"
#include "tests/data/TdataTestPeer.h"
#include "tests/support/TestDna.h"
#include "ui/Dialogs.h"
#include "ui/ShellPlatform.h"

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

TfrmMain* ShownWindow() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* w = qobject_cast<TfrmMain*>(top); w != nullptr && w->isVisible()) return w;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) return 2;
    QApplication::setApplicationName(QStringLiteral("Velmorant"));
    auto system = MakeSystemShellPlatform();
    DesktopStart start;
    std::error_code madeDocuments;
    std::filesystem::create_directories(argv[1], madeDocuments);  // the lock file's folder
    start.lockFile = std::filesystem::path(argv[1]) / "instance.lock";
    start.window.dataOptions.documentsDir = argv[1];
    // The first run's language chooser answers English; the real dialogs serve the scenario after.
    auto answers = std::make_unique<dialogs::ScriptedAnswers>();
    answers->NextLanguage(QStringLiteral("EN"));
    const QString positions = QString::fromLocal8Bit(argv[2]);

    QTimer timer, watch;
    bool wasShown = false;
    std::function<void()> setUp = [&] {
        TfrmMain* window = ShownWindow();
        if (window == nullptr) {
            QTimer::singleShot(20, setUp);
            return;
        }
        answers.reset();
        ::CurrentUser user;
        user.id_user = 41;
        user.username = QStringLiteral("alice");
        user.password = QStringLiteral("alice-password");
        const DNA own = testsupport::MakeDna(41);
        const std::vector<uint8_t> pub(64, 3), prv(64, 4);
        if (!::data->IsUserInDb(user.username) &&
            !::data->InsertUserInDb(user, pub, prv, dna::ToBytes(own))) {
            QApplication::exit(1);
            return;
        }
        TdataTestPeer::User(*::data).id_user = user.id_user;
        TdataTestPeer::User(*::data).username = user.username;
        TdataTestPeer::User(*::data).password = user.password;
        TdataTestPeer::User(*::data).dna = own;

        // The window's parts by the names the style sheet and the scenarios know them.
        auto* modules = window->findChild<QStackedWidget*>(QStringLiteral("tcProgramModules"));
        auto* mainPage = window->findChild<QWidget*>(QStringLiteral("tiModuleMain"));
        auto* option = window->findChild<QFrame*>(QStringLiteral("rctOptionVirtualUnit"));
        auto* units = window->findChild<TframeVirtualUnits*>(QStringLiteral("frameVirtualUnits"));
        auto* text = window->findChild<QLabel*>(QStringLiteral("lblPublicMessage"));
        if (modules == nullptr || mainPage == nullptr || option == nullptr || units == nullptr ||
            text == nullptr) {
            QApplication::exit(1);
            return;
        }
        modules->setCurrentWidget(mainPage);
        window->rctOptionMouseDown(option);
        units->ShowVUList();
        QObject::connect(&timer, &QTimer::timeout, [positions] { WritePositions(positions); });
        timer.start(100);
        QObject::connect(&watch, &QTimer::timeout, [window, text, &wasShown] {
            const bool shown = window->MessageShown();
            if (shown && !wasShown) {
                std::printf("shown: %s\n", qPrintable(text->text().replace('\n', ' ')));
                std::fflush(stdout);
            }
            wasShown = shown;
        });
        watch.start(50);
    };
    QTimer::singleShot(0, setUp);
    return RunVelmorantDesktop(*system, std::move(start));
}
