#include "cipher/ZarnithstaticRegion.h"

#include <sys/mman.h>

#include <cstdint>
#include <deque>
#include <iterator>
#include <mutex>
#include <new>
#include <vector>

#include "platform/SecureWipe.h"

namespace zarnith {
namespace {

// Released regions of up to 16 MiB wait here for the next object of the process: fresh pages cost
// more than the key schedule that fills them, and a batch of small files makes one object each.
// The oldest wait longest and go first: an object asks again for the sizes the last one released.
struct RegionCache {
    std::mutex lock;
    struct Entry {
        void* p;
        size_t bytes;
    };
    std::deque<Entry> free;
    size_t bytes = 0;
};
RegionCache& Cache() {
    static RegionCache cache;
    return cache;
}
constexpr size_t kCachedLimit = size_t{16} << 20;
// An operation uses a dozen regions or so, some 20 MiB for a small file; what waits here is bounded.
constexpr size_t kCachedEntries = 24;
constexpr size_t kCachedBytes = size_t{48} << 20;

// Keeps a released region for the next object; false when it cannot (it is unmapped then).
bool Keep(void* p, size_t bytes) noexcept {
    std::vector<RegionCache::Entry> evicted;
    try {
        auto& c = Cache();
        std::lock_guard<std::mutex> guard(c.lock);
        while (!c.free.empty() && (c.free.size() >= kCachedEntries || c.bytes + bytes > kCachedBytes)) {
            evicted.push_back(c.free.front());
            c.bytes -= c.free.front().bytes;
            c.free.pop_front();
        }
        c.free.push_back({p, bytes});
        c.bytes += bytes;
    } catch (...) {
        // Out of memory for the cache's own books: the region goes back to the system.
        for (const auto& e : evicted) ::munmap(e.p, e.bytes);
        return false;
    }
    for (const auto& e : evicted) ::munmap(e.p, e.bytes);
    return true;
}

}  // namespace

void Region::Reset(size_t bytes) {
    if (p_) {
        if (bytes_ <= kCachedLimit) {
            // Nothing of one operation is handed to the next.
            if (!cleared_) platform::SecureWipe(p_, bytes_);
            if (!Keep(p_, bytes_)) ::munmap(p_, bytes_);
        } else {
            ::munmap(p_, bytes_);
        }
    }
    p_ = nullptr;
    bytes_ = 0;
    cleared_ = false;
    if (bytes == 0) return;
    // Large regions start on a 2 MiB boundary and ask for huge pages: far fewer page faults (costly
    // on virtual machines) and TLB misses for the random accesses of the chunk loop.
    constexpr size_t kHuge = size_t{2} << 20;
    const bool huge = bytes >= kHuge;
    if (huge) bytes = (bytes + kHuge - 1) / kHuge * kHuge;
    {
        auto& c = Cache();
        std::lock_guard<std::mutex> guard(c.lock);
        for (auto it = c.free.rbegin(); it != c.free.rend(); ++it)
            if (it->bytes == bytes) {
                p_ = it->p;
                bytes_ = bytes;
                c.bytes -= bytes;
                c.free.erase(std::next(it).base());
                return;
            }
    }
    const size_t span = huge ? bytes + kHuge : bytes;
    void* m = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    auto* p = static_cast<uint8_t*>(m);
    if (huge) {
        const uintptr_t at = reinterpret_cast<uintptr_t>(p);
        const size_t lead = (kHuge - at % kHuge) % kHuge;
        if (lead) ::munmap(p, lead);
        if (kHuge - lead) ::munmap(p + lead + bytes, kHuge - lead);
        p += lead;
        ::madvise(p, bytes, MADV_HUGEPAGE);
    }
    p_ = p;
    bytes_ = bytes;
}

}  // namespace zarnith
