#pragma once
// The file cipher's large working memory: anonymous mappings, on huge pages where the system allows
// (the chunk loop reads them at random), and a process-wide cache of released ones.
//
// What a job leaves behind is given back soon after it: once no operation has run for a short idle
// time (kIdleRelease), the cached regions are unmapped, the chunk buffers that idle cipher objects keep
// for their next file are wiped and unmapped, and the heap's free pages go back to the system. A
// batch's operations follow each other closely and keep reusing their regions.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "cipher/Zarnithstatic.h"

namespace zarnith {

// How long the process goes without a cipher operation before what it keeps for the next one is
// given back.
inline constexpr std::chrono::milliseconds kIdleRelease{300};
// After a release, once the process has stayed idle this long, the heap's free pages are given back
// once more: what the callers' jobs freed after their last operation goes too.
inline constexpr std::chrono::seconds kLateTrim{5};

class Region {
  public:
    Region() = default;
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;
    ~Region() { Reset(0); }
    // Releases what the region holds (cleared first) and maps at least `bytes` more (size() tells
    // how many), which read as zero. Throws std::bad_alloc when no memory is left. A region of a huge
    // page or more starts on a huge page's boundary; without `hugePages` it takes small pages until
    // UseHugePages (a region read only in part: a first touch of a huge page clears all 2 MiB).
    void Reset(size_t bytes, bool hugePages = true);
    // From now on the region's untouched huge pages are taken whole.
    void UseHugePages() noexcept;
    // Clears what the region holds (unless its owner already did) and gives it back to the system,
    // not to the cache.
    void Unmap() noexcept;
    // Clears bytes [from, to) and gives their whole pages back to the system; the region stays mapped
    // and those bytes read as zero.
    void Discard(size_t from, size_t to) noexcept;
    void Swap(Region& o) noexcept {
        std::swap(p_, o.p_);
        std::swap(bytes_, o.bytes_);
        std::swap(cleared_, o.cleared_);
        std::swap(hugeAsked_, o.hugeAsked_);
    }
    // The owner has cleared what it wrote; releasing need not clear the whole region.
    void MarkCleared() { cleared_ = true; }
    size_t size() const { return bytes_; }
    template <typename T>
    T* as() const {
        return static_cast<T*>(p_);
    }

  private:
    void* p_ = nullptr;
    size_t bytes_ = 0;
    bool cleared_ = false;
    bool hugeAsked_ = false;  // its huge pages are asked for
};

// One operation of a cipher object, from its call's start to its return. While any is under way
// nothing is given back; when the last ends, the idle time starts. The object's chunk buffers, which
// it keeps for its next file, may be taken from it (wiped) once the process has been idle long enough:
// it makes new ones then. Nested scopes of the same object are fine.
class OperationScope {
  public:
    explicit OperationScope(FileCipher::Engine* owner = nullptr) noexcept;
    ~OperationScope();
    OperationScope(const OperationScope&) = delete;
    OperationScope& operator=(const OperationScope&) = delete;

  private:
    FileCipher::Engine* owner_;
};

// A cipher object is going away: nothing may be taken from it any more. Waits for a release that is
// taking its buffers.
void ForgetCipher(const FileCipher::Engine* owner) noexcept;

// What the release keeps and has done (tests).
struct RegionFigures {
    size_t cachedBytes = 0;    // regions waiting in the cache
    size_t cachedRegions = 0;  // how many
    size_t idleCiphers = 0;    // cipher objects whose chunk buffers a release may take
    int operations = 0;        // operations under way
    uint64_t releases = 0;     // releases done since the process started
};
RegionFigures Figures();
// Gives back what is kept now if no operation is under way, as the idle release would; false when
// an operation is under way. Tests use it to avoid waiting for the idle time.
bool ReleaseNow();
// Waits until a release has happened after `after` releases (or the timeout passes); true when one
// has.
bool WaitForRelease(uint64_t after, std::chrono::milliseconds timeout);

}  // namespace zarnith
