// The file cipher's engine object and key schedule: the DNA digest, the password mixing and the
// walker stream with the tables built from it (rows, walker tables, key table). The draws from the
// stream (shuffles, block order, bit permutations) are in ZarnithstaticPermutations.cpp.
#include <algorithm>
#include <bit>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>

#include "cipher/internal/ZarnithstaticEngine.h"
#include "cipher/internal/ZarnithstaticMath.h"
#include "platform/Random.h"
#include "platform/SecureWipe.h"
#include "platform/WorkerPool.h"

using namespace zmath;

namespace {

constexpr int32_t kWalkerSpan = 50000;

struct ScheduleEntry {
    uint8_t table;
    uint8_t walker;
};

// Which walker table, read at which walker's position, serves each of the 99 scheduled draws.
constexpr ScheduleEntry kDrawSchedule[99] = {
    {0, 0},   {1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 7},   {8, 8},   {9, 9},
    {10, 10}, {11, 11}, {12, 12}, {13, 13}, {14, 14}, {15, 15}, {16, 16}, {17, 17}, {18, 18}, {19, 19},
    {20, 20}, {21, 21}, {22, 22}, {23, 23}, {24, 24}, {0, 0},   {5, 5},   {10, 10}, {15, 15}, {20, 20},
    {20, 20}, {6, 6},   {11, 11}, {16, 16}, {21, 21}, {2, 2},   {7, 7},   {12, 12}, {17, 17}, {22, 22},
    {3, 3},   {8, 8},   {13, 13}, {18, 18}, {23, 23}, {4, 4},   {9, 9},   {14, 14}, {19, 19}, {24, 24},
    {4, 4},   {3, 3},   {2, 2},   {1, 1},   {0, 0},   {9, 9},   {8, 8},   {7, 7},   {6, 6},   {5, 5},
    {14, 14}, {13, 13}, {13, 13}, {11, 11}, {10, 10}, {19, 19}, {18, 18}, {17, 17}, {16, 16}, {15, 15},
    {24, 24}, {23, 23}, {22, 22}, {21, 21}, {20, 20}, {24, 24}, {19, 19}, {14, 14}, {9, 9},   {4, 4},
    {23, 12}, {18, 18}, {13, 13}, {8, 8},   {3, 3},   {22, 22}, {17, 17}, {12, 12}, {7, 7},   {2, 2},
    {21, 21}, {16, 16}, {11, 11}, {6, 6},   {1, 1},   {20, 20}, {15, 15}, {10, 10}, {5, 5},
};

// The distinct (table, walker) places of the schedule: between two moves of the walkers each draw
// reads one of these few words.
struct DrawPlaces {
    uint8_t of[99]{};  // the place of each scheduled draw
    uint8_t table[32]{};
    uint8_t walker[32]{};
    int count = 0;
};

constexpr DrawPlaces MakeDrawPlaces() {
    DrawPlaces d;
    for (int c = 0; c < 99; ++c) {
        int at = 0;
        while (at < d.count &&
               (d.table[at] != kDrawSchedule[c].table || d.walker[at] != kDrawSchedule[c].walker))
            ++at;
        if (at == d.count) {
            d.table[at] = kDrawSchedule[c].table;
            d.walker[at] = kDrawSchedule[c].walker;
            ++d.count;
        }
        d.of[c] = static_cast<uint8_t>(at);
    }
    return d;
}

constexpr DrawPlaces kDrawPlaces = MakeDrawPlaces();
static_assert(kDrawPlaces.count <= 32);

int32_t Fp(const DNA& d, int i) {
    return static_cast<int32_t>(d.first_params[i]);
}

int32_t FirstParamsSum(const DNA& d) {
    uint32_t s = 0;
    for (uint32_t v : d.first_params) s += v;
    return static_cast<int32_t>(s);
}

}  // namespace

