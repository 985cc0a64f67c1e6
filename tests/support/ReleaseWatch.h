// Include in exactly one file of a test program: every C++ heap block of the program is then made with
// malloc and given back with free, and each block given back is first shown to
// testsupport::NoteRelease, which that file defines (to look at what the block still holds).
#pragma once

#include <cstdlib>
#include <new>

namespace testsupport {
void NoteRelease(void* p) noexcept;
}  // namespace testsupport

void* operator new(std::size_t n) {
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    testsupport::NoteRelease(p);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    testsupport::NoteRelease(p);
    std::free(p);
}
// The array forms too: a sanitizer's runtime supplies its own, which would not pass through here.
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete[](void* p) noexcept {
    operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    operator delete(p);
}
// And the forms that do not throw (the Qt library allocates with them), so that every block is made
// and given back through the same pair.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return std::malloc(n == 0 ? 1 : n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return std::malloc(n == 0 ? 1 : n);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    operator delete(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    operator delete(p);
}
