#include "protect/encdec/Uencdecmodule.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/FileIo.h"
#include "platform/FileSizes.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SafeName.h"
#include "platform/TempFiles.h"
#include "platform/TextCodec.h"
#include "platform/WorkerPool.h"
#include "protect/vault/BatchCommit.h"
#include "protect/vault/PackedFolder.h"
#include "protect/vault/VirtualFileTree.h"

namespace fs = std::filesystem;

namespace {

bool Readable(const fs::path& p) {
    platform::FileHandle fd(platform::OpenByMode(p, "rb"));
    return fd.valid() && fs::is_regular_file(p);
}

std::string UpperAscii(std::string s) {
    for (auto& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

fs::path FolderOf(const fs::path& p) {
    return p.parent_path().empty() ? fs::path(".") : p.parent_path();
}

fs::path Absolute(const fs::path& p) {
    std::error_code ec;
    const fs::path a = fs::absolute(p, ec);
    return (ec ? p : a).lexically_normal();
}

// Outputs of one job at most this many files or bytes are made durable together.
constexpr size_t kBatchFiles = 1024;
constexpr int64_t kBatchBytes = int64_t{128} << 20;

// Files up to this size are enciphered several at once, this many to a window; a larger one goes on
// its own with every core on its chunks. Each cipher object holds about 11 MB of key tables.
constexpr int64_t kSmallFile = int64_t{1} << 20;
constexpr size_t kWindow = 64;
constexpr unsigned kMaxCiphers = 8;

// One file's output, made in a work sibling of its target with no sync of its own.
struct Enciphered {
    bool skipped = false;  // not readable: left out, as the job always did
    int32_t code = filecipher::kOk;
    std::optional<platform::WorkFile> work;
    int64_t bytes = 0;
    bool failed = false;  // failed outside the cipher: the job fails, cancelled or not
    std::string name;     // decryption: the name the output takes
};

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
        return;
    }
    const CipherControl control = op.Control();
    int64_t written = 0;
    out.code = cipher.EncryptFileInto(source, out.work->fd(), 0, &control, &written);
    // The close reports a write the filesystem lost on the way.
    if (!out.work->CloseFd() && out.code == filecipher::kOk) out.code = filecipher::kWriteFailed;
    if (out.code == filecipher::kOk) out.bytes = written;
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
                std::vector<Mirrored>& plan) {
    if (!node) return true;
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
        if (!PlanMirror(&child, mirror, false, plan)) return false;
    for (const auto& entry : node->files) {
        auto output = ExactInside(mirror, entry.name);
        if (!output) return false;
        *output += ".kxp";
        plan.push_back(Mirrored{entry.sourcePath, *output, entry.name});
    }
    return true;
}

// Decrypts one ".kxp" item (of platform::RegularFileSize size) into a work sibling in the folder of its
// target (which exists), not synced. A source that is not a regular file or cannot be opened is left out.
void DecryptOne(FileCipher& cipher, EncDecOperation& op, const fs::path& source, const fs::path& dir,
                int64_t size, Enciphered& out) {
    if (size < 0) {
        out.skipped = true;
        return;
    }
    if (op.abort.load()) {
        out.code = filecipher::kDecryptAborted;
        return;
    }
    // Decrypted beside its target, so that putting it in place is a rename on one filesystem; filled
    // through the descriptor it was created with (synced with the rest of its batch, not on its own).
    out.work = vault::BatchCommit::OpenSibling(dir / "x");
    if (!out.work) {
        out.failed = true;
        return;
    }
    char stored[1024] = {};
    const CipherControl control = op.Control(stored, sizeof stored);
    const int fd = out.work->fd();
    int64_t bytes = 0;
    out.code = cipher.DecryptFileToStream(
        nullptr, source,
        [fd, &bytes](const uint8_t* p, int64_t n) {
            bytes += n;
            return platform::WriteAll(fd, p, static_cast<size_t>(n));
        },
        &op.dna, &control);
    if (out.code == filecipher::kCannotOpenSource) {
        out = Enciphered{};
        out.skipped = true;
        return;
    }
    // The close reports a write the filesystem lost on the way.
    if (!out.work->CloseFd() && out.code == filecipher::kOk) out.code = filecipher::kWriteFailed;
    if (out.code != filecipher::kOk) return;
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

void EncDecModule::Finish(int32_t r) {
    // A commit still under way (the job stopped on a raise) touches what is cleared below.
    WaitCommitter();
    committerOk_ = true;
    {
        std::lock_guard<std::mutex> guard(ciphersLock_);
        freeCiphers_.clear();
        moreCiphers_.clear();
        moreNumbers_.clear();
    }
    decrypted_.clear();
    decryptedBytes_ = 0;
    written_.clear();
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
    if (!pack.Measure()) return Finish(jobresult::kFailed);
    const auto answer = askSavePath_ ? askSavePath_() : std::nullopt;
    if (!answer || answer->empty()) return Finish(jobresult::kCancelled);
    outputPath = *answer;
    op.percent.store(0);
    // The cipher writes beside the chosen file and replaces it only with a complete output; its
    // progress covers the whole job.
    const CipherControl control = op.Control();
    const int32_t rc = cipher_->EncryptStreamToFile(
        pack.Size(), [&](uint8_t* p, int64_t n) { return pack.Read(p, n); }, kxf::kPlainName, outputPath,
        &control);
    Finish(rc == filecipher::kOk ? jobresult::kDone : FailureResult());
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

void EncDecModule::GiveCipher(FileCipher* cipher) {
    std::lock_guard<std::mutex> guard(ciphersLock_);
    freeCiphers_.push_back(cipher);
}

bool EncDecModule::RunInOrder(const std::vector<int64_t>& sizes,
                              const std::function<void(size_t, FileCipher&)>& work,
                              const std::function<bool(size_t)>& consume) {
    const size_t n = sizes.size();
    const unsigned threads = std::clamp(platform::WorkerCount(), 1u, kMaxCiphers);
    for (size_t i = 0; i < n;) {
        size_t end = i + 1;
        if (sizes[i] <= kSmallFile)
            while (end < n && end - i < kWindow && sizes[end] <= kSmallFile) ++end;
        const size_t count = end - i;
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
    if (!op.destinationFolder.empty()) {
        op.totalCount.store(static_cast<int32_t>(TVirtualFileTree::CountFiles(op.tree)));
        std::vector<Mirrored> plan;
        // The files before a folder or name that cannot be made are still encrypted, as they always were.
        const bool planned = PlanMirror(op.tree, op.destinationFolder, true, plan);
        const std::vector<int64_t> sizes = platform::RegularFileSizes(
            plan.size(), [&](size_t i) -> const fs::path& { return plan[i].source; });
        std::vector<Enciphered> made(plan.size());
        vault::BatchCommit batch(kBatchFiles, kBatchBytes);
        // A batch is synced and put in place while the next one is enciphered.
        batch.CommitInBackground();
        const bool ok = RunInOrder(
            sizes,
            [&](size_t i, FileCipher& c) { EncryptOne(c, op, plan[i].source, plan[i].output, made[i]); },
            [&](size_t i) {
                op.currentCount.fetch_add(1);
                op.currentFile.Set(plan[i].name);
                Enciphered done = std::move(made[i]);
                if (done.code != filecipher::kOk) return false;
                return batch.Add(std::move(*done.work), plan[i].output, done.bytes);
            });
        made.clear();  // outputs made past a failure go before the job ends
        // Whatever was complete is committed either way, as it would have been one by one.
        const bool committed = batch.Flush();
        if (!ok || !planned) return Finish(FailureResult());
        return Finish(committed ? jobresult::kDone : jobresult::kFailed);
    }
    std::vector<fs::path> paths;
    TVirtualFileTree::CollectSourcePaths(op.tree, paths);
    op.totalCount.store(static_cast<int32_t>(paths.size()));
    vault::BatchCommit batch(kBatchFiles, kBatchBytes);
    batch.CommitInBackground();
    std::vector<std::pair<fs::path, fs::path>> handed;  // (source, output) in the batch's order
    size_t settled = 0;
    // A source goes only once its output is synced and in place; never one that is an output of
    // this job itself.
    const auto settle = [&] {
        std::set<fs::path> folders;
        for (; settled < static_cast<size_t>(batch.Committed()); ++settled) {
            const auto& [source, output] = handed[settled];
            outputs_.insert(Absolute(output));
            if (op.keepOriginals || outputs_.count(Absolute(source))) continue;
            if (op.replaceOriginals) {
                if (::rename(output.c_str(), source.c_str()) == 0) folders.insert(FolderOf(source));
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
                made[i] = Enciphered{};
                made[i].skipped = true;
            }
        },
        [&](size_t i) {
            const fs::path& source = paths[i];
            op.currentCount.store(static_cast<int32_t>(i + 1));
            Enciphered done = std::move(made[i]);
            if (done.skipped) return true;
            fs::path output = source;
            output += ".kxp";
            op.currentFile.Set(QString::fromStdString(source.string()));
            if (done.code != filecipher::kOk) {
                settle();
                stopped = FailureResult();
                return false;
            }
            handed.emplace_back(source, output);
            const bool added = batch.Add(std::move(*done.work), output, done.bytes);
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
            if (done.skipped) return true;
            if (done.failed || done.code != filecipher::kOk) {
                // The items before this one are finished as if each had been committed on its own.
                const int32_t r = done.failed ? jobresult::kFailed : FailureResult();
                stopped = CommitDecrypted() ? r : jobresult::kFailed;
                return false;
            }
            decryptedBytes_ += done.bytes;
            decrypted_.push_back(Decrypted{std::move(*done.work), dirs[i], done.name, source});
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
    EncDecOperation& op = *operation;
    std::vector<fs::path> files;
    files.reserve(items.size());
    for (const auto& d : items) files.push_back(d.work.path());
    bool ok = vault::SyncFilesystems(files);
    size_t placedCount = 0;
    std::set<fs::path> folders;
    for (auto& d : items) {
        if (!ok) break;
        const fs::path target = d.dir / d.name;
        fs::path placed = target;
        if (written_.count(target)) {
            // An earlier item of this job made this name: this one goes beside it.
            if (!vault::RenameNoReplace(d.work.path(), d.dir, d.name, placed)) ok = false;
        } else if (::rename(d.work.path().c_str(), target.c_str()) != 0) {
            ok = false;
        }
        if (!ok) break;
        d.work.Keep();
        written_.insert(placed);
        outputs_.insert(Absolute(placed));
        folders.insert(d.dir);
        ++placedCount;
    }
    std::set<fs::path> synced;
    for (const auto& dir : folders) {
        if (vault::SyncFolder(dir))
            synced.insert(dir);
        else
            ok = false;
    }
    // A source goes only once its output is durable in place, and never when it is one of this job's
    // outputs (decrypted over itself, or made by an earlier item).
    for (size_t i = 0; i < placedCount; ++i) {
        const Decrypted& d = items[i];
        if (op.keepOriginals || op.replaceOriginals || !synced.count(d.dir)) continue;
        if (outputs_.count(Absolute(d.source))) continue;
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
    if (ec) return jobresult::kFailed;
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
                unpacked = UnpackFolderFrom(readEnd.get(), bound, *folder, &op.abort, nullptr);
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
    if (rc != filecipher::kOk || !unpacked) return FailureResult();
    if (!op.keepOriginals) fs::remove(source, ec);
    return jobresult::kDone;
}
