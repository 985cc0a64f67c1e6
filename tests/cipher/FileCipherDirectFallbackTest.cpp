// A large output asked to go past the page cache, on a file system that refuses direct writes: the
// sink notices and writes the same bytes through the page cache. Where a file system refuses them at
// the open, and where it takes the open and refuses the first write, the output is the same, byte for
// byte, and nothing is left beside it.
//
// This program stands in for the C library's open and pwrite (its own definitions come first for
// every caller in it) so that it can refuse direct writes on demand; everything else is passed on.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

#include "cipher/internal/ZarnithstaticIo.h"
#include "tests/cipher/FileCipherTestUtil.h"
#include "tests/support/TestSupport.h"

namespace {

enum class Refuse { Nothing, TheOpen, TheFirstWrite, ALaterWrite };
std::atomic<Refuse> g_refuse{Refuse::Nothing};
std::atomic<int> g_refused{0};

bool IsDirect(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && (flags & O_DIRECT) != 0;
}

template <typename F>
F Next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

int OpenThrough(const char* name, const char* path, int flags, va_list args) {
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE)
        mode = static_cast<mode_t>(va_arg(args, int));
    if ((flags & O_DIRECT) != 0 && g_refuse.load() == Refuse::TheOpen) {
        ++g_refused;
        errno = EINVAL;
        return -1;
    }
    using OpenFn = int (*)(const char*, int, ...);
    static const OpenFn next = Next<OpenFn>(name);
    return next(path, flags, mode);
}

template <typename Fn>
ssize_t PwriteThrough(const char* name, int fd, const void* p, size_t n, off_t at) {
    if (g_refuse.load() == Refuse::TheFirstWrite && IsDirect(fd)) {
        ++g_refused;
        errno = EINVAL;
        return -1;
    }
    if (g_refuse.load() == Refuse::ALaterWrite && IsDirect(fd) && at >= (off_t{6} << 20)) {
        ++g_refused;
        errno = EIO;
        return -1;
    }
    static const Fn next = Next<Fn>(name);
    return next(fd, p, n, at);
}

}  // namespace

extern "C" {
int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const int fd = OpenThrough("open", path, flags, args);
    va_end(args);
    return fd;
}
int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const int fd = OpenThrough("open64", path, flags, args);
    va_end(args);
    return fd;
}
ssize_t pwrite(int fd, const void* p, size_t n, off_t at) {
    return PwriteThrough<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite", fd, p, n, at);
}
ssize_t pwrite64(int fd, const void* p, size_t n, off64_t at) {
    return PwriteThrough<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64", fd, p, n, at);
}
}

namespace {

constexpr int64_t kMiB = int64_t{1} << 20;

TEST(FileCipherDirectFallback, ARefusedDirectWriteGoesThroughThePageCacheByteForByte) {
    struct Case {
        const char* what;
        Refuse refuse;
        std::vector<int64_t> pieces;
        bool written = true;
    };
    const Case cases[] = {
        {"refused at the open: a header, a full chunk, a short chunk and the filler",
         Refuse::TheOpen,
         {2006, 20480000, 493308, 234}},
        {"refused at the first write: the same pieces", Refuse::TheFirstWrite, {2006, 20480000, 493308, 234}},
        {"refused at the first write: small pieces first, then large ones",
         Refuse::TheFirstWrite,
         {1, 2 * kMiB - 1, 5, 5 * kMiB, kMiB - 1, 3 * kMiB + 7, 17}},
        // A direct write that fails once the output is under way (the disk, not a refusal of direct
        // writes) fails the output instead: nothing is committed and the target keeps what it held.
        {"a later write fails: chunk pieces", Refuse::ALaterWrite, {2006, 20480000, 493308, 234}, false},
        {"a later write fails: pieces of a few MiB",
         Refuse::ALaterWrite,
         {3 * kMiB, 7 * kMiB + 5, 17},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        const std::vector<uint8_t> before(5, 9);
        testsupport::WriteFile(dir / "out", before);  // replaced on commit
        int64_t total = 0;
        for (const int64_t n : c.pieces) total += n;
        const auto bytes = testsupport::PatternBytes(static_cast<size_t>(total), 11);

        g_refused = 0;
        g_refuse = c.refuse;
        auto sink = zarnith::AtomicFileSink(dir / "out");
        sink->Expect(total);
        sink->PreferDirect();
        bool ok = sink->Open();
        int64_t at = 0;
        for (const int64_t n : c.pieces) {
            ok = ok && sink->Write(bytes.data() + at, n);
            at += n;
        }
        ok = ok && sink->Commit();
        g_refuse = Refuse::Nothing;
        sink.reset();

        EXPECT_EQ(ok, c.written);
        EXPECT_GE(g_refused.load(), 1);  // the sink did try, and was refused
        EXPECT_TRUE(testsupport::ReadFile(dir / "out") == (c.written ? bytes : before));
        EXPECT_EQ(testsupport::ListDir(dir.path()), std::vector<std::string>{"out"});
    }
}

// Both layers' outputs are large enough to go past the page cache: an encryption's file, made where
// direct writes are refused, is the one the same encryption makes in memory, and one made where they
// are taken is too.
TEST(FileCipherDirectFallback, AnEncryptionsLargeOutputIsTheSameWhicheverWayItIsWritten) {
    const DNA a = fctest::DnaA();
    const auto plain = testsupport::PatternBytes(static_cast<size_t>(9 * kMiB), 5);
    auto encrypt = [&](auto&& run) {
        int32_t nums[10];
        std::copy(fctest::kNumbers, fctest::kNumbers + 10, nums);
        FileCipher c;
        c.SetRandomSource(fctest::SeededFill(5));
        c.SetKey(nullptr, nums, &a);
        return run(c);
    };
    std::vector<uint8_t> expected;
    ASSERT_EQ(encrypt([&](FileCipher& c) { return c.EncryptMemory(plain, "in", expected, nullptr); }), 0);
    for (const Refuse refuse : {Refuse::Nothing, Refuse::TheOpen, Refuse::TheFirstWrite}) {
        SCOPED_TRACE(static_cast<int>(refuse));
        testsupport::TempDir dir;
        testsupport::WriteFile(dir / "in", plain);
        g_refused = 0;
        g_refuse = refuse;
        const int32_t rc =
            encrypt([&](FileCipher& c) { return c.EncryptFile(dir / "in", dir / "out", nullptr); });
        g_refuse = Refuse::Nothing;
        ASSERT_EQ(rc, 0);
        if (refuse != Refuse::Nothing) {
            EXPECT_GE(g_refused.load(), 1);  // it did try, and was refused
        }
        EXPECT_TRUE(testsupport::ReadFile(dir / "out") == expected);
        EXPECT_EQ(testsupport::ListDir(dir.path()), (std::vector<std::string>{"in", "out"}));
    }
}

}  // namespace
