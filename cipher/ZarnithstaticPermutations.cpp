// Permutations: the supply that draws chunk permutations ahead on a thread of its own, and the
// engine's draws from the walker stream (shuffles, the block order and the bit permutations).
#include "cipher/internal/ZarnithstaticPermutations.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "cipher/internal/ZarnithstaticEngine.h"
#include "platform/SecureWipe.h"
#include "platform/WorkerPool.h"

namespace zarnith {
namespace fc = filecipher;

namespace {

// Below this many entries a permutation costs less than a thread to draw it.
constexpr int64_t kBackgroundDraw = int64_t{1} << 20;

}  // namespace

PermutationSupply::~PermutationSupply() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        stop_ = true;
    }
    changed_.notify_all();
    for (auto& t : threads_)
        if (t.joinable()) t.join();
}

LayerPerms PermutationSupply::AddLayer(const WalkerState& start, const int32_t* params, int64_t size,
                                       bool holdRest) {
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
    // Two threads: an encryption's two layers need their first permutations at once, and a layer's
    // last one is drawn beside the other layer's.
    if (big && !threads_[0].joinable())
        for (auto& t : threads_) t = std::thread([this] { Run(); });
    changed_.notify_all();
    return layer;
}

void PermutationSupply::DrawHeld() {
    std::lock_guard<std::mutex> guard(lock_);
    for (Job& job : jobs_)
        if (job.state == kHeld) job.state = kPending;
    changed_.notify_all();
}

const int32_t* PermutationSupply::Get(int j) {
    std::unique_lock<std::mutex> lk(lock_);
    Job& job = jobs_[static_cast<size_t>(j)];
    if (job.state == kPending || job.state == kHeld) {
        StartLocked(job);
        lk.unlock();
        // A small one the object drew for an earlier file is taken as it is.
        job.kept = job.n <= FileCipher::Engine::kKeptEntries
                       ? cipher_.KeptChunkPermutation(job.start, job.params, job.n, inverse_)
                       : nullptr;
        if (!job.kept) Draw(job);
        lk.lock();
        job.state = kReady;
        changed_.notify_all();
    }
    changed_.wait(lk, [&] { return job.state == kReady || error_; });
    if (job.state != kReady) std::rethrow_exception(error_);
    return job.kept ? job.kept : job.result.as<int32_t>();
}

const int32_t* PermutationSupply::ForChunk(LayerPerms& layer, int64_t m) {
    const int j = m == fc::kBlockSize ? layer.full : layer.rest++;
    if (j != layer.inUse && layer.inUse >= 0) Release(layer.inUse);
    layer.inUse = j;
    return Get(j);
}

int64_t PermutationSupply::AliveLocked() const {
    int64_t alive = 0;
    for (const Job& job : jobs_)
        if (job.state == kDrawing || job.state == kReady) alive += job.n;
    return alive;
}

void PermutationSupply::StartLocked(Job& job) {
    job.state = kDrawing;
    mostAlive_ = std::max(mostAlive_, AliveLocked());
}

int64_t PermutationSupply::MostAliveEntries() {
    std::lock_guard<std::mutex> guard(lock_);
    return mostAlive_;
}

void PermutationSupply::Finished(LayerPerms& layer, int64_t next) {
    if (layer.inUse < 0) return;
    const int j = next == 0 ? -1 : next == fc::kBlockSize ? layer.full : layer.rest;
    if (j == layer.inUse) return;
    Release(layer.inUse);
    layer.inUse = -1;
}

void PermutationSupply::Release(int j) {
    std::lock_guard<std::mutex> guard(lock_);
    Job& job = jobs_[static_cast<size_t>(j)];
    if (job.state != kReady) return;
    job.state = kReleased;
    Recycle(job.result);
    changed_.notify_all();
}

