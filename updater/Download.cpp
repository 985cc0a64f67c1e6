#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/FileIo.h"
#include "updater/ReplySize.h"
#include "updater/Updater.h"
#include "updater/UpdaterFiles.h"

namespace updater {

namespace {

constexpr char kRequestLine[] = R"({"Resource":"GetVelmorantUpdate","Arch":"x86"})";
constexpr int64_t kChunk = 64000;

}  // namespace

int DownloadUpdate(Tdm& dm) {
    using platform::TcpStatus;
    const UpdaterSetup& setup = dm.setup();
    if (setup.exeFolder.empty()) return kExitDownloadFailed;
    if (dm.client.Connect(setup.host, setup.port) != TcpStatus::Ok) return kExitRefused;

    if (dm.client.WriteLine(kRequestLine) != TcpStatus::Ok) return kExitDownloadFailed;
    std::string reply;
    if (dm.client.ReadLine(reply) != TcpStatus::Ok) return kExitDownloadFailed;
    const std::optional<int64_t> size = ParseReplySize(reply);
    if (!size) return kExitDownloadFailed;
    if (dm.client.WriteLine("OK") != TcpStatus::Ok) return kExitDownloadFailed;

    // Earlier downloads and anything else in "Updated" go once a usable size has been read.
    if (!ResetFolder(dm.updateFolder())) return kExitDownloadFailed;
    // The bytes go to an output that gets the name "kx", where Install looks, only when complete.
    platform::AtomicOutput part(dm.downloadPath());
    if (!part.ok()) return kExitDownloadFailed;
    if (dm.client.WriteLine("OK") != TcpStatus::Ok) return kExitDownloadFailed;

    std::vector<uint8_t> chunk(static_cast<size_t>(std::min(*size, kChunk)));
    int64_t remaining = *size;
    while (remaining > 0) {
        const size_t n = static_cast<size_t>(std::min(remaining, kChunk));
        const std::span<uint8_t> piece(chunk.data(), n);
        if (dm.client.ReadExact(piece) != TcpStatus::Ok) return kExitDownloadFailed;
        if (!platform::WriteAll(part.fd(), piece.data(), piece.size())) return kExitDownloadFailed;
        // A lost acknowledgement is not fatal by itself: completeness is decided by the bytes read.
        (void)dm.client.WriteLine("OK");
        remaining -= static_cast<int64_t>(n);
    }
    if (platform::FileSize(part.fd()) != *size || !part.Commit()) return kExitDownloadFailed;
    dm.client.Disconnect();
    return kExitOk;
}

}  // namespace updater
