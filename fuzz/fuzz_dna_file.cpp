// A crafted ".dna" key file read as the screens read it. Whatever the bytes, a key is either refused
// with the destination untouched or accepted with usable key bytes, and an accepted key written back
// and read again is the same key.
#include <cstring>

#include "fuzz/FuzzSupport.h"
#include "protect/encdec/DnaFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fuzzsupport;
    const std::span<const uint8_t> bytes(data, size);
    // Both screens' thresholds: the encrypt/decrypt screen's 25,000 bytes and the whole record.
    for (const size_t least : {size_t{25000}, kDnaSize}) {
        DNA out = FixedDna();
        const DNA before = out;
        const auto status = dnafile::Parse(bytes, least, out);
        Trace("parse %zu: %d", least, static_cast<int>(status));
        Check(status == dnafile::ReadStatus::kOk || status == dnafile::ReadStatus::kInvalid,
              "unexpected status");
        if (status != dnafile::ReadStatus::kOk) {
            Check(std::memcmp(&out, &before, sizeof(DNA)) == 0, "a refused file changed the key");
            continue;
        }
        Check(size >= dnafile::kHeaderBytes + least, "a short file was accepted");
        Check(dna::HasValidKeyBytes(out), "an accepted key holds the empty key");
        const auto path = MemoryScratchDir() / "back.dna";
        Check(dnafile::Write(path, out), "an accepted key could not be written");
        DNA back = dna::Zero();
        Check(dnafile::Read(path, kDnaSize, back) == dnafile::ReadStatus::kOk,
              "a written key did not read back");
        Check(std::memcmp(&out, &back, sizeof(DNA)) == 0, "a written key read back as another");
    }
    return 0;
}
