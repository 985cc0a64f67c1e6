#pragma once
// Inside the steganography engine: the scatter generator that reorders the bits of every data chunk.
// It is keyed by the DNA and the picture's two aleatorian numbers; hider and extractor build it the
// same way and draw from it in the same order.
//
// The 25 tables of the format are rotated views of one 500,000-word array, so only that array is
// kept (2 MB instead of 50 MB), and the warm-up is run as the position moves it amounts to.
#include <array>
#include <cstdint>
#include <vector>

#include "cipher/Dna.h"

namespace zarnithbmp {

class ScatterGenerator {
  public:
    static constexpr int32_t kWords = 500000;
    static constexpr int kRowBytes = 20000;

    // Keys the generator with the picture's two numbers (non-negative) and runs the start sequence.
    ScatterGenerator(const DNA& dna, int64_t a1, int64_t a2);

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
    uint32_t word(int32_t x) const { return words_[x]; }

    // One draw 0..n-1 and one move of all positions; exposed for tests.
    uint32_t Draw(uint32_t n);
    void Advance();

  private:
    void Place(int32_t x);
    void Replace();
    uint32_t Entry(int table, int position) const {
        int32_t x = pos_[position] + shift_[table];
        if (x >= kWords) x -= kWords;
        return words_[x];
    }

    std::array<int32_t, 5> key_{};
    std::array<int32_t, 25> param_{};
    std::array<int32_t, 25> offset_{};
    std::array<int32_t, 25> shift_{};  // 11 * offset
    std::array<int32_t, 25> pos_{};
    std::array<int32_t, 25> delta_{};
    std::vector<uint32_t> words_;
    int32_t acc_ = 0;
    int32_t inc_ = 0;
    int param_index_ = 0;
    int32_t step_ = 0;
};

}  // namespace zarnithbmp
