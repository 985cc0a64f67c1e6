#include "platform/SecureWipe.h"

#include <string.h>

#include <utility>

namespace platform {

void SecureWipe(void* p, std::size_t n) noexcept {
    if (p != nullptr && n > 0) explicit_bzero(p, n);
}

void SecureWipe(std::vector<uint8_t>& bytes) noexcept {
    SecureWipe(bytes.data(), bytes.capacity());
    bytes.clear();
}

SecureBuffer& SecureBuffer::operator=(const SecureBuffer& other) {
    if (this != &other) {
        SecureBuffer copy(other);
        *this = std::move(copy);
    }
    return *this;
}

SecureBuffer& SecureBuffer::operator=(SecureBuffer&& other) noexcept {
    if (this != &other) {
        SecureWipe(bytes_);
        bytes_ = std::move(other.bytes_);
    }
    return *this;
}

void SecureBuffer::resize(std::size_t n) {
    if (n <= bytes_.capacity()) {
        if (n < bytes_.size()) SecureWipe(bytes_.data() + n, bytes_.size() - n);
        bytes_.resize(n);
        return;
    }
    std::vector<uint8_t> grown(n);
    std::copy(bytes_.begin(), bytes_.end(), grown.begin());
    SecureWipe(bytes_);
    bytes_ = std::move(grown);
}

}  // namespace platform
