#include "protect/encdec/Uencdecmodule.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <thread>
#include <utility>
#include <vector>

#include "platform/FileIo.h"
#include "platform/FileSizes.h"
#include "platform/HeapTrim.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SafeName.h"
#include "platform/TempFiles.h"
#include "platform/TextCodec.h"
#include "platform/WorkerPool.h"
#include "protect/encdec/Uencdecmodule_parts.h"
#include "protect/vault/BatchCommit.h"
#include "protect/vault/PackedFolder.h"
#include "protect/vault/VirtualFileTree.h"

namespace fs = std::filesystem;
using namespace encdecjob;

namespace {

// A file of a selection encrypted into the mirror of its folders.
struct Mirrored {
    fs::path source;
    fs::path output;
    QString name;
};

void EncryptOne(FileCipher& cipher, EncDecOperation& op, const fs::path& source, const fs::path& output,
                Enciphered& out) {
    if (op.abort.load()) {
        out.code = filecipher::kEncryptAborted;
        return;
    }
    // Filled through the descriptor it was created with: no second open, no look at its size.
    out.work = vault::BatchCommit::OpenSibling(output);
    if (!out.work) {
        out.code = filecipher::kCannotOpenTarget;
        out.failedFile = output;
        out.error = platform::WriteFailureReason(FolderOf(output), errno);
        return;
    }
    // The source as it is read: one that grows, shrinks or is replaced meanwhile is not the file the
    // output holds, and is never taken for done.
    out.identity = platform::IdentityOf(source);
    const CipherControl control = op.Control();
    int64_t written = 0;
    out.code = cipher.EncryptFileInto(source, out.work->fd(), 0, &control, &written);
    // A source cut short while it was read is a changed source, not a failed job.
    if (out.code == filecipher::kCannotReadInput && !Unchanged(source, out.identity))
        out.code = filecipher::kOk;
    if (out.code != filecipher::kOk) NoteCipherFailure(out.code, source, output, out);
    // The close reports a write the filesystem lost on the way.
    if (!out.work->CloseFd() && out.code == filecipher::kOk) {
        out.code = filecipher::kWriteFailed;
        out.failedFile = output;
        out.error = platform::WriteFailureReason(FolderOf(output), errno);
    }
    if (out.code != filecipher::kOk) return;
    if (!Unchanged(source, out.identity)) {
        out.changed = true;
        out.work.reset();  // the output does not hold the file as it is
        return;
    }
    out.bytes = written;
}

// folder / name for a name from the user's own disk, only when it is one safe component as it
// stands: a name the safe form would change (two could then meet in one output) cannot be made.
std::optional<fs::path> ExactInside(const fs::path& folder, const QString& name) {
    const std::string raw = platform::ToEightBit(name);
    const auto safe = platform::SafeComponent(raw);
    if (!safe || *safe != raw) return std::nullopt;
    return folder / raw;
}

// Whether a name from the user's disk goes into a ".kxp" output and comes back from it unchanged: one
// UTF-8 path component that the decryption keeps as it is (no backslash, no control or format
// character, not ".", "..", nor one of our work-file names), short enough to take ".kxp".
bool Carried(const std::string& raw) {
    constexpr size_t kMaxName = 255;
    if (!platform::IsUtf8(raw) || raw.size() + 4 > kMaxName) return false;
    const auto safe = platform::SafeComponent(raw);
    if (!safe || *safe != raw) return false;
    // C1 controls (U+0080..U+009F, two bytes each in UTF-8), which SafeComponent lets through.
    for (size_t i = 0; i + 1 < raw.size(); ++i)
        if (static_cast<uint8_t>(raw[i]) == 0xC2 && static_cast<uint8_t>(raw[i + 1]) >= 0x80 &&
            static_cast<uint8_t>(raw[i + 1]) <= 0x9F)
            return false;
    return true;
}

// Every entry at or below node whose name a per-file job cannot carry, in the order the job meets
// them; mirrored: the folder names are made under the destination folder too.
void CollectUncarried(const TVirtualFileTree* node, bool isRoot, bool mirrored, const fs::path& where,
                      std::vector<fs::path>& out) {
    if (!node) return;
    fs::path here = where;
    if (!isRoot && mirrored) {
        const std::string raw = platform::ToEightBit(node->name);
        here = where / raw;
        if (!Carried(raw)) out.push_back(here);
    }
    for (const auto& entry : node->unstorable) out.push_back(entry);
    for (const auto& child : node->folders) CollectUncarried(&child, false, mirrored, here, out);
    for (const auto& entry : node->files) {
        const std::string stored = entry.sourcePath.filename().string();
        if (!Carried(stored) || (mirrored && platform::ToEightBit(entry.name) != stored))
            out.push_back(entry.sourcePath);
    }
}

// Makes the mirror of node's folders under folder and lists each file with its output, in the order
// the files are encrypted; false at the first folder or name that cannot be made.
bool PlanMirror(const TVirtualFileTree* node, const fs::path& folder, bool isRoot,
                std::vector<Mirrored>& plan, vault::Failure& failure) {
    if (!node) return true;
    fs::path mirror = folder;
    if (!isRoot) {
        const auto joined = ExactInside(folder, node->name);
        if (!joined) return false;
        mirror = *joined;
    }
    std::error_code ec;
    fs::create_directories(mirror, ec);
    if (!fs::is_directory(mirror, ec)) {
        failure.Note(mirror, ec ? ec.value() : ENOTDIR);
        return false;
    }
    for (const auto& child : node->folders)
        if (!PlanMirror(&child, mirror, false, plan, failure)) return false;
    for (const auto& entry : node->files) {
        auto output = ExactInside(mirror, entry.name);
        if (!output) return false;
        *output += ".kxp";
        plan.push_back(Mirrored{entry.sourcePath, *output, entry.name});
    }
    return true;
}

// Encrypts source into a work sibling of output with no sync of its own, and hands it to the batch,
// which syncs many at once before renaming them. False when the output could not be made.
bool EncryptIntoBatch(FileCipher& cipher, EncDecOperation& op, const fs::path& source, const fs::path& output,
                      vault::BatchCommit& batch, bool& commitFailed) {
    Enciphered made;
    EncryptOne(cipher, op, source, output, made);
    if (made.code != filecipher::kOk) return false;
    if (!batch.Add(std::move(*made.work), output, made.bytes)) commitFailed = true;
    return !commitFailed;
}

// Where the commit put an encrypted output: its own name, or the next free one when the user's file
// holds it. Heard on the committing thread, read once the commit count shows the output durable.
class EncryptedPlacement : public vault::Placement {
  public:
    explicit EncryptedPlacement(std::shared_ptr<fs::path> placed) : placed_(std::move(placed)) {}
    void Placed(const fs::path& placed) override { *placed_ = placed; }

