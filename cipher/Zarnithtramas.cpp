#include "cipher/Zarnithtramas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/SecureWipe.h"

namespace {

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
constexpr std::array<WalkerSlot, 100> kWalkerSchedule = MakeWalkerSchedule();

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
constexpr std::array<uint8_t, 100> kPeriodPlace = MakePeriodPlaces();
constexpr bool OnlyOneCrossedSlot() {
    for (int c = 0; c < 100; ++c)
        if (kPeriodPlace[c] == 25 && c != 80) return false;
    return true;
}
static_assert(OnlyOneCrossedSlot());

int32_t Low32(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}
int32_t Add32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Bits are numbered from the most significant bit of the first byte.
inline void SetBit(uint8_t* bytes, uint32_t j) {
    bytes[j >> 3] |= static_cast<uint8_t>(0x80u >> (j & 7));
}
// Bit `from` of one buffer into bit `to` of another whose bit is clear. Without a branch: the bits of
// a cipher text are as good as random, and a mispredicted branch per bit cost more than the rest.
inline void MoveBit(const uint8_t* in, uint32_t from, uint8_t* out, uint32_t to) {
    const uint32_t bit = (in[from >> 3] >> (7 - (from & 7))) & 1u;
    out[to >> 3] |= static_cast<uint8_t>(bit << (7 - (to & 7)));
}

// Decimal digits as byte values 0..9, most significant first, padded with 0x20; 0 gives all 0x20.
void WriteDecimalField(uint8_t* field, int64_t value) {
    uint8_t digits[20];
    int n = 0;
    for (uint64_t v = static_cast<uint64_t>(value); v > 0 && n < 20; v /= 10) digits[n++] = v % 10;
    int pos = 0;
    while (n > 0 && pos < kFieldBytes) field[pos++] = digits[--n];
    while (pos < kFieldBytes) field[pos++] = 0x20;
}

// Reads back from the last byte to the first, skipping 0x20 and bytes with the high bit set;
// 32-bit wrap-around like every other step of the engine.
int32_t ReadDecimalField(const uint8_t* field) {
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

// For j = 0, 1, 2, ... in turn, n²x+ny+z where j = n²z+ny+x: the cube's transposition, counted
// instead of divided out, as the permutations hand their elements over in order.
class CubeTransposition {
  public:
    explicit CubeTransposition(uint32_t n) : n_(n), plane_(n * n) {}
    uint32_t Next() {
        const uint32_t to = at_;
        if (++x_ < n_) {
            at_ += plane_;
        } else {
            x_ = 0;
            if (++y_ < n_) {
                at_ = n_ * y_ + z_;
            } else {
                y_ = 0;
                at_ = ++z_;
            }
        }
        return to;
    }

  private:
    uint32_t n_, plane_;
    uint32_t x_ = 0, y_ = 0, z_ = 0;
    uint32_t at_ = 0;
};

// Sum of 51 key bytes starting at an index that is itself a key byte.
int64_t KeyWindowSum(const uint8_t* K, int at) {
    int64_t s = 0;
    for (int t = 0; t <= 50; ++t) s += K[K[at] + t];
    return s;
}

// XORs bytes with a run of key bytes that starts at K[start] + add and restarts at K[restart] + 11.
void XorKeyRun(uint8_t* bytes, size_t count, const uint8_t* K, int start, int add, int restart) {
    int x = K[start] + add;
    for (size_t i = 0; i < count; ++i) {
        bytes[i] ^= K[x];
        ++x;
        if (x >= static_cast<int>(kDnaKeyBytes)) x = K[restart] + 11;
    }
}

}  // namespace

// What a step of a long table permutation reads after reseeding with x, by x: the two values it
// draws, the state it leaves and the value the next step starts with.
struct SeedStep {
    uint16_t drawn[2];
    uint16_t state;
    uint16_t next;
};

struct MessageCipher::Scratch {
    std::unique_ptr<int32_t[]> pool;  // shared by the permutations, grown as needed
    int32_t poolSize = 0;
    std::unique_ptr<int32_t[]> picks;  // the pool places a table permutation draws, in order
    int32_t picksSize = 0;
    std::unique_ptr<uint8_t[]> master;  // 500,000 bytes once the walkers of a long text are placed
    bool masterUsed = false;
    int32_t poolUsed = 0, picksUsed = 0;  // entries written by the operation under way
};

namespace {
constexpr int kMaxHeaderBits = 8 * (56 + kHeaderFields);  // the header prefix is 17..56 bytes
}  // namespace

// Everything the engine derives from the DNA alone: the table generator, its steps by seed, the
// header's bit permutation and the key windows' sums. Rebuilding them cost more than the rest of a
// short message, so a thread keeps those of its last few DNAs. They are no more secret than the DNA
// they come from, which the caller holds anyway; still they are wiped whenever they are let go.
struct MessageCipher::KeyTables {
    DNA dna;  // the record they were made from, compared whole on look-up
    std::array<uint16_t, kTableSize> grev;
    std::array<SeedStep, kTableSize> steps;
    // What a permutation of at most 32,768 elements reads of a step (it draws from one block, so
    // the first drawn value does not count): the second drawn value and the next, in half the room,
    // which keeps more of the table in the cache.
    std::array<uint32_t, kTableSize> shortSteps;
    std::array<uint16_t, kMaxHeaderBits> headerPerm;
    int64_t headerSums[2];
    int64_t outerSums[2];
};

namespace {

struct WipeKeyTables {
    template <class T>
    void operator()(T* keys) const noexcept {
        platform::SecureWipeObject(*keys);
        delete keys;
    }
};

// This thread's key tables, the most recently used first; a thread that ends wipes them.
constexpr int kCachedKeys = 4;
template <class T>
using KeyTablesPtr = std::unique_ptr<T, WipeKeyTables>;
template <class T>
std::array<KeyTablesPtr<T>, kCachedKeys>& ThreadKeyTables() {
    thread_local std::array<KeyTablesPtr<T>, kCachedKeys> cache;
    return cache;
}

}  // namespace

// One spare set of work tables per thread, taken by an operation and given back when it ends.
std::unique_ptr<MessageCipher::Scratch>& MessageCipher::SpareScratch() {
    thread_local std::unique_ptr<Scratch> spare;
    return spare;
}

MessageCipher::MessageCipher() : scratch_(std::move(SpareScratch())) {}

// Inside the operations' guard, so that no memory is a code like any other.
void MessageCipher::TakeScratch() {
    if (!scratch_) scratch_ = std::make_unique<Scratch>();
}

MessageCipher::~MessageCipher() {
    if (!scratch_) return;
    // The master table holds the key's bytes in another order under this message's numbers, the pool
    // and the picks what is left of its permutations: none of it stays with the thread.
    Scratch& s = *scratch_;
    if (s.masterUsed) platform::SecureWipe(s.master.get(), kMasterBytes);
    s.masterUsed = false;
    platform::SecureWipe(s.pool.get(), sizeof(int32_t) * static_cast<size_t>(s.poolUsed));
    platform::SecureWipe(s.picks.get(), sizeof(int32_t) * static_cast<size_t>(s.picksUsed));
    s.poolUsed = s.picksUsed = 0;
    if (!SpareScratch()) SpareScratch() = std::move(scratch_);
}

int MessageCipherTextBound(int plainLength) {
    int64_t n = 2;
    while (8 * int64_t{plainLength} >= n * n * n) n += 2;
    return static_cast<int>(n * n * n / 8) + 101 + 46;
}

// ---- sizes and numbers ----

void MessageCipher::ComputeCubeSize(int64_t x) {
    int64_t n = 2;
    while (8 * x >= n * n * n) n += 2;
    cubeSide_ = static_cast<int32_t>(n);
    bodyBytes_ = static_cast<int32_t>(n * n * n / 8);
}

void MessageCipher::PrepareNumbers() {
    for (int i = 0; i < 2; ++i) {
        const int32_t v = Low32(N_[i]);
        // |INT32_MIN| wraps to itself, as 32-bit arithmetic would have it.
        N_[i] = static_cast<int32_t>(v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v));
        while (N_[i] > kNumberCeiling) N_[i] -= kNumberStep;
    }
    // 0 and the unreducible minimum would index before the key bytes and make a text the decoder
    // refuses; numbers read from a header are already 1..1,000,000,000.
    if (N_[0] < 1) throw Failure{kMessageBadFirstNumber, "Invalid parameter... first aleatorian number"};
    if (N_[1] < 1) throw Failure{kMessageBadSecondNumber, "Invalid parameter... second aleatorian number"};
    const int32_t d = Low32((N_[0] / 2 + N_[1] / 2) % 735 + 71);
    int64_t s = 0;
    for (int t = 0; t < 10; ++t) s += K_[d + t];
    N_[2] = N_[0] / 3 + s;
    N_[3] = N_[1] / 3 + s;
    N_[4] = N_[0] / 4 + N_[1] / 4 + N_[2] / 4 + N_[3] / 4;
    for (int i = 2; i < 5; ++i)
        while (N_[i] > kNumberCeiling) N_[i] -= kNumberStep;
}

