// The gtest main of the shell tests: a QApplication on the offscreen platform with one 1024 x 768
// screen (the default 800 x 800 one would trip the start-up's screen-size warning), the program's
// style sheet applied, so that screenshots look like the program.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <filesystem>

#include "ui/Slide.h"
#include "ui/Style.h"

int main(int argc, char** argv) {
    const std::filesystem::path config = std::filesystem::temp_directory_path() /
                                         ("velmorant-shell-screen-" + std::to_string(::getpid()) + ".json");
    {
        QFile f(QString::fromStdString(config.string()));
        if (f.open(QIODevice::WriteOnly)) {
            f.write(R"({"screens":[{"name":"screen0","x":0,"y":0,"width":1024,"height":768,)"
                    R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
        }
    }
    qputenv("QT_QPA_PLATFORM",
            QByteArray("offscreen:configfile=") + QByteArray::fromStdString(config.string()));
    // No desktop language of the machine's: the first run's chooser presets the desktop's, and a test
    // that wants one sets it.
    qputenv("LANG", "C.UTF-8");
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) qunsetenv(name);
    // Tests never reach the system bus: no suspend notice arrives from outside.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/velmorant-test-bus");
    QApplication app(argc, argv);
    std::filesystem::remove(config);
    ApplyStyleSheet();
    // Page changes are instant here, so that screenshots and checks see the settled page; the tests
    // of slides switch them on for themselves.
    slide::SetEnabled(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
