// A chat file end to end against the in-memory local service and its file channel on loopback: one
// client encrypts the file under the pair's key and uploads it, the other downloads it and decrypts
// it into a folder. Prints the best wall time in seconds over the runs, after checking that the
// saved file is byte-identical to the source.
// Usage: chat_files <file> <work folder> [runs]
#include <unistd.h>
#include <QCoreApplication>
#include <QImage>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "cipher/Dna.h"
#include "cipher/Zarnithstatic.h"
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
    if (ana->AddContact("bob") != 0 ||
        bob->AcceptContact("ana", "ana Display", "ana@example.test", QImage(), anaId) != 0)
        Fail("pairing failed");

    if (std::getenv("CHAT_FILES_PHASES") != nullptr) {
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
    const fs::path inbox = work / "inbox";
    fs::create_directories(inbox);
    FileCipher sendCipher;
    FileCipher receiveCipher;
    double best = -1.0;
    for (int i = 0; i < runs; ++i) {
        filetransfer::Progress sending;
        filetransfer::Progress receiving;
        const auto t0 = Clock::now();
        const auto sent =
            filetransfer::SendFile(*ana, sendCipher, "bob", source, platform::NowDayCount(), sending);
        if (sent.outcome != filetransfer::Outcome::Done) Fail("the send failed");
        const auto t1 = Clock::now();
        const auto got = filetransfer::ReceiveFile(*bob, receiveCipher, "ana", sent.message.id_message,
                                                   sent.message.content, inbox, receiving);
        if (got.outcome != filetransfer::Outcome::Done) Fail("the receive failed");
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        if (std::getenv("CHAT_FILES_PHASES") != nullptr)
            std::fprintf(stderr, "send %.3f s, receive %.3f s\n",
                         std::chrono::duration<double>(t1 - t0).count(),
                         std::chrono::duration<double>(Clock::now() - t1).count());
        if (!SameFile(source, got.saved)) Fail("the saved file differs from the source");
        fs::remove(got.saved);
        if (best < 0 || s < best) best = s;
    }
    std::printf("%.3f\n", best);
    return 0;
}
