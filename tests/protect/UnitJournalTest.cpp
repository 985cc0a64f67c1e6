#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <cstring>

#include "protect/vault/UnitFile.h"
#include "protect/vault/VirtualUnit.h"
#include "tests/protect/VirtualUnitSupport.h"

namespace {
using namespace vunittest;

// Journals at a unit's journal name and what an open makes of them. Only the journal of this unit's
// own save, cut short in the state the unit is still in, is written back; any other (another unit's,
// one of an earlier state of this unit, one of the first kind that names no unit) is left where it
// is, untouched, the open says so, the unit opens with its own directory and takes no update while
// that journal lies there.
class UnitJournals : public ::testing::TestWithParam<int> {
  protected:
    // n files named prefix00.. of size bytes each (contents differ by seed) in the unit's root.
    void Add(TVirtualUnit& u, const std::string& prefix, int from, int to, size_t size, uint32_t seed) {
        for (int i = from; i < to; ++i) {
            const std::string name = prefix + (i < 10 ? "0" : "") + std::to_string(i);
            WriteFile(dir / name, PatternBytes(size, seed + static_cast<uint32_t>(i)));
            ASSERT_EQ(vault::AddNewFile(u.GetRoot(), dir / name), 0);
        }
    }
    // Stored as a whole, or (cut) with its save stopped just after the journal was put in place.
    void Commit(TVirtualUnit& u, bool cut) {
        EncDecOperation op;
        if (cut) vault::g_saveStepHook = [](int step) { return step != 2; };
        const int32_t r = Update(u, op);
        vault::g_saveStepHook = nullptr;
        ASSERT_EQ(r, cut ? 2 : 0);
        if (cut) {
            ASSERT_TRUE(fs::exists(vault::JournalPath(u.path)));
        }
    }
    static std::vector<QString> Names(const TVirtualUnit& u) {
        std::vector<QString> n;
        for (const auto& e : u.root.files) n.push_back(e.name);
        std::sort(n.begin(), n.end());
        return n;
    }
    static std::vector<QString> Run(const std::string& prefix, int from, int to) {
        std::vector<QString> n;
        for (int i = from; i < to; ++i)
            n.push_back(QString::fromStdString(prefix + (i < 10 ? "0" : "") + std::to_string(i)));
        return n;
    }
    // The unit's directory region start, as the reader finds it.
    static int64_t RegionStart(const fs::path& p) {
        const auto b = ReadFile(p);
        return vault::ReadLe32(b.data()) == 0 ? 660 : 8 + vault::ReadLe32(b.data() + 4);
    }
    enum class Kind { kAnotherUnit, kEarlierStateGrown, kEarlierStateSameLength, kFirstKind, kOwn };

