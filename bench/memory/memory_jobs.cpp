// The resident size of one long-lived process around each kind of long file job, run as the program
// runs them (the engines' objects kept between jobs as the screens keep them):
//   encryption module: a 1 GiB file encrypted and decrypted, a ".kxf" of a tree of small files and
//   back, the tree's files encrypted one by one, and a tree of small files with the 1 GiB file among
//   them encrypted one by one;
//   units engine: a unit filled with the 1 GiB file;
//   stego engine: a file hidden in a 1 GiB picture and taken back out;
//   chat: the 1 GiB file sent and received through the local service's file channel (the service
//   runs in a child process, so that the files it keeps do not count here).
// For each job it prints the resident size before it, at its peak, and 6 s after it ended, and fails
// when "after" is more than 32 MiB above "before" or the job's own peak (its peak less "before": what
// the job added to a program that was already running) passes 256 MiB; or when "after" is more than
// 8 MiB above the program's idle size (its resident size after log-in, before any job). What a job
// leaves for the next one is given back once the program has been idle for a moment (the file
// cipher's idle release comes 300 ms after its last operation, and the heap is trimmed once more 5 s
// after it, both inside the 6 s), so "after" stands for the program long after the job.
// Usage: memory_jobs <work folder> [big file MiB] [tree MB]
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QImage>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/ScanTree.h"
#include "cipher/Dna.h"
#include "cipher/Zarnithbmp.h"
#include "cipher/Zarnithstatic.h"
#include "data/ContactBook.h"
#include "data/Udatamodule.h"
#include "localservice/FileChannelService.h"
#include "localservice/LocalService.h"
#include "messaging/Ufiletransfer.h"
#include "platform/DayCount.h"
#include "platform/Threads.h"
#include "protect/encdec/Uencdecmodule.h"
#include "protect/vault/VirtualFileTree.h"
#include "protect/vault/VirtualUnit.h"
#include "tests/support/SeededAccount.h"
#include "tests/support/TestDna.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int64_t kMiB = int64_t{1} << 20;
constexpr int64_t kAfterLimit = 32 * kMiB;
// After any job the program is back near its idle size: what it keeps for the next job goes once idle.
constexpr int64_t kIdleLimit = 8 * kMiB;
constexpr int64_t kPeakLimit = 256 * kMiB;
// A second round of the same jobs ends where the first did: what a job keeps is kept once, not per job.
constexpr int64_t kRoundGrowthLimit = 8 * kMiB;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "memory_jobs: %s\n", what.c_str());
    std::exit(2);
}

// A field of /proc/self/status in bytes ("VmRSS", "RssAnon", "VmHWM").
int64_t StatusBytes(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':')
            return std::atoll(line.c_str() + n + 1) * 1024;
    return -1;
}

// Noise that the cipher cannot tell from real data, fast to make.
struct Noise {
    uint64_t s;
    void Fill(char* p, size_t n) {
        for (size_t i = 0; i < n; i += 8) {
            s ^= s << 13;
            s ^= s >> 7;
            s ^= s << 17;
            std::memcpy(p + i, &s, std::min<size_t>(8, n - i));
        }
    }
};

void WriteNoise(const fs::path& path, int64_t bytes, uint64_t seed, const std::string& head = {}) {
    std::ofstream out(path, std::ios::binary);
    out.write(head.data(), static_cast<std::streamsize>(head.size()));
    Noise noise{seed | 1};
    std::vector<char> block(static_cast<size_t>(std::min<int64_t>(bytes, 4 * kMiB)));
    for (int64_t left = bytes; left > 0;) {
        const auto n = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(block.size())));
        noise.Fill(block.data(), n);
        out.write(block.data(), static_cast<std::streamsize>(n));
        left -= static_cast<int64_t>(n);
    }
    if (!out) Fail("cannot write " + path.string());
}

