#include "cipher/Ucorezarnith.h"

#include <system_error>

#include "platform/Random.h"
#include "platform/SecureWipe.h"

namespace {

filecipher::RandomFill SystemFill() {
    return [](std::span<uint8_t> out) { platform::RandomBytes(out); };
}

// A progress word and abort byte nobody watches, and room for the longest recorded name.
struct QuietControl {
    std::atomic<int32_t> progress{0};
    std::atomic<bool> abort{false};
    char name[4096]{};
    CipherControl record{&progress, &abort, name, sizeof name};
};

}  // namespace

namespace ucorezarnith {

void DrawNumbers(int32_t numbers[10], const filecipher::RandomFill& fill) {
    uint8_t raw[40];
    fill(raw);
    for (int i = 0; i < 10; ++i) {
        const uint32_t v = uint32_t{raw[4 * i]} | uint32_t{raw[4 * i + 1]} << 8 |
                           uint32_t{raw[4 * i + 2]} << 16 | uint32_t{raw[4 * i + 3]} << 24;
        numbers[i] = static_cast<int32_t>(v & 0x7FFFFFFFu);
    }
}

int EncryptFileWithKey(const std::filesystem::path& source, const std::filesystem::path& destination,
                       const DNA& dna, const filecipher::RandomFill& fill) {
    // The numbers key the file: they go (wiped) once the object that read them is gone.
    platform::SecureArray<int32_t, 10> numbers;
    int rc = -1;
    try {
        DrawNumbers(numbers.data(), fill);
        auto cipher = std::make_unique<FileCipher>();
        cipher->SetRandomSource(fill);
        cipher->SetKey(nullptr, numbers.data(), &dna);
        QuietControl control;
        rc = cipher->EncryptFile(source, destination, &control.record);
    } catch (...) {
        rc = -1;
    }
    return rc;
}

int EncryptBytes(std::span<const uint8_t> in, const DNA& dna, std::vector<uint8_t>& out,
                 const filecipher::RandomFill& fill) {
    platform::SecureArray<int32_t, 10> numbers;
    int rc = -1;
    try {
        DrawNumbers(numbers.data(), fill);
        auto cipher = std::make_unique<FileCipher>();
        cipher->SetRandomSource(fill);
        cipher->SetKey(nullptr, numbers.data(), &dna);
        QuietControl control;
        rc = cipher->EncryptMemory(in, kStreamName, out, &control.record);
    } catch (...) {
        rc = -1;
    }
    return rc;
}

}  // namespace ucorezarnith

int EncryptFileWithKey(const std::filesystem::path& source, const std::filesystem::path& destination,
                       const DNA& dna) {
    return ucorezarnith::EncryptFileWithKey(source, destination, dna, SystemFill());
}

int DecryptFileWithKey(const std::filesystem::path& source, const std::filesystem::path& destination,
                       const DNA& dna) {
    try {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(source, ec)) return -1;
        auto cipher = std::make_unique<FileCipher>();
        QuietControl control;
        return cipher->DecryptFile(nullptr, source, destination, &dna, &control.record);
    } catch (...) {
        return -1;
    }
}

int EncryptBytes(std::span<const uint8_t> in, const DNA& dna, std::vector<uint8_t>& out) {
    return ucorezarnith::EncryptBytes(in, dna, out, SystemFill());
}

int DecryptBytes(std::span<const uint8_t> in, const DNA& dna, std::vector<uint8_t>& out) {
    try {
        auto cipher = std::make_unique<FileCipher>();
        QuietControl control;
        return cipher->DecryptMemory(nullptr, in, out, &dna, &control.record);
    } catch (...) {
        return -1;
    }
}
