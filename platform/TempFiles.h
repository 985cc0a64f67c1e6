#pragma once
// Private work files. Everything temporary lives under <system temp>/velmorant-<uid>/ (mode 0700),
// each file created exclusively with mode 0600 and removed when its owner goes out of scope.
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The private folder, created on first use. Refuses (throws std::runtime_error) a folder that is a
// link, belongs to someone else or is open to others.
std::filesystem::path PrivateTempDir();
// "kxpfiles" inside the private folder, where the screens keep their work files.
std::filesystem::path KxpFilesDir();

// A unique file created with O_CREAT|O_EXCL|O_NOFOLLOW and mode 0600, removed on destruction
// unless Keep() was called.
class WorkFile {
  public:
    // Creates "<prefix>XXXXXX<suffix>" in dir (the private folder when empty); nullopt on failure.
    static std::optional<WorkFile> Create(const std::filesystem::path& dir = {},
                                          const std::string& prefix = "work-",
                                          const std::string& suffix = ".tmp");
    // The same, left open for reading and writing: fd() until CloseFd() (or destruction). Saves
    // opening the file a second time to fill it.
    static std::optional<WorkFile> CreateOpen(const std::filesystem::path& dir = {},
                                              const std::string& prefix = "work-",
                                              const std::string& suffix = ".tmp");
    WorkFile(WorkFile&& o) noexcept;
    WorkFile& operator=(WorkFile&& o) noexcept;
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;
    ~WorkFile();

    const std::filesystem::path& path() const { return path_; }
    // The descriptor CreateOpen left open, or -1.
    int fd() const { return fd_; }
    // Closes that descriptor; false when close() reported an error (a write lost on the way).
    bool CloseFd();
    // The file stays on disk after this object is gone.
    void Keep() { path_.clear(); }
    // Removes the file now.
    void Remove();

  private:
    WorkFile(std::filesystem::path p, int fd) : path_(std::move(p)), fd_(fd) {}
    static std::optional<WorkFile> Make(const std::filesystem::path& dir, const std::string& prefix,
                                        const std::string& suffix, bool keepOpen);
    std::filesystem::path path_;
    int fd_ = -1;
};

}  // namespace platform
