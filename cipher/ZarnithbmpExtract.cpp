// Extraction: retraces the hider's draws over the picture. Every length read from the picture is
// checked against the bytes that remain, and the output replaces its target only when complete.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cipher/Zarnithbmp.h"
#include "cipher/internal/ZarnithbmpKeyed.h"
#include "cipher/internal/ZarnithbmpLayout.h"
#include "cipher/internal/ZarnithbmpScatter.h"
#include "platform/AtomicFile.h"
#include "platform/FileIo.h"
#include "platform/SafeName.h"

namespace zarnithbmp {

namespace {

struct ExtractFailure {
    int32_t code;
};

// Reads message runs out of the picture, one after the other.
class RunReader {
  public:
    RunReader(int fd, int64_t size, int64_t position, KeyedGenerator& g)
        : fd_(fd), size_(size), pos_(position), g_(g) {}

    int64_t left() const { return std::max<int64_t>(size_ - pos_, 0); }
    void Skip(int64_t n) { pos_ += n; }
    void Read(const int32_t order[8], uint8_t* out, size_t n, bool reverse) {
        const size_t count = static_cast<size_t>(kSpread) * n;
        if (static_cast<int64_t>(count) > left()) throw ExtractFailure{kStegoExtractRead};
        if (spread_.size() < count) spread_.resize(count);
        if (!ReadAt(fd_, pos_, spread_.data(), count)) throw ExtractFailure{kStegoExtractRead};
        Gather(g_, order, spread_.data(), n, reverse, out);
        pos_ += static_cast<int64_t>(count);
    }

