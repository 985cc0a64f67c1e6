// The virtual-units screen when a unit cannot be opened or changed: every way says why and names the
// unit, a fill that fails leaves the list showing what the unit holds, and a unit file replaced on
// the disk while the unit is open is never written into.
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/resource.h>
#include <QFileInfo>
#include <filesystem>
#include <string>

#include "data/UnitRegistry.h"
#include "platform/AtomicFile.h"
#include "protect/ui/Uframevirtualunits.h"
#include "protect/ui/Uvftviewer.h"
#include "protect/vault/UnitLock.h"
#include "tests/protect/vunits/UnitsScreenFixture.h"
#include "tests/protect/vunits/VunitsFixture.h"
#include "ui/DisplayName.h"
#include "ui/Ulang.h"

namespace fs = std::filesystem;

namespace {

using vunitstest::MakeUnit;
using vunitstest::ReadFile;
using vunitstest::UnitsScreen;
using vunitstest::WriteFile;

QString Q(const fs::path& p) {
    return QString::fromStdString(p.string());
}

// The names the viewer lists at the level it shows.
QStringList Listed(const TVFTViewer& viewer) {
    QStringList names;
    for (int i = 0; i < viewer.count(); ++i) names << TVFTViewer::ItemName(viewer.item(i));
    return names;
}

// A limit on the size of any file this process writes: a disk that fills up at that size.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        platform::IgnoreFileSizeSignal();
        ok_ = ::getrlimit(RLIMIT_FSIZE, &old_) == 0;
        rlimit small = old_;
        small.rlim_cur = bytes;
        ok_ = ok_ && ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() { Lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return ok_; }
    void Lift() {
        if (ok_) ::setrlimit(RLIMIT_FSIZE, &old_);
        ok_ = false;
    }

  private:
    rlimit old_{};
    bool ok_ = false;
};

class UnitsScreenFailure : public UnitsScreen {
  protected:
    // Opens the listed unit at path (its password from `answers`) and shows it.
    void OpenListed(const QString& path, const QString& password = {}) {
        frame->ShowVUList();
        if (!password.isEmpty()) answers = {password};
        frame->lstUnidadesItemClick(ItemFor(path));
    }
    // Adds the disk folder to the shown level and waits for the update.
    void AddFolder(const fs::path& folder) {
        Viewer()->AddPath(Q(folder));
        frame->VUUpdate();
        WaitIdle();
    }
    void AddFiles(const QStringList& files) {
        Viewer()->AddFile(files);
        frame->VUUpdate();
        WaitIdle();
    }
};

// Four megabytes added to a unit on a disk that has one left: the update says it was the space and
// names the unit, the list (still on the folder it showed) holds only what the unit holds, and so
// does the unit opened again. A file that cannot be read is named and left out of the list as well.
TEST_F(UnitsScreenFailure, AFailedAddSaysWhyAndTheListShowsWhatTheUnitHolds) {
    const fs::path unit = work / "full.kxvu";
    ASSERT_TRUE(MakeUnit(unit, "Full", &ownDna, "Right1!"));
    const QString path = Register(unit, "Full");
    OpenListed(path, "Right1!");
    ASSERT_TRUE(frame->Unit().ready);
    WriteFile(work / "src" / "docs" / "a.txt", "alpha");
    AddFolder(work / "src" / "docs");
    ASSERT_EQ(frame->Operation().result.load(), 0);
    Viewer()->setCurrentRow(0);
    Viewer()->OpenSelected();
    ASSERT_EQ(Viewer()->ShownPath(), QStringList{"docs"});
    ASSERT_EQ(Listed(*Viewer()), QStringList{"a.txt"});
    host.messages.clear();

    WriteFile(work / "big.bin", std::string(4 << 20, 'b'));
    {
        FileSizeLimit disk(static_cast<rlim_t>(fs::file_size(unit)) + (1 << 20));
        ASSERT_TRUE(disk.ok());
        AddFiles({Q(work / "big.bin")});
    }
    EXPECT_EQ(frame->Operation().result.load(), 2);
    EXPECT_EQ(Message(),
              "The virtual unit could not be saved; the list shows what it holds: there is not enough "
              "space left on the disk.\n" +
                  display::MessageName(path));
    EXPECT_EQ(Viewer()->ShownPath(), QStringList{"docs"});
    EXPECT_EQ(Listed(*Viewer()), QStringList{"a.txt"});

    // A file gone before the update reached it is named; the others go in.
    WriteFile(work / "b.txt", "bravo");
    WriteFile(work / "gone.txt", "gone");
    Viewer()->AddFile({Q(work / "b.txt"), Q(work / "gone.txt")});
    fs::remove(work / "gone.txt");
    frame->VUUpdate();
    WaitIdle();
    EXPECT_EQ(frame->Operation().result.load(), 0);
    EXPECT_EQ(Message(), "Files that could not be read were not added: 1\ngone.txt");
    EXPECT_EQ(Listed(*Viewer()), (QStringList{"a.txt", "b.txt"}));

    frame->btnBackMouseUp();
    OpenListed(path, "Right1!");
    ASSERT_TRUE(frame->Unit().ready);
    Viewer()->setCurrentRow(0);
    Viewer()->OpenSelected();
    EXPECT_EQ(Listed(*Viewer()), (QStringList{"a.txt", "b.txt"}));
}

