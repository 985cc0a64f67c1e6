// The chunk assembly with chunks of a few bytes: every chunk the other layer's pieces are put
// together into, whatever their shape, holds exactly the layer's bytes a plain cut of the layer gives;
// bytes past the layer's end fail with the overflow code, and no more than two chunk buffers are
// taken at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "cipher/internal/ChunkAssembly.h"

namespace {

using zarnith::ChunkAssembly;
using zarnith::CipherFailure;
using zarnith::Region;

constexpr int32_t kOverflow = 77;

// The real cut in small: full chunks of `block` bytes; a rest within `band` of a block is cut
// 2 * band short first. Enciphering makes every `unit` bytes `grow` longer. A block of 0 stands for
// the engine's own rules.
struct Cut {
    int64_t block;
    int64_t band;
    int64_t unit;
    int64_t grow;
    int64_t ChunkLength(int64_t r) const {
        if (block == 0) return filecipher::ChunkLength(r);
        if (r >= block + band) return block;
        if (r >= block - band) return block - 2 * band;
        return r;
    }
    int64_t CipherLength(int64_t m) const {
        if (block == 0) return filecipher::CipherLength(m);
        return m / unit * (unit + grow) + m % unit;
    }
    zarnith::ChunkRules Rules() const {
        if (block == 0) return {};
        return {[c = *this](int64_t r) { return c.ChunkLength(r); },
                [c = *this](int64_t m) { return c.CipherLength(m); }};
    }
};

struct RefChunk {
    int64_t plain, begin, length;
};

// A plain cut of the layer, one chunk after the other.
std::vector<RefChunk> Reference(const Cut& cut, int64_t size, int64_t begin, bool enciphered) {
    std::vector<RefChunk> out;
    int64_t left = size, at = begin;
    do {
        const int64_t m = cut.ChunkLength(left);
        const int64_t length = enciphered ? cut.CipherLength(m) : m;
        out.push_back({m, at, length});
        at += length;
        left -= m;
    } while (left > 0);
    return out;
}

uint8_t LayerByte(int64_t at) {
    return static_cast<uint8_t>((at * 131 + (at >> 7) * 7 + 5) & 0xFF);
}

// Piece lengths: the pattern repeated until `total` bytes are covered (the last one cut to fit).
std::vector<int64_t> Pieces(const std::vector<int64_t>& pattern, int64_t total) {
    std::vector<int64_t> out;
    for (size_t i = 0; total > 0; ++i) {
        const int64_t n = std::min(pattern[i % pattern.size()], total);
        out.push_back(n);
        total -= n;
    }
    return out;
}

// The pieces the other layer hands over in the engine. Encryption: the inner layer's header, then
// each chunk of its `size` bytes enciphered. Decryption: each chunk of the outer layer's `size`
// bytes deciphered.
std::vector<int64_t> OtherLayer(const Cut& cut, int64_t head, int64_t size, bool encryption) {
    std::vector<int64_t> out;
    if (head > 0) out.push_back(head);
    for (const RefChunk& c : Reference(cut, size, 0, false))
        out.push_back(encryption ? cut.CipherLength(c.plain) : c.plain);
    return out;
}

std::vector<int64_t> Scattered(uint32_t seed, int64_t largest, int64_t total) {
    std::vector<int64_t> out;
    while (total > 0) {
        seed = seed * 1664525u + 1013904223u;
        const int64_t n = std::min<int64_t>(1 + static_cast<int64_t>(seed >> 8) % largest, total);
        out.push_back(n);
        total -= n;
    }
    return out;
}

struct Case {
    std::string what;
    Cut cut;
    int64_t size;   // the layer's plaintext
    int64_t begin;  // where its first chunk starts
    bool enciphered;
    // The first chunk's buffer is handed in, as decryption does; the first piece then starts with
    // the `begin` bytes before the first chunk.
    bool firstGiven;
    std::vector<int64_t> pieces;  // what the other layer hands over, in order
    int64_t bytes;                // how many of the layer's bytes (from `begin`) they add up to
};

struct Outcome {
    std::optional<int32_t> failure;
    std::string fault;  // the first difference from the reference
    int maxTaken = 0;
};

// Feeds the pieces the way the engine's loop does: more while the next chunk is not full (all of
// them before the last), then the chunk goes, checked against the reference.
Outcome Assemble(const Case& c) {
    const std::vector<RefChunk> ref = Reference(c.cut, c.size, c.begin, c.enciphered);
    int64_t longest = 1;
    for (const RefChunk& r : ref) longest = std::max(longest, r.length);
    Outcome out;
    int taken = 0;
    auto take = [&] {
        auto r = std::make_unique<Region>();
        r->Reset(static_cast<size_t>(longest + c.begin));
        std::memset(r->as<uint8_t>(), 0xA5, r->size());
        out.maxTaken = std::max(out.maxTaken, ++taken);
        return r;
    };
    auto release = [&](ChunkAssembly::Buffer b) {
        if (b) --taken;
    };
    try {
        ChunkAssembly chunks(c.size, c.begin, c.enciphered, kOverflow, take, release, c.cut.Rules());
        std::vector<uint8_t> piece;
        size_t next = 0;
        int64_t placed = c.firstGiven ? 0 : c.begin;
        auto feed = [&] {
            const int64_t n = c.pieces[next++];
            piece.resize(static_cast<size_t>(n));
            for (int64_t i = 0; i < n; ++i) piece[static_cast<size_t>(i)] = LayerByte(placed + i);
            int64_t skip = 0;
            if (next == 1 && c.firstGiven) {
                auto buffer = take();
                uint8_t* data = buffer->as<uint8_t>() + c.begin;
                chunks.Add(std::move(buffer), data);
                ChunkAssembly::Chunk& c0 = chunks.Front();
                const int64_t inFirst = std::min(n - c.begin, c0.length);
                std::memcpy(c0.data, piece.data() + c.begin, static_cast<size_t>(inFirst));
                c0.filled = inFirst;
                skip = c.begin + inFirst;
            }
            chunks.Place(placed + skip, n - skip, [&](int64_t off, uint8_t* to, int64_t len) {
                std::memcpy(to, piece.data() + skip + off, static_cast<size_t>(len));
            });
            placed += n;
        };
        if (c.firstGiven && !c.pieces.empty()) feed();
        for (size_t k = 0; k < ref.size(); ++k) {
            const bool last = k + 1 == ref.size();
            while (next < c.pieces.size() && (chunks.Front().filled < chunks.Front().length || last)) feed();
            ChunkAssembly::Chunk got = chunks.Pop();
            const RefChunk& r = ref[k];
            const std::string at = "chunk " + std::to_string(k) + ": ";
            if (got.plain != r.plain || got.begin != r.begin || got.length != r.length) {
                out.fault = at + "cut at " + std::to_string(got.begin) + "+" + std::to_string(got.length) +
                            ", expected " + std::to_string(r.begin) + "+" + std::to_string(r.length);
                return out;
            }
            const int64_t expectFilled = std::clamp<int64_t>(c.begin + c.bytes - r.begin, 0, r.length);
            if (got.filled != expectFilled) {
                out.fault = at + std::to_string(got.filled) + " bytes there, expected " +
                            std::to_string(expectFilled);
                return out;
            }
            for (int64_t i = 0; i < got.filled; ++i)
                if (got.data[i] != LayerByte(r.begin + i)) {
                    out.fault = at + "byte " + std::to_string(i) + " differs";
                    return out;
                }
            release(std::move(got.buffer));
        }
        if (next != c.pieces.size()) out.fault = "pieces left over";
    } catch (const CipherFailure& f) {
        out.failure = f.code;
    }
    if (taken != 0 && !out.failure) out.fault = std::to_string(taken) + " chunk buffers not given back";
    return out;
}

// The layer's length in bytes as the assembly counts them.
int64_t LayerBytes(const Cut& cut, int64_t size, bool enciphered) {
    int64_t n = 0;
    for (const RefChunk& r : Reference(cut, size, 0, enciphered)) n += r.length;
    return n;
}

std::vector<Case> Cases() {
    std::vector<Case> out;
    const Cut small{16, 2, 5, 1};     // enciphered chunks a fifth longer: a third chunk is soon reached
    const Cut engine{100, 2, 25, 1};  // 4% longer: the spill first comes after two dozen chunks
    const Cut plain{32, 0, 8, 1};     // no band: every full chunk is a whole block
    const Cut large{300, 20, 50, 3};  // chunks of a few hundred bytes
    for (bool enc : {false, true}) {
        const std::string dir = enc ? "enciphered, " : "plain, ";
        auto add = [&](std::string what, const Cut& cut, int64_t size, int64_t begin, bool first,
                       std::vector<int64_t> pieces) {
            const int64_t bytes = LayerBytes(cut, size, enc);
            out.push_back({dir + what, cut, size, begin, enc, first, std::move(pieces), bytes});
        };
        auto cycle = [&](std::string what, const Cut& cut, int64_t size, int64_t begin,
                         std::vector<int64_t> pattern) {
            add(std::move(what), cut, size, begin, false, Pieces(pattern, LayerBytes(cut, size, enc)));
        };
        cycle("pieces of one byte", small, 100, 0, {1});
        cycle("pieces smaller than a chunk", small, 203, 3, {5, 7, 1, 13});
        cycle("pieces spanning two chunks", small, 301, 0, {25, 30, 17});
        cycle("pieces spanning three chunks", small, 307, 0, {40, 45});
        cycle("pieces spanning many chunks", small, 509, 2, {100, 3, 170});
        cycle("one piece for the whole layer", small, 211, 0, {1 << 20});
        cycle("pieces as long as a chunk", plain, 320, 0, {32});
        cycle("pieces a chunk and a byte long", plain, 333, 0, {33});
        cycle("exactly full blocks", plain, 256, 0, {13});
        cycle("a single short chunk", small, 9, 0, {4});
        cycle("the last chunk cut short in the band", small, 16 * 7 + 15, 0, {11, 20});
        cycle("chunks of a few hundred bytes", large, 2999, 40, {301, 77, 640});
        cycle("the engine's own rules on a short layer", Cut{0, 0, 0, 0}, 3000, 0, {700, 1300});
        add("an empty layer", small, 0, 0, false, {});
        for (uint32_t seed : {1u, 2u, 3u, 4u})
            add("scattered pieces " + std::to_string(seed), small, 700 + seed * 37, 0, false,
                Scattered(seed, 60, LayerBytes(small, 700 + seed * 37, enc)));
        // The engine's own shapes over many chunks, through the spill again and again, at every
        // length up to a few dozen chunks (a rare few leave a whole chunk waiting in the spill when
        // the other layer is done).
        if (!enc) {
            for (int64_t head : {0, 7, 70, 133})
                for (int64_t inner = 1; inner <= 2600; ++inner)
                    add("as encryption hands them over, " + std::to_string(inner) +
                            " bytes after a header of " + std::to_string(head),
                        engine, head + LayerBytes(engine, inner, true), 0, false,
                        OtherLayer(engine, head, inner, true));
        } else {
            for (int64_t head : {9, 30})
                for (int64_t inner = 1; inner <= 2600; ++inner)
                    add("as decryption hands them over, " + std::to_string(inner) +
                            " bytes after a header of " + std::to_string(head),
                        engine, inner, head, true,
                        OtherLayer(engine, 0, head + LayerBytes(engine, inner, true), false));
        }
    }
    return out;
}

TEST(ChunkAssembly, EveryChunkHoldsTheLayersBytesWhateverTheShapeOfThePieces) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        int64_t sum = 0;
        for (int64_t n : c.pieces) sum += n;
        // The engine's shapes must add up to the layer exactly.
        if (sum != c.bytes + (c.firstGiven ? c.begin : 0)) {
            ADD_FAILURE() << "the case's pieces add up to " << sum << ", not " << c.bytes;
            continue;
        }
        const Outcome o = Assemble(c);
        EXPECT_EQ(o.fault, "");
        EXPECT_FALSE(o.failure) << "failed with " << *o.failure;
        EXPECT_LE(o.maxTaken, 2);
    }
}