    // u00 and u01 stored, then the save of u02 stopped just after its journal was put in place.
    void CutSave(const fs::path& p, int mode) {
        auto u = Open(p, mode);
        Add(u, "u", 0, 2, 2000, 20);
        Commit(u, false);
        Add(u, "u", 2, 3, 2000, 20);
        Commit(u, true);
    }
    // Another unit's cut save (other) at p's journal name. Same name and capacity and, in mode 0, the
    // same header bytes and the same length: 16 files against 13 and one larger, cut short.
    void PlantAnotherUnitsJournal(const fs::path& p, const fs::path& other, int mode,
                                  std::vector<QString>& expected) {
        {
            auto a = Open(p, mode);
            Add(a, "a", 0, 16, 1000, 10);
            Commit(a, false);
        }
        ASSERT_TRUE(Create(other, mode));
        auto b = Open(other, mode);
        Add(b, "b", 0, 13, 1000, 50);
        Commit(b, false);
        Add(b, "b", 13, 14, 3000, 50);
        Commit(b, true);
        if (mode == 0) {
            ASSERT_EQ(fs::file_size(p), fs::file_size(other));
        }
        fs::copy_file(vault::JournalPath(other), vault::JournalPath(p));
        expected = Run("a", 0, 16);
    }
    // The journal of a cut save that was replayed, put back after the unit changed again: grown (a
    // file added) or of the same length with another directory (a file taken out).
    void PlantEarlierStatesJournal(const fs::path& p, int mode, bool grown, std::vector<QString>& expected) {
        CutSave(p, mode);
        const auto journal = ReadFile(vault::JournalPath(p));
        auto u = Open(p, mode);
        ASSERT_TRUE(u.ready);
        EXPECT_EQ(u.journalFound, vault::JournalFound::kReplayed);
        ASSERT_EQ(Names(u), Run("u", 0, 3));
        if (grown) {
            Add(u, "u", 3, 4, 2000, 20);
            expected = Run("u", 0, 4);
        } else {
            u.root.files.erase(u.root.files.begin());  // u00: nothing added, nothing cut
            expected = Run("u", 1, 3);
        }
        Commit(u, false);
        WriteFile(vault::JournalPath(p), journal);
    }
    // This unit's own cut save, its journal rewritten in the first kind's layout ("KXVJ", the
    // position, the length, the bytes, their SHA-256), which names no unit.
    void PlantFirstKindJournal(const fs::path& p, int mode, std::vector<QString>& expected) {
        CutSave(p, mode);
        const auto bound = ReadFile(vault::JournalPath(p));
        const size_t before = static_cast<uint32_t>(vault::ReadLe32(bound.data() + 52));
        const size_t written = static_cast<uint32_t>(vault::ReadLe32(bound.data() + 56));
        ASSERT_EQ(bound.size(), 60 + before + written + 32);
        std::vector<uint8_t> j = {'K', 'X', 'V', 'J'};
        j.resize(16);
        vault::WriteLe(j.data() + 4, static_cast<uint64_t>(RegionStart(p)), 8);
        vault::WriteLe(j.data() + 12, written, 4);
        j.insert(j.end(), bound.begin() + static_cast<ptrdiff_t>(60 + before),
                 bound.begin() + static_cast<ptrdiff_t>(60 + before + written));
        const QByteArray sum = QCryptographicHash::hash(
            QByteArrayView(reinterpret_cast<const char*>(j.data()), static_cast<qsizetype>(j.size())),
            QCryptographicHash::Sha256);
        j.insert(j.end(), sum.begin(), sum.end());
        WriteFile(vault::JournalPath(p), j);
        expected = Run("u", 0, 2);
    }
    // Lays the case's journal at the journal name of the unit p; expected: the names the unit must
    // open with.
    void PlantJournal(Kind kind, const fs::path& p, const fs::path& other, int mode,
                      std::vector<QString>& expected) {
        switch (kind) {
            case Kind::kAnotherUnit:
                PlantAnotherUnitsJournal(p, other, mode, expected);
                break;
            case Kind::kEarlierStateGrown:
            case Kind::kEarlierStateSameLength:
                PlantEarlierStatesJournal(p, mode, kind == Kind::kEarlierStateGrown, expected);
                break;
            case Kind::kFirstKind:
                PlantFirstKindJournal(p, mode, expected);
                break;
            case Kind::kOwn:
                CutSave(p, mode);
                expected = Run("u", 0, 3);
                break;
        }
    }
    // Opens p and checks what the open made of the journal there: only the unit's own is written
    // back; any other is left as it is, and the unit takes no update until it is gone.
    void CheckOpen(Kind kind, const fs::path& p, const fs::path& other, int mode,
                   const std::vector<QString>& expected) {
        const bool own = kind == Kind::kOwn;
        const auto journalNow = [&] {
            return fs::exists(vault::JournalPath(p)) ? ReadFile(vault::JournalPath(p))
                                                     : std::vector<uint8_t>{};
        };
        const auto unitBefore = ReadFile(p);
        const auto journalBefore = journalNow();
        auto u = Open(p, mode);
        ASSERT_TRUE(u.ready);
        EXPECT_EQ(u.journalFound, own ? vault::JournalFound::kReplayed : vault::JournalFound::kLeftAlone);
        EXPECT_EQ(Names(u), expected);
        if (Names(u) != expected) return;
        for (const auto& e : u.root.files) {
            const auto got = Extract(u, e);
            EXPECT_EQ(got.size(), e.name.startsWith("a") ? 1000u : 2000u) << e.name.toStdString();
        }
        if (own) {
            EXPECT_FALSE(fs::exists(vault::JournalPath(p)));
            return;
        }
        EXPECT_EQ(ReadFile(p), unitBefore) << "the open changed the unit";
        EXPECT_EQ(journalNow(), journalBefore) << "the open changed the journal";
        // No update while it lies there: nothing written, the journal kept.
        Add(u, "z", 0, 1, 500, 90);
        EncDecOperation op;
        EXPECT_EQ(Update(u, op), 2);
        EXPECT_EQ(ReadFile(p), unitBefore);
        EXPECT_EQ(journalNow(), journalBefore);
        if (kind == Kind::kAnotherUnit) {
            // The journal's own unit still finishes its save with it.
            auto b = Open(other, mode);
            ASSERT_TRUE(b.ready);
            EXPECT_EQ(b.journalFound, vault::JournalFound::kReplayed);
            EXPECT_EQ(Names(b), Run("b", 0, 14));
        }
        // Once it is gone the unit takes updates again.
        fs::remove(vault::JournalPath(p));
        auto v = Open(p, mode);
        EXPECT_EQ(v.journalFound, vault::JournalFound::kNone);
        Add(v, "z", 0, 1, 500, 90);
        EXPECT_EQ(Update(v, op), 0);
        EXPECT_EQ(Open(p, mode).root.files.size(), expected.size() + 1);
    }
    TempDir dir;
};

TEST_P(UnitJournals, OnlyTheJournalOfThisUnitInItsStateIsWrittenBack) {
    const int mode = GetParam();
    const struct {
        const char* what;
        Kind kind;
    } cases[] = {
        {"another unit's journal", Kind::kAnotherUnit},
        {"a journal of an earlier state (the unit grew since)", Kind::kEarlierStateGrown},
        {"a journal of an earlier state (same length, another directory)", Kind::kEarlierStateSameLength},
        {"a journal of the first kind, bound by position alone", Kind::kFirstKind},
        {"the unit's own save, cut short", Kind::kOwn},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path p = dir / ("u" + std::to_string(n) + ".kxvu");
        const fs::path other = dir / ("o" + std::to_string(n++) + ".kxvu");
        ASSERT_TRUE(Create(p, mode));
        std::vector<QString> expected;
        ASSERT_NO_FATAL_FAILURE(PlantJournal(c.kind, p, other, mode, expected));
        ASSERT_NO_FATAL_FAILURE(CheckOpen(c.kind, p, other, mode, expected));
    }
}

INSTANTIATE_TEST_SUITE_P(AllModes, UnitJournals, ::testing::Values(0, 1, 2, 3));

// The digests binding journals and the open unit to its bytes are SHA-256 as units already on disk
// were written with: the standard's vectors, and Qt's own SHA-256 over inputs that cross its blocks.
TEST(UnitDigests, AreStandardSha256) {
    const auto hex = [](const QByteArray& d) { return d.toHex().toStdString(); };
    const auto bytes = [](const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); };
    EXPECT_EQ(hex(vault::Sha256(bytes("abc"), 3)),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(hex(vault::Sha256(nullptr, 0)),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    for (const size_t n : {size_t{55}, size_t{56}, size_t{64}, size_t{1000}, size_t{3} << 20}) {
        const std::vector<uint8_t> data = PatternBytes(n, static_cast<uint32_t>(n));
        EXPECT_EQ(vault::Sha256(data.data(), data.size()),
                  QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(data.data()),
                                                          static_cast<qsizetype>(data.size())),
                                           QCryptographicHash::Sha256))
            << n << " bytes";
    }
}

}  // namespace