// While the unit is open its file is replaced on the disk (another unit of the same user renamed over
// it, or another unit's bytes copied into it): the update refuses and says so, the file at the path
// is left byte for byte as it is, and no journal is left beside it.
TEST_F(UnitsScreenFailure, AUnitFileReplacedWhileOpenIsNeverWrittenInto) {
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "copied into the same file" : "renamed over it");
        const fs::path unit = work / (inPlace ? "b.kxvu" : "a.kxvu");
        const fs::path stranger = work / "stranger.kxvu";
        ASSERT_TRUE(MakeUnit(unit, "Mine", &ownDna));
        ASSERT_TRUE(MakeUnit(stranger, "Stranger", &ownDna));
        const QString path = Register(unit, "Mine");
        OpenListed(path);
        ASSERT_TRUE(frame->Unit().ready);
        const std::string theirs = ReadFile(stranger);
        if (inPlace)
            WriteFile(unit, theirs);
        else
            fs::rename(stranger, unit);
        host.messages.clear();

        WriteFile(work / "new.txt", "new");
        AddFiles({Q(work / "new.txt")});
        EXPECT_EQ(frame->Operation().result.load(), 2);
        EXPECT_EQ(Message(),
                  "The virtual unit could not be saved; the list shows what it holds: the file on the "
                  "disk is no longer the unit that was opened (it was replaced or changed elsewhere), "
                  "and nothing was written into it. Open the unit again from the list.\n" +
                      display::MessageName(path));
        EXPECT_TRUE(ReadFile(unit) == theirs) << "the file at the path was written into";
        EXPECT_FALSE(fs::exists(vault::JournalPath(unit)));
        EXPECT_EQ(Viewer()->count(), 0);
        frame->btnBackMouseUp();
        fs::remove(stranger);
    }
}

