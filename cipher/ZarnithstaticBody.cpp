// The file cipher's two passes and chunk loop: each layer's body is cut into chunks, and each chunk
// is permuted byte-wise, transposed bit-wise in 500 -> 512-byte blocks and XORed with the key table.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <iterator>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "cipher/Zarnithstatic.h"
#include "cipher/ZarnithstaticInternal.h"
#include "platform/AtomicFile.h"
#include "platform/FileIo.h"
#include "platform/WorkerPool.h"

using zarnith::CipherFailure;
namespace fc = filecipher;

namespace filecipher {

int64_t ChunkLength(int64_t r) {
    if (r >= kBlockSize + 30000) return kBlockSize;
    if (r >= kBlockSize - 30000) return kBlockSize - 60000;
    return r;
}

int64_t CipherLength(int64_t m) {
    return m / 500 * 512 + m % 500;
}

namespace {

// Full chunks are counted at once, so that a length read from a damaged header costs nothing.
int64_t FullChunks(int64_t r) {
    return r >= kBlockSize + 30000 ? (r - kBlockSize - 30000) / kBlockSize + 1 : 0;
}

}  // namespace

int64_t ChunkCount(int64_t size) {
    const int64_t full = FullChunks(size);
    int64_t n = full;
    for (int64_t r = size - full * kBlockSize; r > 0; r -= ChunkLength(r)) ++n;
    return std::max<int64_t>(n, 1);
}

int64_t BodyCipherLength(int64_t size) {
    const int64_t full = FullChunks(size);
    int64_t total = full * CipherLength(kBlockSize);
    for (int64_t r = size - full * kBlockSize; r > 0;) {
        const int64_t m = ChunkLength(r);
        total += CipherLength(m);
        r -= m;
    }
    return total;
}

}  // namespace filecipher

namespace {

[[noreturn]] void Fail(int32_t code) {
    throw CipherFailure{code};
}

class FdSource final : public FileCipher::Source {
  public:
    explicit FdSource(platform::FileHandle fd) : fd_(std::move(fd)), size_(platform::FileSize(fd_.get())) {}
    int64_t Size() const override { return size_; }
    int64_t ReadAt(int64_t off, uint8_t* dst, int64_t n) override {
        return platform::ReadFullAt(fd_.get(), off, dst, static_cast<size_t>(n));
    }

  private:
    platform::FileHandle fd_;
    int64_t size_;
};

class MemSource final : public FileCipher::Source {
  public:
    explicit MemSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    int64_t Size() const override { return static_cast<int64_t>(bytes_.size()); }
    int64_t ReadAt(int64_t off, uint8_t* dst, int64_t n) override {
        const int64_t size = Size();
        if (off < 0 || off > size) return -1;
        const int64_t k = std::min(n, size - off);
        if (k > 0) std::memcpy(dst, bytes_.data() + off, static_cast<size_t>(k));
        return k;
    }

  private:
    std::span<const uint8_t> bytes_;
};

// The destination file: written beside the target and renamed over it only when complete. Large
// pieces are made durable as they come, on a thread of its own: the disk works while the next
// piece is copied in and the next chunks are enciphered, and the sync before the rename has little
// left to wait for.
class AtomicFileSink final : public FileCipher::Sink {
  public:
    explicit AtomicFileSink(std::filesystem::path target) : target_(std::move(target)) {}
    ~AtomicFileSink() override { StopSyncing(); }
    bool Open() override {
        out_.emplace(target_);
        if (!out_->ok()) return false;
        fd_.reset(platform::OpenByMode(out_->tempPath(), "rb+"));
        return fd_.valid();
    }
    bool Write(const uint8_t* p, int64_t n) override {
        if (n < (int64_t{1} << 20)) return platform::WriteAll(fd_.get(), p, static_cast<size_t>(n));
        {
            // No more than one large piece waits to be synced while the next is written.
            std::unique_lock<std::mutex> lk(lock_);
            changed_.wait(lk, [&] { return synced_ + 1 >= written_ || failed_; });
            if (failed_) return false;
        }
        if (!platform::WriteAll(fd_.get(), p, static_cast<size_t>(n))) return false;
        if (!syncer_.joinable()) syncer_ = std::thread([this] { Sync(); });
        std::lock_guard<std::mutex> guard(lock_);
        ++written_;
        changed_.notify_all();
        return true;
    }
    bool Commit() override { return StopSyncing() && out_ && fd_.reset() && out_->Commit(); }

  private:
    void Sync() {
        std::unique_lock<std::mutex> lk(lock_);
        for (;;) {
            changed_.wait(lk, [&] { return synced_ < written_ || stop_; });
            if (synced_ == written_) return;
            const int64_t upTo = written_;
            lk.unlock();
            const bool ok = ::fdatasync(fd_.get()) == 0;
            lk.lock();
            synced_ = upTo;
            failed_ = failed_ || !ok;
            changed_.notify_all();
        }
    }
    // Waits for the pieces written so far; false when one of them could not be synced.
    bool StopSyncing() {
        {
            std::lock_guard<std::mutex> guard(lock_);
            stop_ = true;
        }
        changed_.notify_all();
        if (syncer_.joinable()) syncer_.join();
        return !failed_;
    }

    std::filesystem::path target_;
    std::optional<platform::AtomicOutput> out_;
    platform::FileHandle fd_;
    std::mutex lock_;
    std::condition_variable changed_;
    int64_t written_ = 0, synced_ = 0;  // large pieces
    bool stop_ = false, failed_ = false;
    std::thread syncer_;
};

class VectorSink final : public FileCipher::Sink {
  public:
    explicit VectorSink(std::vector<uint8_t>& out) : out_(out) {}
    bool Open() override { return true; }
    bool Write(const uint8_t* p, int64_t n) override {
        bytes_.insert(bytes_.end(), p, p + n);
        return true;
    }
    bool Commit() override {
        out_.swap(bytes_);
        return true;
    }

