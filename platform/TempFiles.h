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
    WorkFile(WorkFile&& o) noexcept;
    WorkFile& operator=(WorkFile&& o) noexcept;
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;
    ~WorkFile();

    const std::filesystem::path& path() const { return path_; }
    // The file stays on disk after this object is gone.
    void Keep() { path_.clear(); }
    // Removes the file now.
    void Remove();

  private:
    explicit WorkFile(std::filesystem::path p) : path_(std::move(p)) {}
    std::filesystem::path path_;
};

}  // namespace platform
