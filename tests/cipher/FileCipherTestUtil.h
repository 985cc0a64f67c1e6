#pragma once
// Fixed keys and a repeatable random source for the file cipher's tests.
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "cipher/Dna.h"
#include "cipher/Zarnithstatic.h"

namespace fctest {

// Words in the range of GenerateDNA (their sum wraps past 2^32).
inline DNA DnaA() {
    DNA d{};
    for (int i = 0; i < 25000; ++i)
        d.key_bytes[i] = static_cast<uint8_t>((i * 131 + (i >> 7) * 17 + 11) % 255 + 1);
    const uint32_t fp[5] = {2000000000, 123456789, 5, 99999, 1999999999};
    const uint32_t sp[4] = {65213, 7, 40000, 1};
    std::copy(fp, fp + 5, d.first_params);
    std::copy(sp, sp + 4, d.second_params);
    return d;
}

// Words in the range of DeriveDnaFromSecret, with a zero in a word that is never a divisor.
inline DNA DnaB() {
    DNA d{};
    for (int i = 0; i < 25000; ++i)
        d.key_bytes[i] = static_cast<uint8_t>((i * 37 + (i >> 5) * 3 + 200) % 255 + 1);
    const uint32_t fp[5] = {1000, 65535, 4242, 30000, 1234};
    const uint32_t sp[4] = {2099999999, 1500000000, 77, 0};
    std::copy(fp, fp + 5, d.first_params);
    std::copy(sp, sp + 4, d.second_params);
    return d;
}

// Progress, cancel flag and recorded-name buffer handed to an operation.
struct Control {
    std::atomic<int32_t> progress{0};
    std::atomic<bool> abort{false};
    char name[4096]{};
    CipherControl record{&progress, &abort, name, sizeof name};
};

inline constexpr int32_t kNumbers[10] = {2000000000, 5,     -5,        1547483646, 2147483647,
                                         0,          77777, 123456789, 1000000000, 31337};

inline std::vector<int32_t> Numbers() {
    return {std::begin(kNumbers), std::end(kNumbers)};
}

// What a target held before a call that must leave it alone.
inline const std::vector<uint8_t> kOld = {'o', 'l', 'd'};

// A repeatable byte stream (xorshift64*), for pinning filler and per-file numbers.
inline filecipher::RandomFill SeededFill(uint64_t seed) {
    auto state = std::make_shared<uint64_t>(seed * 0x9E3779B97F4A7C15ull + 0x1234567);
    return [state](std::span<uint8_t> out) {
        for (auto& b : out) {
            uint64_t& x = *state;
            x ^= x >> 12;
            x ^= x << 25;
            x ^= x >> 27;
            b = static_cast<uint8_t>((x * 0x2545F4914F6CDD1Dull) >> 56);
        }
    };
}

inline uint64_t Fnv(std::span<const uint8_t> data) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (uint8_t b : data) {
        h ^= b;
        h *= 0x100000001b3ull;
    }
    return h;
}

template <typename T>
uint64_t FnvWords(const T* words, size_t n) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t w = static_cast<uint32_t>(words[i]);
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<uint8_t>(w >> (8 * b)));
    }
    return Fnv(bytes);
}

}  // namespace fctest
