#include "protect/vault/VirtualUnit.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>

#include "cipher/Zarnithstatic.h"
#include "platform/AtomicFile.h"
#include "platform/FileIo.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SafeName.h"
#include "platform/SecureWipe.h"
#include "platform/TempFiles.h"
#include "platform/TextCodec.h"
#include "protect/vault/BatchCommit.h"
#include "protect/vault/UnitFile.h"
#include "protect/vault/UnitJournal.h"

namespace fs = std::filesystem;
using vault::ReadLe32;
using vault::ReadLe64;
using vault::UnitFile;
using vault::WriteJournal;
using vault::WriteLe;

namespace {

constexpr size_t kCopyChunk = size_t{4} << 20;
constexpr int64_t kReserveBlock = 100000000;
// Largest stored directory a reader accepts (a real one is far smaller).
constexpr int64_t kMaxDirectoryRead = 10 * vault::kDirectoryRegion;

bool Step(int step) {
    return !vault::g_saveStepHook || vault::g_saveStepHook(step);
}

void KeyCipher(FileCipher& cipher, int32_t (&numbers)[10], const char* password, const DNA& key) {
    for (auto& n : numbers) n = platform::RandomInt(1, INT32_MAX);
    cipher.SetKey(password, numbers, &key);
}

// The password as the engines take it; wiped when it goes.
class EightBit {
  public:
    explicit EightBit(const QString& text) : s_(platform::ToEightBit(text)) {}
    ~EightBit() { platform::SecureWipe(s_.data(), s_.size()); }
    EightBit(const EightBit&) = delete;
    EightBit& operator=(const EightBit&) = delete;
    const char* c_str() const { return s_.c_str(); }

