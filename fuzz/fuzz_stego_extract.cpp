// A crafted picture handed to the extraction under a fixed DNA, as a received BMP would be. The
// call returns a code; on success exactly one output exists and the recorded name is one safe
// component; on failure nothing is left behind.
#include <cstring>

#include "cipher/Zarnithbmp.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fuzzsupport;
    static const DNA key = FixedDna();
    const auto& dir = MemoryScratchDir();
    const auto picture = dir / "in.bmp";
    const auto outDir = dir / "out";
    std::filesystem::create_directories(outDir);
    WriteFileOrDie(picture, {data, size});

    char stored[kStegoStoredNameSize];
    std::memset(stored, 'X', sizeof stored);
    StegoOperation op;
    op.storedName = stored;
    const std::string output = (outDir / "hidden").string();
    const int32_t rc = ExtractFromBmp(nullptr, nullptr, output.c_str(), picture.c_str(), &key, &op);
    const auto left = Entries(outDir);
    Trace("extract: %d", rc);
    if (rc == kStegoOk) {
        Check(left.size() == 1 && left[0] == "hidden", "a successful extraction left other files");
        const void* end = std::memchr(stored, '\0', sizeof stored);
        Check(end != nullptr, "stored name not terminated");
        const std::string name(stored);
        Check(name.find('/') == std::string::npos && name != "." && name != "..",
              "stored name is no safe component");
    } else {
        Check(left.empty(), "a failed extraction left a file behind");
    }
    EmptyDir(outDir);
    return 0;
}
