#pragma once
// Private work files. Everything temporary lives under one private folder that no other user can
// create first: $XDG_RUNTIME_DIR/velmorant when that is set, else "Velmorant/work" in the user's
// data folder (mode 0700, ownership checked). Each process works in a folder of its own inside it,
// "run-<id>", holding a lock for the process's life: a start-up sweep removes the folders of runs
// that ended without cleaning up (a crash, a kill) and never touches a running instance's.
//
// Work files beside a user's files (large ones, and the siblings outputs are written to) all follow
// one naming rule, ".velmorant-<run id>-<16 hex>.part": the run's id tells a sweep whose they are,
// and each run notes the folders it wrote into so that its leftovers are found after a kill.
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The private folder, created on first use. Refuses (throws std::runtime_error) a folder that is a
// link, not a folder, belongs to someone else or is open to others.
std::filesystem::path PrivateTempDir();
// This process's own folder inside the private folder, created and locked on first use (a forked
// child gets one of its own). Throws as PrivateTempDir() does.
std::filesystem::path RunDir();
// "kxpfiles" inside this process's folder, where the screens keep their work files.
std::filesystem::path KxpFilesDir();

// Start-up: removes the folders of runs whose process is gone, with every sibling work file they
// left in the folders they wrote into. False when the private folder cannot be had.
bool SweepEndedRuns();
// Exit and log-out: removes this process's folder and everything in it.
void EndRun();

// A unique file created with O_CREAT|O_EXCL|O_NOFOLLOW and mode 0600, removed on destruction
// unless Keep() was called.
class WorkFile {
  public:
    // Creates "<prefix>XXXXXX<suffix>" in dir (this process's folder when empty); nullopt on failure.
    static std::optional<WorkFile> Create(const std::filesystem::path& dir = {},
                                          const std::string& prefix = "work-",
                                          const std::string& suffix = ".tmp");
    // The same, left open for reading and writing: fd() until CloseFd() (or destruction). Saves
    // opening the file a second time to fill it.
    static std::optional<WorkFile> CreateOpen(const std::filesystem::path& dir = {},
                                              const std::string& prefix = "work-",
                                              const std::string& suffix = ".tmp");
    // A sibling work file in dir, named by the one rule (stale siblings there are swept first);
    // left open when keepOpen. nullopt on failure.
    static std::optional<WorkFile> Sibling(const std::filesystem::path& dir, bool keepOpen);
    WorkFile(WorkFile&& o) noexcept;
    WorkFile& operator=(WorkFile&& o) noexcept;
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;
    ~WorkFile();

    const std::filesystem::path& path() const { return path_; }
    // The descriptor CreateOpen left open, or -1.
    int fd() const { return fd_; }
    // Hands that descriptor over to the caller, who closes it.
    int TakeFd() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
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

// A fresh name by the sibling rule for this process (not created).
std::string NewSiblingWorkName();
// True for a name of that form.
bool IsSiblingWorkName(const std::string& name);
// Before a sibling is made in dir: notes the folder for this run and, at most once a minute per
// folder, sweeps stale siblings there.
void PrepareSiblingFolder(const std::filesystem::path& dir);
// Removes the sibling work files in dir that no running instance owns: those of runs that ended,
// and those of unknown runs (another machine, a run already swept) not written for a minute. Older
// forms of our work names are swept by their own rules.
void SweepSiblingWorkFiles(const std::filesystem::path& dir);

}  // namespace platform
