#include "cipher/Zarnithtramas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

// Where the walkers' vector kernels are built (ZarnithtramasWalkers.cpp).
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VELMORANT_WIDE_REMAINDERS 1
#endif

#include "cipher/internal/ZarnithtramasParts.h"
#include "platform/SecureWipe.h"

using namespace zarnithtramas_parts;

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
    // The pool and the picks hold what is left of the message's bits and its walkers' draws: none of
    // it stays with the thread. The master table (the key's bytes in another order) stays: the next
    // long text writes all of it again before reading it, and it is wiped when the thread's work
    // tables go, as the key tables the thread keeps are.
    Scratch& s = *scratch_;
    platform::SecureWipe(s.pool.get(), sizeof(int32_t) * static_cast<size_t>(s.poolSecret));
    platform::SecureWipe(s.picks.get(), sizeof(int32_t) * static_cast<size_t>(s.picksSecret));
    s.poolSecret = s.picksSecret = 0;
    platform::SecureWipe(s.bits.get(), static_cast<size_t>(s.bitsUsed));
    s.bitsUsed = 0;
    platform::SecureWipe(s.walkerPlaces.data(), sizeof(uint32_t) * static_cast<size_t>(s.walkerPlacesUsed));
    s.walkerPlacesUsed = 0;
    platform::SecureWipe(s.checkpoints.get(),
                         sizeof(WalkerCheckpoint) * static_cast<size_t>(s.checkpointsUsed));
    s.checkpointsUsed = 0;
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

// Every entry is written before it is read, so the pool is not cleared. What a table permutation
// leaves there comes from the DNA alone, like the permutations the thread keeps: it is wiped with the
// work tables, not after every operation as what held a message's bits or walkers is.
int32_t* MessageCipher::Picks(int32_t count, bool secret) {
    Scratch& s = *scratch_;
    if (static_cast<size_t>(count) > s.picks.size()) {
        s.picks = platform::SecureHeapArray<int32_t>(static_cast<size_t>(count));
        s.picksSecret = 0;
    }
    if (secret) s.picksSecret = std::max(s.picksSecret, count);
    return s.picks.get();
}

uint8_t* MessageCipher::DrawnBits(int32_t count) {
    Scratch& s = *scratch_;
    if (static_cast<size_t>(count) > s.bits.size()) {
        s.bits = platform::SecureHeapArray<uint8_t>(static_cast<size_t>(count));
        s.bitsUsed = 0;
    }
    s.bitsUsed = std::max(s.bitsUsed, count);
    return s.bits.get();
}

MessageCipher::WalkerCheckpoint* MessageCipher::WalkerCheckpoints(int32_t count) {
    Scratch& s = *scratch_;
    if (static_cast<size_t>(count) > s.checkpoints.size()) {
        s.checkpoints = platform::SecureHeapArray<WalkerCheckpoint>(static_cast<size_t>(count));
        s.checkpointsUsed = 0;
    }
    s.checkpointsUsed = std::max(s.checkpointsUsed, count);
    return s.checkpoints.get();
}

uint32_t* MessageCipher::WalkerPlaces(int32_t count) {
    scratch_->walkerPlacesUsed = std::max(scratch_->walkerPlacesUsed, count);
    return scratch_->walkerPlaces.data();
}