  private:
    std::string s_;
};

// Copies n bytes from (in, inOff) to (out, outOff) through buf; polls cancel and reports percent.
enum class CopyResult { kOk, kFailed, kReadFailed, kCancelled };
CopyResult CopyRange(int in, int64_t inOff, int out, int64_t outOff, int64_t n, std::vector<uint8_t>& buf,
                     std::atomic<int32_t>* percent, const std::atomic<bool>* cancel) {
    // No larger than the copy: a small entry does not pay for clearing a whole chunk.
    const size_t want = static_cast<size_t>(std::clamp<int64_t>(n, 1, static_cast<int64_t>(kCopyChunk)));
    if (buf.size() < want) buf.resize(want);
    int64_t done = 0;
    while (done < n) {
        if (cancel && cancel->load(std::memory_order_relaxed)) return CopyResult::kCancelled;
        const size_t k = static_cast<size_t>(std::min<int64_t>(n - done, kCopyChunk));
        if (platform::ReadFullAt(in, inOff + done, buf.data(), k) != static_cast<int64_t>(k))
            return CopyResult::kReadFailed;
        const uint8_t* p = buf.data();
        size_t left = k;
        int64_t at = outOff + done;
        while (left > 0) {
            const ssize_t w = ::pwrite(out, p, left, at);
            if (w < 0 && errno == EINTR) continue;
            if (w == 0) errno = ENOSPC;  // nothing written and no reason given
            if (w <= 0) return CopyResult::kFailed;
            p += w;
            at += w;
            left -= static_cast<size_t>(w);
        }
        done += static_cast<int64_t>(k);
        if (percent && n > 0) percent->store(static_cast<int32_t>(done * 100 / n));
    }
    return CopyResult::kOk;
}

// Reserves length bytes from offset, reporting the percent before each block of 100,000,000.
bool Reserve(int fd, int64_t size, std::atomic<int32_t>* progress) {
    std::vector<uint8_t> zeros;
    int64_t remaining = size, at = 0;
    while (remaining > 0) {
        const int64_t block = std::min(remaining, kReserveBlock);
        remaining -= block;
        if (progress) progress->store(static_cast<int32_t>(100 - remaining * 100 / size));
        if (::fallocate(fd, 0, at, block) != 0) {
            if (errno != EOPNOTSUPP) return false;
            zeros.assign(kCopyChunk, 0);
            for (int64_t w = 0; w < block;) {
                const size_t k = static_cast<size_t>(std::min<int64_t>(block - w, kCopyChunk));
                if (::pwrite(fd, zeros.data(), k, at + w) != static_cast<ssize_t>(k)) return false;
                w += static_cast<int64_t>(k);
            }
        }
        at += block;
    }
    return true;
}

QString NameFromHeader(const uint8_t* field) {
    QString s;
    for (int i = 0; i + 1 < vault::kNameField; i += 2) {
        const char16_t u = static_cast<char16_t>(field[i] | (field[i + 1] << 8));
        if (u == 0) break;
        s.append(QChar(u));
    }
    return s;
}

std::string DigestFromHeader(const uint8_t* header) {
    const char* p = reinterpret_cast<const char*>(header + vault::kDigestOffset);
    return std::string(p, strnlen(p, vault::kDigestField));
}

int64_t MaxStoredEnd(TVirtualFileTree& root, int64_t dataOffset) {
    std::vector<TVirtualFile*> all;
    TVirtualFileTree::GetAllFiles(&root, all);
    int64_t end = dataOffset;
    for (const auto* e : all)
        if (e->state == 0) end = std::max(end, e->offset + e->size);
    return end;
}

bool EnsureRealFolder(const fs::path& dir) {
    std::error_code ec;
    const auto st = fs::symlink_status(dir, ec);
    if (!ec && fs::exists(st)) return fs::is_directory(st);
    fs::create_directories(dir, ec);
    return !ec && fs::is_directory(fs::symlink_status(dir, ec));
}

// Whether the directory of root, every entry stored, could be made and would fit its region.
bool DirectoryWouldFit(const TVirtualFileTree& root) {
    TVirtualFileTree probe = root;
    std::vector<TVirtualFile*> all;
    TVirtualFileTree::GetAllFiles(&probe, all);
    for (auto* e : all) e->state = 0;
    std::vector<uint8_t> bytes;
    vault::EncodeReport report;
    return vault::EncodeDirectory(probe, bytes, report) &&
           static_cast<int64_t>(bytes.size()) <= vault::kMaxStoredDirectory;
}

// Entries the unit did not take in (new ones) leave the tree; folders stay where they are.
void DropNewEntries(TVirtualFileTree& folder) {
    for (auto& child : folder.folders) DropNewEntries(child);
    std::erase_if(folder.files, [](const TVirtualFile& f) { return f.state != 0; });
}

// Why a write to the unit failed: what errno says, or, where it says nothing of its own, a disk
// with less room left than the write needed.
vault::UnitError WriteError(int err, const fs::path& unit, int64_t needed) {
    const vault::UnitError e = vault::ErrorFromErrno(err);
    if (e != vault::UnitError::kIo) return e;
    std::error_code ec;
    const auto space = fs::space(unit.parent_path().empty() ? fs::path(".") : unit.parent_path(), ec);
    if (!ec && static_cast<int64_t>(std::min<uintmax_t>(space.available, INT64_MAX)) < needed)
        return vault::UnitError::kNoSpace;
    return e;
}

// The private work folder, or empty when it cannot be had (reported where a work file is needed).
fs::path WorkFolder() {
    try {
        return platform::KxpFilesDir();
    } catch (const std::exception&) {
        VLOG_CAUGHT();
        return {};
    }
}

}  // namespace

TVirtualUnit::TVirtualUnit() = default;

TVirtualUnit::TVirtualUnit(const fs::path& unitPath, const QString& unitPassword, const DNA* key) {
    tempFolder = WorkFolder();
    ready = OpenUnitFile(unitPath, unitPassword, key);
}

TVirtualUnit::TVirtualUnit(const fs::path& unitPath, const QString& unitName, bool reserve, int64_t size,
                           const QString& unitPassword, const DNA* key, std::atomic<int32_t>* progress) {
    tempFolder = WorkFolder();
    ready = CreateUnitFile(unitPath, unitName, reserve, size, unitPassword, key, progress);
    used = 0;
}

