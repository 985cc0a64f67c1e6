#pragma once
// What the encryption and decryption halves of the job module share: small path helpers, the batch
// and window sizes, and the record of one file's output.
#include <QString>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "cipher/Zarnithstatic.h"
#include "platform/FileIo.h"
#include "platform/FileProbe.h"
#include "platform/TempFiles.h"

namespace encdecjob {
namespace fs = std::filesystem;

inline bool Readable(const fs::path& p) {
    platform::FileHandle fd(platform::OpenByMode(p, "rb"));
    return fd.valid() && fs::is_regular_file(p);
}

inline std::string UpperAscii(std::string s) {
    for (auto& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

inline fs::path FolderOf(const fs::path& p) {
    return p.parent_path().empty() ? fs::path(".") : p.parent_path();
}

inline fs::path Absolute(const fs::path& p) {
    std::error_code ec;
    const fs::path a = fs::absolute(p, ec);
    return (ec ? p : a).lexically_normal();
}

// Outputs of one job at most this many files or bytes are made durable together.
inline constexpr size_t kBatchFiles = 1024;
inline constexpr int64_t kBatchBytes = int64_t{128} << 20;

// Files up to this size are enciphered several at once, this many to a window; a larger one goes on
// its own with every core on its chunks. Each cipher object holds about 11 MB of key tables.
inline constexpr int64_t kSmallFile = int64_t{1} << 20;
inline constexpr size_t kWindow = 64;
inline constexpr unsigned kMaxCiphers = 8;
// Before a file larger than this (whose chunk buffers are near their largest) the further cipher
// objects go; making them again for the next window costs little beside such a file.
inline constexpr int64_t kReleaseBefore = int64_t{16} << 20;
inline constexpr unsigned kCiphersAfterLarge = 4;

// One file's output, made in a work sibling of its target with no sync of its own.
struct Enciphered {
    bool skipped = false;  // not readable: left out, as the job always did
    int32_t code = filecipher::kOk;
    std::optional<platform::WorkFile> work;
    int64_t bytes = 0;
    bool failed = false;  // failed outside the cipher: the job fails, cancelled or not
    std::string name;     // decryption: the name the output takes
    // The source as it was read; changed: it was not the same file after the read (output dropped).
    std::optional<platform::FileIdentity> identity;
    bool changed = false;
    // What failed and why, when code is not kOk or failed is set.
    fs::path failedFile;
    int error = 0;
};

// Whether source is still the file that was read as identity.
inline bool Unchanged(const fs::path& source, const std::optional<platform::FileIdentity>& identity) {
    const auto now = platform::IdentityOf(source);
    return identity && now && *now == *identity;
}

// The file a failed cipher call was about and why: the source for a failed read, else the output.
inline void NoteCipherFailure(int32_t code, const fs::path& source, const fs::path& output, Enciphered& out) {
    if (code == filecipher::kCannotOpenSource || code == filecipher::kCannotOpenInput ||
        code == filecipher::kCannotReadInput) {
        out.failedFile = source;
        out.error = platform::ReadFailureReason(source);
    } else if (code == filecipher::kWriteFailed || code == filecipher::kCannotOpenTarget ||
               code == filecipher::kCannotOpenOutput) {
        out.failedFile = output;
        out.error = platform::WriteFailureReason(FolderOf(output));
    }
}

}  // namespace encdecjob