  private:
    std::shared_ptr<fs::path> placed_;
};

}  // namespace

EncDecModule::EncDecModule() : cipher_(std::make_unique<FileCipher>()) {}

EncDecModule::EncDecModule(EncDecOperation* op) : operation(op), cipher_(std::make_unique<FileCipher>()) {}

EncDecModule& EncDecModule::operator=(const EncDecModule& other) {
    if (this != &other) {
        operation = other.operation;
        dnaBuffer = other.dnaBuffer;
    }
    return *this;
}

EncDecModule::~EncDecModule() {
    Wait();
}

void EncDecModule::SetQuestions(SavePathQuestion savePath, FolderQuestion folder) {
    askSavePath_ = std::move(savePath);
    askFolder_ = std::move(folder);
}

void EncDecModule::Wait() {
    (void)worker_.Join(platform::JoinWait::ServingGui);
}

void EncDecModule::Do() {
    if (!operation) return;
    Wait();
    refused_.clear();
    outcome_ = Outcome{};
    // No stop request: a job ends by its record's abort flag, which the screen owns.
    worker_ = platform::Thread::Start("encdec-job", [this] {
        // The cipher gives back what it keeps once the job has ended, commits and all.
        const filecipher::JobScope job;
        try {
            if (operation->mode == 0)
                Encrypt();
            else
                Decrypt();
        } catch (...) {
            VLOG_CAUGHT();
            Finish(jobresult::kFailed);
        }
        // A step that ended without its outcome still ends the job.
        if (!operation->done.load()) Finish(jobresult::kFailed);
    });
}

void EncDecModule::DropChanged(const fs::path& source, const fs::path& output) {
    // Never the source itself: replacing kept nothing of it in the output's place yet.
    if (Absolute(source) != Absolute(output)) {
        std::error_code ec;
        fs::remove(output, ec);
    }
    outcome_.changed.push_back(source);
}

void EncDecModule::NoteRenamed(const vault::BatchCommit& batch) {
    for (const auto& name : batch.RenamedTo())
        if (outcome_.renamedTo.size() < vault::BatchCommit::kRenamedKept) outcome_.renamedTo.push_back(name);
}

