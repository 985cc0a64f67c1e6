// Hiding: the layout is planned and measured against the picture before anything is written, and
// the runs are written into a sibling copy that replaces the picture only when all of them are in.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "cipher/Zarnithbmp.h"
#include "cipher/internal/ZarnithbmpKeyed.h"
#include "cipher/internal/ZarnithbmpLayout.h"
#include "cipher/internal/ZarnithbmpScatter.h"
#include "platform/AtomicFile.h"
#include "platform/FileIo.h"
#include "platform/Random.h"

namespace zarnithbmp {

namespace fs = std::filesystem;

namespace {

struct HideFailure {
    int32_t code;
};

// Writes message runs into the picture copy, one after the other.
class RunWriter {
  public:
    RunWriter(int fd, int64_t position, KeyedGenerator& g) : fd_(fd), pos_(position), g_(g) {}

    void Skip(int64_t n) { pos_ += n; }
    void Write(const int32_t order[8], const uint8_t* data, size_t n, bool reverse) {
        const size_t count = static_cast<size_t>(kSpread) * n;
        if (spread_.size() < count) spread_.resize(count);
        if (!ReadAt(fd_, pos_, spread_.data(), count)) throw HideFailure{kStegoHideRead};
        Spread(g_, order, data, n, reverse, spread_.data());
        if (!WriteAt(fd_, pos_, spread_.data(), count)) throw HideFailure{kStegoHideRead};
        pos_ += static_cast<int64_t>(count);
    }

