// A chat file end to end against the in-memory local service and its file channel on loopback: one
// client encrypts the file under the pair's key and uploads it, the other downloads it and decrypts
// it into a folder. Prints the best wall time in seconds over the runs, after checking that the
// saved file is byte-identical to the source.
// With CHAT_FILES_PHASES set it also tells on stderr where the time goes: the channel alone both
// ways, the encryption and the decryption alone (the ceiling of a send and a receive that overlap
// them with the transfer perfectly), and within each run when the first bytes went (send) and the
// last arrived (receive).
// Usage: chat_files <file> <work folder> [runs]
#include <sys/resource.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QImage>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cipher/Dna.h"
#include "cipher/Zarnithstatic.h"
#include "data/ContactBook.h"
#include "data/FileTransfers.h"
#include "data/Udatamodule.h"
#include "localservice/FileChannelService.h"
#include "localservice/LocalService.h"
#include "messaging/Ufiletransfer.h"
#include "platform/DayCount.h"
#include "tests/support/SeededAccount.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "chat_files: %s\n", what);
    std::exit(2);
}

std::unique_ptr<Tdata> NewAccount(localservice::LocalService& service,
                                  localservice::FileChannelService& channel, const QString& name,
                                  const fs::path& docs, int32_t& id) {
    fs::remove_all(docs);
    fs::create_directories(docs);
    TdataOptions options = testsupport::ClientOptions(service, docs);
    options.fileChannel.host = "127.0.0.1";
    options.fileChannel.port = channel.port();
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    testsupport::SeededAccount seeded = testsupport::SeedAndLogIn(service, name, options, picture);
    if (!seeded.dm) Fail("log-in failed");
    id = seeded.id;
    return std::move(seeded.dm);
}

double Since(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The process's processor time (user and system, all threads) and its page faults so far.
struct Usage {
    double cpu = 0.0;
    double system = 0.0;
    long faults = 0;
};
Usage UsageNow() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * t.tv_usec; };
    return {seconds(u.ru_utime) + seconds(u.ru_stime), seconds(u.ru_stime), u.ru_minflt + u.ru_majflt};
}

// Notes the moment the transfer's phase first becomes `phase`, until stopped.
class PhaseWatch {
  public:
    PhaseWatch(const filetransfer::Progress& progress, filetransfer::Phase phase)
        : thread_([this, &progress, phase] {
              while (!stop_) {
                  if (seen_ < 0 && progress.CurrentPhase() == phase) seen_ = Since(t0_);
                  std::this_thread::sleep_for(std::chrono::microseconds(500));
              }
          }) {}
    ~PhaseWatch() {
        stop_ = true;
        thread_.join();
    }
    double seen() const { return seen_; }

  private:
    const Clock::time_point t0_ = Clock::now();
    std::atomic<bool> stop_{false};
    std::atomic<double> seen_{-1.0};
    std::thread thread_;
};

// One encryption alone (its bytes kept in memory) and one decryption alone (from memory into a file
// beside the target), with the same key and files as a run. The memory that keeps the encrypted
// bytes is the caller's, touched before: the passes are timed without the faults of fresh pages,
// which are the bench's own and no part of a run.
void OneCipherPass(FileCipher& sender, FileCipher& receiver, const DNA& dna, const fs::path& source,
                   const fs::path& folder, std::vector<uint8_t>& encrypted, double& encrypt, double& decrypt,
                   int32_t& e, int32_t& d) {
    int32_t numbers[10] = {11, 22, 33, 44, 55, 66, 77, 88, 99, 111};
    sender.SetKey(nullptr, numbers, &dna);
    encrypted.clear();
    const auto t0 = Clock::now();
    e = sender.EncryptFileToStream(
        source,
        [&](int64_t n) {
            encrypted.reserve(static_cast<size_t>(n));
            return true;
        },
        [&](const uint8_t* p, int64_t n) {
            encrypted.insert(encrypted.end(), p, p + n);
            return true;
        },
        nullptr);
    encrypt = Since(t0);
    size_t at = 0;
    const auto t1 = Clock::now();
    d = receiver.DecryptStreamToFile(
        nullptr, static_cast<int64_t>(encrypted.size()),
        [&](uint8_t* dst, int64_t n) {
            const size_t k = std::min(static_cast<size_t>(n), encrypted.size() - at);
            std::memcpy(dst, encrypted.data() + at, k);
            at += k;
            return static_cast<int64_t>(k);
        },
        folder / "alone.bin", &dna, nullptr);
    decrypt = Since(t1);
    fs::remove(folder / "alone.bin");
}

