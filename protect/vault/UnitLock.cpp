#include "protect/vault/UnitLock.h"

#include <cmath>
#include <cstring>

#include "cipher/Zarnithstatic.h"
#include "platform/SecureWipe.h"
#include "protect/vault/UnitFile.h"
#include "protect/vault/VirtualUnit.h"

namespace vault {

HeaderResult ReadUnitHeader(const std::filesystem::path& unit, const DNA* key, UnitHeader& out,
                            UnitError* why) {
    UnitError local = UnitError::kNone;
    UnitError& reason = why ? *why : local;
    reason = UnitError::kNone;
    const auto unreadable = [&reason](UnitError r) {
        reason = r;
        return HeaderResult::kUnreadable;
    };
    UnitFile file;
    if (!file.Open(unit, false)) return unreadable(ErrorFromErrno(file.error()));
    const int64_t size = file.Size();
    uint8_t word[4];
    if (size < 8) return unreadable(UnitError::kNotAUnit);
    if (!file.ReadAt(0, word, 4)) return unreadable(ErrorFromErrno(file.error()));
    const int32_t mode = ReadLe32(word);
    if (mode < 0 || mode > 3) return unreadable(UnitError::kNotAUnit);
    std::vector<uint8_t> plain(kHeaderSize, 0);
    if (mode == 0) {
        if (!file.ReadAt(4, plain.data(), plain.size())) return unreadable(UnitError::kDamaged);
    } else {
        if (!key) return unreadable(UnitError::kNotThisUser);
        if (!file.ReadAt(4, word, 4)) return unreadable(UnitError::kDamaged);
        const int64_t n = ReadLe32(word);
        if (n <= 0 || n > (int64_t{1} << 20) || n > size - 8) return unreadable(UnitError::kDamaged);
        std::vector<uint8_t> image(static_cast<size_t>(n));
        if (!file.ReadAt(8, image.data(), image.size())) return unreadable(ErrorFromErrno(file.error()));
        FileCipher cipher;
        std::vector<uint8_t> dec;
        // Only a key that does not fit says the unit is another user's; any other refusal of the
        // header is damage.
        const int32_t rc = cipher.DecryptMemory(nullptr, image, dec, key, nullptr);
        if (rc == filecipher::kBadDna) {
            reason = UnitError::kNotThisUser;
            return HeaderResult::kNotThisUser;
        }
        if (rc != filecipher::kOk) return unreadable(UnitError::kDamaged);
        std::memcpy(plain.data(), dec.data(), std::min(dec.size(), plain.size()));
        platform::SecureWipe(dec);
    }
    out.mode = mode;
    out.capacity = ReadLe64(plain.data());
    out.name.clear();
    for (int i = 8; i + 1 < 8 + kNameField; i += 2) {
        const char16_t u =
            static_cast<char16_t>(plain[static_cast<size_t>(i)] | (plain[static_cast<size_t>(i) + 1] << 8));
        if (u == 0) break;
        out.name.append(QChar(u));
    }
    const char* d = reinterpret_cast<const char*>(plain.data() + kDigestOffset);
    out.digest.assign(d, strnlen(d, kDigestField));
    platform::SecureWipe(plain);
    return HeaderResult::kOk;
}

int64_t LockRemaining(double lockTime, double now) {
    if (lockTime == 0.0 || !std::isfinite(lockTime) || !std::isfinite(now)) return 0;
    const double elapsed = std::floor((now - lockTime) * 86400.0 + 1e-6);
    if (elapsed < 0) return kLockSeconds;
    if (elapsed >= static_cast<double>(kLockSeconds)) return 0;
    return kLockSeconds - static_cast<int64_t>(elapsed);
}

int64_t CheckLock(VuLockStore& store, const QString& fileName, double now) {
    const double lockTime = store.GetLockTime(fileName);
    if (lockTime != 0.0 && std::isfinite(lockTime) && lockTime > now) {
        store.SetLockTime(fileName, now);
        return kLockSeconds;
    }
    return LockRemaining(lockTime, now);
}

WrongAnswer RecordWrongPassword(VuLockStore& store, const QString& fileName, int32_t runAttempts,
                                double now) {
    const int32_t stored = store.GetAttempts(fileName);
    WrongAnswer w;
    w.attempts = std::max(std::max(stored, 0), std::max(runAttempts, 0)) + 1;
    if (w.attempts >= kLockAttempts) {
        store.SetLocked(fileName, true);
        store.SetAttempts(fileName, 0);
        store.SetLockTime(fileName, now);
        w.locked = true;
        return w;
    }
    store.SetAttempts(fileName, w.attempts);
    return w;
}

void RecordRightPassword(VuLockStore& store, const QString& fileName) {
    store.SetLocked(fileName, false);
    store.SetAttempts(fileName, 0);
    store.SetLockTime(fileName, 0.0);
}

void ReleaseLock(VuLockStore& store, const QString& fileName) {
    store.SetLocked(fileName, false);
    store.SetLockTime(fileName, 0.0);
}

QString LockMessageTail(int64_t remaining) {
    remaining = std::clamp<int64_t>(remaining, 0, kLockSeconds);
    return QStringLiteral(" %1:%2").arg(remaining / 60).arg(remaining % 60);
}

QString LockCountdownTail(int64_t remaining) {
    remaining = std::clamp<int64_t>(remaining, 0, kLockSeconds);
    const int64_t m = remaining / 60, s = remaining % 60;
    const QString ss = QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0'));
    return m == 0 ? QStringLiteral(" ") + ss : QStringLiteral(" 0%1:").arg(m) + ss;
}

}  // namespace vault
