// A crafted ".dna" file and a crafted encrypted file together: the input is the ".dna" file's
// 25,100 bytes (64 header bytes, then the record) followed by the encrypted file. The record is read
// as the encrypt/decrypt screen reads it (dnafile::Parse: a key with a zero byte is refused there,
// odd parameter words are not) and keys the decryption.
#include <cstring>

#include "cipher/Zarnithstatic.h"
#include "fuzz/FuzzSupport.h"
#include "protect/encdec/DnaFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fuzzsupport;
    constexpr size_t kDnaFile = dnafile::kFileSize;
    if (size < kDnaFile) return 0;
    DNA key;
    if (dnafile::Parse({data, kDnaFile}, kDnaKeyBytes, key) != dnafile::ReadStatus::kOk) return 0;

    const auto& dir = MemoryScratchDir();
    const auto source = dir / "in.kxp";
    const auto outDir = dir / "out";
    std::filesystem::create_directories(outDir);
    WriteFileOrDie(source, {data + kDnaFile, size - kDnaFile});

    char name[32];
    CipherControl control;
    control.name = name;
    control.name_capacity = sizeof name;
    FileCipher cipher;
    cipher.SetThreads(1);
    const int32_t rc = cipher.DecryptFile(nullptr, source, outDir / "plain", &key, &control);
    const auto left = Entries(outDir);
    Trace("decrypt: %d", rc);
    Check(rc == filecipher::kOk ? left.size() == 1 : left.empty(), "output folder not as the result says");
    EmptyDir(outDir);
    return 0;
}
