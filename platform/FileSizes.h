// Sizes of many files at once, for jobs that take in a whole selection before they start.
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/WorkerPool.h"

namespace platform {

// The size of a regular file; -1 for anything else (missing, a folder, a pipe, a device).
inline int64_t RegularFileSize(const std::filesystem::path& p) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

// RegularFileSize of the paths pathOf(0) .. pathOf(n - 1), looked at on several cores: one look is
// cheap, ten thousand in a row hold a job's start up.
template <typename PathOf>
std::vector<int64_t> RegularFileSizes(size_t n, const PathOf& pathOf) {
    std::vector<int64_t> sizes(n, -1);
    const auto parts = std::min<int64_t>(WorkerCount(), static_cast<int64_t>(n / 256 + 1));
    ParallelRanges(static_cast<int64_t>(n), parts, [&](int64_t b, int64_t e) {
        for (int64_t k = b; k < e; ++k)
            sizes[static_cast<size_t>(k)] = RegularFileSize(pathOf(static_cast<size_t>(k)));
    });
    return sizes;
}

}  // namespace platform
