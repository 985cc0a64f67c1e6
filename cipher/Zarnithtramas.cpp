#include "cipher/Zarnithtramas.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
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

MessageCipher::Scratch::~Scratch() {
    if (masterUsed) platform::SecureWipe(master.get(), kMasterBytes);
    platform::SecureWipe(pool.get(), sizeof(int32_t) * static_cast<size_t>(poolUsed));
    platform::SecureWipe(picks.get(), sizeof(int32_t) * static_cast<size_t>(picksUsed));
    platform::SecureWipe(bits.get(), static_cast<size_t>(bitsUsed));
    platform::SecureWipe(walkerPlaces.data(), sizeof(uint32_t) * static_cast<size_t>(walkerPlacesUsed));
    platform::SecureWipe(checkpoints.get(), sizeof(WalkerCheckpoint) * static_cast<size_t>(checkpointsUsed));
}

MessageCipher::~MessageCipher() {
    if (!scratch_) return;
    // The master table holds the key's bytes in another order under this message's numbers, the pool
    // and the picks what is left of its walkers' draws: none of it stays with the thread.
    Scratch& s = *scratch_;
    if (s.masterUsed) platform::SecureWipe(s.master.get(), kMasterBytes);
    s.masterUsed = false;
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

// ---- remainders ----

// The quotient of a 32-bit word by d < 2^21 is taken in double precision and truncated. It is exact:
// below 2^32 a double is off by at most 2^-22 of the true quotient, while a quotient that is no
// integer lies at least 1/d > 2^-21 below the next one, so truncation lands on the true floor.
static_assert(8 * int64_t{kMessageMaxCipherBytes} + 8 < kMaxCountdown);

void zarnithtramas_parts::ReduceByCountdownPlain(uint32_t* words, int32_t n, uint32_t r) {
    for (int32_t j = 0; j < n; ++j) {
        const uint32_t d = r - static_cast<uint32_t>(j);
        const auto quotient = static_cast<uint32_t>(static_cast<double>(words[j]) / static_cast<double>(d));
        words[j] -= quotient * d;
    }
}

#ifdef VELMORANT_WIDE_REMAINDERS
namespace {

// Sixteen at a time while every divisor is at least 2^10, by a single-precision reciprocal: 1/d from
// the processor's 14-bit estimate and one Newton step (relative error below 1.1 * 2^-24), times the
// word rounded to single precision. The quotient is then off by less than 2^32 / d * 2^-22 <= 1, so the
// remainder lies in [-d, 2d) and one step each way corrects it; a division would wait on the divider.
constexpr uint32_t kSingleReciprocalFrom = 1024;

__attribute__((target("avx512f,avx512dq,avx512vl"))) int32_t ReduceBySingleReciprocal(uint32_t* words,
                                                                                      int32_t n, uint32_t r) {
    const __m512i lanes = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m512 one = _mm512_set1_ps(1.0f);
    const __m512i zero = _mm512_setzero_si512();
    int32_t j = 0;
    for (; j + 16 <= n && r - static_cast<uint32_t>(j) - 15 >= kSingleReciprocalFrom; j += 16) {
        const __m512i w = _mm512_loadu_si512(words + j);
        const __m512i d =
            _mm512_sub_epi32(_mm512_set1_epi32(static_cast<int>(r - static_cast<uint32_t>(j))), lanes);
        // The zero-masked forms, as below.
        const __m512 df = _mm512_maskz_cvtepu32_ps(0xFFFF, d);
        __m512 x = _mm512_maskz_rcp14_ps(0xFFFF, df);
        x = _mm512_fmadd_ps(x, _mm512_fnmadd_ps(df, x, one), x);
        const __m512i q =
            _mm512_maskz_cvttps_epu32(0xFFFF, _mm512_mul_ps(_mm512_maskz_cvtepu32_ps(0xFFFF, w), x));
        __m512i rem = _mm512_sub_epi32(w, _mm512_mullo_epi32(q, d));
        rem = _mm512_mask_add_epi32(rem, _mm512_cmplt_epi32_mask(rem, zero), rem, d);
        rem = _mm512_mask_sub_epi32(rem, _mm512_cmpge_epi32_mask(rem, d), rem, d);
        _mm512_storeu_si512(words + j, rem);
    }
    return j;
}

// Eight at a time below that: the divisions pipeline, where one per draw waited on the divider.
__attribute__((target("avx512f,avx512dq,avx512vl"))) void ReduceByCountdownWide(uint32_t* words, int32_t n,
                                                                                uint32_t r) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    int32_t j = ReduceBySingleReciprocal(words, n, r);
    for (; j + 8 <= n; j += 8) {
        auto* at = reinterpret_cast<__m256i*>(words + j);
        const __m256i w = _mm256_loadu_si256(at);
        const __m256i d =
            _mm256_sub_epi32(_mm256_set1_epi32(static_cast<int>(r - static_cast<uint32_t>(j))), lanes);
        // The zero-masked forms: the unmasked ones start from an undefined register, which GCC
        // reports as a read of an uninitialised value.
        const __m512d quotient =
            _mm512_div_pd(_mm512_maskz_cvtepu32_pd(0xFF, w), _mm512_maskz_cvtepu32_pd(0xFF, d));
        const __m256i q = _mm512_maskz_cvttpd_epu32(0xFF, quotient);
        _mm256_storeu_si256(at, _mm256_sub_epi32(w, _mm256_mullo_epi32(q, d)));
    }
    ReduceByCountdownPlain(words + j, n - j, r - static_cast<uint32_t>(j));
}

bool HasWideRemainders() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
           __builtin_cpu_supports("avx512vl");
}

}  // namespace
#endif