// ---- table generator ----

// Every entry is written before it is read, so the pool is not cleared.
int32_t* MessageCipher::Picks(int32_t count) {
    Scratch& s = *scratch_;
    if (count > s.picksSize) {
        platform::SecureWipe(s.picks.get(), sizeof(int32_t) * static_cast<size_t>(s.picksUsed));
        s.picks.reset(new int32_t[static_cast<size_t>(count)]);
        s.picksSize = count;
        s.picksUsed = 0;
    }
    s.picksUsed = std::max(s.picksUsed, count);
    return s.picks.get();
}

int32_t* MessageCipher::Pool(int32_t count) {
    Scratch& s = *scratch_;
    if (count > s.poolSize) {
        platform::SecureWipe(s.pool.get(), sizeof(int32_t) * static_cast<size_t>(s.poolUsed));
        s.pool.reset(new int32_t[static_cast<size_t>(count)]);
        s.poolSize = count;
        s.poolUsed = 0;
    }
    s.poolUsed = std::max(s.poolUsed, count);
    return s.pool.get();
}

void MessageCipher::BuildTableGenerator() {
    // Each raw value is drawn from as soon as it is made; only the first 32,768 are used. The slot a
    // draw frees at the end of the pool receives the drawn value, so G ends up there reversed.
    uint16_t* g = grev_;
    for (uint32_t i = 0; i < kTableSize; ++i) g[i] = static_cast<uint16_t>(i);
    uint32_t r = kTableSize;
    int x = 0;
    for (int i = 0; r > 0; ++i) {
        uint32_t A = 0;
        for (int t = 0; t < 10; ++t) A += K_[10 * i + t];
        for (int a = 0; a < 5 && r > 0; ++a) {
            for (int b = 0; b < 4 && r > 0; ++b) {
                const uint32_t k = K_[x];
                const uint32_t q = ((A + FP_[a] + SP_[b] * k + k) % 139371u) % r;
                std::swap(g[q], g[r - 1]);
                --r;
                if (++x == static_cast<int>(kDnaKeyBytes)) x = 0;
            }
        }
    }
}