void EncDecModule::Finish(int32_t r) {
    // Each job's commits have ended by now (a job's batch waits for its commit when it goes).
    outcome_.written += std::exchange(commitWritten_, 0);
    outcome_.renamed += std::exchange(commitRenamed_, 0);
    for (auto& name : std::exchange(commitRenamedTo_, {}))
        if (outcome_.renamedTo.size() < vault::BatchCommit::kRenamedKept) outcome_.renamedTo.push_back(name);
    {
        std::lock_guard<std::mutex> guard(ciphersLock_);
        freeCiphers_.clear();
        moreCiphers_.clear();
        moreNumbers_.clear();
    }
    // A source that changed while it was read was not taken for done: the job did not succeed.
    if (r == jobresult::kDone && !outcome_.changed.empty()) r = jobresult::kFailed;
    outputs_.clear();
    result.store(r);
    operation->done.store(true);
}

int32_t EncDecModule::FailureResult() const {
    return operation->abort.load() ? jobresult::kCancelled : jobresult::kFailed;
}

void EncDecModule::Encrypt() {
    for (auto& n : aleatorians_) n = platform::RandomInt(1, 1000000000);
    // One key set-up serves every file of the job.
    cipher_->SetKey(nullptr, aleatorians_, &operation->dna);
    if (operation->uniqueFile)
        UniqueFileEncrypt();
    else
        IndEncrypt();
}

void EncDecModule::UniqueFileEncrypt() {
    EncDecOperation& op = *operation;
    op.title.Set(QStringLiteral(":creating_unique_file:"));
    outputPath.clear();
    const auto total = static_cast<int32_t>(TVirtualFileTree::CountFiles(op.tree));
    op.totalCount.store(total);
    op.currentCount.store(1);
    op.showCounts.store(false);
    // What we pack we must be able to unpack: the entries that would not come back as they are stop
    // the job before the user is asked anything and before a byte is written, all of them named at once.
    if (std::vector<fs::path> entries = UnpackableEntries(op.tree); !entries.empty()) {
        op.refused.Set(QString::fromStdString(entries.front().string()));
        refused_ = std::move(entries);
        return Finish(jobresult::kFailed);
    }
    // The pack's bytes are made as the cipher asks for them: no plain copy of the selection is ever
    // written. Its layout (names and sizes) is fixed here, with the listing; a source that differs
    // when its data is read fails the job, and the cipher then leaves nothing at outputPath.
    PackStream pack(op.tree, &op.currentFile, &op.abort, nullptr, total);
    if (!pack.Measure()) {
        outcome_.failure.Note(pack.LastFailure().file, pack.LastFailure().error);
        return Finish(jobresult::kFailed);
    }
    const auto answer = askSavePath_ ? askSavePath_() : std::nullopt;
    if (!answer || answer->empty()) return Finish(jobresult::kCancelled);
    outputPath = *answer;
    outcome_.where = FolderOf(outputPath);
    op.percent.store(0);
    // The cipher fills a work sibling of the chosen file, which is then put in place without replacing
    // anything: a file already under that name stays, and the output takes the next free name. Its
    // progress covers the whole job.
    std::optional<platform::WorkFile> work = vault::BatchCommit::Sibling(outputPath);
    if (!work) {
        outcome_.failure.Note(outputPath, platform::WriteFailureReason(FolderOf(outputPath), errno));
        return Finish(FailureResult());
    }
    CipherControl control = op.Control();
    control.caller_commits = true;
    const int32_t rc = cipher_->EncryptStreamToFile(
        pack.Size(), [&](uint8_t* p, int64_t n) { return pack.Read(p, n); }, kxf::kPlainName, work->path(),
        &control);
    if (rc == filecipher::kOk) {
        std::error_code ec;
        const auto bytes = static_cast<int64_t>(fs::file_size(work->path(), ec));
        vault::BatchCommit batch;
        batch.KeepExisting();
        if (batch.Add(std::move(*work), outputPath, bytes) && batch.Flush()) {
            outcome_.written = 1;
            outcome_.renamed = batch.Renamed();
            NoteRenamed(batch);
            if (!batch.RenamedTo().empty()) outputPath = batch.RenamedTo().front();
            return Finish(jobresult::kDone);
        }
        outcome_.failure.Note(batch.LastFailure().file, batch.LastFailure().error);
        return Finish(jobresult::kFailed);
    }
    work.reset();  // nothing of a failed output stays
    if (!pack.Changed().empty()) {
        outcome_.changed.push_back(pack.Changed());
    } else if (!pack.LastFailure().file.empty()) {
        outcome_.failure.Note(pack.LastFailure().file, pack.LastFailure().error);
    } else if (rc == filecipher::kWriteFailed || rc == filecipher::kCannotOpenTarget) {
        outcome_.failure.Note(outputPath, platform::WriteFailureReason(FolderOf(outputPath)));
    }
    Finish(FailureResult());
}

