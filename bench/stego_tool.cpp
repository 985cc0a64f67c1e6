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

namespace {

DNA BenchDna() {
    uint8_t secret[32];
    for (int i = 0; i < 32; ++i) secret[i] = static_cast<uint8_t>(i * 29 + 7);
    DNA d;
    DeriveDnaFromSecret(&d, secret, 32);
    return d;
}

int WriteBmp(int64_t min_bytes, const char* path) {
    const int32_t width = 4096;
    const int64_t row = width * 3;
    const auto height = static_cast<int32_t>((min_bytes - 54 + row - 1) / row);
    const int64_t size = 54 + row * height;
    std::vector<uint8_t> b(static_cast<size_t>(size));
    auto put32 = [&b](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<uint32_t>(size));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    b[26] = 1;
    b[28] = 24;
    put32(34, static_cast<uint32_t>(size - 54));
    platform::RandomBytes(std::span<uint8_t>(b.data() + 54, b.size() - 54));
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
