#include "protect/vault/UnitJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/AtomicFile.h"
#include "platform/FileIo.h"
#include "protect/vault/BatchCommit.h"

namespace fs = std::filesystem;

namespace vault {
namespace {

// The journal binds itself to the unit and the state it was written for, so that it is only ever
// written back into that unit in that state:
//   "KXJ2" | SHA-256 of the unit's bytes before its directory region (mode word and header region,
//   whose encrypted image is drawn afresh for every unit) | the unit's length (int64) | the position
//   of the region (int64) | B, the byte count of the region's image before the save (int32) | P, the
//   byte count to write there (int32) | the B bytes as the region held them | the P bytes | SHA-256
//   of everything before it.
// The image before covers the old directory and every byte the new one reaches, so a save cut short
// in the middle of its write (each byte the new one or the old) is told apart from any other state.
// A journal of the first kind ("KXVJ", bound by its position alone) names no unit and is never
// written back.
constexpr char kOldJournalMagic[4] = {'K', 'X', 'V', 'J'};
constexpr char kJournalMagic[4] = {'K', 'X', 'J', '2'};
constexpr size_t kJournalHead = 4 + 32 + 8 + 8 + 4 + 4;
constexpr size_t kJournalSum = 32;

// The digest of the unit's bytes before its directory region; empty when they cannot be read.
QByteArray UnitIdentity(const UnitFile& file, int64_t regionStart) {
    if (regionStart <= 0 || regionStart > 8 + kMaxHeaderImage) return {};
    std::vector<uint8_t> head(static_cast<size_t>(regionStart));
    if (!file.ReadAt(0, head.data(), head.size())) return {};
    return Sha256(head.data(), head.size());
}

// The byte count of the directory region's image a save of payloadSize bytes must keep: the stored
// directory there now (its length word and bytes) and whatever the new one covers.
int64_t ImageBefore(const UnitFile& file, int64_t regionStart, size_t payloadSize) {
    uint8_t word[4];
    int64_t old = 4;
    if (file.ReadAt(regionStart, word, 4)) {
        const int64_t l = ReadLe32(word);
        if (l > 0 && l <= vault::kMaxStoredDirectory) old = 4 + l;
    }
    return std::max(old, static_cast<int64_t>(payloadSize));
}

enum class JournalMatch {
    kAbsent,
    kUnreadable,  // there, but it cannot be opened
    kUnbound,     // not whole, not ours, or of the first kind: it names no unit
    kOtherUnit,   // bound to another unit
    kOtherState,  // bound to this unit as it was at another time
    kThisState,   // written for this unit as it is: the save it belongs to was cut short
};

struct JournalLook {
    JournalMatch match = JournalMatch::kAbsent;
    std::vector<uint8_t> payload;  // kThisState: the bytes to write at the region's start
};

JournalLook LookAtJournal(const UnitFile& file, const fs::path& unit, int64_t regionStart) {
    JournalLook look;
    const fs::path jp = vault::JournalPath(unit);
    platform::FileHandle fd(::open(jp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!fd.valid()) {
        look.match = errno == ENOENT ? JournalMatch::kAbsent : JournalMatch::kUnreadable;
        return look;
    }
    look.match = JournalMatch::kUnbound;
    const int64_t size = platform::FileSize(fd.get());
    constexpr int64_t kLargest = kJournalHead + 2 * vault::kDirectoryRegion + kJournalSum;
    if (size < static_cast<int64_t>(kJournalHead + kJournalSum) || size > kLargest) return look;
    std::vector<uint8_t> j(static_cast<size_t>(size));
    if (platform::ReadFull(fd.get(), j.data(), j.size()) != size) return look;
    fd.reset();
    if (std::memcmp(j.data(), kOldJournalMagic, 4) == 0 || std::memcmp(j.data(), kJournalMagic, 4) != 0)
        return look;
    const int64_t length = ReadLe64(j.data() + 36);
    const int64_t position = ReadLe64(j.data() + 44);
    const int64_t before = static_cast<uint32_t>(ReadLe32(j.data() + 52));
    const int64_t written = static_cast<uint32_t>(ReadLe32(j.data() + 56));
    if (before > vault::kDirectoryRegion || written < 4 || written > before ||
        static_cast<int64_t>(kJournalHead + kJournalSum) + before + written != size)
        return look;
    const QByteArray sum = Sha256(j.data(), j.size() - kJournalSum);
    if (std::memcmp(sum.constData(), j.data() + j.size() - kJournalSum, kJournalSum) != 0) return look;

    const QByteArray identity = UnitIdentity(file, regionStart);
    if (position != regionStart || identity.size() != 32 ||
        std::memcmp(identity.constData(), j.data() + 4, 32) != 0) {
        look.match = JournalMatch::kOtherUnit;
        return look;
    }
    look.match = JournalMatch::kOtherState;
    if (length != file.Size()) return look;
    // Each byte of the region as the save left it: the new one where the save got to, the old one
    // elsewhere.
    std::vector<uint8_t> now(static_cast<size_t>(before));
    if (!file.ReadAt(regionStart, now.data(), now.size())) return look;
    const uint8_t* old = j.data() + kJournalHead;
    const uint8_t* next = old + before;
    for (size_t i = 0; i < now.size(); ++i) {
        const bool asNew = i < static_cast<size_t>(written) && now[i] == next[i];
        if (!asNew && now[i] != old[i]) return look;
    }
    look.match = JournalMatch::kThisState;
    look.payload.assign(next, next + written);
    return look;
}

}  // namespace

std::optional<std::vector<uint8_t>> JournalBytes(const UnitFile& file, int64_t regionStart,
                                                 const std::vector<uint8_t>& payload) {
    const QByteArray identity = UnitIdentity(file, regionStart);
    const int64_t length = file.Size();
    if (identity.size() != 32 || length < regionStart + vault::kDirectoryRegion) return std::nullopt;
    const int64_t before = ImageBefore(file, regionStart, payload.size());
    std::vector<uint8_t> j(kJournalHead + static_cast<size_t>(before));
    std::memcpy(j.data(), kJournalMagic, 4);
    std::memcpy(j.data() + 4, identity.constData(), 32);
    WriteLe(j.data() + 36, static_cast<uint64_t>(length), 8);
    WriteLe(j.data() + 44, static_cast<uint64_t>(regionStart), 8);
    WriteLe(j.data() + 52, static_cast<uint64_t>(before), 4);
    WriteLe(j.data() + 56, payload.size(), 4);
    if (!file.ReadAt(regionStart, j.data() + kJournalHead, static_cast<size_t>(before))) return std::nullopt;
    j.insert(j.end(), payload.begin(), payload.end());
    const QByteArray sum = Sha256(j.data(), j.size());
    j.insert(j.end(), sum.begin(), sum.end());
    return j;
}

bool WriteJournal(const fs::path& unit, const std::vector<uint8_t>& journal) {
    platform::AtomicOutput out(JournalPath(unit));
    if (!out.ok()) return false;
    {
        platform::FileHandle fd(platform::OpenByMode(out.tempPath(), "rb+"));
        if (!fd.valid() || !platform::WriteAll(fd.get(), journal.data(), journal.size()) || !fd.reset())
            return false;
    }
    if (vault::g_saveStepHook && !vault::g_saveStepHook(1)) {
        out.Discard();
        return false;
    }
    return out.Commit();
}

bool ReplayJournal(const UnitFile& file, const fs::path& unit, int64_t regionStart, JournalFound& found) {
    const JournalLook look = LookAtJournal(file, unit, regionStart);
    found = JournalFound::kNone;
    if (look.match == JournalMatch::kAbsent) return true;
    if (look.match != JournalMatch::kThisState) {
        found = JournalFound::kLeftAlone;
        return look.match != JournalMatch::kUnreadable;
    }
    if (!file.WriteAt(regionStart, look.payload.data(), look.payload.size()) || !file.Sync()) return false;
    std::error_code ec;
    fs::remove(JournalPath(unit), ec);
    SyncFolder(unit.parent_path().empty() ? fs::path(".") : unit.parent_path());
    found = JournalFound::kReplayed;
    return true;
}

bool JournalPlaceFree(const UnitFile& file, const fs::path& unit, int64_t regionStart) {
    const JournalMatch m = LookAtJournal(file, unit, regionStart).match;
    return m == JournalMatch::kAbsent || m == JournalMatch::kThisState;
}

}  // namespace vault