  private:
    int fd_;
    int64_t pos_;
    KeyedGenerator& g_;
    std::vector<uint8_t> spread_;
};

bool CopyWhole(int from, int to, int64_t size) {
    // In-kernel copy first; a filesystem that cannot do it falls back to reading and writing.
    loff_t in = 0, out = 0;
    while (in < size) {
        const ssize_t n = ::copy_file_range(from, &in, to, &out, static_cast<size_t>(size - in), 0);
        if (n > 0) continue;
        if (n == 0) return false;  // the picture ended early
        if (errno == EINTR) continue;
        if (in != 0 || (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP))
            return false;
        break;
    }
    if (in == size) return true;
    std::vector<uint8_t> buf(1 << 20);
    for (int64_t done = 0; done < size;) {
        const size_t n =
            static_cast<size_t>(std::min<int64_t>(size - done, static_cast<int64_t>(buf.size())));
        if (!ReadAt(from, done, buf.data(), n) || !WriteAt(to, done, buf.data(), n)) return false;
        done += static_cast<int64_t>(n);
    }
    return true;
}

int32_t Hide(const char* password, const char* source_path, const char* picture_path, int32_t numbers[10],
             const DNA& caller_dna, StegoOperation* control, const HideDraws* draws) {
    if (numbers != nullptr) NormaliseNumbers(numbers);
    KeyCopy key(caller_dna);
    if (password != nullptr) MixPassword(key.get(), password);
    const DNA& dna = key.get();

    // The file to hide. Only its base name is recorded: the picture never carries the folders.
    platform::FileHandle src(platform::OpenByMode(source_path, "rb"));
    struct stat src_st {};
    if (!src.valid() || ::fstat(src.get(), &src_st) != 0 || !S_ISREG(src_st.st_mode))
        return kStegoMeasureOpen;
    const int64_t length = src_st.st_size;
    const std::string name = fs::path(source_path).filename().string();
    if (static_cast<int64_t>(name.size()) > kMaxNameBytes) return kStegoMeasureOpen;
    const auto name_len = static_cast<int64_t>(name.size());

    fs::path target(picture_path);
    platform::FileHandle pic(platform::OpenByMode(target, "rb"));
    struct stat pic_st {};
    if (!pic.valid() || ::fstat(pic.get(), &pic_st) != 0 || !S_ISREG(pic_st.st_mode))
        return kStegoPictureOpenHide;
    const int64_t picture_size = pic_st.st_size;

    // Plan the whole layout first.
    KeyedGenerator g(dna);
    const int32_t ad1 = LeadGap(dna);
    const int32_t a1 = draws ? draws->a1 : platform::RandomInt(1, 32767);
    const int32_t a2 = draws ? draws->a2 : platform::RandomInt(1, 32767);
    const int32_t v1 = g.BlockSeed(ad1 * 3877);
    const int32_t ad2 = g.GapFromSeeds(a1, 213);
    const int32_t v2 = g.BlockSeed(ad2 * 4039);
    const int32_t ad3 = g.GapFromSeeds((a1 + a2) / 2, 57);
    ScatterGenerator scatter(dna, a1, a2);
    const auto& P = scatter.params();
    const int32_t ad4 = DataGap(P[22]);
    const int64_t fixed = kLeadIn + ad1 + kBlockRun + ad2 + kBlockRun + ad3 + kCheckRun + kBlockRun +
                          kBlockRun + kSpread * name_len + ad4;
    if (picture_size < fixed || (picture_size - fixed) / kSpread < length) return kStegoHideRead;

    uint8_t filler[4][kBlockBytes];
    if (draws != nullptr) {
        std::copy(&draws->filler[0][0], &draws->filler[0][0] + sizeof filler, &filler[0][0]);
    } else {
        platform::RandomBytes(std::span<uint8_t>(&filler[0][0], sizeof filler));
    }

    // The copy that takes the picture's place.
    std::error_code ec;
    if (fs::is_symlink(target, ec)) target = fs::canonical(target, ec);
    if (ec) return kStegoPictureOpenHide;
    platform::AtomicOutput out(target);
    if (!out.ok()) return kStegoPictureOpenHide;
    platform::FileHandle dst(platform::OpenByMode(out.tempPath(), "rb+"));
    if (!dst.valid() || ::fchmod(dst.get(), pic_st.st_mode & 07777) != 0) return kStegoPictureOpenHide;
    if (!CopyWhole(pic.get(), dst.get(), picture_size)) return kStegoHideRead;
    pic.reset();

    RunWriter runs(dst.get(), kLeadIn + ad1, g);
    int32_t order[8];
    uint8_t block[kBlockBytes];

    g.Perforate(a1, v1, filler[0], block);
    FirstSlotOrder(g, dna, order);
    g.Seed(ad1 * 1377);
    runs.Write(order, block, kBlockBytes, true);
    runs.Skip(ad2);

    g.Perforate(a2, v2, filler[1], block);
    g.Seed(ad2 * 1411);
    runs.Write(order, block, kBlockBytes, false);
    runs.Skip(ad3);

    {
        int32_t perm[256];
        uint8_t check[kCheckBytes], bits[256], scrambled[256];
        g.Shuffle(perm, 256, a1, a2);
        CheckBytes(dna, check);
        UnpackBits(check, bits, kCheckBytes);
        for (int i = 0; i < 256; ++i) scrambled[i] = bits[perm[i]];
        PackBits(scrambled, check, kCheckBytes);
        runs.Write(order, check, kCheckBytes, false);
    }

    g.Perforate(length, static_cast<int32_t>(UMod(P[23], 32768)), filler[2], block);
    g.Seed(UMod(P[21], 32768));
    runs.Write(order, block, kBlockBytes, true);

    g.Perforate(name_len, static_cast<int32_t>(UMod(P[13], 32768)), filler[3], block);
    g.Seed(UMod(P[1], 32768));
    runs.Write(order, block, kBlockBytes, false);

    g.Seed(UMod(P[19], 32768));
    runs.Write(order, reinterpret_cast<const uint8_t*>(name.data()), name.size(), false);
    runs.Skip(ad4);

    // The data, chunk by chunk.
    // Left uninitialised: every entry used is written first.
    const auto largest = static_cast<size_t>(LargestChunk(length));
    std::unique_ptr<uint8_t[]> plain(new uint8_t[largest]), work(new uint8_t[largest]);
    std::unique_ptr<int32_t[]> dispersion(new int32_t[8 * largest]), pool(new int32_t[8 * largest]);
    int64_t remaining = length;
    bool reverse = UMod(P[23], 140) < 70;
    int32_t shift1 = static_cast<int32_t>(UMod(P[7], static_cast<uint32_t>(a1)));
    int32_t shift2 = static_cast<int32_t>(UMod(P[5], static_cast<uint32_t>(a2)));
    int64_t read_at = 0;
    do {
        const int64_t chunk = ChunkSize(remaining);
        const auto n = static_cast<size_t>(chunk);
        // A file that shrank or cannot be read fails rather than hiding bytes that were never read.
        if (!ReadAt(src.get(), read_at, plain.get(), n)) return kStegoInputRead;
        read_at += chunk;
        scatter.Permutation(dispersion.get(), static_cast<int32_t>(8 * chunk), pool.get());
        DisperseBits(dispersion.get(), plain.get(), work.get(), n);
        g.Shuffle(order, 8, shift1, shift2);
        shift1 = static_cast<int32_t>(UMod(P[17], static_cast<uint32_t>(shift1) + 1));
        shift2 = static_cast<int32_t>(UMod(P[15], static_cast<uint32_t>(shift2) + 1));
        int64_t sum = 0;
        for (size_t i = 0; i < n; ++i) sum += work[i];
        runs.Write(order, work.get(), n, reverse);
        reverse = sum % 100 < 50;
        remaining -= chunk;
        ReportProgress(control, length - remaining, length);
    } while (remaining != 0);

    if (!dst.reset()) return kStegoHideRead;
    if (!out.Commit()) return kStegoPictureOpenHide;
    return kStegoOk;
}

}  // namespace

int32_t HideInBmpWith(const char* password, const char* source_path, const char* picture_path,
                      int32_t numbers[10], const DNA* dna, StegoOperation* control, const HideDraws* draws) {
    if (dna == nullptr) return kStegoInternal;
    if (!UsableDna(dna)) return kStegoBadDna;
    if (source_path == nullptr) return kStegoMeasureOpen;
    if (picture_path == nullptr) return kStegoPictureOpenHide;
    try {
        return Hide(password, source_path, picture_path, numbers, *dna, control, draws);
    } catch (const HideFailure& f) {
        return f.code;
    } catch (...) {
        // Out of memory or a filesystem error: nothing was replaced.
        return kStegoInternal;
    }
}

}  // namespace zarnithbmp

int32_t HideInBmp(const char* password, const char* source_path, const char* /*extra_path*/,
                  const char* picture_path, int32_t numbers[10], const DNA* dna, StegoOperation* control) {
    return zarnithbmp::HideInBmpWith(password, source_path, picture_path, numbers, dna, control, nullptr);
}
