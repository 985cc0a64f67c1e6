// The file list: one level of the owner's tree at a time, folders first, opening by a double click,
// the item menu, drops handed to the owner, folders scanned from disk.
#include <gtest/gtest.h>

#include <QMimeData>
#include <QStyle>
#include <QTest>
#include <QUrl>
#include <filesystem>

#include "protect/ui/Uvftviewer.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

struct ViewerFixture : ::testing::Test {
    testsupport::TempDir dir;
    TVirtualFileTree tree;
    QWidget window;
    TVFTViewer* viewer = new TVFTViewer(&window);
    int levelEvents = 0;
    int lastDepth = 0;
    QStringList opened;

    void SetUp() override {
        window.resize(400, 300);
        viewer->setGeometry(0, 0, 400, 300);
        viewer->OnLevelChanged([this](TVFTViewer*, int depth) {
            ++levelEvents;
            lastDepth = depth;
        });
        viewer->SetRoot(&tree);
    }

    fs::path MakeFile(const fs::path& p, size_t n = 10) {
        fs::create_directories(p.parent_path());
        testsupport::WriteFile(p, testsupport::PatternBytes(n));
        return p;
    }

    QStringList Texts() const {
        QStringList out;
        for (int i = 0; i < viewer->count(); ++i) out << viewer->item(i)->text();
        return out;
    }

    QListWidgetItem* Item(const QString& text) const {
        for (int i = 0; i < viewer->count(); ++i)
            if (viewer->item(i)->text() == text) return viewer->item(i);
        return nullptr;
    }

    void Select(const QString& text) {
        QListWidgetItem* item = Item(text);
        ASSERT_NE(item, nullptr) << text.toStdString();
        viewer->setCurrentItem(item);
    }

    static QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }
};

TEST_F(ViewerFixture, ShowsFoldersFirstThenFilesInInsertionOrder) {
    viewer->Refresh();
    EXPECT_EQ(viewer->count(), 0);

    viewer->AddFile({Q(dir / "b.txt"), Q(dir / "a.txt")});
    viewer->AddPath(Q(MakeFile(dir / "zeta" / "x.bin").parent_path()));
    viewer->AddPath(Q(MakeFile(dir / "alpha" / "y.bin").parent_path()));
    EXPECT_EQ(Texts(), (QStringList{"zeta", "alpha", "b.txt", "a.txt"}));
    EXPECT_EQ(viewer->item(0)->data(Qt::UserRole).toInt(), TVFTViewer::kFolderTag);
    EXPECT_EQ(viewer->item(2)->data(Qt::UserRole).toInt(), TVFTViewer::kFileTag);
    ASSERT_EQ(tree.files.size(), 2u);
    EXPECT_EQ(tree.files[0].sourcePath, dir / "b.txt");
    EXPECT_EQ(tree.files[0].state, 1);
    EXPECT_EQ(tree.files[0].size, 0);
}

TEST_F(ViewerFixture, AddingSkipsNamesTheShownFolderHolds) {
    viewer->AddFile({Q(dir / "one.txt")});
    viewer->AddEntry({Q(dir / "two.txt"), Q(dir / "other" / "one.txt"), Q(dir / "three.txt")});
    EXPECT_EQ(Texts(), (QStringList{"one.txt", "two.txt", "three.txt"}));
    EXPECT_EQ(tree.files[0].sourcePath, dir / "one.txt");

    const fs::path folder = MakeFile(dir / "data" / "f.txt").parent_path();
    viewer->AddPath(Q(folder));
    MakeFile(dir / "elsewhere" / "data" / "g.txt");
    viewer->AddPath(Q(dir / "elsewhere" / "data"));  // same name: nothing added
    ASSERT_EQ(tree.folders.size(), 1u);
    ASSERT_EQ(tree.folders[0].files.size(), 1u);
    EXPECT_EQ(tree.folders[0].files[0].name, "f.txt");

    viewer->AddPath("");
    EXPECT_EQ(tree.folders.size(), 1u);
}

