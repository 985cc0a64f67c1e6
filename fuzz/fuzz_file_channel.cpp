// The file channel's replies as a crafted service sends them: the go-ahead and final reply lines of
// an upload, the "Size" line and the payload of a download. The first byte picks the direction; the
// rest is everything the service sends on the connection. Direct reads of a reply line run too.
#include <sys/mman.h>
#include <unistd.h>

#include <vector>

#include "data/FileChannel.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/LoopbackPeer.h"

namespace {

constexpr int64_t kUploadBytes = 70000;  // two chunks

int UploadSource() {
    static const int fd = [] {
        const int f = ::memfd_create("upload", MFD_CLOEXEC);
        fuzzsupport::Check(f >= 0, "memfd");
        std::vector<uint8_t> bytes(kUploadBytes, 0x5A);
        fuzzsupport::Check(::write(f, bytes.data(), bytes.size()) == kUploadBytes, "memfd write");
        return f;
    }();
    return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fuzzsupport;
    if (size < 1) return 0;
    static LoopbackPeer peer;
    const std::span<const uint8_t> script(data + 1, size - 1);

    // The first line on its own, as the readers take it apart.
    std::string firstLine(reinterpret_cast<const char*>(script.data()), script.size());
    firstLine = firstLine.substr(0, firstLine.find('\n'));
    if (const auto object = filechannel::ParseReplyLine(firstLine)) {
        (void)filechannel::ReadInt32(object->value("Size"));
        (void)filechannel::ReadInt32(object->value("CodError"));
    }

    filechannel::Endpoint endpoint;
    endpoint.port = peer.port();
    endpoint.limits.connectTimeoutMs = 2000;
    endpoint.limits.pollSliceMs = 5;
    endpoint.limits.stallLimitMs = 2000;
    std::atomic<int> percent{0};

    peer.Serve(script);
    if (data[0] & 1) {
        Check(::lseek(UploadSource(), 0, SEEK_SET) == 0, "rewind");
        const int rc = filechannel::Upload(endpoint, "fuzzer", "ticket", UploadSource(), kUploadBytes,
                                           &percent, nullptr);
        Trace("upload: %d", rc);
        Check(rc > 0 || rc == filechannel::kUploadFailed || rc == filechannel::kCancelled,
              "upload result out of its set");
    } else {
        const auto outDir = MemoryScratchDir() / "out";
        std::filesystem::create_directories(outDir);
        const auto target = outDir / "payload";
        using filechannel::DownloadResult;
        const DownloadResult rc =
            filechannel::Download(endpoint, "fuzzer", "ticket", target, &percent, nullptr);
        Trace("download: %d", static_cast<int>(rc));
        Check(rc == DownloadResult::Done || rc == DownloadResult::Failed || rc == DownloadResult::Cancelled ||
                  rc == DownloadResult::DestinationRefused,
              "download result out of its set");
        const auto left = Entries(outDir);
        if (rc == DownloadResult::Done)
            Check(left.size() == 1 && left[0] == "payload", "a finished download left other files");
        else
            Check(left.empty(), "a failed download left a file behind");
        EmptyDir(outDir);
    }
    peer.Finish();
    return 0;
}
