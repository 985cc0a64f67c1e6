// The decryption half of the job module: ".kxp" items into their outputs, and a ".kxf" item unpacked.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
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
                stopped = CommitDecrypted() ? r : jobresult::kFailed;
                return false;
            }
            decryptedBytes_ += done.bytes;
            decrypted_.push_back(Decrypted{std::move(*done.work), dirs[i], done.name, source, done.identity});
            // Synced and put in place while the next items are decrypted.
            if (decrypted_.size() >= kBatchFiles || decryptedBytes_ >= kBatchBytes)
                if (!CommitDecryptedInBackground()) {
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
        if (!CommitDecrypted()) return Finish(jobresult::kFailed);
        return Finish(DecryptPacked(paths[packed]));
    }
    Finish(CommitDecrypted() ? jobresult::kDone : jobresult::kFailed);
}

bool EncDecModule::WaitCommitter() {
    if (committer_.Started()) {
        (void)committer_.Join();
        committer_ = {};
        committing_.clear();  // work siblings not renamed are removed here
    }
    return committerOk_;
}

bool EncDecModule::CommitDecrypted() {
    const bool ok = WaitCommitter() && CommitItems(decrypted_);
    decrypted_.clear();  // work siblings not renamed are removed here
    decryptedBytes_ = 0;
    committerOk_ = true;  // reported: the job stops or ends with it
    return ok;
}

bool EncDecModule::CommitDecryptedInBackground() {
    if (!WaitCommitter()) {
        // Made after a batch that failed: never put in place.
        decrypted_.clear();
        decryptedBytes_ = 0;
        committerOk_ = true;
        return false;
    }
    committing_ = std::move(decrypted_);
    decrypted_.clear();
    decryptedBytes_ = 0;
    committer_ = platform::Thread::Start("encdec-commit", [this] {
        // Nothing may escape a thread's entry.
        try {
            committerOk_ = CommitItems(committing_);
        } catch (...) {
            VLOG_CAUGHT();
            committerOk_ = false;
        }
    });
    return true;
}

bool EncDecModule::CommitItems(std::vector<Decrypted>& items) {
    if (items.empty()) return true;
    // Counted apart from the job's report, which the job thread writes meanwhile.
    vault::Failure& failure = commitFailure_;
    int64_t& written = commitWritten_;
    int64_t& renamed = commitRenamed_;
    EncDecOperation& op = *operation;
    std::vector<fs::path> files;
    files.reserve(items.size());
    for (const auto& d : items) files.push_back(d.work.path());
    bool ok = vault::SyncFilesystems(files);
    if (!ok) failure.Note(items.front().dir, errno);
    size_t placedCount = 0;
    std::set<fs::path> folders;
    for (auto& d : items) {
        if (!ok) break;
        // Nothing already there is replaced, whether an earlier item of this job made the name or the
        // user's own file holds it: the output goes beside it, under the next free name.
        // The one file it may take the place of is its own source, decrypted over itself and about to go.
        fs::path placed = d.dir / d.name;
        const bool overSource = !op.keepOriginals && !op.replaceOriginals &&
                                !outputs_.count(Absolute(d.source)) &&
                                Absolute(placed) == Absolute(d.source) && Unchanged(d.source, d.identity);
        if (overSource ? ::rename(d.work.path().c_str(), placed.c_str()) != 0
                       : !vault::RenameNoReplace(d.work.path(), d.dir, d.name, placed)) {
            failure.Note(d.dir / d.name, errno);
            ok = false;
            break;
        }
        if (placed.filename() != fs::path(d.name)) ++renamed;
        d.work.Keep();
        written_.insert(placed);
        outputs_.insert(Absolute(placed));
        folders.insert(d.dir);
        ++placedCount;
    }
    std::set<fs::path> synced;
    for (const auto& dir : folders) {
        if (vault::SyncFolder(dir)) {
            synced.insert(dir);
        } else {
            failure.Note(dir, errno);
            ok = false;
        }
    }
    written += static_cast<int64_t>(placedCount);
    // A source goes only once its output is durable in place, and never when it is one of this job's
    // outputs (decrypted over itself, or made by an earlier item).
    for (size_t i = 0; i < placedCount; ++i) {
        const Decrypted& d = items[i];
        if (op.keepOriginals || op.replaceOriginals || !synced.count(d.dir)) continue;
        if (outputs_.count(Absolute(d.source))) continue;
        // A source rewritten or replaced since it was read is not the file that was decrypted.
        if (!Unchanged(d.source, d.identity)) continue;
        std::error_code ec;
        fs::remove(d.source, ec);
    }
    return ok;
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
