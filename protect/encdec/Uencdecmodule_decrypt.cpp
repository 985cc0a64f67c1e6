// The decryption half of the job module: ".kxp" items into their outputs, and a ".kxf" item unpacked.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/FileIo.h"
#include "platform/FileSizes.h"
#include "platform/Log.h"
#include "platform/SafeName.h"
#include "platform/TempFiles.h"
#include "platform/TextCodec.h"
#include "protect/encdec/Uencdecmodule.h"
#include "protect/encdec/Uencdecmodule_parts.h"
#include "protect/vault/BatchCommit.h"
#include "protect/vault/PackedFolder.h"
#include "protect/vault/VirtualFileTree.h"

namespace fs = std::filesystem;
using namespace encdecjob;

namespace {

// Decrypts one ".kxp" item (of platform::RegularFileSize size) into a work sibling in the folder of its
// target (which exists), not synced. A source that is not a regular file or cannot be opened is left out.
void DecryptOne(FileCipher& cipher, EncDecOperation& op, const fs::path& source, const fs::path& dir,
                int64_t size, Enciphered& out) {
    if (size < 0) {
        out.skipped = true;
        out.error = platform::ReadFailureReason(source);
        return;
    }
    if (op.abort.load()) {
        out.code = filecipher::kDecryptAborted;
        return;
    }
    const fs::path target = dir / "x";
    // Decrypted beside its target, so that putting it in place is a rename on one filesystem; filled
    // through the descriptor it was created with (synced with the rest of its batch, not on its own).
    out.work = vault::BatchCommit::OpenSibling(target);
    if (!out.work) {
        out.failed = true;
        out.failedFile = dir;
        out.error = platform::WriteFailureReason(dir, errno);
        return;
    }
    out.identity = platform::IdentityOf(source);
    char stored[1024] = {};
    const CipherControl control = op.Control(stored, sizeof stored);
    const int fd = out.work->fd();
    int64_t bytes = 0;
    int writeError = 0;
    out.code = cipher.DecryptFileToStream(
        nullptr, source,
        [fd, &bytes, &writeError](const uint8_t* p, int64_t n) {
            bytes += n;
            const bool ok = platform::WriteAll(fd, p, static_cast<size_t>(n));
            if (!ok) writeError = errno;
            return ok;
        },
        &op.dna, &control);
    if (out.code == filecipher::kCannotOpenSource) {
        out = Enciphered{};
        out.skipped = true;
        out.error = platform::ReadFailureReason(source);
        return;
    }
    // The close reports a write the filesystem lost on the way.
    if (!out.work->CloseFd() && out.code == filecipher::kOk) {
        out.code = filecipher::kWriteFailed;
        writeError = errno;
    }
    if (out.code == filecipher::kWriteFailed) {
        out.failedFile = dir;
        out.error = platform::WriteFailureReason(dir, writeError);
    } else if (out.code != filecipher::kOk) {
        NoteCipherFailure(out.code, source, target, out);
    }
    if (out.code != filecipher::kOk) return;
    if (!Unchanged(source, out.identity)) {
        out.changed = true;
        out.work.reset();
        return;
    }
    auto name = platform::SafeComponent(stored);
    if (!name) {
        // A recorded name that cannot be used: the source's own name without ".kxp".
        fs::path fallback = source.filename();
        if (UpperAscii(fallback.extension().string()) == ".KXP") fallback.replace_extension();
        name = platform::SafeComponent(fallback.string());
        if (!name) {
            out.failed = true;
            return;
        }
    }
    out.name = *name;
    out.bytes = bytes;
}

// The selection's files in the order CollectSourcePaths lists them, each with the folder its output
// goes to: the mirror of its folders under destination, as encryption into a folder made them, so a
// tree comes back as a tree. Every folder of the mirror is listed in folders, empty ones too. A folder
// name that cannot be made as one component stands in its safe form; one with no safe form adds no
// level.
void PlanDecryptMirror(const TVirtualFileTree* node, const fs::path& mirror, std::vector<fs::path>& dirs,
                       std::vector<fs::path>& folders) {
    if (!node) return;
    folders.push_back(mirror);
    for (const auto& child : node->folders) {
        const auto safe = platform::SafeComponent(platform::ToEightBit(child.name));
        PlanDecryptMirror(&child, safe ? mirror / *safe : mirror, dirs, folders);
    }
    for (size_t i = 0; i < node->files.size(); ++i) dirs.push_back(mirror);
}

// A decrypted output's commit. Nothing already there is replaced, whether an earlier item of the job
// made the name or the user's own file holds it: the output goes beside it, under the next free name.
// The one file it may take the place of is its own source, decrypted over itself and about to go.
// The source goes only once its output is durable in place, and never when it is one of the job's
// outputs (decrypted over itself, or made by an earlier item) or no longer the file that was read.
class DecryptedPlacement : public vault::Placement {
  public:
    // What the commits share with the job, touched only on the committing thread until it ends.
    struct Shared {
        const EncDecOperation& op;
        std::set<fs::path>& outputs;  // every output put in place, as absolute paths
        int64_t& written;
        int64_t& renamed;
        std::vector<fs::path>& renamedTo;  // the names those took, the first few
    };
    DecryptedPlacement(Shared shared, fs::path target, fs::path source,
                       std::optional<platform::FileIdentity> identity)
        : shared_(shared), target_(std::move(target)), source_(std::move(source)), identity_(identity) {}