namespace filecipher {

int32_t NormaliseNumber(int32_t v) {
    while (v > 1547483646) v -= 4756874;
    // INT32_MIN has no positive counterpart; it takes the largest value instead of staying negative.
    if (v == INT32_MIN) return INT32_MAX;
    return v < 0 ? -v : v;
}

bool DnaUsable(const DNA& d) {
    // GenerateDNA gives first words below 2,100,000,000 and second words 1..65,213; the secret-derived
    // maker gives first words 1000..65,535 and second words below 2,100,000,000. Two second words
    // are divisors of the header layout.
    constexpr uint32_t kLimit = 2100000000u;
    for (uint32_t v : d.first_params)
        if (v >= kLimit) return false;
    for (uint32_t v : d.second_params)
        if (v >= kLimit) return false;
    return d.second_params[1] != 0 && d.second_params[2] != 0;
}

}  // namespace filecipher

FileCipher::Engine::Engine() {
    constexpr size_t kWords = size_t{kWalkerSpan} * sizeof(uint32_t), kModular = 32768 * sizeof(int32_t);
    schedule_.Reset(kWords + 3 * kModular + kScheduleScratch);
    master_words_ = schedule_.as<uint32_t>();
    modular_table_ = reinterpret_cast<int32_t*>(schedule_.as<uint8_t>() + kWords);
    modular_steps_ = reinterpret_cast<uint32_t*>(schedule_.as<uint8_t>() + kWords + kModular);
    shuffle_rounds_ = reinterpret_cast<uint32_t*>(schedule_.as<uint8_t>() + kWords + 2 * kModular);
    scratch_ = schedule_.as<uint8_t>() + kWords + 3 * kModular;
    walker_.counter = -1;
}

void FileCipher::Engine::TakeKeyState(std::vector<std::unique_ptr<zarnith::Region>>& out) {
    // What may fail (out of memory) comes first, before anything is changed.
    auto perms = std::make_unique<zarnith::Region>(), inverses = std::make_unique<zarnith::Region>();
    out.reserve(out.size() + 2);
    perms->Swap(bit_perms_);
    inverses->Swap(bit_perms_inv_);
    out.push_back(std::move(perms));
    out.push_back(std::move(inverses));
    // Nothing is drawn in the regions the next operation maps.
    std::fill(bit_ready_.begin(), bit_ready_.end(), uint8_t{0});
    std::fill(inverse_ready_.begin(), inverse_ready_.end(), uint8_t{0});
    // Of the schedule's region the walker words and the keyed generator's table stay; its step tables
    // and the scratch (the key table's pool of bits) go, and the key table's draw starts over when a
    // file next reads it: the same bytes.
    const auto from =
        static_cast<size_t>(reinterpret_cast<uint8_t*>(modular_steps_) - schedule_.as<uint8_t>());
    schedule_.Discard(from, schedule_.size());
    scratch_used_ = 0;
    key_bytes_ = 0;
    ForgetShuffleTables();
    shuffles_under_table_ = 0;
}

namespace {

template <typename T>
void WipeVector(std::vector<T>& v) noexcept {
    platform::SecureWipe(v.data(), v.size() * sizeof(T));
}

}  // namespace