  private:
    std::vector<uint8_t>& out_;
    std::vector<uint8_t> bytes_;
};

// Byte value -> its eight bits as eight bytes, most significant first in memory order.
struct BitSpread {
    uint64_t v[256];
    constexpr BitSpread() : v{} {
        for (int b = 0; b < 256; ++b) {
            uint64_t x = 0;
            for (int j = 0; j < 8; ++j) x |= uint64_t((b >> (7 - j)) & 1) << (8 * j);
            v[b] = x;
        }
    }
};
constexpr BitSpread kSpread;

inline void Spread(const uint8_t* src, uint8_t* dst, int n) {
    for (int i = 0; i < n; ++i) std::memcpy(dst + 8 * i, &kSpread.v[src[i]], 8);
}

// Eight blocks that share a bit permutation are moved together: entry p holds bit p of block j in
// its bit j, so one entry load serves eight blocks.
inline uint64_t Transpose8(uint64_t x) {
    uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAull;
    x = x ^ t ^ (t << 7);
    t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCull;
    x = x ^ t ^ (t << 14);
    t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ull;
    return x ^ t ^ (t << 28);
}

inline void SpreadEight(const uint8_t* const src[8], uint8_t* entries, int n) {
    for (int o = 0; o < n; ++o) {
        uint64_t v = 0;
        for (int j = 0; j < 8; ++j) v |= uint64_t{src[j][o]} << (8 * j);
        // Entry 8o + t is bit 7 - t of byte o.
        const uint64_t e = __builtin_bswap64(Transpose8(v));
        std::memcpy(entries + 8 * o, &e, 8);
    }
}

inline void GatherEight(const uint8_t* entries, const int16_t* perm, uint8_t* const dst[8], int count) {
    for (int k = 0; k < count; ++k) {
        const int16_t* p = perm + 8 * k;
        const uint64_t w = uint64_t{entries[p[0]]} << 56 | uint64_t{entries[p[1]]} << 48 |
                           uint64_t{entries[p[2]]} << 40 | uint64_t{entries[p[3]]} << 32 |
                           uint64_t{entries[p[4]]} << 24 | uint64_t{entries[p[5]]} << 16 |
                           uint64_t{entries[p[6]]} << 8 | uint64_t{entries[p[7]]};
        const uint64_t t = Transpose8(w);
        for (int j = 0; j < 8; ++j) dst[j][k] = static_cast<uint8_t>(t >> (8 * j));
    }
}

}  // namespace

// Writes one chunk on its own thread while the next chunk is being enciphered.
class FileCipher::AsyncWrite {
  public:
    AsyncWrite() = default;
    AsyncWrite(const AsyncWrite&) = delete;
    AsyncWrite& operator=(const AsyncWrite&) = delete;
    ~AsyncWrite() {
        if (thread_.joinable()) thread_.join();
    }
    void Start(FileCipher::Sink& out, const uint8_t* p, int64_t n) {
        Wait();
        thread_ = std::thread([this, &out, p, n] { failed_ = !out.Write(p, n); });
    }
    void Wait() {
        if (thread_.joinable()) thread_.join();
        if (failed_) Fail(fc::kWriteFailed);
    }

  private:
    std::thread thread_;
    bool failed_ = false;
};

// Reads the next chunk on its own thread while the current one is enciphered.
class ReadAhead {
  public:
    ReadAhead() = default;
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;
    ~ReadAhead() { Join(); }
    void Start(FileCipher::Source& in, int64_t off, uint8_t* dst, int64_t n) {
        Join();
        thread_ = std::thread([this, &in, off, dst, n] { got_ = in.ReadAt(off, dst, n); });
    }
    // The bytes read, -1 after an error.
    int64_t Join() {
        if (thread_.joinable()) thread_.join();
        return got_;
    }

  private:
    std::thread thread_;
    int64_t got_ = 0;
};

// Below this many entries a permutation costs less than a thread to draw it.
constexpr int64_t kBackgroundDraw = int64_t{1} << 20;

