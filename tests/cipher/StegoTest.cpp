// Hiding a file in a picture and taking it back out: round trips, what may change in the picture,
// refusals that leave everything as it was, and damaged pictures.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "cipher/Zarnithbmp.h"
#include "cipher/internal/ZarnithbmpLayout.h"
#include "tests/cipher/StegoLayoutHelper.h"
#include "tests/cipher/StegoTestUtil.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::ListDir;
using testsupport::PatternBytes;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

int32_t Hide(const std::filesystem::path& file, const std::filesystem::path& picture, const DNA& dna,
             const char* password = nullptr) {
    int32_t numbers[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    StegoOperation op;
    return HideInBmp(password, file.c_str(), picture.c_str(), picture.c_str(), numbers, &dna, &op);
}

struct Extracted {
    int32_t code;
    std::string stored_name;
    int32_t progress;
};

Extracted Extract(const std::filesystem::path& picture, const std::filesystem::path& output, const DNA& dna,
                  const char* password = nullptr, uint8_t abort_bits = 0) {
    std::atomic<int32_t> progress{-1};
    std::atomic<uint8_t> abort{abort_bits};
    char name[kStegoStoredNameSize + 8];
    std::memset(name, 'Z', sizeof name);
    StegoOperation op{&progress, &abort, name, kStegoStoredNameSize};
    const int32_t code =
        ExtractFromBmp(password, picture.c_str(), output.c_str(), picture.c_str(), &dna, &op);
    for (size_t i = kStegoStoredNameSize; i < sizeof name; ++i)
        EXPECT_EQ(name[i], 'Z') << "name buffer overrun";
    std::string stored;
    if (code == kStegoOk) stored = std::string(name, strnlen(name, kStegoStoredNameSize));
    return {code, stored, progress.load()};
}

int64_t PictureBytesFor(int64_t file_len) {
    return 24 * file_len + 50000;
}

// Sizes around the chunk rule's thresholds (100,000-byte chunks, one of 90,000, a last one under 120,000).
class StegoRoundTrip : public ::testing::TestWithParam<int64_t> {};

TEST_P(StegoRoundTrip, ExtractsTheSameBytesAndName) {
    TempDir dir;
    const DNA dna = stegotest::MakeDna(11);
    const auto payload = PatternBytes(static_cast<size_t>(GetParam()), static_cast<uint32_t>(GetParam()) + 3);
    WriteFile(dir / "payload.bin", payload);
    const auto before = stegotest::MakeBmp(PictureBytesFor(GetParam()));
    WriteFile(dir / "cover.bmp", before);

    ASSERT_EQ(Hide(dir / "payload.bin", dir / "cover.bmp", dna), kStegoOk);
    const auto after = ReadFile(dir / "cover.bmp");
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        ASSERT_EQ(after[i] & 0xFE, before[i] & 0xFE) << "byte " << i << " changed beyond its lowest bit";
        if (i < 2000) {
            ASSERT_EQ(after[i], before[i]) << "lead-in byte " << i;
        }
    }

    const Extracted got = Extract(dir / "cover.bmp", dir / "out.bin", dna);
    ASSERT_EQ(got.code, kStegoOk);
    EXPECT_EQ(ReadFile(dir / "out.bin"), payload);
    EXPECT_EQ(got.stored_name, "payload.bin");
    EXPECT_EQ(got.progress, 100);
    EXPECT_EQ(ListDir(dir.path()), (std::vector<std::string>{"cover.bmp", "out.bin", "payload.bin"}));
}

INSTANTIATE_TEST_SUITE_P(Sizes, StegoRoundTrip,
                         ::testing::Values(0, 1, 90000, 100000, 130000, 150000, 219999, 220000));