FileCipher::Engine::~Engine() {
    // No release may take anything from it any more.
    zarnith::ForgetCipher(this);
    // Only the permutations ever drawn hold anything; the rest of their regions is still clear.
    if (bit_perms_.size()) {
        for (size_t t = 0; t < bit_ready_.size(); ++t)
            if (bit_ready_[t])
                platform::SecureWipe(bit_perms_.as<int16_t>() + t * 4096, 4096 * sizeof(int16_t));
        bit_perms_.MarkCleared();
    }
    if (bit_perms_inv_.size()) {
        for (size_t t = 0; t < inverse_ready_.size(); ++t)
            if (inverse_ready_[t])
                platform::SecureWipe(bit_perms_inv_.as<int16_t>() + t * 4096, 4096 * sizeof(int16_t));
        bit_perms_inv_.MarkCleared();
    }
    // The key tables, the keystreams, the walker states and the header image wipe themselves; the
    // DNA copies are wiped here. Of the schedule's region only what was written is cleared: an object
    // per small file is destroyed for each file, and clearing the whole region (the pages a former
    // owner left in place too) would cost more than its key work.
    platform::SecureWipeObject(dna_);
    platform::SecureWipeObject(source_dna_);
    modular_seed_ = 0;
    platform::SecureWipe(master_words_, size_t{kWalkerSpan} * sizeof(uint32_t));
    platform::SecureWipe(modular_table_, 32768 * sizeof(int32_t));
    platform::SecureWipe(modular_steps_, 32768 * sizeof(uint32_t));
    platform::SecureWipe(shuffle_rounds_, 32768 * sizeof(uint32_t));
    platform::SecureWipe(scratch_, scratch_used_);
    schedule_.MarkCleared();
    tail_seed_ = 0;
}

void FileCipher::Engine::FillRandom(std::span<uint8_t> out) {
    if (random_) return random_(out);
    if (out.size() > sizeof random_pool_ / 4) return platform::RandomBytes(out);
    size_t done = 0;
    while (done < out.size()) {
        if (random_used_ == sizeof random_pool_) {
            platform::RandomBytes(random_pool_);
            random_used_ = 0;
        }
        const size_t k = std::min(out.size() - done, sizeof random_pool_ - random_used_);
        std::memcpy(out.data() + done, random_pool_.data() + random_used_, k);
        // Bytes handed out do not stay behind.
        platform::SecureWipe(random_pool_.data() + random_used_, k);
        random_used_ += k;
        done += k;
    }
}

void FileCipher::Engine::SetPassword(const char* password) {
    platform::SecureWipe(password_.data(), sizeof password_);
    if (!password) return;
    for (int i = 0; i < 7 && password[i]; ++i) password_[i] = password[i];
    MixPassword();
}

void FileCipher::Engine::SetKey(const char* password, int32_t* numbers, const DNA* dna) {
    // No idle release comes while the key's tables are made: it takes part of them.
    const zarnith::OperationScope busy;
    keyed_ = false;
    key_failed_ = false;
    key_ready_ = false;
    tables_ready_ = false;
    tables_deferred_ = false;
    DigestDna(dna, digest_.data());
    numbers_ = numbers;
    dna_ = *dna;
    ForgetShuffleTables();
    for (int i = 0; i < 10; ++i) numbers_[i] = filecipher::NormaliseNumber(numbers_[i]);
    dna_ok_ = filecipher::DnaUsable(dna_);
    keyed_ = true;
    if (!dna_ok_) return;  // EncryptFile reports it
    try {
        SetPassword(password);
        const int32_t* n = numbers_;
        params_[0] = n[1], params_[1] = n[8], params_[2] = n[2], params_[3] = n[5], params_[4] = n[0];
        BuildTables();
        params_[0] = n[3], params_[1] = n[9], params_[2] = n[4], params_[3] = n[6], params_[4] = n[7];
        StartLayer();
        BuildModularTable();
        // A decryption under the same key and outer numbers finds all of it made.
        RememberKeySource(password, dna);
        key_ready_ = true;
        params_[0] = n[1], params_[1] = n[8], params_[2] = n[2], params_[3] = n[5], params_[4] = n[0];
        std::copy_n(params_.data(), 5, tables_params_.data());
        params_[0] = n[3], params_[1] = n[9], params_[2] = n[4], params_[3] = n[6], params_[4] = n[7];
        tables_ready_ = true;
    } catch (...) {
        // Out of memory: SetKey has no result, so the next encryption reports it.
        key_failed_ = true;
    }
}