inline void MessageCipher::SeedTable(int64_t x) {
    tableState_ = grev_[kTableSize - 1 - static_cast<uint64_t>(x) % kTableSize];
}

inline uint32_t MessageCipher::NextTable() {
    const uint32_t v = grev_[kTableSize - 1 - tableState_];
    const uint32_t a = v % 1371;
    const uint32_t b = tableState_ % 1741;
    tableState_ = (v + K_[a] + a + b + K_[b]) % kTableSize;
    return v;
}

// A step of a table permutation reseeds from (the value it draws first) × w and then draws two values,
// so everything after the reseed follows from the seed alone. The walk itself is one long chain of
// dependent reads; taking each step's values from a table by seed shortens the chain to one read.
void MessageCipher::BuildSeedSteps() {
    const uint16_t* g = grev_;
    for (uint32_t x = 0; x < kTableSize; ++x) {
        SeedTable(x);
        SeedStep& step = keys_->steps[x];
        step.drawn[0] = static_cast<uint16_t>(NextTable());
        step.drawn[1] = static_cast<uint16_t>(NextTable());
        step.state = static_cast<uint16_t>(tableState_);
        step.next = g[kTableSize - 1 - tableState_];
        keys_->shortSteps[x] = step.drawn[1] | uint32_t{step.next} << 16;
    }
}

template <class Emit>
void MessageCipher::TablePermutation(int32_t count, int64_t s, int64_t t, Emit&& emit) {
    int32_t* pool = Pool(count);
    for (int32_t i = 0; i < count; ++i) pool[i] = i;
    int32_t last = count - 1;
    int64_t w = s;
    if (s >= 0 && s < 32767) {
        // The same steps as below, read from the DNA's table of steps by seed. w stays below 32,767
        // and every drawn value below 32,768, so the products fit 32 bits and the remainders are a
        // subtraction.
        // The picks are made first and the pool is drawn from afterwards: the walk through the
        // steps is one chain of dependent reads, and the pool's scattered reads kept it waiting.
        int32_t* picks = Picks(count);
        SeedTable(t);
        const SeedStep* steps = keys_->steps.data();
        uint32_t first = NextTable();
        uint32_t w32 = static_cast<uint32_t>(s);
        const SeedStep* step = nullptr;
        // The remainders are taken by multiplying with a reciprocal, exact for 15-bit values and
        // divisors (1 included): a division on the chain cost as much as the rest of a step. The
        // block count changes once per 32,768 steps. Every block but the last spans 32,768 places,
        // so a value drawn there is its own remainder. In the last 32,768 steps, when the one block
        // left is the last, its span depends only on the step and its reciprocal is made off the
        // chain; before them the last block is drawn too seldom for that division to pay.
        if (count <= static_cast<int32_t>(kTableSize)) {
            const uint32_t* shortSteps = keys_->shortSteps.data();
            uint32_t at = 0;
            for (int32_t i = 0; i + 1 < count; ++i, --last) {
                at = (first * w32) % kTableSize;
                const uint32_t drawn = shortSteps[at];
                const uint32_t span = static_cast<uint32_t>(last) + 1;  // 2..32,768
                const uint64_t reciprocal = uint64_t{0xFFFFFFFFu / span} + 1;
                const uint32_t d = drawn & 0xFFFFu;
                const uint32_t r = d - span * static_cast<uint32_t>((d * reciprocal) >> 32);
                w32 += r;
                if (w32 >= 32767) w32 -= 32767;
                picks[i] = static_cast<int32_t>(r);
                first = drawn >> 16;
            }
            if (count > 1) step = &steps[at];
        }
        uint32_t blocks = 0;
        uint64_t reciprocal = 0;
        for (int32_t i = 0; i + 1 < count && count > static_cast<int32_t>(kTableSize); ++i, --last) {
            step = &steps[(first * w32) % kTableSize];
            if (static_cast<uint32_t>(last) / kTableSize + 1 != blocks) {
                blocks = static_cast<uint32_t>(last) / kTableSize + 1;
                reciprocal = (uint64_t{1} << 32) / blocks + 1;
            }
            const uint32_t tailSpan = static_cast<uint32_t>(last) - kTableSize * (blocks - 1) + 1;
            const uint32_t drawn = step->drawn[0];
            const uint32_t d = step->drawn[1];
            uint32_t g = 0;
            uint32_t r;
            if (blocks == 1) {
                const uint64_t tailReciprocal = uint64_t{0xFFFFFFFFu / tailSpan} + 1;
                r = d - tailSpan * static_cast<uint32_t>((d * tailReciprocal) >> 32);
            } else {
                g = drawn - blocks * static_cast<uint32_t>((drawn * reciprocal) >> 32);
                const uint32_t span = g + 1 == blocks ? tailSpan : kTableSize;
                r = d < span ? d : d % span;
            }
            const auto base = static_cast<int32_t>(kTableSize * g);
            w32 += r;
            if (w32 >= 32767) w32 -= 32767;
            picks[i] = base + static_cast<int32_t>(r);
            first = step->next;
        }
        if (step != nullptr) tableState_ = step->state;
        last = count - 1;
        constexpr int32_t kAhead = 16;
        for (int32_t i = 0; i + 1 < count; ++i, --last) {
            if (i + kAhead + 1 < count) __builtin_prefetch(pool + picks[i + kAhead]);
            const int32_t at = picks[i];
            emit(i, pool[at]);
            pool[at] = pool[last];
        }
        emit(count - 1, pool[0]);
        return;
    }
    SeedTable(t);
    for (int32_t i = 0; i + 1 < count; ++i) {
        SeedTable(static_cast<int64_t>(NextTable()) * w);
        const uint32_t g = NextTable() % (static_cast<uint32_t>(last) / kTableSize + 1);
        const int32_t base = static_cast<int32_t>(kTableSize * g);
        const int32_t span = std::min<int32_t>(last - base + 1, kTableSize);
        const int32_t r = static_cast<int32_t>(NextTable() % static_cast<uint32_t>(span));
        w = (w + r) % 32767;
        emit(i, pool[base + r]);
        pool[base + r] = pool[last];
        --last;
    }
    emit(count - 1, pool[0]);
}

