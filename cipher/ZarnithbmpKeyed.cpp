#include "cipher/internal/ZarnithbmpKeyed.h"

#include <algorithm>
#include <cstring>

namespace zarnithbmp {

namespace {

constexpr int kLayers = 5;
constexpr int kRows = 10;
constexpr int kCols = 20;
using Cube = int32_t[kLayers][kRows][kCols];

int HoleRow(const Cube& cube, int col) {
    for (int r = 0; r < kRows; ++r) {
        bool empty = true;
        for (int p = 0; p < kLayers && empty; ++p) empty = cube[p][r][col] == 0;
        if (empty) return r;
    }
    return -1;
}

// The table of the thread's last picture, wiped, for its next one: fresh pages cost more than
// building the table in them.
std::vector<int32_t>& SpareTable() {
    thread_local std::vector<int32_t> spare;
    return spare;
}

}  // namespace

void NormaliseNumbers(int32_t numbers[10]) {
    for (int i = 0; i < 10; ++i) {
        int32_t v = numbers[i];
        while (v > 1547483646) v -= 4756874;
        numbers[i] = static_cast<int32_t>(zmath::AbsU(v));
    }
}

void MixPassword(DNA& dna, const char* password) {
    int32_t p[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 6 && password[i] != '\0'; ++i) p[i] = static_cast<int8_t>(password[i]);
    const int32_t addend[13] = {
        (p[0] + 11) * (p[2] + 17),
        (p[1] + 19) * (p[3] + 7),
        (p[4] + 13) * (p[3] + 11),
        (p[5] + 9) * (p[0] + 3),
        (p[0] + 9) * (p[3] + 27),
        (p[1] + 11) * (p[4] + 37),
        (p[2] + 3) * (p[3] + 41),
        (p[5] + 19) * (p[2] + 13),
        (p[0] + 11) * (p[2] + 17),
        (p[1] + 19) * (p[3] + 7),
        (p[1] + 13) * (p[5] + 21),
        (p[5] + 9) * (p[3] + 23),
        12,
    };
    for (size_t i = 0; i < kDnaKeyBytes; ++i) {
        const int32_t add = addend[i % 13];
        // A remainder stored into a byte keeps the low eight bits whatever its sign.
        const auto mixed = static_cast<uint8_t>(static_cast<uint32_t>(dna.key_bytes[i] + add));
        dna.key_bytes[i] = mixed != 0 ? mixed : static_cast<uint8_t>(static_cast<uint32_t>(add));
    }
}

void UnpackBits(const uint8_t* in, uint8_t* bits, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const uint8_t b = in[i];
        for (int k = 0; k < 8; ++k) bits[8 * i + k] = static_cast<uint8_t>((b >> (7 - k)) & 1);
    }
}

void PackBits(const uint8_t* bits, uint8_t* out, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        uint8_t b = 0;
        for (int k = 0; k < 8; ++k) b = static_cast<uint8_t>((b << 1) | (bits[8 * i + k] & 1));
        out[i] = b;
    }
}

KeyedGenerator::KeyedGenerator(const DNA& dna) : dna_(dna), table_(std::move(SpareTable())) {
    // Entry n of the table is the number at place (value n) mod m of the m = 32,768 - n numbers not
    // taken yet, and the last of those moves into that place. The numbers not taken are kept at the
    // end of the table, last one first, so that each one taken lands at its own entry.
    table_.resize(kModularSize);
    int32_t* entries = table_.data();
    for (int32_t x = 0; x < kModularSize; ++x) entries[x] = kModularSize - 1 - x;
    // Value n is drawn from the sum of the n / 20-th ten key bytes, first parameter (n mod 20) / 4,
    // second parameter n mod 4 and key byte n.
    const uint8_t* kb = dna.key_bytes;
    uint32_t sum = 0;
    for (int32_t n = 0; n < kModularSize; ++n) {
        if (n % 20 == 0) {
            sum = 0;
            for (int t = 0; t < 10; ++t) sum += kb[10 * (n / 20) + t];
        }
        const uint32_t b = kb[static_cast<size_t>(n) % kDnaKeyBytes];
        const uint32_t value =
            (sum + dna.first_params[n % 20 / 4] + dna.second_params[n % 4] * b + b) % 139371u;
        const auto at =
            static_cast<int32_t>(kModularSize - 1 - value % static_cast<uint32_t>(kModularSize - n));
        const int32_t pick = entries[at];
        entries[at] = entries[n];
        entries[n] = pick;
    }
}

KeyedGenerator::~KeyedGenerator() {
    // The table is a permutation drawn from the key's bytes.
    platform::SecureWipe(table_.data(), table_.size() * sizeof(int32_t));
    if (SpareTable().empty()) SpareTable() = std::move(table_);
}

void KeyedGenerator::Seed(int64_t seed) {
    state_ = table_[UMod(seed, kModularSize)];
}

int32_t KeyedGenerator::Next() {
    const int32_t v = table_[state_];
    const int32_t r1 = v % 1371;
    const int32_t r2 = state_ % 1741;
    state_ = (v + dna_.key_bytes[r1] + r1 + r2 + dna_.key_bytes[r2]) % kModularSize;
    return v;
}

