// The steganography engine's writes failing part-way, as a full disk or a file-size limit makes
// them: each call reports its code, the picture or the earlier output stays as it was, and no work
// file is left beside it. The longest names a folder takes work for both.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cipher/Zarnithbmp.h"
#include "platform/AtomicFile.h"
#include "tests/cipher/StegoTestUtil.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using testsupport::ListDir;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

constexpr int64_t kHiddenBytes = 150000;  // two chunks

// Calls with no operation record: no progress, no abort, no name asked back.
int32_t HideBare(const fs::path& file, const fs::path& picture, const DNA& dna) {
    int32_t numbers[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    return HideInBmp(nullptr, file.c_str(), nullptr, picture.c_str(), numbers, &dna, nullptr);
}

int32_t ExtractBare(const fs::path& picture, const fs::path& output, const DNA& dna) {
    return ExtractFromBmp(nullptr, nullptr, output.c_str(), picture.c_str(), &dna, nullptr);
}

// Runs one engine call in a child whose files may not grow past limit bytes; returns its code, or
// -1 when the child was killed.
template <class Call>
int UnderFileSizeLimit(rlim_t limit, Call call) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        platform::IgnoreFileSizeSignal();
        const struct rlimit r = {limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &r) != 0) ::_exit(100);
        ::_exit(static_cast<int>(call()));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(StegoFailure, WritesFailingAfterNBytesLeaveEverythingAsItWas) {
    TempDir dir;
    const DNA dna = stegotest::MakeDna(61);
    WriteFile(dir / "secret.bin", testsupport::PatternBytes(kHiddenBytes, 4));
    const auto picture = stegotest::MakeBmp(24 * kHiddenBytes + 50000, 9);
    WriteFile(dir / "holder.bmp", picture);
    ASSERT_EQ(HideBare(dir / "secret.bin", dir / "holder.bmp", dna), kStegoOk);
    const auto holder = ReadFile(dir / "holder.bmp");
    WriteFile(dir / "plain.bmp", picture);
    const std::vector<uint8_t> earlier = {'e', 'a', 'r', 'l', 'i', 'e', 'r'};
    WriteFile(dir / "out.bin", earlier);
    const auto files = ListDir(dir.path());

    struct Case {
        const char* what;
        bool hide;
        rlim_t limit;
        int code;
    };
    const rlim_t pictureBytes = picture.size();
    const Case cases[] = {
        {"hide, nothing can be written", true, 0, kStegoHideRead},
        {"hide, one byte", true, 1, kStegoHideRead},
        {"hide, the picture's header", true, 54, kStegoHideRead},
        {"hide, all but the last byte", true, pictureBytes - 1, kStegoHideRead},
        {"extract, nothing can be written", false, 0, kStegoOutputCreate},
        {"extract, one byte", false, 1, kStegoOutputCreate},
        {"extract, the first chunk", false, 100000, kStegoOutputCreate},
        {"extract, all but the last byte", false, kHiddenBytes - 1, kStegoOutputCreate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int code = UnderFileSizeLimit(c.limit, [&] {
            return c.hide ? HideBare(dir / "secret.bin", dir / "plain.bmp", dna)
                          : ExtractBare(dir / "holder.bmp", dir / "out.bin", dna);
        });
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(ReadFile(dir / "plain.bmp"), picture);
        EXPECT_EQ(ReadFile(dir / "holder.bmp"), holder);
        EXPECT_EQ(ReadFile(dir / "out.bin"), earlier);
        EXPECT_EQ(ListDir(dir.path()), files);
    }

    // With room for exactly what they write, both go through.
    EXPECT_EQ(UnderFileSizeLimit(kHiddenBytes,
                                 [&] { return ExtractBare(dir / "holder.bmp", dir / "out.bin", dna); }),
              kStegoOk);
    EXPECT_EQ(ReadFile(dir / "out.bin"), ReadFile(dir / "secret.bin"));
    EXPECT_EQ(UnderFileSizeLimit(pictureBytes,
                                 [&] { return HideBare(dir / "secret.bin", dir / "plain.bmp", dna); }),
              kStegoOk);
    EXPECT_EQ(ListDir(dir.path()), files);
}

TEST(StegoFailure, LongestNamesWork) {
    TempDir dir;
    const DNA dna = stegotest::MakeDna(62);
    const auto secret = testsupport::PatternBytes(1000, 5);
    WriteFile(dir / "secret.bin", secret);
    const fs::path picture = dir / (std::string(251, 'p') + ".bmp");
    const fs::path output = dir / std::string(255, 'o');
    WriteFile(picture, stegotest::MakeBmp(24 * 1000 + 50000, 3));
    ASSERT_EQ(HideBare(dir / "secret.bin", picture, dna), kStegoOk);
    ASSERT_EQ(ExtractBare(picture, output, dna), kStegoOk);
    EXPECT_EQ(ReadFile(output), secret);
    EXPECT_EQ(ListDir(dir.path()).size(), 3u);
}
