// VelmorantDesktop: the main program. One instance per user; the main window does the rest.
#include <QApplication>
#include <chrono>
#include <exception>

#include "shell/Ufrmmain.h"
#include "shell/Ushellplatform.h"
#include "shell/Usingleinstance.h"
#include "shell/Ustyle.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmorant"));
    std::unique_ptr<ShellPlatform> system = MakeSystemShellPlatform();
    try {
        // The lock is taken before anything else, so a start that quits never opens the store.
        InstanceLock lock(DefaultInstanceLockPath());
        if (DecideStart(lock, argc > 1, std::chrono::seconds(5)) == StartDecision::Quit) return 0;
        ApplyStyleSheet();
        TfrmMain window(*system, TfrmMain::Options{});
        if (!window.FormCreate()) return 1;
        window.show();
        return QApplication::exec();
    } catch (const std::exception&) {
        system->SystemMessage(QStringLiteral("No se puede abrir el almacén de datos"));
        return 1;
    } catch (...) {
        system->SystemMessage(QStringLiteral("No se puede abrir el almacén de datos"));
        return 1;
    }
}
