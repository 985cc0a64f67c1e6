#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "updater/ReplySize.h"
#include "updater/Updater.h"
#include "updater/UpdaterFiles.h"

namespace updater {

namespace {

constexpr char kRequestLine[] = R"({"Resource":"GetVelmorantUpdate","Arch":"x86"})";
constexpr size_t kMaxReplyLine = 16384;
constexpr int64_t kChunk = 64000;

}  // namespace

int DownloadUpdate(Tdm& dm) {
    const UpdaterSetup& setup = dm.setup();
    if (setup.exeFolder.empty()) return kExitDownloadFailed;
    if (!dm.client.Connect(setup.host, setup.port, setup.connectTimeout)) return kExitRefused;

    if (!dm.client.WriteLine(kRequestLine)) return kExitDownloadFailed;
    std::string reply;
    if (dm.client.ReadLine(reply, kMaxReplyLine) != TcpClient::ReadStatus::Ok) return kExitDownloadFailed;
    const std::optional<int64_t> size = ParseReplySize(reply);
    if (!size) return kExitDownloadFailed;
    if (!dm.client.WriteLine("OK")) return kExitDownloadFailed;

    // Earlier downloads and anything else in "Updated" go once a usable size has been read.
    if (!ResetFolder(dm.updateFolder())) return kExitDownloadFailed;
    // The bytes go to a hidden name; only a complete file is renamed to "kx", where Install looks.
    PartialFile part(dm.updateFolder());
    if (!part.ok()) return kExitDownloadFailed;
    if (!dm.client.WriteLine("OK")) return kExitDownloadFailed;

    std::vector<uint8_t> chunk(static_cast<size_t>(std::min(*size, kChunk)));
    int64_t remaining = *size;
    while (remaining > 0) {
        const size_t n = static_cast<size_t>(std::min(remaining, kChunk));
        const std::span<uint8_t> piece(chunk.data(), n);
        if (dm.client.ReadExact(piece) != TcpClient::ReadStatus::Ok) return kExitDownloadFailed;
        if (!part.Write(piece)) return kExitDownloadFailed;
        // A lost acknowledgement is not fatal by itself: completeness is decided by the bytes read.
        (void)dm.client.WriteLine("OK");
        remaining -= static_cast<int64_t>(n);
    }
    if (part.written() != static_cast<uint64_t>(*size)) return kExitDownloadFailed;
    if (!part.Commit(dm.downloadPath())) return kExitDownloadFailed;
    dm.client.Close();
    return kExitOk;
}

}  // namespace updater
