#include "protect/ui/Uvftviewer.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileIconProvider>
#include <QMimeData>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QStandardPaths>
#include <algorithm>
#include <chrono>
#include <set>
#include <system_error>

#include "platform/SafeName.h"

namespace fs = std::filesystem;

namespace {

QString FromPath(const fs::path& p) {
    return QString::fromStdString(p.string());
}

fs::path ToPath(const QString& s) {
    return fs::path(s.toStdString());
}

// The name part of a path: what follows its last '/'.
QString LastComponent(const QString& path) {
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// From the last period on, the period included and the letter case kept; "" when there is none.
QString ExtensionOf(const QString& name) {
    const auto dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

TVirtualFile NewEntry(const fs::path& path) {
    TVirtualFile entry;
    entry.name = FromPath(path.filename());
    entry.sourcePath = path;
    entry.state = 1;
    entry.size = 0;
    entry.offset = 0;
    return entry;
}

void Scan(const fs::path& dir, TVirtualFileTree* node, std::set<fs::path>& active) {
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
    }
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    // A name that is not UTF-8 is shown with a stand-in and would collide with its neighbours: it is
    // listed, so that a job storing the tree refuses instead of renaming or dropping the file.
    for (const auto& sub : folders) {
        const bool faithful = platform::IsUtf8(sub.filename().string());
        TVirtualFileTree* child = node->AddFolder(FromPath(sub.filename()));
        if (!faithful || !child) node->unstorable.push_back(sub);
        if (child) Scan(sub, child, active);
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
    Clock = [] {
        using namespace std::chrono;
        return static_cast<int64_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    };
    connect(this, &QListWidget::itemClicked, this, &TVFTViewer::ItemClick);
    // Qt reports the second click of a double click as a double click, not as a click.
    connect(this, &QListWidget::itemDoubleClicked, this, &TVFTViewer::ItemClick);
}

TVFTViewer::~TVFTViewer() = default;

void TVFTViewer::SetRoot(TVirtualFileTree* root) {
    QListWidget::clear();
    LastClickedItem = nullptr;
    Levels.clear();
    Root = root;
    Levels.push_back(Root);
}

void TVFTViewer::Clear() {
    QListWidget::clear();
    LastClickedItem = nullptr;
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
    LastClickedItem = nullptr;
    TVirtualFileTree* shown = ShownFolder();
    if (!shown) return;
    // Items are made outside the list and then added: made with the list as their parent, each one
    // costs a pass over the ones before it, and a level of 80,000 files took seconds.
    for (const auto& folder : shown->folders) {
        auto* item = new QListWidgetItem(IconFor(QStringLiteral("folder"), folder.name, true), folder.name);
        item->setData(Qt::UserRole, kFolderTag);
        addItem(item);
    }
    for (const auto& file : shown->files) {
        auto* item = new QListWidgetItem(IconFor(ExtensionOf(file.name), file.name, false), file.name);
        item->setData(Qt::UserRole, kFileTag);
        addItem(item);
    }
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
    if (node) ScanFolder(ToPath(folderPath), node);
    Refresh();
}

void TVFTViewer::ScanFolder(const fs::path& diskPath, TVirtualFileTree* node) {
    if (!node) return;
    std::set<fs::path> active;
    Scan(diskPath, node, active);
}

bool TVFTViewer::DeleteSelected() {
    QListWidgetItem* item = currentItem();
    TVirtualFileTree* shown = ShownFolder();
    if (!item || !item->isSelected() || !shown) return false;
    const QString name = item->text();
    if (item->data(Qt::UserRole).toInt() == kFolderTag) {
        auto& list = shown->folders;
        const auto it = std::find_if(list.begin(), list.end(), [&](const auto& f) { return f.name == name; });
        // The nodes after it move down; moving a node relinks its children.
        if (it != list.end()) list.erase(it);
    } else {
        auto& list = shown->files;
        const auto it = std::find_if(list.begin(), list.end(), [&](const auto& f) { return f.name == name; });
        if (it != list.end()) list.erase(it);
    }
    // The disk entries shown under this name are out of the selection too.
    auto& left = shown->unstorable;
    left.erase(std::remove_if(left.begin(), left.end(),
                              [&](const fs::path& p) { return FromPath(p.filename()) == name; }),
               left.end());
    Refresh();
    LastClickedItem = nullptr;
    return true;
}

void TVFTViewer::GoUp() {
    if (Levels.size() < 2) return;
    Levels.pop_back();
    Refresh();
    if (OnLevelChanged) OnLevelChanged(this, Depth());
}

void TVFTViewer::OpenSelected() {
    QListWidgetItem* item = currentItem();
    if (item && item->isSelected()) OpenItem(item);
}

void TVFTViewer::OpenItem(QListWidgetItem* item) {
    TVirtualFileTree* shown = ShownFolder();
    if (!item || !shown) return;
    if (item->data(Qt::UserRole).toInt() == kFolderTag) {
        const QString name = item->text();
        auto& list = shown->folders;
        const auto it = std::find_if(list.begin(), list.end(), [&](const auto& f) { return f.name == name; });
        if (it == list.end()) return;
        Levels.push_back(&*it);
        Refresh();
        if (OnLevelChanged) OnLevelChanged(this, Depth());
    } else if (OnOpenFile) {
        OnOpenFile(this, item);
    }
}

TVirtualFile* TVFTViewer::GetSelectedFile() {
    QListWidgetItem* item = currentItem();
    TVirtualFileTree* shown = ShownFolder();
    if (!item || !item->isSelected() || !shown || item->data(Qt::UserRole).toInt() != kFileTag)
        return nullptr;
    for (auto& f : shown->files)
        if (f.name == item->text()) return &f;
    return nullptr;
}

TVirtualFileTree* TVFTViewer::GetSelectedFolder() {
    QListWidgetItem* item = currentItem();
    TVirtualFileTree* shown = ShownFolder();
    if (!item || !item->isSelected() || !shown || item->data(Qt::UserRole).toInt() != kFolderTag)
        return nullptr;
    for (auto& f : shown->folders)
        if (f.name == item->text()) return &f;
    return nullptr;
}

void TVFTViewer::ItemClick(QListWidgetItem* item) {
    if (!item) return;
    const int64_t now = Clock();
    const int64_t previous = LastClickTime;
    LastClickTime = now;
    if (item == LastClickedItem && previous != 0 && now - previous <= kDoubleClickMs) {
        LastClickTime = 0;
        OpenItem(item);  // may refill the list and so delete item
        return;
    }
    if (item != LastClickedItem) LastClickedItem = item;
}

void TVFTViewer::ItemMenuPress(const QPoint& pos) {
    if (!OnItemMenu) return;
    LastClickedItem = nullptr;
    // Selects the item under the pointer as a left click there would.
    QListWidgetItem* hit = itemAt(pos);
    if (hit) {
        setCurrentItem(hit);
        ItemClick(hit);
    }
    if (!hit || LastClickTime == 0 || Clock() - LastClickTime > kMenuClickMs) return;
    QListWidgetItem* selected = currentItem();
    if (selected && !selected->isSelected()) selected = nullptr;
    const QPoint inWindow = viewport()->mapTo(window(), pos);
    OnItemMenu(this, selected, inWindow.x(), inWindow.y());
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
    if (OnFilesDropped) OnFilesDropped(this, event->mimeData(), event->position());
}

Qt::DropActions TVFTViewer::supportedDropActions() const {
    return Qt::CopyAction;
}
