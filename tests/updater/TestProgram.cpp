// A stand-in for the programs around the updater. Copied as "kxupdated" it leaves the file
// "kxupdated.ran" beside itself and ends. Under any other name it marks "<name>.ready" beside itself
// and "<name>.ready.<pid>" beside itself and sleeps (at most 30 s); with the argument "ignore-term" it
// ignores SIGTERM, with "not-dumpable" it marks itself as the main program does.
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return 2;
    const std::string name = self.filename().string();
    if (name == "kxupdated") {
        std::ofstream(self.parent_path() / "kxupdated.ran") << ::getpid() << "\n";
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "ignore-term") ::signal(SIGTERM, SIG_IGN);
        if (std::string(argv[i]) == "not-dumpable") ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    }
    std::ofstream(self.parent_path() / (name + ".ready")) << ::getpid() << "\n";
    // Several copies may run from one file: each also marks itself by its process id.
    std::ofstream(self.parent_path() / (name + ".ready." + std::to_string(::getpid()))) << "\n";
    for (int i = 0; i < 300; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return 0;
}
