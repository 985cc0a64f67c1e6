#include "fuzz/FuzzSupport.h"

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <fstream>

#include "platform/TempFiles.h"

namespace fuzzsupport {

namespace fs = std::filesystem;

std::vector<uint8_t> FixedPrivateKeyBlob() {
    std::vector<uint8_t> blob(64);
    for (size_t i = 0; i < 32; ++i) blob[i] = blob[i + 32] = static_cast<uint8_t>(0x11 + 3 * i);
    return blob;
}

const fs::path& ScratchDir() {
    // Removed when the fuzzer exits normally; a crashed run leaves it for inspection.
    struct Scratch {
        fs::path dir;
        Scratch() : dir(platform::PrivateTempDir() / ("fuzz-" + std::to_string(::getpid()))) {
            std::error_code ec;
            fs::remove_all(dir, ec);
            fs::create_directories(dir);
            fs::permissions(dir, fs::perms::owner_all);
        }
        ~Scratch() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    };
    static const Scratch scratch;
    return scratch.dir;
}

const fs::path& MemoryScratchDir() {
    struct Scratch {
        fs::path dir;
        bool own = false;
        Scratch() {
            std::error_code ec;
            if (fs::is_directory("/dev/shm", ec)) {
                dir = fs::path("/dev/shm") /
                      ("velmorant-fuzz-" + std::to_string(::getuid()) + "-" + std::to_string(::getpid()));
                fs::remove_all(dir, ec);
                own = ::mkdir(dir.c_str(), 0700) == 0;
            }
            if (!own) dir = ScratchDir();
        }
        ~Scratch() {
            std::error_code ec;
            if (own) fs::remove_all(dir, ec);
        }
    };
    static const Scratch scratch;
    return scratch.dir;
}

void WriteFileOrDie(const fs::path& path, std::span<const uint8_t> bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    f.close();
    if (!f) Fail("cannot write a scratch file");
}

void EmptyDir(const fs::path& dir) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
}

std::vector<std::string> Entries(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<uint8_t> DnaFileBytes(const DNA& d) {
    std::vector<uint8_t> out(64, 0);
    const auto record = dna::ToBytes(d);
    out.insert(out.end(), record.begin(), record.end());
    return out;
}

void Trace(const char* format, ...) {
    static const bool on = std::getenv("VELMORANT_FUZZ_TRACE") != nullptr;
    if (!on) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

void Fail(const char* what) {
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

}  // namespace fuzzsupport
