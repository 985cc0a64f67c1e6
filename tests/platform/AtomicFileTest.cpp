// Outputs under the ways a write really fails: the writer killed in the middle, a file-size limit,
// the longest names a folder takes, and work siblings left behind by writers that died.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/FileIo.h"
#include "platform/TempFiles.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using testsupport::ListDir;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

const std::vector<uint8_t> kOld = {'o', 'l', 'd'};

// Runs body in a child process and returns its wait status.
template <class Body>
int InChild(Body body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

std::string Sibling(pid_t pid, const char* tail = "0123456789abcdef") {
    char name[64];
    std::snprintf(name, sizeof name, ".velmorant-out-%08x-%s", static_cast<unsigned>(pid), tail);
    return name;
}

void SetAge(const fs::path& p, time_t seconds) {
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = ::time(nullptr) - seconds;
    times[0].tv_nsec = times[1].tv_nsec = 0;
    ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
}

}  // namespace

// The writer is killed after half a megabyte: the old target stays whole and nothing else appears.
TEST(AtomicOutputFailure, WriterKilledMidWriteLeavesOnlyTheOldTarget) {
    TempDir dir;
    const fs::path target = dir / "plain.txt";
    WriteFile(target, kOld);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        platform::AtomicOutput out(target);
        if (!out.ok()) ::_exit(2);
        const std::vector<uint8_t> chunk(256 * 1024, 'p');
        platform::FileHandle byPath(platform::OpenByMode(out.tempPath(), "rb+"));
        if (!platform::WriteAll(out.fd(), chunk.data(), chunk.size()) ||
            !platform::WriteAll(byPath.get(), chunk.data(), chunk.size()))
            ::_exit(3);
        const char c = 'w';
        if (::write(ready[1], &c, 1) != 1) ::_exit(4);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1) << "the writer failed before it was killed";
    ::close(ready[0]);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(ListDir(dir.path()), std::vector<std::string>{"plain.txt"});
    EXPECT_EQ(ReadFile(target), kOld);
    // And the next output in the folder goes through.
    platform::AtomicOutput next(target);
    ASSERT_TRUE(next.ok());
    ASSERT_TRUE(platform::WriteAll(next.fd(), "new", 3));
    ASSERT_TRUE(next.Commit());
    EXPECT_EQ(ReadFile(target), (std::vector<uint8_t>{'n', 'e', 'w'}));
    EXPECT_EQ(ListDir(dir.path()), std::vector<std::string>{"plain.txt"});
}

// With SIGXFSZ ignored, a write past the file-size limit is an error the writer sees.
TEST(AtomicOutputFailure, FileSizeLimitIsAnErrorAndTheTargetStays) {
    TempDir dir;
    const fs::path target = dir / "big.bin";
    WriteFile(target, kOld);
    const int status = InChild([&] {
        platform::IgnoreFileSizeSignal();
        const struct rlimit limit = {64 * 1024, 64 * 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
        platform::AtomicOutput out(target);
        if (!out.ok()) return 3;
        const std::vector<uint8_t> bytes(1 << 20, 'b');
        if (platform::WriteAll(out.fd(), bytes.data(), bytes.size())) return out.Commit() ? 4 : 5;
        return errno == EFBIG ? 10 : 6;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 10);
    EXPECT_EQ(ReadFile(target), kOld);
    EXPECT_EQ(ListDir(dir.path()), std::vector<std::string>{"big.bin"});
}

// The work file's name does not grow with the target's, so the longest names a folder takes work.
TEST(AtomicOutputFailure, LongestNamesCanBeWritten) {
    TempDir dir;
    for (const size_t length : {242u, 243u, 250u, 255u}) {
        SCOPED_TRACE(length);
        const fs::path target = dir / std::string(length, 'n');
        for (const char fill : {'a', 'b'}) {  // create, then replace
            platform::AtomicOutput out(target);
            ASSERT_TRUE(out.ok());
            WriteFile(out.tempPath(), std::vector<uint8_t>(10, static_cast<uint8_t>(fill)));
            ASSERT_TRUE(out.Commit());
            EXPECT_EQ(ReadFile(target), std::vector<uint8_t>(10, static_cast<uint8_t>(fill)));
        }
        fs::remove(target);
    }
    EXPECT_TRUE(ListDir(dir.path()).empty());
}

// Work siblings of a writer that died are swept when the next output starts; siblings that may be
// in use, and files that only look alike, stay.
TEST(AtomicOutputFailure, StaleSiblingsOfDeadWritersAreSwept) {
    TempDir dir;
    // A process id that is free now: the child has been reaped.
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    ASSERT_NE(::kill(dead, 0), 0);

    struct Case {
        std::string name;
        time_t age;
        bool swept;
    };
    const Case cases[] = {
        {Sibling(dead), 120, true},                                  // writer gone, idle
        {Sibling(dead, "00000000000000aa"), 5, false},               // writer gone, but written just now
        {Sibling(::getpid()), 120, false},                           // writer alive
        {Sibling(::getpid(), "00000000000000bb"), 2 * 86400, true},  // abandoned whoever wrote it
        {".velmorant-out-zz", 120, false},                           // not a work sibling
        {Sibling(dead) + "x", 120, false},
        {"report.txt", 120, false},
    };
    for (const Case& c : cases) {
        WriteFile(dir / c.name, {1, 2, 3});
        SetAge(dir / c.name, c.age);
    }
    {
        platform::AtomicOutput out(dir / "report.txt");
        ASSERT_TRUE(out.ok());
    }
    for (const Case& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.swept) << c.name;
    // Outputs now make siblings by the one rule of work files; the older form above is only swept.
    EXPECT_TRUE(platform::IsOutputSiblingName(platform::NewSiblingWorkName()));
    EXPECT_FALSE(platform::IsOutputSiblingName(Sibling(dead)));
}
