#pragma once
// What the message cipher's sources share: the engine's constants, the walkers' schedule, bit and
// field helpers, and the work and key tables of MessageCipher. Only cipher/ and its tests include it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "cipher/Zarnithtramas.h"
#include "platform/SecureWipe.h"

namespace zarnithtramas_parts {

constexpr int64_t kNumberCeiling = 1000000000;
constexpr int64_t kNumberStep = 4756874;
constexpr uint32_t kTableSize = 32768;
constexpr int32_t kMasterWords = 500000;
constexpr int32_t kRowBytes = 20000;
constexpr int32_t kMasterBytes = 25 * kRowBytes;
// From this many body bytes on, the master table is written out (see BuildMasterTable).
constexpr int32_t kMasterTableFrom = 2048;
constexpr int kFieldBytes = 15;
constexpr int kHeaderFields = 45;

// Check value i of the header is entry 2i of the engine's constant table minus entry i of the
// subtrahend table. Each must fit a signed byte: decryption compares it with the XOR of two
// sign-extended bytes. Changing either table makes every existing cipher text unreadable.
constexpr int32_t kEngineConstants[16] = {4127, 3301, 4213, 2917, 3889, 1433, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr int32_t kSubtrahends[8] = {4036, 4267, 3811, 0, 0, 0, 0, 0};
constexpr int32_t CheckValue(int i) {
    return kEngineConstants[2 * i] - kSubtrahends[i];
}
static_assert(CheckValue(0) >= -128 && CheckValue(0) <= 127);
static_assert(CheckValue(1) >= -128 && CheckValue(1) <= 127);
static_assert(CheckValue(2) >= -128 && CheckValue(2) <= 127);

// Which walker table each draw of a period of 100 reads (a, b), and whose position (pa, pb): row
// order, column order, rows with reversed columns, then both reversed, with three exceptions.
struct WalkerSlot {
    uint8_t a, b, pa, pb;
};
constexpr std::array<WalkerSlot, 100> MakeWalkerSchedule() {
    std::array<WalkerSlot, 100> s{};
    for (int c = 0; c < 100; ++c) {
        int a, b;
        if (c < 25)
            a = c / 5, b = c % 5;
        else if (c < 50)
            a = (c - 25) % 5, b = (c - 25) / 5;
        else if (c < 75)
            a = (c - 50) / 5, b = 4 - (c - 50) % 5;
        else
            a = 4 - (c - 75) % 5, b = 4 - (c - 75) / 5;
        s[c] = {static_cast<uint8_t>(a), static_cast<uint8_t>(b), static_cast<uint8_t>(a),
                static_cast<uint8_t>(b)};
    }
    s[30] = {4, 0, 4, 0};
    s[62] = {2, 3, 2, 3};
    s[80] = {4, 3, 2, 2};
    return s;
}
inline constexpr std::array<WalkerSlot, 100> kWalkerSchedule = MakeWalkerSchedule();

// The draws of a period read only 26 places: table (a, b) at walker (a, b)'s position, and the one
// draw that reads table (4, 3) at walker (2, 2)'s.
constexpr int kPeriodPlaces = 26;
constexpr std::array<uint8_t, 100> MakePeriodPlaces() {
    std::array<uint8_t, 100> places{};
    for (int c = 0; c < 100; ++c) {
        const WalkerSlot w = kWalkerSchedule[c];
        places[c] = static_cast<uint8_t>(w.a == w.pa && w.b == w.pb ? 5 * w.a + w.b : 25);
    }
    return places;
}
inline constexpr std::array<uint8_t, 100> kPeriodPlace = MakePeriodPlaces();
constexpr bool OnlyOneCrossedSlot() {
    for (int c = 0; c < 100; ++c)
        if (kPeriodPlace[c] == 25 && c != 80) return false;
    return true;
}
static_assert(OnlyOneCrossedSlot());

inline int32_t Low32(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}
inline int32_t Add32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Bits are numbered from the most significant bit of the first byte.
inline void SetBit(uint8_t* bytes, uint32_t j) {
    bytes[j >> 3] |= static_cast<uint8_t>(0x80u >> (j & 7));
}
inline uint32_t BitAt(const uint8_t* bytes, uint32_t j) {
    return (bytes[j >> 3] >> (7 - (j & 7))) & 1u;
}
// Bit `from` of one buffer into bit `to` of another whose bit is clear. Without a branch: the bits of
// a cipher text are as good as random, and a mispredicted branch per bit cost more than the rest.
inline void MoveBit(const uint8_t* in, uint32_t from, uint8_t* out, uint32_t to) {
    const uint32_t bit = (in[from >> 3] >> (7 - (from & 7))) & 1u;
    out[to >> 3] |= static_cast<uint8_t>(bit << (7 - (to & 7)));
}

// A byte's bits as eight bytes of 0 or 1, most significant first.
constexpr std::array<std::array<uint8_t, 8>, 256> MakeByteBits() {
    std::array<std::array<uint8_t, 8>, 256> t{};
    for (uint32_t v = 0; v < 256; ++v)
        for (int b = 0; b < 8; ++b) t[v][static_cast<size_t>(b)] = static_cast<uint8_t>((v >> (7 - b)) & 1u);
    return t;
}
inline constexpr std::array<std::array<uint8_t, 8>, 256> kByteBits = MakeByteBits();

// Decimal digits as byte values 0..9, most significant first, padded with 0x20; 0 gives all 0x20.
inline void WriteDecimalField(uint8_t* field, int64_t value) {
    uint8_t digits[20];
    int n = 0;
    for (uint64_t v = static_cast<uint64_t>(value); v > 0 && n < 20; v /= 10) digits[n++] = v % 10;
    int pos = 0;
    while (n > 0 && pos < kFieldBytes) field[pos++] = digits[--n];
    while (pos < kFieldBytes) field[pos++] = 0x20;
}

// Reads back from the last byte to the first, skipping 0x20 and bytes with the high bit set;
// 32-bit wrap-around like every other step of the engine.
inline int32_t ReadDecimalField(const uint8_t* field) {
    uint32_t value = 0;
    uint32_t weight = 1;
    for (int i = kFieldBytes - 1; i >= 0; --i) {
        const uint8_t b = field[i];
        if (b == 0x20 || (b & 0x80) != 0) continue;
        value += b * weight;
        weight *= 10;
    }
    return static_cast<int32_t>(value);
}

// The cube's transposition between a body's bits (bit n²x+ny+z, the first the most significant bit of
// the first byte) and a byte per bit in the walkers' order (byte n²z+ny+x). Both go eight z at a
// time with x innermost, so that the eight rows of bytes they read or write move on together and
// stay in the first-level cache, and the body's bits are read or written eight at once; sixteen x
// at a time in vector registers where the processor has them. n is even, so n³ bits are whole bytes.
//
// bytes[n²z+ny+x] = bit n²x+ny+z of body. body has one byte more than its n³ / 8, which is read.
void CubeBitsToBytes(const uint8_t* body, uint32_t n, uint8_t* bytes);
// Bit n²x+ny+z of body = bytes[n²z+ny+x] (each 0 or 1). body is n³ / 8 bytes, written whole.
void CubeBytesToBits(const uint8_t* bytes, uint32_t n, uint8_t* body);

// words[j] becomes words[j] mod (r - j) for j < n, with r - n + 1 >= 1 and r <= kMaxCountdown. The
// walkers' draws take one such remainder each, and a division per draw cost more than the draw.
constexpr uint32_t kMaxCountdown = uint32_t{1} << 21;
void ReduceByCountdown(uint32_t* words, int32_t n, uint32_t r);
// The same one word at a time, which ReduceByCountdown falls back to on processors without wide
// double-precision division.
void ReduceByCountdownPlain(uint32_t* words, int32_t n, uint32_t r);

// Whether the walkers' vector kernels (eight-lane remainders, sixteen-lane period words) run where
// the processor has them. On by default; tests turn them off to check the plain code on the same
// processor. Same bytes either way.
void UseWideKernels(bool on);
bool WideKernels();

// Asks for a table's lines ahead of a chain of dependent reads through it. Between two messages the
// table may have left the caches, and the chain would wait on each line's first read in turn; fetched
// this way the lines come in side by side.
inline void FetchTable(const void* table, size_t bytes) {
    const auto* p = static_cast<const char*>(table);
    for (size_t at = 0; at < bytes; at += 64) __builtin_prefetch(p + at);
}

// Sum of 51 key bytes starting at an index that is itself a key byte.
inline int64_t KeyWindowSum(const uint8_t* K, int at) {
    int64_t s = 0;
    for (int t = 0; t <= 50; ++t) s += K[K[at] + t];
    return s;
}

// XORs bytes with a run of key bytes that starts at K[start] + add and restarts at K[restart] + 11.
inline void XorKeyRun(uint8_t* bytes, size_t count, const uint8_t* K, int start, int add, int restart) {
    int x = K[start] + add;
    for (size_t i = 0; i < count; ++i) {
        bytes[i] ^= K[x];
        ++x;
        if (x >= static_cast<int>(kDnaKeyBytes)) x = K[restart] + 11;
    }
}

}  // namespace zarnithtramas_parts

// What a table permutation's walk hands each place to. StorePicks writes it down.
struct StorePicks {
    int32_t* picks;
    void operator()(int32_t i, uint32_t place, uint32_t /*last*/) const {
        picks[i] = static_cast<int32_t>(place);
    }
};

// A text's walk writes each place down packed as it goes: its low 16 bits where the thread keeps the
// permutation, its high four in a byte of their own (paired up afterwards). With Draw, it also draws
// the text's bit at the place from a pool of the text's bits 64 a word (the first in the top bit;
// 22 KiB for a 10,000-character text, so it stays in the first-level cache) and keeps the drawn bit
// in the top of that byte. The walk is a chain of dependent reads that leaves the processor idle most
// of each step: drawn in its shadow the bits cost little, where drawn afterwards they took a pass of
// their own.
template <bool Draw>
struct TextPlaces {
    uint16_t* low;
    uint8_t* tops;
    uint64_t* pool;
    void operator()(int32_t i, uint32_t place, uint32_t last) const {
        uint32_t drawn = 0;
        if constexpr (Draw) {
            uint64_t& word = pool[place >> 6];
            const uint64_t was = word;
            const uint32_t shift = ~place & 63;
            const uint64_t bit = (was >> shift) & 1u;
            const uint64_t moved = (pool[last >> 6] >> (~last & 63)) & 1u;
            word = was ^ (bit ^ moved) << shift;
            drawn = static_cast<uint32_t>(bit) << 7;
        } else {
            static_cast<void>(last);
        }
        low[i] = static_cast<uint16_t>(place);
        tops[i] = static_cast<uint8_t>(place >> 16 | drawn);
    }
};

// What a step of a long table permutation reads after reseeding with x, by x: the value that picks
// the pool's block, the value drawn in it, the value the next step starts with, and that value times
// the drawn one mod 32,768, which lets the next step's seed be made without waiting on the sum.
struct ChainStep {
    uint16_t next;
    uint16_t nextTimesDrawn;
    uint16_t drawn;
    uint16_t block;
};

struct MessageCipher::Scratch {
    Scratch() = default;
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    // Every table wipes the whole of itself when it goes (grown, or the thread ending).
    platform::SecureArray<uint32_t, kWalkerChunk> walkerPlaces;  // the pool places of a stretch or chunk
                                                                 // of walker draws
    platform::SecureHeapArray<WalkerCheckpoint> checkpoints;  // for undoing the walkers' draws chunk by chunk
    platform::SecureHeapArray<int32_t> pool;                  // shared by the permutations, grown as needed
    platform::SecureHeapArray<int32_t> picks;  // the pool places a table permutation draws, in order
    platform::SecureHeapArray<uint8_t> bits;  // a body's bits a byte each, in the order the walkers draw them
    // 500,000 bytes once the walkers of a long text are placed; every long text writes it whole.
    platform::SecureHeapArray<uint8_t> master;
    // What the operation under way wrote from the message (its bits, its walkers), wiped when it ends.
    int32_t walkerPlacesUsed = 0, checkpointsUsed = 0, bitsUsed = 0;
    int32_t poolSecret = 0, picksSecret = 0;
};

namespace zarnithtramas_parts {
constexpr int kMaxHeaderBits = 8 * (56 + kHeaderFields);  // the header prefix is 17..56 bytes
}  // namespace zarnithtramas_parts

// Everything the engine derives from the DNA alone: the table generator, its steps by seed, the
// header's bit permutation and the key windows' sums. Rebuilding them cost more than the rest of a
// short message, so a thread keeps those of its last few DNAs. They are no more secret than the DNA
// they come from, which the caller holds anyway; still every table wipes itself when it goes.
struct MessageCipher::KeyTables {
    template <class T, size_t N>
    using Table = platform::SecureArray<T, N>;
    DNA dna;  // the record they were made from, compared whole on look-up
    Table<uint16_t, zarnithtramas_parts::kTableSize> grev;
    Table<ChainStep, zarnithtramas_parts::kTableSize> steps;
    // What a permutation of at most 32,768 elements reads of a step (it draws from one block, so
    // the first drawn value does not count): the second drawn value and the next, in half the room,
    // which keeps more of the table in the cache.
    Table<uint32_t, zarnithtramas_parts::kTableSize> shortSteps;
    // The generator's next state from each state, and in the top bit whether the value it draws
    // there is at least 50 mod 100: a padding bit's draw in one read instead of a chain of three.
    Table<uint16_t, zarnithtramas_parts::kTableSize> paddingSteps;
    Table<uint16_t, zarnithtramas_parts::kMaxHeaderBits> headerPerm;
    Table<int64_t, 2> headerSums;
    Table<int64_t, 2> outerSums;
    // Unique on the thread, naming these tables to the kept text permutations. No secret, but wiped
    // with the rest, so that the tables' block goes back all zero.
    Table<uint64_t, 1> serial{};
};

// The engine's hot inline steps and its two permutation templates, used by both sources.
inline void MessageCipher::SeedTable(int64_t x) {
    tableState_ = grev_[zarnithtramas_parts::kTableSize - 1 -
                        static_cast<uint64_t>(x) % zarnithtramas_parts::kTableSize];
}

inline uint32_t MessageCipher::NextTable() {
    const uint32_t v = grev_[zarnithtramas_parts::kTableSize - 1 - tableState_];
    const uint32_t a = v % 1371;
    const uint32_t b = tableState_ % 1741;
    tableState_ = (v + K_[a] + a + b + K_[b]) % zarnithtramas_parts::kTableSize;
    return v;
}

// The pool places a table permutation of count elements draws, in order; the last is 0, as the last
// element is what is left at place 0. A draw takes the element at its place and moves the pool's last
// element there, and where it draws never depends on what the pool holds, so the places are all a
// permutation is: kept, they replace it, and any pool of bits can be drawn along them. Each place is
// handed to sink as it is made, with its index and the pool's last place then.
template <class Sink>
void MessageCipher::TablePicks(int32_t count, int64_t s, int64_t t, Sink& sink) {
    if (s >= 0 && s < 32767) {
        // The same steps as below, read from the DNA's tables of steps by seed (w stays below
        // 32,767 and every drawn value below 32,768, so the products fit 32 bits).
        SeedTable(t);
        const uint32_t first = NextTable();
        const auto w32 = static_cast<uint32_t>(s);
        if (count <= static_cast<int32_t>(zarnithtramas_parts::kTableSize))
            ShortTablePicks(count, first, w32, sink);
        else
            LongTablePicks(count, first, w32, sink);
    } else {
        int32_t last = count - 1;
        int64_t w = s;
        SeedTable(t);
        for (int32_t i = 0; i + 1 < count; ++i, --last) {
            SeedTable(static_cast<int64_t>(NextTable()) * w);
            const uint32_t g =
                NextTable() % (static_cast<uint32_t>(last) / zarnithtramas_parts::kTableSize + 1);
            const int32_t base = static_cast<int32_t>(zarnithtramas_parts::kTableSize * g);
            const int32_t span = std::min<int32_t>(last - base + 1, zarnithtramas_parts::kTableSize);
            const int32_t r = static_cast<int32_t>(NextTable() % static_cast<uint32_t>(span));
            w = (w + r) % 32767;
            sink(i, static_cast<uint32_t>(base + r), static_cast<uint32_t>(last));
        }
    }
    sink(count - 1, 0, 0);
}

template <class Emit>
void MessageCipher::TablePermutation(int32_t count, int64_t s, int64_t t, Emit&& emit) {
    StorePicks sink{Picks(count, false)};
    TablePicks(count, s, t, sink);
    const int32_t* picks = sink.picks;
    // The pool is made once the walk is done, so that it is still in the caches when drawn from.
    int32_t* pool = Pool(count, false);
    for (int32_t i = 0; i < count; ++i) pool[i] = i;
    int32_t last = count - 1;
    for (int32_t i = 0; i < count; ++i, --last) {
        const int32_t at = picks[i];
        emit(i, pool[at]);
        pool[at] = pool[last];
    }
}

inline uint32_t MessageCipher::PeriodWord(int c) const {
    return periodWords_[zarnithtramas_parts::kPeriodPlace[c]];
}