void FileCipher::Engine::DigestDna(const DNA* dna, uint8_t d[129]) {
    const uint8_t* k = dna->key_bytes;
    std::memset(d, 0, 129);
    // Byte j of the first hundred sums the key bytes at j, j + 100, ...; the three sums below weigh
    // byte i by 1, by i + 37, and (read backwards) by 24,999 - i + 17, all from two sums of the key.
    for (int b = 0; b < 25000; b += 100)
        for (int j = 0; j < 100; ++j) d[j] = static_cast<uint8_t>(d[j] + k[b + j]);
    uint64_t plain = 0, weighted = 0;
    for (int i = 0; i < 25000; ++i) {
        plain += k[i];
        weighted += uint64_t{k[i]} * uint64_t(i);
    }
    const uint64_t s64 = 25016 * plain - weighted;
    const auto s37 = static_cast<uint32_t>(weighted + 37 * plain);
    const auto sum = static_cast<uint32_t>(plain);
    uint32_t s2 = 0;
    for (int j = 0; j < 4; ++j) s2 += dna->second_params[j] % 317347453u;
    const uint32_t s1 = static_cast<uint32_t>(FirstParamsSum(*dna));
    for (int b = 0; b < 8; ++b) d[100 + b] = static_cast<uint8_t>(s64 >> (8 * b));
    for (int b = 0; b < 4; ++b) {
        d[108 + b] = static_cast<uint8_t>(s37 >> (8 * b));
        d[116 + b] = static_cast<uint8_t>(sum >> (8 * b));
        d[120 + b] = static_cast<uint8_t>(s2 >> (8 * b));
        d[124 + b] = static_cast<uint8_t>(s1 >> (8 * b));
    }
}

void FileCipher::Engine::MixPassword() {
    ForgetNumberBlockMasks();  // they depend on the key bytes changed here
    ForgetShuffleTables();
    int32_t c[6];
    for (int i = 0; i < 6; ++i) c[i] = static_cast<int8_t>(password_[i]);
    int32_t a[13];
    a[0] = (c[0] + 11) * (c[2] + 17);
    a[1] = (c[1] + 19) * (c[3] + 7);
    a[2] = (c[4] + 13) * (c[3] + 11);
    a[3] = (c[5] + 9) * (c[0] + 3);
    a[4] = (c[0] + 9) * (c[3] + 27);
    a[5] = (c[1] + 11) * (c[4] + 37);
    a[6] = (c[2] + 3) * (c[3] + 41);
    a[7] = (c[5] + 19) * (c[2] + 13);
    a[8] = a[0];
    a[9] = a[1];
    a[10] = (c[1] + 13) * (c[5] + 21);
    a[11] = (c[5] + 9) * (c[3] + 23);
    a[12] = 12;
    uint8_t* k = dna_.key_bytes;
    for (int n = 0; n < 25000; ++n) {
        const int32_t aj = a[n % 13];
        // A remainder of 256 stored in a byte is the sum's low byte, negative sums included.
        uint8_t v = static_cast<uint8_t>(k[n] + aj);
        if (v == 0) v = static_cast<uint8_t>(aj);
        k[n] = v;
    }
}

void FileCipher::Engine::BuildTables() {
    tables_ready_ = false;
    tables_deferred_ = false;
    ForgetKeptPermutations();  // drawn from the tables made here before
    BuildWalkers();
    StartAccumulator();
    PlaceWalkers(walker_.acc);
    walker_.counter = -1;
    // The rest is drawn from here under these numbers, whatever the walkers and params_ do meanwhile.
    tables_start_ = walker_;
    std::copy_n(params_.data(), 5, bit_params_.data());
    // Permutations of an earlier key are stale (1); only those ever written (not 0) are cleared later.
    bit_ready_.resize(1024, 0);
    for (auto& r : bit_ready_) r = r ? 1 : 0;
    inverse_ready_.resize(1024, 0);
    for (auto& r : inverse_ready_) r = r ? 1 : 0;
    tables_deferred_ = true;
}

void FileCipher::Engine::FinishTables(int32_t bytes) {
    if (tables_deferred_) {
        key_bytes_ = 0;
        BuildDerivedTables();
        tables_deferred_ = false;
    }
    if (key_bytes_ < bytes) BuildKeyTable(bytes);
}