// The thread's entry: a failure (out of memory) is handed to whoever waits for a permutation.
void PermutationSupply::Run() noexcept {
    std::unique_lock<std::mutex> lk(lock_);
    for (;;) {
        Job* next = nullptr;
        changed_.wait(lk, [&] {
            if (stop_ || error_) return true;
            next = nullptr;
            // The layers run side by side: every layer's first permutation is needed before the
            // other permutations of any of them.
            for (Job& job : jobs_)
                if (job.state == kPending && (!next || (job.first && !next->first))) next = &job;
            const int64_t alive = next ? AliveLocked() : 0;
            return next && (alive == 0 || alive + next->n <= room_);
        });
        if (stop_ || error_) return;
        StartLocked(*next);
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
void PermutationSupply::Recycle(Region& r) {
    std::lock_guard<std::mutex> guard(spareLock_);
    for (auto& s : spare_)
        if (s.size() == 0) {
            s.Swap(r);
            return;
        }
    r.Reset(0);
}

void PermutationSupply::Take(Region& r, size_t bytes) {
    {
        std::lock_guard<std::mutex> guard(spareLock_);
        for (auto& s : spare_)
            if (s.size() >= bytes) {
                r.Swap(s);
                // A layer's last permutation is often much smaller than the full one whose room it
                // takes: the rest goes back, so that it and the other layer's fit the room of two.
                constexpr size_t kHugePage = size_t{2} << 20;
                const size_t used = (bytes + kHugePage - 1) / kHugePage * kHugePage;
                if (r.size() >= used + kHugePage) r.Discard(used, r.size());
                return;
            }
        // One too small is given up before the new one is mapped, not kept beside it.
        for (auto& s : spare_)
            if (s.size() > 0) {
                r.Swap(s);
                break;
            }
    }
    r.Reset(std::max<size_t>(bytes, 64));
}

void PermutationSupply::Draw(Job& job) {
    Region perm;
    Take(perm, size_t(job.n) * sizeof(int32_t));
    {
        // The draws' scratch: the one kept here when no other draw holds it, else one of its own.
        Region own;
        Region* scratch = &own;
        std::unique_lock<std::mutex> hold(scratchLock_, std::try_to_lock);
        if (hold.owns_lock()) scratch = &scratch_;
        const size_t need = size_t(FileCipher::Engine::DrawScratch(job.n)) * sizeof(int32_t);
        if (scratch->size() < need) scratch->Reset(need);
        cipher_.DrawPermutation(job.start, job.params, perm.as<int32_t>(), job.n, scratch->as<int32_t>(),
                                inverse_);
    }
    job.result.Swap(perm);
}

}  // namespace zarnith

// ---- the engine's draws ----

namespace {

// r[i] = w[i] % (top - i), the draws of a shuffle whose pool holds top - i entries at draw i; top -
// count must be 1 or more. The quotient in double precision is off by one at most (and exact below
// 2^22 entries), which the two corrections put right; unlike the division instruction it runs on
// several lanes at once (eight with AVX-512).
__attribute__((target_clones("avx512f", "avx2", "default"))) void Remainders(const uint32_t* __restrict w,
                                                                             uint32_t* __restrict r,
                                                                             int32_t count, int32_t top) {
    for (int32_t i = 0; i < count; ++i) {
        const int32_t d = top - i;
        const double x = static_cast<double>(static_cast<int32_t>(w[i] ^ 0x80000000u)) + 2147483648.0;
        const int32_t q = static_cast<int32_t>(x / static_cast<double>(d));
        int32_t rem = static_cast<int32_t>(w[i] - static_cast<uint32_t>(q) * static_cast<uint32_t>(d));
        rem += (rem >> 31) & d;
        rem -= rem >= d ? d : 0;
        r[i] = static_cast<uint32_t>(rem);
    }
}

}  // namespace

void FileCipher::Engine::DrawRemainders(const uint32_t* w, uint32_t* r, int32_t count, int32_t top) {
    Remainders(w, r, count, top);
}

void FileCipher::Engine::DrawRun(WalkerState& s, const int32_t* params, uint32_t* out, int64_t from,
                                 int32_t count, int64_t n) const {
    alignas(64) platform::SecureArray<uint32_t, kDrawRun> words;
    WalkerWords(s, params, words.data(), count);
    // The last draw of all, from a pool of one, is 0.
    const int32_t last = from + count == n ? 1 : 0;
    Remainders(words.data(), out, count - last, static_cast<int32_t>(n - from));
    if (last) out[count - 1] = 0;
}

void FileCipher::Engine::SmallWalkerPermutation(int32_t* out, int32_t n, int32_t* pool) {
    alignas(64) platform::SecureArray<uint32_t, kDrawRun> draws;
    for (int32_t i = 0; i < n; ++i) pool[i] = i;
    walker_.counter = 0;
    DrawRun(walker_, params_.data(), draws.data(), 0, n, n);
    for (int32_t i = 0; i < n; ++i) {
        const uint32_t r = draws[i];
        out[i] = pool[r];
        pool[r] = pool[n - 1 - i];
    }
}

void FileCipher::Engine::WalkerPermutation(int32_t* out, int32_t n, int32_t* pool) {
    if (n <= 4096) return SmallWalkerPermutation(out, n, pool);
    walker_.counter = 0;
    DrawPermutation(walker_, params_.data(), out, n, pool);
    SkipWords(walker_, n, params_.data());
}

void FileCipher::Engine::DrawPermutation(const WalkerState& start, const int32_t* params, int32_t* a,
                                         int32_t n, int32_t* draws, bool inverse) const {
    // The swaps are made one by one: shared out in rounds of reservations (DrawPermutationSideBySide,
    // the same permutation) they took two to three times as long on every thread count measured, as
    // the one-by-one swaps are bound by the memory's latency and the rounds add passes over the draws.
    DrawPermutationOneByOne(start, params, a, n, draws, inverse);
}

void FileCipher::Engine::DrawPermutationOneByOne(const WalkerState& start, const int32_t* params, int32_t* a,
                                                 int32_t n, int32_t* draws, bool inverse) const {
    // Drawing entry i from a pool of the n - i entries left and putting the last one in its place is
    // a shuffle in place: the pool is a[0 .. n - 1 - i], and the entry drawn lands at a[n - 1 - i],
    // so the permutation ends up reversed in a. The permutation is thus the swaps in order, then the
    // reversal; its inverse is the reversal, then the same swaps from the last to the first, which
    // draws it in place of the permutation itself.
    ParallelFor(n, 1 << 16, [&](int64_t b, int64_t e) {
        for (int64_t i = b; i < e; ++i) a[i] = static_cast<int32_t>(inverse ? n - 1 - i : i);
    });
    // The draws do not depend on the pool: a batch of them is made in parallel from copies of the
    // stream moved on to each part's start, while the swaps of the batch before are made one by one.
    constexpr int32_t kBatch = kPermutationBatch;
    const int32_t batches = (n + kBatch - 1) / kBatch;
    auto drawBatch = [&](int32_t b0, const WalkerState& at, int32_t* out) {
        const int32_t b1 = n - b0 > kBatch ? b0 + kBatch : n;
        ParallelFor(b1 - b0, 1 << 15, [&](int64_t pb, int64_t pe) {
            WalkerState s = at;
            SkipWords(s, pb, params);
            for (int64_t i = pb; i < pe; i += kDrawRun) {
                const int32_t k = static_cast<int32_t>(std::min<int64_t>(kDrawRun, pe - i));
                DrawRun(s, params, reinterpret_cast<uint32_t*>(out) + i, b0 + i, k, n);
            }
        });
    };
    auto swapBatch = [&](int32_t b0, const int32_t* in) {
        const int32_t b1 = n - b0 > kBatch ? b0 + kBatch : n;
        // Large pools are far bigger than the caches: the slots of later swaps are fetched early.
        constexpr int32_t kAhead = 128;
        if (!inverse) {
            for (int32_t i = b0; i < b1; ++i) {
                if (i + kAhead < b1) __builtin_prefetch(a + in[i + kAhead - b0], 1);
                std::swap(a[in[i - b0]], a[n - 1 - i]);
            }
            return;
        }
        for (int32_t i = b1 - 1; i >= b0; --i) {
            if (i - kAhead >= b0) __builtin_prefetch(a + in[i - kAhead - b0], 1);
            std::swap(a[in[i - b0]], a[n - 1 - i]);
        }
    };
    // The batches in the order their swaps are made: backwards for the inverse.
    auto batchAt = [&](int32_t k) { return inverse ? batches - 1 - k : k; };
    if (batches <= 1) {
        drawBatch(0, start, draws);
        swapBatch(0, draws);
    } else {
        std::mutex lock;
        std::condition_variable changed;
        int32_t drawn = -1, swapped = -1;
        std::exception_ptr error;
        // The thread's entry lets nothing escape: a failure to draw (out of memory) ends the swaps
        // and is raised again here.
        std::thread helper([&] {
            try {
                for (int32_t k = 0; k < batches; ++k) {
                    {
                        // Two buffers: the k-th batch reuses the one of the (k - 2)-th.
                        std::unique_lock<std::mutex> lk(lock);
                        changed.wait(lk, [&] { return swapped >= k - 2; });
                    }
                    WalkerState at = start;
                    SkipWords(at, int64_t{batchAt(k)} * kBatch, params);
                    drawBatch(batchAt(k) * kBatch, at, draws + (k % 2) * kBatch);
                    std::lock_guard<std::mutex> guard(lock);
                    drawn = k;
                    changed.notify_all();
                }
            } catch (...) {
                std::lock_guard<std::mutex> guard(lock);
                error = std::current_exception();
                changed.notify_all();
            }
        });
        for (int32_t k = 0; k < batches; ++k) {
            {
                std::unique_lock<std::mutex> lk(lock);
                changed.wait(lk, [&] { return drawn >= k || error; });
                if (drawn < k) break;
            }
            swapBatch(batchAt(k) * kBatch, draws + (k % 2) * kBatch);
            std::lock_guard<std::mutex> guard(lock);
            swapped = k;
            changed.notify_all();
        }
        helper.join();
        if (error) std::rethrow_exception(error);
    }
    if (inverse) return;
    ParallelFor(n / 2, 1 << 16, [&](int64_t b, int64_t e) {
        for (int64_t i = b; i < e; ++i) std::swap(a[i], a[n - 1 - i]);
    });
}

void FileCipher::Engine::DrawInversePrefix(const WalkerState& start, const int32_t* params, int32_t n,
                                           int32_t h, int32_t* out) const {
    // Drawn forwards, the shuffle swaps slot d_i with slot n - 1 - i, which no later swap touches. A
    // value below h starts in a slot below h and stays there until a draw picks its slot; then it
    // goes to slot n - 1 - i for good, and what takes its place came from a slot no value below h
    // ever reaches. So only the draws below h matter (about h ln(n / h) of them): they are found side
    // by side, then followed in order on the h low slots, the last h swaps made among them in full.
    struct Hit {
        int32_t i, d;
    };
    // Each part's hits, in self-wiping buffers (a resize wipes the block it leaves).
    struct Part {
        int64_t from;
        platform::SecureBuffer hits;
        size_t count;
    };
    std::mutex lock;
    std::vector<Part> parts;
    ParallelFor(n, 1 << 16, [&](int64_t b, int64_t e) {
        platform::SecureBuffer hits(64 * sizeof(Hit));
        size_t count = 0;
        alignas(64) platform::SecureArray<uint32_t, kDrawRun> draws;
        WalkerState s = start;
        SkipWords(s, b, params);
        for (int64_t i = b; i < e; i += kDrawRun) {
            const int32_t k = static_cast<int32_t>(std::min<int64_t>(kDrawRun, e - i));
            DrawRun(s, params, draws.data(), i, k, n);
            for (int32_t j = 0; j < k; ++j) {
                if (draws[size_t(j)] >= static_cast<uint32_t>(h)) continue;
                if ((count + 1) * sizeof(Hit) > hits.size()) hits.resize(2 * hits.size());
                const Hit hit{static_cast<int32_t>(i + j), static_cast<int32_t>(draws[size_t(j)])};
                std::memcpy(hits.data() + count++ * sizeof(Hit), &hit, sizeof hit);
            }
        }
        std::lock_guard<std::mutex> guard(lock);
        parts.push_back({b, std::move(hits), count});
    });
    std::sort(parts.begin(), parts.end(), [](const Part& x, const Part& y) { return x.from < y.from; });
    // low[p]: the value below h in slot p < h, or -1; end[v]: the slot value v ends in.
    platform::SecureBuffer room(2 * size_t(h) * sizeof(int32_t));
    auto* low = reinterpret_cast<int32_t*>(room.data());
    int32_t* end = low + h;
    for (int32_t p = 0; p < h; ++p) low[p] = p;
    for (const Part& part : parts)
        for (size_t c = 0; c < part.count; ++c) {
            Hit hit;
            std::memcpy(&hit, part.hits.data() + c * sizeof(Hit), sizeof hit);
            const int32_t top = n - 1 - hit.i;
            if (top >= h) {
                if (low[hit.d] >= 0) end[low[hit.d]] = top;
                low[hit.d] = -1;
            } else {
                std::swap(low[hit.d], low[top]);
            }
        }
    for (int32_t p = 0; p < h; ++p)
        if (low[p] >= 0) end[low[p]] = p;
    // The permutation is the shuffled pool reversed: value v sits at n - 1 - end[v].
    for (int32_t v = 0; v < h; ++v) out[v] = n - 1 - end[v];
}

void FileCipher::Engine::BuildBlockOrder() {
    int32_t tmp[1024];
    WalkerPermutation(tmp, 1024, PermPool());
    for (int i = 0; i < 1024; ++i) block_order_[i] = static_cast<int16_t>(tmp[i]);
    block_cursor_ = static_cast<int32_t>(WalkerDraw(1024));
}

FileCipher::Engine::WalkerState FileCipher::Engine::BitStart(int t) const {
    // Each bit permutation takes 4,096 words from the stream, restarting the counter: 40 moves of the
    // walkers, so permutation t starts 40 t moves on (and the key table's after the 1,024). Moves are
    // taken many at once, so that a small file finds where the few it needs start at little cost.
    WalkerState s = tables_start_;
    s.counter = 0;
    if (t > 0) SkipWords(s, 99 + int64_t{100} * (40 * int64_t{t} - 1), bit_params_.data());
    s.counter = 0;
    return s;
}

void FileCipher::Engine::DrawSmallPermutation(WalkerState& s, const int32_t* params, int16_t* out, int32_t n,
                                              bool inverse) const {
    alignas(64) platform::SecureArray<uint32_t, kDrawRun> draws;
    DrawRun(s, params, draws.data(), 0, n, n);
    if (inverse) {
        // As DrawPermutation draws an inverse: the reversal, then the swaps from the last.
        for (int32_t i = 0; i < n; ++i) out[i] = static_cast<int16_t>(n - 1 - i);
        for (int32_t i = n - 1; i >= 0; --i) std::swap(out[draws[i]], out[n - 1 - i]);
    } else {
        platform::SecureArray<int16_t, kDrawRun> pool;
        for (int32_t i = 0; i < n; ++i) pool[i] = static_cast<int16_t>(i);
        for (int32_t i = 0; i < n; ++i) {
            const uint32_t r = draws[i];
            out[i] = pool[r];
            pool[r] = pool[n - 1 - i];
        }
    }
}

const int32_t* FileCipher::Engine::KeptChunkPermutation(const WalkerState& start, const int32_t* params,
                                                        int32_t n, bool inverse) {
    if (n <= 0 || n > kKeptEntries) return nullptr;
    KeptPermutation* slot = nullptr;
    for (auto& k : kept_perms_) {
        if (k.n == n && k.inverse == inverse && std::memcmp(&k.start, &start, sizeof start) == 0 &&
            std::equal(params, params + 5, k.params)) {
            k.used = ++kept_clock_;
            k.operation = operation_serial_;
            return k.perm.as<int32_t>();
        }
        if (!slot || k.used < slot->used) slot = &k;
    }
    // The one used longest ago makes room, unless this operation still reads it.
    if (slot->n != 0 && slot->operation == operation_serial_) return nullptr;
    slot->n = 0;
    const size_t bytes = size_t(n) * sizeof(int32_t);
    if (slot->perm.size() < bytes) slot->perm.Reset(bytes);
    const size_t scratch = size_t(DrawScratch(n)) * sizeof(int32_t);
    if (kept_draws_.size() < scratch) kept_draws_.Reset(scratch);
    DrawPermutation(start, params, slot->perm.as<int32_t>(), n, kept_draws_.as<int32_t>(), inverse);
    slot->start = start;
    std::copy_n(params, 5, slot->params);
    slot->n = n;
    slot->inverse = inverse;
    slot->used = ++kept_clock_;
    slot->operation = operation_serial_;
    return slot->perm.as<int32_t>();
}

void FileCipher::Engine::ForgetKeptPermutations() {
    // Their regions stay for the next ones (wiped when they are let go).
    for (auto& k : kept_perms_) k.n = 0;
}

const int16_t* FileCipher::Engine::EnsureBitPermutation(int t) const {
    int16_t* dst = bit_perms_.as<int16_t>() + size_t(t) * 4096;
    // Before any key (or under an unusable DNA) there is nothing to draw from: all zero.
    if (bit_ready_.size() != 1024) return dst;
    if (bit_ready_[t] != 2) {
        WalkerState s = BitStart(t);
        DrawSmallPermutation(s, bit_params_.data(), dst, 4096);
        bit_ready_[t] = 2;
    }
    return dst;
}

const int16_t* FileCipher::Engine::EnsureInverse(int t) const {
    // Inverted on first use: a small file needs only a few of the 1,024. Each permutation belongs to
    // one slot of a layer's order, so no two threads invert the same one at once.
    int16_t* inv = bit_perms_inv_.as<int16_t>() + size_t(t) * 4096;
    if (inverse_ready_[t] == 2) return inv;
    if (bit_ready_.size() != 1024 || bit_ready_[t] == 2) {
        const int16_t* perm = EnsureBitPermutation(t);
        for (int i = 0; i < 4096; ++i) inv[perm[i]] = static_cast<int16_t>(i);
    } else {
        // Decryption keeps only the inverses, drawn as such.
        WalkerState s = BitStart(t);
        DrawSmallPermutation(s, bit_params_.data(), inv, 4096, true);
    }
    inverse_ready_[t] = 2;
    return inv;
}

const int16_t* FileCipher::Engine::BitPermutation(int t) {
    const zarnith::OperationScope busy;
    MapBitPermutations();
    FinishTables();
    return EnsureBitPermutation(t);
}