namespace {
std::atomic<bool> wideKernelsWanted{true};
}  // namespace

void zarnithtramas_parts::UseWideKernels(bool on) {
    wideKernelsWanted.store(on, std::memory_order_relaxed);
}

bool zarnithtramas_parts::WideKernels() {
#ifdef VELMORANT_WIDE_REMAINDERS
    static const bool has = HasWideRemainders();
    return has && wideKernelsWanted.load(std::memory_order_relaxed);
#else
    return false;
#endif
}

void zarnithtramas_parts::ReduceByCountdown(uint32_t* words, int32_t n, uint32_t r) {
#ifdef VELMORANT_WIDE_REMAINDERS
    if (WideKernels()) {
        ReduceByCountdownWide(words, n, r);
        return;
    }
#endif
    ReduceByCountdownPlain(words, n, r);
}

// ---- table generator ----

// Every entry is written before it is read, so the pool is not cleared. What a table permutation
// leaves there comes from the DNA alone, like the permutations the thread keeps: it is wiped with the
// work tables, not after every operation as what held a message's bits or walkers is.
int32_t* MessageCipher::Picks(int32_t count, bool secret) {
    Scratch& s = *scratch_;
    if (count > s.picksSize) {
        platform::SecureWipe(s.picks.get(), sizeof(int32_t) * static_cast<size_t>(s.picksUsed));
        s.picks.reset(new int32_t[static_cast<size_t>(count)]);
        s.picksSize = count;
        s.picksUsed = 0;
        s.picksSecret = 0;
    }
    s.picksUsed = std::max(s.picksUsed, count);
    if (secret) s.picksSecret = std::max(s.picksSecret, count);
    return s.picks.get();
}

uint8_t* MessageCipher::DrawnBits(int32_t count) {
    Scratch& s = *scratch_;
    if (count > s.bitsSize) {
        platform::SecureWipe(s.bits.get(), static_cast<size_t>(s.bitsUsed));
        s.bits.reset(new uint8_t[static_cast<size_t>(count)]);
        s.bitsSize = count;
        s.bitsUsed = 0;
    }
    s.bitsUsed = std::max(s.bitsUsed, count);
    return s.bits.get();
}