TEST(Stego, ChangesOnlyOneLowBitPerGroupOfThreeInsideTheRuns) {
    TempDir dir;
    const DNA dna = stegotest::MakeDna(21);
    const auto payload = PatternBytes(5000, 9);
    WriteFile(dir / "note.txt", payload);
    const auto before = stegotest::MakeBmp(PictureBytesFor(5000));
    WriteFile(dir / "p.bmp", before);
    zarnithbmp::HideDraws draws;
    draws.a1 = 1234;
    draws.a2 = 31000;
    int32_t numbers[10] = {};
    ASSERT_EQ(zarnithbmp::HideInBmpWith(nullptr, (dir / "note.txt").c_str(), (dir / "p.bmp").c_str(), numbers,
                                        &dna, nullptr, &draws),
              kStegoOk);
    const auto after = ReadFile(dir / "p.bmp");
    const auto layout = stegotest::ComputeLayout(dna, draws.a1, draws.a2, 8, 5000);

    std::vector<int> changes_in_group(after.size() / 3 + 1, 0);
    std::vector<bool> inside(after.size(), false);
    for (const auto& run : layout.runs)
        for (int64_t i = run.start; i < run.start + run.bytes; ++i) inside[i] = true;
    size_t changed = 0;
    for (const auto& run : layout.runs) {
        for (int64_t i = run.start; i < run.start + run.bytes; ++i) {
            if (after[i] == before[i]) continue;
            ++changed;
            ASSERT_EQ(after[i] ^ before[i], 1) << "byte " << i;
            ASSERT_LE(++changes_in_group[(i - run.start) / 3 + run.start / 3], 1) << "group of byte " << i;
        }
    }
    for (size_t i = 0; i < after.size(); ++i)
        if (!inside[i]) {
            ASSERT_EQ(after[i], before[i]) << "byte " << i << " outside every run";
        }
    EXPECT_GT(changed, 0u);
    // The recorded name is the base name only.
    EXPECT_EQ(stegotest::ReadNumberRun(after, dna, layout, 4), 8);
    EXPECT_EQ(stegotest::ReadNumberRun(after, dna, layout, 3), 5000);
}

