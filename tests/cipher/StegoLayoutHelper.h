#pragma once
// Where each run of a hidden file lies in a picture, recomputed from the engine's own pieces, so that
// tests can check which bytes may change and can craft damaged pictures.
#include <cstdint>
#include <memory>
#include <vector>

#include "cipher/internal/ZarnithbmpKeyed.h"
#include "cipher/internal/ZarnithbmpLayout.h"
#include "cipher/internal/ZarnithbmpScatter.h"

namespace stegotest {

struct Run {
    int64_t start;
    int64_t bytes;  // picture bytes
};

struct Layout {
    std::vector<Run> runs;  // 1..6 as hidden, then the data
    int32_t order[8];
    std::array<int32_t, 25> params;
};

// The layout for a picture hidden under dna with numbers a1, a2, a name of name_len bytes and
// file_len data bytes.
inline Layout ComputeLayout(const DNA& dna, int32_t a1, int32_t a2, int64_t name_len, int64_t file_len) {
    using namespace zarnithbmp;
    KeyedGenerator g(dna);
    Layout out{};
    const int32_t ad1 = LeadGap(dna);
    const int32_t ad2 = g.GapFromSeeds(a1, 213);
    const int32_t ad3 = g.GapFromSeeds((a1 + a2) / 2, 57);
    ScatterGenerator sc(dna, a1, a2);
    out.params = sc.params();
    const int32_t ad4 = DataGap(out.params[22]);
    FirstSlotOrder(g, dna, out.order);
    int64_t pos = kLeadIn + ad1;
    auto add = [&](int64_t bytes) {
        out.runs.push_back({pos, bytes});
        pos += bytes;
    };
    add(kBlockRun);
    pos += ad2;
    add(kBlockRun);
    pos += ad3;
    add(kCheckRun);
    add(kBlockRun);
    add(kBlockRun);
    add(kSpread * name_len);
    pos += ad4;
    add(kSpread * file_len);
    return out;
}

// Rewrites the number block of run 4 (file length, index 3) or run 5 (name length, index 4).
inline void WriteNumberRun(std::vector<uint8_t>& picture, const DNA& dna, const Layout& layout, int run_index,
                           int64_t value) {
    using namespace zarnithbmp;
    KeyedGenerator g(dna);
    const auto& P = layout.params;
    const bool length_run = run_index == 3;
    const int32_t mask_seed = static_cast<int32_t>((length_run ? P[23] : P[13]) % 32768);
    uint8_t filler[kBlockBytes] = {};
    uint8_t block[kBlockBytes];
    g.Perforate(value, mask_seed, filler, block);
    g.Seed((length_run ? P[21] : P[1]) % 32768);
    Spread(g, layout.order, block, kBlockBytes, length_run, picture.data() + layout.runs[run_index].start);
}

// Reads the number block of a run back.
inline int64_t ReadNumberRun(const std::vector<uint8_t>& picture, const DNA& dna, const Layout& layout,
                             int run_index) {
    using namespace zarnithbmp;
    KeyedGenerator g(dna);
    const auto& P = layout.params;
    const bool length_run = run_index == 3;
    uint8_t block[kBlockBytes];
    g.Seed((length_run ? P[21] : P[1]) % 32768);
    Gather(g, layout.order, picture.data() + layout.runs[run_index].start, kBlockBytes, length_run, block);
    return g.Reperforate(static_cast<int32_t>((length_run ? P[23] : P[13]) % 32768), block);
}

}  // namespace stegotest