MessageCipher::WalkerCheckpoint* MessageCipher::WalkerCheckpoints(int32_t count) {
    Scratch& s = *scratch_;
    if (count > s.checkpointsSize) {
        platform::SecureWipe(s.checkpoints.get(),
                             sizeof(WalkerCheckpoint) * static_cast<size_t>(s.checkpointsUsed));
        s.checkpoints.reset(new WalkerCheckpoint[static_cast<size_t>(count)]);
        s.checkpointsSize = count;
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
    if (count > s.poolSize) {
        platform::SecureWipe(s.pool.get(), sizeof(int32_t) * static_cast<size_t>(s.poolUsed));
        s.pool.reset(new int32_t[static_cast<size_t>(count)]);
        s.poolSize = count;
        s.poolUsed = 0;
        s.poolSecret = 0;
    }
    s.poolUsed = std::max(s.poolUsed, count);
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
    if (master_ != nullptr && WideKernels() && AdvanceWalkersWide()) return;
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

#ifdef VELMORANT_WIDE_REMAINDERS
namespace {

__attribute__((target("avx512f"))) inline __m512i WrapBelow(__m512i i, uint32_t limit) {
    const __m512i l = _mm512_set1_epi32(static_cast<int>(limit));
    return _mm512_mask_sub_epi32(i, _mm512_cmpge_epu32_mask(i, l), i, l);
}

// Word at + offset of the walker tables in the lanes given, as MasterWord reads it: wrapped once
// round the tables, then reduced to the master table's 125,000 words by at most two subtractions.
__attribute__((target("avx512f"))) inline __m512i WalkerWords(const uint8_t* master, __m512i at,
                                                              __m512i offset, __mmask16 lanes) {
    __m512i i = WrapBelow(_mm512_add_epi32(at, offset), kMasterWords);
    i = WrapBelow(i, kMasterBytes / 2);
    i = WrapBelow(i, kMasterBytes / 4);
    return _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), lanes, i, master, 4);
}

}  // namespace

bool MessageCipher::AdvanceWalkersWide() {
    return WalkerPeriodsWide(nullptr, 1) == 1;
}

#endif

namespace {

// A whole period's draws in order, once the walkers have moved for it: the one that moves them
// (counter 99), then counters 0 to 98; as indices into the period's words, sixteen per vector.
constexpr int kPeriodDraws = 100;
constexpr std::array<uint32_t, 112> MakePeriodOrder() {
    std::array<uint32_t, 112> order{};
    order[0] = kPeriodPlace[99];
    for (int c = 0; c < 99; ++c) order[static_cast<size_t>(c + 1)] = kPeriodPlace[static_cast<size_t>(c)];
    return order;
}
alignas(64) constexpr std::array<uint32_t, 112> kPeriodOrder = MakePeriodOrder();

}  // namespace

#ifdef VELMORANT_WIDE_REMAINDERS
namespace {

// The period's 100 draws in order from its 26 words (lo: 0..15, hi: 16..25), by two-source permutes.
__attribute__((target("avx512f"))) inline void PeriodPlacesFrom(__m512i lo, __m512i hi, uint32_t* places) {
    for (int v = 0; v < 6; ++v)
        _mm512_storeu_si512(places + 16 * v, _mm512_permutex2var_epi32(
                                                 lo, _mm512_load_si512(kPeriodOrder.data() + 16 * v), hi));
    _mm512_mask_storeu_epi32(places + 96, 0xF,
                             _mm512_permutex2var_epi32(lo, _mm512_load_si512(kPeriodOrder.data() + 96), hi));
}

}  // namespace

