#pragma once
// File helpers of the updater, on POSIX calls only.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <span>

namespace updater {

// The folder of the running executable; empty when /proc/self/exe cannot be read.
std::filesystem::path OwnExecutableFolder();

// Deletes the folder with everything in it (failures ignored) and creates it again. True when the
// folder exists afterwards.
bool ResetFolder(const std::filesystem::path& folder);

// fsync of a folder, so that a rename inside it survives a crash.
bool SyncFolder(const std::filesystem::path& folder);

// A file being written under a unique hidden name in its folder (mode 0600). Commit() moves it to
// its final name; until then, and on any failure, it is removed when the object goes away.
class PartialFile {
  public:
    explicit PartialFile(const std::filesystem::path& folder);
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;
    ~PartialFile();

    bool ok() const { return fd_ >= 0; }
    [[nodiscard]] bool Write(std::span<const uint8_t> bytes);
    [[nodiscard]] bool SetMode(mode_t mode);
    // Number of bytes written so far.
    uint64_t written() const { return written_; }
    // fsync, close, rename over target (same filesystem) and sync the target's folder.
    [[nodiscard]] bool Commit(const std::filesystem::path& target);

  private:
    void Discard();

    std::filesystem::path path_;
    int fd_ = -1;
    uint64_t written_ = 0;
};

}  // namespace updater
