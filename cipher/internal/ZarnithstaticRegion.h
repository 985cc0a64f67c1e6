#pragma once
// The file cipher's large working memory: anonymous mappings, on huge pages where the system allows
// (the chunk loop reads them at random), and a process-wide cache of released ones.
#include <cstddef>
#include <utility>

namespace zarnith {

class Region {
  public:
    Region() = default;
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;
    ~Region() { Reset(0); }
    // Releases what the region holds (cleared first) and maps at least `bytes` more (size() tells
    // how many), which read as zero. Throws std::bad_alloc when no memory is left.
    void Reset(size_t bytes);
    void Swap(Region& o) noexcept {
        std::swap(p_, o.p_);
        std::swap(bytes_, o.bytes_);
        std::swap(cleared_, o.cleared_);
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
};

}  // namespace zarnith