int32_t* MessageCipher::Pool(int32_t count, bool secret) {
    Scratch& s = *scratch_;
    if (static_cast<size_t>(count) > s.pool.size()) {
        s.pool = platform::SecureHeapArray<int32_t>(static_cast<size_t>(count));
        s.poolSecret = 0;
    }
    if (secret) s.poolSecret = std::max(s.poolSecret, count);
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

// A step of a table permutation reseeds from (the value it draws first) × w and then draws two values,
// so everything after the reseed follows from the seed alone. The walk itself is one long chain of
// dependent reads; taking each step's values from a table by seed shortens the chain to one read.
// The padding bits' draws are another such chain, made one read per bit the same way.
void MessageCipher::BuildSeedSteps() {
    const uint16_t* g = grev_;
    for (uint32_t x = 0; x < kTableSize; ++x) {
        SeedTable(x);
        const uint32_t block = NextTable();
        const uint32_t drawn = NextTable();
        const uint32_t next = g[kTableSize - 1 - tableState_];
        keys_->steps[x] = {static_cast<uint16_t>(next), static_cast<uint16_t>((next * drawn) % kTableSize),
                           static_cast<uint16_t>(drawn), static_cast<uint16_t>(block)};
        keys_->shortSteps[x] = drawn | next << 16;
        tableState_ = x;
        const bool high = NextTable() % 100 >= 50;
        keys_->paddingSteps[x] = static_cast<uint16_t>(tableState_ | uint32_t{high} << 15);
    }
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

// to[i] = from[i] + w for n bytes (the buffers apart, so that it vectorises).
static void AddToBytes(const uint8_t* __restrict from, int32_t n, uint8_t w, uint8_t* __restrict to) {
    for (int32_t i = 0; i < n; ++i) to[i] = static_cast<uint8_t>(from[i] + w);
}

// The master table is 25 rows of 20,000 bytes, each (K[t] + W[r]) mod 256 rotated left by O[r], laid
// end to end. The walkers read a few dozen of its words per hundred draws, and the keystream one
// byte per byte of the text. For a short text those are worked out from the key bytes where they
// are read, which costs less than writing (and wiping) the half megabyte of the table; a long one
// reads them often enough for the table to pay.
void MessageCipher::BuildMasterTable() {
    for (int i = 0; i < 25; ++i) tableOffset_[i] = static_cast<uint32_t>(11 * O_[i]);
    for (int r = 0; r < 25; ++r) {
        rowO_[r] = static_cast<uint32_t>(O_[r]);
        rowW_[r] = (static_cast<uint32_t>(W_[r]) & 0xFFu) * 0x01010101u;
    }
    master_ = nullptr;
    if (bodyBytes_ < kMasterTableFrom) return;
    Scratch& s = *scratch_;
    if (!s.master) s.master = platform::SecureHeapArray<uint8_t>(kMasterBytes);
    for (int r = 0; r < 25; ++r) {
        uint8_t* row = s.master.get() + static_cast<ptrdiff_t>(r) * kRowBytes;
        const auto w = static_cast<uint8_t>(W_[r]);
        const int32_t o = O_[r];  // 0..9,999
        // Added on the way from the key bytes, in one pass over the row instead of a copy and a pass.
        AddToBytes(K_ + o, kRowBytes - o, w, row);
        AddToBytes(K_, o, w, row + (kRowBytes - o));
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
uint32_t MessageCipher::MasterWord(uint32_t i) const {
    // i < 500,000 (every caller wraps it once): its remainder by 125,000 is at most two subtractions.
    if (i >= kMasterBytes / 2) i -= kMasterBytes / 2;
    if (i >= kMasterBytes / 4) i -= kMasterBytes / 4;
    const uint32_t j = 4 * i;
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
    const int32_t* P = &P_[0][0];
    auto word = [this](uint32_t i) {
        if (i >= static_cast<uint32_t>(kMasterWords)) i -= kMasterWords;
        return MasterWord(i);
    };
    for (int p = 0; p < 25; ++p) periodWords_[p] = word(static_cast<uint32_t>(P[p]) + tableOffset_[p]);
    periodWords_[25] = word(static_cast<uint32_t>(P[5 * kCrossed.pa + kCrossed.pb]) +
                            tableOffset_[5 * kCrossed.a + kCrossed.b]);
}

void MessageCipher::AdvanceWalkers() {
#ifdef VELMORANT_WIDE_REMAINDERS
    if (WideKernels() && AdvanceWalkersWide()) return;
#endif
    MoveWalkers();
    LocatePeriod();
}

// The walkers' move for a period, without the period's words.
void MessageCipher::MoveWalkers() {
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
}

uint32_t MessageCipher::WalkerDraw(uint32_t m) {
    const int c = ++drawCounter_;
    if (c == 99) {
        drawCounter_ = -1;
        AdvanceWalkers();
    }
    return PeriodWord(c) % m;
}

// to[i] = from[4i] + w for n bytes: every fourth byte of a row, its constant added.
static void AddToEveryFourth(const uint8_t* __restrict from, int32_t n, uint8_t w, uint8_t* __restrict to) {
    for (int32_t i = 0; i < n; ++i) to[i] = static_cast<uint8_t>(from[4 * i] + w);
}

// The low bytes of count walker-table words from word start on (word i is master word i mod 125,000,
// as MasterWord reads it): in runs that stay inside a row and, without the master table, inside the
// key bytes a row is made of, each a plain strided copy.
void MessageCipher::KeystreamBytes(uint32_t start, int32_t count, uint8_t* raw) const {
    constexpr uint32_t kRowWords = kRowBytes / 4;
    constexpr uint32_t kWords = kMasterBytes / 4;
    uint32_t u = start % kWords;  // start is below 500,000 + 125,000: wrapped round the tables
    for (int32_t i = 0; i < count;) {
        const uint32_t r = u / kRowWords;
        const uint32_t rowEnd = kRowWords * (r + 1);
        const auto w = static_cast<uint8_t>(W_[r]);
        int32_t run = std::min<int32_t>(count - i, static_cast<int32_t>(rowEnd - u));
        if (master_ != nullptr) {
            AddToEveryFourth(master_ + 4 * static_cast<size_t>(u), run, 0, raw + i);
        } else {
            // The row's byte j is key byte (j + O[r]) mod 20,000: the run stops where that wraps.
            uint32_t at = 4 * (u - kRowWords * r) + static_cast<uint32_t>(O_[r]);
            if (at >= static_cast<uint32_t>(kRowBytes)) at -= kRowBytes;
            run = std::min<int32_t>(run, static_cast<int32_t>((kRowBytes - at + 3) / 4));
            AddToEveryFourth(K_ + at, run, w, raw + i);
        }
        i += run;
        u += static_cast<uint32_t>(run);
        if (u == kWords) u = 0;
    }
}

void MessageCipher::BuildKeystream(int32_t count, PaddingDraws* padding) {
    const int ta = static_cast<int>(TableWord(3, 2, 235) % 5);
    const int tb = static_cast<int>(TableWord(1, 4, 235) % 5);
    platform::SecureBuffer raw(static_cast<size_t>(count));
    KeystreamBytes(tableOffset_[5 * ta + tb], count, raw.data());
    keystream_.resize(static_cast<size_t>(count));
    WalkerBitDraws(8 * count, raw.data(), keystream_.data(), true, padding);
}

namespace {

// 0xFF at every third byte from the first, over a whole number of 64-byte vectors.
constexpr int kThirdsSpan = 192;
constexpr std::array<uint8_t, kThirdsSpan> MakeThirds() {
    std::array<uint8_t, kThirdsSpan> t{};
    for (int j = 0; j < kThirdsSpan; j += 3) t[static_cast<size_t>(j)] = 0xFF;
    return t;
}
constexpr std::array<uint8_t, kThirdsSpan> kThirds = MakeThirds();

void XorKeyPairs(uint8_t* __restrict body, const uint8_t* __restrict ks, int32_t count) {
    int32_t i = 0;
    // In spans of the every-third pattern, so that the loop has no remainder by 3 and vectorises.
    for (; i + kThirdsSpan <= count; i += kThirdsSpan)
        for (int j = 0; j < kThirdsSpan; ++j)
            body[i + j] ^= ks[i + j] ^ ks[i + j + 1] ^ kThirds[static_cast<size_t>(j)];
    for (int j = 0; i + j < count; ++j)
        body[i + j] ^= ks[i + j] ^ ks[i + j + 1] ^ kThirds[static_cast<size_t>(j)];
}

}  // namespace

void MessageCipher::XorKeystream(uint8_t* body) const {
    XorKeyPairs(body, keystream_.data(), bodyBytes_);
}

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
