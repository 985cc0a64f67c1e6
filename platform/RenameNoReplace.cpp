#include "platform/RenameNoReplace.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace fs = std::filesystem;

bool RenameNoReplace(const fs::path& from, const fs::path& dir, const std::string& name, fs::path& placed) {
    const fs::path base(name);
    for (int n = 1; n < 10000; ++n) {
        const fs::path candidate = dir / (n == 1 ? base
                                                 : fs::path(base.stem().string() + " (" + std::to_string(n) +
                                                            ")" + base.extension().string()));
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0) {
            placed = candidate;
            return true;
        }
        if (errno == EINVAL || errno == ENOSYS) {
            // A file system without the no-replace rename: a hard link is just as exclusive.
            if (::link(from.c_str(), candidate.c_str()) == 0) {
                (void)::unlink(from.c_str());
                placed = candidate;
                return true;
            }
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

}  // namespace platform
