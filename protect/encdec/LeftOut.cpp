#include "protect/encdec/LeftOut.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

namespace encdec {
namespace fs = std::filesystem;
namespace {

using Kind = LeftOutEntry::Kind;

void Walk(const fs::path& dir, std::set<fs::path>& active, std::vector<LeftOutEntry>& out) {
    std::error_code ec;
    const fs::path real = fs::canonical(dir, ec);
    if (ec || !active.insert(real).second) return;
    fs::directory_iterator it(dir, ec);
    if (ec) {
        out.push_back({dir, Kind::kFolderUnread, ec.value()});
        active.erase(real);
        return;
    }
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        struct stat own {};
        if (::lstat(p.c_str(), &own) != 0) {
            out.push_back({p, Kind::kEntryUnread, errno});
            continue;
        }
        struct stat target {};
        if (S_ISLNK(own.st_mode) && ::stat(p.c_str(), &target) != 0) {
            // ELOOP: a link that leads back to itself; anything else: it leads nowhere.
            out.push_back({p, errno == ELOOP ? Kind::kLinkLoop : Kind::kLinkDangling, errno});
            continue;
        }
        const mode_t mode = S_ISLNK(own.st_mode) ? target.st_mode : own.st_mode;
        if (S_ISDIR(mode)) {
            std::error_code kind;
            if (S_ISLNK(own.st_mode) && active.count(fs::canonical(p, kind)))
                out.push_back({p, Kind::kLinkLoop, 0});
            else
                Walk(p, active, out);
        } else if (S_ISFIFO(mode)) {
            out.push_back({p, Kind::kPipe, 0});
        } else if (S_ISSOCK(mode)) {
            out.push_back({p, Kind::kSocket, 0});
        } else if (!S_ISREG(mode)) {
            out.push_back({p, Kind::kOther, 0});
        }
    }
    active.erase(real);
}

}  // namespace

void CollectLeftOut(const fs::path& dir, std::vector<LeftOutEntry>& out) {
    std::set<fs::path> active;
    Walk(dir, active, out);
}

}  // namespace encdec
