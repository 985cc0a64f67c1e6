// Bits drawn along pool places, and drawn back: the walkers' draws over a pool of bits, their undoing,
// and a text's bit permutation from its kept places.
#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "cipher/Zarnithtramas.h"
#include "cipher/internal/ZarnithtramasParts.h"

using namespace zarnithtramas_parts;

namespace {

// n draws (a multiple of 8) along places from a pool of bits a byte each, of r elements: a draw takes
// the bit at its place and moves the pool's last element there. Eight at a time into a byte (Packed)
// or a byte each, with nothing in the loop but the draws, and with Padding one padding bit's draw
// (a dependent read) for every eight while they last.
template <bool Packed, bool Padding>
inline void DrawBitStretch(const uint32_t* __restrict places, int32_t n, uint8_t* __restrict pool, int32_t r,
                           uint8_t* __restrict out, const uint16_t* steps = nullptr, uint8_t* bits = nullptr,
                           uint32_t* state = nullptr, uint32_t* at = nullptr, uint32_t end = 0) {
    uint32_t s = 0, a = 0;
    if constexpr (Padding) {
        s = *state;
        a = *at;
        end = std::min<uint32_t>(end, a + static_cast<uint32_t>(n) / 8);
    }
    for (int32_t j = 0; j < n; j += 8) {
        const uint8_t* last = pool + (r - 1 - j);
        uint32_t acc = 0;
        for (int b = 0; b < 8; ++b) {
            const uint32_t q = places[j + b];
            const uint32_t bit = pool[q];
            if constexpr (Packed)
                acc = acc << 1 | bit;
            else
                out[j + b] = static_cast<uint8_t>(bit);
            pool[q] = last[-b];
        }
        if constexpr (Packed) out[j / 8] = static_cast<uint8_t>(acc);
        if constexpr (Padding) {
            if (a < end) {
                const uint32_t step = steps[s];
                bits[a >> 3] |= static_cast<uint8_t>((step >> 15) << (7 - (a & 7)));
                s = step & (kTableSize - 1);
                ++a;
            }
        }
    }
    if constexpr (Padding) {
        *state = s;
        *at = a;
    }
}

// Undoes n draws (a multiple of 8) along places that left drawn[i] as the i-th bit: draw i took the
// bit at its place and moved the pool's element at lastAt - i there.
inline void UndoBitDraws(const uint32_t* __restrict places, int32_t n, const uint8_t* __restrict drawn,
                         uint8_t* __restrict pool, int32_t lastAt) {
    for (int32_t at = n - 8; at >= 0; at -= 8) {
        uint8_t* moved = pool + (lastAt - at);
        for (int b = 7; b >= 0; --b) {
            const uint32_t q = places[at + b];
            moved[-b] = pool[q];
            pool[q] = drawn[at + b];
        }
    }
}

// A byte of 0 or 1 for each bit of count bytes, the first the most significant.
void ExpandBits(const uint8_t* __restrict bytes, int32_t count, uint8_t* __restrict bits) {
    for (int32_t at = 0; at < count; ++at)
        std::memcpy(bits + 8 * static_cast<ptrdiff_t>(at), kByteBits[bytes[at]].data(), 8);
}

// The reverse: eight bytes of 0 or 1 to a byte. Read as a little-endian word, the product with
// 0x8040201008040201 gathers byte k's bit at bit 63 - k without a carry, as every other pair of terms
// lands above bit 63 or below bit 56 on a bit of its own.
void PackBits(const uint8_t* __restrict bits, int32_t count, uint8_t* __restrict bytes) {
    for (int32_t at = 0; at < count; ++at) {
        uint64_t word;
        std::memcpy(&word, bits + 8 * static_cast<ptrdiff_t>(at), 8);
        if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
        bytes[at] = static_cast<uint8_t>(word * 0x8040201008040201u >> 56);
    }
}

}  // namespace

void MessageCipher::WalkerBitDraws(int32_t count, const uint8_t* source, uint8_t* out, bool packed,
                                   PaddingDraws* padding) {
    auto* pool = reinterpret_cast<uint8_t*>(Pool(count / 4 + 1));
    ExpandBits(source, count / 8, pool);
    uint32_t* places = WalkerPlaces(std::min(count, kWalkerStretch));
    int c = 0;
    for (int32_t from = 0; from < count; from += kWalkerStretch) {
        const int32_t n = std::min<int32_t>(kWalkerStretch, count - from);
        NextWalkerPlaces(places, n, static_cast<uint32_t>(count - from), c);
        if (padding != nullptr)
            DrawBitStretch<true, true>(places, n, pool, count - from, out + from / 8, padding->steps,
                                       padding->bits, &padding->state, &padding->at, padding->end);
        else if (packed)
            DrawBitStretch<true, false>(places, n, pool, count - from, out + from / 8);
        else
            DrawBitStretch<false, false>(places, n, pool, count - from, out + from);
    }
    drawCounter_ = c;
}