FileCipher* EncDecModule::TakeCipher() {
    // The object this thread had last, when it is free: its tables are still in this core's caches.
    thread_local const FileCipher* last = nullptr;
    FileCipher* made = nullptr;
    int32_t* numbers = nullptr;
    {
        std::lock_guard<std::mutex> guard(ciphersLock_);
        if (!freeCiphers_.empty()) {
            auto it = std::find(freeCiphers_.begin(), freeCiphers_.end(), last);
            if (it == freeCiphers_.end()) it = freeCiphers_.end() - 1;
            FileCipher* c = *it;
            freeCiphers_.erase(it);
            last = c;
            return c;
        }
        moreCiphers_.push_back(std::make_unique<FileCipher>());
        made = moreCiphers_.back().get();
        if (operation->mode == 0) {
            auto& copy = moreNumbers_.emplace_back();
            std::copy(std::begin(aleatorians_), std::end(aleatorians_), copy.begin());
            numbers = copy.data();
        }
    }
    // Keyed as cipher_ was (the same numbers and DNA), outside the lock: the key schedule spreads over
    // the worker pool, whose waiting threads run queued ranges of this job, which take ciphers too.
    if (numbers) made->SetKey(nullptr, numbers, &operation->dna);
    last = made;
    return made;
}

void EncDecModule::ReleaseMoreCiphers() {
    std::lock_guard<std::mutex> guard(ciphersLock_);
    if (moreCiphers_.empty()) return;
    // Between windows every object is free: only cipher_ stays.
    freeCiphers_.assign(1, cipher_.get());
    moreCiphers_.clear();
    moreNumbers_.clear();
    // What the small files' work left free in the worker threads' heaps goes back too.
    platform::GiveBackFreeHeap();
}

void EncDecModule::GiveCipher(FileCipher* cipher) {
    std::lock_guard<std::mutex> guard(ciphersLock_);
    freeCiphers_.push_back(cipher);
}

bool EncDecModule::RunInOrder(const std::vector<int64_t>& sizes,
                              const std::function<void(size_t, FileCipher&)>& work,
                              const std::function<bool(size_t)>& consume) {
    const size_t n = sizes.size();
    unsigned threads = std::clamp(platform::WorkerCount(), 1u, kMaxCiphers);
    for (size_t i = 0; i < n;) {
        size_t end = i + 1;
        if (sizes[i] <= kSmallFile)
            while (end < n && end - i < kWindow && sizes[end] <= kSmallFile) ++end;
        const size_t count = end - i;
        // A large file's own buffers are the job's peak: the small files' further cipher objects
        // (key tables and what their last files left) are not held beside them.
        if (sizes[i] > kReleaseBefore) {
            ReleaseMoreCiphers();
            // What cipher_ keeps of it for its next file stays until the job ends: fewer objects
            // beside it for the rest of the job keep the job's peak near the large file's own.
            threads = std::min(threads, kCiphersAfterLarge);
        }
        if (count == 1 || threads == 1) {
            for (size_t k = i; k < end; ++k) work(k, *cipher_);
        } else {
            // Each taker goes on with the next file not yet taken: files of uneven cost, or a taker that
            // shares its core for a while, hold the window up no longer than one file.
            std::atomic<size_t> next{i};
            const int64_t takers = std::min<int64_t>(static_cast<int64_t>(count), threads);
            platform::ParallelRanges(takers, takers, [&](int64_t, int64_t) {
                FileCipher* c = TakeCipher();
                for (size_t k = next.fetch_add(1); k < end; k = next.fetch_add(1)) work(k, *c);
                GiveCipher(c);
            });
        }
        for (size_t k = i; k < end; ++k)
            if (!consume(k)) return false;
        i = end;
    }
    return true;
}

