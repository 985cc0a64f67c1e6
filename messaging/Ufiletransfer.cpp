#include "messaging/Ufiletransfer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "cipher/Zarnithstatic.h"
#include "data/ChatMessages.h"
#include "data/FileChannel.h"
#include "data/FileTransfers.h"
#include "data/Udatamodule.h"
#include "platform/AtomicFile.h"
#include "platform/FileIo.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/RenameNoReplace.h"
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
    const DNA* get() const { return key_ ? &*key_ : nullptr; }

  private:
    std::optional<DNA> key_;
};

// Room between the encryption and the upload: the encryption hands over a chunk at a time and goes
// on with the next meanwhile, so a little is enough. Between the download and the decryption there
// is room for what arrives while the decryption works on a chunk it already has; beside the
// decryption's own room it keeps a receive within the 256 MiB a long job may add.
constexpr size_t kSendFlowBytes = size_t{4} << 20;
constexpr size_t kReceiveFlowBytes = size_t{8} << 20;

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
    std::optional<DNA> key = dm.GetDNA(false, contact, dm.CurrentUser().username, dm.CurrentUser().password);
    if (key && (!dna::HasValidKeyBytes(*key) || !filecipher::DnaUsable(*key))) key.reset();
    return key;
}

bool SendableName(const QString& name) {
    const std::string raw = name.toStdString();
    if (!platform::IsUtf8(raw)) return false;
    const auto safe = platform::SafeComponent(raw);
    if (!safe || *safe != raw) return false;
    // C1 controls (U+0080..U+009F), which the safe reduction lets through.
    return std::none_of(name.begin(), name.end(),
                        [](QChar c) { return c.unicode() >= 0x80 && c.unicode() <= 0x9F; });
}

std::optional<QString> OfferedName(const QString& name) {
    if (platform::SafeComponent(name.toStdString())) return std::nullopt;
    QString cleaned = name;
    for (QChar& c : cleaned)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u'_';
    const auto safe = platform::SafeComponent(cleaned.toStdString());
    if (!safe) return std::nullopt;
    return QString::fromStdString(*safe);
}

std::optional<fs::path> ReceivedFilePath(const fs::path& folder, const QString& name) {
    if (folder.empty()) return std::nullopt;
    return platform::JoinInside(folder, name.toStdString());
}