uint8_t FileCipher::Engine::TextKey() {
    const auto a = static_cast<int32_t>(ModU(row_params_[9], uint32_t{kKeyTableBytes}));
    const auto b = static_cast<int32_t>(ModU(row_params_[11], uint32_t{kKeyTableBytes}));
    FinishTables(std::max(a, b) + 1);
    return key_table_[a] ^ key_table_[b];
}

void FileCipher::Engine::StartLayer() {
    StartAccumulator();
    PlaceWalkers(walker_.acc);
    walker_.counter = -1;
    BuildBlockOrder();
}

void FileCipher::Engine::BuildWalkers() {
    walker_inc_ = 0;
    int32_t s = 0;
    for (int i = 0; i < 3; ++i) s = Add(s, Mod(params_[i], 111));
    BuildRows(Mod(s, 11) + 3);
    RowOffsets(row_params_[0]);
    BuildWalkerTables();
    walker_inc_ = Mod(FirstParamsSum(dna_), 37894) + 47331;
}

void FileCipher::Engine::BuildRows(int32_t o) {
    const uint8_t* k = dna_.key_bytes;
    uint8_t* rows = Scratch(50000);
    // o is 3..13 for params of 0 or more; a negative one is folded into range rather than read outside the
    // key.
    if (o < 0) o = -o;
    int32_t dsum = 0, ksum = 0;
    for (int i = 0; i < 128; ++i) dsum += digest_[i];
    for (int i = 0; i < 25000; ++i) ksum += k[i];
    int32_t h[25];
    for (int i = 0; i < 25; ++i) {
        const int32_t x = k[o + i] + k[o + 17 + i];
        h[i] = k[x] + 7 * x + dsum + ksum;
    }
    int32_t w[25];
    for (int p = 0; p < 5; ++p)
        for (int q = 0; q < 5; ++q) {
            const int n = 5 * p + q;
            const int32_t fq = static_cast<int32_t>(dna_.first_params[q] / 31u);
            w[n] = Add(Mul(Div(params_[p], 37), fq), h[n]);
        }
    for (int t = 0; t < 25; ++t)
        for (int u = 0; u < 1000; ++u) {
            const int n = 1000 * t + u;
            rows[size_t(t) * 2000 + u] = static_cast<uint8_t>(k[n] + static_cast<uint32_t>(w[t]));
            rows[size_t(t) * 2000 + 1000 + u] =
                static_cast<uint8_t>(k[24999 - n] + static_cast<uint32_t>(w[24 - t]));
        }
    // A zero byte takes the place's number in a count of 1..24 that runs through all the rows.
    size_t b = 0;
    for (; b + 24 <= 50000; b += 24)
        for (size_t u = 0; u < 24; ++u) rows[b + u] = rows[b + u] ? rows[b + u] : static_cast<uint8_t>(u + 1);
    for (size_t u = 0; b + u < 50000; ++u)
        if (rows[b + u] == 0) rows[b + u] = static_cast<uint8_t>(u + 1);
    for (int n = 0; n < 25; ++n) row_params_[n] = static_cast<int32_t>(AbsU(w[n]));
}

void FileCipher::Engine::RowOffsets(int32_t w) {
    for (int p = 0; p < 5; ++p)
        for (int q = 0; q < 5; ++q) {
            const int32_t v = Add(Add(Div(params_[p], 37), Div(Fp(dna_, q), 41)), w);
            row_offset_[5 * p + q] = static_cast<int32_t>(AbsU(v) % 1000u) + 17;
        }
}

