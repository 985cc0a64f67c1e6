// Command-line driver of the steganography engine for the benchmark script:
//   stego_tool hide <file> <picture>      stego_tool extract <picture> <output>
//   stego_tool bmp <bytes> <picture>      (a noise cover picture of at least that many bytes)
// The key is a fixed DNA derived from a constant secret, so the two calls match.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "cipher/Dna.h"
#include "cipher/Zarnithbmp.h"
#include "platform/Random.h"
#include "tests/support/BmpPicture.h"

namespace {

DNA BenchDna() {
    uint8_t secret[32];
    for (int i = 0; i < 32; ++i) secret[i] = static_cast<uint8_t>(i * 29 + 7);
    DNA d;
    DeriveDnaFromSecret(&d, secret, 32);
    return d;
}

int WriteBmp(int64_t min_bytes, const char* path) {
    const auto b = testsupport::MakeBmp(min_bytes, 4096, platform::RandomU32());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return out ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: stego_tool hide|extract|bmp A B\n");
        return 2;
    }
    const std::string verb = argv[1];
    if (verb == "bmp") return WriteBmp(std::atoll(argv[2]), argv[3]);
    const DNA dna = BenchDna();
    StegoOperation op;
    int32_t code = -1;
    if (verb == "hide") {
        int32_t numbers[10] = {};
        code = HideInBmp(nullptr, argv[2], argv[3], argv[3], numbers, &dna, &op);
    } else if (verb == "extract") {
        code = ExtractFromBmp(nullptr, argv[2], argv[3], argv[2], &dna, &op);
    }
    if (code != 0) std::fprintf(stderr, "stego_tool %s: code %d\n", verb.c_str(), code);
    return code == 0 ? 0 : 1;
}
