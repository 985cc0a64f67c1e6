// The file cipher's speed. Run with no arguments for the Google Benchmark cases (key set-up, and
// decrypting many small files); bench/sections/file_cipher.sh uses the command modes
//   file_cipher keygen DNAFILE | encrypt DNAFILE IN OUT | decrypt DNAFILE IN OUT
// to time whole files against other tools in the same run, and
//   file_cipher ceiling [PLAINBYTES]
// for what this machine does at best with one chunk's bytes (a plain copy and a plain random gather
// of one chunk, the one-by-one shuffle that draws a chunk permutation, and one chunk written and
// synced), so that the cipher's passes over a chunk can be set against them. Given a file's size, it
// also sums those pieces into the whole file's ceiling, both as the compute sum and as the pipeline
// bound the disk sets, and prints them on lines of their own
// ("whole-file-ceiling DIRECTION CEILING COMPUTE-SUM PIPELINE-BOUND", in seconds), with the compute
// sum made from a gather on huge pages beside it ("whole-file-huge-pages DIRECTION COMPUTE-SUM").
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "cipher/Dna.h"
#include "cipher/Ucorezarnith.h"
#include "cipher/Zarnithstatic.h"
#include "cipher/internal/ZarnithstaticEngine.h"
#include "platform/Random.h"
#include "platform/TempFiles.h"
#include "platform/WorkerPool.h"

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

