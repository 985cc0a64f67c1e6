#include "cipher/internal/ZarnithstaticRegion.h"

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "cipher/internal/ZarnithstaticEngine.h"
#include "platform/HeapTrim.h"
#include "platform/SecureWipe.h"
#include "platform/WorkerPool.h"

#if defined(__SANITIZE_ADDRESS__)
#define VELMORANT_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORANT_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(VELMORANT_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#endif

namespace zarnith {
namespace {

using Clock = std::chrono::steady_clock;

// Released regions wait here for the next operation of the process: fresh pages cost more than the
// work done in them (on a virtual machine, first touch of a page costs some thirty times a later
// write to it), and a batch of small files makes one object each. The oldest wait longest and go
// first: an operation asks again for the sizes the last one released.
//
// They wait only while the process works: a release thread gives them back, with the chunk buffers
// of the objects that ended an operation, once no operation has run for kIdleRelease.
struct RegionCache {
    std::mutex lock;
    std::condition_variable changed;
    struct Entry {
        void* p;
        size_t bytes;
    };
    std::deque<Entry> free;
    size_t bytes = 0;
    // Operations under way; when the last one ended or a region came or went; whether anything may
    // be waiting to be given back.
    int operations = 0;
    Clock::time_point last{};
    bool pending = false;
    // A release was made and nothing has run since: the heap is trimmed once more kLateTrim after it,
    // for what the jobs freed after their last operation (a received file's bookkeeping, say).
    bool lateTrim = false;
    // Objects that ended an operation since the last release: their chunk buffers may be taken.
    std::vector<FileCipher::Engine*> idle;
    uint64_t releases = 0;
    bool stopped = false;  // the process is ending: no release thread any more
    std::thread releaser;
    pid_t releaserProcess = 0;  // a child made by fork() has no release thread of its own
};

// Never destroyed: a region let go while the process ends still finds it. The release thread is
// joined by `joiner` below.
// A fork() while the release thread holds the lock would leave the child a lock nobody unlocks (the
// child has only the forking thread): the fork takes the lock first and both sides let it go.
RegionCache& Cache() {
    static RegionCache* cache = [] {
        // What the program's jobs free goes back to the system whichever heap it came from.
        platform::KeepHeapReturnable();
        auto* c = new RegionCache;
        ::pthread_atfork([] { Cache().lock.lock(); }, [] { Cache().lock.unlock(); },
                         [] { Cache().lock.unlock(); });
        return c;
    }();
    return *cache;
}
// Made as the program starts: a fork() while another thread was in the middle of making it would leave
// the child waiting for ever on the half-made static.
[[maybe_unused]] const RegionCache& cacheAtStart = Cache();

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

void ReleaseLocked(RegionCache& c, std::unique_lock<std::mutex>& lk) noexcept;

// A fresh mapping holds nothing of anyone's, but the address sanitizer's marks for its range may be
// stale: in a child made by fork() the parent's other threads are gone, the C library unmaps their
// stacks as the child's own threads come and go, and the sanitizer still keeps the guard zones of
// the frames those threads had. A region mapped there would read as another thread's stack. The
// sanitizer's build clears its marks for the range; any other build does nothing.
void ClearStaleMarks([[maybe_unused]] void* p, [[maybe_unused]] size_t bytes) noexcept {
#if defined(VELMORANT_ADDRESS_SANITIZER)
    __asan_unpoison_memory_region(p, bytes);
#endif
}

void ReleaseLoop() noexcept {
    auto& c = Cache();
    std::unique_lock<std::mutex> lk(c.lock);
    while (!c.stopped) {
        if (!c.pending && c.lateTrim && c.operations == 0) {
            const auto late = c.last + kLateTrim;
            if (Clock::now() < late) {
                c.changed.wait_until(lk, late);
                continue;
            }
            c.lateTrim = false;
            lk.unlock();
            platform::GiveBackFreeHeap();
            lk.lock();
            continue;
        }
        if (!c.pending || c.operations > 0) {
            c.changed.wait(lk);
            continue;
        }
        const auto due = c.last + kIdleRelease;
        if (Clock::now() < due) {
            c.changed.wait_until(lk, due);
            continue;
        }
        ReleaseLocked(c, lk);
    }
}

// Stops and joins the release thread as the process ends.
struct Joiner {
    Joiner() = default;
    Joiner(const Joiner&) = delete;
    Joiner& operator=(const Joiner&) = delete;
    ~Joiner() {
        auto& c = Cache();
        std::thread t;
        {
            std::lock_guard<std::mutex> guard(c.lock);
            c.stopped = true;
            // In a child made by fork() the thread is its parent's: there is none to join here.
            if (c.releaserProcess != ::getpid()) return;
            t.swap(c.releaser);
        }
        c.changed.notify_all();
        if (t.joinable()) t.join();
    }
};
Joiner joiner;

// Something may be given back once the process is idle: the idle time starts now. Called under the
// lock. The release thread is woken only when it may be waiting with no time set (nothing was
// pending, or an operation was under way); otherwise it finds the later time when its wait ends.
void Touch(RegionCache& c, bool operationEnded) noexcept {
    c.last = Clock::now();
    c.lateTrim = false;
    const bool wake = !c.pending || operationEnded;
    c.pending = true;
    if (!c.releaser.joinable() && !c.stopped) {
        try {
            c.releaser = std::thread(ReleaseLoop);
            c.releaserProcess = ::getpid();
        } catch (...) {
            // No thread to be had: what waits here stays until ReleaseNow or the next region.
        }
    }
    if (wake) c.changed.notify_all();
}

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
        Touch(c, false);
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
// not wait in the cache wholly in memory. Asks the heap for nothing: the release thread runs it while
// another thread may fork().
void Wipe(void* p, size_t bytes) noexcept {
    if (bytes < kHugePage) {
        platform::SecureWipe(p, bytes);
        return;
    }
    constexpr size_t kPage = 4096;
    // Which pages are in memory, a piece at a time.
    constexpr size_t kPiece = 4096;
    unsigned char resident[kPiece];
    auto* base = static_cast<uint8_t*>(p);
    const size_t pages = (bytes + kPage - 1) / kPage;
    for (size_t first = 0; first < pages; first += kPiece) {
        const size_t count = std::min(kPiece, pages - first);
        uint8_t* at = base + first * kPage;
        const size_t span = std::min(bytes - first * kPage, count * kPage);
        if (::mincore(at, span, resident) != 0) {
            platform::SecureWipe(at, span);
            continue;
        }
        for (size_t i = 0; i < count;) {
            const bool in = resident[i] & 1;
            size_t j = i;
            while (j < count && bool(resident[j] & 1) == in) ++j;
            const size_t from = i * kPage, to = std::min(span, j * kPage);
            if (in || ::madvise(at + from, to - from, MADV_DONTNEED) != 0)
                platform::SecureWipe(at + from, to - from);
            i = j;
        }
    }
}

// Gives back what waits in the cache and the chunk buffers of the idle objects, then the heap's free
// pages. The books change under the lock; the unmapping (and the buffers' wiping) is done outside it,
// so that an operation starting meanwhile is not held up (it maps new regions). Outside the lock
// nothing is allocated or freed.
void ReleaseLocked(RegionCache& c, std::unique_lock<std::mutex>& lk) noexcept {
    std::deque<RegionCache::Entry> cached;
    cached.swap(c.free);
    c.bytes = 0;
    std::vector<std::unique_ptr<Region>> taken;
    try {
        for (FileCipher::Engine* e : c.idle) {
            taken.push_back(std::make_unique<Region>());
            taken.back()->Swap(e->chunk_work_);
            for (auto& r : e->spare_buffers_) taken.push_back(std::move(r));
            e->spare_buffers_.clear();
            if (e->writing_) taken.push_back(std::move(e->writing_));
            e->chunk_capacity_ = 0;
            for (auto& k : e->kept_perms_) {
                k.n = 0;
                taken.push_back(std::make_unique<Region>());
                taken.back()->Swap(k.perm);
            }
            taken.push_back(std::make_unique<Region>());
            taken.back()->Swap(e->kept_draws_);
            e->TakeKeyState(taken);
        }
    } catch (...) {
        // Out of memory for the list: what was taken so far goes, the rest stays with its objects.
    }
    c.idle.clear();
    c.pending = false;
    c.lateTrim = true;
    lk.unlock();
    for (const auto& e : cached) ::munmap(e.p, e.bytes);
    for (auto& r : taken)
        if (r) r->Unmap();
    platform::GiveBackFreeHeap();
    lk.lock();
    // The books go back to the heap under the lock, which a fork() takes first: in the sanitizer's
    // build the heap's own locks are not made safe for a fork(), and a child made while this thread
    // held one would wait on it for ever.
    taken.clear();
    cached.clear();
    ++c.releases;
    c.changed.notify_all();
}

}  // namespace

void Region::Unmap() noexcept {
    if (!p_) return;
    if (!cleared_) Wipe(p_, bytes_);
    ::munmap(p_, bytes_);
    p_ = nullptr;
    bytes_ = 0;
    cleared_ = false;
    hugeAsked_ = false;
}

void Region::Discard(size_t from, size_t to) noexcept {
    constexpr size_t kPage = 4096;
    to = std::min(to, bytes_);
    if (!p_ || from >= to) return;
    auto* base = static_cast<uint8_t*>(p_);
    const size_t first = (from + kPage - 1) / kPage * kPage, last = to / kPage * kPage;
    if (first >= last) {
        platform::SecureWipe(base + from, to - from);
        return;
    }
    platform::SecureWipe(base + from, first - from);
    platform::SecureWipe(base + last, to - last);
    Wipe(base + first, last - first);
    ::madvise(base + first, last - first, MADV_DONTNEED);
}

void Region::UseHugePages() noexcept {
    if (hugeAsked_ || bytes_ < kHugePage || reinterpret_cast<uintptr_t>(p_) % kHugePage != 0) return;
    hugeAsked_ = ::madvise(p_, bytes_ / kHugePage * kHugePage, MADV_HUGEPAGE) == 0;
}

void Region::Reset(size_t bytes, bool hugePages) {
    if (p_) {
        // Nothing of one operation is handed to the next.
        if (!cleared_) Wipe(p_, bytes_);
        if (bytes_ > kLargeRegion) ::madvise(p_, bytes_, MADV_FREE);
        if (!Keep(p_, bytes_)) ::munmap(p_, bytes_);
    }
    p_ = nullptr;
    bytes_ = 0;
    cleared_ = false;
    hugeAsked_ = false;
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
                c.last = Clock::now();
                // A smaller request leaves the rest of a larger region unused: its pages (wiped when
                // the region was let go) go back to the system rather than count for this operation.
                if (bytes_ > bytes)
                    ::madvise(static_cast<uint8_t*>(p_) + bytes, bytes_ - bytes, MADV_DONTNEED);
                // Its last owner may have mapped it with small pages.
                if (huge && hugePages) UseHugePages();
                return;
            }
    }
    const size_t span = huge ? bytes + kHugePage : bytes;
    void* m = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    ClearStaleMarks(m, span);
    auto* p = static_cast<uint8_t*>(m);
    if (huge) {
        const uintptr_t at = reinterpret_cast<uintptr_t>(p);
        const size_t lead = (kHugePage - at % kHugePage) % kHugePage;
        if (lead) ::munmap(p, lead);
        if (kHugePage - lead) ::munmap(p + lead + bytes, kHugePage - lead);
        p += lead;
        if (hugePages) hugeAsked_ = ::madvise(p, bytes / kHugePage * kHugePage, MADV_HUGEPAGE) == 0;
        // Every page of a large region is written soon, and a first write costs the system far
        // more than the write (it clears the page; on a virtual machine the host backs it too):
        // done here, on the worker threads side by side, rather than one fault at a time later.
        if (hugePages && bytes > kLargeRegion) {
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

OperationScope::OperationScope(FileCipher::Engine* owner) noexcept : owner_(owner) {
    auto& c = Cache();
    std::lock_guard<std::mutex> guard(c.lock);
    ++c.operations;
    // Its buffers are in use now: no release may take them.
    if (owner_) std::erase(c.idle, owner_);
}

OperationScope::~OperationScope() {
    auto& c = Cache();
    std::lock_guard<std::mutex> guard(c.lock);
    --c.operations;
    if (owner_) {
        try {
            if (std::find(c.idle.begin(), c.idle.end(), owner_) == c.idle.end()) c.idle.push_back(owner_);
        } catch (...) {
            // Not listed: this object keeps its buffers until its next operation or its end.
        }
    }
    Touch(c, c.operations == 0);
}

}  // namespace zarnith

filecipher::JobScope::JobScope() noexcept {
    auto& c = zarnith::Cache();
    std::lock_guard<std::mutex> guard(c.lock);
    ++c.operations;
}

filecipher::JobScope::~JobScope() {
    auto& c = zarnith::Cache();
    std::lock_guard<std::mutex> guard(c.lock);
    --c.operations;
    zarnith::Touch(c, c.operations == 0);
}

namespace zarnith {

void ForgetCipher(const FileCipher::Engine* owner) noexcept {
    auto& c = Cache();
    std::lock_guard<std::mutex> guard(c.lock);
    std::erase(c.idle, owner);
}

RegionFigures Figures() {
    auto& c = Cache();
    std::lock_guard<std::mutex> guard(c.lock);
    return {c.bytes, c.free.size(), c.idle.size(), c.operations, c.releases};
}

bool ReleaseNow() {
    auto& c = Cache();
    std::unique_lock<std::mutex> lk(c.lock);
    if (c.operations > 0) return false;
    ReleaseLocked(c, lk);
    return true;
}

bool WaitForRelease(uint64_t after, std::chrono::milliseconds timeout) {
    auto& c = Cache();
    std::unique_lock<std::mutex> lk(c.lock);
    return c.changed.wait_for(lk, timeout, [&] { return c.releases > after; });
}

}  // namespace zarnith
