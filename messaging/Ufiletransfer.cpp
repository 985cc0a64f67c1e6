#include "messaging/Ufiletransfer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string>
#include <system_error>

#include "cipher/Zarnithstatic.h"
#include "data/ChatMessages.h"
#include "data/FileChannel.h"
#include "data/FileTransfers.h"
#include "data/Udatamodule.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SafeName.h"
#include "platform/SecureWipe.h"
#include "platform/TempFiles.h"

namespace fs = std::filesystem;

namespace filetransfer {
namespace {

// A DNA copy that is wiped when it goes.
class KeyHolder {
  public:
    // Initialised straight from the look-up's result, so no other copy is left behind.
    KeyHolder(Tdata& dm, const QString& contact) : key_(ContactDna(dm, contact)) {}
    KeyHolder(const KeyHolder&) = delete;
    KeyHolder& operator=(const KeyHolder&) = delete;
    ~KeyHolder() {
        if (key_) platform::SecureWipeObject(*key_);
    }
    const DNA* get() const { return key_ ? &*key_ : nullptr; }

  private:
    std::optional<DNA> key_;
};

// A folder of its own inside "kxpfiles" for one upload, so that the encrypted copy can carry the
// chosen file's name (the channel reports it to the service) without meeting another send's copy.
// Removed with everything in it.
class WorkFolder {
  public:
    WorkFolder() {
        try {
            std::string pattern = (platform::KxpFilesDir() / "send-XXXXXX").string();
            if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
        } catch (const std::exception&) {
            VLOG_CAUGHT();
        }
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    ~WorkFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    bool ok() const { return !path_.empty(); }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Whether the encrypted copy of a file of this size still fits the channel's 32-bit size count: an
// upper bound of its two layers, each a header and a body.
bool Carried(int64_t size) {
    if (size < 0 || size >= filechannel::kMaxFileBytes) return false;
    const int64_t inner = filecipher::BodyCipherLength(size) + filecipher::kHeaderCapacity;
    return filecipher::BodyCipherLength(inner) + filecipher::kHeaderCapacity <= filechannel::kMaxFileBytes;
}

void SetPhase(Progress& progress, Phase phase) {
    progress.percent = 0;
    progress.phase = static_cast<int>(phase);
}

}  // namespace

int64_t LargestSendableFile() {
    // Carried() holds for every size up to a bound and for none beyond it.
    int64_t low = 0;
    int64_t high = filechannel::kMaxFileBytes;
    while (high - low > 1) {
        const int64_t mid = low + (high - low) / 2;
        (Carried(mid) ? low : high) = mid;
    }
    return low;
}

std::optional<DNA> ContactDna(Tdata& dm, const QString& contact) {
    if (contact.isEmpty()) return std::nullopt;
    std::optional<DNA> key = dm.GetDNA(false, contact, dm.CurrentUser.username, dm.CurrentUser.password);
    if (key && (!dna::HasValidKeyBytes(*key) || !filecipher::DnaUsable(*key))) {
        platform::SecureWipeObject(*key);
        key.reset();
    }
    return key;
}

std::optional<fs::path> ReceivedFilePath(const fs::path& folder, const QString& name) {
    if (folder.empty()) return std::nullopt;
    return platform::JoinInside(folder, name.toStdString());
}

SendResult SendFile(Tdata& dm, FileCipher& cipher, const QString& contact, const fs::path& source, double now,
                    Progress& progress) {
    SendResult result;
    SetPhase(progress, Phase::Encrypting);

    struct stat st {};
    const std::string name = source.filename().string();
    if (name.empty() || ::stat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        result.outcome = Outcome::Unreadable;
        return result;
    }
    if (!Carried(st.st_size)) {
        result.outcome = Outcome::TooLarge;
        return result;
    }
    const KeyHolder key(dm, contact);
    if (key.get() == nullptr) {
        result.outcome = Outcome::NoKey;
        return result;
    }
    if (progress.cancel.load()) {
        result.outcome = Outcome::Cancelled;
        return result;
    }
    const WorkFolder work;
    if (!work.ok()) {
        result.outcome = Outcome::WriteFailed;
        return result;
    }
    const fs::path encrypted = work.path() / name;

    // The cipher keeps a pointer to the numbers and normalises them in place.
    std::array<int32_t, 10> numbers{};
    for (int32_t& n : numbers) n = platform::RandomInt(0, INT32_MAX);
    cipher.SetKey(nullptr, numbers.data(), key.get());
    CipherControl control;
    control.progress = &progress.percent;
    control.abort = &progress.cancel;
    // The copy is private and removed after the upload: written in place, with no sync or rename.
    const int fd = ::open(encrypted.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        result.outcome = Outcome::WriteFailed;
        return result;
    }
    ::close(fd);
    control.caller_commits = true;
    const int32_t encryptCode = cipher.EncryptFile(source, encrypted, &control);
    platform::SecureWipeObject(numbers);
    if (progress.cancel.load()) {
        result.outcome = Outcome::Cancelled;
        result.code = encryptCode;
        return result;
    }
    if (encryptCode != filecipher::kOk) {
        const bool unreadable =
            encryptCode == filecipher::kCannotOpenSource || encryptCode == filecipher::kCannotReadInput;
        result.outcome = unreadable ? Outcome::Unreadable : Outcome::EncryptFailed;
        result.code = encryptCode;
        return result;
    }

    SetPhase(progress, Phase::Sending);
    if (progress.cancel.load()) {
        result.outcome = Outcome::Cancelled;
        return result;
    }
    const int32_t id = dm.Files().SendMsgFile(contact, encrypted, &progress.percent, &progress.cancel);
    if (id <= 0) {
        result.outcome = id == filechannel::kCancelled || progress.cancel.load() ? Outcome::Cancelled
                                                                                 : Outcome::UploadFailed;
        result.code = id;
        return result;
    }
    progress.percent = 100;

    KXMessage& m = result.message;
    m.sender = dm.CurrentUser.username;
    m.owner = dm.CurrentUser.username;
    m.receiver = contact;
    m.content = QString::fromStdString(name);
    m.date = now;
    m.id_message = id;
    m.type = 0;
    m.status = MessageStatus::Sent;
    m.flag = 1;
    m.id_msg = dm.Messages().SaveMessageInDb(m);
    result.outcome = Outcome::Done;
    return result;
}

ReceiveResult ReceiveFile(Tdata& dm, FileCipher& cipher, const QString& contact, int32_t messageId,
                          const QString& name, const fs::path& folder, Progress& progress) {
    ReceiveResult result;
    SetPhase(progress, Phase::Downloading);

    const std::optional<fs::path> target = ReceivedFilePath(folder, name);
    if (!target) {
        result.outcome = Outcome::BadName;
        return result;
    }
    std::error_code ec;
    if (!fs::is_directory(folder, ec) || fs::is_directory(*target, ec)) {
        result.outcome = Outcome::WriteFailed;
        return result;
    }
    const KeyHolder key(dm, contact);
    if (key.get() == nullptr) {
        result.outcome = Outcome::NoKey;
        return result;
    }
    // The download lands in the private folder; only the decryption writes beside the target.
    if (progress.cancel.load()) {
        result.outcome = Outcome::Cancelled;
        return result;
    }
    // Private, removed on every path and read by nothing but the decryption below: written in
    // place, with no sync or rename.
    std::optional<platform::WorkFile> work = platform::WorkFile::CreateOpen({}, "recv-", ".kxp");
    if (!work) {
        result.outcome = Outcome::WriteFailed;
        return result;
    }

    using filechannel::DownloadResult;
    DownloadResult got =
        dm.Files().GetMsgFileInto(work->fd(), messageId, &progress.percent, &progress.cancel);
    if (!work->CloseFd() && got == DownloadResult::Done) got = DownloadResult::Failed;
    if (got != DownloadResult::Done) {
        result.outcome = got == DownloadResult::Cancelled || progress.cancel.load() ? Outcome::Cancelled
                                                                                    : Outcome::DownloadFailed;
        result.code = static_cast<int32_t>(got);
        return result;
    }

    SetPhase(progress, Phase::Decrypting);
    CipherControl control;
    control.progress = &progress.percent;
    control.abort = &progress.cancel;
    const int32_t code = cipher.DecryptFile(nullptr, work->path(), *target, key.get(), &control);
    result.code = code;
    if (code == filecipher::kOk) {
        progress.percent = 100;
        result.outcome = Outcome::Done;
        result.saved = *target;
    } else if (code == filecipher::kDecryptAborted || progress.cancel.load()) {
        result.outcome = Outcome::Cancelled;
    } else if (code == filecipher::kCannotOpenOutput || code == filecipher::kWriteFailed) {
        result.outcome = Outcome::WriteFailed;
    } else {
        result.outcome = Outcome::DecryptFailed;
    }
    return result;
}

}  // namespace filetransfer