void FileCipher::Engine::BuildWalkerTables() {
    // The rows of BuildRows, each rotated left by its offset, as 50,000 bytes.
    auto* rotated = reinterpret_cast<uint8_t*>(master_words_);
    const uint8_t* rows = scratch_;
    for (int t = 0; t < 25; ++t) {
        const uint8_t* row = rows + size_t(t) * 2000;
        uint8_t* to = rotated + size_t(t) * 2000;
        const int off = row_offset_[t] % 2000;
        std::memcpy(to, row + off, static_cast<size_t>(2000 - off));
        std::memcpy(to + 2000 - off, row, static_cast<size_t>(off));
    }
    // Those bytes read as little-endian words (12,500 of them), repeated four times.
    static_assert(std::endian::native == std::endian::little);
    for (int r = 1; r < 4; ++r) std::memcpy(master_words_ + r * 12500, master_words_, 50000);
    // Walker table n is the master words rotated left by 11 x row_offset[n] words; it is read
    // through that shift instead of being copied.
    for (int n = 0; n < 25; ++n) table_shift_[n] = static_cast<uint32_t>(11 * row_offset_[n]) % kWalkerSpan;
}

void FileCipher::Engine::StartAccumulator() {
    walker_.param_index = 0;
    int32_t s = 0;
    for (int i = 0; i < 5; ++i) s = Add(s, params_[i]);
    walker_.acc = Add(Mod(s, 42371), static_cast<int32_t>(dna_.first_params[0] % 42371u));
}

void FileCipher::Engine::PlaceWalkers(int32_t a) {
    PlaceWalkersIn(walker_, a, params_.data());
}

void FileCipher::Engine::PlaceWalkersIn(WalkerState& s, int32_t a, const int32_t* params) const {
    const int32_t v = Add(a, static_cast<int32_t>(ModU(row_params_[s.param_index], 2371)));
    s.param_index = s.param_index == 13 ? 0 : s.param_index + 1;
    for (int p = 0; p < 5; ++p)
        for (int q = 0; q < 5; ++q) {
            const int n = 5 * p + q;
            const int32_t x = Add(Add(params[p], v), 10 * row_offset_[n]);
            s.pos[n] = AbsSmall(Mod(x, 49975)) + 23;
        }
    int32_t c = 23;
    for (int p = 0; p < 5; ++p)
        for (int q = 0; q < 5; ++q) {
            const int n = 5 * p + q;
            int32_t step =
                static_cast<int32_t>(ModU(Add(Add(Add(params[p], row_params_[5 + q]), c), v), 3)) + 1;
            if (Mod(Add(Add(params[p], c), v), 100) > 49) step = -step;
            s.step[n] = step;
            c += 1773;
        }
}

void FileCipher::Engine::ReplaceWalkers() {
    walker_.acc = Add(walker_.acc, walker_inc_);
    PlaceWalkers(walker_.acc);
}

void FileCipher::Engine::AdvanceWalkers() {
    AdvanceWalkersIn(walker_, params_.data());
}

void FileCipher::Engine::AdvanceWalkersIn(WalkerState& s, const int32_t* params) const {
    for (int n = 0; n < 25; ++n) {
        s.pos[n] += s.step[n];
        if (s.pos[n] > 49999) {
            s.pos[n] -= 49999;
            s.acc = Add(s.acc, walker_inc_);
            PlaceWalkersIn(s, s.acc, params);
        } else if (s.pos[n] < 0) {
            s.pos[n] += 49999;
        }
    }
}

uint32_t FileCipher::Engine::WalkerWord() {
    return WalkerWordIn(walker_, params_.data());
}

uint32_t FileCipher::Engine::WalkerWordIn(WalkerState& s, const int32_t* params) const {
    ++s.counter;
    uint32_t i;
    if (s.counter <= 98) {
        const ScheduleEntry e = kDrawSchedule[s.counter];
        i = static_cast<uint32_t>(s.pos[e.walker]) + table_shift_[e.table];
    } else {
        s.counter = -1;
        AdvanceWalkersIn(s, params);
        i = static_cast<uint32_t>(s.pos[0]) + table_shift_[0];
    }
    if (i >= kWalkerSpan) i -= kWalkerSpan;
    return master_words_[i];
}