namespace {

// One encryption and upload under the key the store holds now. keyChanged: the guard's key was
// another by the time the last byte was to go, and the upload was cut short.
SendResult SendUnderCurrentKey(Tdata& dm, FileCipher& cipher, const QString& contact, const fs::path& source,
                               double now, Progress& progress, const KeyGuard& guard, bool& keyChanged) {
    SendResult result;
    const std::string name = source.filename().string();
    const KeyHolder key(dm, contact);
    if (key.get() == nullptr) {
        result.outcome = Outcome::NoKey;
        return result;
    }
    if (progress.cancel.load()) {
        result.outcome = Outcome::Cancelled;
        return result;
    }

    // The cipher keeps a pointer to the numbers and normalises them in place.
    std::array<int32_t, 10> numbers{};
    for (int32_t& n : numbers) n = platform::RandomInt(0, INT32_MAX);
    cipher.SetKey(nullptr, numbers.data(), key.get());
    std::atomic<int32_t> encrypted{0};
    CipherControl control;
    control.progress = &encrypted;
    control.abort = &progress.cancel;

    // The upload starts on a thread of its own once the encrypted length is known, and takes each
    // chunk as the encryption finishes it: no encrypted copy is ever written.
    filechannel::ByteFlow flow(kSendFlowBytes);
    if (!flow.ok()) {
        platform::SecureWipeObject(numbers);
        result.outcome = Outcome::EncryptFailed;
        result.code = filecipher::kInternalError;  // out of memory, as the cipher tells it
        return result;
    }
    std::thread uploader;
    int32_t id = 0;
    bool uploadAsked = false;  // the service was asked for the upload
    bool connecting = false;   // the encryption was ahead and the channel was called
    const auto upload = [&](int64_t length) {
        // The ticket is reserved at once, while the first chunk is being encrypted. The connection is
        // made once the encryption is well ahead (the first chunk is in, not just the header), so
        // that the service never waits long on a connection that carries nothing: till then the
        // encryption is what the user waits for.
        const auto ready = [&] {
            const bool started = flow.WaitForHeadStart([&] { progress.percent = encrypted.load(); });
            if (!started || progress.cancel.load()) return false;
            SetPhase(progress, Phase::Sending);
            connecting = true;
            return true;
        };
        const filechannel::ReadBytes read = [&](uint8_t* dst, int64_t n) { return flow.Read(dst, n); };
        uploadAsked = true;
        try {
            id = dm.Files().SendMsgStream(contact, QString::fromStdString(name), length, read,
                                          &progress.percent, &progress.cancel, flow.Halted(), ready);
        } catch (...) {
            id = filechannel::kUploadFailed;
        }
        // What the upload did not take will never go: the encryption ends at its next hand-over.
        flow.Stop();
    };
    // With a guard, the last byte of the upload is held back until the key has been looked at again,
    // under the lock of key changes; that lock stays held until the service has answered. The service
    // hands the file on once it has every byte, and the contact must be able to read it.
    int64_t total = -1;
    int64_t handed = 0;
    std::unique_lock<std::mutex> keys;
    const auto write = [&](const uint8_t* p, int64_t n) {
        if (!guard.current || total < 0 || n <= 0 || handed + n < total || keys.owns_lock()) {
            handed += n;
            return flow.Write(p, n);
        }
        if (!flow.Write(p, n - 1)) return false;
        if (guard.hold) keys = guard.hold();
        const std::optional<DNA> latest = guard.current();
        keyChanged = latest && dna::ToBytes(*latest) != dna::ToBytes(*key.get());
        if (keyChanged) return false;
        handed += n;
        return flow.Write(p + n - 1, 1);
    };
    const int32_t encryptCode = cipher.EncryptFileToStream(
        source,
        [&](int64_t length) {
            total = length;
            uploader = std::thread(upload, length);
            return true;
        },
        write, &control);
    platform::SecureWipeObject(numbers);
    // A failed encryption stops the upload short of its reserved length: the service keeps nothing.
    if (encryptCode == filecipher::kOk)
        flow.Finish();
    else
        flow.Stop();
    if (uploader.joinable()) uploader.join();
    if (keys.owns_lock()) keys.unlock();

    if (id > 0) {
        progress.percent = 100;
        KXMessage& m = result.message;
        m.sender = dm.CurrentUser().username;
        m.owner = dm.CurrentUser().username;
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
    if (progress.cancel.load()) {
        result.outcome = Outcome::Cancelled;
        result.code = connecting ? filechannel::kCancelled : encryptCode;
        return result;
    }
    // A hand-over refused means the upload had already ended.
    if (uploadAsked && (encryptCode == filecipher::kOk || encryptCode == filecipher::kWriteFailed)) {
        result.outcome = id == filechannel::kNotConnected ? Outcome::NotConnected : Outcome::UploadFailed;
        result.code = id;
        return result;
    }
    const bool unreadable =
        encryptCode == filecipher::kCannotOpenSource || encryptCode == filecipher::kCannotReadInput;
    result.outcome = unreadable ? Outcome::Unreadable : Outcome::EncryptFailed;
    result.code = encryptCode;
    return result;
}

}  // namespace

SendResult SendFile(Tdata& dm, FileCipher& cipher, const QString& contact, const fs::path& source, double now,
                    Progress& progress, const KeyGuard& guard) {
    SendResult result;
    SetPhase(progress, Phase::Encrypting);

    struct stat st {};
    const std::string name = source.filename().string();
    if (name.empty() || ::stat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        result.outcome = Outcome::Unreadable;
        return result;
    }
    // A name the contact could not save as it stands never leaves.
    if (!platform::IsUtf8(name) || !SendableName(QString::fromStdString(name))) {
        result.outcome = Outcome::BadName;
        return result;
    }
    if (!Carried(st.st_size)) {
        result.outcome = Outcome::TooLarge;
        return result;
    }
    // A key that changed during the upload is seen before the last byte goes: the file goes again.
    // A pair that keys itself anew again and again is not followed for ever.
    for (int attempt = 1;; ++attempt) {
        bool keyChanged = false;
        SendResult sent = SendUnderCurrentKey(dm, cipher, contact, source, now, progress, guard, keyChanged);
        if (!keyChanged || attempt == 3 || progress.cancel.load()) return sent;
        SetPhase(progress, Phase::Encrypting);
    }
}

namespace {

// The codes with which the decryption tells that its input stopped coming.
bool InputFailed(int32_t code) {
    return code == filecipher::kCannotOpenInput || code == filecipher::kCannotReadInput ||
           code == filecipher::kTruncated;
}

}  // namespace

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
    if (!fs::is_directory(folder, ec)) {
        result.outcome = Outcome::WriteFailed;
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

    // The download runs on a thread of its own and the decryption takes its bytes as they arrive,
    // from the moment their count is known; only the decryption writes, into a work file beside the
    // target, which takes the target's name (or the next free one) once every byte has come and been
    // deciphered. A file already there is never replaced.
    std::optional<platform::WorkFile> work = platform::WorkFile::Sibling(folder, false);
    if (!work) {
        result.outcome = Outcome::WriteFailed;
        return result;
    }
    using filechannel::DownloadResult;
    filechannel::ByteFlow flow(kReceiveFlowBytes);
    if (!flow.ok()) {
        result.outcome = Outcome::DecryptFailed;
        result.code = filecipher::kInternalError;  // out of memory, as the cipher tells it
        return result;
    }
    std::atomic<int32_t> decrypted{0};
    std::mutex mu;
    std::condition_variable changed;
    std::optional<int64_t> size;
    bool downloadEnded = false;
    bool decryptEnded = false;
    DownloadResult got = DownloadResult::Failed;
    const auto download = [&] {
        filechannel::ByteSink sink;
        sink.begin = [&](int64_t n) {
            std::lock_guard lk(mu);
            size = n;
            changed.notify_all();
            return true;
        };
        sink.write = [&](const uint8_t* p, int64_t n) { return flow.Write(p, n); };
        DownloadResult r = DownloadResult::Failed;
        try {
            r = dm.Files().GetMsgStream(messageId, sink, &progress.percent, &progress.cancel, flow.Halted());
        } catch (...) {
        }
        if (r == DownloadResult::Done)
            flow.Finish();
        else
            flow.Stop();
        std::unique_lock lk(mu);
        got = r;
        downloadEnded = true;
        changed.notify_all();
        if (r != DownloadResult::Done) return;
        // What is left is the decryption's: its share is what the user waits for now.
        SetPhase(progress, Phase::Decrypting);
        while (!decryptEnded) {
            progress.percent = decrypted.load();
            changed.wait_for(lk, std::chrono::milliseconds(30));
        }
    };
    std::thread downloader;
    try {
        downloader = std::thread(download);
    } catch (const std::system_error&) {
        result.outcome = Outcome::DownloadFailed;  // no thread to run it on: nothing was asked of the service
        result.code = static_cast<int32_t>(DownloadResult::Failed);
        return result;
    }

    std::optional<int64_t> known;
    {
        std::unique_lock lk(mu);
        changed.wait(lk, [&] { return size.has_value() || downloadEnded; });
        known = size;
    }
    int32_t code = filecipher::kOk;
    if (known) {
        CipherControl control;
        control.progress = &decrypted;
        control.abort = &progress.cancel;
        control.caller_commits = true;
        code = cipher.DecryptStreamToFile(
            nullptr, *known, [&](uint8_t* p, int64_t n) { return flow.Read(p, n); }, work->path(), key.get(),
            &control);
    }
    {
        std::lock_guard lk(mu);
        decryptEnded = true;
        changed.notify_all();
    }
    // A download still under way has nobody to take its bytes now.
    flow.Stop();
    downloader.join();

    if (got == DownloadResult::Done && code == filecipher::kOk) {
        fs::path placed;
        if (!platform::SyncFile(work->path()) ||
            !platform::RenameNoReplace(work->path(), folder, target->filename().string(), placed)) {
            result.outcome = Outcome::WriteFailed;
            result.code = filecipher::kWriteFailed;
            return result;
        }
        work->Keep();  // it has its name now
        // The new name on the disk too.
        const platform::FileHandle dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.valid()) (void)::fsync(dir.get());
        progress.percent = 100;
        result.outcome = Outcome::Done;
        result.saved = placed;
        return result;
    }
    const bool downloadFailed = got != DownloadResult::Done;
    if (progress.cancel.load()) {
        result.outcome = Outcome::Cancelled;
        result.code = downloadFailed ? static_cast<int32_t>(got) : code;
        return result;
    }
    // The download broke first when the decryption had nothing to read, or saw its input stop.
    if (downloadFailed && (!known || InputFailed(code))) {
        result.outcome = Outcome::DownloadFailed;
        result.code = static_cast<int32_t>(got);
        return result;
    }
    result.code = code;
    result.outcome = code == filecipher::kCannotOpenOutput || code == filecipher::kWriteFailed
                         ? Outcome::WriteFailed
                         : Outcome::DecryptFailed;
    return result;
}

}  // namespace filetransfer