TEST(Stego, ReplacedPictureKeepsItsModeAndItsLink) {
    namespace fs = std::filesystem;
    TempDir dir;
    const DNA dna = stegotest::MakeDna(12);
    WriteFile(dir / "f", PatternBytes(64));
    WriteFile(dir / "real.bmp", stegotest::MakeBmp(PictureBytesFor(64)));
    fs::permissions(dir / "real.bmp", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                          fs::perms::others_read);
    fs::create_symlink("real.bmp", dir / "link.bmp");
    ASSERT_EQ(Hide(dir / "f", dir / "link.bmp", dna), kStegoOk);
    EXPECT_TRUE(fs::is_symlink(dir / "link.bmp"));
    EXPECT_EQ(
        fs::status(dir / "real.bmp").permissions() & fs::perms::all,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    ASSERT_EQ(Extract(dir / "real.bmp", dir / "o", dna).code, kStegoOk);
    EXPECT_EQ(ReadFile(dir / "o"), PatternBytes(64));
}

TEST(Stego, RecordsOnlyTheBaseNameOfADeepPath) {
    TempDir dir;
    std::filesystem::create_directories(dir / "a/b/c");
    const DNA dna = stegotest::MakeDna(5);
    WriteFile(dir / "a/b/c/secret.txt", PatternBytes(100));
    WriteFile(dir / "p.bmp", stegotest::MakeBmp(PictureBytesFor(100)));
    zarnithbmp::HideDraws draws;
    draws.a1 = 77;
    draws.a2 = 78;
    ASSERT_EQ(zarnithbmp::HideInBmpWith(nullptr, (dir / "a/b/c/secret.txt").c_str(), (dir / "p.bmp").c_str(),
                                        nullptr, &dna, nullptr, &draws),
              kStegoOk);
    const auto layout = stegotest::ComputeLayout(dna, 77, 78, 10, 100);
    EXPECT_EQ(stegotest::ReadNumberRun(ReadFile(dir / "p.bmp"), dna, layout, 4), 10);
    const Extracted got = Extract(dir / "p.bmp", dir / "out", dna);
    ASSERT_EQ(got.code, kStegoOk);
    EXPECT_EQ(got.stored_name, "secret.txt");
}

TEST(Stego, WrongDnaEndsWithCode9AndNoOutput) {
    TempDir dir;
    const DNA dna = stegotest::MakeDna(1);
    WriteFile(dir / "f", PatternBytes(3000));
    WriteFile(dir / "p.bmp", stegotest::MakeBmp(PictureBytesFor(3000)));
    ASSERT_EQ(Hide(dir / "f", dir / "p.bmp", dna), kStegoOk);
    WriteFile(dir / "keep.bin", {1, 2, 3});
    for (uint32_t seed = 100; seed < 108; ++seed) {
        const Extracted got = Extract(dir / "p.bmp", dir / "out.bin", stegotest::MakeDna(seed));
        EXPECT_EQ(got.code, kStegoBadDna) << "seed " << seed;
        EXPECT_EQ(Extract(dir / "p.bmp", dir / "keep.bin", stegotest::MakeDna(seed)).code, kStegoBadDna);
    }
    EXPECT_EQ(ListDir(dir.path()), (std::vector<std::string>{"f", "keep.bin", "p.bmp"}));
    EXPECT_EQ(ReadFile(dir / "keep.bin"), (std::vector<uint8_t>{1, 2, 3}));
}

TEST(Stego, PasswordMustMatch) {
    TempDir dir;
    const DNA dna = stegotest::MakeDna(2);
    const auto payload = PatternBytes(777);
    WriteFile(dir / "f", payload);
    WriteFile(dir / "p.bmp", stegotest::MakeBmp(PictureBytesFor(777)));
    ASSERT_EQ(Hide(dir / "f", dir / "p.bmp", dna, "s3cret"), kStegoOk);
    EXPECT_NE(Extract(dir / "p.bmp", dir / "o", dna).code, kStegoOk);
    EXPECT_NE(Extract(dir / "p.bmp", dir / "o", dna, "other!").code, kStegoOk);
    EXPECT_FALSE(std::filesystem::exists(dir / "o"));
    ASSERT_EQ(Extract(dir / "p.bmp", dir / "o", dna, "s3cret").code, kStegoOk);
    EXPECT_EQ(ReadFile(dir / "o"), payload);
}

TEST(Stego, TooShortPictureIsRefusedUntouched) {
    TempDir dir;
    const DNA dna = stegotest::MakeDna(3);
    WriteFile(dir / "f", PatternBytes(10000));
    // Roughly what the layout needs: the exact figure depends on the picture's numbers, so try a range
    // that straddles it and check that every refusal left the picture as it was.
    const auto layout = stegotest::ComputeLayout(dna, 1, 1, 1, 10000);
    const int64_t least = layout.runs.back().start + layout.runs.back().bytes - 500;
    int refused = 0;
    for (int64_t size : {int64_t{100}, int64_t{2000}, least - 24, least}) {
        auto picture = stegotest::MakeBmp(size);
        picture.resize(static_cast<size_t>(size));
        WriteFile(dir / "p.bmp", picture);
        const int32_t code = Hide(dir / "f", dir / "p.bmp", dna);
        if (code != kStegoOk) {
            ++refused;
            EXPECT_EQ(code, kStegoHideRead);
            EXPECT_EQ(ReadFile(dir / "p.bmp"), picture) << "size " << size;
        }
        EXPECT_EQ(ListDir(dir.path()), (std::vector<std::string>{"f", "p.bmp"}));
    }
    EXPECT_GE(refused, 3);
}

TEST(Stego, RefusesMissingInputs) {
    TempDir dir;
    const DNA dna = stegotest::MakeDna(4);
    WriteFile(dir / "f", PatternBytes(10));
    const auto picture = stegotest::MakeBmp(PictureBytesFor(10));
    WriteFile(dir / "p.bmp", picture);
    EXPECT_EQ(Hide(dir / "missing", dir / "p.bmp", dna), kStegoMeasureOpen);
    EXPECT_EQ(Hide(dir.path(), dir / "p.bmp", dna), kStegoMeasureOpen);
    EXPECT_EQ(Hide(dir / "f", dir / "missing.bmp", dna), kStegoPictureOpenHide);
    EXPECT_EQ(Extract(dir / "missing.bmp", dir / "o", dna).code, kStegoPictureOpenExtract);
    EXPECT_EQ(ReadFile(dir / "p.bmp"), picture);
    EXPECT_EQ(ListDir(dir.path()), (std::vector<std::string>{"f", "p.bmp"}));
}

TEST(Stego, AbortBitStopsExtractionWithoutOutput) {
    TempDir dir;
    const DNA dna = stegotest::MakeDna(6);
    for (int64_t len : {0, 1000}) {
        WriteFile(dir / "f", PatternBytes(static_cast<size_t>(len)));
        WriteFile(dir / "p.bmp", stegotest::MakeBmp(PictureBytesFor(len)));
        ASSERT_EQ(Hide(dir / "f", dir / "p.bmp", dna), kStegoOk);
        EXPECT_EQ(Extract(dir / "p.bmp", dir / "o", dna, nullptr, 0x03).code, kStegoAborted);
        EXPECT_FALSE(std::filesystem::exists(dir / "o"));
        // Only bit 0 asks for a stop.
        EXPECT_EQ(Extract(dir / "p.bmp", dir / "o", dna, nullptr, 0x02).code, kStegoOk);
        std::filesystem::remove(dir / "o");
    }
}

TEST(Stego, CallersNumbersAreNormalisedAndDoNotChangeThePicture) {
    TempDir dir;
    const DNA dna = stegotest::MakeDna(8);
    WriteFile(dir / "f", PatternBytes(500));
    const auto picture = stegotest::MakeBmp(PictureBytesFor(500));
    zarnithbmp::HideDraws draws;
    draws.a1 = 4000;
    draws.a2 = 17;
    std::vector<uint8_t> results[2];
    int32_t sets[2][10] = {{1547483647, -5, 0, 1547483646, 2147483647, 1, 2, 3, 4, 5},
                           {9, 9, 9, 9, 9, 9, 9, 9, 9, 9}};
    for (int k = 0; k < 2; ++k) {
        WriteFile(dir / "p.bmp", picture);
        ASSERT_EQ(zarnithbmp::HideInBmpWith(nullptr, (dir / "f").c_str(), (dir / "p.bmp").c_str(), sets[k],
                                            &dna, nullptr, &draws),
                  kStegoOk);
        results[k] = ReadFile(dir / "p.bmp");
    }
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(sets[0][0], 1542726773);
    EXPECT_EQ(sets[0][1], 5);
    EXPECT_EQ(sets[0][2], 0);
    EXPECT_EQ(sets[0][3], 1547483646);
    EXPECT_EQ(sets[0][4], 2147483647 - 127 * 4756874);
}

TEST(Stego, TwoHidesOfOneFileDifferAndBothExtract) {
    TempDir dir;
    const DNA dna = stegotest::MakeDna(9);
    const auto payload = PatternBytes(2048);
    WriteFile(dir / "f", payload);
    const auto picture = stegotest::MakeBmp(PictureBytesFor(2048));
    WriteFile(dir / "p1.bmp", picture);
    WriteFile(dir / "p2.bmp", picture);
    ASSERT_EQ(Hide(dir / "f", dir / "p1.bmp", dna), kStegoOk);
    ASSERT_EQ(Hide(dir / "f", dir / "p2.bmp", dna), kStegoOk);
    EXPECT_NE(ReadFile(dir / "p1.bmp"), ReadFile(dir / "p2.bmp"));
    for (const char* p : {"p1.bmp", "p2.bmp"}) {
        ASSERT_EQ(Extract(dir / p, dir / "o", dna).code, kStegoOk);
        EXPECT_EQ(ReadFile(dir / "o"), payload);
    }
}

TEST(Stego, OperationsOnTwoThreadsDoNotDisturbEachOther) {
    TempDir dir;
    const DNA dnas[2] = {stegotest::MakeDna(31), stegotest::MakeDna(32)};
    std::vector<uint8_t> payloads[2] = {PatternBytes(160000, 1), PatternBytes(130001, 2)};
    for (int k = 0; k < 2; ++k) {
        WriteFile(dir / ("f" + std::to_string(k)), payloads[k]);
        WriteFile(dir / ("p" + std::to_string(k)), stegotest::MakeBmp(PictureBytesFor(160000)));
    }
    int32_t codes[2][2] = {{-1, -1}, {-1, -1}};
    for (int phase = 0; phase < 2; ++phase) {
        std::vector<std::thread> threads;
        for (int k = 0; k < 2; ++k)
            threads.emplace_back([&, k] {
                const auto pic = dir / ("p" + std::to_string(k));
                codes[phase][k] = phase == 0 ? Hide(dir / ("f" + std::to_string(k)), pic, dnas[k])
                                             : Extract(pic, dir / ("o" + std::to_string(k)), dnas[k]).code;
            });
        for (auto& t : threads) t.join();
    }
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(codes[0][k], kStegoOk);
        EXPECT_EQ(codes[1][k], kStegoOk);
        EXPECT_EQ(ReadFile(dir / ("o" + std::to_string(k))), payloads[k]);
    }
}

