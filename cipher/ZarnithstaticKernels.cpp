// The chunk kernels: the byte permutation of a chunk, the bit transposition of its 500-byte blocks
// into 512-byte blocks (eight blocks at a time, thirty-two on the vector kernels) and the key-table XOR.
#include <algorithm>
#include <atomic>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "cipher/internal/ZarnithstaticEngine.h"

namespace {

std::atomic<bool> vectorKernels{true};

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

inline void SpreadEightPlain(const uint8_t* const src[8], uint8_t* entries, int n) {
    for (int o = 0; o < n; ++o) {
        uint64_t v = 0;
        for (int j = 0; j < 8; ++j) v |= uint64_t{src[j][o]} << (8 * j);
        // Entry 8o + t is bit 7 - t of byte o.
        const uint64_t e = __builtin_bswap64(Transpose8(v));
        std::memcpy(entries + 8 * o, &e, 8);
    }
}

inline void GatherEightPlain(const uint8_t* entries, const int16_t* perm, uint8_t* const dst[8], int count) {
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

#if defined(__x86_64__)
// The same two steps on 512-bit vectors: eight bytes of each of the eight blocks make one vector, and
// one affine instruction transposes the 8 x 8 bits of each of its eight 64-bit lanes. The byte
// orders are set so that the bytes are those of the plain steps.
#define VELMORANT_VECTOR_KERNEL __attribute__((target("avx512f,avx512bw,avx512vbmi,gfni")))

struct LaneOrders {
    // Spread: lane q, byte b takes byte q of block 7 - b (the lanes as loaded hold one block each).
    // Gather: lane j, byte q takes byte j of lane q (one block's eight output bytes per lane).
    alignas(64) uint8_t spread[64];
    alignas(64) uint8_t gather[64];
    constexpr LaneOrders() : spread{}, gather{} {
        for (int q = 0; q < 8; ++q)
            for (int b = 0; b < 8; ++b) {
                spread[8 * q + b] = static_cast<uint8_t>(8 * (7 - b) + q);
                gather[8 * q + b] = static_cast<uint8_t>(8 * b + q);
            }
    }
};
constexpr LaneOrders kLaneOrders;
// The byte moves are written masked with every byte kept: the unmasked form's header leaves its
// unused operand undefined, which the compiler's warnings take for a read of it.
constexpr __mmask64 kAllLanes = ~__mmask64{0};

// Eight bytes (k of them read, the rest zero) of each block at o into entries 8o.. (8 k of them).
VELMORANT_VECTOR_KERNEL inline void SpreadLanes(const uint8_t* const src[8], uint8_t* entries, int o, int k) {
    const __m512i order = _mm512_load_si512(kLaneOrders.spread);
    // Byte t of each lane is the unit vector of bit 7 - t.
    const __m512i units = _mm512_set1_epi64(0x0102040810204080ll);
    alignas(64) uint64_t lanes[8] = {};
    if (k == 8)
        for (int j = 0; j < 8; ++j) std::memcpy(&lanes[j], src[j] + o, 8);
    else
        for (int j = 0; j < 8; ++j) std::memcpy(&lanes[j], src[j] + o, static_cast<size_t>(k));
    const __m512i m = _mm512_maskz_permutexvar_epi8(kAllLanes, order, _mm512_load_si512(lanes));
    const __m512i e = _mm512_gf2p8affine_epi64_epi8(units, m, 0);
    // Entries past 8 (o + k) are not this call's (the filler's, when blocks of 500 bytes are spread).
    _mm512_mask_storeu_epi8(entries + 8 * o, k == 8 ? ~__mmask64{0} : (__mmask64{1} << (8 * k)) - 1, e);
}

// Entry 8o + t, bit j = bit 7 - t of byte o of block j (as SpreadEightPlain), for o < n.
VELMORANT_VECTOR_KERNEL void SpreadEightVector(const uint8_t* const src[8], uint8_t* entries, int n) {
    int o = 0;
    for (; o + 8 <= n; o += 8) SpreadLanes(src, entries, o, 8);
    if (o < n) SpreadLanes(src, entries, o, n - o);
}

// dst[j][k] for k < count from picked[8k + m], bit j of which is bit 7 - m of dst[j][k]; picked is
// read in whole groups of 64 (those past 8 count are read and not stored).
VELMORANT_VECTOR_KERNEL void TransposeOut(const uint8_t* picked, uint8_t* const dst[8], int count) {
    const __m512i order = _mm512_load_si512(kLaneOrders.gather);
    // Byte t of each lane is the unit vector of bit t.
    const __m512i units = _mm512_set1_epi64(static_cast<long long>(0x8040201008040201ull));
    alignas(64) uint64_t out[8];
    int k = 0;
    for (; k < count; k += 8) {
        const __m512i t = _mm512_gf2p8affine_epi64_epi8(units, _mm512_loadu_si512(picked + 8 * k), 0);
        _mm512_store_si512(out, _mm512_maskz_permutexvar_epi8(kAllLanes, order, t));
        if (count - k < 8) break;
        for (int j = 0; j < 8; ++j) std::memcpy(dst[j] + k, &out[j], 8);
    }
    if (k < count)
        for (int j = 0; j < 8; ++j) std::memcpy(dst[j] + k, &out[j], static_cast<size_t>(count - k));
}

// dst[j][k] for k < count from the entries picked by perm (as GatherEightPlain).
VELMORANT_VECTOR_KERNEL void GatherEightVector(const uint8_t* entries, const int16_t* perm,
                                               uint8_t* const dst[8], int count) {
    alignas(64) uint8_t picked[4096];
    const int bits = 8 * count;
    for (int i = 0; i < bits; ++i) picked[i] = entries[perm[i]];
    // The lanes of a last partial group read zeros and are not stored.
    std::memset(picked + bits, 0, static_cast<size_t>((64 - bits % 64) % 64));
    TransposeOut(picked, dst, count);
}

// Thirty-two blocks that share a bit permutation: four groups of eight are spread as above and their
// entries woven into 32-bit words (byte g of word p is entry p of group g), so that one pick serves
// the four groups; the picked words are then unwoven and each group transposed back as above.
struct WeaveOrders {
    // Weave: byte 4p + g takes byte p of 128-bit lane g; unweave: byte 16g + p takes byte 4p + g.
    alignas(64) uint8_t weave[64];
    alignas(64) uint8_t unweave[64];
    constexpr WeaveOrders() : weave{}, unweave{} {
        for (int p = 0; p < 16; ++p)
            for (int g = 0; g < 4; ++g) {
                weave[4 * p + g] = static_cast<uint8_t>(16 * g + p);
                unweave[16 * g + p] = static_cast<uint8_t>(4 * p + g);
            }
    }
};
constexpr WeaveOrders kWeaveOrders;

// n bytes of each of the 32 blocks (entries 8n.. of every block taken from `shared`, at least 8n
// of them being the blocks' own) give count bytes of each of the 32 outputs.
VELMORANT_VECTOR_KERNEL void MoveThirtyTwo(const uint8_t* const src[32], int n, const uint8_t* shared,
                                           const int16_t* perm, uint8_t* const dst[32], int count) {
    alignas(64) uint8_t groups[4][4096 + 64];
    for (int g = 0; g < 4; ++g) {
        SpreadEightVector(src + 8 * g, groups[g], n);
        if (8 * n < 4096) std::memcpy(groups[g] + 8 * n, shared, static_cast<size_t>(4096 - 8 * n));
    }
    alignas(64) uint32_t words[4096];
    const __m512i weave = _mm512_load_si512(kWeaveOrders.weave);
    // (Through memory: the compiler's headers leave the unused part of a lane insert or extract
    // undefined, which its warnings take for a read.)
    alignas(64) uint8_t lanes[64];
    for (int p = 0; p < 4096; p += 16) {
        for (int g = 0; g < 4; ++g) std::memcpy(lanes + 16 * g, groups[g] + p, 16);
        _mm512_store_si512(words + p,
                           _mm512_maskz_permutexvar_epi8(kAllLanes, weave, _mm512_load_si512(lanes)));
    }
    const int bits = 8 * count;
    alignas(64) uint32_t picked[4096];
    for (int i = 0; i < bits; ++i) picked[i] = words[perm[i]];
    // Back into the groups' room, each group's picks in a row (zeros past the last, as above).
    const __m512i unweave = _mm512_load_si512(kWeaveOrders.unweave);
    for (int i = 0; i < bits; i += 16) {
        _mm512_store_si512(lanes,
                           _mm512_maskz_permutexvar_epi8(kAllLanes, unweave, _mm512_load_si512(picked + i)));
        for (int g = 0; g < 4; ++g) std::memcpy(groups[g] + i, lanes + 16 * g, 16);
    }
    for (int g = 0; g < 4; ++g) {
        std::memset(groups[g] + bits, 0, static_cast<size_t>((64 - bits % 64) % 64));
        TransposeOut(groups[g], dst + 8 * g, count);
    }
}

bool VectorKernelsAvailable() {
    static const bool available = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                                  __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("gfni");
    return available;
}
#endif

bool VectorKernelsOn() {
#if defined(__x86_64__)
    return VectorKernelsAvailable() && vectorKernels.load(std::memory_order_relaxed);
#else
    return false;
#endif
}

// n bytes (at most 512) of eight blocks into entries: entry 8o + t holds bit 7 - t of byte o of
// block j in its bit j.
void SpreadEight(const uint8_t* const src[8], uint8_t* entries, int n) {
#if defined(__x86_64__)
    if (VectorKernelsAvailable() && vectorKernels.load(std::memory_order_relaxed))
        return SpreadEightVector(src, entries, n);
#endif
    SpreadEightPlain(src, entries, n);
}

// count bytes (at most 512) of eight blocks from the entries at perm: bit 7 - m of byte k of block j
// is bit j of entry perm[8k + m].
void GatherEight(const uint8_t* entries, const int16_t* perm, uint8_t* const dst[8], int count) {
#if defined(__x86_64__)
    if (VectorKernelsAvailable() && vectorKernels.load(std::memory_order_relaxed))
        return GatherEightVector(entries, perm, dst, count);
#endif
    GatherEightPlain(entries, perm, dst, count);
}

// One block alone (a slot that serves one block of the chunk, as in every small file): the same
// bytes as the eight-block path gives that block, without seven dummy blocks' work.
inline void GatherOne(const uint8_t* bits, const int16_t* perm, uint8_t* dst, int count) {
    for (int k = 0; k < count; ++k) {
        const int16_t* p = perm + 8 * k;
        dst[k] = static_cast<uint8_t>(bits[p[0]] << 7 | bits[p[1]] << 6 | bits[p[2]] << 5 | bits[p[3]] << 4 |
                                      bits[p[4]] << 3 | bits[p[5]] << 2 | bits[p[6]] << 1 | bits[p[7]]);
    }
}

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

void FileCipher::Engine::UseVectorKernels(bool on) {
    vectorKernels.store(on);
}

#if defined(__x86_64__)
namespace {

// Sixteen words a step: the 32 words sit in two vectors, and one two-source permute picks them.
__attribute__((target("avx512f"))) void PickWordsWide(const uint32_t at[32], const uint8_t* place,
                                                      uint32_t* out, int32_t count) {
    const __m512i lo = _mm512_loadu_si512(at), hi = _mm512_loadu_si512(at + 16);
    for (int32_t j = 0; j < count; j += 16) {
        const int32_t left = count - j;
        const auto mask = static_cast<__mmask16>(left >= 16 ? 0xFFFFu : (1u << left) - 1);
        alignas(16) uint8_t part[16] = {};
        std::memcpy(part, place + j, static_cast<size_t>(std::min(left, 16)));
        const __m512i index =
            _mm512_maskz_cvtepu8_epi32(mask, _mm_load_si128(reinterpret_cast<const __m128i*>(part)));
        _mm512_mask_storeu_epi32(out + j, mask, _mm512_permutex2var_epi32(lo, index, hi));
    }
}

}  // namespace
#endif

void FileCipher::Engine::PickWords(const uint32_t at[32], const uint8_t* place, uint32_t* out,
                                   int32_t count) {
#if defined(__x86_64__)
    if (VectorKernelsOn()) return PickWordsWide(at, place, out, count);
#endif
    for (int32_t j = 0; j < count; ++j) out[j] = at[place[j]];
}

void FileCipher::Engine::PermuteForward(const int32_t* perm, int64_t n, const uint8_t* src,
                                        uint8_t* dst) const {
    ParallelFor(n, 1 << 20, [&](int64_t b, int64_t e) { GatherBytes(src, perm, dst, b, e); });
}

void FileCipher::Engine::PermuteBackward(const int32_t* inv, int64_t n, const uint8_t* src,
                                         uint8_t* dst) const {
    // dst[perm[i]] = src[i], read through the inverse.
    ParallelFor(n, 1 << 20, [&](int64_t b, int64_t e) { GatherBytes(src, inv, dst, b, e); });
}

void FileCipher::Engine::ForEachBlockByPermutation(int64_t q, LayerCursor& layer,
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

void FileCipher::Engine::DrawChunkPermutations(int64_t q, const LayerCursor& layer, bool inverse) {
    // A chunk of many blocks reads many of the permutations, at random: huge pages from here on.
    if (q >= kHugePermutationBlocks) (inverse ? bit_perms_inv_ : bit_perms_).UseHugePages();
    // Past 4,096 blocks the slots are worked on side by side anyway, each drawing its own.
    if (q >= 4096) return;
    int16_t todo[1024];
    int64_t n = 0;
    for (int64_t b = 0; b < std::min<int64_t>(q, 1024); ++b) {
        const int16_t t = layer.order[(layer.cursor + b) % 1024];
        if ((inverse ? inverse_ready_[t] : bit_ready_[t]) != 2) todo[n++] = t;
    }
    // Side by side only when there are many: a thread's wake-up costs about as much as a few draws.
    ParallelFor(n, 16, [&](int64_t b, int64_t e) {
        for (int64_t i = b; i < e; ++i) inverse ? EnsureInverse(todo[i]) : EnsureBitPermutation(todo[i]);
    });
}

int64_t FileCipher::Engine::TransposeChunk(int64_t n, const uint8_t* src, uint8_t* dst, LayerCursor& layer,
                                           const uint8_t filler[12]) {
    const OutPiece whole{dst, filecipher::CipherLength(n)};
    return TransposeChunk(n, src, std::span<const OutPiece>(&whole, 1), layer, filler);
}

namespace {

// The enciphered chunk's bytes laid over its pieces: a block that lies within one piece is written
// there; one cut by a piece's end goes to a slot of its own and is copied into its pieces after.
class PieceMap {
  public:
    explicit PieceMap(std::span<const FileCipher::Engine::OutPiece> pieces) : pieces_(pieces) {
        int64_t at = 0;
        for (const auto& p : pieces_) {
            const int64_t end = at + p.len;
            // A block cut by this end (none at the chunk's end; two ends in one block make one cut).
            if (end % 512 != 0 && &p != &pieces_.back() && cut_ < kCuts &&
                (cut_ == 0 || cutBlock_[cut_ - 1] != end / 512))
                cutBlock_[cut_++] = end / 512;
            at = end;
        }
    }
    uint8_t* Block(int64_t b) {
        for (int i = 0; i < cut_; ++i)
            if (cutBlock_[i] == b) return slot_[i];
        int64_t at = 512 * b;
        for (const auto& p : pieces_) {
            if (at < p.len) return p.to + at;
            at -= p.len;
        }
        return nullptr;
    }
    // Copies n bytes from `from` to the chunk's bytes [at, at + n).
    void Put(int64_t at, const uint8_t* from, int64_t n) {
        for (const auto& p : pieces_) {
            if (n <= 0) return;
            if (at >= p.len) {
                at -= p.len;
                continue;
            }
            const int64_t k = std::min(n, p.len - at);
            std::memcpy(p.to + at, from, static_cast<size_t>(k));
            from += k;
            n -= k;
            at = 0;
        }
    }
    // The cut blocks' slots into their pieces.
    void Settle() {
        for (int i = 0; i < cut_; ++i) Put(512 * cutBlock_[i], slot_[i], 512);
    }

  private:
    static constexpr int kCuts = 4;
    std::span<const FileCipher::Engine::OutPiece> pieces_;
    int64_t cutBlock_[kCuts] = {};
    int cut_ = 0;
    alignas(64) uint8_t slot_[kCuts][512];
};

}  // namespace

int64_t FileCipher::Engine::TransposeChunk(int64_t n, const uint8_t* src, std::span<const OutPiece> pieces,
                                           LayerCursor& layer, const uint8_t filler[12]) {
    const int64_t q = n / 500, r = n % 500;
    int64_t total = 0;
    for (const auto& p : pieces) total += p.len;
    // More pieces than the slots hold, or lengths that are not the chunk's: never from the chunk loop.
    if (total != 512 * q + r || pieces.size() > 4) throw zarnith::CipherFailure{filecipher::kInternalError};
    PieceMap map(pieces);
    const auto dstBlock = [&map](int64_t b) { return map.Block(b); };
    // The XOR pad's bytes this chunk reaches (the pad restarts every 19,999 bytes).
    FinishTables(static_cast<int32_t>(std::min<int64_t>(512 * q + r + 1, kKeyTableBytes)));
    DrawChunkPermutations(q, layer, false);
    ForEachBlockByPermutation(q, layer, [&](int t, int64_t first, int64_t count) {
        const int16_t* perm = EnsureBitPermutation(t);
        if (count - first <= 1024) {
            alignas(64) uint8_t bits[4096];
            Spread(src + 500 * first, bits, 500);
            Spread(filler, bits + 4000, 12);
            uint8_t* out = dstBlock(first);
            GatherOne(bits, perm, out, 512);
            XorKeyTable(out, 512, 512 * first);
            return;
        }
        alignas(64) uint8_t eight[4096];
        // The 96 filler bits are the same in every block of the chunk.
        Spread(filler, eight + 4000, 12);
        for (int i = 4000; i < 4096; ++i) eight[i] = eight[i] ? 0xFF : 0;
        // A slot's last group is filled up with a dummy block rather than done one block at a time.
        alignas(64) uint8_t dummyIn[500] = {};
        alignas(64) uint8_t dummyOut[512];
        [[maybe_unused]] const bool wide = VectorKernelsOn();
        for (int64_t b = first; b < count; b += 8 * 1024) {
#if defined(__x86_64__)
            // Thirty-two blocks at a time while the slot has them.
            if (wide && b + 1024 * 31 < count) {
                const uint8_t* in[32];
                uint8_t* out[32];
                for (int j = 0; j < 32; ++j) {
                    in[j] = src + 500 * (b + 1024 * j);
                    out[j] = dstBlock(b + 1024 * j);
                }
                MoveThirtyTwo(in, 500, eight + 4000, perm, out, 512);
                for (int j = 0; j < 32; ++j) XorKeyTable(out[j], 512, 512 * (b + 1024 * j));
                b += 24 * 1024;  // and the loop's eight
                continue;
            }
#endif
            const uint8_t* in[8];
            uint8_t* out[8];
            for (int j = 0; j < 8; ++j) {
                const int64_t block = b + 1024 * j;
                in[j] = block < count ? src + 500 * block : dummyIn;
                out[j] = block < count ? dstBlock(block) : dummyOut;
            }
            SpreadEight(in, eight, 500);
            GatherEight(eight, perm, out, 512);
            for (int j = 0; j < 8 && b + 1024 * j < count; ++j)
                XorKeyTable(out[j], 512, 512 * (b + 1024 * j));
        }
    });
    map.Settle();
    const uint8_t* flip = TailFlip(r);
    alignas(64) uint8_t tail[500];
    for (int64_t i = 0; i < r; ++i) tail[i] = src[500 * q + i] ^ flip[i];
    XorKeyTable(tail, r, 512 * q);
    map.Put(512 * q, tail, r);
    return 512 * q + r;
}

int64_t FileCipher::Engine::UntransposeChunk(int64_t c, const uint8_t* src, uint8_t* dst,
                                             LayerCursor& layer) {
    const int64_t q = c / 512, r = c % 512;
    FinishTables(static_cast<int32_t>(std::min<int64_t>(c + 1, kKeyTableBytes)));
    if (bit_perms_inv_.size() == 0) bit_perms_inv_.Reset(kBitPermutationBytes, false);
    DrawChunkPermutations(q, layer, true);
    ForEachBlockByPermutation(q, layer, [&](int t, int64_t first, int64_t count) {
        const int16_t* inv = EnsureInverse(t);
        if (count - first <= 1024) {
            alignas(64) uint8_t block[512];
            alignas(64) uint8_t bits[4096];
            std::memcpy(block, src + 512 * first, 512);
            XorKeyTable(block, 512, 512 * first);
            Spread(block, bits, 512);
            GatherOne(bits, inv, dst + 500 * first, 500);
            return;
        }
        alignas(64) uint8_t eight[4096];
        alignas(64) uint8_t blocks[8][512];
        alignas(64) uint8_t dummyOut[500];
        [[maybe_unused]] const bool wide = VectorKernelsOn();
        for (int64_t b = first; b < count; b += 8 * 1024) {
#if defined(__x86_64__)
            // Thirty-two blocks at a time while the slot has them.
            if (wide && b + 1024 * 31 < count) {
                alignas(64) uint8_t copies[32][512];
                const uint8_t* in[32];
                uint8_t* out[32];
                for (int j = 0; j < 32; ++j) {
                    std::memcpy(copies[j], src + 512 * (b + 1024 * j), 512);
                    XorKeyTable(copies[j], 512, 512 * (b + 1024 * j));
                    in[j] = copies[j];
                    out[j] = dst + 500 * (b + 1024 * j);
                }
                MoveThirtyTwo(in, 512, nullptr, inv, out, 500);
                b += 24 * 1024;  // and the loop's eight
                continue;
            }
#endif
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
    const uint8_t* flip = TailFlip(r);
    for (int64_t i = 0; i < r; ++i) dst[500 * q + i] = tail[i] ^ flip[i];
    return 500 * q + r;
}

// The chunk's key-table XOR over buf, which sits at byte `at` of the chunk: the pad restarts at
// every chunk and repeats every 19,999 bytes.
void FileCipher::Engine::XorKeyTable(uint8_t* buf, int64_t n, int64_t at) const {
    int64_t j = at % 19999;
    // In runs that do not wrap, so that the compiler can vectorise them.
    while (n > 0) {
        const int64_t k = std::min<int64_t>(n, 19999 - j);
        const uint8_t* pad = xor_pad_.data() + j;
        for (int64_t i = 0; i < k; ++i) buf[i] ^= pad[i];
        buf += k;
        n -= k;
        j = 0;
    }
}