TEST_F(ViewerFixture, ScanBuildsTheWholeSubtreeAndStopsAtLinksBack) {
    MakeFile(dir / "root" / "top.txt");
    MakeFile(dir / "root" / "sub" / "deep" / "d.txt");
    MakeFile(dir / "root" / "sub" / "s.txt");
    fs::create_directories(dir / "root" / "empty");
    fs::create_directory_symlink(dir / "root", dir / "root" / "sub" / "loop");
    viewer->AddPath(Q(dir / "root"));

    ASSERT_EQ(tree.folders.size(), 1u);
    const TVirtualFileTree& root = tree.folders[0];
    EXPECT_EQ(root.name, "root");
    ASSERT_EQ(root.folders.size(), 2u);
    EXPECT_EQ(root.folders[0].name, "empty");
    const TVirtualFileTree& sub = root.folders[1];
    EXPECT_EQ(sub.name, "sub");
    // The link back to "root" is listed as a folder but not followed.
    ASSERT_EQ(sub.folders.size(), 2u);
    EXPECT_EQ(sub.folders[0].name, "deep");
    EXPECT_EQ(sub.folders[1].name, "loop");
    EXPECT_TRUE(sub.folders[1].folders.empty());
    EXPECT_TRUE(sub.folders[1].files.empty());
    EXPECT_EQ(sub.files.size(), 1u);
    EXPECT_EQ(TVirtualFileTree::CountFiles(&tree), 3);
    EXPECT_EQ(sub.folders[0].files[0].sourcePath, dir / "root" / "sub" / "deep" / "d.txt");
    EXPECT_EQ(sub.folders[0].parent, &sub);
}

// Names that are not UTF-8 (old Latin-1 archives) are shown with a stand-in, under which two of them
// collide: every such entry, and every one the tree could not take in, is listed, so that a job
// refuses the selection instead of renaming or dropping a file.
TEST_F(ViewerFixture, ScanListsTheEntriesItCannotTakeInUnderTheirOwnNames) {
    MakeFile(dir / "root" / "caf\xe9");
    MakeFile(dir / "root" / "caf\xe8");
    MakeFile(dir / "root" / "ok.txt");
    MakeFile(dir / "root" / "d\xe9j\xe0" / "inner.txt");
    MakeFile(dir / "root" / "fine" / "x.txt");
    viewer->AddPath(Q(dir / "root"));
    ASSERT_EQ(tree.folders.size(), 1u);
    const TVirtualFileTree& root = tree.folders[0];
    EXPECT_EQ(root.unstorable, (std::vector<fs::path>{dir / "root" / "d\xe9j\xe0", dir / "root" / "caf\xe8",
                                                      dir / "root" / "caf\xe9"}));
    EXPECT_TRUE(root.folders[1].unstorable.empty());
    const fs::path* first = TVirtualFileTree::FirstUnstorable(&tree);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(*first, dir / "root" / "d\xe9j\xe0");

    // Taken out of the selection, the entries shown under a stand-in name no longer stop a job.
    TVirtualFileTree flat;
    viewer->SetRoot(&flat);
    TVFTViewer::ScanFolder(dir / "root", &flat);
    viewer->Refresh();
    Select(QString::fromStdString("caf\xe9"));
    ASSERT_TRUE(viewer->DeleteSelected());
    ASSERT_NE(TVirtualFileTree::FirstUnstorable(&flat), nullptr);
    Select(QString::fromStdString("d\xe9j\xe0"));
    ASSERT_TRUE(viewer->DeleteSelected());
    EXPECT_EQ(TVirtualFileTree::FirstUnstorable(&flat), nullptr);
    EXPECT_EQ(Texts(), (QStringList{"fine", "ok.txt"}));

    testsupport::TempDir clean;
    TVirtualFileTree other;
    viewer->SetRoot(&other);
    MakeFile(clean / "plain" / "a.txt");
    viewer->AddPath(Q(clean / "plain"));
    EXPECT_EQ(TVirtualFileTree::FirstUnstorable(&other), nullptr);
}