// Each file of the selection into the mirror of its folders under the destination; the sources
// are never touched.
void EncDecModule::EncryptIntoFolder() {
    EncDecOperation& op = *operation;
    op.totalCount.store(static_cast<int32_t>(TVirtualFileTree::CountFiles(op.tree)));
    std::vector<Mirrored> plan;
    // The files before a folder or name that cannot be made are still encrypted, as they always were.
    vault::Failure planFailure;
    const bool planned = PlanMirror(op.tree, op.destinationFolder, true, plan, planFailure);
    const std::vector<int64_t> sizes =
        platform::RegularFileSizes(plan.size(), [&](size_t i) -> const fs::path& { return plan[i].source; });
    std::vector<Enciphered> made(plan.size());
    vault::BatchCommit batch(kBatchFiles, kBatchBytes);
    // Nothing already in the destination is replaced: an output whose name is taken takes the next
    // free one.
    batch.KeepExisting();
    // A batch is synced and put in place while the next one is enciphered.
    batch.CommitInBackground();
    const bool ok = RunInOrder(
        sizes, [&](size_t i, FileCipher& c) { EncryptOne(c, op, plan[i].source, plan[i].output, made[i]); },
        [&](size_t i) {
            op.currentCount.fetch_add(1);
            op.currentFile.Set(plan[i].name);
            Enciphered done = std::move(made[i]);
            if (done.changed) {
                outcome_.changed.push_back(plan[i].source);
                return true;
            }
            if (done.code != filecipher::kOk) {
                outcome_.failure.Note(done.failedFile, done.error);
                return false;
            }
            return batch.Add(std::move(*done.work), plan[i].output, done.bytes);
        });
    made.clear();  // outputs made past a failure go before the job ends
    // Whatever was complete is committed either way, as it would have been one by one.
    const bool committed = batch.Flush();
    outcome_.written = batch.Committed();
    outcome_.renamed = batch.Renamed();
    NoteRenamed(batch);
    outcome_.failure.Note(batch.LastFailure().file, batch.LastFailure().error);
    if (!planned) outcome_.failure.Note(planFailure.file, planFailure.error);
    if (!ok || !planned) return Finish(FailureResult());
    return Finish(committed ? jobresult::kDone : jobresult::kFailed);
}

