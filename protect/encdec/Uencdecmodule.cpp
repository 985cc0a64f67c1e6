#include "protect/encdec/Uencdecmodule.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/FileIo.h"
#include "platform/Random.h"
#include "platform/SafeName.h"
#include "platform/TempFiles.h"
#include "platform/TextCodec.h"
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

int64_t SizeOf(const fs::path& p) {
    std::error_code ec;
    const auto n = fs::file_size(p, ec);
    return ec ? 0 : static_cast<int64_t>(n);
}

// Encrypts source into a work sibling of output with no sync of its own, and hands it to the batch,
// which syncs many at once before renaming them. False when the output could not be made.
bool EncryptIntoBatch(FileCipher& cipher, EncDecOperation& op, const fs::path& source, const fs::path& output,
                      vault::BatchCommit& batch, bool& commitFailed) {
    auto work = vault::BatchCommit::Sibling(output);
    if (!work) return false;
    CipherControl control = op.Control();
    control.caller_commits = true;
    if (cipher.EncryptFile(source, work->path(), &control) != filecipher::kOk) return false;
    const int64_t bytes = SizeOf(work->path());
    if (!batch.Add(std::move(*work), output, bytes)) commitFailed = true;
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
    if (worker_.joinable()) worker_.join();
}

void EncDecModule::Do() {
    if (!operation) return;
    Wait();
    worker_ = std::thread([this] {
        try {
            if (operation->mode == 0)
                Encrypt();
            else
                Decrypt();
        } catch (...) {
            Finish(jobresult::kFailed);
        }
        // A step that ended without its outcome still ends the job.
        if (!operation->done.load()) Finish(jobresult::kFailed);
    });
}

void EncDecModule::Finish(int32_t r) {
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
    const auto answer = askSavePath_ ? askSavePath_() : std::nullopt;
    if (!answer || answer->empty()) return Finish(jobresult::kCancelled);
    outputPath = *answer;
    auto packed = platform::WorkFile::Create(platform::KxpFilesDir(), "pack-", ".tmp");
    if (!packed) return Finish(jobresult::kFailed);
    if (!PackFolder(packed->path(), op.tree, &op.currentFile, &op.abort, &op.percent, total))
        return Finish(FailureResult());
    op.percent.store(0);
    op.title.Set(QStringLiteral(":encrypting:"));
    op.currentFile.Set(QString::fromStdString(outputPath.filename().string()));
    // The cipher writes beside the chosen file and replaces it only with a complete output.
    const CipherControl control = op.Control();
    const int32_t rc = cipher_->EncryptFile(packed->path(), outputPath, &control);
    Finish(rc == filecipher::kOk ? jobresult::kDone : FailureResult());
}

void EncDecModule::IndEncrypt() {
    EncDecOperation& op = *operation;
    op.title.Set(QStringLiteral(":encrypting:"));
    op.currentCount.store(0);
    op.showCounts.store(true);
    if (!op.destinationFolder.empty()) {
        op.totalCount.store(static_cast<int32_t>(TVirtualFileTree::CountFiles(op.tree)));
        vault::BatchCommit batch(kBatchFiles, kBatchBytes);
        const bool ok = EncryptFolder(op.tree, op.destinationFolder, true, batch);
        // Whatever was complete is committed either way, as it would have been one by one.
        const bool committed = batch.Flush();
        if (!ok) return Finish(FailureResult());
        return Finish(committed ? jobresult::kDone : jobresult::kFailed);
    }
    std::vector<fs::path> paths;
    TVirtualFileTree::CollectSourcePaths(op.tree, paths);
    op.totalCount.store(static_cast<int32_t>(paths.size()));
    vault::BatchCommit batch(kBatchFiles, kBatchBytes);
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
    for (size_t i = 0; i < paths.size(); ++i) {
        const fs::path& source = paths[i];
        op.currentCount.store(static_cast<int32_t>(i + 1));
        if (!Readable(source)) continue;
        fs::path output = source;
        output += ".kxp";
        op.currentFile.Set(QString::fromStdString(source.string()));
        op.percent.store(0);
        handed.emplace_back(source, output);
        bool commitFailed = false;
        if (!EncryptIntoBatch(*cipher_, op, source, output, batch, commitFailed)) {
            if (!commitFailed) handed.pop_back();
            settle();
            return stop(commitFailed ? jobresult::kFailed : FailureResult());
        }
        settle();
    }
    stop(op.abort.load() ? jobresult::kCancelled : jobresult::kDone);
}

bool EncDecModule::EncryptFolder(const TVirtualFileTree* node, const fs::path& folder, bool isRoot,
                                 vault::BatchCommit& batch) {
    if (!node) return true;
    EncDecOperation& op = *operation;
    fs::path mirror = folder;
    if (!isRoot) {
        const auto joined = platform::JoinInside(folder, platform::ToEightBit(node->name));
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
        const auto safe = platform::SafeComponent(platform::ToEightBit(entry.name));
        if (!safe) return false;
        const fs::path output = mirror / (*safe + ".kxp");
        op.currentFile.Set(entry.name);
        op.percent.store(0);
        bool commitFailed = false;
        if (!EncryptIntoBatch(*cipher_, op, entry.sourcePath, output, batch, commitFailed)) return false;
    }
    return true;
}

