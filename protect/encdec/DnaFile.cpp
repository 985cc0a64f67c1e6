#include "protect/encdec/DnaFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/SecureWipe.h"

namespace fs = std::filesystem;
using platform::SecureWipe;

namespace dnafile {

ReadStatus Parse(std::span<const uint8_t> bytes, size_t minRecordBytes, DNA& out) {
    const size_t got = std::min(bytes.size(), kFileSize);
    if (got < kHeaderBytes + minRecordBytes) return ReadStatus::kInvalid;
    // Words a short record does not supply are zero, never left over from memory.
    DNA record = dna::Zero();
    std::memcpy(static_cast<void*>(&record), bytes.data() + kHeaderBytes, got - kHeaderBytes);
    // A short record lacks some of its words: the same file always gives the same key, and a
    // missing divisor word is 1, the smallest a key may hold.
    if (got < kFileSize)
        for (auto& w : record.second_params)
            if (w == 0) w = 1;
    ReadStatus status = ReadStatus::kInvalid;
    if (dna::HasValidKeyBytes(record)) {
        out = record;
        status = ReadStatus::kOk;
    }
    return status;
}

ReadStatus Read(const fs::path& path, size_t minRecordBytes, DNA& out) {
    if (path.empty()) return ReadStatus::kUnreachable;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return ReadStatus::kUnreachable;
    struct stat st {};
    // Only a plain file: a pipe or a device would hand over bytes that are no key.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReadStatus::kUnreachable;
    }
    std::vector<uint8_t> bytes(kFileSize);
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    const ReadStatus status = Parse(std::span<const uint8_t>(bytes.data(), got), minRecordBytes, out);
    SecureWipe(bytes);
    return status;
}

bool Write(const fs::path& path, const DNA& dna) {
    platform::AtomicOutput output(path);
    if (!output.ok()) return false;
    std::vector<uint8_t> bytes(kFileSize, 0);
    std::memcpy(bytes.data() + kHeaderBytes, &dna, kDnaSize);
    size_t put = 0;
    bool ok = true;
    while (put < bytes.size()) {
        const ssize_t n = ::write(output.fd(), bytes.data() + put, bytes.size() - put);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        put += static_cast<size_t>(n);
    }
    SecureWipe(bytes);
    if (ok) ok = ::fchmod(output.fd(), 0600) == 0 && output.Commit();
    return ok;
}

}  // namespace dnafile
