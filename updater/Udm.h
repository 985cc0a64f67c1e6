#pragma once
// The updater's state for one run: the TCP client and the paths beside the executable.
#include <filesystem>

#include "platform/TcpClient.h"
#include "updater/UpdaterSetup.h"

namespace updater {

inline constexpr char kUpdateFolderName[] = "Updated";
inline constexpr char kDownloadName[] = "kx";
inline constexpr char kMainProgramName[] = "VelmorantDesktop";
inline constexpr char kFollowUpName[] = "kxupdated";

// The longest reply line the update endpoint may send, before its line end.
inline constexpr size_t kMaxReplyLine = 16384;

class Tdm {
  public:
    explicit Tdm(UpdaterSetup setup);

    const UpdaterSetup& setup() const { return setup_; }
    std::filesystem::path updateFolder() const { return setup_.exeFolder / kUpdateFolderName; }
    std::filesystem::path downloadPath() const { return updateFolder() / kDownloadName; }
    std::filesystem::path mainExecutable() const { return setup_.exeFolder / kMainProgramName; }
    std::filesystem::path followUpProgram() const { return setup_.exeFolder / kFollowUpName; }

    // Every wait is bounded: the connect by its time-out, each line and each chunk as a whole by the
    // read time-out, so a stalled or dripping endpoint ends the exchange.
    platform::TcpClient client;

  private:
    UpdaterSetup setup_;
};

}  // namespace updater
