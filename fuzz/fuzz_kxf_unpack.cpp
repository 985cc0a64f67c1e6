// A crafted packed folder (the plain bytes inside a ".kxf") unpacked into a folder. Whatever the
// bytes, the reader returns, writes nothing outside the destination and leaves no work file.
#include <atomic>

#include "fuzz/FuzzSupport.h"
#include "protect/vault/PackedFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fuzzsupport;
    namespace fs = std::filesystem;
    // Each file written is synced: on a disk that, not the reader, would set the pace.
    const auto dir = MemoryScratchDir();
    EmptyDir(dir);
    const auto packed = dir / "in.kxf";
    const auto out = dir / "out";
    fs::create_directories(out);
    WriteFileOrDie(packed, {data, size});
    std::atomic<bool> cancel{false};
    std::atomic<int32_t> percent{0};
    const bool ok = UnpackFolder(packed, out, &cancel, &percent);
    Trace("unpack: %d", ok ? 1 : 0);
    Check(Entries(dir) == std::vector<std::string>({"in.kxf", "out"}),
          "something was written outside the destination");
    for (const auto& e : fs::recursive_directory_iterator(out)) {
        Check(!e.is_symlink(), "a link appeared in the destination");
        Check(e.path().filename().string().rfind(".velmorant-", 0) != 0, "a work file was left behind");
    }
    Check(percent.load() >= 0 && percent.load() <= 100, "percent out of range");
    return 0;
}
