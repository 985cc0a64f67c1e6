#pragma once
// Inside the steganography engine: the scatter generator that reorders the bits of every data chunk.
// It is keyed by the DNA and the picture's two aleatorian numbers; hider and extractor build it the
// same way and draw from it in the same order.
//
// The 25 tables of the format are rotated views of one 500,000-word array. That array is four
// copies of the 25 rows (500,000 bytes) read as little-endian words, so only the rows are kept (not
// 50 MB of tables, nor 2 MB of words), and the warm-up is run as the position moves it amounts to.
#include <array>
#include <cstdint>
#include <memory>

#include "cipher/Dna.h"

namespace zarnithbmp {

class ScatterGenerator {
  public:
    static constexpr int32_t kWords = 500000;
    static constexpr int kRowBytes = 20000;
    static constexpr int32_t kRowsBytes = 25 * kRowBytes;
    // The words repeat with this period: word x is the one at byte 4 * (x mod period) of the rows.
    static constexpr int32_t kWordPeriod = kRowsBytes / 4;

    // Keys the generator with the picture's two numbers (non-negative) and runs the start sequence.
    ScatterGenerator(const DNA& dna, int64_t a1, int64_t a2);
    // The rows are wiped and kept for the thread's next picture.
    ~ScatterGenerator();
    ScatterGenerator(const ScatterGenerator&) = delete;
    ScatterGenerator& operator=(const ScatterGenerator&) = delete;

    // out[0..n-1] = a permutation of 0..n-1; pool must hold n entries.
    void Permutation(int32_t* out, int32_t n, int32_t* pool);

    // The 25 parameters, which also seed the hidden file's runs.
    const std::array<int32_t, 25>& params() const { return param_; }
    const std::array<int32_t, 5>& keys() const { return key_; }
    const std::array<int32_t, 25>& offsets() const { return offset_; }
    const std::array<int32_t, 25>& positions() const { return pos_; }
    const std::array<int32_t, 25>& steps() const { return delta_; }
    int32_t accumulator() const { return acc_; }
    // Word x of the array behind the tables (table k reads word (x + 11 * offset k) mod 500,000).
    uint32_t word(int32_t x) const { return RowsWord(x % kWordPeriod); }

    // One draw 0..n-1 and one move of all positions; exposed for tests.
    uint32_t Draw(uint32_t n);
    void Advance();

  private:
    void Place(int32_t x);
    void Replace();
    // Advances the positions n times.
    void AdvanceMany(int32_t n);
    // The little-endian word at byte 4 * w of the rows, w < kWordPeriod.
    uint32_t RowsWord(int32_t w) const {
        const uint8_t* p = rows_.get() + 4 * w;
        return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
    }
    // Keeps each position's word (its remainder by the period) for the draws.
    void ReducePositions() {
        for (int k = 0; k < 25; ++k) wpos_[k] = pos_[k] % kWordPeriod;
    }
    uint32_t Entry(int table, int position) const {
        // 500,000 is a multiple of the period, and shifts are below 110,000.
        int32_t w = wpos_[position] + shift_[table];
        if (w >= kWordPeriod) w -= kWordPeriod;
        return RowsWord(w);
    }

    std::array<int32_t, 5> key_{};
    std::array<int32_t, 25> param_{};
    std::array<int32_t, 25> offset_{};
    std::array<int32_t, 25> shift_{};  // 11 * offset
    std::array<int32_t, 25> pos_{};
    std::array<int32_t, 25> wpos_{};  // pos mod kWordPeriod
    std::array<int32_t, 25> delta_{};
    std::unique_ptr<uint8_t[]> rows_;
    int32_t acc_ = 0;
    int32_t inc_ = 0;
    int param_index_ = 0;
    int32_t step_ = 0;
};

}  // namespace zarnithbmp