TVirtualUnit::~TVirtualUnit() {
    platform::SecureWipeObject(header);
}

bool TVirtualUnit::CreateUnitFile(const fs::path& unitPath, const QString& unitName, bool reserve,
                                  int64_t size, const QString& unitPassword, const DNA* key,
                                  std::atomic<int32_t>* progress) {
    mode = key ? (unitPassword.isEmpty() ? 1 : (modeThree ? 3 : 2)) : 0;
    dna = key ? *key : dna::Zero();
    capacity = size;
    password = unitPassword;
    path = unitPath;
    name = unitName;
    if ((reserve && size == 0) || size < 0) return false;

    header.fill(0);
    WriteLe(header.data(), static_cast<uint64_t>(size), 8);
    {
        std::vector<uint8_t> utf16;
        for (const QChar c : unitName) {
            utf16.push_back(static_cast<uint8_t>(c.unicode()));
            utf16.push_back(static_cast<uint8_t>(c.unicode() >> 8));
        }
        utf16.push_back(0);
        utf16.push_back(0);
        std::memcpy(header.data() + 8, utf16.data(), std::min<size_t>(utf16.size(), vault::kNameBytes));
    }
    const std::string digest = vault::PasswordDigest(unitPassword);
    std::memcpy(header.data() + vault::kDigestOffset, digest.data(),
                std::min<size_t>(digest.size(), vault::kDigestField));

    // The header region: the header itself, or its length and encrypted image.
    std::vector<uint8_t> region;
    if (mode == 0) {
        region.assign(header.begin(), header.end());
    } else {
        FileCipher cipher;
        int32_t numbers[10];
        KeyCipher(cipher, numbers, nullptr, dna);
        std::vector<uint8_t> image;
        if (cipher.EncryptMemory(header, "hdrtmp.data", image, nullptr) != filecipher::kOk) return false;
        region.resize(4);
        WriteLe(region.data(), image.size(), 4);
        region.insert(region.end(), image.begin(), image.end());
    }
    const int64_t regionStart = 4 + static_cast<int64_t>(region.size());

    // Built beside the path and renamed over it only when whole: an older file there stays until then.
    platform::AtomicOutput out(unitPath);
    if (!out.ok()) return false;
    UnitFile file;
    if (!file.Adopt(out.fd())) return false;
    if (reserve && !Reserve(file.get(), size, progress)) return false;
    uint8_t word[4];
    WriteLe(word, static_cast<uint32_t>(mode), 4);
    if (!file.WriteAt(0, word, 4) || !file.WriteAt(4, region.data(), region.size())) return false;
    WriteLe(word, 0, 4);
    if (!file.WriteAt(regionStart, word, 4)) return false;
    const int64_t end = regionStart + vault::kDirectoryRegion;
    if (file.Size() < end && ::fallocate(file.get(), 0, regionStart, vault::kDirectoryRegion) != 0 &&
        ::ftruncate(file.get(), end) != 0)
        return false;
    // The file renamed into place is this one: the identity later operations check for.
    uint64_t device = 0, inode = 0;
    if (!file.Identity(device, inode)) return false;
    if (!file.Close() || !out.Commit()) return false;

    device_ = device;
    inode_ = inode;
    {
        std::vector<uint8_t> head(4);
        WriteLe(head.data(), static_cast<uint32_t>(mode), 4);
        head.insert(head.end(), region.begin(), region.end());
        headDigest_ = vault::Sha256(head.data(), head.size());
        const uint8_t none[4] = {};
        dirDigest_ = vault::Sha256(none, sizeof none);
    }
    regionStart_ = regionStart;
    dataOffset = regionStart + vault::kDirectoryRegion;
    dataEnd = dataOffset;
    savedEnd_ = dataOffset;
    root = TVirtualFileTree();
    treeCopy = root;
    used = 0;
    return true;
}

