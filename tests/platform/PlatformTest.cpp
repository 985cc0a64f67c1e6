#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/FileIo.h"
#include "platform/Random.h"
#include "platform/SafeName.h"
#include "platform/TempFiles.h"
#include "platform/TextCodec.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {
unsigned ModeOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0);
    return st.st_mode & 0777;
}
}  // namespace

TEST(Random, UniformStaysInRangeAndReachesBothEnds) {
    bool lo = false, hi = false;
    for (int i = 0; i < 4000; ++i) {
        const uint32_t v = platform::RandomUniform(1, 8);
        ASSERT_GE(v, 1u);
        ASSERT_LE(v, 8u);
        lo |= v == 1;
        hi |= v == 8;
        const int32_t s = platform::RandomInt(-3, 3);
        ASSERT_GE(s, -3);
        ASSERT_LE(s, 3);
    }
    EXPECT_TRUE(lo && hi);
    EXPECT_EQ(platform::RandomUniform(5, 5), 5u);
}

TEST(SafeName, ReducesToOneHarmlessComponent) {
    struct Case {
        std::string in;
        std::optional<std::string> out;
    } cases[] = {
        {"report.pdf", "report.pdf"},
        {"/etc/passwd", "passwd"},
        {"..\\..\\windows\\win.ini", "win.ini"},
        {"a/b/../c.txt", "c.txt"},
        {"", std::nullopt},
        {".", std::nullopt},
        {"..", std::nullopt},
        {"dir/", std::nullopt},
        {"x/..", std::nullopt},
        {std::string("na\0me", 5), std::nullopt},
        {"tab\there", std::nullopt},
        {"fotografía.bmp", "fotografía.bmp"},
        // Our own work files carry this prefix and a stale-work sweep removes them: a name from
        // outside must not pass for one.
        {".velmorant-out-0000abcd-0123456789abcdef", std::nullopt},
        {"dir/.velmorant-Ab12Cd.part", std::nullopt},
        {".velmorant", ".velmorant"},
        {"velmorant-notes.txt", "velmorant-notes.txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::SafeComponent(c.in), c.out) << c.in;

    const std::string longName(300, 'a');
    EXPECT_EQ(platform::SafeComponent(longName)->size(), 255u);
    // 200 two-byte characters: the cut must not split one.
    std::string accents;
    for (int i = 0; i < 200; ++i) accents += "é";
    const auto cut = platform::SafeComponent(accents);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->size(), 254u);

    EXPECT_EQ(*platform::JoinInside("/tmp/out", "../../x"), fs::path("/tmp/out/x"));
    EXPECT_FALSE(platform::JoinInside("/tmp/out", "../.."));
}

// A name from outside shows what it is: invisible format characters (bidirectional controls above
// all) are dropped before the name is used, and dropping them cannot make a refused name pass.
TEST(SafeName, DropsInvisibleFormatCharacters) {
    struct Case {
        std::string in;
        std::optional<std::string> out;
    } cases[] = {
        {"invoice\u202Efdp.sh", "invoicefdp.sh"},    // right-to-left override
        {"\u202Breport\u202C.pdf", "report.pdf"},    // embedding and its pop
        {"a\u2066b\u2067c\u2068d\u2069e", "abcde"},  // isolates
        {"x\u200Ey\u200Fz\u061C", "xyz"},            // marks
        {"\uFEFFbom.txt", "bom.txt"},                // byte-order mark
        {"zero\u200Bwidth\u2060.txt", "zerowidth.txt"},
        // The joiners write Persian, Indic scripts and emoji sequences: they stay.
        {"\U0001F468\u200D\U0001F469.jpg", "\U0001F468\u200D\U0001F469.jpg"},
        {"\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645",
         "\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645"},
        {"soft\u00ADhyphen", "softhyphen"},
        {"tag\U000E0041\U000E007F", "tag"},        // tag characters
        {"\u202E", std::nullopt},                  // nothing left
        {".\u200B.", std::nullopt},                // ".." once stripped
        {"\u200B.velmorant-out-1", std::nullopt},  // our work-file prefix once stripped
        {"caf\xe9.txt", "caf\xe9.txt"},            // not UTF-8: kept as it is
        {"\xe2\x80", "\xe2\x80"},                  // a cut sequence is not a format character
        {"d\u00E9j\u00E0 vu \u05D0\u05D1.txt",
         "d\u00E9j\u00E0 vu \u05D0\u05D1.txt"},  // letters of any script stay
    };
    for (const auto& c : cases) EXPECT_EQ(platform::SafeComponent(c.in), c.out) << c.in;
}

TEST(SafeName, Utf8) {
    for (const char* ok : {"", "plain", "caf\xc3\xa9", "\xf0\x9f\x98\x80", "\xef\xbf\xbd"})
        EXPECT_TRUE(platform::IsUtf8(ok)) << ok;
    for (const char* bad : {"caf\xe9", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82", "\x80"})
        EXPECT_FALSE(platform::IsUtf8(bad)) << bad;
}

TEST(TempFiles, PrivateFolderAndUniqueWorkFiles) {
    const fs::path dir = platform::PrivateTempDir();
    EXPECT_EQ(ModeOf(dir), 0700u);
    EXPECT_EQ(ModeOf(platform::KxpFilesDir()), 0700u);

    fs::path kept;
    {
        auto a = platform::WorkFile::Create();
        auto b = platform::WorkFile::Create();
        ASSERT_TRUE(a && b);
        EXPECT_NE(a->path(), b->path());
        EXPECT_EQ(a->path().parent_path(), platform::RunDir());
        EXPECT_EQ(platform::RunDir().parent_path(), dir);
        EXPECT_EQ(ModeOf(a->path()), 0600u);
        kept = a->path();
        auto c = platform::WorkFile::Create();
        fs::path cp = c->path();
        c->Keep();
        c.reset();
        EXPECT_TRUE(fs::exists(cp));
        fs::remove(cp);
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(AtomicOutput, CommitReplacesAndAbandonLeavesTheOldFile) {
    TempDir t;
    const fs::path target = t / "out.bin";
    WriteFile(target, {1, 2, 3});
    {
        platform::AtomicOutput out(target);
        ASSERT_TRUE(out.ok());
        WriteFile(out.tempPath(), {9, 9});
        // Not committed: the target keeps its bytes and no sibling stays behind.
    }
    EXPECT_EQ(ReadFile(target), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(testsupport::ListDir(t.path()), std::vector<std::string>{"out.bin"});
    {
        platform::AtomicOutput out(target);
        WriteFile(out.tempPath(), {7});
        EXPECT_TRUE(out.Commit());
    }
    EXPECT_EQ(ReadFile(target), std::vector<uint8_t>{7});
    EXPECT_EQ(testsupport::ListDir(t.path()), std::vector<std::string>{"out.bin"});

    EXPECT_TRUE(platform::MovePath(target, t / "moved.bin"));
    EXPECT_EQ(testsupport::ListDir(t.path()), std::vector<std::string>{"moved.bin"});
}

TEST(FileIo, OpenByModeSemantics) {
    TempDir t;
    const fs::path p = t / "f";
    EXPECT_EQ(platform::OpenByMode(p, "rb"), -1);
    EXPECT_EQ(platform::OpenByMode(p, "ab"), -1);
    {
        platform::FileHandle h(platform::OpenByMode(p, "wb"));
        ASSERT_TRUE(h.valid());
        EXPECT_TRUE(platform::WriteAll(h.get(), "hello", 5));
    }
    EXPECT_EQ(ModeOf(p), 0600u);
    {
        platform::FileHandle h(platform::OpenByMode(p, "rb"));
        char buf[16];
        EXPECT_EQ(platform::ReadFull(h.get(), buf, sizeof buf), 5);
        EXPECT_EQ(platform::FileSize(h.get()), 5);
    }
    {
        // At an offset: the file position stays where it was, and a read past the end is short.
        platform::FileHandle h(platform::OpenByMode(p, "rb+"));
        ASSERT_TRUE(h.valid());
        EXPECT_TRUE(platform::WriteAllAt(h.get(), 3, "LO!", 3));
        char buf[16] = {};
        EXPECT_EQ(platform::ReadFullAt(h.get(), 1, buf, sizeof buf), 5);
        EXPECT_EQ(std::string(buf, 5), "elLO!");
        EXPECT_EQ(platform::ReadFull(h.get(), buf, 2), 2);
        EXPECT_EQ(std::string(buf, 2), "he");
        EXPECT_EQ(platform::ReadFullAt(-1, 0, buf, 1), -1);
        EXPECT_FALSE(platform::WriteAllAt(-1, 0, "x", 1));
    }
    {
        platform::FileHandle h(platform::OpenByMode(p, "wb+"));
        EXPECT_EQ(platform::FileSize(h.get()), 0);
    }
    // "wb" replaces a link instead of writing through it.
    const fs::path victim = t / "victim";
    WriteFile(victim, {1});
    fs::create_symlink(victim, t / "link");
    {
        platform::FileHandle h(platform::OpenByMode(t / "link", "wb"));
        ASSERT_TRUE(h.valid());
        platform::WriteAll(h.get(), "x", 1);
    }
    EXPECT_EQ(ReadFile(victim), std::vector<uint8_t>{1});
}

TEST(TextCodec, EightBitIsUtf8AndCaseFoldingIsAsciiOnly) {
    EXPECT_EQ(platform::ToEightBit(QString::fromUtf8("contraseña")), "contraseña");
    EXPECT_EQ(platform::FromEightBit("пароль"), QString::fromUtf8("пароль"));
    EXPECT_EQ(platform::AsciiUpper(QString::fromUtf8("señor@mail.com")), QString::fromUtf8("SEñOR@MAIL.COM"));
    EXPECT_EQ(platform::AsciiUpper(std::string("abc_ñ")), "ABC_ñ");
    EXPECT_EQ(platform::AsciiLower(QString::fromUtf8("ÑAB")), QString::fromUtf8("Ñab"));
}