// Up to `periods` whole periods from a period's start, for a long text's master table: the walkers'
// move and the period's words sixteen walkers at a time (the positions kept in registers from one
// period to the next), and, unless places is null, the period's 100 places from those words. A move
// that would take a walker past the tables' end re-places them all halfway through it, which the
// plain code does: the periods stop before it. Returns how many were made.
__attribute__((target("avx512f"))) int MessageCipher::WalkerPeriodsWide(uint32_t* places, int periods) {
    int32_t* P = &P_[0][0];
    const int32_t* D = &D_[0][0];
    constexpr __mmask16 kRest = 0x1FF;   // walkers 16..24
    constexpr __mmask16 kWords = 0x3FF;  // their words and the crossed draw's, 16..25
    constexpr WalkerSlot kCrossed = kWalkerSchedule[80];
    constexpr int kCrossedWalker = 5 * kCrossed.pa + kCrossed.pb;
    static_assert(kCrossedWalker < 16);
    __m512i p0 = _mm512_loadu_si512(P);
    __m512i p1 = _mm512_maskz_loadu_epi32(kRest, P + 16);
    const __m512i d0 = _mm512_loadu_si512(D);
    const __m512i d1 = _mm512_maskz_loadu_epi32(kRest, D + 16);
    const __m512i offset0 = _mm512_loadu_si512(tableOffset_);
    const __m512i offset1 =
        _mm512_mask_set1_epi32(_mm512_maskz_loadu_epi32(kRest, tableOffset_ + 16), 1 << 9,
                               static_cast<int>(tableOffset_[5 * kCrossed.a + kCrossed.b]));
    // Positions of words 16..25: walkers 16..24 (the second source), then the crossed draw's walker.
    const __m512i from1 =
        _mm512_setr_epi32(16, 17, 18, 19, 20, 21, 22, 23, 24, kCrossedWalker, 0, 0, 0, 0, 0, 0);
    const __m512i top = _mm512_set1_epi32(kMasterWords - 1);
    const __m512i zero = _mm512_setzero_si512();
    __m512i w0 = zero, w1 = zero;
    int k = 0;
    for (; k < periods; ++k) {
        const __m512i n0 = _mm512_add_epi32(p0, d0);
        const __m512i n1 = _mm512_add_epi32(p1, d1);
        if ((_mm512_cmpgt_epi32_mask(n0, top) | _mm512_mask_cmpgt_epi32_mask(kRest, n1, top)) != 0) break;
        // Below 0 wraps to the end, by the tables' length less one as the plain code has it.
        p0 = _mm512_mask_add_epi32(n0, _mm512_cmplt_epi32_mask(n0, zero), n0, top);
        p1 = _mm512_mask_add_epi32(n1, _mm512_cmplt_epi32_mask(n1, zero), n1, top);
        w0 = WalkerWords(master_, p0, offset0, 0xFFFF);
        w1 = WalkerWords(master_, _mm512_permutex2var_epi32(p0, from1, p1), offset1, kWords);
        if (places != nullptr) PeriodPlacesFrom(w0, w1, places + kPeriodDraws * k);
    }
    if (k > 0) {
        _mm512_storeu_si512(P, p0);
        _mm512_mask_storeu_epi32(P + 16, kRest, p1);
        _mm512_store_si512(periodWords_, w0);
        _mm512_mask_storeu_epi32(periodWords_ + 16, kWords, w1);
    }
    return k;
}

// The period's 100 draws in order from its 26 words.
__attribute__((target("avx512f"))) void MessageCipher::PeriodPlacesWide(uint32_t* places) const {
    PeriodPlacesFrom(_mm512_load_si512(periodWords_), _mm512_load_si512(periodWords_ + 16), places);
}
#endif

void MessageCipher::PeriodPlaces(uint32_t* places) const {
#ifdef VELMORANT_WIDE_REMAINDERS
    if (WideKernels()) {
        PeriodPlacesWide(places);
        return;
    }
#endif
    for (int t = 0; t < kPeriodDraws; ++t) places[t] = periodWords_[kPeriodOrder[static_cast<size_t>(t)]];
}

