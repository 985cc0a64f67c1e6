#include "cipher/internal/ZarnithbmpScatter.h"

#include <algorithm>
#include <cstddef>

#include "cipher/internal/ZarnithbmpKeyed.h"
#include "platform/SecureWipe.h"

namespace zarnithbmp {

namespace {

// Table read by each of the 99 scheduled draws; the position read is the same number except at
// draw 80, which reads table 23 at position 12.
constexpr uint8_t kScheduleTable[99] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
    0,  5,  10, 15, 20, 20, 6,  11, 16, 21, 2,  7,  12, 17, 22, 3,  8,  13, 18, 23, 4,  9,  14, 19, 24,
    4,  3,  2,  1,  0,  9,  8,  7,  6,  5,  14, 13, 13, 11, 10, 19, 18, 17, 16, 15, 24, 23, 22, 21, 20,
    24, 19, 14, 9,  4,  23, 18, 13, 8,  3,  22, 17, 12, 7,  2,  21, 16, 11, 6,  1,  20, 15, 10, 5,
};
constexpr int kOddDraw = 80;
constexpr int kOddPosition = 12;

// The warm-up's 1,024 permutations of 4,096 entries, one of 1,024 and a single draw change nothing
// but the positions (40 + ... + 10 advances) and leave the schedule counter at 25.
constexpr int kWarmUpAdvances = 1024 * 40 + 10;
constexpr int32_t kWarmUpStep = 25;

int32_t Mod64(int64_t v, int32_t m) {
    return static_cast<int32_t>(((v % m) + m) % m);
}

// The rows of the thread's last picture, wiped, for its next one: fresh pages cost more than
// building the rows in them.
std::unique_ptr<uint8_t[]>& SpareRows() {
    thread_local std::unique_ptr<uint8_t[]> spare;
    return spare;
}

}  // namespace

ScatterGenerator::ScatterGenerator(const DNA& dna, int64_t a1, int64_t a2) : rows_(std::move(SpareRows())) {
    if (!rows_) rows_ = std::make_unique_for_overwrite<uint8_t[]>(kRowsBytes);
    const uint8_t* kb = dna.key_bytes;
    const uint32_t* fp = dna.first_params;

    // Keying.
    const int32_t x = Mod64(a1, 5371) + 3137;
    const int32_t y = Mod64(a2, 7131) + 1737;
    for (int c = 0; c < 5; ++c)
        key_[c] = Wrap(static_cast<int64_t>(fp[c]) + kb[x] + kb[y] + kb[x + 3] + kb[y + 7]);

    // Parameters and the rows they shift.
    const uint32_t t = (UMod(key_[0], 111) + UMod(key_[1], 111) + UMod(key_[2], 111)) % 11 + 3;
    int32_t key_add[25];
    for (int k = 0; k < 25; ++k) {
        const int32_t v = kb[k + t] + kb[k + t + 17];
        key_add[k] = kb[v] + 7 * v;
    }
    int m = 0;
    for (int i = 0; i < 5; ++i)
        for (int j = i; j < 5; ++j, ++m)
            param_[m] = Wrap(static_cast<int64_t>(key_[i] / 37) + fp[j] / 31 + key_add[m]);
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 5; ++j, ++m)
            param_[m] = Wrap(static_cast<int64_t>(key_[i] / 57) + key_[j] / 47 + key_add[m]);
    // Rows use the parameters before they are made non-negative.
    const int32_t r0 = static_cast<int32_t>(zmath::AbsU(param_[0]));
    for (int i = 0, k = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j, ++k)
            offset_[k] = static_cast<int32_t>(zmath::AbsU(Wrap(static_cast<int64_t>(key_[i] / 37) +
                                                               static_cast<int32_t>(fp[j]) / 41 + r0)) %
                                              10000);
    // Row k is the first 20,000 key bytes rotated left by offset k, each plus parameter k. Every
    // byte is written here.
    for (int row = 0; row < 25; ++row) {
        const auto add = static_cast<uint8_t>(static_cast<uint32_t>(param_[row]));
        uint8_t* out = rows_.get() + static_cast<ptrdiff_t>(row) * kRowBytes;
        const int32_t off = offset_[row];
        const int32_t head = kRowBytes - off;
        for (int32_t xx = 0; xx < head; ++xx) out[xx] = static_cast<uint8_t>(kb[off + xx] + add);
        for (int32_t xx = 0; xx < off; ++xx) out[head + xx] = static_cast<uint8_t>(kb[xx] + add);
    }
    for (auto& p : param_) p = static_cast<int32_t>(zmath::AbsU(p));
    for (int k = 0; k < 25; ++k) shift_[k] = 11 * offset_[k];

    uint32_t fsum = 0;
    for (int c = 0; c < 5; ++c) fsum += fp[c];
    inc_ = static_cast<int32_t>(fsum) % 37894 + 47331;

    // Start.
    int32_t ksum = 0;
    for (int c = 0; c < 5; ++c) ksum = zmath::Add(ksum, key_[c]);
    param_index_ = 0;
    acc_ = ksum % 42371 + static_cast<int32_t>(fp[0] % 42371);
    Place(acc_);

    AdvanceMany(kWarmUpAdvances);
    ReducePositions();
    step_ = kWarmUpStep;
}