TEST(ChunkAssembly, BytesPastTheLayersEndFailWithTheOverflowCode) {
    for (const Case& base : Cases()) {
        SCOPED_TRACE(base.what + ", one byte too many");
        Case c = base;
        if (!c.pieces.empty()) {
            c.pieces.back() += 1;
            const Outcome o = Assemble(c);
            ASSERT_TRUE(o.failure.has_value())
                << (o.fault.empty() ? "the extra byte went unnoticed" : o.fault);
            EXPECT_EQ(*o.failure, kOverflow);
        }
        // ... also when it comes as a piece of its own.
        c = base;
        c.pieces.push_back(1);
        const Outcome alone = Assemble(c);
        ASSERT_TRUE(alone.failure.has_value()) << "a lone extra byte went unnoticed";
        EXPECT_EQ(*alone.failure, kOverflow);
    }
}

TEST(ChunkAssembly, ALayerCutShortLeavesItsLastChunkShort) {
    const Cut small{16, 2, 5, 1};
    for (bool enc : {false, true}) {
        SCOPED_TRACE(enc ? "enciphered" : "plain");
        const int64_t bytes = LayerBytes(small, 301, enc);
        Case c{"short", small, 301, 0, enc, false, Pieces({40, 45}, bytes - 1), bytes - 1};
        const Outcome o = Assemble(c);
        EXPECT_EQ(o.fault, "");
        EXPECT_FALSE(o.failure);
    }
}

}  // namespace
