// The file cipher's keyed generator (a permutation of 0..32,767 built from the key bytes), the two
// shuffles and the keyed mask bytes built on it, and the one-entry-per-bit routines.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "cipher/internal/ZarnithstaticEngine.h"
#include "cipher/internal/ZarnithstaticMath.h"
#include "platform/SecureWipe.h"

using namespace zmath;

void FileCipher::Engine::BuildModularTable() {
    ForgetNumberBlockMasks();
    const uint8_t* k = dna_.key_bytes;
    platform::SecureArray<int32_t, 1639> keySums;
    for (int i = 0; i < 1639; ++i) {
        int32_t s = 0;
        for (int j = 0; j < 10; ++j) s += k[10 * i + j];
        keySums[i] = s;
    }
    // Value v (of the 32,768 the shuffle takes) comes from key sum v / 20, first word v / 4 % 5,
    // second word v % 4 and key byte v mod 25,000 (and 25,000 is a multiple of 20).
    auto* values = reinterpret_cast<uint32_t*>(Scratch(2 * 32768 * sizeof(uint32_t)));
    uint32_t* draws = values + 32768;
    uint32_t add[20], times[20];
    for (int m = 0; m < 20; ++m) {
        add[m] = dna_.first_params[m / 4];
        times[m] = dna_.second_params[m % 4] + 1;
    }
    for (int i = 0; 20 * i < 32768; ++i) {
        const int v = 20 * i, count = std::min(20, 32768 - v);
        const uint8_t* kc = k + (v < 25000 ? v : v - 25000);
        const auto sum = static_cast<uint32_t>(keySums[i]);
        for (int m = 0; m < count; ++m) values[v + m] = (sum + add[m] + times[m] * kc[m]) % 139371u;
    }
    DrawRemainders(values, draws, 32767, 32768);
    draws[32767] = 0;
    // The values are spent: their room holds the pool.
    auto* pool = reinterpret_cast<int32_t*>(values);
    for (int i = 0; i < 32768; ++i) pool[i] = i;
    for (int i = 0; i < 32768; ++i) {
        const uint32_t j = draws[i];
        modular_table_[i] = pool[j];
        pool[j] = pool[32767 - i];
    }
    ForgetShuffleTables();
    shuffles_under_table_ = 0;
}

void FileCipher::Engine::BuildShuffleRounds() {
    // Seed s gives v = T[s] and moves on to (v + k[v mod 1371] + v mod 1371 + s mod 1741 + k[s mod 1741])
    // mod 32,768: every term is a small non-negative number, so no sign is ever taken.
    const uint8_t* k = dna_.key_bytes;
    for (uint32_t s = 0; s < 32768; ++s) {
        const auto v = static_cast<uint32_t>(modular_table_[s]);
        const uint32_t a = v % 1371, b = s % 1741;
        const uint32_t next = (v + k[a] + a + b + k[b]) % 32768;
        modular_steps_[s] = v | next << 16;
    }
    modular_steps_ready_ = true;
    const uint32_t* step = modular_steps_;
    for (uint32_t y = 0; y < 32768; ++y) {
        const uint32_t s2 = step[y] & 0xFFFF;  // the seed the reseed at y gives
        const uint32_t s3 = step[s2] >> 16;
        const uint32_t s4 = step[s3] >> 16;
        shuffle_rounds_[y] = (step[s3] & 0xFFFF) | (step[s4] & 0xFFFF) << 16;
    }
    shuffle_rounds_ready_ = true;
}

void FileCipher::Engine::SeedModular(uint32_t x) {
    modular_seed_ = modular_table_[x % 32768u];
}

int32_t FileCipher::Engine::NextModular() {
    // The seed always holds a table value (0..32,767), so every index below stays in range.
    if (modular_steps_ready_) {
        const uint32_t step = modular_steps_[static_cast<uint32_t>(modular_seed_) % 32768u];
        modular_seed_ = static_cast<int32_t>(step >> 16);
        return static_cast<int32_t>(step & 0xFFFF);
    }
    const int32_t v = modular_table_[static_cast<uint32_t>(modular_seed_) % 32768u];
    const int32_t a = v % 1371;
    const int32_t b = AbsSmall(modular_seed_) % 1741;
    const uint8_t* k = dna_.key_bytes;
    modular_seed_ = AbsSmall((v + k[a] + a + b + k[b]) % 32768);
    return v;
}

namespace {

// The first m draws of a shuffle of n from a pool that is the caller's, 0, 1, 2, ... on entry and again
// on return: a header's 160 draws from 8,000 touch a few hundred of its entries, which are all that is
// put back.
class ShufflePool {
  public:
    ShufflePool(std::vector<int32_t>& pool, int32_t n, int32_t m) : pool_(pool), n_(n), whole_(m >= n - 1) {
        for (auto i = static_cast<int32_t>(pool_.size()); i < n; ++i) pool_.push_back(i);
        if (!whole_) touched_.reserve(2 * static_cast<size_t>(std::max(m, 0)));
    }
    ShufflePool(const ShufflePool&) = delete;
    ShufflePool& operator=(const ShufflePool&) = delete;
    ~ShufflePool() {
        if (whole_)
            for (int32_t i = 0; i < n_; ++i) pool_[i] = i;
        else
            for (const int32_t i : touched_) pool_[i] = i;
    }
    // The entry at slot, which the last one still in the pool then replaces.
    int32_t Take(int32_t slot, int32_t last) {
        const int32_t v = pool_[slot];
        pool_[slot] = pool_[last];
        if (!whole_) touched_.insert(touched_.end(), {slot, last});
        return v;
    }
    int32_t First() const { return pool_[0]; }

