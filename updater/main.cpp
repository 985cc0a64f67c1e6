// VelmorantUpdater: "Download" or "Install"; the exit code is the whole report.
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "updater/Updater.h"

int main(int argc, char** argv) {
    // A file-size limit makes a download fail with its code instead of killing the updater.
    platform::IgnoreFileSizeSignal();
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    return updater::RunUpdater(args, updater::DefaultSetup());
}