// The pool places of the next n walker draws, r the pool's size before them, counter the period's.
// The draw after counter c is entry c + 2 of its period's order (the walkers move for entry 0): whole
// periods are written in place, and a period a stretch's end cuts is made whole aside and copied.
void MessageCipher::NextWalkerPlaces(uint32_t* places, int32_t n, uint32_t r, int& counter) {
    int c = counter;
    int32_t j = 0;
    while (j < n) {
        int e = c + 2;
        if (e == kPeriodDraws) {
#ifdef VELMORANT_WIDE_REMAINDERS
            if (master_ != nullptr && n - j >= kPeriodDraws && WideKernels()) {
                const int made = WalkerPeriodsWide(places + j, (n - j) / kPeriodDraws);
                j += kPeriodDraws * made;
                if (made > 0) continue;
            }
#endif
            AdvanceWalkers();
            e = 0;
        }
        const int32_t m = std::min<int32_t>(kPeriodDraws - e, n - j);
        if (m == kPeriodDraws) {
            PeriodPlaces(places + j);
        } else {
            alignas(64) uint32_t period[kPeriodDraws];
            PeriodPlaces(period);
            std::memcpy(places + j, period + e, sizeof(uint32_t) * static_cast<size_t>(m));
        }
        j += m;
        c = e + m - 2;
    }
    counter = c;
    ReduceByCountdown(places, n, r);
}