// ---- walkers ----

void MessageCipher::BuildWalkers() {
    // The sum can wrap negative for numbers near the top of their range; the non-negative
    // remainder keeps the key index inside the DNA.
    int32_t c = Low32(N_[0] + N_[1] + N_[2]) % 11;
    if (c < 0) c += 11;
    c += 3;
    for (int i = 0; i < 25; ++i) {
        const int u = K_[i + c] + K_[i + c + 17];
        V_[i] = K_[u] + 7 * u;
    }
    int j = 0;
    for (int a = 0; a < 5; ++a)
        for (int b = a; b < 5; ++b, ++j)
            W_[j] = Add32(Add32(Low32(N_[a] / 37), static_cast<int32_t>(FP_[b] / 31)), V_[j]);
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b, ++j)
            W_[j] = Add32(Add32(Low32(N_[b] / 47), Low32(N_[a] / 57)), V_[j]);
    for (int a = 0; a < 5; ++a)
        for (int b = 0; b < 5; ++b)
            O_[5 * a + b] = static_cast<int32_t>(
                std::llabs(N_[a] / 37 + static_cast<int64_t>(FP_[b] / 41) + W_[0]) % 10000);

    E_ = 0;
    const int32_t nsum = Low32(N_[0] + N_[1] + N_[2] + N_[3] + N_[4]);
    X_ = Add32(nsum % 42371, static_cast<int32_t>(FP_[0] % 42371u));
    // The stride's sum is signed like every sum here but X's FP[0] term: a sum past 2^31 wraps
    // negative and gives a stride below 47,331, as the sibling engines take it.
    int32_t fsum = 0;
    for (int g = 0; g < 5; ++g) fsum = Add32(fsum, static_cast<int32_t>(FP_[g]));
    Z_ = fsum % 37894 + 47331;
    BuildMasterTable();
    PlaceWalkers(X_);
}