    bool MayReplace() override {
        const EncDecOperation& op = shared_.op;
        return !op.keepOriginals && !op.replaceOriginals && !shared_.outputs.count(Absolute(source_)) &&
               Absolute(target_) == Absolute(source_) && Unchanged(source_, identity_);
    }
    void Placed(const fs::path& placed) override {
        if (placed.filename() != target_.filename()) {
            ++shared_.renamed;
            if (shared_.renamedTo.size() < vault::BatchCommit::kRenamedKept)
                shared_.renamedTo.push_back(placed);
        }
        ++shared_.written;
        shared_.outputs.insert(Absolute(placed));
    }
    void Durable() override {
        if (shared_.op.keepOriginals || shared_.op.replaceOriginals) return;
        if (shared_.outputs.count(Absolute(source_))) return;
        // A source rewritten or replaced since it was read is not the file that was decrypted.
        if (!Unchanged(source_, identity_)) return;
        std::error_code ec;
        fs::remove(source_, ec);
    }
    // A decrypted output's write is named by its folder, as its other writes are.
    fs::path SyncFailureName(const fs::path& target) const override { return FolderOf(target); }

  private:
    Shared shared_;
    fs::path target_;
    fs::path source_;
    std::optional<platform::FileIdentity> identity_;
};

}  // namespace

void EncDecModule::Decrypt() {
    EncDecOperation& op = *operation;
    std::vector<fs::path> paths;
    TVirtualFileTree::CollectSourcePaths(op.tree, paths);
    op.totalCount.store(static_cast<int32_t>(paths.size()));
    {
        std::lock_guard<std::mutex> guard(ciphersLock_);
        freeCiphers_.assign(1, cipher_.get());
    }
    // A ".kxf" item ends the job: the items after the first readable one are not looked at.
    size_t packed = paths.size();
    for (size_t i = 0; i < paths.size() && packed == paths.size(); ++i)
        if (UpperAscii(paths[i].extension().string()) == ".KXF" && Readable(paths[i])) packed = i;
    const std::vector<int64_t> sizes =
        platform::RegularFileSizes(packed, [&](size_t i) -> const fs::path& { return paths[i]; });
    // Each output's folder: beside its source, or the mirror of the selection's folders under the
    // destination, made once here (an item's own folder holds its source already).
    std::vector<fs::path> dirs;
    if (op.destinationFolder.empty()) {
        for (const auto& source : paths) dirs.push_back(FolderOf(source));
    } else {
        std::vector<fs::path> folders;
        PlanDecryptMirror(op.tree, op.destinationFolder, dirs, folders);
        for (const auto& folder : folders) {
            std::error_code ec;
            fs::create_directories(folder, ec);
        }
    }
    // Each batch of outputs is synced and put in place while the next items are decrypted.
    vault::BatchCommit batch(kBatchFiles, kBatchBytes);
    batch.KeepExisting();
    batch.CommitInBackground();
    // Commits what is complete; false when anything failed, this time or in a commit under way.
    const auto commit = [&] {
        const bool ok = batch.Flush();
        outcome_.failure.Note(batch.LastFailure().file, batch.LastFailure().error);
        return ok;
    };
    const DecryptedPlacement::Shared shared{op, outputs_, commitWritten_, commitRenamed_, commitRenamedTo_};
    std::vector<Enciphered> made(packed);
    int32_t stopped = jobresult::kDone;
    const bool whole = RunInOrder(
        sizes, [&](size_t i, FileCipher& c) { DecryptOne(c, op, paths[i], dirs[i], sizes[i], made[i]); },
        [&](size_t i) {
            const fs::path& source = paths[i];
            op.title.Set(QStringLiteral(":decrypting:"));
            op.currentCount.store(static_cast<int32_t>(i + 1));
            op.currentFile.Set(QString::fromStdString(source.string()));
            op.showCounts.store(true);
            Enciphered done = std::move(made[i]);
            if (done.skipped) {
                outcome_.missed.emplace_back(source, done.error);
                return true;
            }
            if (done.changed) {
                outcome_.changed.push_back(source);
                return true;
            }
            if (done.failed || done.code != filecipher::kOk) {
                outcome_.failure.Note(done.failedFile, done.error);
                // The items before this one are finished as if each had been committed on its own.
                const int32_t r = done.failed ? jobresult::kFailed : FailureResult();
                stopped = commit() ? r : jobresult::kFailed;
                return false;
            }
            const fs::path target = dirs[i] / done.name;
            if (!batch.Add(std::move(*done.work), target, done.bytes,
                           std::make_unique<DecryptedPlacement>(shared, target, source, done.identity))) {
                // A commit before failed: what waited for the next one is never put in place.
                outcome_.failure.Note(batch.LastFailure().file, batch.LastFailure().error);
                stopped = jobresult::kFailed;
                return false;
            }
            return true;
        });
    made.clear();  // outputs made past a failure go before the job ends
    if (!whole) return Finish(stopped);
    if (packed < paths.size()) {
        op.title.Set(QStringLiteral(":decrypting:"));
        op.currentCount.store(static_cast<int32_t>(packed + 1));
        op.currentFile.Set(QString::fromStdString(paths[packed].string()));
        op.showCounts.store(true);
        if (!commit()) return Finish(jobresult::kFailed);
        return Finish(DecryptPacked(paths[packed]));
    }
    Finish(commit() ? jobresult::kDone : jobresult::kFailed);
}

