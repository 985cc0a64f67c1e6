// The loopback test service as a small program for local use:
//   velmorant_testservice [--port N] [--ca-out FILE]
// Listens on 127.0.0.1 (default port 19197) with the file channel on the next port (19198), copies its
// CA certificate to FILE when asked, prints the validation codes it would mail, and runs until
// interrupted.
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "tests/support/FileChannelService.h"
#include "tests/support/TestService.h"

namespace {
std::atomic<bool> g_stop{false};
void OnSignal(int) {
    g_stop = true;
}
}  // namespace

int main(int argc, char** argv) {
    int port = 19197;
    const char* caOut = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--ca-out") == 0 && i + 1 < argc) {
            caOut = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--port N] [--ca-out FILE]\n", argv[0]);
            return 2;
        }
    }
    ::signal(SIGINT, OnSignal);
    ::signal(SIGTERM, OnSignal);
    try {
        testsupport::TestService service(port);
        testsupport::FileChannelService channel(static_cast<uint16_t>(port + 1));
        testsupport::InstallFileChannelMethods(service, channel);
        service.WithState([](testsupport::ServiceState& s) {
            s.codeSent = [](const QString& email, const QString& code) {
                std::printf("validation code for %s: %s\n", email.toUtf8().constData(),
                            code.toUtf8().constData());
                std::fflush(stdout);
            };
            return 0;
        });
        if (caOut)
            std::filesystem::copy_file(service.CaFile(), caOut,
                                       std::filesystem::copy_options::overwrite_existing);
        std::printf("listening on %s, file channel on port %u\n", service.BaseUrl().c_str(),
                    static_cast<unsigned>(channel.port()));
        std::fflush(stdout);
        while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "test service: %s\n", e.what());
        return 1;
    }
    return 0;
}
