#pragma once
// The in-memory folder tree of the vault core: a selection of disk files to encrypt or pack, or the
// directory of a virtual unit. Plain values: copying a node copies its subtree.
#include <QString>
#include <cstdint>
#include <filesystem>
#include <vector>

class TVirtualFileTree;

class TVirtualFile {
  public:
    TVirtualFile() = default;

    TVirtualFileTree* parent = nullptr;
    QString name;                      // a file name with no folder part
    std::filesystem::path sourcePath;  // the disk file it stands for (selections, new unit entries)
    int64_t size = 0;                  // stored bytes inside a unit
    int64_t offset = 0;                // absolute position of the stored bytes inside a unit
    int32_t state = 0;                 // 1 new (bytes still at sourcePath), 0 stored
};

class TVirtualFileTree {
  public:
    TVirtualFileTree() = default;
    explicit TVirtualFileTree(const QString& folderName) : name(folderName) {}
    TVirtualFileTree(const TVirtualFileTree& other);
    TVirtualFileTree& operator=(const TVirtualFileTree& other);
    TVirtualFileTree(TVirtualFileTree&& other) noexcept;
    TVirtualFileTree& operator=(TVirtualFileTree&& other) noexcept;
    ~TVirtualFileTree() = default;

    // A new child folder, or null when a child of that name exists (exact, case-sensitive).
    TVirtualFileTree* AddFolder(const QString& folderName);
    // -2 null entry, -1 name taken, 0 added (a copy; entry->parent is set to this node).
    int32_t AddFile(TVirtualFile* entry);

    // Every file entry below folder: child folders first (recursively, in order), then its own files.
    static void GetAllFiles(TVirtualFileTree* folder, std::vector<TVirtualFile*>& list);
    static void CollectSourcePaths(const TVirtualFileTree* folder, std::vector<std::filesystem::path>& paths);
    // Number of file entries below folder.
    static int64_t CountFiles(const TVirtualFileTree* folder);
    // The first disk entry listed as unstorable at or below folder; null when there is none.
    static const std::filesystem::path* FirstUnstorable(const TVirtualFileTree* folder);

    int32_t spare1 = 0;
    QString name;
    int64_t spare2 = 0;
    TVirtualFileTree* parent = nullptr;
    std::vector<TVirtualFileTree> folders;
    std::vector<TVirtualFile> files;
    // Disk entries found in this folder that the tree could not take in under their own names (not
    // UTF-8, or a name already taken). A job that stores the tree refuses while any is listed: a
    // file must never be renamed or left out without a word.
    std::vector<std::filesystem::path> unstorable;

  private:
    // Lists move their elements when they grow; the links below this node follow them.
    void RelinkChildren();
};