bool TVirtualUnit::OpenUnitFile(const fs::path& unitPath, const QString& unitPassword, const DNA* key) {
    journalFound = vault::JournalFound::kNone;
    error = vault::UnitError::kNone;
    const auto fail = [this](vault::UnitError why) {
        error = why;
        return false;
    };
    using vault::UnitError;
    UnitFile file;
    if (!file.Open(unitPath, true)) return fail(vault::ErrorFromErrno(file.error()));
    const int64_t size = file.Size();
    uint8_t word[8];
    if (size < 8) return fail(UnitError::kNotAUnit);
    if (!file.ReadAt(0, word, 4)) return fail(vault::ErrorFromErrno(file.error()));
    const int32_t m = ReadLe32(word);
    if (m < 0 || m > 3) return fail(UnitError::kNotAUnit);

    std::array<uint8_t, vault::kHeaderSize> plainHeader{};
    int64_t regionStart = 0;
    if (m == 0) {
        if (!file.ReadAt(4, plainHeader.data(), plainHeader.size())) return fail(UnitError::kDamaged);
        regionStart = 4 + vault::kHeaderSize;
    } else {
        if (!key) return fail(UnitError::kNotThisUser);
        if (!file.ReadAt(4, word, 4)) return fail(UnitError::kDamaged);
        const int64_t n = ReadLe32(word);
        if (n <= 0 || n > vault::kMaxHeaderImage || n > size - 8) return fail(UnitError::kDamaged);
        std::vector<uint8_t> image(static_cast<size_t>(n));
        if (!file.ReadAt(8, image.data(), image.size())) return fail(vault::ErrorFromErrno(file.error()));
        FileCipher cipher;
        std::vector<uint8_t> plain;
        const int32_t rc = cipher.DecryptMemory(nullptr, image, plain, key, nullptr);
        if (rc != filecipher::kOk)
            return fail(rc == filecipher::kBadDna ? UnitError::kNotThisUser : UnitError::kDamaged);
        std::memcpy(plainHeader.data(), plain.data(), std::min(plain.size(), plainHeader.size()));
        platform::SecureWipe(plain);
        regionStart = 8 + n;
    }
    if ((m == 2 || m == 3) && DigestFromHeader(plainHeader.data()) != vault::PasswordDigest(unitPassword))
        return fail(UnitError::kNotThisUser);

    // A save that was cut short is finished before the directory is read.
    if (!ReplayJournal(file, unitPath, regionStart, journalFound)) return fail(UnitError::kIo);

    if (size < regionStart + 4 || !file.ReadAt(regionStart, word, 4)) return fail(UnitError::kDamaged);
    const int64_t length = ReadLe32(word);
    if (length < 0 || length > kMaxDirectoryRead || length > size - regionStart - 4)
        return fail(UnitError::kDamaged);
    TVirtualFileTree read;
    int64_t offset = regionStart + vault::kDirectoryRegion;
    if (length > 0) {
        const int64_t r =
            (length + vault::kDirectoryRegion - 1) / vault::kDirectoryRegion * vault::kDirectoryRegion;
        offset = regionStart + r;
        std::vector<uint8_t> stored(static_cast<size_t>(length));
        if (!file.ReadAt(regionStart + 4, stored.data(), stored.size()))
            return fail(vault::ErrorFromErrno(file.error()));
        std::vector<uint8_t> plain;
        if (m == 0) {
            plain.swap(stored);
        } else {
            const EightBit pw(unitPassword);
            FileCipher cipher;
            if (cipher.DecryptMemory(m >= 2 ? pw.c_str() : nullptr, stored, plain, key, nullptr) !=
                filecipher::kOk)
                return fail(UnitError::kDamaged);
        }
        const bool ok = vault::DecodeDirectory(plain, read, offset, size);
        platform::SecureWipe(plain);
        if (!ok) return fail(UnitError::kDamaged);
    }
    uint64_t device = 0, inode = 0;
    QByteArray head = file.Digest(0, regionStart), directory = file.Digest(regionStart, 4 + length);
    if (!file.Identity(device, inode) || head.isEmpty() || directory.isEmpty()) return fail(UnitError::kIo);

    mode = m;
    header.fill(0);
    capacity = ReadLe64(plainHeader.data());
    name = NameFromHeader(plainHeader.data() + 8);
    platform::SecureWipeObject(plainHeader);
    path = unitPath;
    password = unitPassword;
    dna = (m != 0 && key) ? *key : dna::Zero();
    root = std::move(read);
    regionStart_ = regionStart;
    device_ = device;
    inode_ = inode;
    headDigest_ = std::move(head);
    dirDigest_ = std::move(directory);
    dataOffset = offset;
    Recount();
    savedEnd_ = dataEnd;
    treeCopy = root;
    return true;
}