ScatterGenerator::~ScatterGenerator() {
    // The rows are the key's bytes under this picture's numbers.
    platform::SecureWipe(rows_.get(), kRowsBytes);
    if (!SpareRows()) SpareRows() = std::move(rows_);
}

void ScatterGenerator::Place(int32_t x) {
    x = zmath::Add(x, static_cast<int32_t>(UMod(param_[param_index_], 2371)));
    param_index_ = (param_index_ + 1) % 14;
    for (int i = 0, k = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j, ++k)
            pos_[k] = static_cast<int32_t>(
                zmath::AbsU(Wrap(static_cast<int64_t>(key_[i]) + x + 10 * offset_[k]) % 500000));
    int32_t s = 23;
    for (int i = 0, k = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j, ++k) {
            int32_t d = static_cast<int32_t>(
                static_cast<uint32_t>(Wrap(static_cast<int64_t>(key_[i]) + param_[j + 5] + s + x)) % 3 + 1);
            if (Wrap(static_cast<int64_t>(key_[i]) + s + x) % 100 > 49) d = -d;
            delta_[k] = d;
            s += 1773;
        }
}

void ScatterGenerator::Replace() {
    acc_ = zmath::Add(acc_, inc_);
    Place(acc_);
}

void ScatterGenerator::Advance() {
    for (int k = 0; k < 25; ++k) {
        const int32_t p = pos_[k] + delta_[k];
        if (p > 499999) {
            pos_[k] = p - 499999;
            Replace();
        } else {
            pos_[k] = p < 0 ? p + 499999 : p;
        }
    }
    ReducePositions();
}

void ScatterGenerator::AdvanceMany(int32_t n) {
    while (n > 0) {
        // Advances in which no position leaves 0..499,999 only add each step that many times.
        int32_t calm = n;
        for (int k = 0; k < 25; ++k) {
            const int32_t d = delta_[k];
            const int32_t room = d > 0 ? (499999 - pos_[k]) / d : pos_[k] / -d;
            calm = std::min(calm, room);
        }
        for (int k = 0; k < 25; ++k) pos_[k] += calm * delta_[k];
        n -= calm;
        if (n > 0) {
            Advance();
            --n;
        }
    }
}

uint32_t ScatterGenerator::Draw(uint32_t n) {
    const int32_t c = ++step_;
    if (c <= 98) {
        const int table = kScheduleTable[c];
        return Entry(table, c == kOddDraw ? kOddPosition : table) % n;
    }
    step_ = -1;
    Advance();
    return Entry(0, 0) % n;
}

void ScatterGenerator::Permutation(int32_t* out, int32_t n, int32_t* pool) {
    step_ = 0;
    for (int32_t i = 0; i < n; ++i) pool[i] = i;
    auto m = static_cast<uint32_t>(n);
    for (int32_t i = 0; i < n; ++i) {
        const uint32_t r = Draw(m);
        out[i] = pool[r];
        pool[r] = pool[m - 1];
        --m;
    }
}

}  // namespace zarnithbmp