  private:
    std::vector<int32_t>& pool_;
    const int32_t n_;
    const bool whole_;
    std::vector<int32_t> touched_;
};

// Entry i of the shuffle depends only on the draws before it, so a prefix stops drawing early.
template <typename Next, typename Seed>
void ShuffleFirst(int32_t* out, int32_t n, int32_t m, int32_t a, int32_t seed, Next next, Seed reseed,
                  std::vector<int32_t>& pool) {
    ShufflePool drawn(pool, n, m);
    int32_t last = n - 1;
    int32_t acc = a;
    reseed(static_cast<uint32_t>(seed));
    for (int32_t i = 0; i + 1 < n && i < m; ++i) {
        const int32_t x = static_cast<int32_t>(AbsU(Add(next() % 32768, Mul(3, acc))));
        reseed(static_cast<uint32_t>(x) % 32768u);
        const int32_t g = last / 32768;
        const int32_t c = next() % (g + 1);
        const int32_t base = 32768 * c;
        const int32_t len = last - base + 1;
        const int32_t r = next() % len;
        acc = Mod(Add(acc, r), 32767);
        out[i] = drawn.Take(base + r, last);
        --last;
    }
    if (n > 0 && m >= n) out[n - 1] = drawn.First();
}

}  // namespace

void FileCipher::Engine::ShuffleByRounds(int32_t* out, int32_t n, int32_t m, int32_t a, int32_t seed) {
    // ShuffleFirst for n <= 32,768, where every round draws its slot from the first 32,768: a round
    // takes the value of its first step (carried from the round before), reseeds at y, steps once for
    // the slot's group (always 0) and once for the slot; shuffle_rounds_[y] holds what the last step
    // gives and what the next round's first step will read.
    ShufflePool drawn(shuffle_pool_, n, m);
    int32_t last = n - 1;
    int32_t acc = a;
    const uint32_t* step = modular_steps_;
    uint32_t seedNow = step[static_cast<uint32_t>(seed) % 32768u] & 0xFFFF;
    uint32_t first = step[seedNow] & 0xFFFF;
    for (int32_t i = 0; i + 1 < n && i < m; ++i) {
        const uint32_t y = AbsU(Add(static_cast<int32_t>(first), Mul(3, acc))) % 32768u;
        const uint32_t round = shuffle_rounds_[y];
        const int32_t r = static_cast<int32_t>(round & 0xFFFF) % (last + 1);
        first = round >> 16;
        acc = Mod(Add(acc, r), 32767);
        out[i] = drawn.Take(r, last);
        --last;
        // The generator is left where the round's last step left it.
        if (!(i + 2 < n && i + 1 < m)) seedNow = step[step[step[y] & 0xFFFF] >> 16] >> 16;
    }
    modular_seed_ = static_cast<int32_t>(seedNow);
    if (n > 0 && m >= n) out[n - 1] = drawn.First();
}

void FileCipher::Engine::ShuffleIndices(int32_t* out, int32_t n, int32_t a, int32_t seed) {
    ShufflePrefix(out, n, n, a, seed);
}

void FileCipher::Engine::ShufflePrefix(int32_t* out, int32_t n, int32_t m, int32_t a, int32_t seed) {
    if (n <= 32768 && !shuffle_rounds_ready_ && ++shuffles_under_table_ >= kShufflesBeforeRounds)
        BuildShuffleRounds();
    if (n <= 32768 && shuffle_rounds_ready_) return ShuffleByRounds(out, n, std::min(m, n), a, seed);
    ShuffleFirst(
        out, n, std::min(m, n), a, seed, [this] { return NextModular(); },
        [this](uint32_t x) { SeedModular(x); }, shuffle_pool_);
}

void FileCipher::Engine::MaskBytesKeyed(uint32_t seed, int n) {
    SeedModular(seed);
    for (int i = 0; i < n; ++i) mask_bytes_[i] = static_cast<uint8_t>(NextModular() % 256);
    for (int i = 0; i < n; ++i) {
        const int r = NextModular() % 8;
        mask_bytes_[i] ^= static_cast<uint8_t>((1u << (r + 1)) - 1);
    }
}

const uint8_t* FileCipher::Engine::NumberBlockMask(uint32_t key) {
    NumberMask* oldest = number_masks_.data();
    for (auto& m : number_masks_) {
        if (m.valid && m.key == key) {
            m.used = ++number_mask_clock_;
            return m.bytes;
        }
        if (!m.valid || (oldest->valid && m.used < oldest->used)) oldest = &m;
    }
    NumberMask& m = *oldest;
    MaskBytesKeyed(key, 125);
    std::memcpy(m.bytes, mask_bytes_.data(), sizeof m.bytes);
    m.key = key;
    m.valid = true;
    m.used = ++number_mask_clock_;
    return m.bytes;
}

void FileCipher::Engine::ForgetNumberBlockMasks() {
    platform::SecureWipe(number_masks_.data(), sizeof number_masks_);
    number_mask_clock_ = 0;
}

void FileCipher::Engine::UnpackBits(const uint8_t* src, uint8_t* dst, size_t n) {
    for (size_t i = 0; i < n; ++i)
        for (int b = 0; b < 8; ++b) dst[8 * i + b] = (src[i] >> (7 - b)) & 1;
}

void FileCipher::Engine::PackBits(const uint8_t* src, uint8_t* dst, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        uint8_t v = 0;
        for (int b = 0; b < 8; ++b) v = static_cast<uint8_t>((v << 1) | (src[8 * i + b] & 1));
        dst[i] = v;
    }
}

uint32_t FileCipher::Engine::BitsToWord(const int32_t* entries) {
    uint32_t w = 0;
    for (int j = 0; j < 32; ++j) w |= static_cast<uint32_t>(entries[j] & 1) << j;
    return w;
}
