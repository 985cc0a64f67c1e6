// A crafted ".dna" file keying the other engines that take one: the steganography screen reads a
// whole record from such a file (dnafile::Parse: a zero key byte is refused, the other words are
// not checked), and a contact's DNA keys message texts. Input: the ".dna" file's 25,100 bytes, one
// selector byte, then the payload (even: a picture to extract from; odd: a message's raw cipher
// text).
#include <cstring>
#include <memory>

#include "cipher/Zarnithbmp.h"
#include "cipher/Zarnithtramas.h"
#include "fuzz/FuzzSupport.h"
#include "protect/encdec/DnaFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fuzzsupport;
    constexpr size_t kDnaFile = dnafile::kFileSize;
    if (size < kDnaFile + 1) return 0;
    DNA key;
    if (dnafile::Parse({data, kDnaFile}, kDnaSize, key) != dnafile::ReadStatus::kOk) return 0;
    const uint8_t selector = data[kDnaFile];
    const std::span<const uint8_t> payload(data + kDnaFile + 1, size - kDnaFile - 1);

    if ((selector & 1) == 0) {
        const auto& dir = MemoryScratchDir();
        const auto picture = dir / "in.bmp";
        const auto outDir = dir / "out";
        std::filesystem::create_directories(outDir);
        WriteFileOrDie(picture, payload);
        char stored[kStegoStoredNameSize];
        StegoOperation op;
        op.storedName = stored;
        const std::string output = (outDir / "hidden").string();
        const int32_t rc = ExtractFromBmp(nullptr, nullptr, output.c_str(), picture.c_str(), &key, &op);
        Trace("extract: %d", rc);
        const auto left = Entries(outDir);
        Check(rc == kStegoOk ? left.size() == 1 : left.empty(), "output folder not as the result says");
        EmptyDir(outDir);
    } else {
        if (payload.empty() || payload.size() > static_cast<size_t>(kMessageMaxCipherBytes)) return 0;
        auto in = std::make_unique<uint8_t[]>(payload.size());
        std::copy(payload.begin(), payload.end(), in.get());
        auto out = std::make_unique<uint8_t[]>(payload.size());
        int length = static_cast<int>(payload.size());
        const int rc = DecryptMessage(in.get(), out.get(), &length, &key);
        Trace("message: %d", rc);
        if (rc == kMessageOk)
            Check(length >= 0 && static_cast<size_t>(length) < payload.size(), "plaintext too long");
    }
    return 0;
}
