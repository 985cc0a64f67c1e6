// The main window of the program in a real window, logged in as a user with an own DNA, for the
// real-window scenario of the encrypt/decrypt screen (encdec_window.sh). Usage: <documents folder>.
// Before the window shows, it prints "name x y" for every control the scenario clicks (the control's
// centre in window coordinates; overlays are laid out once for that), then "ready".
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "cipher/Dna.h"
#include "data/Udatamodule.h"
#include "platform/AtomicFile.h"
#include "protect/ui/Uframeencdec.h"
#include "shell/Ufrmmain.h"
#include "ui/Dialogs.h"
#include "ui/ShellPlatform.h"
#include "ui/Style.h"
#include "ui/Uwidgets.h"

namespace {

void Print(const char* name, QWidget* widget) {
    const QPoint c = widget->mapTo(widget->window(), widget->rect().center());
    std::printf("%s %d %d\n", name, c.x(), c.y());
}

void Settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    platform::IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmorant"));
    ApplyStyleSheet();
    std::unique_ptr<ShellPlatform> system = MakeSystemShellPlatform();
    TfrmMain::Options options;
    options.dataOptions.documentsDir = argv[1];
    TfrmMain window(*system, std::move(options));
    {
        // The first run's language chooser answers English; the real dialogs serve the scenario after.
        dialogs::ScriptedAnswers answers;
        answers.NextLanguage(QStringLiteral("EN"));
        if (!window.FormCreate()) return 1;
    }

    DNA own;
    GenerateDNA(&own);
    ::CurrentUser user;
    user.id_user = 1;
    user.username = QStringLiteral("ana");
    user.showname = QStringLiteral("Ana");
    user.email = QStringLiteral("ana@example.org");
    const std::vector<uint8_t> key(64, 7);
    if (!::data->InsertUserInDb(user, key, key, dna::ToBytes(own))) return 1;
    if (!::data->LoadUserFromDb(QStringLiteral("ana"), QStringLiteral("pw"))) return 1;
    window.SetLoggedInState();
    window.findChild<QStackedWidget*>("tcProgramModules")
        ->setCurrentWidget(window.findChild<QWidget*>("tiModuleMain"));
    window.show();
    Settle();

    TframeEncDec* frame = window.findChild<TframeEncDec*>("frameEncDec");
    Print("rctOptionEncrypt", window.findChild<QWidget*>("rctOptionEncrypt"));
    Print("rctOptionDecrypt", window.findChild<QWidget*>("rctOptionDecrypt"));
    Print("btnAbrirArchivos", frame->btnAbrirArchivos);
    Print("btnAbrirDirectorio", frame->btnAbrirDirectorio);
    Print("btnEncSettings", frame->btnEncSettings);
    Print("btnOperar", frame->btnOperar);
    frame->btnEncSettingsClick();
    Settle();
    Print("swArchivoUnico", frame->swArchivoUnico);
    Print("btnCloseSettings", frame->btnCloseSettings);
    frame->btnCloseSettingsClick();
    window.ShowMessage(QStringLiteral("-"));
    Settle();
    auto* ok = window.findChild<QPushButton*>("btnCloseOwnMessage");
    Print("btnCloseOwnMessage", ok);
    window.btnCloseOwnMessageClick();
    // Every message the screen shows goes to the output too, for the scenario's log.
    QObject::connect(ok, &QPushButton::clicked, [&] {
        std::printf("message: %s\n", qPrintable(window.findChild<QLabel*>("lblPublicMessage")->text()));
        std::fflush(stdout);
    });
    // And each message as it comes up, so the scenario closes it only once it is there.
    QTimer watch;
    bool wasShown = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const bool shown = window.MessageShown();
        if (shown && !wasShown) {
            std::printf("shown: %s\n", qPrintable(window.findChild<QLabel*>("lblPublicMessage")->text()));
            std::fflush(stdout);
        }
        wasShown = shown;
    });
    watch.start(50);
    std::printf("ready\n");
    std::fflush(stdout);
    return QApplication::exec();
}
