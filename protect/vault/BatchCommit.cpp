#include "protect/vault/BatchCommit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <set>

#include "platform/FileIo.h"

namespace vault {
namespace fs = std::filesystem;

bool SyncFolder(const fs::path& dir) {
    platform::FileHandle fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.valid() && ::fsync(fd.get()) == 0;
}

bool SyncFilesystems(const std::vector<fs::path>& files) {
    std::set<dev_t> done;
    for (const auto& f : files) {
        struct stat st {};
        if (::stat(f.c_str(), &st) != 0) return false;
        if (!done.insert(st.st_dev).second) continue;
        platform::FileHandle fd(::open(f.c_str(), O_RDONLY | O_CLOEXEC));
        if (!fd.valid() || ::syncfs(fd.get()) != 0) return false;
    }
    return true;
}

bool RenameNoReplace(const fs::path& from, const fs::path& dir, const std::string& name, fs::path& placed) {
    const fs::path base(name);
    for (int n = 1; n < 10000; ++n) {
        const fs::path candidate = dir / (n == 1 ? base
                                                 : fs::path(base.stem().string() + " (" + std::to_string(n) +
                                                            ")" + base.extension().string()));
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0) {
            placed = candidate;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

std::optional<platform::WorkFile> BatchCommit::Sibling(const fs::path& target) {
    const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    return platform::WorkFile::Create(dir, ".velmorant-", ".part");
}

bool BatchCommit::Add(platform::WorkFile complete, const fs::path& target, int64_t bytes) {
    pending_.push_back(Pending{std::move(complete), target});
    bytes_ += bytes;
    if (pending_.size() >= maxFiles_ || bytes_ >= maxBytes_) return Flush();
    return true;
}

bool BatchCommit::Flush() {
    if (pending_.empty()) return true;
    bool ok = true;
    // One sync of each filesystem puts every sibling's bytes on the disk before any rename.
    {
        std::vector<fs::path> files;
        files.reserve(pending_.size());
        for (const auto& p : pending_) files.push_back(p.work.path());
        ok = SyncFilesystems(files);
    }
    std::set<fs::path> folders;
    for (auto& p : pending_) {
        if (!ok) break;
        if (::rename(p.work.path().c_str(), p.target.c_str()) != 0) {
            ok = false;
            break;
        }
        p.work.Keep();
        folders.insert(p.target.parent_path());
        ++committed_;
    }
    for (const auto& dir : folders) ok = SyncFolder(dir.empty() ? fs::path(".") : dir) && ok;
    pending_.clear();  // siblings not renamed are removed here
    bytes_ = 0;
    return ok;
}

}  // namespace vault
