// A chunk permutation's swaps shared out among the threads, with the permutation the swaps make one
// after another. Swap i exchanges slot d_i (drawn from the pool of the first n - i slots) with slot
// n - 1 - i; which slots it touches follows from the walker stream alone, never from what the slots
// hold. So a swap can be made as soon as every earlier swap that touches one of its slots has been
// made: in a window of the next swaps, each swap reserves its two slots with its number (the lowest
// number wins a slot), those that hold both are made side by side, and the others wait for the next
// round, ahead of the swaps the window takes in next. The earliest swap left always holds its slots,
// so every round makes progress, and the result is the one-by-one shuffle's. The engine does not take
// it (DrawPermutation draws one by one, faster on the machines measured); the bench times it beside.
//
// Most slots are touched by one swap of a window (a window is a sixteenth of the pool at most), and a
// swap whose two slots are its own is made at once, without a reservation. Which those are is found
// without touching the pool: a drawn slot that is another waiting swap's top slot is known by the
// numbers, and drawn slots that two swaps share are found by splitting the window's drawn slots into
// buckets by a hash and looking for repeats bucket by bucket, in the cache. So the only pass over the
// pool (far larger than the caches) is the swaps themselves, as one by one. The swaps on shared
// slots reserve both slots, with their numbers, in a small table of (slot, lowest number) in the
// scratch; few of them are left, and when very few are they are made in order at the round's end.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cipher/internal/ZarnithstaticEngine.h"
#include "platform/WorkerPool.h"

namespace {

using Engine = FileCipher::Engine;
using WalkerState = Engine::WalkerState;

// A swap of a window, by its number in the order the swaps are made (k) and its drawn slot.
struct Swap {
    int32_t k;
    int32_t d;
};
// A drawn slot and its swap's place in the round (j), split into buckets.
struct DrawnSlot {
    int32_t d;
    int32_t j;
};

constexpr int32_t kDrawBatch = Engine::kPermutationBatch / 2;  // draws made at a time
constexpr int32_t kTableBits = 15;
constexpr uint32_t kTable = 1u << kTableBits;  // reservations of shared slots
constexpr int kMostChunks = 32;
constexpr int32_t kFewestPerChunk = 1024;
constexpr int32_t kPerThread = 8192;
// Waiting swaps up to this many are made in order at their round's end, without a phase of their own.
constexpr int32_t kFewWaiting = 128;
// A bucket's repeats are looked for in a table of its own; a bucket larger than half of it (never in a
// chunk permutation's windows, whose buckets hold about 2,048) counts all its slots as shared.
constexpr int32_t kBucketTableBits = 13;
constexpr int32_t kBucketTable = 1 << kBucketTableBits;

// The scratch: the swaps carried to the next round, a round's drawn slots by bucket (then, over the
// slots a bucket has done with, its waiting swaps), the draws, the table, and a byte per swap of the
// round (set: the swap shares a slot).
constexpr size_t kScratchInts =
    4 * size_t{Engine::kWidestWindow} + kDrawBatch + 2 * size_t{kTable} + Engine::kWidestWindow / 4;
static_assert(kScratchInts <= size_t{Engine::DrawScratch(Engine::kPermutationBatch + 1)});

class SideBySide {
  public:
    SideBySide(const Engine& e, const WalkerState& start, const int32_t* params, int32_t* a, int32_t n,
               int32_t* scratch, bool inverse, int32_t narrowest, unsigned threads)
        : e_(e),
          params_(params),
          a_(a),
          n_(n),
          inverse_(inverse),
          narrowest_(std::max(1, narrowest)),
          threads_(threads),
          carried_(reinterpret_cast<Swap*>(scratch)),
          split_(reinterpret_cast<DrawnSlot*>(carried_ + Engine::kWidestWindow)),
          draws_(reinterpret_cast<uint32_t*>(split_ + Engine::kWidestWindow)),
          table_(reinterpret_cast<std::atomic<uint64_t>*>(draws_ + kDrawBatch)),
          shares_(reinterpret_cast<uint8_t*>(table_ + kTable)) {
        // The pool is small enough to stay in the caches, and its swaps are made one by one, once
        // a window would be narrower than `narrowest` swaps.
        const int64_t alone = int64_t{16} * narrowest_;
        sharedFrom_ = inverse ? static_cast<int32_t>(std::min<int64_t>(n, alone)) : 0;
        sharedTo_ = inverse ? n : static_cast<int32_t>(std::max<int64_t>(0, n - alone));
        // Where each batch of draws starts in the stream, in one pass.
        const int32_t batches = (n + kDrawBatch - 1) / kDrawBatch;
        starts_.resize(static_cast<size_t>(batches));
        WalkerState s = start;
        for (int32_t b = 0; b < batches; ++b) {
            starts_[static_cast<size_t>(b)] = s;
            if (b + 1 < batches) e_.SkipWords(s, kDrawBatch, params);
        }
        for (uint32_t i = 0; i < kTable; ++i) table_[i].store(0, std::memory_order_relaxed);
        std::memset(shares_, 0, Engine::kWidestWindow);
    }

