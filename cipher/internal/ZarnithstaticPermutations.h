#pragma once
// The chunk permutations of one operation, drawn on a thread of their own ahead of their use.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "cipher/internal/ZarnithstaticEngine.h"
#include "cipher/internal/ZarnithstaticRegion.h"

namespace zarnith {

// Which of an operation's chunk permutations serve a layer: one for all its full chunks, then
// one for each other chunk, in order.
struct LayerPerms {
    int full = -1;
    int rest = -1;
    int inUse = -1;  // the one the layer's last chunk took
};

// Draws the chunk permutations of one operation, in the order its layers use them, on two threads of
// their own and a few ahead of their use, so that a layer seldom waits for the next one. A layer
// needs one permutation for all its full chunks and one for each other chunk. Decryption draws
// the inverses themselves: both directions gather their bytes.
class PermutationSupply {
  public:
    using WalkerState = FileCipher::Engine::WalkerState;
    // `alive`: how many full chunks' permutations (their entries) may be drawn or being drawn and not
    // yet released; smaller ones share that room.
    PermutationSupply(FileCipher::Engine& cipher, bool inverse, int alive)
        : cipher_(cipher), inverse_(inverse), room_(int64_t{alive} * filecipher::kBlockSize) {}
    PermutationSupply(const PermutationSupply&) = delete;
    PermutationSupply& operator=(const PermutationSupply&) = delete;
    ~PermutationSupply();

    // The permutations of a layer of `size` plaintext bytes whose first chunk permutation starts at
    // `start` in the walker stream. With `holdRest`, only the first is drawn ahead until
    // DrawHeld(): a layer that is yet to be added needs its own first one sooner.
    LayerPerms AddLayer(const WalkerState& start, const int32_t* params, int64_t size, bool holdRest = false);
    void DrawHeld();
    // Permutation j, drawn here and now when nobody has started it. What its drawing raised (out of
    // memory) is raised again here.
    const int32_t* Get(int j);
    // The permutation of the layer's next chunk, of m bytes; the one before it is released when the
    // layer has moved on from it.
    const int32_t* ForChunk(LayerPerms& layer, int64_t m);
    // The layer is done with permutation j: its room goes to the next one.
    void Release(int j);
    // The layer's chunk has been gathered, and its next one is `next` bytes (0: none). When that one
    // takes another permutation, the one just used is released now rather than when the next chunk
    // asks: the next one's draw then starts a whole chunk earlier.
    void Finished(LayerPerms& layer, int64_t next);
    // The most entries drawn or being drawn and not yet released at any one time (tests).
    int64_t MostAliveEntries();

  private:
    enum State { kHeld, kPending, kDrawing, kReady, kReleased };
    struct Job {
        WalkerState start{};
        int32_t params[5]{};
        int32_t n = 0;
        bool first = false;  // needed by its layer's first chunk
        State state = kPending;
        Region result;
        const int32_t* kept = nullptr;  // the object's kept copy, used instead of result
    };

    void Run() noexcept;
    int64_t AliveLocked() const;
    void StartLocked(Job& job);
    void Recycle(Region& r);
    void Take(Region& r, size_t bytes);
    void Draw(Job& job);

    FileCipher::Engine& cipher_;
    const bool inverse_;
    const int64_t room_;  // entries
    int64_t mostAlive_ = 0;
    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    std::mutex spareLock_;
    Region spare_[2];
    std::mutex scratchLock_;
    Region scratch_;
    std::exception_ptr error_;
    bool stop_ = false;
    std::thread threads_[2];
};

}  // namespace zarnith