void TVirtualUnit::Recount() {
    std::vector<TVirtualFile*> all;
    TVirtualFileTree::GetAllFiles(&root, all);
    used = 0;
    for (const auto* e : all)
        if (e->state == 0) used += e->size;
    dataEnd = MaxStoredEnd(root, dataOffset);
}

bool TVirtualUnit::OpenOwnFile(UnitFile& file, bool writable, bool forWrite) {
    if (!file.Open(path, writable)) {
        error = vault::ErrorFromErrno(file.error());
        return false;
    }
    uint64_t device = 0, inode = 0;
    bool same = file.Identity(device, inode) && device == device_ && inode == inode_ && regionStart_ > 0 &&
                !headDigest_.isEmpty() && file.Digest(0, regionStart_) == headDigest_;
    // Before a write, the directory too: one written by someone else since would be lost under this
    // record's.
    if (same && forWrite && !dirDigest_.isEmpty()) {
        uint8_t word[4];
        const int64_t length = file.ReadAt(regionStart_, word, 4) ? ReadLe32(word) : -1;
        same = length >= 0 && length <= vault::kMaxStoredDirectory &&
               file.Digest(regionStart_, 4 + length) == dirDigest_;
    }
    if (!same) {
        file.Close();
        error = vault::UnitError::kReplaced;
        return false;
    }
    return true;
}

void TVirtualUnit::KeepWhatTheUnitHolds(bool journaled) {
    if (journaled) {
        DropNewEntries(root);
        treeCopy = root;
    } else {
        root = treeCopy;
    }
    Recount();
}

bool TVirtualUnit::SaveTreeOn(const UnitFile& file, vault::EncodeReport& report, bool* journaled) {
    error = vault::UnitError::kIo;
    if (!Step(0)) return false;
    std::vector<uint8_t> plain;
    if (!vault::EncodeDirectory(root, plain, report)) {
        error = vault::UnitError::kDirectoryFull;
        return false;
    }
    std::vector<uint8_t> stored;
    if (mode == 0) {
        stored.swap(plain);
    } else {
        const EightBit pw(password);
        FileCipher cipher;
        int32_t numbers[10];
        KeyCipher(cipher, numbers, mode >= 2 ? pw.c_str() : nullptr, dna);
        const int32_t rc = cipher.EncryptMemory(plain, "dirtmp.tmp", stored, nullptr);
        platform::SecureWipe(plain);
        if (rc != filecipher::kOk) return false;
    }
    // The directory must stay inside its region: the data area begins right after it.
    if (static_cast<int64_t>(stored.size()) > vault::kMaxStoredDirectory) {
        error = vault::UnitError::kDirectoryFull;
        return false;
    }
    std::vector<uint8_t> payload(4 + stored.size());
    WriteLe(payload.data(), stored.size(), 4);
    if (!stored.empty()) std::memcpy(payload.data() + 4, stored.data(), stored.size());

    // A journal this save may not replace (another unit's, or one an open left alone) stops it.
    if (!JournalPlaceFree(file, path, regionStart_)) {
        journalFound = vault::JournalFound::kLeftAlone;
        error = vault::UnitError::kJournalLeft;
        return false;
    }
    const auto journal = JournalBytes(file, regionStart_, payload);
    if (!journal) return false;
    errno = 0;
    if (!WriteJournal(path, *journal)) {
        error = WriteError(errno, path, static_cast<int64_t>(journal->size()));
        return false;
    }
    if (journaled) *journaled = true;
    // From here the region may hold part of the new directory until the save ends.
    dirDigest_.clear();
    if (!Step(2)) return false;
    const size_t half = payload.size() / 2;
    if (!file.WriteAt(regionStart_, payload.data(), half)) {
        error = vault::ErrorFromErrno(file.error());
        return false;
    }
    if (!Step(3)) return false;
    if (!file.WriteAt(regionStart_ + static_cast<int64_t>(half), payload.data() + half,
                      payload.size() - half) ||
        !file.Sync()) {
        error = vault::ErrorFromErrno(file.error());
        return false;
    }
    dirDigest_ = vault::Sha256(payload.data(), payload.size());
    if (!Step(4)) return false;
    std::error_code ec;
    fs::remove(vault::JournalPath(path), ec);
    vault::SyncFolder(path.parent_path().empty() ? fs::path(".") : path.parent_path());
    if (!Step(5)) return false;
    savedEnd_ = MaxStoredEnd(root, dataOffset);
    error = vault::UnitError::kNone;
    return true;
}