// Pictures whose recorded lengths do not fit, or that end early, fail cleanly without output.
TEST(Stego, DamagedPicturesFailWithoutOutput) {
    TempDir dir;
    const DNA dna = stegotest::MakeDna(41);
    WriteFile(dir / "f.dat", PatternBytes(4000));
    WriteFile(dir / "p.bmp", stegotest::MakeBmp(PictureBytesFor(4000)));
    zarnithbmp::HideDraws draws;
    draws.a1 = 29999;
    draws.a2 = 3;
    ASSERT_EQ(zarnithbmp::HideInBmpWith(nullptr, (dir / "f.dat").c_str(), (dir / "p.bmp").c_str(), nullptr,
                                        &dna, nullptr, &draws),
              kStegoOk);
    const auto good = ReadFile(dir / "p.bmp");
    const auto layout = stegotest::ComputeLayout(dna, 29999, 3, 5, 4000);

    struct Case {
        const char* what;
        int run;  // number run to rewrite, or -1
        int64_t value;
        int64_t truncate;  // keep this many bytes, or -1
    };
    const int64_t data_start = layout.runs[6].start;
    const Case cases[] = {
        {"huge file length", 3, 99999999999999999, -1},
        {"file length one past the picture", 3, (static_cast<int64_t>(good.size()) - data_start) / 24 + 1,
         -1},
        {"name length 4,096", 4, 4096, -1},
        {"huge name length", 4, 99999999999999999, -1},
        {"ends inside the data", -1, 0, data_start + 24 * 2000},
        {"ends inside the check block", -1, 0, layout.runs[2].start + 100},
        {"ends inside the first block", -1, 0, 2500},
        {"ends before the lead-in", -1, 0, 10},
    };
    for (const auto& c : cases) {
        auto bad = good;
        if (c.run >= 0) stegotest::WriteNumberRun(bad, dna, layout, c.run, c.value);
        if (c.truncate >= 0) bad.resize(static_cast<size_t>(c.truncate));
        WriteFile(dir / "bad.bmp", bad);
        const Extracted got = Extract(dir / "bad.bmp", dir / "out", dna);
        EXPECT_NE(got.code, kStegoOk) << c.what;
        EXPECT_TRUE(got.code == kStegoExtractRead || got.code == kStegoBadDna) << c.what << ": " << got.code;
        EXPECT_FALSE(std::filesystem::exists(dir / "out")) << c.what;
    }
    // A picture of noise carries nothing.
    WriteFile(dir / "noise.bmp", PatternBytes(200000, 77));
    for (uint32_t seed = 0; seed < 4; ++seed)
        EXPECT_EQ(Extract(dir / "noise.bmp", dir / "out", stegotest::MakeDna(seed)).code, kStegoBadDna);
    EXPECT_EQ(ListDir(dir.path()), (std::vector<std::string>{"bad.bmp", "f.dat", "noise.bmp", "p.bmp"}));
}