void EncDecModule::IndEncrypt() {
    EncDecOperation& op = *operation;
    op.title.Set(QStringLiteral(":encrypting:"));
    op.currentCount.store(0);
    op.showCounts.store(true);
    // Every name the outputs could not carry as it is (and every file the selection could not take
    // in) stops the job before anything is written, all of them named at once.
    std::vector<fs::path> uncarried;
    CollectUncarried(op.tree, true, !op.destinationFolder.empty(), fs::path(), uncarried);
    std::set<fs::path> seen;  // a name not UTF-8 is both listed and in the tree under a stand-in
    uncarried.erase(std::remove_if(uncarried.begin(), uncarried.end(),
                                   [&](const fs::path& p) { return !seen.insert(p).second; }),
                    uncarried.end());
    if (!uncarried.empty()) {
        op.refused.Set(QString::fromStdString(uncarried.front().string()));
        refused_ = std::move(uncarried);
        return Finish(jobresult::kFailed);
    }
    {
        std::lock_guard<std::mutex> guard(ciphersLock_);
        freeCiphers_.assign(1, cipher_.get());
    }
    if (!op.destinationFolder.empty()) return EncryptIntoFolder();
    std::vector<fs::path> paths;
    TVirtualFileTree::CollectSourcePaths(op.tree, paths);
    op.totalCount.store(static_cast<int32_t>(paths.size()));
    vault::BatchCommit batch(kBatchFiles, kBatchBytes);
    // An older ".kxp" the user kept beside a source is never replaced: the new one takes the next free
    // name. Only "Replace originals" puts an output in its own source's place, as the user asked.
    batch.KeepExisting();
    batch.CommitInBackground();
    struct Handed {
        fs::path source;
        std::shared_ptr<fs::path> placed;  // where the commit put the output
        std::optional<platform::FileIdentity> identity;
    };
    std::vector<Handed> handed;    // in the batch's order
    std::set<fs::path> movedOver;  // outputs under a free name that then took their source's place
    size_t settled = 0;
    // A source goes only once its output is synced and in place; never one that is an output of
    // this job itself, nor one that is no longer the file that was read.
    const auto settle = [&] {
        std::set<fs::path> folders;
        for (; settled < static_cast<size_t>(batch.Committed()); ++settled) {
            const auto& [source, placed, identity] = handed[settled];
            const fs::path& output = *placed;
            outputs_.insert(Absolute(output));
            // A source that an earlier output of this job took the place of stays as that output.
            if (outputs_.count(Absolute(source))) {
                ++outcome_.written;
                continue;
            }
            if (!Unchanged(source, identity)) {
                DropChanged(source, output);
                continue;
            }
            ++outcome_.written;
            if (op.keepOriginals) continue;
            if (op.replaceOriginals) {
                if (::rename(output.c_str(), source.c_str()) == 0) {
                    folders.insert(FolderOf(source));
                    // Under the source's own name now: no longer under a free name of its own.
                    if (output.filename().string() != source.filename().string() + ".kxp")
                        movedOver.insert(output);
                }
            } else {
                std::error_code ec;
                fs::remove(source, ec);
            }
        }
        for (const auto& dir : folders) vault::SyncFolder(dir);
    };
    // On failure or cancel the outputs already complete are committed and their items finished, as
    // if each had been committed on its own; the item that failed leaves nothing.
    const auto stop = [&](int32_t r) {
        const bool ok = batch.Flush();
        settle();
        outcome_.renamed = batch.Renamed() - static_cast<int64_t>(movedOver.size());
        NoteRenamed(batch);
        std::erase_if(outcome_.renamedTo, [&](const fs::path& p) { return movedOver.count(p) > 0; });
        outcome_.failure.Note(batch.LastFailure().file, batch.LastFailure().error);
        Finish(ok ? r : jobresult::kFailed);
    };
    const std::vector<int64_t> sizes =
        platform::RegularFileSizes(paths.size(), [&](size_t i) -> const fs::path& { return paths[i]; });
    std::vector<Enciphered> made(paths.size());
    int32_t stopped = jobresult::kDone;
    const bool whole = RunInOrder(
        sizes,
        [&](size_t i, FileCipher& c) {
            // Not a regular file, or one that cannot be opened: left out, as the job always did.
            if (sizes[i] < 0) {
                made[i].skipped = true;
                return;
            }
            fs::path output = paths[i];
            output += ".kxp";
            EncryptOne(c, op, paths[i], output, made[i]);
            if (made[i].code == filecipher::kCannotOpenSource) {
                const int error = made[i].error;
                made[i] = Enciphered{};
                made[i].skipped = true;
                made[i].error = error;
            }
        },
        [&](size_t i) {
            const fs::path& source = paths[i];
            op.currentCount.store(static_cast<int32_t>(i + 1));
            Enciphered done = std::move(made[i]);
            if (done.skipped) {
                // Gone or no longer readable since the selection was made: named in the result.
                outcome_.missed.emplace_back(source,
                                             done.error ? done.error : platform::ReadFailureReason(source));
                return true;
            }
            fs::path output = source;
            output += ".kxp";
            op.currentFile.Set(QString::fromStdString(source.string()));
            if (done.changed) {
                outcome_.changed.push_back(source);
                return true;
            }
            if (done.code != filecipher::kOk) {
                outcome_.failure.Note(done.failedFile, done.error);
                settle();
                stopped = FailureResult();
                return false;
            }
            auto placed = std::make_shared<fs::path>(output);
            handed.push_back(Handed{source, placed, done.identity});
            const bool added = batch.Add(std::move(*done.work), output, done.bytes,
                                         std::make_unique<EncryptedPlacement>(placed));
            settle();
            if (!added) stopped = jobresult::kFailed;
            return added;
        });
    made.clear();  // outputs made past a failure go before the job ends
    if (!whole) return stop(stopped);
    stop(op.abort.load() ? jobresult::kCancelled : jobresult::kDone);
}

bool EncDecModule::EncryptFolder(const TVirtualFileTree* node, const fs::path& folder, bool isRoot,
                                 vault::BatchCommit& batch) {
    if (!node) return true;
    EncDecOperation& op = *operation;
    fs::path mirror = folder;
    if (!isRoot) {
        const auto joined = ExactInside(folder, node->name);
        if (!joined) return false;
        mirror = *joined;
    }
    std::error_code ec;
    fs::create_directories(mirror, ec);
    if (!fs::is_directory(mirror, ec)) return false;
    for (const auto& child : node->folders)
        if (!EncryptFolder(&child, mirror, false, batch)) return false;
    for (const auto& entry : node->files) {
        op.currentCount.fetch_add(1);
        auto output = ExactInside(mirror, entry.name);
        if (!output) return false;
        *output += ".kxp";
        op.currentFile.Set(entry.name);
        op.percent.store(0);
        bool commitFailed = false;
        if (!EncryptIntoBatch(*cipher_, op, entry.sourcePath, *output, batch, commitFailed)) return false;
    }
    return true;
}
