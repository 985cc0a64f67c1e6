// The engine's calls. Nothing raised inside an operation (out of memory above all) crosses them:
// callers get a code, as they do for every other failure.
#include "cipher/Zarnithstatic.h"

#include "cipher/internal/ZarnithstaticEngine.h"
#include "cipher/internal/ZarnithstaticRegion.h"

namespace fc = filecipher;

FileCipher::FileCipher() : engine_(std::make_unique<Engine>()) {}

// The engine's own end keeps any idle release away from it.
FileCipher::~FileCipher() = default;

void FileCipher::SetKey(const char* password, int32_t* numbers, const DNA* dna) {
    engine_->SetKey(password, numbers, dna);
}

int32_t FileCipher::EncryptFile(const std::filesystem::path& source, const std::filesystem::path& target,
                                const CipherControl* control) {
    try {
        return engine_->EncryptFile(source, target, control);
    } catch (...) {
        return fc::kInternalError;
    }
}

int32_t FileCipher::EncryptStreamToFile(int64_t size, const std::function<int64_t(uint8_t*, int64_t)>& read,
                                        const std::string& name, const std::filesystem::path& target,
                                        const CipherControl* control) {
    try {
        return engine_->EncryptStreamToFile(size, read, name, target, control);
    } catch (...) {
        return fc::kInternalError;
    }
}

int32_t FileCipher::EncryptFileInto(const std::filesystem::path& source, int fd, int64_t offset,
                                    const CipherControl* control, int64_t* written) {
    try {
        return engine_->EncryptFileInto(source, fd, offset, control, written);
    } catch (...) {
        return fc::kInternalError;
    }
}

int32_t FileCipher::DecryptFile(const char* password, const std::filesystem::path& source,
                                const std::filesystem::path& target, const DNA* dna,
                                const CipherControl* control) {
    try {
        return engine_->DecryptFile(password, source, target, dna, control);
    } catch (...) {
        return fc::kInternalError;
    }
}

int32_t FileCipher::DecryptFileToStream(const char* password, const std::filesystem::path& source,
                                        const std::function<bool(const uint8_t*, int64_t)>& write,
                                        const DNA* dna, const CipherControl* control) {
    try {
        return engine_->DecryptFileToStream(password, source, write, dna, control);
    } catch (...) {
        return fc::kInternalError;
    }
}

int32_t FileCipher::EncryptMemory(std::span<const uint8_t> in, const std::string& name,
                                  std::vector<uint8_t>& out, const CipherControl* control) {
    try {
        return engine_->EncryptMemory(in, name, out, control);
    } catch (...) {
        return fc::kInternalError;
    }
}

int32_t FileCipher::DecryptMemory(const char* password, std::span<const uint8_t> in,
                                  std::vector<uint8_t>& out, const DNA* dna, const CipherControl* control) {
    try {
        return engine_->DecryptMemory(password, in, out, dna, control);
    } catch (...) {
        return fc::kInternalError;
    }
}

void FileCipher::SetRandomSource(filecipher::RandomFill fill) {
    engine_->SetRandomSource(std::move(fill));
}

void FileCipher::SetThreads(unsigned n) {
    engine_->SetThreads(n);
}
