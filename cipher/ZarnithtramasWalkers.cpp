// The walkers' stream of pool places: their remainders, their periods' words and places (sixteen
// walkers at a time where the processor can), and their moves without the places.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VELMORANT_WIDE_REMAINDERS 1
#endif

#include "cipher/Zarnithtramas.h"
#include "cipher/internal/ZarnithtramasParts.h"

using namespace zarnithtramas_parts;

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

// The same words made from the key bytes: byte j of the master table is key byte (j mod 20,000 +
// O[r]) mod 20,000 plus W[r], r = j / 20,000, added byte by byte without carries. rowO and rowW hold
// O and W (its low byte four times) by row, 32 entries each. Lanes whose word wraps round its row are
// returned in *wraps, for the caller to make one at a time.
__attribute__((target("avx512f"))) inline __m512i KeyWalkerWords(const uint8_t* K, const uint32_t* rowO,
                                                                 const uint32_t* rowW, __m512i at,
                                                                 __m512i offset, __mmask16 lanes,
                                                                 __mmask16* wraps, __m512i* index) {
    __m512i i = WrapBelow(_mm512_add_epi32(at, offset), kMasterWords);
    i = WrapBelow(i, kMasterBytes / 2);
    i = WrapBelow(i, kMasterBytes / 4);
    *index = i;
    const __m512i j = _mm512_add_epi32(_mm512_add_epi32(i, i), _mm512_add_epi32(i, i));
    // The row by a single-precision product (exact below 2^24, off by at most one), then corrected.
    __m512i r = _mm512_maskz_cvttps_epi32(
        0xFFFF, _mm512_mul_ps(_mm512_maskz_cvtepi32_ps(0xFFFF, j), _mm512_set1_ps(1.0f / kRowBytes)));
    const __m512i row = _mm512_set1_epi32(kRowBytes);
    __m512i c = _mm512_sub_epi32(j, _mm512_mullo_epi32(r, row));
    const __mmask16 under = _mm512_cmplt_epi32_mask(c, _mm512_setzero_si512());
    r = _mm512_mask_sub_epi32(r, under, r, _mm512_set1_epi32(1));
    c = _mm512_mask_add_epi32(c, under, c, row);
    const __mmask16 over = _mm512_cmpge_epi32_mask(c, row);
    r = _mm512_mask_add_epi32(r, over, r, _mm512_set1_epi32(1));
    c = _mm512_mask_sub_epi32(c, over, c, row);
    __m512i a = _mm512_add_epi32(
        c, _mm512_permutex2var_epi32(_mm512_load_si512(rowO), r, _mm512_load_si512(rowO + 16)));
    a = _mm512_mask_sub_epi32(a, _mm512_cmpge_epi32_mask(a, row), a, row);
    *wraps = _mm512_mask_cmpgt_epi32_mask(lanes, a, _mm512_set1_epi32(kRowBytes - 4));
    const __m512i k = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), lanes, a, K, 1);
    const __m512i w = _mm512_permutex2var_epi32(_mm512_load_si512(rowW), r, _mm512_load_si512(rowW + 16));
    const __m512i low7 = _mm512_set1_epi32(0x7F7F7F7F);
    const __m512i sum = _mm512_add_epi32(_mm512_and_si512(k, low7), _mm512_and_si512(w, low7));
    return _mm512_xor_si512(
        sum, _mm512_and_si512(_mm512_set1_epi32(static_cast<int>(0x80808080u)), _mm512_xor_si512(k, w)));
}

}  // namespace

bool MessageCipher::AdvanceWalkersWide() {
    return WalkerPeriodsWide(nullptr, 1, true) == 1;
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

// Up to `periods` whole periods from a period's start (the words gathered from a long text's master
// table, or made from the key bytes for a short one, which has none): the walkers'
// move and the period's words sixteen walkers at a time (the positions kept in registers from one
// period to the next), and, unless places is null, the period's 100 places from those words; without
// words, the move alone (periodWords_ is then left as it was). A move
// that would take a walker past the tables' end re-places them all halfway through it, which the
// plain code does: the periods stop before it. Returns how many were made.
__attribute__((target("avx512f"))) int MessageCipher::WalkerPeriodsWide(uint32_t* places, int periods,
                                                                        bool words) {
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
        if (!words) continue;
        if (master_ != nullptr) {
            w0 = WalkerWords(master_, p0, offset0, 0xFFFF);
            w1 = WalkerWords(master_, _mm512_permutex2var_epi32(p0, from1, p1), offset1, kWords);
        } else {
            __mmask16 wraps0, wraps1;
            __m512i index0, index1;
            w0 = KeyWalkerWords(K_, rowO_, rowW_, p0, offset0, 0xFFFF, &wraps0, &index0);
            w1 = KeyWalkerWords(K_, rowO_, rowW_, _mm512_permutex2var_epi32(p0, from1, p1), offset1, kWords,
                                &wraps1, &index1);
            if ((wraps0 | wraps1) != 0) {
                // A word that wraps round its row, about one lane in 5,000: made as MasterWord makes it.
                alignas(64) uint32_t made[32], index[32];
                _mm512_store_si512(made, w0);
                _mm512_store_si512(made + 16, w1);
                _mm512_store_si512(index, index0);
                _mm512_store_si512(index + 16, index1);
                const uint32_t wraps = wraps0 | uint32_t{wraps1} << 16;
                for (int t = 0; t < 32; ++t)
                    if ((wraps >> t) & 1u) made[t] = MasterWord(index[t]);
                w0 = _mm512_load_si512(made);
                w1 = _mm512_load_si512(made + 16);
            }
        }
        if (places != nullptr) PeriodPlacesFrom(w0, w1, places + kPeriodDraws * k);
    }
    if (k > 0) {
        _mm512_storeu_si512(P, p0);
        _mm512_mask_storeu_epi32(P + 16, kRest, p1);
        if (words) {
            _mm512_store_si512(periodWords_, w0);
            _mm512_mask_storeu_epi32(periodWords_ + 16, kWords, w1);
        }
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
            if (n - j >= kPeriodDraws && WideKernels()) {
                const int made = WalkerPeriodsWide(places + j, (n - j) / kPeriodDraws, true);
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
#ifdef VELMORANT_WIDE_REMAINDERS
            if (n >= kPeriodDraws && WideKernels()) {
                const int made = WalkerPeriodsWide(nullptr, n / kPeriodDraws, false);
                n -= kPeriodDraws * made;
                if (made > 0) continue;
            }
#endif
            MoveWalkers();
            e = 0;
        }
        const int32_t m = std::min<int32_t>(kPeriodDraws - e, n);
        n -= m;
        c = e + m - 2;
    }
    counter = c;
}
