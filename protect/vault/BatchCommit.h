#pragma once
// Many small outputs made durable together: each is written to a hidden sibling of its target, and a
// batch is synced once (the whole filesystem, which costs far less than a sync per file) before its
// siblings are renamed over their targets. A target is never replaced by an incomplete file.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/TempFiles.h"
#include "platform/Threads.h"

namespace vault {

// Where and why a write failed: the file (or folder) in hand and the system's error number.
struct Failure {
    std::filesystem::path file;
    int error = 0;
    // Keeps the first failure: what came after it is a consequence.
    void Note(const std::filesystem::path& f, int e) {
        if (file.empty()) {
            file = f;
            error = e;
        }
    }
};

// What a caller decides and does for one output as it is committed. Every call comes on the thread
// that commits (the caller's own, or the batch's in the background), in the order handed over.
class Placement {
  public:
    virtual ~Placement() = default;
    // With KeepExisting on: whether this output takes its target's place all the same (a source
    // decrypted over itself, which goes once the output is durable).
    virtual bool MayReplace() { return false; }
    // The output is at placed (its target, or the free name it took), not yet durable.
    virtual void Placed(const std::filesystem::path& placed) { (void)placed; }
    // The output's folder is synced: the output is durable in place.
    virtual void Durable() {}
    // The file a failed sync of the batch is named by when this output is the batch's first.
    virtual std::filesystem::path SyncFailureName(const std::filesystem::path& target) const {
        return target;
    }
};

class BatchCommit {
  public:
    explicit BatchCommit(size_t maxFiles = 1024, int64_t maxBytes = int64_t{128} << 20)
        : maxFiles_(maxFiles), maxBytes_(maxBytes) {}
    BatchCommit(const BatchCommit&) = delete;
    BatchCommit& operator=(const BatchCommit&) = delete;
    // Waits for a commit under way; outputs not committed are removed.
    ~BatchCommit();

    // A fresh sibling work file (0600, created exclusively, named by the one rule for work files
    // beside user files) in target's folder; nullopt on failure.
    static std::optional<platform::WorkFile> Sibling(const std::filesystem::path& target);
    // The same, left open (WorkFile::fd()) for the caller to fill.
    static std::optional<platform::WorkFile> OpenSibling(const std::filesystem::path& target);

    // From now on no target is replaced (unless an output's placement allows it): an output whose
    // name is taken (by a file this batch did not write, or by a folder) takes the first free
    // "stem (2).ext"; Renamed() counts them.
    void KeepExisting() { keepExisting_ = true; }
    // Outputs put under another name than their target's because the name was taken.
    int64_t Renamed() const { return renamed_.load(); }
    // The names they were put under (the first kRenamedKept of them), read once Flush has returned.
    static constexpr size_t kRenamedKept = 1000;
    const std::vector<std::filesystem::path>& RenamedTo() const { return renamedTo_; }

    // From now on a full batch is committed on a thread of its own while the caller goes on making
    // the next one (at most one commit under way). Committed() then grows behind the caller's back.
    void CommitInBackground() { background_ = true; }
    // Hands over a complete sibling; commits the batch when it is full. False when a commit failed:
    // then nothing handed over afterwards is committed.
    // placement, when given, is told of the output's commit.
    bool Add(platform::WorkFile complete, const std::filesystem::path& target, int64_t bytes,
             std::unique_ptr<Placement> placement = nullptr);
    // Syncs and renames everything handed over. False when anything failed (what was renamed stays).
    bool Flush();
    // The first commit that failed, read once Flush has returned.
    const Failure& LastFailure() const { return failure_; }
    // Targets renamed and made durable (file and folder synced) so far, in the order handed over.
    int64_t Committed() const { return committed_.load(); }

  private:
    struct Pending {
        platform::WorkFile work;
        std::filesystem::path target;
        std::unique_ptr<Placement> placement;
    };
    // Syncs, renames and syncs the folders of batch, counting what became durable. False on failure.
    bool CommitBatch(std::vector<Pending>& batch);
    // Waits for the commit under way; false when it (or an earlier one) failed.
    bool WaitCommitter();

    std::vector<Pending> pending_;
    size_t maxFiles_;
    int64_t maxBytes_;
    int64_t bytes_ = 0;
    std::atomic<int64_t> committed_{0};
    bool background_ = false;
    bool keepExisting_ = false;
    std::atomic<int64_t> renamed_{0};
    std::vector<std::filesystem::path> renamedTo_;
    Failure failure_;
    bool failed_ = false;
    std::vector<Pending> committing_;
    bool committingOk_ = true;
    platform::Thread committer_;
};

// Moves from to dir/name without replacing anything there: when the name is taken, the first free
// "stem (2).ext", "stem (3).ext", ... is used. placed gets the path used. Each attempt is atomic (a
// file that appears meanwhile is never replaced).
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& dir,
                     const std::string& name, std::filesystem::path& placed);

// Puts the written bytes of every file in `files` on the disk: one syncfs per filesystem they lie
// on. False on failure.
bool SyncFilesystems(const std::vector<std::filesystem::path>& files);

// fsync of a folder by path; false on failure.
bool SyncFolder(const std::filesystem::path& dir);

}  // namespace vault