    void Run() {
        Plan();
        platform::ParallelRanges(threads_, threads_, [this](int64_t, int64_t) { Take(); });
    }

  private:
    enum Kind { kDraw, kAlone, kSplit, kBucket, kResolve };

    int32_t DrawIndex(int32_t k) const { return inverse_ ? n_ - 1 - k : k; }
    int32_t Top(int32_t k) const { return n_ - 1 - DrawIndex(k); }
    bool Alone(int32_t k) const { return k < sharedFrom_ || k >= sharedTo_; }
    bool Drawn(int32_t k) const { return k >= drawnFrom_ && k < drawnTo_; }
    int32_t DrawOf(int32_t k) const { return static_cast<int32_t>(draws_[DrawIndex(k) - batchFrom_]); }
    // Swap j of the round: the carried ones first, then the new ones in order.
    Swap At(int32_t j) const {
        if (j < carried_count_) return carried_[j];
        const int32_t k = next_ + (j - carried_count_);
        return {k, DrawOf(k)};
    }
    int Bucket(int32_t d) const {
        const uint64_t h = static_cast<uint32_t>(d) * 0x9E3779B1u;
        return static_cast<int>((h * static_cast<uint32_t>(buckets_)) >> 32);
    }
    void Share(int32_t j) { std::atomic_ref<uint8_t>(shares_[j]).store(1, std::memory_order_relaxed); }
    // The swap of the round (its j) whose top slot this is, or -1.
    int32_t TopOwner(int32_t slot) const;

    // Each thread takes the chunks of the phase under way, and waits for the next phase. A thread
    // takes the same share of every phase's chunks first, so that a round's chunk stays on one core.
    void Take();
    bool Claim(uint32_t seq, int share, int& chunk);
    void Wait(uint32_t seen) const;
    void Publish(Kind kind, int chunks);
    // Called by whoever finishes a phase's last chunk (and once before any): sets up the next.
    void Finished();
    void RoundDone();
    void Judge();
    void Plan();
    void StartDraw();
    void StartRound(int32_t fresh);
    void Chunk(Kind kind, int c);
    void DrawChunk(int c);
    void AloneChunk();
    void SplitChunk(int c);
    void BucketChunk(int b);
    void ResolveChunk(int c);
    // The waiting swaps, gathered from the buckets into carried_ in order.
    void GatherWaiting();
    void Reserve(int32_t slot, int32_t k);
    int32_t Holder(int32_t slot) const;
    void ChunkRange(int c, int32_t& from, int32_t& to) const {
        from = c * per_chunk_;
        to = std::min(round_count_, from + per_chunk_);
    }

    const Engine& e_;
    const int32_t* params_;
    int32_t* a_;
    const int32_t n_;
    const bool inverse_;
    const int32_t narrowest_;
    const unsigned threads_;
    Swap* carried_;
    DrawnSlot* split_;
    uint32_t* draws_;
    std::atomic<uint64_t>* table_;
    uint8_t* shares_;
    std::vector<WalkerState> starts_;
    // The swaps made in rounds; the others are made one by one.
    int32_t sharedFrom_ = 0, sharedTo_ = 0;
    // How the rounds fare: their wall time, and the time their chunks took on all threads.
    std::chrono::steady_clock::time_point roundStart_{};
    int64_t roundsWall_ = 0, roundsTimed_ = 0;
    std::atomic<int64_t> chunksTime_{0};

