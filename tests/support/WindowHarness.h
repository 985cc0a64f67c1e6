#pragma once
// The start-up the real-window harness programs share: the program as it starts (the single-instance
// start and its relaunch wrapper around the system seam) over a documents folder of the scenario's,
// the first run's language chooser answered English (the real dialogs serve the scenario after), and,
// once the main window is shown, an account of the store logged in and each message the window
// brings up printed as "shown: <text>" (the scenario closes a message only once it is there).
#include <filesystem>
#include <functional>

#include "tests/support/SeededAccount.h"

class TfrmMain;

namespace testsupport {

// Runs the program until it ends; its exit code. Once the window is shown and account is logged in,
// ready takes the harness's own steps; a failed log-in or a false from ready ends the program with 1.
int RunWindowHarness(int& argc, char** argv, const std::filesystem::path& documents,
                     const StoredAccount& account, std::function<bool(TfrmMain&)> ready);

}  // namespace testsupport