void KeyedGenerator::Shuffle(int32_t* out, int32_t n, int32_t a, int32_t seed) {
    Seed(seed);
    if (n <= 0) return;
    std::vector<int32_t> pool(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) pool[i] = i;
    int32_t last = n - 1;
    for (int32_t t = 0; t + 1 < n; ++t) {
        Seed(zmath::Add(Next() % kModularSize, Wrap(3 * static_cast<int64_t>(a))));
        const int32_t blk = Next() % (last / kModularSize + 1);
        const int32_t base = kModularSize * blk;
        const int32_t span = std::min(last - base + 1, kModularSize);
        const int32_t off = Next() % span;
        a = zmath::Add(a, off) % 32767;
        out[t] = pool[base + off];
        pool[base + off] = pool[last];
        --last;
    }
    out[n - 1] = pool[0];
}

void KeyedGenerator::Mask(int32_t seed, int n, uint8_t* mask) {
    Seed(seed);
    for (int i = 0; i < n; ++i) mask[i] = static_cast<uint8_t>(Next() % 256);
    for (int i = 0; i < n; ++i) {
        const int k = Next() % 8;
        mask[i] ^= static_cast<uint8_t>((2u << k) - 1);
    }
}

int32_t KeyedGenerator::BlockSeed(int32_t s) {
    int64_t seed = s;
    Seed(seed);
    int32_t v = 0;
    // The returned values over all seeds form a permutation, so at most two tries are needed.
    for (int tries = 0; tries < kModularSize && v == 0; ++tries) {
        v = Next() % kModularSize;
        seed += 11;
        Seed(seed);
    }
    return v;
}

int32_t KeyedGenerator::GapFromSeeds(int64_t s, int32_t m) {
    Seed(s);
    int32_t g = 0;
    for (int tries = 0; tries < kModularSize && g == 0; ++tries) {
        g = Next() % m;
        ++s;
        Seed(s);
    }
    return g;
}

void KeyedGenerator::Perforate(int64_t value, int32_t seed, const uint8_t filler[kBlockBytes],
                               uint8_t out[kBlockBytes]) {
    const uint32_t rotation = dna_.first_params[UMod(seed, 5)] % 7;

    int digits[17];
    int c = 0;
    {
        int tmp[17];
        int64_t v = value < 0 ? 0 : value;
        while (v > 0 && c < 17) {
            tmp[c++] = static_cast<int>(v % 10);
            v /= 10;
        }
        for (int i = 0; i < c; ++i) digits[i] = tmp[c - 1 - i];
    }

    Cube cube;
    int t = 0;
    for (int p = 0; p < kLayers; ++p)
        for (int r = 0; r < kRows; ++r)
            for (int col = 0; col < kCols; ++col, ++t)
                cube[p][r][col] = (filler[t >> 3] >> (7 - (t & 7))) & 1;
    for (int i = 0; i < c; ++i) cube[0][digits[i]][i + 2] = 5;
    for (int r = 0; r < kRows; ++r)
        for (int col = 1; col < kCols; ++col) {
            bool empty = true;
            for (int p = 0; p < kLayers && empty; ++p) empty = cube[p][r][col] == 0;
            if (empty) cube[0][r][col] = 1;
        }
    for (int r = 0; r < kRows; ++r)
        for (int col = 1; col <= 18; ++col)
            if (cube[0][r][col] == 5)
                for (int p = 0; p < kLayers; ++p) cube[p][r][col] = 0;
    for (int p : {1, 3})
        for (int r = 0; r < kRows; ++r) {
            const int32_t keep = cube[p][r][7];
            for (int col = kCols - 1; col >= 1; --col) cube[p][r][col] = cube[p][r][col - 1];
            cube[p][r][0] = keep;
        }

    uint8_t stored[kBlockBits];
    int j = 0;
    for (int r = 0; r < kRows; ++r)
        for (int col = 0; col < kCols; ++col)
            for (int p = 0; p < kLayers; ++p, ++j)
                stored[(j + rotation) % kBlockBits] = static_cast<uint8_t>(cube[p][r][col] & 1);
    // Cells hold 0, 1 or 5; only the lowest bit is packed, and 5 never survives to this point.
    PackBits(stored, out, kBlockBytes);

    uint8_t mask[kBlockBytes];
    Mask(seed, kBlockBytes, mask);
    for (int i = 0; i < kBlockBytes; ++i) out[i] ^= (i % 2 == 0) ? 0xFF : mask[i];
}

int64_t KeyedGenerator::Reperforate(int32_t seed, const uint8_t in[kBlockBytes]) {
    const uint32_t rotation = dna_.first_params[UMod(seed, 5)] % 7;
    uint8_t mask[kBlockBytes];
    Mask(seed, kBlockBytes, mask);
    uint8_t bytes[kBlockBytes];
    for (int i = 0; i < kBlockBytes; ++i) bytes[i] = in[i] ^ ((i % 2 == 0) ? 0xFF : mask[i]);
    uint8_t stored[kBlockBits];
    UnpackBits(bytes, stored, kBlockBytes);

    Cube cube;
    int j = 0;
    for (int r = 0; r < kRows; ++r)
        for (int col = 0; col < kCols; ++col)
            for (int p = 0; p < kLayers; ++p, ++j) cube[p][r][col] = stored[(j + rotation) % kBlockBits];
    for (int p : {1, 3})
        for (int r = 0; r < kRows; ++r)
            for (int col = 0; col <= 18; ++col) cube[p][r][col] = cube[p][r][col + 1];

    int64_t value = 0;
    int64_t weight = 1;
    for (int col = 18; col >= 2; --col) {
        const int d = HoleRow(cube, col);
        if (d >= 0) {
            value += d * weight;
            weight *= 10;
        }
    }
    return value;
}

}  // namespace zarnithbmp