bool TVirtualUnit::SaveTree(vault::EncodeReport* report) {
    vault::EncodeReport local;
    UnitFile file;
    if (!OpenOwnFile(file, true, true)) return false;
    if (!SaveTreeOn(file, report ? *report : local)) return false;
    treeCopy = root;
    DropNewEntries(treeCopy);
    return true;
}

void TVirtualUnit::UpdateUnit(EncDecOperation* op) {
    if (!op) return;
    error = vault::UnitError::kNone;
    notAdded.clear();
    bool journaled = false;
    // Whatever the outcome, the tree is left holding what the unit holds.
    const auto finish = [this, op, &journaled](int32_t r) {
        if (r == jobresult::kDone) {
            DropNewEntries(root);
            treeCopy = root;
            Recount();
        } else {
            KeepWhatTheUnitHolds(journaled);
        }
        op->result.store(r);
        op->done.store(true);
    };
    const auto fail = [this, &finish](vault::UnitError why) {
        error = why;
        finish(jobresult::kFailed);
    };
    try {
        op->failures.store(0);
        std::vector<TVirtualFile*> all;
        TVirtualFileTree::GetAllFiles(&root, all);
        op->title.Set(QStringLiteral(":hint_insert_files_vu:"));
        op->refused.Set(QString());
        // What the directory cannot hold as it stands is refused before a byte is written: a name is
        // never cut or changed on the way in.
        if (const auto entry = vault::UnstorableEntry(root)) {
            op->refused.Set(*entry);
            return fail(vault::UnitError::kDirectoryFull);
        }
        // Never a byte into a file that is not the unit this record was read from.
        UnitFile file;
        if (!OpenOwnFile(file, true, true)) return fail(error);
        // Nothing is written while a journal lies where this fill's save would put its own.
        if (!JournalPlaceFree(file, path, regionStart_)) {
            journalFound = vault::JournalFound::kLeftAlone;
            return fail(vault::UnitError::kJournalLeft);
        }
        vault::EncodeReport report;
        if (all.empty()) {
            dataEnd = dataOffset;
            if (SaveTreeOn(file, report, &journaled)) return finish(jobresult::kDone);
            return fail(error);
        }
        // Refused before any byte is written when the directory could not be made or could not fit
        // even in plain form.
        if (!DirectoryWouldFit(root)) return fail(vault::UnitError::kDirectoryFull);
        // A fill that stops before its directory is saved gives back the space it took: the unit is
        // cut to its size before the job (never below what a directory points at). Not once the new
        // directory's journal is in place: that directory, which points at the new bytes, is what
        // the next open finds.
        const int64_t startSize = file.Size();
        const auto giveBack = [&](int32_t r, vault::UnitError why) {
            std::error_code ec;
            if (!journaled && !fs::exists(vault::JournalPath(path), ec) && !ec) {
                dataEnd = MaxStoredEnd(treeCopy, dataOffset);
                const int64_t keep = std::max({startSize, savedEnd_, dataEnd});
                if (keep >= 0 && file.Size() > keep) (void)::ftruncate(file.get(), keep);
            }
            error = why;
            finish(r);
        };
        // New bytes go after everything the saved directory or this record still points at, so that
        // a crash before the next save leaves the saved directory's files intact.
        dataEnd = std::max(MaxStoredEnd(root, dataOffset), savedEnd_);
        op->title.Set(QStringLiteral(":encrypting:"));
        op->showCounts.store(true);
        // The count is of the files this fill takes in: those stored already are passed over.
        op->totalCount.store(static_cast<int32_t>(
            std::count_if(all.begin(), all.end(), [](const TVirtualFile* e) { return e->state != 0; })));
        op->currentCount.store(0);

        // Gone before the directory is saved: its key tables and chunk buffers are then free for the
        // directory's own cipher instead of adding to the job's peak.
        auto cipher = std::make_unique<FileCipher>();
        int32_t numbers[10];
        const EightBit pw(password);
        if (mode == 1 || mode == 2) KeyCipher(*cipher, numbers, mode == 2 ? pw.c_str() : nullptr, dna);
        // Sized by the first copy, never in the modes that encrypt.
        std::vector<uint8_t> buffer;
        const auto cancelled = vault::UnitError::kNone;
        for (auto* e : all) {
            if (op->abort.load()) return giveBack(jobresult::kCancelled, cancelled);
            if (e->state == 0) continue;
            op->currentFile.Set(e->name);
            op->currentCount.fetch_add(1);
            platform::FileHandle src(platform::OpenByMode(e->sourcePath, "rb"));
            const int64_t srcSize = src.valid() ? platform::FileSize(src.get()) : -1;
            if (srcSize < 0 || !fs::is_regular_file(e->sourcePath)) {
                notAdded.push_back(e->sourcePath);
                continue;
            }
            op->percent.store(0);
            int64_t storedSize = 0;
            CopyResult copied = CopyResult::kOk;
            errno = 0;
            if (mode == 0 || mode == 3) {
                storedSize = srcSize;
                copied =
                    CopyRange(src.get(), 0, file.get(), dataEnd, srcSize, buffer, &op->percent, &op->abort);
            } else {
                src.reset();
                // Encrypted straight into the data area: what a failure leaves there lies past every
                // stored file and is overwritten by the next addition.
                const CipherControl control = op->Control();
                const int32_t rc =
                    cipher->EncryptFileInto(e->sourcePath, file.get(), dataEnd, &control, &storedSize);
                if (rc == filecipher::kCannotOpenSource || rc == filecipher::kCannotReadInput)
                    copied = CopyResult::kReadFailed;
                else if (rc != filecipher::kOk)
                    copied = op->abort.load() ? CopyResult::kCancelled : CopyResult::kFailed;
            }
            if (copied == CopyResult::kCancelled) return giveBack(jobresult::kCancelled, cancelled);
            if (copied == CopyResult::kFailed)
                return giveBack(jobresult::kFailed, WriteError(errno, path, srcSize));
            if (copied == CopyResult::kReadFailed) {
                notAdded.push_back(e->sourcePath);
                continue;
            }
            e->offset = dataEnd;
            e->size = storedSize;
            e->state = 0;
            dataEnd += storedSize;
        }
        cipher.reset();
        buffer = {};
        op->title.Set(QStringLiteral(":generating_dir_tree:"));
        op->showCounts.store(false);
        Recount();
        // The data is on the disk before a directory points at it.
        if (!file.Sync()) return giveBack(jobresult::kFailed, WriteError(file.error(), path, 0));
        const bool saved = SaveTreeOn(file, report, &journaled);
        op->failures.store(static_cast<int32_t>(notAdded.size()) + report.badNames);
        if (!saved) return giveBack(jobresult::kFailed, error);
        finish(jobresult::kDone);
    } catch (...) {
        VLOG_CAUGHT();
        error = vault::UnitError::kIo;
        finish(jobresult::kFailed);
    }
}

