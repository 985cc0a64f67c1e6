// The entries of a chosen folder's tree that no job carries, each with why: special files, links not
// followed and folders that cannot be listed. The unreadable cases run in a child as another user
// than the files' owner (root reads every file and folder).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/FileProbe.h"
#include "protect/encdec/LeftOut.h"
#include "tests/failure/ChildRun.h"
#include "tests/support/TestSupport.h"

namespace {
namespace fs = std::filesystem;
using Kind = encdec::LeftOutEntry::Kind;
using testsupport::TempDir;
using testsupport::WriteFile;

std::vector<std::pair<fs::path, Kind>> Collected(const fs::path& dir) {
    std::vector<encdec::LeftOutEntry> found;
    encdec::CollectLeftOut(dir, found);
    std::vector<std::pair<fs::path, Kind>> out;
    for (const auto& e : found) out.emplace_back(e.path, e.kind);
    std::sort(out.begin(), out.end());
    return out;
}

TEST(LeftOut, EverySpecialEntryAndLinkNotFollowedIsNamedWithItsKind) {
    TempDir dir;
    const fs::path top = dir / "Odd";
    fs::create_directories(top / "sub" / "deeper");
    WriteFile(top / "real.txt", {1});
    WriteFile(top / "sub" / "deeper" / "more.txt", {2});
    ASSERT_EQ(::mkfifo((top / "pipe").c_str(), 0600), 0);
    ASSERT_TRUE(testsupport::MakeSocket(top / "sub" / "sock"));
    fs::create_directory_symlink(top, top / "sub" / "deeper" / "uplink");
    fs::create_symlink(dir / "nowhere", top / "dangling");
    fs::create_symlink(top / "self", top / "self");
    // A link to a folder outside the tree is followed, as the selection's scan follows it.
    fs::create_directories(dir / "elsewhere");
    ASSERT_EQ(::mkfifo((dir / "elsewhere" / "far-pipe").c_str(), 0600), 0);
    fs::create_directory_symlink(dir / "elsewhere", top / "outside");
    const std::vector<std::pair<fs::path, Kind>> expected = {
        {top / "dangling", Kind::kLinkDangling},
        {top / "outside" / "far-pipe", Kind::kPipe},
        {top / "pipe", Kind::kPipe},
        {top / "self", Kind::kLinkLoop},
        {top / "sub" / "deeper" / "uplink", Kind::kLinkLoop},
        {top / "sub" / "sock", Kind::kSocket},
    };
    EXPECT_EQ(Collected(top), expected);
}

// A folder inside the tree that cannot be listed is named as a folder, with the system's reason; a
// file that cannot be read gets its reason too (the result names it among the files skipped).
TEST(LeftOut, AFolderAndAFileThatCannotBeReadAreNamedWithTheirReasons) {
    TempDir dir;
    const fs::path top = dir / "Tree";
    fs::create_directories(top / "private");
    WriteFile(top / "private" / "inside.txt", {1});
    WriteFile(top / "open.txt", {2});
    WriteFile(top / "secret.txt", {3});
    const failtest::ChildResult r = failtest::RunInChild([&] {
        // Another user than the owner: the tree is open to others but for the two entries.
        fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_exec);
        fs::permissions(top, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
        fs::permissions(top / "private", fs::perms::owner_all);
        fs::permissions(top / "open.txt", fs::perms::owner_all | fs::perms::others_read);
        fs::permissions(top / "secret.txt", fs::perms::owner_read | fs::perms::owner_write);
        if (::geteuid() == 0 &&
            (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0))
            return failtest::kChildUnsupported;
        std::vector<encdec::LeftOutEntry> found;
        encdec::CollectLeftOut(top, found);
        if (found.size() != 1) return 10;
        if (found[0].path != top / "private" || found[0].kind != Kind::kFolderUnread) return 11;
        if (found[0].error != EACCES) return 12;
        if (platform::ReadFailureReason(top / "secret.txt") != EACCES) return 13;
        return 0;
    });
    if (r.exited && r.code == failtest::kChildUnsupported) GTEST_SKIP() << "no other user to be here";
    ASSERT_TRUE(r.exited) << r.describe();
    EXPECT_EQ(r.code, 0) << "10: another count of entries, 11: another entry or kind, 12: another reason, "
                            "13: the file's reason";
}

}  // namespace