TEST_F(ViewerFixture, AClickSelectsAndADoubleClickOpensOnce) {
    viewer->AddPath(Q(MakeFile(dir / "f1" / "a.txt").parent_path()));
    viewer->AddFile({Q(MakeFile(dir / "b.txt"))});
    viewer->OnOpenFile([this](TVFTViewer*, QListWidgetItem* item) { opened << item->text(); });
    window.show();
    const QPoint file = viewer->visualItemRect(Item("b.txt")).center();
    const QPoint folder = viewer->visualItemRect(Item("f1")).center();
    const bool singleClickActivates =
        viewer->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, viewer) != 0;
    if (singleClickActivates) GTEST_SKIP() << "this desktop opens items on a single click";
    // Clicks, however quick, on one item or two, only select.
    QTest::mouseClick(viewer->viewport(), Qt::LeftButton, {}, file);
    QTest::mouseClick(viewer->viewport(), Qt::LeftButton, {}, folder);
    QTest::mouseClick(viewer->viewport(), Qt::LeftButton, {}, file);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(viewer->Depth(), 1);
    EXPECT_TRUE(Item("b.txt")->isSelected());
    // A double click opens a file once (its first click only selects).
    QTest::mouseDClick(viewer->viewport(), Qt::LeftButton, {}, file);
    EXPECT_EQ(opened, QStringList{"b.txt"});
    EXPECT_EQ(levelEvents, 0);
}

