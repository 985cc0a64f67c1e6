#include "cipher/internal/ZarnithbmpLayout.h"
#include "platform/FileIo.h"

#include <algorithm>

namespace zarnithbmp {

int32_t LeadGap(const DNA& dna) {
    uint32_t k = dna.first_params[3] / 1949;
    uint32_t gap = 0;
    // 17 and 137 are coprime: a nonzero remainder comes within 137 steps.
    for (int i = 0; i < 137 && gap == 0; ++i, k += 17) gap = k % 137;
    return static_cast<int32_t>(gap);
}

int32_t DataGap(int32_t param22) {
    uint32_t k = UMod(param22, 32768);
    uint32_t gap = 0;
    for (int i = 0; i < 97 && gap == 0; ++i, k += 41) gap = k % 97;
    return static_cast<int32_t>(gap);
}

void FirstSlotOrder(KeyedGenerator& g, const DNA& dna, int32_t order[8]) {
    const auto i = static_cast<int32_t>((dna.first_params[4] / 4312) % 32768);
    const auto j = static_cast<int32_t>((dna.first_params[2] / 5874) % 32768);
    g.Shuffle(order, 8, i, j);
}

void CheckBytes(const DNA& dna, uint8_t out[kCheckBytes]) {
    for (int i = 0; i < kCheckBytes; ++i) out[i] = dna.key_bytes[31 + 3 * i] ^ dna.key_bytes[1371 + 7 * i];
}

int64_t ChunkSize(int64_t remaining) {
    if (remaining >= 150000) return 100000;
    if (remaining >= 120000) return 90000;
    return remaining;
}

int64_t LargestChunk(int64_t length) {
    int64_t largest = 0;
    for (int64_t remaining = length; remaining > 0;) {
        const int64_t chunk = ChunkSize(remaining);
        largest = std::max(largest, chunk);
        remaining -= chunk;
    }
    return largest;
}

void DisperseBits(const int32_t* disp, const uint8_t* in, uint8_t* out, size_t n) {
    for (size_t o = 0; o < n; ++o) {
        unsigned b = 0;
        for (int k = 0; k < 8; ++k) {
            const auto src = static_cast<uint32_t>(disp[8 * o + k]);
            b = (b << 1) | ((in[src >> 3] >> (7 - (src & 7))) & 1u);
        }
        out[o] = static_cast<uint8_t>(b);
    }
}

void CollectBits(const int32_t* disp, const uint8_t* in, uint8_t* out, size_t n) {
    std::fill(out, out + n, uint8_t{0});
    for (size_t i = 0; i < 8 * n; ++i) {
        const auto dst = static_cast<uint32_t>(disp[i]);
        const unsigned bit = (in[i >> 3] >> (7 - (i & 7))) & 1u;
        out[dst >> 3] = static_cast<uint8_t>(out[dst >> 3] | (bit << (7 - (dst & 7))));
    }
}

void Spread(KeyedGenerator& g, const int32_t order[8], const uint8_t* data, size_t n, bool reverse,
            uint8_t* pic) {
    for (size_t i = 0; i < n; ++i) {
        const uint8_t b = reverse ? data[n - 1 - i] : data[i];
        uint8_t* p = pic + kSpread * i;
        for (int s = 0; s < 8; ++s) {
            uint8_t& target = p[3 * s + g.Next() % 3];
            target = static_cast<uint8_t>((target & 0xFE) | ((b >> order[s]) & 1));
        }
    }
}

void Gather(KeyedGenerator& g, const int32_t order[8], const uint8_t* pic, size_t n, bool reverse,
            uint8_t* out) {
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* p = pic + kSpread * i;
        unsigned b = 0;
        for (int s = 0; s < 8; ++s) b |= (p[3 * s + g.Next() % 3] & 1u) << order[s];
        out[i] = static_cast<uint8_t>(b);
    }
    if (reverse) std::reverse(out, out + n);
}

bool ReadAt(int fd, int64_t offset, uint8_t* buf, size_t n) {
    return platform::ReadFullAt(fd, offset, buf, n) == static_cast<int64_t>(n);
}

bool WriteAt(int fd, int64_t offset, const uint8_t* buf, size_t n) {
    return platform::WriteAllAt(fd, offset, buf, n);
}

void ReportProgress(const StegoOperation* control, int64_t done, int64_t total) {
    if (control == nullptr || control->value == nullptr) return;
    const auto percent =
        total <= 0 ? int64_t{100}
                   : static_cast<int64_t>(static_cast<double>(done) * 100.0 / static_cast<double>(total));
    control->value->store(static_cast<int32_t>(percent), std::memory_order_relaxed);
}

}  // namespace zarnithbmp
