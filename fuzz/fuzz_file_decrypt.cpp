// A crafted encrypted file decrypted under a fixed DNA, the way a received ".kxp" file is opened.
// Whatever the bytes, the call returns a code, and a failure leaves no output behind.
#include <cstring>

#include "cipher/Zarnithstatic.h"
#include "fuzz/FuzzSupport.h"

namespace {

void DecryptOnce(const uint8_t* data, size_t size, const DNA& key, const char* password) {
    using namespace fuzzsupport;
    const auto& dir = MemoryScratchDir();
    const auto source = dir / "in.kxp";
    const auto outDir = dir / "out";
    std::filesystem::create_directories(outDir);
    const auto target = outDir / "plain";
    WriteFileOrDie(source, {data, size});

    char name[64];
    std::memset(name, 'X', sizeof name);
    CipherControl control;
    control.name = name;
    control.name_capacity = sizeof name;
    FileCipher cipher;
    cipher.SetThreads(1);
    const int32_t rc = cipher.DecryptFile(password, source, target, &key, &control);

    const auto left = Entries(outDir);
    Trace("decrypt: %d", rc);
    if (rc == filecipher::kOk) {
        Check(left.size() == 1 && left[0] == "plain", "a decryption that succeeded left other files");
        Check(std::memchr(name, '\0', sizeof name) != nullptr,
              "recorded name not terminated within its buffer");
    } else {
        Check(left.empty(), "a failed decryption left a file behind");
    }
    EmptyDir(outDir);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const DNA key = fuzzsupport::FixedDna();
    DecryptOnce(data, size, key, nullptr);
    return 0;
}
