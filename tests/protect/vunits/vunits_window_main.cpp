// The main window in a real window for the virtual-units scenario under Xvfb (vunits_window.sh): the
// program's own window, screens and dialogs, with a user already logged in (her own DNA in the store),
// since logging in needs the service and is another scenario's business. Every 100 ms it writes where
// the named controls are on the screen, so that the script can point and click with real input.
//   vunits_window <documents folder> <positions file>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <QSaveFile>
#include <QTimer>
#include <QWidget>

#include "data/Udatamodule.h"
#include "protect/ui/Uframevirtualunits.h"
#include "protect/ui/Uvftviewer.h"
#include "shell/Ufrmlang.h"
#include "shell/Ufrmmain.h"
#include "tests/support/TestDna.h"
#include "ui/ShellPlatform.h"
#include "ui/Style.h"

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
                for (int i = 0; i < list->count(); ++i)
                    line(w->objectName() + ":" + QString::number(i), list->viewport(),
                         list->visualItemRect(list->item(i)).center());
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
    QApplication app(argc, argv);
    if (argc != 3) return 2;
    ApplyStyleSheet();
    auto system = MakeSystemShellPlatform();
    TfrmMain::Options options;
    options.dataOptions.documentsDir = argv[1];
    options.runLanguageChooser = [](TfrmLang&) { return QStringLiteral("EN"); };
    TfrmMain window(*system, std::move(options));
    if (!window.FormCreate()) return 1;

    ::CurrentUser user;
    user.id_user = 41;
    user.username = QStringLiteral("alice");
    user.password = QStringLiteral("alice-password");
    const DNA own = testsupport::MakeDna(41);
    const std::vector<uint8_t> pub(64, 3), prv(64, 4);
    if (!::data->IsUserInDb(user.username) && !::data->InsertUserInDb(user, pub, prv, dna::ToBytes(own)))
        return 1;
    ::data->CurrentUser.id_user = user.id_user;
    ::data->CurrentUser.username = user.username;
    ::data->CurrentUser.password = user.password;
    ::data->CurrentUser.dna = own;

    window.findChild<QStackedWidget*>("tcProgramModules")
        ->setCurrentWidget(window.findChild<QWidget*>("tiModuleMain"));
    window.rctOptionMouseDown(window.findChild<QFrame*>("rctOptionVirtualUnit"));
    window.findChild<TframeVirtualUnits*>("frameVirtualUnits")->ShowVUList();
    window.show();

    const QString positions = QString::fromLocal8Bit(argv[2]);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [positions] { WritePositions(positions); });
    timer.start(100);
    return QApplication::exec();
}