// The master table is 25 rows of 20,000 bytes, each (K[t] + W[r]) mod 256 rotated left by O[r], laid
// end to end. The walkers read a few dozen of its words per hundred draws, and the keystream one
// byte per byte of the text. For a short text those are worked out from the key bytes where they
// are read, which costs less than writing (and wiping) the half megabyte of the table; a long one
// reads them often enough for the table to pay.
void MessageCipher::BuildMasterTable() {
    for (int i = 0; i < 25; ++i) tableOffset_[i] = static_cast<uint32_t>(11 * O_[i]);
    master_ = nullptr;
    if (bodyBytes_ < kMasterTableFrom) return;
    Scratch& s = *scratch_;
    if (!s.master) s.master.reset(new uint8_t[kMasterBytes]);
    s.masterUsed = true;
    for (int r = 0; r < 25; ++r) {
        uint8_t* row = s.master.get() + static_cast<ptrdiff_t>(r) * kRowBytes;
        const auto w = static_cast<uint8_t>(W_[r]);
        const int32_t o = O_[r];  // 0..9,999
        // Copied, then added to in place: one buffer, so the additions vectorise.
        std::memcpy(row, K_ + o, static_cast<size_t>(kRowBytes - o));
        std::memcpy(row + (kRowBytes - o), K_, static_cast<size_t>(o));
        for (int32_t c = 0; c < kRowBytes; ++c) row[c] = static_cast<uint8_t>(row[c] + w);
    }
    master_ = s.master.get();
}

// Byte j (0..499,999) of the master table.
inline uint8_t MessageCipher::MasterByte(uint32_t j) const {
    if (master_ != nullptr) return master_[j];
    const uint32_t r = j / kRowBytes;
    uint32_t at = j - r * kRowBytes + static_cast<uint32_t>(O_[r]);  // O[r] is 0..9,999
    if (at >= static_cast<uint32_t>(kRowBytes)) at -= kRowBytes;
    return static_cast<uint8_t>(K_[at] + static_cast<uint32_t>(W_[r]));
}

// Word i of every walker table is word 4i mod 500,000 bytes of the master table: the tables differ
// only in where their words start. Words are 4-byte aligned and rows 20,000 bytes long, so no word
// straddles two rows.
inline uint32_t MessageCipher::MasterWord(uint32_t i) const {
    const uint32_t j = 4 * (i % (kMasterBytes / 4));
    if (master_ != nullptr) {
        uint32_t word;
        std::memcpy(&word, master_ + j, 4);
        return word;  // little-endian, as the format reads it
    }
    const uint32_t r = j / kRowBytes;
    uint32_t at = j - r * kRowBytes + static_cast<uint32_t>(O_[r]);
    if (at >= static_cast<uint32_t>(kRowBytes)) at -= kRowBytes;
    if (at + 3 >= static_cast<uint32_t>(kRowBytes)) {  // the word wraps round its row
        return uint32_t{MasterByte(j)} | uint32_t{MasterByte(j + 1)} << 8 |
               uint32_t{MasterByte(j + 2)} << 16 | uint32_t{MasterByte(j + 3)} << 24;
    }
    uint32_t k;
    std::memcpy(&k, K_ + at, 4);  // little-endian, as the format reads it
    // The row's constant added to each byte on its own, no carry crossing into the next.
    const uint32_t w = (static_cast<uint32_t>(W_[r]) & 0xFFu) * 0x01010101u;
    return ((k & 0x7F7F7F7Fu) + (w & 0x7F7F7F7Fu)) ^ ((k ^ w) & 0x80808080u);
}

// position is 0..499,999: walker positions stay inside the tables and the keystream reads its first
// 125,001 words.
inline uint32_t MessageCipher::TableWord(int a, int b, int32_t position) const {
    uint32_t i = static_cast<uint32_t>(position) + tableOffset_[5 * a + b];
    if (i >= static_cast<uint32_t>(kMasterWords)) i -= kMasterWords;
    return MasterWord(i);
}

void MessageCipher::PlaceWalkers(int32_t x) {
    x = Add32(x, static_cast<int32_t>(static_cast<uint32_t>(W_[E_]) % 2371u));
    if (++E_ == 14) E_ = 0;
    for (int a = 0; a < 5; ++a)
        for (int b = 0; b < 5; ++b)
            P_[a][b] = static_cast<int32_t>(
                std::llabs((N_[a] + x + 10 * static_cast<int64_t>(O_[5 * a + b])) % kMasterWords));
    int64_t z = 23;
    for (int a = 0; a < 5; ++a) {
        for (int b = 0; b < 5; ++b) {
            int32_t d = static_cast<int32_t>(
                            (N_[a] + static_cast<int64_t>(static_cast<uint32_t>(W_[5 + b])) + z + x) % 3) +
                        1;
            if ((N_[a] + z + x) % 100 > 49) d = -d;
            D_[a][b] = d;
            z += 1773;
        }
    }
    drawCounter_ = -1;
    LocatePeriod();
}

// The words the draws of a period read, while the walkers stand still.
void MessageCipher::LocatePeriod() {
    constexpr WalkerSlot kCrossed = kWalkerSchedule[80];
    for (int p = 0; p < kPeriodPlaces; ++p) {
        const int table = p < 25 ? p : 5 * kCrossed.a + kCrossed.b;
        const int walker = p < 25 ? p : 5 * kCrossed.pa + kCrossed.pb;
        uint32_t i = static_cast<uint32_t>(P_[walker / 5][walker % 5]) + tableOffset_[table];
        if (i >= static_cast<uint32_t>(kMasterWords)) i -= kMasterWords;
        periodWords_[p] = MasterWord(i);
    }
}