// The best of `runs` timings of fn(b, e) over [0, n) cut into `threads` ranges, in milliseconds.
template <typename F>
double BestMs(int runs, int64_t n, unsigned threads, F fn) {
    double best = 1e300;
    for (int r = 0; r < runs; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        std::vector<std::thread> pool;
        for (unsigned i = 1; i < threads; ++i)
            pool.emplace_back([&, i] { fn(n * i / threads, n * (i + 1) / threads); });
        fn(0, n / threads);
        for (auto& t : pool) t.join();
        best = std::min(
            best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

// Writes `bytes` from `from` (n bytes, used over and over) to a new file in the temp folder and syncs
// it: through the page cache in pieces of at most 4 MiB, or (`direct`) past it from one aligned 2 MiB
// buffer, synced once at the end (the cipher's sink syncs as it goes, which is no faster).
// Milliseconds, or -1 when the file cannot be written that way.
double WriteAndSync(const uint8_t* from, int64_t n, int64_t bytes, bool direct = false) {
    const char* tmp = std::getenv("TMPDIR");
    std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/velmorant-ceiling-XXXXXX";
    const int fd = ::mkostemp(name.data(), direct ? O_DIRECT : 0);
    if (fd < 0) return -1;
    constexpr int64_t kPiece = int64_t{2} << 20;
    void* aligned = nullptr;
    if (direct && ::posix_memalign(&aligned, 4096, kPiece) != 0) aligned = nullptr;
    auto* buffer = static_cast<uint8_t*>(aligned);
    const auto t0 = std::chrono::steady_clock::now();
    bool ok = !direct || buffer;
    for (int64_t done = 0; ok && done < bytes;) {
        const int64_t at = done % n;
        ssize_t k;
        if (direct) {
            // Whole blocks only; the copy into the aligned buffer is part of the sink's cost too.
            const auto piece = static_cast<size_t>(std::min(bytes - done, kPiece) / 4096 * 4096);
            if (piece == 0) break;
            for (size_t got = 0; got < piece;) {
                const int64_t s = (done + static_cast<int64_t>(got)) % n;
                const auto k1 = std::min(piece - got, static_cast<size_t>(n - s));
                std::memcpy(buffer + got, from + s, k1);
                got += k1;
            }
            k = ::pwrite(fd, buffer, piece, static_cast<off_t>(done));
        } else {
            k = ::write(fd, from + at,
                        static_cast<size_t>(std::min({bytes - done, n - at, int64_t{4} << 20})));
        }
        ok = ok && k > 0;
        done += ok ? k : 0;
    }
    ok = ok && ::fdatasync(fd) == 0;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::free(aligned);
    ::close(fd);
    ::unlink(name.c_str());
    return ok ? ms : -1;
}

// The best of the two ways of writing and syncing `bytes`: the page cache's and the direct one.
double BestWrite(const uint8_t* from, int64_t n, int64_t bytes) {
    const double cached = WriteAndSync(from, n, bytes), direct = WriteAndSync(from, n, bytes, true);
    if (cached < 0 || direct < 0) return std::max(cached, direct);
    return std::min(cached, direct);
}

// Memory on huge pages where the system gives them, as the cipher's own regions ask for: a random
// gather over it misses the address translation cache far less often than over small pages.
template <typename T>
class HugePages {
  public:
    explicit HugePages(int64_t count)
        : bytes_((static_cast<size_t>(count) * sizeof(T) + kHuge - 1) / kHuge * kHuge),
          p_(::mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) {
        if (p_ == MAP_FAILED) p_ = nullptr;
        if (p_) ::madvise(p_, bytes_, MADV_HUGEPAGE);
    }
    HugePages(const HugePages&) = delete;
    HugePages& operator=(const HugePages&) = delete;
    ~HugePages() {
        if (p_) ::munmap(p_, bytes_);
    }
    T* get() const { return static_cast<T*>(p_); }

  private:
    static constexpr size_t kHuge = size_t{2} << 20;
    size_t bytes_;
    void* p_;
};

// One chunk (20,000,000 bytes) copied in order, and gathered through a random permutation of 32-bit
// indices (the pass a chunk's byte permutation makes: 4 index bytes, one random source byte and one
// destination byte per byte), on one thread and on all; with the machine's load. With a file's
// size (plain > 0), the whole file's ceiling from those pieces.
int Ceiling(int64_t plain) {
    const int64_t n = filecipher::kBlockSize;
    std::vector<uint8_t> src(static_cast<size_t>(n)), dst(static_cast<size_t>(n));
    std::vector<int32_t> index(static_cast<size_t>(n));
    std::iota(index.begin(), index.end(), 0);
    std::mt19937_64 rng(1);
    std::shuffle(index.begin(), index.end(), rng);
    for (auto& b : src) b = static_cast<uint8_t>(rng());
    const unsigned all = std::max(1u, std::thread::hardware_concurrency());
    const uint8_t* from = src.data();
    const int32_t* at = index.data();
    uint8_t* to = dst.data();
    auto copy = [=](int64_t b, int64_t e) { std::memcpy(to + b, from + b, size_t(e - b)); };
    auto gather = [=](int64_t b, int64_t e) {
        for (int64_t j = b; j < e; ++j) to[j] = from[at[j]];
    };
    // As the cipher's gather runs: the source bytes fetched well ahead.
    const auto aheadOver = [](const uint8_t* f, const int32_t* x, uint8_t* t) {
        return [=](int64_t b, int64_t e) {
            int64_t j = b;
            for (; j + 128 < e; ++j) {
                __builtin_prefetch(f + x[j + 128]);
                t[j] = f[x[j]];
            }
            for (; j < e; ++j) t[j] = f[x[j]];
        };
    };
    const auto ahead = aheadOver(from, at, to);
    double load[3] = {};
    const bool loadKnown = getloadavg(load, 3) == 3;
    std::printf("one chunk of %lld bytes, best of 5 (ms)   1 thread   %u threads\n",
                static_cast<long long>(n), all);
    std::printf("sequential copy                       %8.2f   %8.2f\n", BestMs(5, n, 1, copy),
                BestMs(5, n, all, copy));
    std::printf("random gather (32-bit indices)        %8.2f   %8.2f\n", BestMs(5, n, 1, gather),
                BestMs(5, n, all, gather));
    const double aheadAll = BestMs(5, n, all, ahead);
    std::printf("random gather, sources fetched ahead  %8.2f   %8.2f\n", BestMs(5, n, 1, ahead), aheadAll);
    // The same gather with its three arrays on huge pages, as the cipher's regions are. It is shown
    // beside the ceiling, which is made from the gather above; how much faster it runs changes from
    // one process to the next with how the host backs the memory.
    double hugeAll = -1;
    {
        HugePages<uint8_t> hugeFrom(n), hugeTo(n);
        HugePages<int32_t> hugeAt(n);
        if (hugeFrom.get() && hugeTo.get() && hugeAt.get()) {
            std::memcpy(hugeFrom.get(), from, static_cast<size_t>(n));
            std::memcpy(hugeAt.get(), at, static_cast<size_t>(n) * sizeof(int32_t));
            hugeAll = BestMs(5, n, all, aheadOver(hugeFrom.get(), hugeAt.get(), hugeTo.get()));
            std::printf("the same, on huge pages               %8s   %8.2f\n", "", hugeAll);
        }
    }
    // A chunk permutation's draw is a shuffle made one swap after another (each swap may move an entry
    // an earlier one placed): one chunk's 20,000,000 32-bit entries, from draws made beforehand, with
    // the slots of later swaps fetched `early` swaps ahead.
    std::vector<int32_t> draws(static_cast<size_t>(n)), pool(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) draws[size_t(i)] = static_cast<int32_t>(rng() % uint64_t(n - i));
    auto shuffle = [&](int64_t early) {
        double best = 1e300;
        for (int r = 0; r < 3; ++r) {
            std::iota(pool.begin(), pool.end(), 0);
            int32_t* a = pool.data();
            const int32_t* in = draws.data();
            const auto t0 = std::chrono::steady_clock::now();
            for (int64_t i = 0; i < n; ++i) {
                if (early && i + early < n) __builtin_prefetch(a + in[i + early], 1);
                std::swap(a[in[i]], a[n - 1 - i]);
            }
            best = std::min(
                best,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        return best;
    };
    std::printf("shuffle of one chunk's permutation (best of 3, one thread)\n");
    double shuffleBest = 1e300;
    for (const int64_t early : {0, 64, 128, 256}) {
        const double ms = shuffle(early);
        shuffleBest = std::min(shuffleBest, ms);
        std::printf("  slots fetched %3lld swaps ahead           %8.2f\n", static_cast<long long>(early), ms);
    }
    // The destination's side: one chunk written to a new file in the temp folder and made durable, the
    // better of through the page cache and past it.
    double synced = -1;
    for (int r = 0; r < 3; ++r)
        if (const double ms = BestWrite(from, n, n); ms >= 0 && (synced < 0 || ms < synced)) synced = ms;
    if (synced >= 0) std::printf("one chunk written to a new file and synced %8.2f\n", synced);
    if (plain > 0 && synced >= 0) {
        // The whole file, two ways. The compute sum: nothing starts before the first chunk
        // permutation is drawn (one shuffle of a full chunk, or of the file's first chunk); then each
        // layer's bytes are gathered once (the plaintext, then the inner layer, at the rate of all
        // threads); the last output chunk is written and synced once it is made, the others' writes
        // overlapping the gathers. The pipeline bound: the first output chunk needs the first
        // shuffle and the first chunk of both layers gathered, and the whole output must then reach
        // the disk, which no gather can hurry. Neither can be beaten, so the ceiling is the larger.
        // Decryption reads the inner header (the inner layer's numbers) through the outer
        // permutation's first entries, found from its draws alone: its two first shuffles run side
        // by side, as encryption's do, so one shuffle is counted either way.
        const int64_t inner = filecipher::BodyCipherLength(plain) + 2000;  // and the inner header
        const int64_t sealed = filecipher::BodyCipherLength(inner) + 2000 + filecipher::kOuterFillerLength;
        const auto lastChunk = [](int64_t r) {  // a layer's last chunk, enciphered and plain
            int64_t m = 0;
            for (; r > 0; r -= filecipher::ChunkLength(r)) m = filecipher::ChunkLength(r);
            return m;
        };
        const auto shuffleOf = [&](int64_t bytes) {
            return shuffleBest * static_cast<double>(std::min(filecipher::ChunkLength(bytes), n)) / double(n);
        };
        const auto gatherOf = [&](int64_t bytes) {
            return aheadAll * static_cast<double>(bytes) / double(n);
        };
        const double gathers = gatherOf(plain + inner);
        const double firstChunks = gatherOf(std::min(plain, n) + std::min(inner, n));
        struct Direction {
            const char* name;
            int64_t output, last;
            double shuffles;
        };
        for (const Direction& d :
             {Direction{"encrypt", sealed, filecipher::CipherLength(lastChunk(inner)), shuffleOf(plain)},
              Direction{"decrypt", plain, lastChunk(plain), shuffleOf(inner)}}) {
            const double lastWrite = synced * static_cast<double>(d.last) / double(n);
            const double pieces = d.shuffles + gathers + lastWrite;
            const double whole = BestWrite(from, n, d.output);
            const double pipeline = d.shuffles + firstChunks + whole;
            std::printf(
                "%s %lld bytes: compute sum = shuffles before the chunks %.1f ms + %lld bytes gathered on %u "
                "threads %.1f ms + last chunk written and synced %.1f ms = %.1f ms\n",
                d.name, static_cast<long long>(plain), d.shuffles, static_cast<long long>(plain + inner), all,
                gathers, lastWrite, pieces);
            std::printf(
                "%s %lld bytes: pipeline bound = shuffles before the chunks %.1f ms + first chunk of each "
                "layer gathered %.1f ms + its output (%lld bytes) written and synced alone %.1f ms = %.1f "
                "ms\n",
                d.name, static_cast<long long>(plain), d.shuffles, firstChunks,
                static_cast<long long>(d.output), whole, pipeline);
            std::printf("%s ceiling: the larger, the %s (%.1f ms)\n", d.name,
                        pipeline > pieces ? "pipeline bound: the disk is slower than the gathers"
                                          : "compute sum: the gathers are slower than the disk",
                        std::max(pieces, pipeline));
            std::printf("whole-file-ceiling %s %.4f %.4f %.4f\n", d.name, std::max(pieces, pipeline) / 1000,
                        pieces / 1000, pipeline / 1000);
            if (hugeAll > 0)
                std::printf(
                    "whole-file-huge-pages %s %.4f\n", d.name,
                    (d.shuffles + hugeAll * static_cast<double>(plain + inner) / double(n) + lastWrite) /
                        1000);
        }
    }
    if (loadKnown) std::printf("load average %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    return 0;
}

// One chunk's permutation, in its pieces and whole, from a real key: the draws alone (the walker
// stream's words and their remainders, which fix every swap's two slots), the swaps alone from
// those draws on one thread (the shuffle made one swap after another), the engine's permutation
// with its swaps made one by one beside the draws (as before the swaps were shared out), and with
// the swaps shared out on 1, 2 and all threads, both directions. Best of `runs` each, in ms, with
// the load; what runs on one thread alone also shows that thread's processor time, which a busy
// machine disturbs far less than the wall time. The last line is "chunk-permutation
// ONE-THREAD-SHUFFLE SHARED-OUT" for the section.
int ChunkPermutation(int64_t n, int runs) {
    const DNA d = UsableDna();
    int32_t numbers[10];
    for (auto& v : numbers) v = platform::RandomInt(0, INT32_MAX);
    const zarnith::OperationScope busy;
    FileCipher::Engine e;
    e.SetKey(nullptr, numbers, &d);
    FileCipher::Engine::WalkerState start = e.walker_;
    start.counter = 0;
    const int32_t* params = e.params_.data();
    const auto m = static_cast<int32_t>(n);
    std::vector<int32_t> a(static_cast<size_t>(n)), ref(static_cast<size_t>(n)),
        scratch(
            static_cast<size_t>(FileCipher::Engine::DrawScratch(FileCipher::Engine::kPermutationBatch + 1)));
    std::vector<uint32_t> draws(static_cast<size_t>(n));
    const unsigned all = std::max(1u, platform::WorkerCount());
    // The least wall time in ms; `cpu` gets the least processor time of the calling thread, `allCpu`
    // of all the process's threads.
    double cpu = 0, allCpu = 0;
    auto clockMs = [](clockid_t clock) {
        timespec t{};
        clock_gettime(clock, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    auto threadMs = [&] { return clockMs(CLOCK_THREAD_CPUTIME_ID); };
    auto best = [&](auto&& fn) {
        double ms = 1e300;
        cpu = allCpu = 1e300;
        for (int r = 0; r < runs; ++r) {
            const double c0 = threadMs(), p0 = clockMs(CLOCK_PROCESS_CPUTIME_ID);
            const auto t0 = std::chrono::steady_clock::now();
            fn();
            ms = std::min(
                ms, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            cpu = std::min(cpu, threadMs() - c0);
            allCpu = std::min(allCpu, clockMs(CLOCK_PROCESS_CPUTIME_ID) - p0);
        }
        return ms;
    };
    auto drawAll = [&](unsigned threads) {
        e.SetThreads(threads);
        e.ParallelFor(n, 1 << 16, [&](int64_t b, int64_t end) {
            FileCipher::Engine::WalkerState s = start;
            e.SkipWords(s, b, params);
            for (int64_t i = b; i < end; i += FileCipher::Engine::kDrawRun) {
                const auto k = static_cast<int32_t>(std::min<int64_t>(FileCipher::Engine::kDrawRun, end - i));
                e.DrawRun(s, params, draws.data() + i, i, k, n);
            }
        });
    };
    double load[3] = {};
    getloadavg(load, 3);
    std::printf("one chunk's permutation, %lld entries, best of %d (ms), load %.2f\n",
                static_cast<long long>(n), runs, load[0]);
    const double draws1 = best([&] { drawAll(1); });
    const double draws1Cpu = cpu;
    const double drawsAll = best([&] { drawAll(all); });
    std::printf(
        "draws alone (walker words and remainders)   1 thread %8.2f (its processor time %.2f)   %u threads "
        "%8.2f\n",
        draws1, draws1Cpu, all, drawsAll);
    const double moves = best([&] {
        int32_t* p = a.data();
        for (int32_t i = 0; i < m; ++i) p[i] = i;
        for (int32_t i = 0; i < m; ++i) {
            if (i + 128 < m) __builtin_prefetch(p + draws[size_t(i) + 128], 1);
            std::swap(p[draws[size_t(i)]], p[m - 1 - i]);
        }
    });
    std::printf("swaps alone from those draws, one after another, 1 thread %8.2f (its processor time %.2f)\n",
                moves, cpu);
    e.SetThreads(all);
    const double oneByOne =
        best([&] { e.DrawPermutationOneByOne(start, params, ref.data(), m, scratch.data()); });
    std::printf("the engine's permutation, swaps one by one beside the draws %8.2f\n", oneByOne);
    double shared = 0;
    for (const bool inverse : {false, true}) {
        if (inverse) e.DrawPermutationOneByOne(start, params, ref.data(), m, scratch.data(), true);
        std::printf("swaps shared out, %s:", inverse ? "inverse" : "forward");
        for (const unsigned t : {1u, 2u, all}) {
            e.SetThreads(t);
            const double ms = best(
                [&] { e.DrawPermutationSideBySide(start, params, a.data(), m, scratch.data(), inverse); });
            const double used = t == 1 ? cpu : allCpu;
            const bool same = a == ref;
            std::printf("   %u thread%s %8.2f%s", t, t == 1 ? "" : "s", ms, same ? "" : " (DIFFERS)");
            std::printf(" (processor time %.2f)", used);
            if (!same) return 1;
            if (t == all) shared = std::max(shared, ms);
        }
        std::printf("\n");
    }
    getloadavg(load, 3);
    std::printf("load average %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    std::printf("chunk-permutation %.3f %.3f\n", moves, shared);
    return 0;
}

int Command(int argc, char** argv) {
    const std::string verb = argv[1];
    if (verb == "permutation" && (argc == 2 || argc == 3))
        return ChunkPermutation(argc == 3 ? std::atoll(argv[2]) : filecipher::kBlockSize, 3);
    if (verb == "ceiling" && (argc == 2 || argc == 3)) return Ceiling(argc == 3 ? std::atoll(argv[2]) : 0);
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
    std::fprintf(
        stderr,
        "usage: file_cipher [keygen DNA | encrypt DNA IN OUT | decrypt DNA IN OUT | ceiling [BYTES] | "
        "permutation [ENTRIES]]\n");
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