bool TVirtualUnit::ExtractFile(const TVirtualFile* entry, const fs::path& destination, QString& outName,
                               std::atomic<int32_t>* percent, std::atomic<bool>* cancel) {
    try {
        if (!entry || entry->state != 0 || destination.empty() || destination == fs::path("-1")) return false;
        UnitFile file;
        if (!OpenOwnFile(file, false, false)) return false;
        const int64_t size = file.Size();
        if (entry->offset < 0 || entry->size < 0 || entry->offset > size ||
            entry->size > size - entry->offset)
            return false;
        std::vector<uint8_t> buffer;
        if (mode == 0 || mode == 3) {
            platform::AtomicOutput out(destination);
            if (!out.ok()) return false;
            platform::FileHandle fd(platform::OpenByMode(out.tempPath(), "rb+"));
            if (!fd.valid()) return false;
            if (CopyRange(file.get(), entry->offset, fd.get(), 0, entry->size, buffer, percent, cancel) !=
                    CopyResult::kOk ||
                !fd.reset() || !out.Commit())
                return false;
            outName = entry->name;
            return true;
        }
        auto work = vault::BatchCommit::Sibling(destination);
        if (!work) return false;
        {
            platform::FileHandle fd(platform::OpenByMode(work->path(), "rb+"));
            if (!fd.valid() ||
                CopyRange(file.get(), entry->offset, fd.get(), 0, entry->size, buffer, nullptr, cancel) !=
                    CopyResult::kOk ||
                !fd.reset())
                return false;
        }
        file.Close();
        char stored[1024] = {};
        CipherControl control;
        control.progress = percent;
        control.abort = cancel;
        control.name = stored;
        control.name_capacity = sizeof stored;
        const EightBit pw(password);
        FileCipher cipher;
        if (cipher.DecryptFile(mode == 2 ? pw.c_str() : nullptr, work->path(), destination, &dna, &control) !=
            filecipher::kOk)
            return false;
        outName = QString::fromUtf8(stored);
        return true;
    } catch (...) {
        VLOG_CAUGHT();
        return false;
    }
}

