// The file cipher's speed. Run with no arguments for the Google Benchmark cases (key set-up, and
// decrypting many small files); bench/sections/file_cipher.sh uses the command modes
//   file_cipher keygen DNAFILE | encrypt DNAFILE IN OUT | decrypt DNAFILE IN OUT
// to time whole files against other tools in the same run.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cipher/Dna.h"
#include "cipher/Ucorezarnith.h"
#include "cipher/Zarnithstatic.h"
#include "platform/Random.h"
#include "platform/TempFiles.h"

namespace {

namespace fs = std::filesystem;

DNA UsableDna() {
    DNA d;
    do GenerateDNA(&d);
    while (!filecipher::DnaUsable(d));
    return d;
}

void SetKeyCost(benchmark::State& state) {
    const DNA d = UsableDna();
    for (auto _ : state) {
        int32_t numbers[10];
        for (auto& n : numbers) n = platform::RandomInt(0, INT32_MAX);
        FileCipher c;
        c.SetKey(nullptr, numbers, &d);
        benchmark::DoNotOptimize(&c);
    }
}
BENCHMARK(SetKeyCost)->Unit(benchmark::kMillisecond);

fs::path Numbered(const fs::path& dir, char prefix, int i) {
    char name[16];
    std::snprintf(name, sizeof name, "%c%d", prefix, i);
    return dir / name;
}

// A fresh folder `name` in the private temp folder holding 1,000 files of 4 KiB ("p<i>"), each
// encrypted under a new key to "c<i>"; the folder goes when the set does.
struct ThousandFiles {
    DNA key = UsableDna();
    fs::path dir;
    ThousandFiles(benchmark::State& state, const char* name) : dir(platform::PrivateTempDir() / name) {
        fs::create_directories(dir);
        std::vector<uint8_t> plain(4096);
        platform::RandomBytes(plain);
        for (int i = 0; i < 1000; ++i) {
            const fs::path p = Numbered(dir, 'p', i);
            std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(plain.data()), 4096);
            if (EncryptFileWithKey(p, Numbered(dir, 'c', i), key) != 0) state.SkipWithError("encrypt failed");
        }
    }
    ~ThousandFiles() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    ThousandFiles(const ThousandFiles&) = delete;
    ThousandFiles& operator=(const ThousandFiles&) = delete;
};

// 1,000 encrypted files of 4 KiB, each decrypted by its own object as the screens do.
void Decrypt1000Files4KiB(benchmark::State& state) {
    const ThousandFiles files(state, "bench-4k");
    const DNA& d = files.key;
    const fs::path& dir = files.dir;
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i)
            if (DecryptFileWithKey(Numbered(dir, 'c', i), dir / "out", d) != 0)
                state.SkipWithError("decrypt failed");
}
BENCHMARK(Decrypt1000Files4KiB)->Unit(benchmark::kSecond)->Iterations(1);

// The same 1,000 files decrypted by one object, as a job of many files under one key does.
void Decrypt1000Files4KiBOneObject(benchmark::State& state) {
    const ThousandFiles files(state, "bench-4k-one");
    const DNA& d = files.key;
    const fs::path& dir = files.dir;
    for (auto _ : state) {
        FileCipher c;
        for (int i = 0; i < 1000; ++i)
            if (c.DecryptFile(nullptr, Numbered(dir, 'c', i), dir / "out", &d, nullptr) != 0)
                state.SkipWithError("decrypt failed");
    }
}
BENCHMARK(Decrypt1000Files4KiBOneObject)->Unit(benchmark::kSecond)->Iterations(1);

// The same, each file into an empty work file with no sync of its own, then one sync of the disk and
// the renames, as a job's batch does: what is left is the engine's own cost per file.
void Decrypt1000Files4KiBOneObjectBatchCommit(benchmark::State& state) {
    const ThousandFiles files(state, "bench-4k-batch");
    const DNA& d = files.key;
    const fs::path& dir = files.dir;
    for (auto _ : state) {
        FileCipher c;
        CipherControl control;
        control.caller_commits = true;
        for (int i = 0; i < 1000; ++i) {
            const fs::path work = Numbered(dir, 'w', i);
            std::ofstream{work};
            if (c.DecryptFile(nullptr, Numbered(dir, 'c', i), work, &d, &control) != 0)
                state.SkipWithError("decrypt failed");
        }
        if (const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
            ::syncfs(fd);
            ::close(fd);
        }
        for (int i = 0; i < 1000; ++i) fs::rename(Numbered(dir, 'w', i), Numbered(dir, 'o', i));
    }
}
BENCHMARK(Decrypt1000Files4KiBOneObjectBatchCommit)->Unit(benchmark::kSecond)->Iterations(1);

int Command(int argc, char** argv) {
    const std::string verb = argv[1];
    if (verb == "keygen" && argc == 3) {
        const DNA d = UsableDna();
        std::ofstream(argv[2], std::ios::binary).write(reinterpret_cast<const char*>(&d), sizeof d);
        return 0;
    }
    if ((verb == "encrypt" || verb == "decrypt") && argc == 5) {
        std::ifstream in(argv[2], std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        const auto d = dna::FromBytes(bytes);
        if (!d) return 2;
        const int rc = verb == "encrypt" ? EncryptFileWithKey(argv[3], argv[4], *d)
                                         : DecryptFileWithKey(argv[3], argv[4], *d);
        if (rc != 0) std::fprintf(stderr, "%s failed with %d\n", verb.c_str(), rc);
        return rc == 0 ? 0 : 1;
    }
    std::fprintf(stderr, "usage: file_cipher [keygen DNA | encrypt DNA IN OUT | decrypt DNA IN OUT]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && argv[1][0] != '-') return Command(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