void FileCipher::Engine::SkipWords(WalkerState& s, int64_t count, const int32_t* params) const {
    // Only every hundredth word moves the walkers; the words in between change nothing but the counter.
    int64_t moves = 0;
    const int64_t toMove = 99 - s.counter;
    if (count < toMove) {
        s.counter = static_cast<int32_t>(s.counter + count);
        return;
    }
    count -= toMove;
    moves = 1 + count / 100;
    s.counter = static_cast<int32_t>(count % 100) - 1;
    // Between two re-placements every walker moves on a fixed line, so runs of moves are taken at once.
    while (moves > 0) {
        int64_t free = moves;
        for (int n = 0; n < 25; ++n) {
            const int32_t p = s.pos[n], st = s.step[n];
            if (p < 0 || p > 49999 || (st < 0 && p > 49998)) {
                free = 0;
                break;
            }
            // Moves before the one that carries this walker past the top.
            if (st > 0 && p + free * st > 49999) free = (49999 - p) / st;
        }
        for (int n = 0; n < 25 && free > 0; ++n) {
            int64_t p = s.pos[n] + free * s.step[n];
            if (p < 0) {
                p %= 49999;
                if (p < 0) p += 49999;
            }
            s.pos[n] = static_cast<int32_t>(p);
        }
        moves -= free;
        if (moves > 0) {
            AdvanceWalkersIn(s, params);
            --moves;
        }
    }
}

void FileCipher::Engine::WalkerWords(WalkerState& s, const int32_t* params, uint32_t* out,
                                     int32_t count) const {
    const uint32_t* words = master_words_;
    while (count > 0) {
        if (s.counter >= 98) {
            // This word moves the walkers.
            *out++ = WalkerWordIn(s, params);
            --count;
            continue;
        }
        // Up to the next move the walkers stand still: the words come from a few fixed places.
        alignas(64) uint32_t at[32]{};
        for (int p = 0; p < kDrawPlaces.count; ++p) {
            uint32_t i =
                static_cast<uint32_t>(s.pos[kDrawPlaces.walker[p]]) + table_shift_[kDrawPlaces.table[p]];
            if (i >= kWalkerSpan) i -= kWalkerSpan;
            at[p] = words[i];
        }
        const int32_t k = std::min(count, 98 - s.counter);
        const uint8_t* place = kDrawPlaces.of + (s.counter + 1);
        PickWords(at, place, out, k);
        s.counter += k;
        out += k;
        count -= k;
    }
}

uint32_t FileCipher::Engine::WalkerDraw(uint32_t n) {
    return WalkerWord() % n;
}

namespace {

// Draws from..to - 1 of the key table's shuffle (from a multiple of 8): each takes the bit in pool
// slot r, which becomes the table's next bit, and puts the pool's last one in its place.
void ShuffleBits(uint8_t* __restrict pool, const uint32_t* __restrict draws, uint8_t* __restrict table,
                 int32_t from, int32_t to, int32_t n) {
    for (int32_t i = from; i < to; i += 8) {
        uint32_t byte = 0;
        for (int32_t k = 0; k < 8; ++k) {
            const uint32_t r = draws[i + k - from];
            byte = byte << 1 | pool[r];
            pool[r] = pool[n - 1 - (i + k)];
        }
        table[i >> 3] = static_cast<uint8_t>(byte);
    }
}

}  // namespace

