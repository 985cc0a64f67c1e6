#include "protect/ui/Uvftviewer.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileIconProvider>
#include <QKeyEvent>
#include <QMimeData>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <algorithm>
#include <set>
#include <system_error>

#include "platform/SafeName.h"
#include "platform/TextCodec.h"
#include "protect/ui/PathText.h"
#include "ui/DisplayName.h"
#include "ui/Habits.h"
#include "ui/Uwidgets.h"

namespace fs = std::filesystem;

namespace {

using protectui::ExtensionOf;
using protectui::FromPath;
using protectui::LastComponent;
using protectui::ToPath;

// Every item is one row as wide as the list: a long name is elided in its middle, never widening
// the list (nor, through it, its window).
class RowDelegate : public QStyledItemDelegate {
  public:
    explicit RowDelegate(QListView* view) : QStyledItemDelegate(view), view_(view) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize own = QStyledItemDelegate::sizeHint(option, index);
        return {std::max(1, view_->viewport()->width() - 2), own.height()};
    }

  private:
    QListView* view_;
};

TVirtualFile NewEntry(const fs::path& path) {
    TVirtualFile entry;
    entry.name = FromPath(path.filename());
    entry.sourcePath = path;
    entry.state = 1;
    entry.size = 0;
    entry.offset = 0;
    return entry;
}

void Scan(const fs::path& dir, TVirtualFileTree* node, std::set<fs::path>& active,
          std::vector<fs::path>* dangling) {
    std::error_code ec;
    const fs::path real = fs::canonical(dir, ec);
    // A link back to a folder that is being scanned would recurse without end.
    if (ec || !active.insert(real).second) return;
    std::vector<fs::path> folders;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (it->is_directory(kind))
            folders.push_back(it->path());
        else if (it->is_regular_file(kind))
            files.push_back(it->path());
        else if (dangling && it->is_symlink(kind) && !fs::exists(it->path(), kind))
            dangling->push_back(it->path());  // a link that leads nowhere: left out, and said so
    }
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    // A name that is not UTF-8 is shown with a stand-in and would collide with its neighbours: it is
    // listed, so that a job storing the tree refuses instead of renaming or dropping the file.
    for (const auto& sub : folders) {
        const bool faithful = platform::IsUtf8(sub.filename().string());
        TVirtualFileTree* child = node->AddFolder(FromPath(sub.filename()));
        if (!faithful || !child) node->unstorable.push_back(sub);
        if (child) Scan(sub, child, active, dangling);
    }
    for (const auto& file : files) {
        const bool faithful = platform::IsUtf8(file.filename().string());
        TVirtualFile entry = NewEntry(file);
        if (node->AddFile(&entry) != 0 || !faithful) node->unstorable.push_back(file);
    }
    active.erase(real);
}

}  // namespace