TEST_F(ViewerFixture, RealDoubleClickEntersAFolder) {
    viewer->AddPath(Q(MakeFile(dir / "docs" / "a.txt").parent_path()));
    window.show();
    const QRect r = viewer->visualItemRect(Item("docs"));
    QTest::mouseClick(viewer->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(viewer->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(viewer->Depth(), 2);
    EXPECT_EQ(Texts(), QStringList{"a.txt"});
}

TEST_F(ViewerFixture, NavigationAndGoUp) {
    viewer->AddPath(Q(MakeFile(dir / "outer" / "inner" / "x.txt").parent_path().parent_path()));
    viewer->GoUp();  // at the root: nothing
    EXPECT_EQ(levelEvents, 0);
    Select("outer");
    viewer->OpenSelected();
    EXPECT_EQ(lastDepth, 2);
    Select("inner");
    viewer->OpenSelected();
    EXPECT_EQ(lastDepth, 3);
    EXPECT_EQ(Texts(), QStringList{"x.txt"});
    // A file item with OnOpenFile unbound: nothing.
    Select("x.txt");
    viewer->OpenSelected();
    EXPECT_EQ(viewer->Depth(), 3);
    // Adding goes to the shown level.
    viewer->AddFile({Q(dir / "added.txt")});
    EXPECT_EQ(tree.folders[0].folders[0].files.size(), 2u);
    viewer->GoUp();
    viewer->GoUp();
    EXPECT_EQ(lastDepth, 1);
    EXPECT_EQ(levelEvents, 4);
    EXPECT_EQ(Texts(), QStringList{"outer"});
}

TEST_F(ViewerFixture, DeleteAndGettersMatchNamesExactly) {
    viewer->AddPath(Q(MakeFile(dir / "Box" / "in.txt").parent_path()));
    viewer->AddFile({Q(dir / "Note.txt"), Q(dir / "z.txt")});
    viewer->setCurrentItem(nullptr);
    EXPECT_FALSE(viewer->DeleteSelected());
    EXPECT_EQ(viewer->GetSelectedFile(), nullptr);

    Select("Note.txt");
    ASSERT_NE(viewer->GetSelectedFile(), nullptr);
    EXPECT_EQ(viewer->GetSelectedFile()->name, "Note.txt");
    EXPECT_EQ(viewer->GetSelectedFolder(), nullptr);
    // An item whose name differs only in case from the entry matches nothing.
    Item("Note.txt")->setData(TVFTViewer::kNameRole, "note.txt");
    EXPECT_EQ(viewer->GetSelectedFile(), nullptr);
    EXPECT_TRUE(viewer->DeleteSelected());
    EXPECT_EQ(tree.files.size(), 2u);

    Select("Box");
    ASSERT_NE(viewer->GetSelectedFolder(), nullptr);
    EXPECT_TRUE(viewer->DeleteSelected());
    EXPECT_TRUE(tree.folders.empty());
    EXPECT_EQ(Texts(), (QStringList{"Note.txt", "z.txt"}));
    Select("z.txt");
    EXPECT_TRUE(viewer->DeleteSelected());
    ASSERT_EQ(tree.files.size(), 1u);
    EXPECT_EQ(tree.files[0].name, "Note.txt");
}

// Reading the selection again takes the disk as it is now: a file renamed there comes in under its
// new name, one gone goes, what the user removed from the list stays out, a file added on its own
// stays, the shown level stays shown; links that lead nowhere are named, never part of the tree.
TEST_F(ViewerFixture, RereadTakesTheDiskAsItIsAndKeepsTheUsersRemovals) {
    const fs::path box = dir / "Box";
    MakeFile(box / "keep.txt");
    MakeFile(box / "bad\\name.txt");
    MakeFile(box / "removed.txt");
    MakeFile(box / "sub" / "deep.txt");
    MakeFile(box / "gone" / "g.txt");
    fs::create_symlink(dir / "nowhere", box / "dangling");
    viewer->AddPath(Q(box));
    viewer->AddFile({Q(MakeFile(dir / "loose.txt"))});
    EXPECT_EQ(viewer->DanglingLinks(), (std::vector<fs::path>{box / "dangling"}));
    Select("Box");
    viewer->OpenSelected();
    EXPECT_EQ(Texts(), (QStringList{"gone", "sub", "bad\\name.txt", "keep.txt", "removed.txt"}));
    Select("removed.txt");
    EXPECT_TRUE(viewer->DeleteSelected());

    fs::rename(box / "bad\\name.txt", box / "good-name.txt");
    fs::remove_all(box / "gone");
    MakeFile(box / "sub" / "new.txt");
    fs::create_symlink(dir / "nowhere-either", box / "sub" / "dangling-too");
    viewer->Reread();
    EXPECT_EQ(viewer->Depth(), 2);
    EXPECT_EQ(Texts(), (QStringList{"sub", "keep.txt", "good-name.txt"}));
    ASSERT_EQ(tree.folders.size(), 1u);
    const TVirtualFileTree& node = tree.folders[0];
    ASSERT_EQ(node.folders.size(), 1u);
    EXPECT_EQ(node.folders[0].parent, &node);
    ASSERT_EQ(node.folders[0].files.size(), 2u);
    EXPECT_EQ(node.folders[0].files[1].sourcePath, box / "sub" / "new.txt");
    EXPECT_EQ(node.folders[0].files[1].parent, &node.folders[0]);
    ASSERT_EQ(tree.files.size(), 1u);
    EXPECT_EQ(tree.files[0].name, "loose.txt");
    EXPECT_EQ(viewer->DanglingLinks(),
              (std::vector<fs::path>{box / "dangling", box / "sub" / "dangling-too"}));

    // A folder the user emptied stays empty; a removed folder stays out, with its links.
    Select("sub");
    viewer->OpenSelected();
    for (const char* n : {"deep.txt", "new.txt"}) {
        Select(n);
        EXPECT_TRUE(viewer->DeleteSelected());
    }
    viewer->Reread();
    EXPECT_EQ(Texts(), QStringList());
    EXPECT_EQ(viewer->Depth(), 3);
    viewer->GoUp();
    Select("sub");
    EXPECT_TRUE(viewer->DeleteSelected());
    viewer->Reread();
    EXPECT_EQ(Texts(), (QStringList{"keep.txt", "good-name.txt"}));
    EXPECT_EQ(viewer->DanglingLinks(), (std::vector<fs::path>{box / "dangling"}));
}

TEST_F(ViewerFixture, DeletingAFolderKeepsTheOthersLinked) {
    for (const char* name : {"a", "b", "c"})
        viewer->AddPath(Q(MakeFile(dir / name / "sub" / "f.txt").parent_path().parent_path()));
    Select("a");
    ASSERT_TRUE(viewer->DeleteSelected());
    ASSERT_EQ(tree.folders.size(), 2u);
    for (auto& f : tree.folders) {
        EXPECT_EQ(f.parent, &tree);
        EXPECT_EQ(f.folders[0].parent, &f);
    }
    Select("c");
    viewer->OpenSelected();
    Select("sub");
    viewer->OpenSelected();
    EXPECT_EQ(Texts(), QStringList{"f.txt"});
}

TEST_F(ViewerFixture, IconsAreLookedUpOncePerKey) {
    viewer->AddFile(
        {Q(dir / "a.txt"), Q(dir / "b.txt"), Q(dir / "c.TXT"), Q(dir / "README"), Q(dir / "LICENSE")});
    viewer->AddPath(Q(MakeFile(dir / "f1" / "x").parent_path()));
    viewer->AddPath(Q(MakeFile(dir / "f2" / "x").parent_path()));
    viewer->Refresh();
    EXPECT_EQ(viewer->IconCacheKeys(), (QStringList{"", ".TXT", ".txt", "folder"}));
    EXPECT_EQ(viewer->IconLookups(), 4);
    for (int i = 0; i < viewer->count(); ++i) EXPECT_FALSE(viewer->item(i)->icon().isNull()) << i;
}

TEST_F(ViewerFixture, ItemMenuOnlyOverAnItem) {
    viewer->AddFile({Q(dir / "a.txt"), Q(dir / "b.txt")});
    window.show();
    const QRect r = viewer->visualItemRect(Item("b.txt"));
    // Unbound: a right press does nothing at all, not even select.
    QTest::mousePress(viewer->viewport(), Qt::RightButton, {}, r.center());
    EXPECT_EQ(viewer->currentItem(), nullptr);

    QStringList menus;
    QPoint where;
    viewer->OnItemMenu([&](TVFTViewer*, QListWidgetItem* item, int x, int y) {
        menus << (item ? item->text() : "none");
        where = QPoint(x, y);
    });
    QTest::mousePress(viewer->viewport(), Qt::RightButton, {}, r.center());
    EXPECT_EQ(menus, QStringList{"b.txt"});
    EXPECT_EQ(where, viewer->viewport()->mapTo(&window, r.center()));
    EXPECT_EQ(viewer->currentItem()->text(), "b.txt");
    // Empty space below the items.
    QTest::mousePress(viewer->viewport(), Qt::RightButton, {}, QPoint(10, 280));
    EXPECT_EQ(menus.size(), 1);
    // A right press never opens: after a left click on the same item, it only asks for the menu.
    viewer->OnOpenFile([this](TVFTViewer*, QListWidgetItem* item) { opened << item->text(); });
    const QPoint a = viewer->visualItemRect(Item("a.txt")).center();
    QTest::mouseClick(viewer->viewport(), Qt::LeftButton, {}, a);
    QTest::mousePress(viewer->viewport(), Qt::RightButton, {}, a);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(menus.size(), 2);
}

TEST_F(ViewerFixture, DropsGoToTheOwnerUnchanged) {
    QList<QUrl> got;
    viewer->OnFilesDropped([&](TVFTViewer*, const QMimeData* data, QPointF) { got = data->urls(); });
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(Q(dir / "a.txt")), QUrl::fromLocalFile(Q(dir / "folder"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(viewer->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(viewer->viewport(), &drop);
    EXPECT_EQ(got.size(), 2);
    EXPECT_EQ(viewer->count(), 0);  // the viewer adds nothing by itself
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
}

TEST_F(ViewerFixture, NoRootMeansNothingHappens) {
    TVFTViewer bare;
    bare.Refresh();
    bare.AddFile({"/tmp/x"});
    bare.AddPath("/tmp");
    bare.GoUp();
    EXPECT_EQ(bare.count(), 0);
    EXPECT_FALSE(bare.DeleteSelected());
}

}  // namespace
