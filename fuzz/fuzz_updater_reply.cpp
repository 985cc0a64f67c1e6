// The update endpoint's replies. The first byte picks the way in: even, the reply line alone through
// the size reader (whose result must lie within the download bound and must not change with blanks
// around the line); odd, the rest is everything the endpoint sends on a whole "Download" exchange,
// which must end with a complete download or none.
#include <filesystem>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "fuzz/LoopbackPeer.h"
#include "updater/ReplySize.h"
#include "updater/Udm.h"
#include "updater/Updater.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fuzzsupport;
    if (size < 1) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((data[0] & 1) == 0) {
        const auto n = updater::ParseReplySize(rest);
        Check(!n || (*n >= 0 && *n <= updater::kMaxDownloadSize), "size out of bounds");
        const auto m = updater::ParseReplySize(" " + std::string(rest) + " \r\n");
        Check(n == m, "blanks around the line changed the size read");
        return 0;
    }

    static LoopbackPeer peer;
    const auto folder = MemoryScratchDir() / "updater";
    std::filesystem::create_directories(folder);
    updater::UpdaterSetup setup;
    setup.port = peer.port();
    setup.exeFolder = folder;
    setup.connectTimeout = std::chrono::milliseconds(2000);
    setup.readTimeout = std::chrono::milliseconds(2000);
    int rc = 0;
    std::filesystem::path download;
    {
        // The client closes its end when dm goes, which ends the peer's exchange.
        updater::Tdm dm(setup);
        download = dm.downloadPath();
        peer.Serve({data + 1, size - 1});
        rc = updater::DownloadUpdate(dm);
    }
    peer.Finish();
    Trace("download: %d", rc);
    std::error_code ec;
    const bool complete = std::filesystem::is_regular_file(download, ec);
    Check(rc == updater::kExitOk ? complete : !complete, "download file not as the result says");
    if (rc == updater::kExitOk) {
        const auto n = updater::ParseReplySize(rest.substr(0, rest.find('\n')));
        Check(n && std::filesystem::file_size(download) == static_cast<uint64_t>(*n),
              "download size differs from the size line");
    }
    EmptyDir(folder);
    return 0;
}