void MessageCipher::AdvanceWalkers() {
    for (int a = 0; a < 5; ++a) {
        for (int b = 0; b < 5; ++b) {
            P_[a][b] += D_[a][b];
            if (P_[a][b] > kMasterWords - 1) {
                P_[a][b] -= kMasterWords - 1;
                X_ = Add32(X_, Z_);
                PlaceWalkers(X_);
            } else if (P_[a][b] < 0) {
                P_[a][b] += kMasterWords - 1;
            }
        }
    }
    LocatePeriod();
}

inline uint32_t MessageCipher::PeriodWord(int c) const {
    return periodWords_[kPeriodPlace[c]];
}

uint32_t MessageCipher::WalkerDraw(uint32_t m) {
    const int c = ++drawCounter_;
    if (c == 99) {
        drawCounter_ = -1;
        AdvanceWalkers();
    }
    return PeriodWord(c) % m;
}

// Draws as WalkerDraw does, with the period's counter kept in a register.
template <class Emit>
void MessageCipher::WalkerPermutation(int32_t count, Emit&& emit) {
    int32_t* pool = Pool(count);
    for (int32_t i = 0; i < count; ++i) pool[i] = i;
    uint32_t r = static_cast<uint32_t>(count);
    int c = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (++c == 99) AdvanceWalkers();
        const uint32_t q = PeriodWord(c) % r;
        if (c == 99) c = -1;
        emit(i, pool[q]);
        pool[q] = pool[r - 1];
        --r;
    }
    drawCounter_ = c;
}

void MessageCipher::BuildKeystream(int32_t count) {
    const int ta = static_cast<int>(TableWord(3, 2, 235) % 5);
    const int tb = static_cast<int>(TableWord(1, 4, 235) % 5);
    std::vector<uint8_t> raw(static_cast<size_t>(count));
    const uint32_t start = tableOffset_[5 * ta + tb];
    for (int32_t i = 0; i < count; ++i) {
        uint32_t w = static_cast<uint32_t>(i) + start;  // a word's low byte is its first
        if (w >= static_cast<uint32_t>(kMasterWords)) w -= kMasterWords;
        raw[i] = MasterByte(4 * (w % (kMasterBytes / 4)));
    }
    keystream_.assign(static_cast<size_t>(count), 0);
    WalkerPermutation(8 * count, [&](int32_t i, int32_t p) {
        MoveBit(raw.data(), static_cast<uint32_t>(p), keystream_.data(), static_cast<uint32_t>(i));
    });
}

void MessageCipher::XorKeystream(uint8_t* body) const {
    for (int32_t i = 0; i < bodyBytes_; ++i) {
        body[i] ^= keystream_[i] ^ keystream_[i + 1];
        if (i % 3 == 0) body[i] ^= 0xFF;
    }
}

// Bit i of the result is bit perm[i] of the input (inverse: bit perm[i] is bit i), perm being
// TablePermutation(8 * count, s, t).
void MessageCipher::PermuteBits(uint8_t* bytes, int32_t count, int64_t s, int64_t t, bool inverse) {
    const std::vector<uint8_t> in(bytes, bytes + count);
    std::memset(bytes, 0, static_cast<size_t>(count));
    TablePermutation(8 * count, s, t, [&](int32_t i, int32_t p) {
        const uint32_t from = static_cast<uint32_t>(inverse ? i : p);
        const uint32_t to = static_cast<uint32_t>(inverse ? p : i);
        MoveBit(in.data(), from, bytes, to);
    });
}

// The header's permutation depends on the DNA alone and is kept with its tables.
void MessageCipher::PermuteHeader(uint8_t* hdr, bool inverse) const {
    const int bytes = HeaderPrefix() + kHeaderFields;
    uint8_t in[kMaxHeaderBits / 8];
    std::memcpy(in, hdr, static_cast<size_t>(bytes));
    std::memset(hdr, 0, static_cast<size_t>(bytes));
    const uint16_t* perm = keys_->headerPerm.data();
    for (uint32_t i = 0; i < static_cast<uint32_t>(8 * bytes); ++i) {
        if (inverse)
            MoveBit(in, i, hdr, perm[i]);
        else
            MoveBit(in, perm[i], hdr, i);
    }
}

int MessageCipher::HeaderPrefix() const {
    return (K_[17577] % 40) + 17;
}

// ---- stages ----

