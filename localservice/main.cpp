// The local service as a program, for running the suite on one machine:
//   velmorant_localservice [--port N] [--ca-out FILE] [--state DIR]
// Listens on 127.0.0.1 (default port 19197) with the file channel on the next port, copies its CA
// certificate to FILE when asked, prints the validation codes it would mail, and runs until
// SIGINT/SIGTERM. With --state it keeps its accounts, queues, files and CA in DIR; without, in memory.
#include <malloc.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <thread>

#include "localservice/FileChannelService.h"
#include "localservice/LocalService.h"
#include "localservice/LocalServiceStore.h"
#include "platform/HeapTrim.h"
#include "platform/ProcessHardening.h"

namespace {
std::atomic<bool> g_stop{false};
void OnSignal(int) {
    g_stop = true;
}

int Usage(const char* self) {
    std::fprintf(stderr, "usage: %s [--port N] [--ca-out FILE] [--state DIR]\n", self);
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    // The service holds every account's credentials and sealed keys: they stay out of core files.
    (void)platform::DisableCoreDumps();
    int port = 19197;
    const char* caOut = nullptr;
    const char* stateDir = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            char* end = nullptr;
            const long v = std::strtol(argv[++i], &end, 10);
            // The file channel takes the next port, so the last one is not usable; 0 takes two
            // ephemeral ports (the line printed once ready names them).
            if (end == argv[i] || *end != '\0' || v < 0 || v > 65534) return Usage(argv[0]);
            port = static_cast<int>(v);
        } else if (std::strcmp(argv[i], "--ca-out") == 0 && i + 1 < argc) {
            caOut = argv[++i];
        } else if (std::strcmp(argv[i], "--state") == 0 && i + 1 < argc) {
            stateDir = argv[++i];
        } else {
            return Usage(argv[0]);
        }
    }
    // Large buffers (bodies, replies, payload pieces) go back to the system when freed instead of
    // staying in the arenas of whichever handler thread held them.
    ::mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    ::mallopt(M_ARENA_MAX, 4);
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    ::sigemptyset(&sa.sa_mask);
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGTERM, &sa, nullptr);
    try {
        std::optional<localservice::LocalService> service;
        if (stateDir)
            service.emplace(port, std::filesystem::path(stateDir));
        else
            service.emplace(port);
        service->SetRecording(false);
        localservice::FileChannelService channel(static_cast<uint16_t>(port == 0 ? 0 : port + 1),
                                                 service->Store());
        localservice::InstallFileChannelMethods(*service, channel);
        service->Configure([](localservice::ServiceState& s) {
            // A program's polling threads have requests in flight while an operation renews the
            // session token (accepting a contact does, and the contact polling reloads the list
            // right then): a few tokens of a session keep working, as a session in use needs.
            s.tokensKept = 4;
            s.codeSent = [](const QString& email, const QString& code) {
                std::printf("validation code for %s: %s\n", email.toUtf8().constData(),
                            code.toUtf8().constData());
                std::fflush(stdout);
            };
        });
        if (caOut)
            std::filesystem::copy_file(service->CaFile(), caOut,
                                       std::filesystem::copy_options::overwrite_existing);
        std::printf("listening on %s, file channel on port %u\n", service->BaseUrl().c_str(),
                    static_cast<unsigned>(channel.port()));
        std::fflush(stdout);
        // What a burst took (connections, long replies) goes back to the system once it is over.
        for (int tick = 1; !g_stop; ++tick) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (tick % 20 == 0) platform::GiveBackFreeHeap();
        }
    } catch (const std::exception& e) {
        const bool named = std::strncmp(e.what(), "local service: ", 15) == 0;
        std::fprintf(stderr, "%s%s\n", named ? "" : "local service: ", e.what());
        return 1;
    }
    return 0;
}
