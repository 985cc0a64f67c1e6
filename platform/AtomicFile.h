#pragma once
// Outputs that never replace good data until they are complete. Where the filesystem allows, the
// bytes go to an unnamed file in the destination folder (O_TMPFILE), which is given a name only on
// Commit(): a process killed mid-write leaves nothing behind. Elsewhere they go to a hidden sibling
// with a fixed-length name (so that any target name that fits the folder works), and siblings left
// by runs that ended are swept when the next output in that folder starts.
// An output that is not committed is removed.
#include <filesystem>
#include <string>

namespace platform {

class AtomicOutput {
  public:
    explicit AtomicOutput(std::filesystem::path target);
    AtomicOutput(const AtomicOutput&) = delete;
    AtomicOutput& operator=(const AtomicOutput&) = delete;
    ~AtomicOutput();

    // False when the output file could not be created.
    bool ok() const { return fd_ >= 0; }
    // Where to write, until Commit() or destruction (empty, mode 0600). For an unnamed file this is
    // its /proc/self/fd entry, a link valid in this process only: open it with "rb+" or "wb+", never
    // with O_NOFOLLOW or OpenByMode's "wb" (which removes the name first). Prefer fd(), duplicated
    // (F_DUPFD_CLOEXEC) when the writer wants a descriptor of its own.
    const std::filesystem::path& tempPath() const { return temp_; }
    // The output file, open for reading and writing; -1 when !ok().
    int fd() const { return fd_; }
    const std::filesystem::path& target() const { return target_; }

    // fsyncs the written file, puts it in place of the target and syncs the folder. False on
    // failure, in which case the target is as it was.
    bool Commit();
    // Removes the output now.
    void Discard();

  private:
    bool CreateUnnamed(const std::filesystem::path& dir);
    bool CreateNamed(const std::filesystem::path& dir);

    std::filesystem::path target_;
    std::filesystem::path temp_;
    std::filesystem::path named_;  // the sibling's name, when the output has one
    int fd_ = -1;
};

// The name every work sibling of an output has: the one rule of work files beside user files
// (platform/TempFiles.h), fixed length, carrying the writer's run so that a sweep can tell whose it
// is. True for names of that form.
bool IsOutputSiblingName(const std::string& name);

// Removes work siblings in dir that no running instance owns.
void SweepStaleOutputSiblings(const std::filesystem::path& dir);

// fsync of a whole file by path; false on failure.
bool SyncFile(const std::filesystem::path& p);

// Renames, or when the two paths lie on different filesystems copies, fsyncs and removes the source.
bool MovePath(const std::filesystem::path& from, const std::filesystem::path& to);

// A write past the process's file-size limit then fails with EFBIG, which every writer reports as
// an error, instead of killing the process with SIGXFSZ. Each program calls it once at start.
void IgnoreFileSizeSignal();

}  // namespace platform
