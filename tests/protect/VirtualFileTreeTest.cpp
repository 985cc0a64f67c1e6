#include <gtest/gtest.h>

#include <QStringList>

#include "protect/vault/VirtualFileTree.h"

namespace {

TVirtualFile Entry(const QString& name, const char* source = "") {
    TVirtualFile e;
    e.name = name;
    e.sourcePath = source;
    return e;
}

QStringList Names(const std::vector<TVirtualFile*>& list) {
    QStringList names;
    for (const auto* e : list) names << e->name;
    return names;
}

TEST(VirtualFileTree, AddFileCodesAndNameRules) {
    TVirtualFileTree root;
    EXPECT_EQ(root.AddFile(nullptr), -2);
    auto a = Entry("Report.pdf", "/one");
    EXPECT_EQ(root.AddFile(&a), 0);
    EXPECT_EQ(a.parent, &root);
    auto dup = Entry("Report.pdf", "/two");
    EXPECT_EQ(root.AddFile(&dup), -1);
    ASSERT_EQ(root.files.size(), 1u);
    EXPECT_EQ(root.files[0].sourcePath, "/one");
    auto other = Entry("report.pdf");  // letter case counts
    EXPECT_EQ(root.AddFile(&other), 0);
    // Folders and files have separate names.
    EXPECT_NE(root.AddFolder("Report.pdf"), nullptr);
    // The tree holds a copy: the caller's later changes do not reach it.
    a.name = "changed";
    EXPECT_EQ(root.files[0].name, "Report.pdf");
}

TEST(VirtualFileTree, AddFolderRefusesTakenNamesAndKeepsTheSubtree) {
    TVirtualFileTree root;
    auto* x = root.AddFolder("x");
    ASSERT_NE(x, nullptr);
    auto f = Entry("inside");
    x->AddFile(&f);
    EXPECT_EQ(root.AddFolder("x"), nullptr);
    ASSERT_EQ(root.folders.size(), 1u);
    EXPECT_EQ(root.folders[0].files.size(), 1u);
    EXPECT_NE(root.AddFolder(""), nullptr);
    EXPECT_EQ(root.AddFolder(QString()), nullptr);  // absent counts as empty
}

TEST(VirtualFileTree, SubtreeOrderIsDeepestFoldersFirst) {
    TVirtualFileTree root;
    auto a = Entry("a"), b = Entry("b"), c = Entry("c"), d = Entry("d");
    root.AddFile(&a);
    root.AddFile(&b);
    auto* x = root.AddFolder("X");
    x->AddFile(&c);
    x->AddFolder("Y")->AddFile(&d);
    std::vector<TVirtualFile*> list;
    TVirtualFileTree::GetAllFiles(&root, list);
    EXPECT_EQ(Names(list), QStringList({"d", "c", "a", "b"}));
    TVirtualFileTree::GetAllFiles(&root, list);
    EXPECT_EQ(list.size(), 8u);  // appended, not cleared
    std::vector<TVirtualFile*> none;
    TVirtualFileTree empty;
    empty.AddFolder("sub");
    TVirtualFileTree::GetAllFiles(&empty, none);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(TVirtualFileTree::CountFiles(&root), 4);
}

TEST(VirtualFileTree, CopiesAreDeepAndLinkedToThemselves) {
    TVirtualFileTree root;
    auto* x = root.AddFolder("X");
    auto c = Entry("c");
    x->AddFile(&c);
    TVirtualFileTree copy = root;
    copy.folders[0].AddFolder("new");
    auto e = Entry("e");
    copy.AddFile(&e);
    EXPECT_TRUE(root.folders[0].folders.empty());
    EXPECT_TRUE(root.files.empty());
    EXPECT_EQ(copy.folders[0].parent, &copy);
    EXPECT_EQ(copy.folders[0].files[0].parent, &copy.folders[0]);
    // Growing a list keeps the links below the moved nodes current.
    for (int i = 0; i < 50; ++i) root.AddFolder(QString::number(i));
    EXPECT_EQ(root.folders[0].files[0].parent, &root.folders[0]);
}

}  // namespace
