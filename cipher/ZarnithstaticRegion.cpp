#include "cipher/internal/ZarnithstaticRegion.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <iterator>
#include <mutex>
#include <new>
#include <vector>

#include "platform/SecureWipe.h"
#include "platform/WorkerPool.h"

namespace zarnith {
namespace {

// Released regions wait here for the next operation of the process: fresh pages cost more than the
// work done in them (on a virtual machine, first touch of a page costs some thirty times a later
// write to it), and a batch of small files makes one object each. The oldest wait longest and go
// first: an operation asks again for the sizes the last one released.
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
// A large file's operation holds some 250 MiB (two layers' 80 MB permutations and four chunk
// buffers); what waits here is bounded by a little more than that. Large regions are offered back to the
// system while they wait (MADV_FREE): under memory pressure it takes them, and they come back as fresh zero
// pages.
constexpr size_t kLargeRegion = size_t{16} << 20;
constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kCachedEntries = 32;
constexpr size_t kCachedBytes = size_t{384} << 20;
// A cached region serves a request up to this much smaller than itself.
constexpr size_t kReuseSlack = size_t{8} << 20;

// Keeps a released region for the next object; false when it cannot (it is unmapped then).
bool Keep(void* p, size_t bytes) noexcept {
    if (bytes > kCachedBytes) return false;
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

// Clears what a region holds. Of a region of a huge page or more the pages in memory are cleared and
// the others are dropped (those never written cost nothing; one moved out to swap comes back as a zero
// page), so that clearing never costs a first touch, and a region a small file used only in part does
// not wait in the cache wholly in memory.
void Wipe(void* p, size_t bytes) noexcept {
    if (bytes < kHugePage) {
        platform::SecureWipe(p, bytes);
        return;
    }
    constexpr size_t kPage = 4096;
    std::vector<unsigned char> resident;
    try {
        resident.resize((bytes + kPage - 1) / kPage);
    } catch (...) {
        platform::SecureWipe(p, bytes);
        return;
    }
    if (::mincore(p, bytes, resident.data()) != 0) {
        platform::SecureWipe(p, bytes);
        return;
    }
    auto* base = static_cast<uint8_t*>(p);
    for (size_t i = 0; i < resident.size();) {
        const bool in = resident[i] & 1;
        size_t j = i;
        while (j < resident.size() && bool(resident[j] & 1) == in) ++j;
        const size_t from = i * kPage, to = std::min(bytes, j * kPage);
        if (in || ::madvise(base + from, to - from, MADV_DONTNEED) != 0)
            platform::SecureWipe(base + from, to - from);
        i = j;
    }
}

}  // namespace

void Region::Reset(size_t bytes) {
    if (p_) {
        // Nothing of one operation is handed to the next.
        if (!cleared_) Wipe(p_, bytes_);
        if (bytes_ > kLargeRegion) ::madvise(p_, bytes_, MADV_FREE);
        if (!Keep(p_, bytes_)) ::munmap(p_, bytes_);
    }
    p_ = nullptr;
    bytes_ = 0;
    cleared_ = false;
    if (bytes == 0) return;
    // Large regions start on a 2 MiB boundary and ask for huge pages: far fewer page faults (costly
    // on virtual machines) and TLB misses for the random accesses of the chunk loop. What is left past
    // the last whole huge page takes small pages, so that no region holds up to 2 MiB it never uses.
    constexpr size_t kPage = 4096;
    const bool huge = bytes >= kHugePage;
    bytes = (bytes + kPage - 1) / kPage * kPage;
    {
        auto& c = Cache();
        std::lock_guard<std::mutex> guard(c.lock);
        for (auto it = c.free.rbegin(); it != c.free.rend(); ++it)
            if (it->bytes >= bytes && it->bytes - bytes <= (huge ? kReuseSlack : 0)) {
                p_ = it->p;
                bytes_ = it->bytes;
                c.bytes -= bytes_;
                c.free.erase(std::next(it).base());
                // A smaller request leaves the rest of a larger region unused: its pages (wiped when
                // the region was let go) go back to the system rather than count for this operation.
                if (bytes_ > bytes)
                    ::madvise(static_cast<uint8_t*>(p_) + bytes, bytes_ - bytes, MADV_DONTNEED);
                return;
            }
    }
    const size_t span = huge ? bytes + kHugePage : bytes;
    void* m = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    auto* p = static_cast<uint8_t*>(m);
    if (huge) {
        const uintptr_t at = reinterpret_cast<uintptr_t>(p);
        const size_t lead = (kHugePage - at % kHugePage) % kHugePage;
        if (lead) ::munmap(p, lead);
        if (kHugePage - lead) ::munmap(p + lead + bytes, kHugePage - lead);
        p += lead;
        ::madvise(p, bytes / kHugePage * kHugePage, MADV_HUGEPAGE);
        // Every page of a large region is written soon, and a first write costs the system far
        // more than the write (it clears the page; on a virtual machine the host backs it too):
        // done here, on the worker threads side by side, rather than one fault at a time later.
        if (bytes > kLargeRegion) {
            const int64_t pages = static_cast<int64_t>(bytes / kHugePage);
            platform::ParallelRanges(pages, std::min<int64_t>(pages, platform::WorkerCount()),
                                     [p](int64_t b, int64_t e) {
                                         for (int64_t i = b; i < e; ++i)
                                             *static_cast<volatile uint8_t*>(p + size_t(i) * kHugePage) = 0;
                                     });
        }
    }
    p_ = p;
    bytes_ = bytes;
}

}  // namespace zarnith