// Given drawn[i] (0 or 1), the bit that WalkerBitDraws(count, source) hands over as the i-th, writes
// source (count / 8 bytes). A draw takes the element at a place and moves the pool's last element
// there; undone from the last draw back, each puts the last element back and the drawn one in its
// place, which leaves the pool as it was before the first. The walkers only go forwards: they are
// moved through the draws first, their place noted at the start of every chunk of them, and then the
// chunks are worked out again from those notes, the last first, and undone. Keeping every place
// instead took four bytes a draw, written, read back and wiped.
void MessageCipher::UndoWalkerBitDraws(int32_t count, const uint8_t* drawn, uint8_t* source) {
    const int32_t chunks = (count + kWalkerChunk - 1) / kWalkerChunk;
    WalkerCheckpoint* notes = WalkerCheckpoints(chunks + 1);
    int c = 0;
    for (int32_t k = 0; k < chunks; ++k) {
        SaveWalkers(notes[k], c);
        SkipWalkerDraws(std::min<int32_t>(kWalkerChunk, count - k * kWalkerChunk), c);
    }
    SaveWalkers(notes[chunks], c);  // where the draws leave the walkers
    uint32_t* places = WalkerPlaces(std::min(count, kWalkerChunk));
    auto* pool = reinterpret_cast<uint8_t*>(Picks(count / 4 + 1));
    for (int32_t k = chunks - 1; k >= 0; --k) {
        c = RestoreWalkers(notes[k]);
        const int32_t from = k * kWalkerChunk;
        const int32_t n = std::min<int32_t>(kWalkerChunk, count - from);
        for (int32_t at = 0; at < n; at += kWalkerStretch)
            NextWalkerPlaces(places + at, std::min<int32_t>(kWalkerStretch, n - at),
                             static_cast<uint32_t>(count - from - at), c);
        UndoBitDraws(places, n, drawn + from, pool, count - 1 - from);
    }
    drawCounter_ = RestoreWalkers(notes[chunks]);
    PackBits(pool, count / 8, source);
}

// The eight pool places of the packed permutation that the bits of byte at are drawn from.
static inline void PermutationEntries(const uint16_t* low, const uint8_t* high, int32_t at, uint32_t* p) {
    uint32_t tops;  // eight places' high four bits, the first place's lowest
    std::memcpy(&tops, high + 4 * static_cast<ptrdiff_t>(at), 4);
    const uint16_t* l = low + 8 * static_cast<ptrdiff_t>(at);
    for (int b = 0; b < 8; ++b) p[b] = l[b] | ((tops >> (4 * b)) & 15u) << 16;
}

// Bit i of the result is bit perm[i] of the input (inverse: bit perm[i] is bit i), perm being
// TablePermutation(8 * count) under the key's outer sums. The bits are drawn along the permutation's
// places from a pool of the input's bits, a byte each: a quarter of a pool of places, and no place
// to look up in the input afterwards. The places are unpacked eight at a time where they are drawn.
void MessageCipher::PermuteBits(uint8_t* bytes, int32_t count, bool inverse) {
    const PackedPermutation perm = TextPermutation(8 * count, inverse ? nullptr : bytes);
    if (perm.drawn) return;
    uint8_t* pool = DrawnBits(8 * count);
    uint32_t p[8];
    if (!inverse) {
        ExpandBits(bytes, count, pool);
        const uint8_t* last = pool + 8 * static_cast<ptrdiff_t>(count);
        for (int32_t at = 0; at < count; ++at) {
            PermutationEntries(perm.low, perm.high, at, p);
            uint32_t acc = 0;
            for (int b = 0; b < 8; ++b) {
                acc = acc << 1 | pool[p[b]];
                pool[p[b]] = *--last;
            }
            bytes[at] = static_cast<uint8_t>(acc);
        }
        return;
    }
    // Undone from the last draw back: each puts the pool's last element back and the drawn bit in
    // its place, which leaves the pool as it was before the first. Draw 8j + b took the pool's last
    // element from place 8 (count - j) - 1 - b.
    uint8_t* last = pool + 7;
    for (int32_t at = count - 1; at >= 0; --at, last += 8) {
        PermutationEntries(perm.low, perm.high, at, p);
        const uint8_t* bits = kByteBits[bytes[at]].data();
        for (int b = 7; b >= 0; --b) {
            last[-b] = pool[p[b]];
            pool[p[b]] = bits[b];
        }
    }
    PackBits(pool, count, bytes);
}