namespace {

// n draws (a multiple of 8) along places from a pool of bits a byte each, of r elements: a draw takes
// the bit at its place and moves the pool's last element there. Eight at a time into a byte (Packed)
// or a byte each, with nothing in the loop but the draws.
template <bool Packed>
inline void DrawBitStretch(const uint32_t* __restrict places, int32_t n, uint8_t* __restrict pool, int32_t r,
                           uint8_t* __restrict out) {
    for (int32_t at = 0; at < n; at += 8) {
        const uint8_t* last = pool + (r - 1 - at);
        uint32_t acc = 0;
        for (int b = 0; b < 8; ++b) {
            const uint32_t q = places[at + b];
            const uint32_t bit = pool[q];
            if constexpr (Packed)
                acc = acc << 1 | bit;
            else
                out[at + b] = static_cast<uint8_t>(bit);
            pool[q] = last[-b];
        }
        if constexpr (Packed) out[at / 8] = static_cast<uint8_t>(acc);
    }
}

// Undoes n draws (a multiple of 8) along places that left drawn[i] as the i-th bit (a byte each, or
// eight a byte when Packed): draw i took the bit at its place and moved the pool's element at
// lastAt - i there.
template <bool Packed>
inline void UndoBitDraws(const uint32_t* __restrict places, int32_t n, const uint8_t* __restrict drawn,
                         uint8_t* __restrict pool, int32_t lastAt) {
    for (int32_t at = n - 8; at >= 0; at -= 8) {
        uint8_t* moved = pool + (lastAt - at);
        for (int b = 7; b >= 0; --b) {
            const uint32_t q = places[at + b];
            moved[-b] = pool[q];
            if constexpr (Packed)
                pool[q] = static_cast<uint8_t>(drawn[at / 8] >> (7 - b) & 1u);
            else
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

void MessageCipher::WalkerBitDraws(int32_t count, const uint8_t* source, uint8_t* out, bool packed) {
    auto* pool = reinterpret_cast<uint8_t*>(Pool(count / 4 + 1));
    ExpandBits(source, count / 8, pool);
    uint32_t* places = WalkerPlaces(std::min(count, kWalkerStretch));
    int c = 0;
    for (int32_t from = 0; from < count; from += kWalkerStretch) {
        const int32_t n = std::min<int32_t>(kWalkerStretch, count - from);
        NextWalkerPlaces(places, n, static_cast<uint32_t>(count - from), c);
        if (packed)
            DrawBitStretch<true>(places, n, pool, count - from, out + from / 8);
        else
            DrawBitStretch<false>(places, n, pool, count - from, out + from);
    }
    drawCounter_ = c;
}

void MessageCipher::SaveWalkers(WalkerCheckpoint& at, int counter) const {
    std::memcpy(at.P, P_, sizeof at.P);
    std::memcpy(at.D, D_, sizeof at.D);
    at.X = X_;
    at.E = E_;
    at.counter = counter;
}

int MessageCipher::RestoreWalkers(const WalkerCheckpoint& at) {
    std::memcpy(P_, at.P, sizeof at.P);
    std::memcpy(D_, at.D, sizeof at.D);
    X_ = at.X;
    E_ = at.E;
    LocatePeriod();
    return at.counter;
}

// The walkers as n draws from the period's counter would leave them, without the draws' places.
void MessageCipher::SkipWalkerDraws(int32_t n, int& counter) {
    int c = counter;
    while (n > 0) {
        int e = c + 2;  // as in NextWalkerPlaces
        if (e == kPeriodDraws) {
            MoveWalkers();
            e = 0;
        }
        const int32_t m = std::min<int32_t>(kPeriodDraws - e, n);
        n -= m;
        c = e + m - 2;
    }
    counter = c;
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
        UndoBitDraws<false>(places, n, drawn + from, pool, count - 1 - from);
    }
    drawCounter_ = RestoreWalkers(notes[chunks]);
    PackBits(pool, count / 8, source);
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
    keystream_.resize(static_cast<size_t>(count));
    WalkerBitDraws(8 * count, raw.data(), keystream_.data(), true);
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

namespace {

// The places of draws [from, from + n) of a packed permutation (from and n even).
void UnpackPlaces(const uint16_t* __restrict low, const uint8_t* __restrict high, int32_t from, int32_t n,
                  uint32_t* __restrict places) {
    for (int32_t j = 0; j < n; j += 2) {
        const uint32_t tops = high[(from + j) / 2];
        places[j] = low[from + j] | (tops & 15u) << 16;
        places[j + 1] = low[from + j + 1] | (tops >> 4) << 16;
    }
}

}  // namespace

// Bit i of the result is bit perm[i] of the input (inverse: bit perm[i] is bit i), perm being
// TablePermutation(8 * count) under the key's outer sums. The bits are drawn along the permutation's
// places from a pool of the input's bits, a byte each (a quarter of a pool of places, and no place to
// look up in the input afterwards), a chunk of places unpacked at a time.
void MessageCipher::PermuteBits(uint8_t* bytes, int32_t count, bool inverse) {
    const PackedPermutation perm = TextPermutation(8 * count, inverse ? nullptr : bytes);
    if (perm.drawn) return;
    const int32_t bits = 8 * count;
    uint8_t* pool = DrawnBits(bits);
    uint32_t* places = WalkerPlaces(std::min(bits, kWalkerChunk));
    if (!inverse) {
        ExpandBits(bytes, count, pool);
        for (int32_t from = 0; from < bits; from += kWalkerChunk) {
            const int32_t n = std::min(kWalkerChunk, bits - from);
            UnpackPlaces(perm.low, perm.high, from, n, places);
            DrawBitStretch<true>(places, n, pool, bits - from, bytes + from / 8);
        }
        return;
    }
    // Undone from the last draw back: each puts the pool's last element back and the drawn bit in
    // its place, which leaves the pool as it was before the first.
    for (int32_t from = (bits - 1) / kWalkerChunk * kWalkerChunk; from >= 0; from -= kWalkerChunk) {
        const int32_t n = std::min(kWalkerChunk, bits - from);
        UnpackPlaces(perm.low, perm.high, from, n, places);
        UndoBitDraws<true>(places, n, bytes + from / 8, pool, bits - 1 - from);
    }
    PackBits(pool, count, bytes);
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