// The best of `runs` of each pass alone: the ceiling of a run that overlaps them with the transfer.
// The passes follow each other, so all but the first find the cipher's regions kept from the one
// before. A run's send comes after the check of the previous run's file, which takes about as long as
// the cipher's idle release (300 ms), and then clears fresh pages the warm passes do not, as a send
// after anything else does: the same passes after a pause past the release are timed too.
void CipherAlone(FileCipher& sender, FileCipher& receiver, const DNA& dna, const fs::path& source,
                 const fs::path& folder, int runs) {
    int32_t e = 0, d = 0;
    // Room for the encrypted copy with some to spare (its headers and filler), every page touched.
    std::vector<uint8_t> encrypted(static_cast<size_t>(fs::file_size(source)) + (size_t{16} << 20), 1);
    double best[2][2] = {{-1.0, -1.0}, {-1.0, -1.0}};  // [warm, after a pause][encrypt, decrypt]
    Usage used[2] = {};
    for (int cold = 0; cold < 2; ++cold) {
        for (int i = 0; i < runs; ++i) {
            if (cold != 0) std::this_thread::sleep_for(std::chrono::milliseconds(700));
            double encrypt = 0.0, decrypt = 0.0;
            const Usage u0 = UsageNow();
            OneCipherPass(sender, receiver, dna, source, folder, encrypted, encrypt, decrypt, e, d);
            const Usage u1 = UsageNow();
            if (i > 0 || cold != 0) {  // the process's first pass is cold in its own way
                used[cold].cpu += u1.cpu - u0.cpu;
                used[cold].system += u1.system - u0.system;
                used[cold].faults += u1.faults - u0.faults;
            }
            double* b = best[cold];
            if (b[0] < 0 || encrypt < b[0]) b[0] = encrypt;
            if (b[1] < 0 || decrypt < b[1]) b[1] = decrypt;
        }
    }
    const int warmRuns = std::max(1, runs - 1);
    std::fprintf(stderr, "encryption alone %.3f s (%d), decryption alone %.3f s (%d)\n", best[0][0], e,
                 best[0][1], d);
    std::fprintf(stderr,
                 "after a pause past the idle release: encryption %.3f s, decryption %.3f s; per pair "
                 "processor %.3f s (system %.3f s), page faults %ld, against %.3f s (system %.3f s), %ld "
                 "kept warm\n",
                 best[1][0], best[1][1], used[1].cpu / runs, used[1].system / runs, used[1].faults / runs,
                 used[0].cpu / warmRuns, used[0].system / warmRuns, used[0].faults / warmRuns);
}

bool SameFile(const fs::path& a, const fs::path& b) {
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    return std::equal(std::istreambuf_iterator<char>(fa), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(fb), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) Fail("usage: chat_files <file> <work folder> [runs]");
    const fs::path source = argv[1];
    const fs::path work = argv[2];
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    QCoreApplication app(argc, argv);

    localservice::LocalService service;
    localservice::FileChannelService channel;
    localservice::InstallFileChannelMethods(service, channel);
    int32_t anaId = 0;
    int32_t bobId = 0;
    auto ana = NewAccount(service, channel, "ana", work / "ana", anaId);
    auto bob = NewAccount(service, channel, "bob", work / "bob", bobId);
    if (ana->Contacts().AddContact("bob") != 0 ||
        bob->Contacts().AcceptContact("ana", "ana Display", "ana@example.test", QImage(), anaId) != 0)
        Fail("pairing failed");

    const bool phases = std::getenv("CHAT_FILES_PHASES") != nullptr;
    const fs::path inbox = work / "inbox";
    fs::create_directories(inbox);
    FileCipher sendCipher;
    FileCipher receiveCipher;
    if (phases) {
        const auto k0 = Clock::now();
        const std::optional<DNA> dna = filetransfer::ContactDna(*ana, "bob");
        if (!dna) Fail("no key");
        const double lookup = Since(k0);
        // A send sets its key inside the run; the passes alone below set theirs untimed.
        int32_t numbers[10] = {11, 22, 33, 44, 55, 66, 77, 88, 99, 111};
        const auto k1 = Clock::now();
        sendCipher.SetKey(nullptr, numbers, &*dna);
        std::fprintf(stderr, "key look-up %.4f s, key set-up %.4f s\n", lookup, Since(k1));
        CipherAlone(sendCipher, receiveCipher, *dna, source, inbox, runs);
        std::atomic<int> pc{0};
        std::atomic<bool> cc{false};
        auto u0 = Clock::now();
        const int32_t id = ana->Files().SendMsgFile("bob", source, &pc, &cc);
        auto u1 = Clock::now();
        const auto r = bob->Files().GetMsgFile(work / "raw.bin", id, &pc, &cc);
        auto u2 = Clock::now();
        std::fprintf(stderr, "raw upload %.3f s (%d), raw download %.3f s (%d)\n",
                     std::chrono::duration<double>(u1 - u0).count(), id,
                     std::chrono::duration<double>(u2 - u1).count(), static_cast<int>(r));
    }
    double best = -1.0;
    for (int i = 0; i < runs; ++i) {
        filetransfer::Progress sending;
        filetransfer::Progress receiving;
        const Usage u0 = UsageNow();
        const auto t0 = Clock::now();
        std::optional<PhaseWatch> firstBytes;
        if (phases) firstBytes.emplace(sending, filetransfer::Phase::Sending);
        const auto sent =
            filetransfer::SendFile(*ana, sendCipher, "bob", source, platform::NowDayCount(), sending);
        if (sent.outcome != filetransfer::Outcome::Done) Fail("the send failed");
        const double sendTime = Since(t0);
        const double firstBytesAt = firstBytes ? firstBytes->seen() : 0.0;
        firstBytes.reset();
        const auto t1 = Clock::now();
        std::optional<PhaseWatch> lastBytes;
        if (phases) lastBytes.emplace(receiving, filetransfer::Phase::Decrypting);
        const auto got = filetransfer::ReceiveFile(*bob, receiveCipher, "ana", sent.message.id_message,
                                                   sent.message.content, inbox, receiving);
        if (got.outcome != filetransfer::Outcome::Done) Fail("the receive failed");
        const double s = Since(t0);
        const Usage u1 = UsageNow();
        if (phases)
            std::fprintf(stderr,
                         "send %.3f s (first bytes at %.3f s), receive %.3f s (last bytes at %.3f s); "
                         "processor %.3f s (system %.3f s), page faults %ld\n",
                         sendTime, firstBytesAt, Since(t1), lastBytes->seen(), u1.cpu - u0.cpu,
                         u1.system - u0.system, u1.faults - u0.faults);
        if (!SameFile(source, got.saved)) Fail("the saved file differs from the source");
        fs::remove(got.saved);
        if (best < 0 || s < best) best = s;
    }
    std::printf("%.3f\n", best);
    return 0;
}