// ---- the cube's transposition ----

namespace {

// The eight bits from bit `from` of body on (the ones past a row are not used).
inline uint32_t EightBitsAt(const uint8_t* body, uint32_t from) {
    const uint32_t pair = uint32_t{body[from >> 3]} << 8 | body[(from >> 3) + 1];
    return (pair >> (8 - (from & 7))) & 0xFFu;
}

// width bits, the first the top bit of v, at bit `to` of body, which may straddle two bytes.
inline void PutBitsAt(uint8_t* body, uint32_t to, uint32_t v, uint32_t width) {
    const uint32_t placed = v << (8 - (to & 7));
    body[to >> 3] |= static_cast<uint8_t>(placed >> 8);
    if ((to & 7) + width > 8) body[(to >> 3) + 1] |= static_cast<uint8_t>(placed);
}

}  // namespace

void zarnithtramas_parts::CubeBitsToBytes(const uint8_t* body, uint32_t n, uint8_t* bytes) {
    const uint32_t plane = n * n;
    // A side that is a multiple of 8 puts every run of eight bits on a byte of its own.
    [[maybe_unused]] const bool aligned = n % 8 == 0;
    for (uint32_t y = 0; y < n; ++y) {
        for (uint32_t z0 = 0; z0 < n; z0 += 8) {
            const uint32_t width = std::min<uint32_t>(8, n - z0);
            uint8_t* to = bytes + plane * z0 + n * y;
            uint32_t x = 0;
#if defined(__SSE2__)
            // Sixteen x: their eight bits each side by side, then row t is bit 7 - t of each.
            for (; x + 16 <= n; x += 16) {
                alignas(16) uint8_t eights[16];
                const uint32_t at = plane * x + n * y + z0;
                if (aligned)
                    for (uint32_t u = 0; u < 16; ++u) eights[u] = body[(at + plane * u) >> 3];
                else
                    for (uint32_t u = 0; u < 16; ++u)
                        eights[u] = static_cast<uint8_t>(EightBitsAt(body, at + plane * u));
                const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(eights));
                const __m128i one = _mm_set1_epi8(1);
                // Shifted in 16-bit lanes: a byte's own bit lands at its bottom, the masked-off ones
                // come from its neighbour.
                for (uint32_t t = 0; t < width; ++t)
                    _mm_storeu_si128(
                        reinterpret_cast<__m128i*>(to + plane * t + x),
                        _mm_and_si128(_mm_srl_epi16(v, _mm_cvtsi32_si128(static_cast<int>(7 - t))), one));
            }
#endif
            for (; x < n; ++x) {
                const uint8_t* bits = kByteBits[EightBitsAt(body, plane * x + n * y + z0)].data();
                for (uint32_t t = 0; t < width; ++t) to[plane * t + x] = bits[t];
            }
        }
    }
}

void zarnithtramas_parts::CubeBytesToBits(const uint8_t* bytes, uint32_t n, uint8_t* body) {
    const uint32_t plane = n * n;
    [[maybe_unused]] const bool aligned = n % 8 == 0;
    std::memset(body, 0, n * plane / 8);
    for (uint32_t y = 0; y < n; ++y) {
        for (uint32_t z0 = 0; z0 < n; z0 += 8) {
            const uint32_t width = std::min<uint32_t>(8, n - z0);
            const uint8_t* from = bytes + plane * z0 + n * y;
            uint32_t x = 0;
#if defined(__SSE2__)
            // Sixteen x: row t's bytes (0 or 1) shifted up to bit 7 - t and ORed together, which no
            // bit crosses out of its byte.
            for (; x + 16 <= n; x += 16) {
                __m128i v = _mm_setzero_si128();
                for (uint32_t t = 0; t < width; ++t)
                    v = _mm_or_si128(
                        v,
                        _mm_sll_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + plane * t + x)),
                                      _mm_cvtsi32_si128(static_cast<int>(7 - t))));
                alignas(16) uint8_t eights[16];
                _mm_store_si128(reinterpret_cast<__m128i*>(eights), v);
                const uint32_t at = plane * x + n * y + z0;
                if (aligned)
                    for (uint32_t u = 0; u < 16; ++u) body[(at + plane * u) >> 3] = eights[u];
                else
                    for (uint32_t u = 0; u < 16; ++u) PutBitsAt(body, at + plane * u, eights[u], width);
            }
#endif
            for (; x < n; ++x) {
                uint32_t acc = 0;
                for (uint32_t t = 0; t < 8; ++t) acc = acc << 1 | (t < width ? from[plane * t + x] : 0u);
                PutBitsAt(body, plane * x + n * y + z0, acc, width);
            }
        }
    }
}
