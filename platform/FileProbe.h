#pragma once
// What a job needs to know about a file it read or a folder it wrote to: whether the file is still the
// one it read, and why a read or a write failed when the failing call ran on a thread of an engine's
// (whose error number is gone by then).
#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>

namespace platform {

// A file as it stood: the same file on the same device with the same size and modification time.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    int64_t size = 0;
    timespec modified{};
    bool operator==(const FileIdentity& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

// The identity of the file at path (links followed); nullopt with errno set when it cannot be looked at.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);

// The error number that explains why file cannot be read: from looking at or opening it (EISDIR for a
// folder, ENODEV for a pipe, socket or device), or EIO when it opens.
int ReadFailureReason(const std::filesystem::path& file);
// The error number that explains why a write into dir failed: EROFS on a read-only mount, the error
// of a write-access check, ENOSPC when (almost) no space is left, else fallback (EIO when 0).
int WriteFailureReason(const std::filesystem::path& dir, int fallback = 0);

}  // namespace platform
