// VelmorantDesktop: the main program. One instance per profile; the main window does the rest.
#include <QApplication>
#include <filesystem>

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/ProcessHardening.h"
#include "shell/DesktopMain.h"
#include "shell/SingleInstance.h"
#include "ui/ShellPlatform.h"

int main(int argc, char** argv) {
    // Before anything is typed or loaded: no core file, no other process reading our memory.
    (void)platform::DisableCoreDumps();
    platform::IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmorant"));
    std::unique_ptr<ShellPlatform> system = MakeSystemShellPlatform();
    DesktopStart start;
    try {
        start.lockFile = DefaultInstanceLockPath();
    } catch (const std::filesystem::filesystem_error& e) {
        // The program's folder cannot be made in the documents folder.
        VLOG_CAUGHT();
        system->SystemMessage(FolderNotWritableText(e.path1()));
        return 1;
    } catch (...) {
        VLOG_CAUGHT();
        system->SystemMessage(QString::fromUtf8(kStoreFailureText));
        return 1;
    }
    start.hasArgument = argc > 1;
    return RunVelmorantDesktop(*system, std::move(start));
}
