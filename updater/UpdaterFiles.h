#pragma once
// File helpers of the updater that the OS layer has no use for elsewhere.
#include <filesystem>

#include "platform/FileIo.h"

namespace updater {

// The folder of the running executable; empty when /proc/self/exe cannot be read.
std::filesystem::path OwnExecutableFolder();

// Deletes the folder with everything in it (failures ignored; a link is removed, not followed) and
// creates it again. True when a real folder exists afterwards.
bool ResetFolder(const std::filesystem::path& folder);

// Opens a folder for *at() calls without following a link at its last component; invalid when it is
// missing, a link or no folder.
platform::FileHandle OpenFolderNoFollow(const std::filesystem::path& folder);

// fsync of an open folder, so that a rename inside it survives a crash.
bool SyncFolder(int folderFd);

}  // namespace updater
