#pragma once
// The operating system's cryptographic random source. Every key, seed and per-operation
// number of the suite is drawn here; nothing uses rand().
#include <cstdint>
#include <span>

namespace platform {

// Fills the buffer from getrandom(); aborts the process if the kernel cannot supply bytes,
// since continuing with predictable key material would be worse than stopping.
void RandomBytes(std::span<uint8_t> out);

uint32_t RandomU32();

// Uniform in lo..hi inclusive (lo <= hi), without modulo bias.
uint32_t RandomUniform(uint32_t lo, uint32_t hi);
int32_t RandomInt(int32_t lo, int32_t hi);

}  // namespace platform