// Draws the chunk permutations of one operation, in the order its layers use them, on a thread of
// its own and a few ahead of their use, so that a layer seldom waits for the next one. A layer
// needs one permutation for all its full chunks and one for each other chunk. Decryption keeps
// the inverses: both directions gather their bytes.
class FileCipher::PermutationSupply {
  public:
    // `alive`: how many permutations may be drawn or being drawn and not yet released.
    PermutationSupply(const FileCipher& cipher, bool inverse, int alive)
        : cipher_(cipher), inverse_(inverse), alive_(alive) {}
    PermutationSupply(const PermutationSupply&) = delete;
    PermutationSupply& operator=(const PermutationSupply&) = delete;
    ~PermutationSupply() {
        {
            std::lock_guard<std::mutex> guard(lock_);
            stop_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    // The permutations of a layer of `size` plaintext bytes whose first chunk permutation starts at
    // `start` in the walker stream. With `holdRest`, only the first is drawn ahead until
    // DrawHeld(): a layer that is yet to be added needs its own first one sooner.
    LayerPerms AddLayer(const WalkerState& start, const int32_t* params, int64_t size,
                        bool holdRest = false) {
        std::lock_guard<std::mutex> guard(lock_);
        LayerPerms layer;
        WalkerState s = start;
        bool big = false;
        int64_t r = size;
        do {
            const int64_t m = fc::ChunkLength(r);
            r -= m;
            const bool first = layer.full < 0 && layer.rest < 0;
            if (m == fc::kBlockSize) {
                if (layer.full >= 0) continue;
                layer.full = static_cast<int>(jobs_.size());
            } else if (layer.rest < 0) {
                layer.rest = static_cast<int>(jobs_.size());
            }
            Job& job = jobs_.emplace_back();
            job.first = first;
            if (holdRest && !first) job.state = kHeld;
            job.start = s;
            std::copy_n(params, 5, job.params);
            job.n = static_cast<int32_t>(m);
            // Each permutation restarts the counter where the one before it ended.
            cipher_.SkipWords(s, m, params);
            s.counter = 0;
            big = big || m >= kBackgroundDraw;
        } while (r > 0);
        if (big && !thread_.joinable()) thread_ = std::thread([this] { Run(); });
        changed_.notify_all();
        return layer;
    }

    void DrawHeld() {
        std::lock_guard<std::mutex> guard(lock_);
        for (Job& job : jobs_)
            if (job.state == kHeld) job.state = kPending;
        changed_.notify_all();
    }

    // Permutation j, drawn here and now when nobody has started it.
    const int32_t* Get(int j) {
        std::unique_lock<std::mutex> lk(lock_);
        Job& job = jobs_[static_cast<size_t>(j)];
        if (job.state == kPending || job.state == kHeld) {
            job.state = kDrawing;
            lk.unlock();
            Draw(job);
            lk.lock();
            job.state = kReady;
            changed_.notify_all();
        }
        changed_.wait(lk, [&] { return job.state == kReady || error_; });
        if (job.state != kReady) std::rethrow_exception(error_);
        return job.result.as<int32_t>();
    }

    // The permutation of the layer's next chunk, of m bytes; the one before it is released when the
    // layer has moved on from it.
    const int32_t* ForChunk(LayerPerms& layer, int64_t m) {
        const int j = m == fc::kBlockSize ? layer.full : layer.rest++;
        if (j != layer.inUse && layer.inUse >= 0) Release(layer.inUse);
        layer.inUse = j;
        return Get(j);
    }

    // The layer is done with permutation j: its room goes to the next one.
    void Release(int j) {
        std::lock_guard<std::mutex> guard(lock_);
        Job& job = jobs_[static_cast<size_t>(j)];
        if (job.state != kReady) return;
        job.state = kReleased;
        Recycle(job.result);
        changed_.notify_all();
    }

  private:
    enum State { kHeld, kPending, kDrawing, kReady, kReleased };
    struct Job {
        WalkerState start{};
        int32_t params[5]{};
        int32_t n = 0;
        bool first = false;  // needed by its layer's first chunk
        State state = kPending;
        Region result;
    };

    void Run() {
        std::unique_lock<std::mutex> lk(lock_);
        for (;;) {
            Job* next = nullptr;
            changed_.wait(lk, [&] {
                if (stop_ || error_) return true;
                int alive = 0;
                next = nullptr;
                // The layers run side by side: every layer's first permutation is needed before the
                // other permutations of any of them.
                for (Job& job : jobs_) {
                    if (job.state == kDrawing || job.state == kReady) ++alive;
                    if (job.state == kPending && (!next || (job.first && !next->first))) next = &job;
                }
                return next && alive < alive_;
            });
            if (stop_ || error_) return;
            next->state = kDrawing;
            lk.unlock();
            try {
                Draw(*next);
            } catch (...) {
                lk.lock();
                error_ = std::current_exception();
                next->state = kPending;
                changed_.notify_all();
                return;
            }
            lk.lock();
            next->state = kReady;
            changed_.notify_all();
        }
    }

    // Regions of released permutations are reused: fresh pages cost more than the draw itself.
    void Recycle(Region& r) {
        std::lock_guard<std::mutex> guard(spareLock_);
        for (auto& s : spare_)
            if (s.size() == 0) {
                s.Swap(r);
                return;
            }
        r.Reset(0);
    }
    void Take(Region& r, size_t bytes) {
        {
            std::lock_guard<std::mutex> guard(spareLock_);
            for (auto& s : spare_)
                if (s.size() >= bytes) {
                    r.Swap(s);
                    return;
                }
        }
        r.Reset(std::max<size_t>(bytes, 64));
    }

    void Draw(Job& job) {
        const size_t bytes = size_t(job.n) * sizeof(int32_t);
        Region perm;
        Take(perm, bytes);
        int32_t* p = perm.as<int32_t>();
        {
            // The draws' scratch: the one kept here when no other draw holds it, else one of its own.
            Region own;
            Region* scratch = &own;
            std::unique_lock<std::mutex> hold(scratchLock_, std::try_to_lock);
            if (hold.owns_lock()) scratch = &scratch_;
            const size_t need = size_t(DrawScratch(job.n)) * sizeof(int32_t);
            if (scratch->size() < need) scratch->Reset(need);
            cipher_.DrawPermutation(job.start, job.params, p, job.n, scratch->as<int32_t>());
        }
        if (inverse_) {
            Region inv;
            Take(inv, bytes);
            int32_t* q = inv.as<int32_t>();
            cipher_.ParallelFor(job.n, 1 << 20, [&](int64_t b, int64_t e) {
                for (int64_t i = b; i < e; ++i) q[p[i]] = static_cast<int32_t>(i);
            });
            perm.Swap(inv);
            Recycle(inv);
        }
        job.result.Swap(perm);
    }

    const FileCipher& cipher_;
    const bool inverse_;
    const int alive_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    std::mutex spareLock_;
    Region spare_[2];
    std::mutex scratchLock_;
    Region scratch_;
    std::exception_ptr error_;
    bool stop_ = false;
    std::thread thread_;
};

void FileCipher::ParallelFor(int64_t n, int64_t grain,
                             const std::function<void(int64_t, int64_t)>& fn) const {
    const unsigned t = threads_ ? threads_ : platform::WorkerCount();
    const int64_t parts = std::min<int64_t>(t, n / std::max<int64_t>(grain, 1));
    if (parts <= 1) {
        fn(0, n);
        return;
    }
    // Four ranges a thread: a worker that shares its core with another thread for a while would
    // otherwise hold the whole loop up.
    platform::ParallelRanges(n, 4 * parts, fn);
}

namespace {

// Released regions of up to 16 MiB wait here for the next object of the process: fresh pages cost
// more than the key schedule that fills them, and a batch of small files makes one object each.
// The oldest wait longest and go first: an object asks again for the sizes the last one released.
struct RegionCache {
    std::mutex lock;
    struct Entry {
        void* p;
        size_t bytes;
    };
    std::deque<Entry> free;
    size_t bytes = 0;
};
RegionCache& Cache() {
    static RegionCache cache;
    return cache;
}
constexpr size_t kCachedLimit = size_t{16} << 20;
// An operation uses a dozen regions or so, some 20 MiB for a small file; what waits here is bounded.
constexpr size_t kCachedEntries = 24;
constexpr size_t kCachedBytes = size_t{48} << 20;

}  // namespace

void FileCipher::Region::Reset(size_t bytes) {
    if (p_) {
        if (bytes_ <= kCachedLimit) {
            // Nothing of one operation is handed to the next.
            if (!cleared_) std::memset(p_, 0, bytes_);
            std::vector<RegionCache::Entry> evicted;
            {
                auto& c = Cache();
                std::lock_guard<std::mutex> guard(c.lock);
                while (!c.free.empty() &&
                       (c.free.size() >= kCachedEntries || c.bytes + bytes_ > kCachedBytes)) {
                    evicted.push_back(c.free.front());
                    c.bytes -= c.free.front().bytes;
                    c.free.pop_front();
                }
                c.free.push_back({p_, bytes_});
                c.bytes += bytes_;
            }
            for (const auto& e : evicted) ::munmap(e.p, e.bytes);
        } else {
            ::munmap(p_, bytes_);
        }
    }
    p_ = nullptr;
    bytes_ = 0;
    cleared_ = false;
    if (bytes == 0) return;
    // Large regions start on a 2 MiB boundary and ask for huge pages: far fewer page faults (costly
    // on virtual machines) and TLB misses for the random accesses of the chunk loop.
    constexpr size_t kHuge = size_t{2} << 20;
    const bool huge = bytes >= kHuge;
    if (huge) bytes = (bytes + kHuge - 1) / kHuge * kHuge;
    {
        auto& c = Cache();
        std::lock_guard<std::mutex> guard(c.lock);
        for (auto it = c.free.rbegin(); it != c.free.rend(); ++it)
            if (it->bytes == bytes) {
                p_ = it->p;
                bytes_ = bytes;
                c.bytes -= bytes;
                c.free.erase(std::next(it).base());
                return;
            }
    }
    const size_t span = huge ? bytes + kHuge : bytes;
    void* m = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    auto* p = static_cast<uint8_t*>(m);
    if (huge) {
        const uintptr_t at = reinterpret_cast<uintptr_t>(p);
        const size_t lead = (kHuge - at % kHuge) % kHuge;
        if (lead) ::munmap(p, lead);
        if (kHuge - lead) ::munmap(p + lead + bytes, kHuge - lead);
        p += lead;
        ::madvise(p, bytes, MADV_HUGEPAGE);
    }
    p_ = p;
    bytes_ = bytes;
}

void FileCipher::AllocateBuffers(int64_t s) {
    // Room for a chunk's output with both headers and the outer filler, even when the inner layer
    // of a source just under one chunk is enciphered again.
    int64_t S = s > fc::kBlockSize ? fc::kBlockSize + 2000000 : s + (s / 500 + 1) * 49 + 40000;
    S = std::max<int64_t>(S, 160000);
    // A batch of files under one object keeps the buffers of the largest so far: fresh pages cost
    // more than the work done in them.
    if (chunk_work_.size() < static_cast<size_t>(S)) {
        chunk_work_.Reset(static_cast<size_t>(S));
        spare_buffers_.clear();
    }
    chunk_capacity_ = static_cast<int64_t>(chunk_work_.size());
}

std::unique_ptr<FileCipher::Region> FileCipher::AcquireBuffer() {
    if (!spare_buffers_.empty()) {
        auto r = std::move(spare_buffers_.back());
        spare_buffers_.pop_back();
        return r;
    }
    auto r = std::make_unique<Region>();
    r->Reset(static_cast<size_t>(chunk_capacity_));
    return r;
}

void FileCipher::ReleaseBuffer(std::unique_ptr<Region> r) {
    if (r && r->size() == static_cast<size_t>(chunk_capacity_)) spare_buffers_.push_back(std::move(r));
}

void FileCipher::Report(int64_t innerDone, int64_t innerCount, int64_t outerDone, int64_t outerCount) {
    if (!control_ || !control_->progress) return;
    // Each layer is half of the work; the layers run side by side.
    const int64_t p =
        innerDone * 50 / std::max<int64_t>(innerCount, 1) + outerDone * 50 / std::max<int64_t>(outerCount, 1);
    control_->progress->store(static_cast<int32_t>(std::min<int64_t>(100, p)));
}

bool FileCipher::Aborted() const {
    return control_ && control_->abort && control_->abort->load();
}

namespace {

// dst[j] = src[index[j]] over [b, e). The random reads of a 20 MB chunk are fetched well ahead,
// which makes the gather about twice as fast as the equivalent scatter.
void GatherBytes(const uint8_t* src, const int32_t* index, uint8_t* dst, int64_t b, int64_t e) {
    constexpr int64_t kAhead = 128;
    int64_t j = b;
    for (; j + kAhead < e; ++j) {
        __builtin_prefetch(src + index[j + kAhead]);
        dst[j] = src[index[j]];
    }
    for (; j < e; ++j) dst[j] = src[index[j]];
}

}  // namespace

void FileCipher::PermuteForward(const int32_t* perm, int64_t n, const uint8_t* src, uint8_t* dst) const {
    ParallelFor(n, 1 << 20, [&](int64_t b, int64_t e) { GatherBytes(src, perm, dst, b, e); });
}

void FileCipher::PermuteBackward(const int32_t* inv, int64_t n, const uint8_t* src, uint8_t* dst) const {
    // dst[perm[i]] = src[i], read through the inverse.
    ParallelFor(n, 1 << 20, [&](int64_t b, int64_t e) { GatherBytes(src, inv, dst, b, e); });
}

void FileCipher::ForEachBlockByPermutation(int64_t q, LayerCursor& layer,
                                           const std::function<void(int, int64_t, int64_t)>& fn) {
    // Block b is served by the bit permutation in slot (cursor + b) mod 1024. Walking slot by slot
    // loads each 8 KiB permutation once for all the blocks it serves in this chunk.
    const int32_t cursor = layer.cursor;
    auto slots = [&](int64_t s0, int64_t s1) {
        for (int64_t s = s0; s < s1; ++s) {
            const int64_t first = (s - cursor + 1024) % 1024;
            if (first < q) fn(layer.order[s], first, q);
        }
    };
    if (q < 4096)
        slots(0, 1024);
    else
        ParallelFor(1024, 128, slots);
    layer.cursor = static_cast<int32_t>((cursor + q) % 1024);
}

int64_t FileCipher::TransposeChunk(int64_t n, const uint8_t* src, uint8_t* dst, LayerCursor& layer,
                                   const uint8_t filler[12]) {
    const int64_t q = n / 500, r = n % 500;
    ForEachBlockByPermutation(q, layer, [&](int t, int64_t first, int64_t count) {
        const int16_t* perm = EnsureBitPermutation(t);
        alignas(64) uint8_t eight[4096];
        // The 96 filler bits are the same in every block of the chunk.
        Spread(filler, eight + 4000, 12);
        for (int i = 4000; i < 4096; ++i) eight[i] = eight[i] ? 0xFF : 0;
        // A slot's last group is filled up with a dummy block rather than done one block at a time.
        alignas(64) uint8_t dummyIn[500] = {};
        alignas(64) uint8_t dummyOut[512];
        for (int64_t b = first; b < count; b += 8 * 1024) {
            const uint8_t* in[8];
            uint8_t* out[8];
            for (int j = 0; j < 8; ++j) {
                const int64_t block = b + 1024 * j;
                in[j] = block < count ? src + 500 * block : dummyIn;
                out[j] = block < count ? dst + 512 * block : dummyOut;
            }
            SpreadEight(in, eight, 500);
            GatherEight(eight, perm, out, 512);
            for (int j = 0; j < 8 && b + 1024 * j < count; ++j)
                XorKeyTable(out[j], 512, 512 * (b + 1024 * j));
        }
    });
    for (int64_t i = 0; i < r; ++i) dst[512 * q + i] = src[500 * q + i] ^ tail_flip_[i];
    XorKeyTable(dst + 512 * q, r, 512 * q);
    return 512 * q + r;
}

int64_t FileCipher::UntransposeChunk(int64_t c, const uint8_t* src, uint8_t* dst, LayerCursor& layer) {
    const int64_t q = c / 512, r = c % 512;
    if (bit_perms_inv_.size() == 0) bit_perms_inv_.Reset(size_t{1024} * 4096 * sizeof(int16_t));
    ForEachBlockByPermutation(q, layer, [&](int t, int64_t first, int64_t count) {
        // Inverted on first use: a small file needs only a few of the 1,024. Each permutation
        // belongs to one slot, so no two threads invert the same one.
        int16_t* inv = bit_perms_inv_.as<int16_t>() + size_t(t) * 4096;
        if (inverse_ready_[t] != 2) {
            const int16_t* perm = EnsureBitPermutation(t);
            for (int i = 0; i < 4096; ++i) inv[perm[i]] = static_cast<int16_t>(i);
            inverse_ready_[t] = 2;
        }
        alignas(64) uint8_t eight[4096];
        alignas(64) uint8_t blocks[8][512];
        alignas(64) uint8_t dummyOut[500];
        for (int64_t b = first; b < count; b += 8 * 1024) {
            const uint8_t* in[8];
            uint8_t* out[8];
            for (int j = 0; j < 8; ++j) {
                const int64_t block = b + 1024 * j;
                if (block < count) {
                    std::memcpy(blocks[j], src + 512 * block, 512);
                    XorKeyTable(blocks[j], 512, 512 * block);
                    out[j] = dst + 500 * block;
                } else {
                    // A slot's last group is filled up with a dummy block.
                    std::memset(blocks[j], 0, 512);
                    out[j] = dummyOut;
                }
                in[j] = blocks[j];
            }
            SpreadEight(in, eight, 512);
            GatherEight(eight, inv, out, 500);
        }
    });
    uint8_t tail[512];
    std::memcpy(tail, src + 512 * q, static_cast<size_t>(r));
    XorKeyTable(tail, r, 512 * q);
    for (int64_t i = 0; i < r; ++i) dst[500 * q + i] = tail[i] ^ tail_flip_[i];
    return 500 * q + r;
}

// The chunk's key-table XOR over buf, which sits at byte `at` of the chunk: the pad restarts at
// every chunk and repeats every 19,999 bytes.
void FileCipher::XorKeyTable(uint8_t* buf, int64_t n, int64_t at) const {
    int64_t j = at % 19999;
    // In runs that do not wrap, so that the compiler can vectorise them.
    while (n > 0) {
        const int64_t k = std::min<int64_t>(n, 19999 - j);
        const uint8_t* pad = xor_pad_ + j;
        for (int64_t i = 0; i < k; ++i) buf[i] ^= pad[i];
        buf += k;
        n -= k;
        j = 0;
    }
}

FileCipher::LayerCursor FileCipher::CurrentCursor() const {
    LayerCursor c;
    std::copy_n(block_order_, 1024, c.order);
    c.cursor = block_cursor_;
    return c;
}

// A chunk's bytes in `out` go to the destination: the last one here and now, after the one before
// it; any other on the writer's thread while the next chunk is enciphered, `out` then being
// exchanged for a free buffer (the one written before stays with the writer until its next start or
// wait).
void FileCipher::WriteChunk(AsyncWrite& writer, Sink& dst, std::unique_ptr<Region>& out, int64_t n,
                            bool last) {
    if (last) {
        writer.Wait();
        if (!dst.Write(out->as<uint8_t>(), n)) Fail(fc::kWriteFailed);
        return;
    }
    writer.Start(dst, out->as<uint8_t>(), n);
    std::swap(out, writing_);
    if (!out) out = AcquireBuffer();
}

namespace {

// The bytes that one layer hands to the other, left in the buffers where the first layer produced
// them until the second has taken them.
// A template only because the buffers are the engine's private type.
template <typename Buffer>
class LayerStream {
  public:
    explicit LayerStream(std::function<void(Buffer)> release) : release_(std::move(release)) {}
    LayerStream(const LayerStream&) = delete;
    LayerStream& operator=(const LayerStream&) = delete;
    ~LayerStream() {
        for (auto& s : pieces_) release_(std::move(s.buffer));
    }
    // Appends n bytes at data, which the buffer (if any) holds.
    void Append(Buffer buffer, const uint8_t* data, int64_t n) {
        pieces_.push_back({std::move(buffer), data, end_, n});
        end_ += n;
    }
    int64_t End() const { return end_; }
    // Copies [from, from + n), all of it appended, to dst.
    void Copy(int64_t from, uint8_t* dst, int64_t n) const {
        for (const auto& s : pieces_) {
            const int64_t b = std::max(from, s.begin), e = std::min(from + n, s.begin + s.length);
            if (b < e) std::memcpy(dst + (b - from), s.data + (b - s.begin), static_cast<size_t>(e - b));
        }
    }
    // Copies [from, from + n) to dst and hands back the buffers wholly before from + n.
    void Take(int64_t from, uint8_t* dst, int64_t n) {
        Copy(from, dst, n);
        while (!pieces_.empty() && pieces_.front().begin + pieces_.front().length <= from + n) {
            release_(std::move(pieces_.front().buffer));
            pieces_.pop_front();
        }
    }

  private:
    struct Piece {
        Buffer buffer;
        const uint8_t* data;
        int64_t begin;
        int64_t length;
    };
    std::function<void(Buffer)> release_;
    std::deque<Piece> pieces_;
    int64_t end_ = 0;
};

}  // namespace

// Both layers run side by side: the inner layer's chunks are enciphered as the outer layer needs
// their bytes, which go from one to the other in memory. The random bytes (headers, the filler bits
// of every chunk, the outer filler) are drawn in the order of one layer after the other.
int32_t FileCipher::EncryptRun(Source& src, const std::string& name, Sink& dst,
                               const CipherControl* control) {
    if (!keyed_) return fc::kNotKeyed;
    if (!dna_ok_) return fc::kUnusableDna;
    control_ = control;
    const int64_t size = src.Size();
    if (size < 0) return fc::kCannotOpenSource;
    if (name.size() > 4095) return fc::kCannotOpenTarget;
    try {
        AllocateBuffers(size);
        // Inner layer: the source, keyed by the active numbers.
        StartLayer();
        LayerCursor innerCursor = CurrentCursor();
        WalkerState innerStart = walker_;
        innerStart.counter = 0;
        int32_t innerParams[5];
        std::copy_n(params_, 5, innerParams);
        HeaderRoutine(false);
        WriteHeaderTail(false, size, name);
        const std::vector<uint8_t> innerHeader(header_, header_ + header_length_);
        const int64_t innerCount = fc::ChunkCount(size);
        std::vector<uint8_t> innerFiller(static_cast<size_t>(12 * innerCount));
        FillRandom(innerFiller);
        const int64_t innerLength = static_cast<int64_t>(innerHeader.size()) + fc::BodyCipherLength(size);

        // Outer layer: the whole inner layer, keyed by the first set, signed.
        const int32_t* n = numbers_;
        params_[0] = n[1], params_[1] = n[8], params_[2] = n[2], params_[3] = n[5], params_[4] = n[0];
        StartLayer();
        LayerCursor outerCursor = CurrentCursor();
        WalkerState outerStart = walker_;
        outerStart.counter = 0;
        HeaderRoutine(true);
        WriteHeaderTail(true, innerLength, fc::kWorkFileName);
        const int64_t outerCount = fc::ChunkCount(innerLength);
        std::vector<uint8_t> outerFiller(static_cast<size_t>(12 * outerCount));
        FillRandom(outerFiller);
        uint8_t ending[fc::kOuterFillerLength];
        FillRandom(ending);

        // Each layer's full-chunk permutation is used to the end: with the two layers' last ones,
        // four are drawn ahead.
        PermutationSupply perms(*this, false, 4);
        LayerPerms innerPerms = perms.AddLayer(innerStart, innerParams, size);
        LayerPerms outerPerms = perms.AddLayer(outerStart, params_, innerLength);

        if (!dst.Open()) Fail(fc::kCannotOpenTarget);
        if (!dst.Write(header_, header_length_)) Fail(fc::kWriteFailed);
        header_length_ = 0;

        LayerStream<std::unique_ptr<Region>> stream(
            [this](std::unique_ptr<Region> b) { ReleaseBuffer(std::move(b)); });
        stream.Append(nullptr, innerHeader.data(), static_cast<int64_t>(innerHeader.size()));
        AsyncWrite writer;
        // The inner layer, one chunk at a time as the outer layer asks for more.
        int64_t innerLeft = size, innerDone = 0, offset = 0, outerDone = 0;
        std::unique_ptr<Region> next = AcquireBuffer();  // the source's next chunk, read ahead
        int64_t nextLength = fc::ChunkLength(size);
        ReadAhead reader;
        if (src.ReadAt(0, next->as<uint8_t>(), nextLength) != nextLength) Fail(fc::kCannotReadInput);
        auto innerChunk = [&] {
            const int64_t m = nextLength;
            std::unique_ptr<Region> data = std::move(next);
            offset += m;
            innerLeft -= m;
            if (innerLeft > 0) {
                nextLength = fc::ChunkLength(innerLeft);
                next = AcquireBuffer();
                reader.Start(src, offset, next->as<uint8_t>(), nextLength);
            }
            PermuteForward(perms.ForChunk(innerPerms, m), m, data->as<uint8_t>(), chunk_work_.as<uint8_t>());
            const int64_t out = TransposeChunk(m, chunk_work_.as<uint8_t>(), data->as<uint8_t>(), innerCursor,
                                               &innerFiller[static_cast<size_t>(12 * innerDone)]);
            Report(++innerDone, innerCount, outerDone, outerCount);
            if (Aborted()) Fail(fc::kEncryptAborted);
            const uint8_t* bytes = data->as<uint8_t>();
            stream.Append(std::move(data), bytes, out);
            if (innerLeft > 0 && reader.Join() != nextLength) Fail(fc::kCannotReadInput);
        };
        // The first chunk permutation is still being drawn: the bit permutations that a large first
        // chunk uses throughout are drawn meanwhile.
        if (fc::ChunkLength(size) / 500 >= 1024)
            ParallelFor(1024, 1, [this](int64_t b, int64_t e) {
                for (int64_t t = b; t < e; ++t) EnsureBitPermutation(static_cast<int>(t));
            });
        // The outer layer's first permutation is needed right after the inner layer's: it is drawn
        // here meanwhile.
        perms.Get(outerPerms.full >= 0 ? outerPerms.full : outerPerms.rest);
        int64_t outerLeft = innerLength, taken = 0;
        std::unique_ptr<Region> out = AcquireBuffer();
        do {
            const int64_t m = fc::ChunkLength(outerLeft);
            // The last outer chunk comes after the whole inner layer (an empty source still has one chunk).
            while (innerDone < innerCount && (stream.End() < taken + m || m == outerLeft)) innerChunk();
            if (stream.End() < taken + m) Fail(fc::kWriteFailed);
            stream.Take(taken, out->as<uint8_t>(), m);
            taken += m;
            outerLeft -= m;
            PermuteForward(perms.ForChunk(outerPerms, m), m, out->as<uint8_t>(), chunk_work_.as<uint8_t>());
            int64_t length = TransposeChunk(m, chunk_work_.as<uint8_t>(), out->as<uint8_t>(), outerCursor,
                                            &outerFiller[static_cast<size_t>(12 * outerDone)]);
            Report(innerDone, innerCount, ++outerDone, outerCount);
            if (Aborted()) Fail(fc::kEncryptAborted);
            if (outerLeft == 0) {
                if (length + fc::kOuterFillerLength > chunk_capacity_) Fail(fc::kWriteFailed);
                std::memcpy(out->as<uint8_t>() + length, ending, sizeof ending);
                length += fc::kOuterFillerLength;
            }
            WriteChunk(writer, dst, out, length, outerLeft == 0);
        } while (outerLeft > 0);
        ReleaseBuffer(std::move(out));
        ReleaseBuffer(std::move(writing_));
        if (!dst.Commit()) Fail(fc::kWriteFailed);
    } catch (const CipherFailure& f) {
        writing_.reset();
        return f.code;
    }
    return fc::kOk;
}

int32_t FileCipher::PrepareDecrypt(const char* password, const DNA* dna) {
    DigestDna(dna, digest_);
    dna_ = *dna;
    keyed_ = false;
    dna_ok_ = fc::DnaUsable(dna_);
    if (!dna_ok_) return fc::kUnusableDna;
    SetPassword(password);
    return fc::kOk;
}

// The inner layer's header from the layer's first bytes: its numbers (into params_) and its
// plaintext length, which must fit the layer's length exactly.
int32_t FileCipher::ReadInnerHeader(const uint8_t* data, int64_t available, int64_t innerLength,
                                    int64_t& innerSize) {
    if (int32_t rc = ReadHeader(false, data, available); rc) return rc;
    if (int32_t rc = ReadHeaderTail(false, innerSize); rc) return rc;
    if (innerSize < 0 || innerSize > innerLength ||
        header_length_ + fc::BodyCipherLength(innerSize) != innerLength)
        return fc::kDamagedHeader;
    return fc::kOk;
}

// Both layers run side by side: the outer layer's chunks are deciphered as the inner layer needs
// their bytes.
int32_t FileCipher::DecryptRun(Source& src, Sink& dst, const CipherControl* control) {
    control_ = control;
    const int64_t size = src.Size();
    if (size < 0) return fc::kCannotOpenSource;
    if (size <= 999) return fc::kTooShort;
    uint8_t sig[9];
    if (src.ReadAt(0, sig, 9) != 9 || std::memcmp(sig, fc::kSignature, 9) != 0) return fc::kNotCipherFile;
    if (!dna_ok_) return fc::kUnusableDna;
    try {
        AllocateBuffers(size);
        BuildModularTable();

        // Outer layer.
        {
            std::vector<uint8_t> head(static_cast<size_t>(std::min<int64_t>(size, fc::kHeaderCapacity)));
            if (src.ReadAt(0, head.data(), static_cast<int64_t>(head.size())) !=
                static_cast<int64_t>(head.size()))
                Fail(fc::kCannotOpenInput);
            if (int32_t rc = ReadHeader(true, head.data(), static_cast<int64_t>(head.size())); rc) Fail(rc);
        }
        BuildTables();
        BuildDerivedTables();
        StartLayer();
        LayerCursor outerCursor = CurrentCursor();
        int64_t outerSize = 0;
        if (int32_t rc = ReadHeaderTail(true, outerSize); rc) Fail(rc);
        // A body is never shorter than its plaintext, which bounds the length before it is used.
        if (outerSize < 0 || outerSize > size ||
            size - header_length_ < fc::BodyCipherLength(outerSize) + fc::kOuterFillerLength)
            Fail(fc::kTruncated);
        // The inverses take a second region while they are made: three are drawn ahead.
        PermutationSupply perms(*this, true, 3);
        WalkerState outerStart = walker_;
        outerStart.counter = 0;
        // The inner layer's first permutation is needed soon after the outer layer's, and long before
        // the outer layer's last chunk.
        LayerPerms outerPerms = perms.AddLayer(outerStart, params_, outerSize, true);
        const int64_t outerCount = fc::ChunkCount(outerSize);

        LayerStream<std::unique_ptr<Region>> stream(
            [this](std::unique_ptr<Region> b) { ReleaseBuffer(std::move(b)); });
        int64_t outerLeft = outerSize, outerDone = 0, offset = header_length_;
        std::unique_ptr<Region> next = AcquireBuffer();  // the source's next chunk, read ahead
        ReadAhead reader;
        int64_t nextLength = fc::CipherLength(fc::ChunkLength(outerLeft));
        if (src.ReadAt(offset, next->as<uint8_t>(), nextLength) != nextLength) Fail(fc::kTruncated);
        // Filled once the inner header is read.
        int64_t innerCount = 1, innerDone = 0;
        auto outerChunk = [&] {
            const int64_t m = fc::ChunkLength(outerLeft);
            std::unique_ptr<Region> data = std::move(next);
            offset += nextLength;
            outerLeft -= m;
            if (outerLeft > 0) {
                nextLength = fc::CipherLength(fc::ChunkLength(outerLeft));
                next = AcquireBuffer();
                reader.Start(src, offset, next->as<uint8_t>(), nextLength);
            }
            UntransposeChunk(fc::CipherLength(m), data->as<uint8_t>(), chunk_work_.as<uint8_t>(),
                             outerCursor);
            Report(innerDone, innerCount, ++outerDone, outerCount);
            if (Aborted()) Fail(fc::kDecryptAborted);
            PermuteBackward(perms.ForChunk(outerPerms, m), m, chunk_work_.as<uint8_t>(), data->as<uint8_t>());
            const uint8_t* bytes = data->as<uint8_t>();
            stream.Append(std::move(data), bytes, m);
            if (outerLeft > 0 && reader.Join() != nextLength) Fail(fc::kTruncated);
        };

        // Inner layer: its header comes with the first outer chunk.
        const int64_t innerLength = outerSize;
        const int64_t headSize = std::min<int64_t>(innerLength, fc::kHeaderCapacity);
        while (stream.End() < headSize && outerDone < outerCount) outerChunk();
        int64_t innerSize = 0;
        {
            std::vector<uint8_t> head(static_cast<size_t>(headSize));
            stream.Copy(0, head.data(), headSize);
            if (int32_t rc = ReadInnerHeader(head.data(), headSize, innerLength, innerSize); rc) Fail(rc);
        }
        StartLayer();
        LayerCursor innerCursor = CurrentCursor();
        WalkerState innerStart = walker_;
        innerStart.counter = 0;
        LayerPerms innerPerms = perms.AddLayer(innerStart, params_, innerSize);
        perms.DrawHeld();
        innerCount = fc::ChunkCount(innerSize);

        if (!dst.Open()) Fail(fc::kCannotOpenOutput);
        AsyncWrite writer;
        int64_t innerLeft = innerSize, taken = header_length_;
        std::unique_ptr<Region> in = AcquireBuffer(), out = AcquireBuffer();
        do {
            const int64_t m = fc::ChunkLength(innerLeft);
            const int64_t c = fc::CipherLength(m);
            // The last inner chunk comes after the whole outer layer.
            while (outerDone < outerCount && (stream.End() < taken + c || m == innerLeft)) outerChunk();
            if (stream.End() < taken + c) Fail(fc::kDamagedHeader);
            stream.Take(taken, in->as<uint8_t>(), c);
            taken += c;
            innerLeft -= m;
            UntransposeChunk(c, in->as<uint8_t>(), chunk_work_.as<uint8_t>(), innerCursor);
            Report(++innerDone, innerCount, outerDone, outerCount);
            if (Aborted()) Fail(fc::kDecryptAborted);
            PermuteBackward(perms.ForChunk(innerPerms, m), m, chunk_work_.as<uint8_t>(), out->as<uint8_t>());
            WriteChunk(writer, dst, out, m, innerLeft == 0);
        } while (innerLeft > 0);
        ReleaseBuffer(std::move(in));
        ReleaseBuffer(std::move(out));
        ReleaseBuffer(std::move(writing_));
        if (!dst.Commit()) Fail(fc::kWriteFailed);
    } catch (const CipherFailure& f) {
        writing_.reset();
        return f.code;
    }
    return fc::kOk;
}

int32_t FileCipher::EncryptFile(const std::filesystem::path& source, const std::filesystem::path& target,
                                const CipherControl* control) {
    if (!keyed_) return fc::kNotKeyed;
    if (!dna_ok_) return fc::kUnusableDna;
    platform::FileHandle fd(platform::OpenByMode(source, "rb"));
    if (!fd.valid()) return fc::kCannotOpenSource;
    FdSource src(std::move(fd));
    AtomicFileSink dst(target);
    return EncryptRun(src, source.filename().string(), dst, control);
}

int32_t FileCipher::DecryptFile(const char* password, const std::filesystem::path& source,
                                const std::filesystem::path& target, const DNA* dna,
                                const CipherControl* control) {
    PrepareDecrypt(password, dna);
    platform::FileHandle fd(platform::OpenByMode(source, "rb"));
    if (!fd.valid()) return fc::kCannotOpenSource;
    FdSource src(std::move(fd));
    AtomicFileSink dst(target);
    return DecryptRun(src, dst, control);
}

int32_t FileCipher::EncryptMemory(std::span<const uint8_t> in, const std::string& name,
                                  std::vector<uint8_t>& out, const CipherControl* control) {
    MemSource src(in);
    VectorSink dst(out);
    return EncryptRun(src, name, dst, control);
}

int32_t FileCipher::DecryptMemory(const char* password, std::span<const uint8_t> in,
                                  std::vector<uint8_t>& out, const DNA* dna, const CipherControl* control) {
    PrepareDecrypt(password, dna);
    MemSource src(in);
    VectorSink dst(out);
    return DecryptRun(src, dst, control);
}
