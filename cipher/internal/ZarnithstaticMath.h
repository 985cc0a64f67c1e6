#pragma once
// 32-bit two's-complement arithmetic as the stored format defines it, without undefined behaviour:
// wrap-around on unsigned types, truncating division, remainders with the dividend's sign.
#include <cstdint>

namespace zmath {

inline int32_t Wrap(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}
inline int32_t Add(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t Mul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
// Truncating division and the remainder with the dividend's sign; 64-bit so INT32_MIN / -1 is harmless.
inline int32_t Div(int32_t a, int32_t b) {
    return Wrap(int64_t{a} / int64_t{b});
}
inline int32_t Mod(int32_t a, int32_t b) {
    return static_cast<int32_t>(int64_t{a} % int64_t{b});
}
// Magnitude as an unsigned value: |INT32_MIN| is 2^31, never a negative number.
inline uint32_t AbsU(int32_t a) {
    return a < 0 ? 0u - static_cast<uint32_t>(a) : static_cast<uint32_t>(a);
}
// |a| for a remainder (always far from INT32_MIN).
inline int32_t AbsSmall(int32_t a) {
    return a < 0 ? -a : a;
}
inline uint32_t ModU(int32_t a, uint32_t b) {
    return static_cast<uint32_t>(a) % b;
}

}  // namespace zmath
