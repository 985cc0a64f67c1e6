#pragma once
// Outputs that never replace good data until they are complete: the bytes go to a hidden sibling
// file in the destination folder, which is flushed and renamed over the target on Commit().
// An output that is not committed is removed.
#include <filesystem>

namespace platform {

class AtomicOutput {
  public:
    explicit AtomicOutput(std::filesystem::path target);
    AtomicOutput(const AtomicOutput&) = delete;
    AtomicOutput& operator=(const AtomicOutput&) = delete;
    ~AtomicOutput();

    // False when the sibling file could not be created.
    bool ok() const { return !temp_.empty(); }
    // Where to write. The file exists (empty, mode 0600) until Commit() or destruction.
    const std::filesystem::path& tempPath() const { return temp_; }
    const std::filesystem::path& target() const { return target_; }

    // fsyncs the written file, renames it over the target and syncs the folder. False on failure,
    // in which case the target is as it was.
    bool Commit();
    // Removes the sibling now.
    void Discard();

  private:
    std::filesystem::path target_;
    std::filesystem::path temp_;
};

// fsync of a whole file by path; false on failure.
bool SyncFile(const std::filesystem::path& p);

// Renames, or when the two paths lie on different filesystems copies, fsyncs and removes the source.
bool MovePath(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace platform