std::vector<uint8_t> MessageCipher::EncodeBody(int32_t plainLength, const uint8_t* plain) {
    ComputeCubeSize(plainLength);
    PrepareNumbers();
    BuildWalkers();
    BuildKeystream(bodyBytes_ + 1);
    const int32_t k = static_cast<int32_t>(WalkerDraw(40)) + 7;

    std::vector<uint8_t> out(static_cast<size_t>(k + bodyBytes_));
    SeedTable(1345);
    for (int32_t i = 0; i < k; ++i) out[i] = static_cast<uint8_t>(NextTable() % 256);
    SeedTable(1764);
    for (int32_t i = 0; i < k; ++i) out[i] ^= static_cast<uint8_t>(NextTable() % 256);

    // The plaintext bits, then padding bits from the table generator.
    std::vector<uint8_t> bits(static_cast<size_t>(bodyBytes_), 0);
    std::memcpy(bits.data(), plain, static_cast<size_t>(plainLength));
    const uint32_t nbits = static_cast<uint32_t>(bodyBytes_) * 8;
    for (uint32_t j = static_cast<uint32_t>(plainLength) * 8; j < nbits; ++j)
        if (NextTable() % 100 >= 50) SetBit(bits.data(), j);

    // Bit n²x+ny+z of the body is bits[perm[n²z+ny+x]]: the permutation, then a transposition of
    // the cube.
    uint8_t* body = out.data() + k;
    CubeTransposition cube(static_cast<uint32_t>(cubeSide_));
    WalkerPermutation(static_cast<int32_t>(nbits), [&](int32_t, int32_t p) {
        const uint32_t to = cube.Next();
        MoveBit(bits.data(), static_cast<uint32_t>(p), body, to);
    });
    XorKeystream(body);
    return out;
}

std::vector<uint8_t> MessageCipher::WrapBody(std::vector<uint8_t> body, int32_t plainLength) {
    const int h = HeaderPrefix();
    const int H = h + kHeaderFields;
    std::vector<uint8_t> text(static_cast<size_t>(H) + body.size());
    uint8_t* hdr = text.data();
    SeedTable(1398);
    for (int i = 0; i < h; ++i) hdr[i] = static_cast<uint8_t>(NextTable() % 256);
    for (int i = 0; i < 3; ++i) hdr[3 * i + 1] = static_cast<uint8_t>(hdr[13 + i] ^ CheckValue(i));
    WriteDecimalField(hdr + h, N_[0]);
    WriteDecimalField(hdr + h + kFieldBytes, N_[1]);
    WriteDecimalField(hdr + h + 2 * kFieldBytes, plainLength);

    PermuteHeader(hdr, false);
    XorKeyRun(hdr, static_cast<size_t>(H), K_, 7311, 11, 735);

    std::copy(body.begin(), body.end(), text.begin() + H);
    PermuteBits(text.data(), static_cast<int32_t>(text.size()), keys_->outerSums[0], keys_->outerSums[1],
                false);
    XorKeyRun(text.data(), text.size(), K_, 3475, 21, 581);
    return text;
}

void MessageCipher::UnwrapText(std::vector<uint8_t>& text) {
    const int h = HeaderPrefix();
    const int H = h + kHeaderFields;
    const int32_t T = static_cast<int32_t>(text.size());
    if (T < H) throw Failure{kMessageBadSize, "Message too short"};
    XorKeyRun(text.data(), text.size(), K_, 3475, 21, 581);
    PermuteBits(text.data(), T, keys_->outerSums[0], keys_->outerSums[1], true);

    uint8_t* hdr = text.data();
    XorKeyRun(hdr, static_cast<size_t>(H), K_, 7311, 11, 735);
    PermuteHeader(hdr, true);

    for (int i = 0; i < 3; ++i) {
        const int32_t seen = static_cast<int8_t>(hdr[3 * i + 1]) ^ static_cast<int8_t>(hdr[13 + i]);
        if (seen != CheckValue(i)) throw Failure{kMessageBadDna, "Unable to use DNA....Bad DNA"};
    }
    const int32_t n0 = ReadDecimalField(hdr + h);
    const int32_t n1 = ReadDecimalField(hdr + h + kFieldBytes);
    const int32_t len = ReadDecimalField(hdr + h + 2 * kFieldBytes);
    if (n0 < 1 || n0 > kNumberCeiling)
        throw Failure{kMessageBadFirstNumber, "Invalid parameter... first aleatorian number"};
    if (n1 < 1 || n1 > kNumberCeiling)
        throw Failure{kMessageBadSecondNumber, "Invalid parameter... second aleatorian number"};
    if (len < 1 || len > kMessageMaxCipherBytes) throw Failure{kMessageBadLength, "Invalid message lenght"};
    N_[0] = n0;
    N_[1] = n1;
    carriedLength_ = len;
}

std::vector<uint8_t> MessageCipher::DecodeBody(const std::vector<uint8_t>& text) {
    const int32_t H = HeaderPrefix() + kHeaderFields;
    const int32_t L = carriedLength_;
    ComputeCubeSize(L);
    const int32_t region = static_cast<int32_t>(text.size()) - H;
    // The smallest filler is 7 bytes: refuse before any walker work when the body cannot fit.
    if (region < 7 + bodyBytes_) throw Failure{kMessageBadSize, "Message too short"};
    PrepareNumbers();
    BuildWalkers();
    BuildKeystream(bodyBytes_ + 1);
    const int32_t k = static_cast<int32_t>(WalkerDraw(40)) + 7;
    if (region < k + bodyBytes_) throw Failure{kMessageBadSize, "Message too short"};

    std::vector<uint8_t> body(text.begin() + H + k, text.begin() + H + k + bodyBytes_);
    XorKeystream(body.data());

    // Bit perm[n²x+ny+z] of the result is bit n²z+ny+x of the body.
    std::vector<uint8_t> bits(static_cast<size_t>(bodyBytes_), 0);
    CubeTransposition cube(static_cast<uint32_t>(cubeSide_));
    WalkerPermutation(8 * bodyBytes_, [&](int32_t, int32_t p) {
        MoveBit(body.data(), cube.Next(), bits.data(), static_cast<uint32_t>(p));
    });
    bits.resize(static_cast<size_t>(L));
    return bits;
}

