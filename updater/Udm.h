#pragma once
// The updater's state for one run: the TCP client and the paths beside the executable.
#include <filesystem>

#include "updater/TcpClient.h"
#include "updater/UpdaterSetup.h"

namespace updater {

inline constexpr char kUpdateFolderName[] = "Updated";
inline constexpr char kDownloadName[] = "kx";
inline constexpr char kMainProgramName[] = "VelmorantDesktop";
inline constexpr char kFollowUpName[] = "kxupdated";

class Tdm {
  public:
    explicit Tdm(UpdaterSetup setup);

    const UpdaterSetup& setup() const { return setup_; }
    std::filesystem::path updateFolder() const { return setup_.exeFolder / kUpdateFolderName; }
    std::filesystem::path downloadPath() const { return updateFolder() / kDownloadName; }
    std::filesystem::path mainExecutable() const { return setup_.exeFolder / kMainProgramName; }
    std::filesystem::path followUpProgram() const { return setup_.exeFolder / kFollowUpName; }

    TcpClient client;

  private:
    UpdaterSetup setup_;
};

}  // namespace updater