void TVFTViewer::EnsureIconTheme() {
    // Some platforms (offscreen) name no system icon folders at all.
    QStringList paths = QIcon::themeSearchPaths();
    bool added = false;
    for (const QString& dir : QStandardPaths::locateAll(
             QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory)) {
        if (!paths.contains(dir)) {
            paths << dir;
            added = true;
        }
    }
    if (added) QIcon::setThemeSearchPaths(paths);
    const QString theme = QIcon::themeName();
    // "hicolor" is only the base every theme builds on: it has almost no icons of its own.
    if (theme.isEmpty() || theme == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    else if (theme != QLatin1String("Adwaita") && QIcon::fallbackThemeName().isEmpty())
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
}

TVFTViewer::TVFTViewer(QWidget* owner) : QListWidget(owner) {
    EnsureIconTheme();
    setObjectName("VFTViewer");
    setProperty("styleLookup", "customListViewStyle");
    setViewMode(QListView::ListMode);
    setIconSize(QSize(32, 32));
    setTextElideMode(Qt::ElideMiddle);
    setResizeMode(QListView::Adjust);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new RowDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAcceptDrops(true);
    setDragEnabled(false);
    setDropIndicatorShown(false);
    viewport()->setAcceptDrops(true);
    QFont f = font();
    f.setPixelSize(16);
    setFont(f);
    Levels.push_back(Root);
    // A click selects; a double click, Return, Enter and Space open the current item, a held key
    // once. The key acts on the current item as a click on it would: it is selected first.
    ui::OpenItemsOfList(
        this, this,
        [this](QListWidgetItem* item) {
            setCurrentItem(item);
            OpenItem(item);  // may refill the list and so delete item
        },
        ui::ListOpening::kDoubleClick);
}

TVFTViewer::~TVFTViewer() = default;

QString TVFTViewer::ItemName(const QListWidgetItem* item) {
    return item ? item->data(kNameRole).toString() : QString();
}

void TVFTViewer::SetRoot(TVirtualFileTree* root) {
    QListWidget::clear();
    Levels.clear();
    Root = root;
    Levels.push_back(Root);
    removed_.clear();
    dangling_.clear();
}

void TVFTViewer::Clear() {
    QListWidget::clear();
    Levels.clear();
    Levels.push_back(Root);
}

QIcon TVFTViewer::IconFor(const QString& key, const QString& name, bool folder) {
    const auto found = IconCache.find(key);
    if (found != IconCache.end()) return found->second;
    ++iconLookups_;
    // The icon of the name's kind, from the icon theme and the MIME database; the disk is not read.
    static const QFileIconProvider provider;
    QIcon icon;
    if (folder) {
        icon = QIcon::fromTheme(QStringLiteral("folder"), provider.icon(QFileIconProvider::Folder));
    } else {
        static const QMimeDatabase mimes;
        const QMimeType type = mimes.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
        icon = QIcon::fromTheme(type.iconName());
        if (icon.isNull()) icon = QIcon::fromTheme(type.genericIconName());
        if (icon.isNull()) icon = provider.icon(QFileIconProvider::File);
    }
    IconCache.emplace(key, icon);
    return icon;
}

QStringList TVFTViewer::IconCacheKeys() const {
    QStringList keys;
    for (const auto& [key, icon] : IconCache) keys << key;
    return keys;
}

void TVFTViewer::Refresh() {
    QListWidget::clear();
    TVirtualFileTree* shown = ShownFolder();
    if (!shown) return;
    // Items are made outside the list and then added: made with the list as their parent, each one
    // costs a pass over the ones before it, and a level of 80,000 files took seconds.
    // The text drawn is the safe form of the name; the name itself goes with the item.
    const auto add = [this](const QIcon& icon, const QString& name, int tag) {
        const QString text = display::SafeName(name);
        auto* item = new QListWidgetItem(icon, text);
        item->setData(Qt::UserRole, tag);
        item->setData(kNameRole, name);
        item->setToolTip(text);
        addItem(item);
    };
    for (const auto& folder : shown->folders)
        add(IconFor(QStringLiteral("folder"), folder.name, true), folder.name, kFolderTag);
    for (const auto& file : shown->files)
        add(IconFor(ExtensionOf(file.name), file.name, false), file.name, kFileTag);
}

void TVFTViewer::AddFilePaths(const QStringList& paths) {
    TVirtualFileTree* shown = ShownFolder();
    if (!shown) return;
    for (const QString& p : paths) {
        TVirtualFile entry = NewEntry(ToPath(p));
        entry.name = LastComponent(p);
        (void)shown->AddFile(&entry);  // a name that is taken is skipped
    }
    Refresh();
}

void TVFTViewer::AddFile(const QStringList& paths) {
    AddFilePaths(paths);
}

void TVFTViewer::AddEntry(const std::vector<QString>& paths) {
    AddFilePaths(QStringList(paths.begin(), paths.end()));
}

void TVFTViewer::AddPath(const QString& folderPath) {
    if (folderPath.isEmpty()) return;
    TVirtualFileTree* shown = ShownFolder();
    if (!shown) return;
    TVirtualFileTree* node = shown->AddFolder(LastComponent(folderPath));
    if (node) {
        removed_.erase(ToPath(folderPath));
        ScanFolder(ToPath(folderPath), node, &dangling_);
    }
    Refresh();
}

void TVFTViewer::ScanFolder(const fs::path& diskPath, TVirtualFileTree* node,
                            std::vector<fs::path>* dangling) {
    if (!node) return;
    std::set<fs::path> active;
    Scan(diskPath, node, active, dangling);
}

std::optional<fs::path> TVFTViewer::DiskFolderOf(const TVirtualFileTree& node) {
    // A scanned folder's entries carry their disk paths: the folder is their parent, named as the node.
    const auto fits = [&](const fs::path& dir) {
        return !dir.empty() && FromPath(dir.filename()) == node.name;
    };
    for (const auto& file : node.files)
        if (fits(file.sourcePath.parent_path())) return file.sourcePath.parent_path();
    for (const auto& entry : node.unstorable)
        if (fits(entry.parent_path())) return entry.parent_path();
    for (const auto& child : node.folders)
        if (const auto dir = DiskFolderOf(child); dir && fits(dir->parent_path())) return dir->parent_path();
    return std::nullopt;
}

void TVFTViewer::Reread() {
    if (!Root) return;
    // The shown level is found again by its names once the tree has been rebuilt.
    QStringList shownPath;
    for (size_t i = 1; i < Levels.size(); ++i) shownPath << Levels[i]->name;
    // Links still leading nowhere stay named; those below a folder read again are found afresh.
    std::vector<fs::path> before;
    before.swap(dangling_);
    for (auto& child : Root->folders)
        if (const auto dir = DiskFolderOf(child)) RereadFolder(child, *dir);
    for (const auto& link : before) {
        std::error_code ec;
        if (!fs::is_symlink(link, ec) || fs::exists(link, ec) || Removed(link)) continue;
        if (std::find(dangling_.begin(), dangling_.end(), link) == dangling_.end()) dangling_.push_back(link);
    }
    Levels.clear();
    Levels.push_back(Root);
    for (const QString& name : shownPath) {
        auto& list = Levels.back()->folders;
        const auto it = std::find_if(list.begin(), list.end(), [&](const auto& f) { return f.name == name; });
        if (it == list.end()) break;
        Levels.push_back(&*it);
    }
    Refresh();
}

bool TVFTViewer::Removed(const fs::path& path) const {
    for (fs::path p = path; !p.empty() && p != p.root_path(); p = p.parent_path())
        if (removed_.count(p)) return true;
    return false;
}

void TVFTViewer::RereadFolder(TVirtualFileTree& node, const fs::path& dir) {
    TVirtualFileTree fresh(node.name);
    std::vector<fs::path> found;
    ScanFolder(dir, &fresh, &found);
    for (const auto& link : found)
        if (!Removed(link)) dangling_.push_back(link);
    Merge(node, fresh, dir);
}

void TVFTViewer::Merge(TVirtualFileTree& node, TVirtualFileTree& fresh, const fs::path& dir) {
    // Files: those read from this folder stay while they are still there (in their order), new ones
    // follow; files added on their own from elsewhere stay as they are; what the user removed stays out.
    // Sets, not look-ups along the lists: a folder may hold tens of thousands of files.
    std::set<fs::path> onDisk;
    for (const auto& f : fresh.files) onDisk.insert(f.sourcePath);
    std::vector<TVirtualFile> files = std::move(node.files);
    node.files.clear();
    std::set<QString> names;
    std::set<fs::path> kept;
    const auto add = [&](TVirtualFile& entry) {
        if (!names.insert(entry.name).second) return;  // a name taken is skipped, as AddFile does
        entry.parent = &node;
        node.files.push_back(std::move(entry));
    };
    for (auto& entry : files) {
        if (entry.sourcePath.parent_path() == dir) {
            if (!onDisk.count(entry.sourcePath)) continue;
            kept.insert(entry.sourcePath);
        }
        add(entry);
    }
    for (auto& entry : fresh.files)
        if (!kept.count(entry.sourcePath) && !Removed(entry.sourcePath)) add(entry);
    node.unstorable.clear();
    for (const auto& entry : fresh.unstorable)
        if (!Removed(entry)) node.unstorable.push_back(entry);
    // Folders: the same, matched by name; a folder added from elsewhere is read again from its own place.
    std::vector<TVirtualFileTree> folders = std::move(node.folders);
    node.folders.clear();
    std::set<QString> taken;
    for (auto& child : folders) {
        const auto own = DiskFolderOf(child);
        auto match = std::find_if(fresh.folders.begin(), fresh.folders.end(),
                                  [&](const TVirtualFileTree& f) { return f.name == child.name; });
        if (own && own->parent_path() != dir) {
            RereadFolder(child, *own);
        } else if (match == fresh.folders.end()) {
            continue;  // gone from the disk
        } else {
            // Nothing in it may tell where it lives (the user emptied it): it is the folder of that name.
            Merge(child, *match, own ? *own : dir / platform::ToEightBit(child.name));
        }
        taken.insert(child.name);
        node.folders.push_back(std::move(child));
    }
    for (auto& child : fresh.folders)
        if (!taken.count(child.name) && !Removed(dir / platform::ToEightBit(child.name)))
            node.folders.push_back(std::move(child));
    for (auto& child : node.folders) child.parent = &node;
}

bool TVFTViewer::DeleteSelected() {
    QListWidgetItem* item = currentItem();
    TVirtualFileTree* shown = ShownFolder();
    if (!item || !item->isSelected() || !shown) return false;
    const QString name = ItemName(item);
    if (item->data(Qt::UserRole).toInt() == kFolderTag) {
        auto& list = shown->folders;
        const auto it = std::find_if(list.begin(), list.end(), [&](const auto& f) { return f.name == name; });
        if (it != list.end()) {
            // Out of the selection for good: reading the disk again does not bring it back.
            auto dir = DiskFolderOf(*it);
            if (!dir)  // emptied by the user: it is the folder of that name in the shown one
                if (const auto here = DiskFolderOf(*shown)) dir = *here / platform::ToEightBit(name);
            if (dir) removed_.insert(*dir);
            // The nodes after it move down; moving a node relinks its children.
            list.erase(it);
        }
    } else {
        auto& list = shown->files;
        const auto it = std::find_if(list.begin(), list.end(), [&](const auto& f) { return f.name == name; });
        if (it != list.end()) {
            removed_.insert(it->sourcePath);
            list.erase(it);
        }
    }
    // The disk entries shown under this name are out of the selection too.
    auto& left = shown->unstorable;
    left.erase(std::remove_if(left.begin(), left.end(),
                              [&](const fs::path& p) {
                                  const bool match = FromPath(p.filename()) == name;
                                  if (match) removed_.insert(p);
                                  return match;
                              }),
               left.end());
    dangling_.erase(
        std::remove_if(dangling_.begin(), dangling_.end(), [&](const fs::path& p) { return Removed(p); }),
        dangling_.end());
    Refresh();
    return true;
}

void TVFTViewer::GoUp() {
    if (Levels.size() < 2) return;
    const QString left = Levels.back()->name;
    Levels.pop_back();
    Refresh();
    MarkCurrent(left);
    if (onLevelChanged_) onLevelChanged_(this, Depth());
}

QStringList TVFTViewer::ShownPath() const {
    QStringList names;
    for (size_t i = 1; i < Levels.size(); ++i) names << Levels[i]->name;
    return names;
}

void TVFTViewer::ShowPath(const QStringList& names) {
    Levels.clear();
    Levels.push_back(Root);
    for (const QString& name : names) {
        if (Root == nullptr) break;
        auto& list = Levels.back()->folders;
        const auto it = std::find_if(list.begin(), list.end(), [&](const auto& f) { return f.name == name; });
        if (it == list.end()) break;
        Levels.push_back(&*it);
    }
    Refresh();
    if (onLevelChanged_) onLevelChanged_(this, Depth());
}

void TVFTViewer::OpenSelected() {
    QListWidgetItem* item = currentItem();
    if (item && item->isSelected()) OpenItem(item);
}

void TVFTViewer::OpenItem(QListWidgetItem* item) {
    TVirtualFileTree* shown = ShownFolder();
    if (!item || !shown) return;
    if (item->data(Qt::UserRole).toInt() == kFolderTag) {
        const QString name = ItemName(item);
        auto& list = shown->folders;
        const auto it = std::find_if(list.begin(), list.end(), [&](const auto& f) { return f.name == name; });
        if (it == list.end()) return;
        Levels.push_back(&*it);
        Refresh();
        MarkCurrent(QString());
        if (onLevelChanged_) onLevelChanged_(this, Depth());
    } else if (onOpenFile_) {
        onOpenFile_(this, item);
    }
}

TVirtualFile* TVFTViewer::GetSelectedFile() {
    QListWidgetItem* item = currentItem();
    TVirtualFileTree* shown = ShownFolder();
    if (!item || !item->isSelected() || !shown || item->data(Qt::UserRole).toInt() != kFileTag)
        return nullptr;
    for (auto& f : shown->files)
        if (f.name == ItemName(item)) return &f;
    return nullptr;
}

TVirtualFileTree* TVFTViewer::GetSelectedFolder() {
    QListWidgetItem* item = currentItem();
    TVirtualFileTree* shown = ShownFolder();
    if (!item || !item->isSelected() || !shown || item->data(Qt::UserRole).toInt() != kFolderTag)
        return nullptr;
    for (auto& f : shown->folders)
        if (f.name == ItemName(item)) return &f;
    return nullptr;
}

void TVFTViewer::ItemMenuPress(const QPoint& pos) {
    if (!onItemMenu_) return;
    // Only over an item, which is selected first as a left click there would.
    QListWidgetItem* hit = itemAt(pos);
    if (!hit) return;
    setCurrentItem(hit);
    QListWidgetItem* selected = currentItem();
    if (selected && !selected->isSelected()) selected = nullptr;
    const QPoint inWindow = viewport()->mapTo(window(), pos);
    onItemMenu_(this, selected, inWindow.x(), inWindow.y());
}

void TVFTViewer::MarkCurrent(const QString& name) {
    if (count() == 0) return;
    int row = 0;
    for (int i = 0; i < count() && !name.isEmpty(); ++i)
        if (item(i)->data(Qt::UserRole).toInt() == kFolderTag && ItemName(item(i)) == name) row = i;
    selectionModel()->setCurrentIndex(model()->index(row, 0), QItemSelectionModel::NoUpdate);
}

void TVFTViewer::keyPressEvent(QKeyEvent* event) {
    // The menu key (or Shift+F10) asks for the item menu on the current item; the keys that open an
    // item are ui::OpenItemsOfList's.
    const bool menuKey = event->key() == Qt::Key_Menu ||
                         (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (!menuKey) {
        QListWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    QListWidgetItem* item = currentItem();
    if (event->isAutoRepeat() || item == nullptr || !onItemMenu_) return;
    setCurrentItem(item);
    const QPoint inWindow = viewport()->mapTo(window(), visualItemRect(item).center());
    onItemMenu_(this, item, inWindow.x(), inWindow.y());
}

void TVFTViewer::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // The right button only ever opens the item menu (nothing when it is unbound).
        ItemMenuPress(event->position().toPoint());
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
}

void TVFTViewer::dragEnterEvent(QDragEnterEvent* event) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TVFTViewer::dragMoveEvent(QDragMoveEvent* event) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TVFTViewer::dropEvent(QDropEvent* event) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (onFilesDropped_) onFilesDropped_(this, event->mimeData(), event->position());
}

Qt::DropActions TVFTViewer::supportedDropActions() const {
    return Qt::CopyAction;
}
