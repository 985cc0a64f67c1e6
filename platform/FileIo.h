#pragma once
// Raw file handles for the engines: the original runtime's open-by-mode routine on POSIX,
// plus full-length read and write helpers that retry on short transfers and EINTR.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace platform {

// Modes: "rb" read; "rb+" read/write an existing file; "wb" remove, create and open for writing;
// "wb+" create or truncate, open for reading and writing. Created files get mode 0600.
// Returns a file descriptor or -1 (also for any other mode).
int OpenByMode(const std::filesystem::path& path, std::string_view mode);

// Reads up to n bytes, stopping only at end of file. Returns the count, or -1 on error.
int64_t ReadFull(int fd, void* buf, size_t n);
// The same at a file offset (pread), leaving the file position alone.
int64_t ReadFullAt(int fd, int64_t offset, void* buf, size_t n);
// Writes all n bytes. Returns false on error.
bool WriteAll(int fd, const void* buf, size_t n);
// The same at a file offset (pwrite), leaving the file position alone.
bool WriteAllAt(int fd, int64_t offset, const void* buf, size_t n);
// Size of an open file, or -1.
int64_t FileSize(int fd);

// Owns a descriptor; closes it when it goes out of scope.
class FileHandle {
  public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    FileHandle(FileHandle&& o) noexcept : fd_(o.release()) {}
    FileHandle& operator=(FileHandle&& o) noexcept;
    ~FileHandle() { reset(); }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release() {
        const int f = fd_;
        fd_ = -1;
        return f;
    }
    // Closes the descriptor; false when close() reported an error (a lost write).
    bool reset(int fd = -1);

  private:
    int fd_ = -1;
};

}  // namespace platform