bool TVirtualUnit::ExtractFolder(const TVirtualFileTree* folder, const fs::path& destinationParent,
                                 EncDecOperation* op) {
    if (!folder || !op || op->abort.load()) return false;
    try {
        fs::path dir = destinationParent;
        if (folder != &root && folder->parent != nullptr) {
            const auto joined = platform::JoinInside(destinationParent, platform::ToEightBit(folder->name));
            if (!joined) {
                op->failures.fetch_add(1);
                return false;
            }
            dir = *joined;
        }
        return ExtractFolderInto(folder, dir, op, 0);
    } catch (...) {
        VLOG_CAUGHT();
        op->failures.fetch_add(1);
        return false;
    }
}

bool TVirtualUnit::ExtractFolderInto(const TVirtualFileTree* folder, const fs::path& dir, EncDecOperation* op,
                                     int depth) {
    if (op->abort.load() || depth > vault::kMaxDepth) return false;
    if (!EnsureRealFolder(dir)) {
        op->failures.fetch_add(1);
        return false;
    }
    bool whole = true;
    for (const auto& child : folder->folders) {
        const auto joined = platform::JoinInside(dir, platform::ToEightBit(child.name));
        if (!joined) {
            op->failures.fetch_add(1);
            whole = false;
            continue;
        }
        if (!ExtractFolderInto(&child, *joined, op, depth + 1)) return false;
    }
    for (const auto& entry : folder->files) {
        if (op->abort.load()) return false;
        op->currentCount.fetch_add(1);
        op->currentFile.Set(entry.name);
        QString got;
        auto work = vault::BatchCommit::Sibling(dir / "x");
        bool ok = work && ExtractFile(&entry, work->path(), got, &op->percent, &op->abort);
        op->percent.store(0);
        if (ok) {
            const auto safe = platform::SafeComponent(platform::ToEightBit(got));
            fs::path placed;
            ok = safe && vault::RenameNoReplace(work->path(), dir, *safe, placed);
            if (ok) {
                work->Keep();
                op->written.fetch_add(1);
            }
        }
        if (!ok) {
            if (op->abort.load()) return false;
            op->failures.fetch_add(1);
            whole = false;
        }
    }
    return whole;
}
