#pragma once
// The tests' way into the file cipher's engine: its key schedule (frozen outputs) and its devices
// (failing sources and sinks). Nothing but tests includes it.
#include <cstdint>
#include <filesystem>

#include "cipher/Zarnithstatic.h"
#include "cipher/internal/ZarnithstaticEngine.h"

struct FileCipherTestPeer {
    static FileCipher::Engine& Of(FileCipher& c) { return *c.engine_; }

    static void DigestDna(const DNA* dna, uint8_t out[129]) { FileCipher::Engine::DigestDna(dna, out); }
    static void UnpackBits(const uint8_t* src, uint8_t* dst, size_t n) {
        FileCipher::Engine::UnpackBits(src, dst, n);
    }
    static void PackBits(const uint8_t* src, uint8_t* dst, size_t n) {
        FileCipher::Engine::PackBits(src, dst, n);
    }
    static uint32_t BitsToWord(const int32_t* entries) { return FileCipher::Engine::BitsToWord(entries); }

    static int32_t EncryptFile(FileCipher& c, const std::filesystem::path& source,
                               const std::filesystem::path& target, const CipherControl* control,
                               const zarnith::DeviceFilter& filter) {
        return c.engine_->EncryptFile(source, target, control, filter);
    }
    static int32_t DecryptFile(FileCipher& c, const char* password, const std::filesystem::path& source,
                               const std::filesystem::path& target, const DNA* dna,
                               const CipherControl* control, const zarnith::DeviceFilter& filter) {
        return c.engine_->DecryptFile(password, source, target, dna, control, filter);
    }
};