// A 24-bit picture of at least `bytes` bytes, written row by row.
void WriteBmp(const fs::path& path, int64_t bytes) {
    constexpr int32_t kWidth = 8192;
    constexpr int64_t kRow = int64_t{kWidth} * 3;
    const auto height = static_cast<int32_t>((bytes + kRow - 1) / kRow);
    const int64_t size = 54 + kRow * height;
    std::string head(54, '\0');
    auto put32 = [&head](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) head[at + size_t(i)] = static_cast<char>(v >> (8 * i));
    };
    head[0] = 'B';
    head[1] = 'M';
    put32(2, static_cast<uint32_t>(size));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(kWidth));
    put32(22, static_cast<uint32_t>(height));
    head[26] = 1;
    head[28] = 24;
    put32(34, static_cast<uint32_t>(size - 54));
    WriteNoise(path, size - 54, 77, head);
}

// Small files of 1 to 63 KiB in folders of 100, about `bytes` in all.
void WriteTree(const fs::path& root, int64_t bytes) {
    Noise sizes{12345};
    int64_t total = 0;
    for (int i = 0; total < bytes; ++i) {
        const fs::path dir = root / ("folder " + std::to_string(i / 100));
        if (i % 100 == 0) fs::create_directories(dir);
        char r[8];
        sizes.Fill(r, sizeof r);
        const int64_t n =
            1024 + static_cast<int64_t>(static_cast<uint8_t>(r[0]) % 63) * 1024 + static_cast<uint8_t>(r[1]);
        WriteNoise(dir / ("doc " + std::to_string(i) + ".dat"), n, uint64_t(i) + 1);
        total += n;
    }
}

bool SameFile(const fs::path& a, const fs::path& b) {
    if (fs::file_size(a) != fs::file_size(b)) return false;
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    std::vector<char> x(kMiB), y(kMiB);
    while (fa && fb) {
        fa.read(x.data(), kMiB);
        fb.read(y.data(), kMiB);
        if (fa.gcount() != fb.gcount() || std::memcmp(x.data(), y.data(), size_t(fa.gcount())) != 0)
            return false;
    }
    return true;
}

// --- the service, in a child process ---------------------------------------------------------

struct ServiceInfo {
    std::string baseUrl;
    std::string caFile;
    int channelPort = 0;
    int anaId = 0;
    int bobId = 0;
};

// Runs the local service with two accounts until the parent goes (its end of `pipe` closes).
[[noreturn]] void ServeChild(int argc, char** argv, int ready, int parentGone) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    QCoreApplication app(argc, argv);
    localservice::LocalService service;
    localservice::FileChannelService channel;
    localservice::InstallFileChannelMethods(service, channel);
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    std::string line =
        service.BaseUrl() + "\n" + service.CaFile().string() + "\n" + std::to_string(channel.port());
    for (const QString& name : {QStringLiteral("ana"), QStringLiteral("bob")}) {
        const QString email = testsupport::AccountEmail(name), password = testsupport::AccountPassword(name);
        const auto keys = testsupport::MakeSealedKeys(email, password);
        if (!keys.sealed) ::_exit(3);
        line += "\n" + std::to_string(
                           service.AddUser(testsupport::AccountRecord(name, email, password, keys, picture)));
    }
    line += "\n";
    if (::write(ready, line.data(), line.size()) != static_cast<ssize_t>(line.size())) ::_exit(3);
    ::close(ready);
    char c;
    while (::read(parentGone, &c, 1) > 0) {
    }
    ::_exit(0);
}

