#include "protect/vault/BatchCommit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <set>

#include "platform/FileIo.h"
#include "platform/Log.h"
#include "platform/RenameNoReplace.h"

namespace vault {
namespace fs = std::filesystem;

bool SyncFolder(const fs::path& dir) {
    platform::FileHandle fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.valid() && ::fsync(fd.get()) == 0;
}

bool SyncFilesystems(const std::vector<fs::path>& files) {
    // A file lies on the filesystem of its folder: one look at each folder finds them all.
    std::set<fs::path> folders;
    std::set<dev_t> done;
    for (const auto& f : files) {
        const fs::path dir = f.parent_path().empty() ? fs::path(".") : f.parent_path();
        if (!folders.insert(dir).second) continue;
        platform::FileHandle fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        struct stat st {};
        if (!fd.valid() || ::fstat(fd.get(), &st) != 0) return false;
        if (!done.insert(st.st_dev).second) continue;
        if (::syncfs(fd.get()) != 0) return false;
    }
    return true;
}

bool RenameNoReplace(const fs::path& from, const fs::path& dir, const std::string& name, fs::path& placed) {
    return platform::RenameNoReplace(from, dir, name, placed);
}

std::optional<platform::WorkFile> BatchCommit::Sibling(const fs::path& target) {
    return platform::WorkFile::Sibling(target.parent_path(), false);
}

std::optional<platform::WorkFile> BatchCommit::OpenSibling(const fs::path& target) {
    return platform::WorkFile::Sibling(target.parent_path(), true);
}

BatchCommit::~BatchCommit() {
    (void)committer_.Join();
}

bool BatchCommit::Add(platform::WorkFile complete, const fs::path& target, int64_t bytes,
                      std::unique_ptr<Placement> placement) {
    if (failed_) return false;
    pending_.push_back(Pending{std::move(complete), target, std::move(placement)});
    bytes_ += bytes;
    if (pending_.size() < maxFiles_ && bytes_ < maxBytes_) return true;
    if (!background_) return Flush();
    if (!WaitCommitter()) {
        pending_.clear();  // never committed: their siblings go
        bytes_ = 0;
        return false;
    }
    committing_ = std::move(pending_);
    pending_.clear();
    bytes_ = 0;
    committer_ = platform::Thread::Start("batch-commit", [this] {
        // Nothing may escape a thread's entry.
        try {
            committingOk_ = CommitBatch(committing_);
        } catch (...) {
            VLOG_CAUGHT();
            committingOk_ = false;
        }
    });
    return true;
}

bool BatchCommit::WaitCommitter() {
    if (committer_.Started()) {
        (void)committer_.Join();
        committer_ = {};
        committing_.clear();  // siblings not renamed are removed here
        if (!committingOk_) failed_ = true;
    }
    return !failed_;
}

bool BatchCommit::Flush() {
    if (!WaitCommitter()) {
        pending_.clear();
        bytes_ = 0;
        return false;
    }
    const bool ok = CommitBatch(pending_);
    pending_.clear();  // siblings not renamed are removed here
    bytes_ = 0;
    if (!ok) failed_ = true;
    return ok;
}

bool BatchCommit::CommitBatch(std::vector<Pending>& batch) {
    if (batch.empty()) return true;
    bool ok = true;
    // One sync of each filesystem puts every sibling's bytes on the disk before any rename.
    {
        std::vector<fs::path> files;
        files.reserve(batch.size());
        for (const auto& p : batch) files.push_back(p.work.path());
        ok = SyncFilesystems(files);
        if (!ok) {
            const Pending& first = batch.front();
            failure_.Note(first.placement ? first.placement->SyncFailureName(first.target) : first.target,
                          errno);
        }
    }
    std::set<fs::path> folders;
    int64_t renamed = 0;
    for (auto& p : batch) {
        if (!ok) break;
        fs::path placed = p.target;
        if (keepExisting_ && !(p.placement && p.placement->MayReplace())) {
            const fs::path dir = p.target.parent_path().empty() ? fs::path(".") : p.target.parent_path();
            if (!RenameNoReplace(p.work.path(), dir, p.target.filename().string(), placed)) {
                failure_.Note(p.target, errno);
                ok = false;
                break;
            }
            if (placed.filename() != p.target.filename()) {
                renamed_.fetch_add(1);
                if (renamedTo_.size() < kRenamedKept) renamedTo_.push_back(placed);
            }
        } else if (::rename(p.work.path().c_str(), p.target.c_str()) != 0) {
            failure_.Note(p.target, errno);
            ok = false;
            break;
        }
        p.work.Keep();
        if (p.placement) p.placement->Placed(placed);
        folders.insert(p.target.parent_path());
        ++renamed;
    }
    bool durable = true;
    std::set<fs::path> synced;
    for (const auto& dir : folders) {
        const fs::path d = dir.empty() ? fs::path(".") : dir;
        if (SyncFolder(d)) {
            synced.insert(dir);
            continue;
        }
        failure_.Note(d, errno);
        durable = false;
    }
    // Each output whose folder is synced is durable, whatever became of the others'.
    for (int64_t i = 0; i < renamed; ++i) {
        const Pending& p = batch[static_cast<size_t>(i)];
        if (p.placement && synced.count(p.target.parent_path())) p.placement->Durable();
    }
    // Only what is durable in place counts: a caller removes sources by this count.
    if (durable) committed_.fetch_add(renamed);
    return ok && durable;
}

}  // namespace vault