void EncDecModule::Decrypt() {
    EncDecOperation& op = *operation;
    std::vector<fs::path> paths;
    TVirtualFileTree::CollectSourcePaths(op.tree, paths);
    op.totalCount.store(static_cast<int32_t>(paths.size()));
    for (size_t i = 0; i < paths.size(); ++i) {
        const fs::path& source = paths[i];
        op.title.Set(QStringLiteral(":decrypting:"));
        op.currentCount.store(static_cast<int32_t>(i + 1));
        op.currentFile.Set(QString::fromStdString(source.string()));
        op.showCounts.store(true);
        if (!Readable(source)) continue;
        if (UpperAscii(source.extension().string()) == ".KXF") {
            if (!CommitDecrypted()) return Finish(jobresult::kFailed);
            return Finish(DecryptPacked(source));
        }
        const int32_t r = DecryptItem(source);
        if (r != jobresult::kDone) {
            // The items before this one are finished as if each had been committed on its own.
            const bool ok = CommitDecrypted();
            return Finish(ok ? r : jobresult::kFailed);
        }
    }
    Finish(CommitDecrypted() ? jobresult::kDone : jobresult::kFailed);
}

int32_t EncDecModule::DecryptItem(const fs::path& source) {
    EncDecOperation& op = *operation;
    const fs::path dir = op.destinationFolder.empty() ? FolderOf(source) : op.destinationFolder;
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Decrypted beside its target, so that putting it in place is a rename on one filesystem.
    auto work = vault::BatchCommit::Sibling(dir / "x");
    if (!work) return jobresult::kFailed;
    char stored[1024] = {};
    CipherControl control = op.Control(stored, sizeof stored);
    // Synced with the rest of its batch, not on its own.
    control.caller_commits = true;
    op.title.Set(QStringLiteral(":decrypting:"));
    op.percent.store(0);
    if (cipher_->DecryptFile(nullptr, source, work->path(), &op.dna, &control) != filecipher::kOk)
        return FailureResult();
    auto name = platform::SafeComponent(stored);
    if (!name) {
        // A recorded name that cannot be used: the source's own name without ".kxp".
        fs::path fallback = source.filename();
        if (UpperAscii(fallback.extension().string()) == ".KXP") fallback.replace_extension();
        name = platform::SafeComponent(fallback.string());
        if (!name) return jobresult::kFailed;
    }
    decryptedBytes_ += SizeOf(work->path());
    decrypted_.push_back(Decrypted{std::move(*work), dir, *name, source});
    if (decrypted_.size() >= kBatchFiles || decryptedBytes_ >= kBatchBytes)
        if (!CommitDecrypted()) return jobresult::kFailed;
    return jobresult::kDone;
}

bool EncDecModule::CommitDecrypted() {
    if (decrypted_.empty()) return true;
    EncDecOperation& op = *operation;
    std::vector<fs::path> files;
    files.reserve(decrypted_.size());
    for (const auto& d : decrypted_) files.push_back(d.work.path());
    bool ok = vault::SyncFilesystems(files);
    size_t placedCount = 0;
    std::set<fs::path> folders;
    for (auto& d : decrypted_) {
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
        const Decrypted& d = decrypted_[i];
        if (op.keepOriginals || op.replaceOriginals || !synced.count(d.dir)) continue;
        if (outputs_.count(Absolute(d.source))) continue;
        std::error_code ec;
        fs::remove(d.source, ec);
    }
    decrypted_.clear();  // work siblings not renamed are removed here
    decryptedBytes_ = 0;
    return ok;
}

int32_t EncDecModule::DecryptPacked(const fs::path& source) {
    EncDecOperation& op = *operation;
    const auto folder = askFolder_ ? askFolder_() : std::nullopt;
    if (!folder || folder->empty()) return jobresult::kCancelled;
    auto packed = platform::WorkFile::Create(platform::KxpFilesDir(), "unpack-", ".tmp");
    if (!packed) return jobresult::kFailed;
    char stored[1024] = {};
    const CipherControl control = op.Control(stored, sizeof stored);
    op.percent.store(0);
    if (cipher_->DecryptFile(nullptr, source, packed->path(), &op.dna, &control) != filecipher::kOk)
        return FailureResult();
    op.title.Set(QStringLiteral(":decompressing:"));
    if (!UnpackFolder(packed->path(), *folder, &op.abort, &op.percent)) return FailureResult();
    if (!op.keepOriginals) {
        std::error_code ec;
        fs::remove(source, ec);
    }
    return jobresult::kDone;
}
