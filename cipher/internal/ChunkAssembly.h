#pragma once
// The chunks of one layer of the file cipher put together straight from the other layer's output.
// Internal to the chunk loop (and to its tests, which give it small chunks).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "cipher/Zarnithstatic.h"
#include "cipher/internal/ZarnithstaticEngine.h"
#include "cipher/internal/ZarnithstaticRegion.h"
#include "platform/SecureWipe.h"

namespace zarnith {

// How a layer is cut: the length of the next chunk for what is left of the layer's plaintext, and how
// long a chunk of m plaintext bytes is enciphered.
struct ChunkRules {
    std::function<int64_t(int64_t)> chunkLength = filecipher::ChunkLength;
    std::function<int64_t(int64_t)> cipherLength = filecipher::CipherLength;
};

// The chunks of one layer being put together from the bytes the other layer hands over, each in a
// chunk buffer of its own, in order: each knows where in the layer it begins, how long it is and how
// much of it is there. A chunk is added when the first byte for it comes.
class ChunkAssembly {
  public:
    using Buffer = std::unique_ptr<Region>;
    struct Chunk {
        Buffer buffer;
        uint8_t* data;
        int64_t plain;   // the chunk's plaintext length
        int64_t begin;   // where its bytes start in the layer
        int64_t length;  // how many bytes of the layer it takes
        int64_t filled = 0;
    };
    // The layer's plaintext is `size` bytes; its first chunk starts at `begin`. Decryption assembles
    // enciphered chunks (a chunk of m plaintext bytes takes cipherLength(m)), encryption plain ones.
    // More bytes than the layer holds fail with `overflow`.
    ChunkAssembly(int64_t size, int64_t begin, bool enciphered, int32_t overflow,
                  std::function<Buffer()> take, std::function<void(Buffer)> release, ChunkRules rules = {})
        : left_(size),
          end_(begin),
          enciphered_(enciphered),
          overflow_(overflow),
          take_(std::move(take)),
          release_(std::move(release)),
          rules_(std::move(rules)) {}
    ChunkAssembly(const ChunkAssembly&) = delete;
    ChunkAssembly& operator=(const ChunkAssembly&) = delete;
    ~ChunkAssembly() {
        for (auto& c : chunks_) release_(std::move(c.buffer));
    }
    // Adds the layer's next chunk, in a buffer of its own or at `data` in the one given.
    void Add(Buffer buffer = nullptr, uint8_t* data = nullptr) {
        if (!buffer) {
            buffer = take_();
            data = buffer->as<uint8_t>();
        }
        const int64_t m = rules_.chunkLength(left_);
        left_ -= m;
        const int64_t length = enciphered_ ? rules_.cipherLength(m) : m;
        chunks_.push_back({std::move(buffer), data, m, end_, length});
        end_ += length;
        added_ = true;
        if (SpillEmpty()) return;
        Chunk& c = chunks_.back();
        const int64_t waiting = static_cast<int64_t>(spill_.size() - spill_head_);
        const int64_t n = std::min<int64_t>(c.length, waiting);
        // Bytes waiting past the layer's last chunk are more than the layer holds.
        if (spill_begin_ != c.begin || (left_ <= 0 && waiting > c.length)) throw CipherFailure{overflow_};
        std::memcpy(c.data, spill_.data() + spill_head_, static_cast<size_t>(n));
        c.filled = n;
        spill_head_ += static_cast<size_t>(n);
        spill_begin_ += n;
    }
    // Hands the layer's bytes [from, from + n) to `fill` piece by piece, each with its offset from
    // `from` and its place in the chunk it belongs to. Past the two chunks in hand they wait in a
    // spill of their own (an inner chunk enciphered is a little longer than an outer one) until the
    // chunk they belong to is added: the chunk buffers alive stay two however long the file.
    void Place(int64_t from, int64_t n, const std::function<void(int64_t, uint8_t*, int64_t)>& fill) {
        for (int64_t at = from; at < from + n;) {
            // What waits moves on first, into chunks added while fewer than two are in hand.
            while (!SpillEmpty() && chunks_.size() < 2 && left_ > 0) Add();
            while (SpillEmpty() && (chunks_.empty() || chunks_.back().begin + chunks_.back().length <= at)) {
                if (left_ <= 0) throw CipherFailure{overflow_};
                if (chunks_.size() >= 2) break;
                Add();
            }
            if (!SpillEmpty() || chunks_.back().begin + chunks_.back().length <= at) {
                if (SpillEmpty()) {
                    spill_.resize(0);
                    spill_head_ = 0;
                    spill_begin_ = at;
                }
                const size_t had = spill_.size();
                if (at != spill_begin_ + static_cast<int64_t>(had - spill_head_))
                    throw CipherFailure{overflow_};
                spill_.resize(had + static_cast<size_t>(from + n - at));
                fill(at - from, spill_.data() + had, from + n - at);
                return;
            }
            auto it = chunks_.begin();
            while (it->begin + it->length <= at) ++it;
            if (at < it->begin) throw CipherFailure{overflow_};
            const int64_t len = std::min(from + n, it->begin + it->length) - at;
            fill(at - from, it->data + (at - it->begin), len);
            it->filled += len;
            at += len;
        }
    }
    // The next chunk of the layer (added now when no byte came for it yet: an empty layer's).
    Chunk& Front() {
        if (chunks_.empty()) {
            if (left_ <= 0 && added_) throw CipherFailure{overflow_};
            Add();
        }
        return chunks_.front();
    }
    // Takes the next chunk away; one whose bytes all wait in the spill (the other layer done) is
    // added first.
    Chunk Pop() {
        Chunk c = std::move(Front());
        chunks_.pop_front();
        return c;
    }

  private:
    int64_t left_;
    int64_t end_;
    bool added_ = false;
    const bool enciphered_;
    const int32_t overflow_;
    std::function<Buffer()> take_;
    std::function<void(Buffer)> release_;
    const ChunkRules rules_;
    std::deque<Chunk> chunks_;
    bool SpillEmpty() const { return spill_head_ == spill_.size(); }
    // The layer's bytes from spill_begin_ on that no chunk in hand takes yet: spill_ from
    // spill_head_ on (wiped as it is let go).
    platform::SecureBuffer spill_;
    size_t spill_head_ = 0;
    int64_t spill_begin_ = 0;
};

}  // namespace zarnith