    // The phase: its sequence number (low 24 bits), its chunk count and the chunks taken in one word,
    // so that a chunk is never taken from a phase that has ended.
    std::atomic<uint64_t> word_{0};
    std::atomic<unsigned> threadsIn_{0};
    std::atomic<uint32_t> seq_{0};
    std::atomic<int> done_{0};
    std::atomic<bool> finished_{false};
    // Set up by Finished between phases, read by the chunks of a phase.
    Kind kind_ = kDraw;
    int chunks_ = 0;
    int32_t next_ = 0;  // the first swap not yet in a round
    int32_t drawnFrom_ = 0, drawnTo_ = 0, batchFrom_ = 0, batchCount_ = 0, batch_ = 0;
    int32_t carried_count_ = 0, fresh_ = 0, round_count_ = 0, per_chunk_ = 0, alone_count_ = 0;
    int buckets_ = 1;  // the round's chunks, and its buckets of drawn slots
    // Where each chunk's drawn slots of each bucket start in split_ (the last: where they end).
    int32_t bucketAt_[kMostChunks][kMostChunks + 1]{};
    // The top slots of the round's new swaps, and of the carried ones (in the carried ones' order).
    int32_t freshLow_ = 0, freshHigh_ = -1, carriedLow_ = 0, carriedHigh_ = -1;
    int32_t waitingCount_[kMostChunks]{};  // each bucket's, then each resolving chunk's
    int32_t waiting_count_ = 0, resolve_per_chunk_ = 0;
    bool clearTable_ = false;
    uint32_t round_ = 1;
    std::atomic<uint32_t> reserved_{0};
    std::atomic<bool> overflow_{false};
};

void SideBySide::Take() {
    const unsigned id = threadsIn_.fetch_add(1, std::memory_order_relaxed);
    uint32_t seen = seq_.load(std::memory_order_acquire);
    for (;;) {
        if (finished_.load(std::memory_order_acquire)) return;
        int c;
        while (Claim(seen, static_cast<int>(id % threads_), c)) {
            const Kind kind = kind_;
            const int chunks = chunks_;
            const auto t0 = std::chrono::steady_clock::now();
            Chunk(kind, c);
            if (kind != kDraw && kind != kAlone)
                chunksTime_.fetch_add((std::chrono::steady_clock::now() - t0).count(),
                                      std::memory_order_relaxed);
            if (done_.fetch_add(1, std::memory_order_acq_rel) + 1 == chunks) Finished();
        }
        Wait(seen);
        seen = seq_.load(std::memory_order_acquire);
    }
}

bool SideBySide::Claim(uint32_t seq, int share, int& chunk) {
    uint64_t w = word_.load(std::memory_order_acquire);
    for (;;) {
        const auto chunks = static_cast<int>((w >> 32) & 0x3F);
        const auto taken = static_cast<uint32_t>(w);
        if ((w >> 40) != (seq & 0xFFFFFF) || taken == (uint64_t{1} << chunks) - 1) return false;
        // This thread's share first, then the others' from there on.
        int c = static_cast<int>(static_cast<int64_t>(share) * chunks / threads_);
        while (taken & (1u << c)) c = c + 1 == chunks ? 0 : c + 1;
        if (word_.compare_exchange_weak(w, w | (1u << c), std::memory_order_acq_rel,
                                        std::memory_order_acquire)) {
            chunk = c;
            return true;
        }
    }
}

void SideBySide::Wait(uint32_t seen) const {
    // A phase lasts some tens of microseconds: a thread spins a little before it sleeps.
    for (int spin = 0; spin < 500; ++spin) {
        if (seq_.load(std::memory_order_acquire) != seen || finished_.load(std::memory_order_acquire)) return;
        __builtin_ia32_pause();
    }
    seq_.wait(seen, std::memory_order_acquire);
}

void SideBySide::Publish(Kind kind, int chunks) {
    kind_ = kind;
    chunks_ = chunks;
    done_.store(0, std::memory_order_relaxed);
    const uint32_t seq = seq_.load(std::memory_order_relaxed) + 1;
    word_.store((uint64_t{seq & 0xFFFFFF} << 40) | (static_cast<uint64_t>(chunks) << 32),
                std::memory_order_release);
    seq_.store(seq, std::memory_order_release);
    seq_.notify_all();
}

void SideBySide::Finished() {
    switch (kind_) {
        case kSplit:
            return Publish(kBucket, buckets_);
        case kBucket: {
            GatherWaiting();
            if (waiting_count_ > kFewWaiting && !overflow_.load(std::memory_order_relaxed)) {
                const int chunks = std::clamp(waiting_count_ / 64, 1, kMostChunks);
                resolve_per_chunk_ = (waiting_count_ + chunks - 1) / chunks;
                return Publish(kResolve, (waiting_count_ + resolve_per_chunk_ - 1) / resolve_per_chunk_);
            }
            // Few are left (or the table ran full, never in a chunk permutation's windows): they are
            // made here in order, after those made side by side, which no other swap of the round
            // touches.
            for (int32_t j = 0; j < waiting_count_; ++j) std::swap(a_[carried_[j].d], a_[Top(carried_[j].k)]);
            carried_count_ = 0;
            RoundDone();
            break;
        }
        case kResolve: {
            // The swaps still waiting go first in the next round, in order.
            int32_t carried = 0;
            for (int c = 0; c < chunks_; ++c) {
                std::memmove(carried_ + carried, carried_ + c * resolve_per_chunk_,
                             size_t(waitingCount_[c]) * sizeof(Swap));
                carried += waitingCount_[c];
            }
            carried_count_ = carried;
            RoundDone();
            break;
        }
        case kAlone:
            next_ += alone_count_;
            break;
        case kDraw:
            break;
    }
    Plan();
}

void SideBySide::RoundDone() {
    next_ += fresh_;
    Judge();
    clearTable_ = ++round_ % 64 == 0;
    reserved_.store(0, std::memory_order_relaxed);
    overflow_.store(false, std::memory_order_relaxed);
}

void SideBySide::GatherWaiting() {
    // A bucket's waiting swaps are the first of its places in split_, chunk by chunk.
    int32_t w = 0;
    for (int b = 0; b < buckets_; ++b) {
        int32_t left = waitingCount_[b];
        for (int c = 0; c < buckets_ && left > 0; ++c) {
            const int32_t take = std::min(left, bucketAt_[c][b + 1] - bucketAt_[c][b]);
            std::memcpy(carried_ + w, split_ + bucketAt_[c][b], size_t(take) * sizeof(Swap));
            w += take;
            left -= take;
        }
    }
    std::sort(carried_, carried_ + w, [](const Swap& x, const Swap& y) { return x.k < y.k; });
    waiting_count_ = w;
}

void SideBySide::Plan() {
    if (carried_count_ == 0 && next_ == n_) {
        finished_.store(true, std::memory_order_release);
        seq_.fetch_add(1, std::memory_order_release);
        seq_.notify_all();
        return;
    }
    const bool more = next_ < n_ && !Alone(next_);
    if (carried_count_ > 0) {
        const int32_t fresh = more && Drawn(next_) ? std::min(drawnTo_, sharedTo_) - next_ : 0;
        // A window with few new swaps waits for the next batch of draws.
        if (more && fresh == 0 && carried_count_ < Engine::kWidestWindow / 2) return StartDraw();
        return StartRound(fresh);
    }
    if (!Drawn(next_)) return StartDraw();
    if (Alone(next_)) {
        alone_count_ = std::min(drawnTo_, next_ < sharedFrom_ ? sharedFrom_ : n_) - next_;
        return Publish(kAlone, 1);
    }
    StartRound(std::min(drawnTo_, sharedTo_) - next_);
}

void SideBySide::StartDraw() {
    // The batch of draws (in the stream's order) that holds the next swap.
    batch_ = DrawIndex(next_) / kDrawBatch;
    batchFrom_ = batch_ * kDrawBatch;
    batchCount_ = std::min(kDrawBatch, n_ - batchFrom_);
    drawnFrom_ = inverse_ ? n_ - batchFrom_ - batchCount_ : batchFrom_;
    drawnTo_ = drawnFrom_ + batchCount_;
    Publish(kDraw, (batchCount_ + Engine::kDrawRun - 1) / Engine::kDrawRun);
}

void SideBySide::StartRound(int32_t fresh) {
    // A window a sixteenth of the pool of its newest swap: about one swap in eight then waits. And
    // about 8,192 swaps a thread: on one thread, rounds of 65,536 took a quarter more processor time
    // than rounds of 8,192 (their buckets' slots and top slots spread over more of the caches).
    const int64_t pool = inverse_ ? int64_t{next_} + 1 : int64_t{n_} - next_;
    const int64_t widest = std::min<int64_t>(Engine::kWidestWindow, int64_t{kPerThread} * threads_);
    const auto window = static_cast<int32_t>(std::max<int64_t>(narrowest_, std::min(pool / 16, widest)));
    fresh_ = std::max(0, std::min(fresh, window - carried_count_));
    round_count_ = carried_count_ + fresh_;
    freshLow_ = 0, freshHigh_ = -1, carriedLow_ = 0, carriedHigh_ = -1;
    if (fresh_ > 0) {
        freshLow_ = std::min(Top(next_), Top(next_ + fresh_ - 1));
        freshHigh_ = std::max(Top(next_), Top(next_ + fresh_ - 1));
    }
    if (carried_count_ > 0) {
        carriedLow_ = std::min(Top(carried_[0].k), Top(carried_[carried_count_ - 1].k));
        carriedHigh_ = std::max(Top(carried_[0].k), Top(carried_[carried_count_ - 1].k));
    }
    const int chunks = std::clamp(round_count_ / kFewestPerChunk, 1, kMostChunks);
    per_chunk_ = (round_count_ + chunks - 1) / chunks;
    buckets_ = (round_count_ + per_chunk_ - 1) / per_chunk_;
    roundStart_ = std::chrono::steady_clock::now();
    Publish(kSplit, buckets_);
}

void SideBySide::Judge() {
    // Rounds pay off while their swaps, shared out, end well before one thread would make them one
    // by one: their chunks also split the drawn slots and look for repeats. When the threads are held
    // up (a thread that took a chunk waits for a processor, and its round with it), the swaps left
    // are made one by one.
    if (threads_ < 2) return;
    roundsWall_ += (std::chrono::steady_clock::now() - roundStart_).count();
    if (++roundsTimed_ < 4) return;
    const int64_t work = chunksTime_.exchange(0, std::memory_order_relaxed);
    if (3 * roundsWall_ > 2 * work && next_ < sharedTo_) sharedTo_ = std::max(next_, sharedFrom_);
    roundsWall_ = roundsTimed_ = 0;
}

void SideBySide::Chunk(Kind kind, int c) {
    switch (kind) {
        case kDraw:
            return DrawChunk(c);
        case kAlone:
            return AloneChunk();
        case kSplit:
            return SplitChunk(c);
        case kBucket:
            return BucketChunk(c);
        case kResolve:
            return ResolveChunk(c);
    }
}

void SideBySide::DrawChunk(int c) {
    const int32_t from = c * Engine::kDrawRun;
    const int32_t count = std::min(Engine::kDrawRun, batchCount_ - from);
    WalkerState s = starts_[static_cast<size_t>(batch_)];
    e_.SkipWords(s, from, params_);
    e_.DrawRun(s, params_, draws_ + from, batchFrom_ + from, count, n_);
}

void SideBySide::AloneChunk() {
    // Every earlier swap is made.
    constexpr int32_t kAhead = 64;
    for (int32_t j = 0; j < alone_count_; ++j) {
        const int32_t k = next_ + j;
        if (j + kAhead < alone_count_) __builtin_prefetch(a_ + DrawOf(k + kAhead), 1);
        std::swap(a_[DrawOf(k)], a_[Top(k)]);
    }
}

int32_t SideBySide::TopOwner(int32_t slot) const {
    if (slot >= freshLow_ && slot <= freshHigh_)
        return carried_count_ + ((inverse_ ? slot : n_ - 1 - slot) - next_);
    if (slot < carriedLow_ || slot > carriedHigh_) return -1;
    // The carried swaps are in order, so their top slots are too (falling, or rising for an inverse).
    int32_t lo = 0, hi = carried_count_ - 1;
    while (lo <= hi) {
        const int32_t mid = (lo + hi) / 2;
        const int32_t t = Top(carried_[mid].k);
        if (t == slot) return mid;
        if ((t > slot) != inverse_)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

void SideBySide::SplitChunk(int c) {
    if (clearTable_) {
        const uint32_t from = kTable / uint32_t(buckets_) * uint32_t(c);
        const uint32_t to = c + 1 == buckets_ ? kTable : from + kTable / uint32_t(buckets_);
        for (uint32_t i = from; i < to; ++i) table_[i].store(0, std::memory_order_relaxed);
    }
    int32_t from, to;
    ChunkRange(c, from, to);
    // The chunk's drawn slots, bucket by bucket, in its own part of split_ (a chunk holds at most
    // 2 kFewestPerChunk swaps).
    int32_t drawn[2 * kFewestPerChunk];
    uint8_t bucket[2 * kFewestPerChunk];
    int32_t* at = bucketAt_[c];
    int32_t put[kMostChunks] = {};
    for (int32_t j = from; j < to; ++j) {
        const Swap s = At(j);
        const int b = Bucket(s.d);
        drawn[j - from] = s.d;
        bucket[j - from] = static_cast<uint8_t>(b);
        ++put[b];
        // A drawn slot on another swap's top slot: both share it.
        if (s.d == Top(s.k)) continue;
        if (const int32_t owner = TopOwner(s.d); owner >= 0) {
            Share(j);
            Share(owner);
        }
    }
    at[0] = from;
    for (int b = 0; b < buckets_; ++b) {
        at[b + 1] = at[b] + put[b];
        put[b] = at[b];
    }
    for (int32_t j = from; j < to; ++j) split_[put[bucket[j - from]]++] = {drawn[j - from], j};
}

void SideBySide::BucketChunk(int b) {
    // The bucket's drawn slots in one run, and by a hash of their own (on the stack; a bit a place
    // says which places are taken): a slot met twice is shared by both swaps.
    DrawnSlot run[kBucketTable / 2];
    DrawnSlot table[kBucketTable];
    uint64_t taken[kBucketTable / 64] = {};
    int32_t count = 0;
    for (int c = 0; c < buckets_; ++c) count += bucketAt_[c][b + 1] - bucketAt_[c][b];
    const bool crowded = count > kBucketTable / 2;
    int32_t n = 0;
    for (int c = 0; c < buckets_ && !crowded; ++c)
        for (int32_t i = bucketAt_[c][b]; i < bucketAt_[c][b + 1]; ++i) {
            const DrawnSlot x = split_[i];
            run[n++] = x;
            for (uint32_t h = (static_cast<uint32_t>(x.d) * 0x85EBCA6Bu) >> (32 - kBucketTableBits);;
                 h = (h + 1) & (kBucketTable - 1)) {
                if ((taken[h / 64] & (uint64_t{1} << (h % 64))) == 0) {
                    taken[h / 64] |= uint64_t{1} << (h % 64);
                    table[h] = x;
                    break;
                }
                if (table[h].d == x.d) {
                    Share(x.j);
                    Share(table[h].j);
                    break;
                }
            }
        }
    // The swaps whose slots are their own are made; the others reserve both slots and wait, written
    // over the bucket's places in split_, chunk by chunk.
    int32_t waiting = 0, wc = 0, wi = count > 0 ? bucketAt_[0][b] : 0;
    auto wait = [&](const Swap& s) {
        while (wi == bucketAt_[wc][b + 1]) wi = bucketAt_[++wc][b];
        std::memcpy(split_ + wi++, &s, sizeof s);
        ++waiting;
    };
    auto swapOf = [this](int32_t j) {
        return j < carried_count_ ? carried_[j].k : next_ + (j - carried_count_);
    };
    if (crowded) {
        // Never in a chunk permutation's windows: every swap of the bucket waits.
        for (int c = 0; c < buckets_; ++c)
            for (int32_t i = bucketAt_[c][b]; i < bucketAt_[c][b + 1]; ++i) {
                const DrawnSlot x = split_[i];
                const int32_t k = swapOf(x.j), t = Top(k);
                shares_[x.j] = 0;
                Reserve(x.d, k);
                if (t != x.d) Reserve(t, k);
                wait({k, x.d});
            }
    }
    constexpr int kAhead = 64;
    for (int32_t i = 0; i < n; ++i) {
        if (i + kAhead < n) __builtin_prefetch(a_ + run[i + kAhead].d, 1);
        const DrawnSlot x = run[i];
        const int32_t k = swapOf(x.j);
        const int32_t t = Top(k);
        if (shares_[x.j] == 0) {
            std::swap(a_[x.d], a_[t]);
            continue;
        }
        shares_[x.j] = 0;
        Reserve(x.d, k);
        if (t != x.d) Reserve(t, k);
        wait({k, x.d});
    }
    waitingCount_[b] = waiting;
}

void SideBySide::ResolveChunk(int c) {
    Swap* wait = carried_ + c * resolve_per_chunk_;
    const int32_t count = std::min(resolve_per_chunk_, waiting_count_ - c * resolve_per_chunk_);
    int32_t left = 0;
    for (int32_t j = 0; j < count; ++j) {
        const Swap s = wait[j];
        const int32_t t = Top(s.k);
        if (Holder(s.d) == s.k && (t == s.d || Holder(t) == s.k))
            std::swap(a_[s.d], a_[t]);
        else
            wait[left++] = s;
    }
    waitingCount_[c] = left;
}

uint32_t Home(int32_t slot) {
    return (static_cast<uint32_t>(slot) * 0x9E3779B1u) >> (32 - kTableBits);
}

// A reservation: the round's mark (7 bits) and the slot + 1 (25 bits; the entries are below 2^25)
// above the number holding it. An entry of another round counts as empty: the table is cleared only
// every 64 rounds, so no entry left in it carries the mark of the round under way.
uint64_t KeyOf(int32_t slot, uint32_t round) {
    return uint64_t{((round & 127u) << 25) | (static_cast<uint32_t>(slot) + 1)} << 32;
}

void SideBySide::Reserve(int32_t slot, int32_t k) {
    if (overflow_.load(std::memory_order_relaxed)) return;
    const uint64_t key = KeyOf(slot, round_);
    const uint64_t mark = KeyOf(-1, round_);  // the round's mark alone
    for (uint32_t h = Home(slot), probes = 0; probes < kTable; h = (h + 1) & (kTable - 1), ++probes) {
        uint64_t e = table_[h].load(std::memory_order_relaxed);
        for (;;) {
            if (e == 0 || (e & (uint64_t{127} << 57)) != mark) {
                if (reserved_.fetch_add(1, std::memory_order_relaxed) >= kTable / 2) {
                    overflow_.store(true, std::memory_order_relaxed);
                    return;
                }
                if (table_[h].compare_exchange_strong(e, key | uint32_t(k), std::memory_order_relaxed))
                    return;
                reserved_.fetch_sub(1, std::memory_order_relaxed);
                continue;  // taken meanwhile: look at what took it
            }
            if ((e & 0xFFFFFFFF00000000u) != key) break;
            // The lowest number holds the slot.
            if (static_cast<int32_t>(e & 0xFFFFFFFFu) <= k) return;
            if (table_[h].compare_exchange_weak(e, key | uint32_t(k), std::memory_order_relaxed)) return;
        }
    }
    overflow_.store(true, std::memory_order_relaxed);
}

int32_t SideBySide::Holder(int32_t slot) const {
    const uint64_t key = KeyOf(slot, round_);
    const uint64_t mark = KeyOf(-1, round_);
    for (uint32_t h = Home(slot), probes = 0; probes < kTable; h = (h + 1) & (kTable - 1), ++probes) {
        const uint64_t e = table_[h].load(std::memory_order_relaxed);
        // Every place before a reservation of this round was taken in this round when it was made.
        if (e == 0 || (e & (uint64_t{127} << 57)) != mark) break;
        if ((e & 0xFFFFFFFF00000000u) == key) return static_cast<int32_t>(e & 0xFFFFFFFFu);
    }
    return -1;
}

}  // namespace

void FileCipher::Engine::DrawPermutationSideBySide(const WalkerState& start, const int32_t* params,
                                                   int32_t* a, int32_t n, int32_t* draws, bool inverse,
                                                   int32_t narrowest) const {
    // As one by one: the pool in place, the entry drawn landing at its end, so the permutation ends
    // up reversed; the inverse is the reversal, then the swaps from the last.
    ParallelFor(n, 1 << 16, [&](int64_t b, int64_t e) {
        for (int64_t i = b; i < e; ++i) a[i] = static_cast<int32_t>(inverse ? n - 1 - i : i);
    });
    const unsigned threads = threads_ ? threads_ : platform::WorkerCount();
    SideBySide(*this, start, params, a, n, draws, inverse, narrowest, threads).Run();
    if (inverse) return;
    ParallelFor(n / 2, 1 << 16, [&](int64_t b, int64_t e) {
        for (int64_t i = b; i < e; ++i) std::swap(a[i], a[n - 1 - i]);
    });
}