// A listed unit that cannot be opened says why and names it, before any password is asked where the
// reason lies before it; an import of something that is not a unit says so too.
TEST_F(UnitsScreenFailure, UnitsThatCannotBeOpenedSayWhy) {
    using vault::UnitError;
    const fs::path model = work / "model.kxvu";
    ASSERT_TRUE(MakeUnit(model, "Model", &ownDna, "pw12"));
    {
        TVirtualUnit u(model, "pw12", &ownDna);
        WriteFile(work / "kept.txt", std::string(5000, 'k'));
        vault::AddNewFile(u.GetRoot(), work / "kept.txt");
        EncDecOperation op;
        u.UpdateUnit(&op);
        ASSERT_EQ(op.result.load(), 0);
    }
    const std::string good = ReadFile(model);
    // A byte of the header that makes it refuse the key, as another user's unit does.
    std::string keyRefused;
    for (size_t at = 8; at < 4000 && keyRefused.empty(); ++at) {
        std::string altered = good;
        altered[at] = static_cast<char>(altered[at] ^ 0x5A);
        WriteFile(work / "probe.kxvu", altered);
        vault::UnitHeader header;
        if (vault::ReadUnitHeader(work / "probe.kxvu", &ownDna, header) == vault::HeaderResult::kNotThisUser)
            keyRefused = altered;
    }
    ASSERT_FALSE(keyRefused.empty());
    std::string garbledMode = good;
    garbledMode[0] = 9;
    std::string lengthChanged = good;
    lengthChanged[6] = static_cast<char>(0x7F);
    struct Case {
        const char* what;
        std::string bytes;
        UnitError why;
        bool asked;  // the damage lies past the header: the password is asked first
    };
    const Case cases[] = {
        {"three bytes", "abc", UnitError::kNotAUnit, false},
        {"a mode word no unit has", garbledMode, UnitError::kNotAUnit, false},
        {"cut inside its header", good.substr(0, 300), UnitError::kDamaged, false},
        {"a header length changed", lengthChanged, UnitError::kDamaged, false},
        {"a header byte that refuses the key", keyRefused, UnitError::kNotThisUser, false},
        {"cut inside its stored file", good.substr(0, good.size() - 10), UnitError::kDamaged, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path unit = work / (std::string(c.what) + ".kxvu");
        WriteFile(unit, c.bytes);
        const QString path = Register(unit, "U");
        host.messages.clear();
        prompts = 0;
        OpenListed(path, "pw12");
        EXPECT_FALSE(frame->Unit().ready);
        EXPECT_EQ(Message(), TframeVirtualUnits::UnitFailureText(":uv_fail_open:", c.why, path));
        EXPECT_EQ(prompts, c.asked ? 1 : 0);
        EXPECT_EQ(ReadFile(unit), c.bytes);
    }

    // Open elsewhere: in use.
    const QString modelPath = Register(model, "Model");
    {
        vault::UnitFile holder;
        ASSERT_TRUE(holder.Open(model, false));
        host.messages.clear();
        OpenListed(modelPath, "pw12");
        EXPECT_FALSE(frame->Unit().ready);
        EXPECT_EQ(Message(),
                  TframeVirtualUnits::UnitFailureText(":uv_fail_open:", UnitError::kInUse, modelPath));
    }
    OpenListed(modelPath, "pw12");
    EXPECT_TRUE(frame->Unit().ready);
    frame->btnBackMouseUp();

    // Imports: a three-byte file and a damaged unit say why and register nothing.
    for (const char* name : {"three bytes.kxvu", "cut inside its header.kxvu"}) {
        const QString path = Q(work / name);
        const size_t before = dm->Units().GetVUList().size();
        host.messages.clear();
        scripted.NextFile(path);
        frame->Label9Click();
        EXPECT_EQ(Message(),
                  TframeVirtualUnits::UnitFailureText(
                      ":uv_fail_open:",
                      QFileInfo(path).size() == 3 ? UnitError::kNotAUnit : UnitError::kDamaged, path));
        EXPECT_EQ(dm->Units().GetVUList().size(), before);
    }
}

// Every reason has its own text in every language, and the message names the unit.
TEST(UnitFailureText, EveryReasonIsSaidInEveryLanguage) {
    using vault::UnitError;
    const UnitError reasons[] = {UnitError::kMissing,       UnitError::kInUse,    UnitError::kReadOnly,
                                 UnitError::kNoPermission,  UnitError::kNotAUnit, UnitError::kDamaged,
                                 UnitError::kNotThisUser,   UnitError::kNoSpace,  UnitError::kReplaced,
                                 UnitError::kDirectoryFull, UnitError::kIo};
    for (const QString& code : lang::Codes()) {
        ASSERT_TRUE(lang::SetActiveLanguage(code));
        QStringList seen;
        for (const UnitError why : reasons) {
            for (const char* head : {":uv_fail_open:", ":uv_fail_save:"}) {
                const QString text = TframeVirtualUnits::UnitFailureText(head, why, "/units/u.kxvu");
                EXPECT_FALSE(text.contains(":uv_")) << code.toStdString() << ": " << text.toStdString();
                EXPECT_TRUE(text.endsWith("\n/units/u.kxvu")) << text.toStdString();
            }
            seen << TframeVirtualUnits::UnitFailureText(":uv_fail_open:", why, "u");
        }
        seen.removeDuplicates();
        EXPECT_EQ(seen.size(), static_cast<qsizetype>(std::size(reasons))) << code.toStdString();
    }
    lang::SetActiveLanguage("EN");
}

}  // namespace
