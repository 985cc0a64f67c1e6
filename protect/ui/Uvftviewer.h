#pragma once
// TVFTViewer: the file list of the encrypt/decrypt and virtual-units screens. It shows one folder
// level of a tree that its owner keeps (folders first, then files, each in the tree's order), opens
// an item as every list does (ui::OpenItemsOfList: a double click, Return, Enter or Space enters a
// folder or reports a file), adds disk files and whole disk folders to the shown level and removes
// entries. It changes only the owner's tree in memory, never a file on disk; it never frees a node.
// GUI thread only, and never while a worker uses the same tree.
#include <QIcon>
#include <QListWidget>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "protect/vault/VirtualFileTree.h"

class QMimeData;

class TVFTViewer : public QListWidget {
    Q_OBJECT
  public:
    explicit TVFTViewer(QWidget* owner = nullptr);
    ~TVFTViewer() override;

    // Item tags (the "tag" property and Qt::UserRole of every item).
    static constexpr int kFolderTag = 0;
    static constexpr int kFileTag = 1;
    // The entry's name as the tree holds it; the item's text is its safe form (display::SafeName).
    static constexpr int kNameRole = Qt::UserRole + 1;
    static QString ItemName(const QListWidgetItem* item);

    // --- set-up ---
    // Forgets the shown levels and makes root the only one; the list is emptied, not refilled.
    void SetRoot(TVirtualFileTree* root);
    // Empties the list and goes back to the root level; not refilled.
    void Clear();
    // Rebuilds the list from the shown folder.
    void Refresh();

    // --- editing the shown folder (each ends with a refill) ---
    // Appends each file path's entry (name = last component, state new, size 0); names the shown
    // folder holds already are skipped.
    void AddFile(const QStringList& paths);
    void AddEntry(const std::vector<QString>& paths);
    // Adds the disk folder, with everything below it, as a child of the shown folder. "" does
    // nothing; a name that the shown folder holds already adds nothing.
    void AddPath(const QString& folderPath);
    // Removes the selected entry (a folder with its whole subtree); false when nothing is selected.
    bool DeleteSelected();

    // --- navigation and selection ---
    void GoUp();
    void OpenSelected();
    TVirtualFile* GetSelectedFile();
    TVirtualFileTree* GetSelectedFolder();
    int Depth() const { return static_cast<int>(Levels.size()); }
    // The names of the folders from the root down to the shown one (empty at the root).
    QStringList ShownPath() const;
    // Shows the folder at that path below the root, or the deepest part of it that still exists
    // (the tree may have been replaced since the path was taken). Refilled.
    void ShowPath(const QStringList& names);
    TVirtualFileTree* ShownFolder() const { return Levels.empty() ? nullptr : Levels.back(); }
    TVirtualFileTree* RootNode() const { return Root; }

    // Enters a folder item or reports a file item (OnOpenFile).
    void OpenItem(QListWidgetItem* item);
    // The item menu for a right-button press at pos (list coordinates): over an item only, which is
    // selected first.
    void ItemMenuPress(const QPoint& pos);

    // Builds node's subtree from the disk folder: sub-folders first (depth first), then files, each
    // group sorted by name; every file new and without size. Unlistable folders stay empty; a link
    // that leads back to a folder being scanned is not followed.
    // Links that lead nowhere are left out, and added to dangling when it is given.
    static void ScanFolder(const std::filesystem::path& diskPath, TVirtualFileTree* node,
                           std::vector<std::filesystem::path>* dangling = nullptr);
    // The disk folder a scanned node stands for (told by the paths of the entries below it).
    static std::optional<std::filesystem::path> DiskFolderOf(const TVirtualFileTree& node);

    // Reads every disk folder of the selection again, so that a job works on the disk as it is now:
    // entries gone from the disk go, new ones come in (a file renamed on disk is the new name),
    // entries the user removed stay out, files added on their own stay. The shown level stays
    // shown when it still exists. Refilled.
    void Reread();
    // The links of the selection's folders that lead nowhere (left out of the tree), as of the last
    // scan or Reread.
    const std::vector<std::filesystem::path>& DanglingLinks() const { return dangling_; }
    // The same, forgotten once taken (each is said once).
    std::vector<std::filesystem::path> TakeDanglingLinks() { return std::exchange(dangling_, {}); }

    // Makes the system icon theme reachable where the platform names none (offscreen, bare X
    // servers): "Adwaita" becomes the theme, or the fallback of a theme that lacks an icon.
    static void EnsureIconTheme();

    // The icon cache's keys: "folder" and the extensions met so far (tests).
    QStringList IconCacheKeys() const;
    int IconLookups() const { return iconLookups_; }

    // --- events: each call binds the event's handler (unbound: nothing happens) ---
    using OpenFileHandler = std::function<void(TVFTViewer*, QListWidgetItem*)>;
    using LevelChangedHandler = std::function<void(TVFTViewer*, int depth)>;
    // The selected item (may be null) and the pointer in the top-level window's coordinates.
    using ItemMenuHandler = std::function<void(TVFTViewer*, QListWidgetItem*, int x, int y)>;
    // The drop's data (read its urls()) and the drop point in list coordinates.
    using FilesDroppedHandler = std::function<void(TVFTViewer*, const QMimeData*, QPointF)>;
    void OnOpenFile(OpenFileHandler handler) { onOpenFile_ = std::move(handler); }
    void OnLevelChanged(LevelChangedHandler handler) { onLevelChanged_ = std::move(handler); }
    void OnItemMenu(ItemMenuHandler handler) { onItemMenu_ = std::move(handler); }
    void OnFilesDropped(FilesDroppedHandler handler) { onFilesDropped_ = std::move(handler); }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    Qt::DropActions supportedDropActions() const override;

  private:
    QIcon IconFor(const QString& key, const QString& name, bool folder);
    void AddFilePaths(const QStringList& paths);
    // Makes the item of that name (the first row when there is none) the current one, unselected, so
    // that the keyboard goes on from there.
    void MarkCurrent(const QString& name);
    void RereadFolder(TVirtualFileTree& node, const std::filesystem::path& dir);
    // Brings node (read from dir) to what fresh (read from dir just now) holds.
    void Merge(TVirtualFileTree& node, TVirtualFileTree& fresh, const std::filesystem::path& dir);
    // Whether path, or a folder above it, was removed from the selection by the user.
    bool Removed(const std::filesystem::path& path) const;

    OpenFileHandler onOpenFile_;
    LevelChangedHandler onLevelChanged_;
    ItemMenuHandler onItemMenu_;
    FilesDroppedHandler onFilesDropped_;

    std::set<std::filesystem::path> removed_;
    std::vector<std::filesystem::path> dangling_;

    std::deque<TVirtualFileTree*> Levels;
    std::map<QString, QIcon> IconCache;
    TVirtualFileTree* Root = nullptr;
    int iconLookups_ = 0;
};