  private:
    int fd_;
    int64_t size_;
    int64_t pos_;
    KeyedGenerator& g_;
    std::vector<uint8_t> spread_;
};

int64_t ReadNumber(KeyedGenerator& g, const uint8_t block[kBlockBytes], int32_t seed, bool password_given) {
    const int64_t value = g.Reperforate(seed, block);
    if (value == 0 && password_given) throw ExtractFailure{kStegoBadNumberBlock};
    return value;
}

void CopyStoredName(const std::string& recorded, StegoOperation* control) {
    if (control == nullptr || control->storedName == nullptr || control->storedNameSize == 0) return;
    const std::string safe = platform::SafeComponent(recorded).value_or(std::string());
    size_t n = std::min(safe.size(), control->storedNameSize - 1);
    // Never cut a UTF-8 sequence in half.
    while (n > 0 && n < safe.size() && (static_cast<uint8_t>(safe[n]) & 0xC0) == 0x80) --n;
    std::memcpy(control->storedName, safe.data(), n);
    control->storedName[n] = '\0';
}

int32_t Extract(const char* password, const char* output_path, const char* picture_path,
                const DNA& caller_dna, StegoOperation* control) {
    KeyCopy key(caller_dna);
    const bool password_given = password != nullptr;
    if (password_given) MixPassword(key.get(), password);
    const DNA& dna = key.get();

    platform::FileHandle pic(platform::OpenByMode(picture_path, "rb"));
    struct stat st {};
    if (!pic.valid() || ::fstat(pic.get(), &st) != 0 || !S_ISREG(st.st_mode)) return kStegoPictureOpenExtract;

    KeyedGenerator g(dna);
    const int32_t ad1 = LeadGap(dna);
    RunReader runs(pic.get(), st.st_size, kLeadIn + ad1, g);
    int32_t order[8];
    uint8_t block[kBlockBytes];

    FirstSlotOrder(g, dna, order);
    g.Seed(ad1 * 1377);
    runs.Read(order, block, kBlockBytes, true);
    const int64_t a1 = ReadNumber(g, block, g.BlockSeed(ad1 * 3877), password_given);
    // The hider draws both numbers in 1..32767; anything else is another DNA or no hidden file.
    if (a1 < 1 || a1 > 32767) return kStegoBadDna;
    const int32_t ad2 = g.GapFromSeeds(a1, 213);
    runs.Skip(ad2);

    const int32_t v2 = g.BlockSeed(ad2 * 4039);
    g.Seed(ad2 * 1411);
    runs.Read(order, block, kBlockBytes, false);
    const int64_t a2 = ReadNumber(g, block, v2, password_given);
    if (a2 < 1 || a2 > 32767) return kStegoBadDna;
    runs.Skip(g.GapFromSeeds((a1 + a2) / 2, 57));

    ScatterGenerator scatter(dna, a1, a2);
    const auto& P = scatter.params();
    {
        int32_t perm[256];
        uint8_t expected[kCheckBytes], found[kCheckBytes], bits[256], unscrambled[256];
        g.Shuffle(perm, 256, static_cast<int32_t>(a1), static_cast<int32_t>(a2));
        CheckBytes(dna, expected);
        runs.Read(order, found, kCheckBytes, false);
        UnpackBits(found, bits, kCheckBytes);
        g.Shuffle(perm, 256, static_cast<int32_t>(a1), static_cast<int32_t>(a2));
        for (int i = 0; i < 256; ++i) unscrambled[perm[i]] = bits[i];
        PackBits(unscrambled, found, kCheckBytes);
        if (std::memcmp(found, expected, kCheckBytes) != 0) return kStegoBadDna;
    }

    g.Seed(UMod(P[21], 32768));
    runs.Read(order, block, kBlockBytes, true);
    const int64_t length = ReadNumber(g, block, static_cast<int32_t>(UMod(P[23], 32768)), password_given);

    g.Seed(UMod(P[1], 32768));
    runs.Read(order, block, kBlockBytes, false);
    const int64_t name_len = ReadNumber(g, block, static_cast<int32_t>(UMod(P[13], 32768)), password_given);
    if (name_len > kMaxNameBytes) return kStegoExtractRead;

    std::string name(static_cast<size_t>(name_len), '\0');
    g.Seed(UMod(P[19], 32768));
    runs.Read(order, reinterpret_cast<uint8_t*>(name.data()), name.size(), false);
    runs.Skip(DataGap(P[22]));
    if (length > runs.left() / kSpread) return kStegoExtractRead;

    platform::AtomicOutput out(output_path);
    if (!out.ok()) return kStegoOutputCreate;
    platform::FileHandle dst(platform::OpenByMode(out.tempPath(), "rb+"));
    if (!dst.valid()) return kStegoOutputCreate;

    // Left uninitialised: every entry used is written first.
    const auto largest = static_cast<size_t>(LargestChunk(length));
    std::unique_ptr<uint8_t[]> work(new uint8_t[largest]), plain(new uint8_t[largest]);
    std::unique_ptr<int32_t[]> dispersion(new int32_t[8 * largest]), pool(new int32_t[8 * largest]);
    int64_t remaining = length;
    bool reverse = UMod(P[23], 140) < 70;
    int32_t shift1 = static_cast<int32_t>(UMod(P[7], static_cast<uint32_t>(a1)));
    int32_t shift2 = static_cast<int32_t>(UMod(P[5], static_cast<uint32_t>(a2)));
    int64_t written = 0;
    do {
        const int64_t chunk = ChunkSize(remaining);
        const auto n = static_cast<size_t>(chunk);
        if (control != nullptr && control->abortFlag != nullptr && (control->abortFlag->load() & 1) != 0)
            return kStegoAborted;
        g.Shuffle(order, 8, shift1, shift2);
        shift1 = static_cast<int32_t>(UMod(P[17], static_cast<uint32_t>(shift1) + 1));
        shift2 = static_cast<int32_t>(UMod(P[15], static_cast<uint32_t>(shift2) + 1));
        runs.Read(order, work.get(), n, reverse);
        int64_t sum = 0;
        for (size_t i = 0; i < n; ++i) sum += work[i];
        reverse = sum % 100 < 50;
        scatter.Permutation(dispersion.get(), static_cast<int32_t>(8 * chunk), pool.get());
        CollectBits(dispersion.get(), work.get(), plain.get(), n);
        if (!WriteAt(dst.get(), written, plain.get(), n)) return kStegoOutputCreate;
        written += chunk;
        remaining -= chunk;
        ReportProgress(control, written, length);
    } while (remaining != 0);

    if (!dst.reset() || !out.Commit()) return kStegoOutputCreate;
    CopyStoredName(name, control);
    return kStegoOk;
}

}  // namespace

}  // namespace zarnithbmp

int32_t ExtractFromBmp(const char* password, const char* /*first_path*/, const char* output_path,
                       const char* picture_path, const DNA* dna, StegoOperation* control) {
    if (dna == nullptr) return kStegoInternal;
    if (!zarnithbmp::UsableDna(dna)) return kStegoBadDna;
    if (picture_path == nullptr) return kStegoPictureOpenExtract;
    if (output_path == nullptr) return kStegoOutputCreate;
    try {
        return zarnithbmp::Extract(password, output_path, picture_path, *dna, control);
    } catch (const zarnithbmp::ExtractFailure& f) {
        return f.code;
    } catch (...) {
        // Out of memory or a filesystem error: no output was left behind.
        return kStegoInternal;
    }
}