TEST(Stego, StoredNameIsOneSafeComponentCutToTheBuffer) {
    TempDir dir;
    const DNA dna = stegotest::MakeDna(51);
    // The cut at 239 bytes would fall inside the two-byte "\xC3\xA9".
    const std::string long_name = std::string(238, 'n') + "\xC3\xA9" + "xx.txt";
    WriteFile(dir / long_name, PatternBytes(10));
    WriteFile(dir / "p.bmp", stegotest::MakeBmp(PictureBytesFor(10)));
    ASSERT_EQ(Hide(dir / long_name, dir / "p.bmp", dna), kStegoOk);
    const Extracted got = Extract(dir / "p.bmp", dir / "o", dna);
    ASSERT_EQ(got.code, kStegoOk);
    EXPECT_EQ(got.stored_name, std::string(238, 'n'));

    // A recorded name that is no safe component comes back empty; the file still comes out.
    const std::string unsafe = "bad\x01name";
    WriteFile(dir / unsafe, PatternBytes(10));
    ASSERT_EQ(Hide(dir / unsafe, dir / "p.bmp", dna), kStegoOk);
    const Extracted second = Extract(dir / "p.bmp", dir / "o", dna);
    ASSERT_EQ(second.code, kStegoOk);
    EXPECT_EQ(second.stored_name, "");
    EXPECT_EQ(ReadFile(dir / "o"), PatternBytes(10));
}

}  // namespace
