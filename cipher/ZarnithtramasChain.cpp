// The walk through a table permutation's steps: one chain of dependent reads through the DNA's table
// of steps by seed, which bounds a long message's encryption. Everything that can be is kept off the
// chain.
#include <cstdint>

#include "cipher/Zarnithtramas.h"
#include "cipher/internal/SelectIfAtLeast.h"
#include "cipher/internal/ZarnithtramasParts.h"

using namespace zarnithtramas_parts;
using zarnith::SelectIfAtLeast;

namespace {

// The sum the steps carry, kept below 32,767.
inline uint32_t AddBelow32767(uint32_t w, uint32_t r) {
    w += r;
    return w >= 32767 ? w - 32767 : w;
}

}  // namespace

// The generator as the last step, reseeded at lastSeed, leaves it.
void MessageCipher::FinishTableSteps(uint32_t lastSeed) {
    SeedTable(lastSeed);
    NextTable();
    NextTable();
}

// A permutation of at most 32,768 elements draws from one block, so the block's value does not count
// and each step reads the drawn value and the next from the half-size table. The remainders are taken
// by multiplying with a reciprocal, exact for 15-bit values and divisors (1 included): a division on
// the chain cost as much as the rest of a step.
template <class Sink>
void MessageCipher::ShortTablePicks(int32_t count, uint32_t first, uint32_t w, Sink& sinkOut) {
    if (count < 2) return;
    Sink sink = sinkOut;  // in registers
    const uint32_t* steps = keys_->shortSteps.data();
    if (count > 1024) FetchTable(steps, sizeof keys_->shortSteps);
    uint32_t at = 0;
    for (int32_t i = 0, last = count - 1; i + 1 < count; ++i, --last) {
        at = (first * w) % kTableSize;
        const uint32_t link = steps[at];
        const uint32_t span = static_cast<uint32_t>(last) + 1;  // 2..32,768
        const uint64_t reciprocal = uint64_t{0xFFFFFFFFu / span} + 1;
        const uint32_t d = link & 0xFFFFu;
        const uint32_t r = d - span * static_cast<uint32_t>((d * reciprocal) >> 32);
        w = AddBelow32767(w, r);
        sink(i, r, static_cast<uint32_t>(last));
        first = link >> 16;
    }
    sinkOut = sink;
    FinishTableSteps(at);
}

// A longer one draws a block first, then a value in it. Every block but the last spans 32,768 places,
// so a value drawn there is its own remainder; only a value drawn past the pool's last place, in the
// last block, is reduced. That rare case takes a branch, so the chain waits on the block's value only
// when it is mispredicted. On the common path the next seed is the next step's value times the sum,
// made as (next × sum) + (next × drawn, from the table) + (next, when the sum wraps), since 32,767 is
// -1 mod 32,768: the product waits only on the read, not on the sum. When one block is left, its span
// shrinks by one a step: above 16,384 a remainder is one subtraction, below it a reciprocal's product
// made off the chain.
template <class Sink>
void MessageCipher::LongTablePicks(int32_t count, uint32_t first, uint32_t w, Sink& sinkOut) {
    Sink sink = sinkOut;  // in registers
    const ChainStep* steps = keys_->steps.data();
    FetchTable(steps, sizeof keys_->steps);
    uint32_t at = (first * w) % kTableSize;
    uint32_t seed = at;
    int32_t i = 0;
    auto last = static_cast<uint32_t>(count - 1);
    while (last >= kTableSize) {
        const uint32_t blocks = last / kTableSize + 1;
        const uint64_t reciprocal = (uint64_t{1} << 32) / blocks + 1;
        const uint32_t lastBase = kTableSize * (blocks - 1);
        for (; last >= lastBase; --last, ++i) {
            const ChainStep& e = steps[at];
            seed = at;
            const uint32_t next = e.next;
            const uint32_t d = e.drawn;
            const uint32_t b = e.block;
            const uint32_t g = b - blocks * static_cast<uint32_t>((b * reciprocal) >> 32);
            const uint32_t base = kTableSize * g;
            if (__builtin_expect(base + d > last, 0)) {
                // Only the last block reaches past the last place: d is at least its span there.
                const uint32_t span = last - lastBase + 1;
                uint32_t r = d - span;
                if (r >= span) r %= span;
                w = AddBelow32767(w, r);
                at = (next * w) % kTableSize;
                sink(i, base + r, last);
            } else {
                // The sum wraps about every other step: whether it does is one comparison with a
                // bound made off the chain, and its effects are selected, not branched on.
                const uint32_t room = 32767 - w;
                const uint32_t nd = e.nextTimesDrawn;
                at = (next * w + SelectIfAtLeast(d, room, nd + next, nd)) % kTableSize;
                w = SelectIfAtLeast(d, room, d - room, w + d);
                sink(i, base + d, last);
            }
        }
    }
    for (; last > kTableSize / 2; --last, ++i) {
        const ChainStep& e = steps[at];
        seed = at;
        const uint32_t span = last + 1;
        const uint32_t d = e.drawn;
        const uint32_t r = d >= span ? d - span : d;
        w = AddBelow32767(w, r);
        at = (e.next * w) % kTableSize;
        sink(i, r, static_cast<uint32_t>(last));
    }
    for (; last > 0; --last, ++i) {
        const ChainStep& e = steps[at];
        seed = at;
        const uint32_t span = last + 1;
        const uint64_t reciprocal = uint64_t{0xFFFFFFFFu / span} + 1;
        const uint32_t d = e.drawn;
        const uint32_t r = d - span * static_cast<uint32_t>((d * reciprocal) >> 32);
        w = AddBelow32767(w, r);
        at = (e.next * w) % kTableSize;
        sink(i, r, static_cast<uint32_t>(last));
    }
    sinkOut = sink;
    FinishTableSteps(seed);
}

template void MessageCipher::ShortTablePicks(int32_t, uint32_t, uint32_t, StorePicks&);
template void MessageCipher::ShortTablePicks(int32_t, uint32_t, uint32_t, TextPlaces<false>&);
template void MessageCipher::ShortTablePicks(int32_t, uint32_t, uint32_t, TextPlaces<true>&);
template void MessageCipher::LongTablePicks(int32_t, uint32_t, uint32_t, StorePicks&);
template void MessageCipher::LongTablePicks(int32_t, uint32_t, uint32_t, TextPlaces<false>&);
template void MessageCipher::LongTablePicks(int32_t, uint32_t, uint32_t, TextPlaces<true>&);
