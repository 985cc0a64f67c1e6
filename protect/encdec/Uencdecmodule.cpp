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
    written_.clear();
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
        if (!EncryptFolder(op.tree, op.destinationFolder, true)) return Finish(FailureResult());
        return Finish(jobresult::kDone);
    }
    std::vector<fs::path> paths;
    TVirtualFileTree::CollectSourcePaths(op.tree, paths);
    op.totalCount.store(static_cast<int32_t>(paths.size()));
    for (size_t i = 0; i < paths.size(); ++i) {
        const fs::path& source = paths[i];
        op.currentCount.store(static_cast<int32_t>(i + 1));
        if (!Readable(source)) continue;
        fs::path output = source;
        output += ".kxp";
        op.currentFile.Set(QString::fromStdString(source.string()));
        op.percent.store(0);
        const CipherControl control = op.Control();
        if (cipher_->EncryptFile(source, output, &control) != filecipher::kOk) return Finish(FailureResult());
        // The output is complete and on the disk (the cipher syncs before it renames); only now may
        // the source go.
        if (op.keepOriginals) continue;
        if (op.replaceOriginals) {
            if (::rename(output.c_str(), source.c_str()) == 0) vault::SyncFolder(FolderOf(source));
        } else {
            std::error_code ec;
            fs::remove(source, ec);
        }
    }
    Finish(op.abort.load() ? jobresult::kCancelled : jobresult::kDone);
}

bool EncDecModule::EncryptFolder(const TVirtualFileTree* node, const fs::path& folder, bool isRoot) {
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
        if (!EncryptFolder(&child, mirror, false)) return false;
    for (const auto& entry : node->files) {
        op.currentCount.fetch_add(1);
        const auto safe = platform::SafeComponent(platform::ToEightBit(entry.name));
        if (!safe) return false;
        const fs::path output = mirror / (*safe + ".kxp");
        op.currentFile.Set(entry.name);
        op.percent.store(0);
        const CipherControl control = op.Control();
        if (cipher_->EncryptFile(entry.sourcePath, output, &control) != filecipher::kOk) return false;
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
        if (UpperAscii(source.extension().string()) == ".KXF") return Finish(DecryptPacked(source));
        const int32_t r = DecryptItem(source);
        if (r != jobresult::kDone) return Finish(r);
    }
    Finish(jobresult::kDone);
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
    const CipherControl control = op.Control(stored, sizeof stored);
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
    const fs::path target = dir / *name;
    fs::path placed = target;
    if (written_.count(target)) {
        // An earlier item of this job made this name: this one goes beside it.
        if (!vault::RenameNoReplace(work->path(), dir, *name, placed)) return jobresult::kFailed;
    } else if (::rename(work->path().c_str(), target.c_str()) != 0) {
        return jobresult::kFailed;
    }
    work->Keep();
    if (!vault::SyncFolder(dir)) return jobresult::kFailed;
    written_.insert(placed);
    // A source decrypted over itself is the output now.
    const bool sourceIsTarget =
        fs::absolute(source).lexically_normal() == fs::absolute(placed).lexically_normal();
    if (!op.keepOriginals && !op.replaceOriginals && !sourceIsTarget) fs::remove(source, ec);
    return jobresult::kDone;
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