ServiceInfo ReadInfo(int fd) {
    std::string text;
    char buf[512];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    ::close(fd);
    std::vector<std::string> lines;
    for (size_t at = 0, nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
        lines.push_back(text.substr(at, nl - at));
    if (lines.size() != 5) Fail("the service did not start");
    return {lines[0], lines[1], std::atoi(lines[2].c_str()), std::atoi(lines[3].c_str()),
            std::atoi(lines[4].c_str())};
}

std::unique_ptr<Tdata> LogIn(const ServiceInfo& info, const QString& name, const fs::path& docs) {
    fs::remove_all(docs);
    fs::create_directories(docs);
    TdataOptions options;
    options.documentsDir = docs;
    options.machineIdPath = docs / "machine-id";
    options.service.baseUrl = info.baseUrl;
    options.service.caFile = info.caFile;
    options.fileChannel.host = "127.0.0.1";
    options.fileChannel.port = static_cast<uint16_t>(info.channelPort);
    auto dm = testsupport::LogIn(options, name, testsupport::AccountPassword(name));
    if (!dm) Fail("log-in failed");
    return dm;
}

// --- measuring ------------------------------------------------------------------------------

struct Figures {
    int64_t before = 0, peak = 0, after = 0, afterAnon = 0;
    double seconds = 0;
};

// Runs job while another thread samples the resident size; then waits 6 s.
Figures Measure(const std::function<bool()>& job, const char* name) {
    Figures f;
    f.before = StatusBytes("VmRSS");
    // The peak: the kernel's high-water mark, reset here where it can be (clear_refs 5), and samples.
    bool hwm = false;
    if (const int fd = ::open("/proc/self/clear_refs", O_WRONLY); fd >= 0) {
        hwm = ::write(fd, "5", 1) == 1;
        ::close(fd);
    }
    std::atomic<bool> stop{false};
    std::atomic<int64_t> sampled{f.before};
    std::thread sampler([&] {
        while (!stop.load()) {
            const int64_t now = StatusBytes("VmRSS");
            if (now > sampled.load()) sampled.store(now);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    // On a thread of its own, as a screen runs its job; this thread serves the calls the job hands to
    // it, as the program's GUI thread does.
    const auto t0 = Clock::now();
    std::atomic<bool> finished{false};
    bool ok = false;
    std::thread worker([&] {
        ok = job();
        finished = true;
    });
    platform::WaitServingGui([&] { return finished.load(); }, platform::kWaitForever);
    worker.join();
    f.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    stop = true;
    sampler.join();
    f.peak = std::max(sampled.load(), hwm ? StatusBytes("VmHWM") : int64_t{0});
    if (!ok) Fail(std::string("job failed: ") + name);
    std::this_thread::sleep_for(std::chrono::seconds(6));
    f.after = StatusBytes("VmRSS");
    f.afterAnon = StatusBytes("RssAnon");
    return f;
}

const DNA& Key() {
    static const DNA d = testsupport::MakeDna(20261213);
    return d;
}

// --- the jobs -------------------------------------------------------------------------------

struct Job {
    const char* name;
    std::function<bool()> run;
};

// What a logged-in program holds: both ends of a chat, and the screens' long-lived engine objects.
struct Program {
    fs::path big, tree, mixed, picture, payload, out;
    std::unique_ptr<Tdata> ana, bob;
    EncDecModule module;
    std::unique_ptr<EncDecOperation> operation;
    FileCipher chatCipher;
    std::optional<TVirtualUnit> unit;
    filetransfer::SendResult sent;

    // One job of the encryption module, as its screen starts it.
    bool EncDec(int mode, bool unique, const fs::path& selection, bool scan, const fs::path& dest) {
        fs::create_directories(dest.parent_path());
        auto op = std::make_unique<EncDecOperation>();
        auto files = std::make_unique<TVirtualFileTree>();
        if (scan)
            benchsupport::ScanTree(selection, *files);
        else {
            TVirtualFile f;
            f.name = QString::fromStdString(selection.filename().string());
            f.sourcePath = selection;
            files->AddFile(&f);
        }
        op->dna = Key();
        op->mode = mode;
        op->tree = files.get();
        op->uniqueFile = unique;
        op->keepOriginals = true;
        if (!unique) op->destinationFolder = dest;
        module.operation = op.get();
        module.SetQuestions([dest] { return std::optional<fs::path>(dest); },
                            [dest] { return std::optional<fs::path>(dest); });
        module.Do();
        module.Wait();
        const bool ok = module.Result() == 0;
        operation = std::move(op);  // the screen keeps its record until the next job
        return ok;
    }
};

std::vector<Job> EncDecJobs(Program& p) {
    const fs::path& out = p.out;
    return {
        {"encrypt 1 file (.kxp)",
         [&p, out] {
             fs::create_directories(out / "kxp");
             return p.EncDec(0, false, p.big, false, out / "kxp");
         }},
        {"decrypt 1 file (.kxp)",
         [&p, out] {
             fs::create_directories(out / "plain");
             fs::path kxp;
             for (const auto& e : fs::directory_iterator(out / "kxp")) kxp = e.path();
             const bool ok = p.EncDec(1, false, kxp, false, out / "plain");
             return ok && SameFile(p.big, out / "plain" / p.big.filename());
         }},
        {"pack a tree (.kxf)", [&p, out] { return p.EncDec(0, true, p.tree, true, out / "tree.kxf"); }},
        {"unpack the .kxf",
         [&p, out] {
             fs::create_directories(out / "unpacked");
             return p.EncDec(1, false, out / "tree.kxf", false, out / "unpacked");
         }},
        {"encrypt each file of the tree",
         [&p, out] {
             fs::create_directories(out / "each");
             return p.EncDec(0, false, p.tree, true, out / "each");
         }},
        // The 1 GiB file among small ones, one by one: the small files' cipher objects are not held
        // while the large file runs alone.
        {"encrypt a tree with 1 GiB file",
         [&p, out] {
             fs::create_directories(out / "mixed");
             return p.EncDec(0, false, p.mixed, true, out / "mixed");
         }},
    };
}

std::vector<Job> OtherJobs(Program& p) {
    const fs::path& out = p.out;
    return {
        {"fill a unit with 1 file",
         [&p, out] {
             const fs::path path = out / "unit.kxvu";
             {
                 TVirtualUnit made;
                 if (!made.CreateUnitFile(path, "bench", false, 0, {}, &Key(), nullptr)) return false;
             }
             p.unit.emplace(path, QString(), &Key());
             if (!p.unit->ready || vault::AddNewFile(p.unit->GetRoot(), p.big) != 0) return false;
             EncDecOperation op;
             p.unit->UpdateUnit(&op);
             return op.result.load() == 0;
         }},
        {"hide in a picture",
         [&p] {
             const filecipher::JobScope scope;  // as the picture screen runs it
             int32_t numbers[10] = {};
             StegoOperation op;
             return HideInBmp(nullptr, p.payload.c_str(), p.picture.c_str(), p.picture.c_str(), numbers,
                              &Key(), &op) == kStegoOk;
         }},
        {"extract from a picture",
         [&p, out] {
             const filecipher::JobScope scope;  // as the picture screen runs it
             StegoOperation op;
             const fs::path got = out / "extracted.bin";
             return ExtractFromBmp(nullptr, p.picture.c_str(), got.c_str(), p.picture.c_str(), &Key(), &op) ==
                        kStegoOk &&
                    SameFile(p.payload, got);
         }},
        {"chat: send 1 file",
         [&p] {
             filetransfer::Progress progress;
             p.sent = filetransfer::SendFile(*p.ana, p.chatCipher, "bob", p.big, platform::NowDayCount(),
                                             progress);
             return p.sent.outcome == filetransfer::Outcome::Done;
         }},
        {"chat: receive 1 file",
         [&p, out] {
             filetransfer::Progress progress;
             fs::create_directories(out / "inbox");
             const auto got =
                 filetransfer::ReceiveFile(*p.bob, p.chatCipher, "ana", p.sent.message.id_message,
                                           p.sent.message.content, out / "inbox", progress);
             return got.outcome == filetransfer::Outcome::Done && SameFile(p.big, got.saved);
         }},
    };
}

// Runs the jobs in order, prints a line of figures for each, and answers whether every one met the limits;
// *end is the resident size after the last one.
bool RunAndReport(const std::vector<Job>& jobs, int64_t idle, int64_t* end) {
    std::printf("%-30s %9s %9s %9s %9s %11s %10s %7s  %s\n", "job", "before", "peak", "after", "(anon)",
                "peak-before", "after-idle", "time", "check");
    bool allMet = true;
    for (const auto& job : jobs) {
        const Figures f = Measure(job.run, job.name);
        *end = f.after;
        const bool met = f.after - f.before <= kAfterLimit && f.peak - f.before <= kPeakLimit &&
                         f.after - idle <= kIdleLimit;
        allMet = allMet && met;
        const auto mib = [](int64_t b) { return static_cast<long long>(b / kMiB); };
        std::printf("%-30s %5lld MiB %5lld MiB %5lld MiB %5lld MiB %7lld MiB %6.1f MiB %6.1fs  %s\n",
                    job.name, mib(f.before), mib(f.peak), mib(f.after), mib(f.afterAnon),
                    mib(f.peak - f.before), static_cast<double>(f.after - idle) / kMiB, f.seconds,
                    f.after - f.before > kAfterLimit ? "MISSED (after)"
                    : f.peak - f.before > kPeakLimit ? "MISSED (peak)"
                    : f.after - idle > kIdleLimit    ? "MISSED (idle)"
                                                     : "met");
        std::fflush(stdout);
    }
    std::printf(
        "limits: after at most 32 MiB above before and at most 8 MiB above idle, peak at most "
        "256 MiB above before: %s\n",
        allMet ? "met" : "MISSED");
    return allMet;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) Fail("usage: memory_jobs <work folder> [big file MiB] [tree MB]");
    const fs::path work = fs::absolute(argv[1]);
    const int64_t bigBytes = (argc > 2 ? std::atoll(argv[2]) : 1024) * kMiB;
    const int64_t treeBytes = (argc > 3 ? std::atoll(argv[3]) : 138) * 1000 * 1000;

    // The service first, before this process has any thread.
    int readyPipe[2], gonePipe[2];
    if (::pipe(readyPipe) != 0 || ::pipe(gonePipe) != 0) Fail("pipe");
    const pid_t child = ::fork();
    if (child < 0) Fail("fork");
    if (child == 0) {
        ::close(readyPipe[0]);
        ::close(gonePipe[1]);
        ServeChild(argc, argv, readyPipe[1], gonePipe[0]);
    }
    ::close(readyPipe[1]);
    ::close(gonePipe[0]);
    const ServiceInfo info = ReadInfo(readyPipe[0]);

    QCoreApplication app(argc, argv);
    fs::remove_all(work);
    fs::create_directories(work);
    Program p;
    p.big = work / "big.bin";
    p.tree = work / "tree";
    p.mixed = work / "mixed";
    p.picture = work / "picture.bmp";
    p.payload = work / "payload.bin";
    p.out = work / "out";
    WriteNoise(p.big, bigBytes, 1);
    WriteTree(p.tree, treeBytes);
    // Small files in folders before and after the big one (the big file linked in, not copied).
    WriteTree(p.mixed, 20 * 1000 * 1000);
    fs::create_hard_link(p.big, p.mixed / "folder 2" / "big.bin");
    WriteBmp(p.picture, bigBytes);
    // The picture holds one byte in 24 of its own, with room to spare for the layout.
    WriteNoise(p.payload, bigBytes / 24 / 10 * 9, 2);

    p.ana = LogIn(info, "ana", work / "ana");
    p.bob = LogIn(info, "bob", work / "bob");
    if (p.ana->Contacts().AddContact("bob") != 0 ||
        p.bob->Contacts().AcceptContact("ana", "ana Display", "ana@example.test", QImage(), info.anaId) != 0)
        Fail("pairing failed");

    std::vector<Job> jobs = EncDecJobs(p);
    for (Job& job : OtherJobs(p)) jobs.push_back(std::move(job));
    // MEMORY_ONLY=<part of a job's name> runs those jobs alone (to look at one shape).
    if (const char* only = std::getenv("MEMORY_ONLY"); only && *only)
        std::erase_if(jobs, [only](const Job& j) { return std::strstr(j.name, only) == nullptr; });

    std::this_thread::sleep_for(std::chrono::seconds(2));
    const int64_t idle = StatusBytes("VmRSS");
    std::printf("idle after log-in: %lld MiB resident\n", static_cast<long long>(idle / kMiB));
    int64_t firstEnd = 0, secondEnd = 0;
    bool allMet = RunAndReport(jobs, idle, &firstEnd);
    // The same jobs again on fresh outputs, the unit closed and made again, as a program used all day.
    p.unit.reset();
    fs::remove_all(p.out);
    std::printf("second round:\n");
    allMet = RunAndReport(jobs, idle, &secondEnd) && allMet;
    const bool flat = secondEnd - firstEnd <= kRoundGrowthLimit;
    std::printf(
        "resident at the end of round 1: %lld MiB, of round 2: %lld MiB; no growth from round to round "
        "(at most 8 MiB): %s\n",
        static_cast<long long>(firstEnd / kMiB), static_cast<long long>(secondEnd / kMiB),
        flat ? "met" : "MISSED");
    allMet = allMet && flat;
    p.ana.reset();
    p.bob.reset();
    ::close(gonePipe[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    fs::remove_all(work);
    return allMet ? 0 : 1;
}
