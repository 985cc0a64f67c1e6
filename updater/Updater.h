#pragma once
// The updater's verbs. "Download" fetches a new main program from the local update endpoint into
// "Updated/kx"; "Install" stops the running main program, moves the download over its executable and
// starts the follow-up program. The result of a run is the process exit code (UpdaterSetup.h).
#include <span>
#include <string>

#include "updater/Udm.h"
#include "updater/UpdaterSetup.h"

namespace updater {

// args are the command-line arguments after the program name; only the first is examined.
int RunUpdater(std::span<const std::string> args, const UpdaterSetup& setup);

// kExitOk once all "Size" bytes are stored as the download, kExitRefused when no connection was
// made (nothing touched), kExitDownloadFailed otherwise. A failed download leaves no "kx" behind.
int DownloadUpdate(Tdm& dm);

// A download is there when "Updated/kx" is a non-empty regular file in a real folder (neither may be
// a link); only a complete transfer is ever renamed to that name.
bool HasCompleteDownload(const Tdm& dm);

// Stops every running main program (each bounded by the setup's stop wait, in a bounded number of
// rounds); true when none runs any more.
bool StopMainProgram(const Tdm& dm);

// Moves the download over the main executable (atomically, keeping it executable) and then empties
// "Updated". False, with the installed program as it was, when that could not be done or when
// "Updated" or the download is a link.
bool InstallUpdate(const Tdm& dm);

// Starts the follow-up program; whether it runs is not reported.
void LaunchPostUpdate(const Tdm& dm);

}  // namespace updater