// ---- entry points ----

// Points the operation at the DNA's tables, made and put first in this thread's cache when they are
// not there. Only a DNA that passed the check below is ever cached.
void MessageCipher::UseKeyTables(const DNA* dna) {
    auto& cache = ThreadKeyTables<KeyTables>();
    if (dna == nullptr) throw Failure{kMessageBadDna, "Unable to use DNA....Bad DNA"};
    int found = 0;
    while (found < kCachedKeys && cache[found] && std::memcmp(&cache[found]->dna, dna, sizeof(DNA)) != 0)
        ++found;
    if (found == kCachedKeys || !cache[found]) {
        // The all-zero record stands for "no key yet"; a key byte of 0 never comes from a maker, and
        // encrypting under such a record would send a text anyone could read.
        if (!dna::HasValidKeyBytes(*dna)) throw Failure{kMessageBadDna, "Unable to use DNA....Bad DNA"};
        // Made aside and cached only once whole: a failure halfway leaves nothing behind.
        KeyTablesPtr<KeyTables> made(new KeyTables);
        made->dna = *dna;
        BuildKeyTables(*made);
        found = std::min(found, kCachedKeys - 1);
        cache[found] = std::move(made);  // the least recently used goes, wiped
    }
    std::rotate(cache.begin(), cache.begin() + found, cache.begin() + found + 1);
    keys_ = cache[0].get();
    grev_ = keys_->grev.data();
    K_ = keys_->dna.key_bytes;
    FP_ = keys_->dna.first_params;
    SP_ = keys_->dna.second_params;
}

void MessageCipher::BuildKeyTables(KeyTables& keys) {
    keys_ = &keys;
    grev_ = keys.grev.data();
    K_ = keys.dna.key_bytes;
    FP_ = keys.dna.first_params;
    SP_ = keys.dna.second_params;
    BuildTableGenerator();
    BuildSeedSteps();
    keys.headerSums[0] = KeyWindowSum(K_, 371);
    keys.headerSums[1] = KeyWindowSum(K_, 1173);
    keys.outerSums[0] = KeyWindowSum(K_, 951);
    keys.outerSums[1] = KeyWindowSum(K_, 3711);
    const int bits = 8 * (HeaderPrefix() + kHeaderFields);
    TablePermutation(bits, keys.headerSums[0], keys.headerSums[1],
                     [&](int32_t i, int32_t p) { keys.headerPerm[i] = static_cast<uint16_t>(p); });
}

int MessageCipher::Sending(const uint8_t* in, uint8_t* out, int* length, const int32_t numbers[10],
                           const DNA* dna) {
    try {
        const int32_t L = *length;
        if (L < 1 || L > kMessageMaxPlainBytes) throw Failure{kMessageBadSize, "Invalid message lenght"};
        TakeScratch();
        UseKeyTables(dna);
        N_[0] = numbers[0];
        N_[1] = numbers[1];
        std::vector<uint8_t> body = EncodeBody(L, in);
        const std::vector<uint8_t> text = WrapBody(std::move(body), L);
        std::memcpy(out, text.data(), text.size());
        *length = static_cast<int>(text.size());
        return kMessageOk;
    } catch (const Failure& f) {
        return f.code;
    } catch (const std::bad_alloc&) {
        return kMessageNoMemory;
    }
}

int MessageCipher::Receiving(const uint8_t* in, uint8_t* out, int* length, const DNA* dna) {
    try {
        const int32_t T = *length;
        if (T < 1 || T > kMessageMaxCipherBytes) throw Failure{kMessageBadSize, "Message too long"};
        TakeScratch();
        UseKeyTables(dna);
        std::vector<uint8_t> text(in, in + T);
        UnwrapText(text);
        const std::vector<uint8_t> plain = DecodeBody(text);
        std::memcpy(out, plain.data(), plain.size());
        *length = static_cast<int>(plain.size());
        return kMessageOk;
    } catch (const Failure& f) {
        return f.code;
    } catch (const std::bad_alloc&) {
        return kMessageNoMemory;
    }
}

int EncryptMessage(const uint8_t* in, uint8_t* out, int* length, const int32_t numbers[10], const DNA* dna) {
    MessageCipher cipher;
    return cipher.Sending(in, out, length, numbers, dna);
}

int DecryptMessage(const uint8_t* in, uint8_t* out, int* length, const DNA* dna) {
    MessageCipher cipher;
    return cipher.Receiving(in, out, length, dna);
}