int32_t EncDecModule::DecryptPacked(const fs::path& source) {
    EncDecOperation& op = *operation;
    const auto folder = askFolder_ ? askFolder_() : std::nullopt;
    if (!folder || folder->empty()) return jobresult::kCancelled;
    std::error_code ec;
    const int64_t bound = static_cast<int64_t>(fs::file_size(source, ec));
    if (ec) {
        outcome_.failure.Note(source, ec.value());
        return jobresult::kFailed;
    }
    UnpackReport report;
    outcome_.where = *folder;
    // The plaintext goes through a pipe to the unpacker, which writes the files while the rest is
    // being decrypted: no plain copy of the whole folder is ever written to disk.
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return jobresult::kFailed;
    platform::FileHandle readEnd(ends[0]);
    platform::FileHandle writeEnd(ends[1]);
    (void)::fcntl(writeEnd.get(), F_SETPIPE_SZ, 1 << 20);
    std::atomic<bool> unpackFailed{false};
    bool unpacked = false;
    platform::Thread unpacker;
    try {
        unpacker = platform::Thread::Start("encdec-unpack", [&] {
            try {
                // The files appear from the first plain bytes on: the title says so from then.
                pollfd first{readEnd.get(), POLLIN, 0};
                while (::poll(&first, 1, -1) < 0 && errno == EINTR) {
                }
                if (first.revents & POLLIN) op.title.Set(QStringLiteral(":decompressing:"));
                unpacked = UnpackFolderFrom(readEnd.get(), bound, *folder, &op.abort, nullptr, &report);
            } catch (...) {
                VLOG_CAUGHT();
                unpacked = false;
            }
            // After a failure the decryption stops at its next piece. Whatever is still written (that
            // piece, or bytes past the packed tree) is read and dropped: the writer never waits on a
            // pipe nobody reads.
            unpackFailed.store(!unpacked);
            uint8_t drain[1 << 14];
            for (;;) {
                const ssize_t n = ::read(readEnd.get(), drain, sizeof drain);
                if (n == 0 || (n < 0 && errno != EINTR)) break;
            }
        });
    } catch (...) {
        VLOG_CAUGHT();
        return jobresult::kFailed;
    }
    char stored[1024] = {};
    const CipherControl control = op.Control(stored, sizeof stored);
    op.percent.store(0);
    const int32_t rc = cipher_->DecryptFileToStream(
        nullptr, source,
        [&](const uint8_t* p, int64_t n) {
            return !unpackFailed.load() && platform::WriteAll(writeEnd.get(), p, static_cast<size_t>(n));
        },
        &op.dna, &control);
    (void)writeEnd.reset();
    (void)unpacker.Join();
    outcome_.written += report.written;
    outcome_.renamed += report.renamed;
    for (const auto& name : report.renamedTo)
        if (outcome_.renamedTo.size() < vault::BatchCommit::kRenamedKept) outcome_.renamedTo.push_back(name);
    outcome_.failure.Note(report.failure.file, report.failure.error);
    if (rc != filecipher::kOk && rc != filecipher::kWriteFailed) {
        Enciphered why;
        NoteCipherFailure(rc, source, *folder, why);
        outcome_.failure.Note(why.failedFile, why.error);
    }
    if (rc != filecipher::kOk || !unpacked) return FailureResult();
    if (!op.keepOriginals) fs::remove(source, ec);
    return jobresult::kDone;
}
