#pragma once
// The one way secrets are wiped: passwords, private keys, credential and own DNA copies, derived key
// tables. explicit_bzero is never optimised away, unlike a std::fill or an assignment before freeing.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

namespace platform {

void SecureWipe(void* p, std::size_t n) noexcept;

inline void SecureWipe(std::span<uint8_t> bytes) noexcept {
    SecureWipe(bytes.data(), bytes.size());
}

// Wipes a plain record (a table, a key) in place; a record that wipes itself (a DNA) is asked to.
template <typename T>
void SecureWipeObject(T& value) noexcept {
    if constexpr (requires { value.Wipe(); }) {
        value.Wipe();
    } else {
        static_assert(std::is_trivially_copyable_v<T>, "only plain records can be wiped byte by byte");
        SecureWipe(&value, sizeof value);
    }
}

// A fixed-size array of plain values that wipes itself when it goes: a key table inside a larger
// record, a secret on the stack. Uninitialised unless value-initialised, as std::array.
template <typename T, std::size_t N>
struct SecureArray : std::array<T, N> {
    static_assert(std::is_trivially_copyable_v<T>, "only plain values can be wiped byte by byte");
    ~SecureArray() { SecureWipe(this->data(), sizeof(T) * N); }
};

// Wipes the whole capacity of a byte vector, then empties it.
void SecureWipe(std::vector<uint8_t>& bytes) noexcept;

// A heap array of plain values that wipes the whole of itself when it goes or is replaced. Made
// uninitialised: a work table that is written before it is read, and kept for reuse, pays for no
// clearing it does not need.
template <typename T>
class SecureHeapArray {
    static_assert(std::is_trivially_copyable_v<T>, "only plain values can be wiped byte by byte");

  public:
    SecureHeapArray() = default;
    explicit SecureHeapArray(std::size_t n) : data_(new T[n]), size_(n) {}
    SecureHeapArray(SecureHeapArray&& other) noexcept : data_(other.data_), size_(other.size_) {
        other.data_ = nullptr;
        other.size_ = 0;
    }
    SecureHeapArray& operator=(SecureHeapArray&& other) noexcept {
        if (this != &other) {
            Release();
            data_ = other.data_;
            size_ = other.size_;
            other.data_ = nullptr;
            other.size_ = 0;
        }
        return *this;
    }
    SecureHeapArray(const SecureHeapArray&) = delete;
    SecureHeapArray& operator=(const SecureHeapArray&) = delete;
    ~SecureHeapArray() { Release(); }

    T* get() const noexcept { return data_; }
    std::size_t size() const noexcept { return size_; }
    explicit operator bool() const noexcept { return data_ != nullptr; }

  private:
    void Release() noexcept {
        SecureWipe(data_, sizeof(T) * size_);
        delete[] data_;
        data_ = nullptr;
        size_ = 0;
    }
    T* data_ = nullptr;
    std::size_t size_ = 0;
};

// A byte buffer that wipes itself whenever it lets its memory go: on destruction, on assignment and
// on resize (which never reallocates without wiping the old block first).
class SecureBuffer {
  public:
    SecureBuffer() = default;
    explicit SecureBuffer(std::size_t n) : bytes_(n) {}
    SecureBuffer(const uint8_t* p, std::size_t n) : bytes_(p, p + n) {}
    explicit SecureBuffer(std::span<const uint8_t> s) : bytes_(s.begin(), s.end()) {}
    SecureBuffer(const SecureBuffer& other) : bytes_(other.bytes_) {}
    SecureBuffer(SecureBuffer&& other) noexcept : bytes_(std::move(other.bytes_)) {}
    SecureBuffer& operator=(const SecureBuffer& other);
    SecureBuffer& operator=(SecureBuffer&& other) noexcept;
    ~SecureBuffer() { SecureWipe(bytes_); }

    uint8_t* data() noexcept { return bytes_.data(); }
    const uint8_t* data() const noexcept { return bytes_.data(); }
    std::size_t size() const noexcept { return bytes_.size(); }
    bool empty() const noexcept { return bytes_.empty(); }
    uint8_t& operator[](std::size_t i) noexcept { return bytes_[i]; }
    const uint8_t& operator[](std::size_t i) const noexcept { return bytes_[i]; }
    std::span<uint8_t> span() noexcept { return bytes_; }
    std::span<const uint8_t> span() const noexcept { return bytes_; }
    // A contiguous range: it passes wherever a std::span<const uint8_t> is taken.
    uint8_t* begin() noexcept { return bytes_.data(); }
    uint8_t* end() noexcept { return bytes_.data() + bytes_.size(); }
    const uint8_t* begin() const noexcept { return bytes_.data(); }
    const uint8_t* end() const noexcept { return bytes_.data() + bytes_.size(); }

    friend bool operator==(const SecureBuffer& a, const SecureBuffer& b) noexcept {
        return std::ranges::equal(a.bytes_, b.bytes_);
    }
    friend bool operator==(const SecureBuffer& a, std::span<const uint8_t> b) noexcept {
        return std::ranges::equal(a.bytes_, b);
    }

    void resize(std::size_t n);
    void clear() noexcept { SecureWipe(bytes_); }

  private:
    std::vector<uint8_t> bytes_;
};

}  // namespace platform