void FileCipher::Engine::BuildKeyTable(int32_t bytes) {
    // The key table is 20,000 bytes of the walker table, their bits permuted by a walker permutation
    // of 160,000 drawn from BitStart(1024): bit i is the bit at perm[i]. The shuffle that draws the
    // permutation moves the bits themselves instead of their indices; byte i of the table is known
    // once its eight draws are made, so the draws stop at the bytes asked for.
    constexpr auto kBits = static_cast<int32_t>(kKeyPoolBits);
    static_assert(kKeyPoolBits == 8 * kKeyTableBytes && kDrawRun % 8 == 0);
    static_assert(kKeyPoolAt + kKeyPoolBits <= kScheduleScratch);
    uint8_t* pool = scratch_ + kKeyPoolAt;
    scratch_used_ = std::max(scratch_used_, kKeyPoolAt + kKeyPoolBits);
    if (key_bytes_ == 0) {
        platform::SecureArray<uint8_t, kKeyTableBytes> head;
        for (uint32_t i = 0; i < kKeyTableBytes; ++i) {
            uint32_t j = i + table_shift_[8];
            if (j >= kWalkerSpan) j -= kWalkerSpan;
            head[i] = static_cast<uint8_t>(master_words_[j]);
        }
        UnpackBits(head.data(), pool, kKeyTableBytes);
        key_walk_ = BitStart(1024);
        key_walk_.counter = 0;
    }
    // Whole runs of draws: a file that reads a little more later costs one more run, not a restart.
    const int32_t want = std::min(kBits, (8 * bytes + kDrawRun - 1) / kDrawRun * kDrawRun);
    alignas(64) platform::SecureArray<uint32_t, kDrawRun> draws;
    int32_t b = 8 * key_bytes_;
    for (; b < want; b += kDrawRun) {
        const int32_t k = std::min(kDrawRun, kBits - b);
        DrawRun(key_walk_, bit_params_.data(), draws.data(), b, k, kBits);
        ShuffleBits(pool, draws.data(), key_table_.data(), b, b + k, kBits);
    }
    // XorKeyTable's pad: byte i of a chunk takes K[j] ^ K[j + 1], complemented when j + 1 is a
    // multiple of 3, with j = i mod 19,999.
    const int32_t done = b / 8;
    for (int32_t j = std::max(key_bytes_ - 1, 0); j < std::min(done - 1, kKeyTableBytes - 1); ++j)
        xor_pad_[j] = static_cast<uint8_t>(key_table_[j] ^ key_table_[j + 1] ^ ((j + 1) % 3 == 0 ? 0xFF : 0));
    key_bytes_ = done;
}

void FileCipher::Engine::BuildDerivedTables() {
    // A chunk's partial last block flips the bits that the keyed generator picks from W[15], drawn
    // as far as the chunks need them (TailFlip).
    std::memset(tail_flip_.data(), 0, sizeof tail_flip_);
    SeedModular(ModU(row_params_[15], 32768));
    tail_seed_ = modular_seed_;
    tail_done_ = 0;
}

const uint8_t* FileCipher::Engine::TailFlip(int64_t r) {
    if (r <= tail_done_) return tail_flip_.data();
    // The generator carries on where the last call left it; its other users seed it afresh.
    const int32_t seed = modular_seed_;
    modular_seed_ = tail_seed_;
    for (int64_t e = 8 * tail_done_; e < 8 * std::min<int64_t>(r, 499); ++e)
        if (NextModular() % 32768 <= 16384) tail_flip_[e / 8] |= static_cast<uint8_t>(0x80 >> (e % 8));
    tail_seed_ = modular_seed_;
    modular_seed_ = seed;
    tail_done_ = r;
    return tail_flip_.data();
}

void FileCipher::Engine::ParallelFor(int64_t n, int64_t grain,
                                     const std::function<void(int64_t, int64_t)>& fn) const {
    // A loop too short to share runs here without asking for the workers: a small file's operation
    // never starts them.
    const int64_t most = n / std::max<int64_t>(grain, 1);
    const unsigned t = most <= 1 ? 1 : threads_ ? threads_ : platform::WorkerCount();
    const int64_t parts = std::min<int64_t>(t, most);
    if (parts <= 1) {
        fn(0, n);
        return;
    }
    // Four ranges a thread: a worker that shares its core with another thread for a while would
    // otherwise hold the whole loop up.
    platform::ParallelRanges(n, 4 * parts, fn);
}
