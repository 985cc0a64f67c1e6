// The virtual-units screen: construction, the units list, the wizard, the import and the navigation
// between the list and an open unit.
#include "protect/ui/Uframevirtualunits.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <QtEndian>
#include <chrono>
#include <iterator>
#include <utility>

#include "data/Udatamodule.h"
#include "data/UnitRegistry.h"
#include "platform/DayCount.h"
#include "platform/SecureWipe.h"
#include "protect/ui/ProtectA11y.h"
#include "protect/ui/Ufrmnewvirtualunit.h"
#include "protect/ui/UnitLockStore.h"
#include "protect/ui/Uvftviewer.h"
#include "ui/Dialogs.h"
#include "ui/DisplayName.h"
#include "ui/FormHelpers.h"
#include "ui/Habits.h"
#include "ui/ItemMenuRow.h"
#include "ui/ProgressMonitor.h"
#include "ui/ProgressOverlay.h"
#include "ui/ScreenHost.h"
#include "ui/Slide.h"
#include "ui/Ugeneralthread.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace {

using forms::MakeLabel;

QPushButton* ToolButton(QWidget* parent, const char* name, const QString& text, const char* hintKey) {
    auto* b = forms::MakePlainButton(parent, name, text);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(40, 34);
    lang::SetLangHint(b, hintKey);
    return b;
}

TItemMenuRow* MenuRow(QWidget* parent, const char* name, const char* key) {
    auto* row = new TItemMenuRow(parent);
    row->setObjectName(name);
    row->setFixedHeight(50);
    row->setCursor(Qt::PointingHandCursor);
    row->setAttribute(Qt::WA_Hover);
    auto* label = MakeLabel(row, (std::string("lbl") + name).c_str(), key);
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(20, 0, 10, 0);
    l->addWidget(label);
    lang::SetLangName(row, key);
    return row;
}

}  // namespace

TframeVirtualUnits::TframeVirtualUnits(ScreenHost& host, QWidget* parent) : QWidget(parent), host_(host) {
    setObjectName("frameVirtualUnits");
    ownedStore_ = std::make_unique<vault::TdataLockStore>(host_);
    lockStore = ownedStore_.get();

    // Top bar.
    Layout1 = new QWidget(this);
    Layout1->setObjectName("Layout1");
    btnBack = forms::MakeButton(Layout1, "btnBack", ":go_back:");
    btnBack->setCursor(Qt::PointingHandCursor);
    lblUVList = MakeLabel(Layout1, "lblUVList", ":virtual_unit_list:");
    Label9 = new TClickLabel(Layout1);
    Label9->setObjectName("Label9");
    lang::SetLangText(Label9, ":import_vu:");
    Label9->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label9->setCursor(Qt::PointingHandCursor);
    auto* top = new QHBoxLayout(Layout1);
    top->setContentsMargins(16, 10, 16, 6);
    top->addWidget(btnBack);
    top->addWidget(lblUVList);
    top->addStretch();
    top->addWidget(Label9);

    tcUVContainer = new QStackedWidget(this);
    tcUVContainer->setObjectName("tcUVContainer");
    BuildListPage();
    BuildUnitPage();
    tcUVContainer->setCurrentWidget(tiUVList);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(Layout1);
    outer->addWidget(tcUVContainer, 1);

    BuildOverlays();
    SetKeyboardOrderAndNames();

    tmrCountdown = new QTimer(this);
    tmrCountdown->setObjectName("tmrCountdown");
    tmrCountdown->setInterval(800);
    connect(tmrCountdown, &QTimer::timeout, this, &TframeVirtualUnits::CountdownTick);
    monitor_ = new ui::ProgressMonitor(
        this, [this] { return rctProgress; }, [this](ui::ProgressReading& r) { ReadProgress(r); });

    connect(btnBack, &QPushButton::clicked, this, &TframeVirtualUnits::btnBackMouseUp);
    connect(Label9, &TClickLabel::clicked, this, &TframeVirtualUnits::Label9Click);
    connect(btnAddVU, &QPushButton::clicked, this, &TframeVirtualUnits::btnAddVUMouseUp);
    // A click, Return, Enter and Space open a unit, once per press: an opening reads the unit and may
    // ask its password (a double click has opened it at its first click).
    ui::OpenItemsOfList(
        lstUnidades, this, [this](QListWidgetItem* item) { lstUnidadesItemClick(item); },
        ui::ListOpening::kOncePerPress);
    connect(btnAbrirArchivos, &QPushButton::clicked, this, &TframeVirtualUnits::btnAbrirArchivosMouseUp);
    connect(btnAbrirDirectorio, &QPushButton::clicked, this, &TframeVirtualUnits::btnAbrirDirectorioMouseUp);
    connect(btnEliminarItem, &QPushButton::clicked, this, &TframeVirtualUnits::btnEliminarItemMouseUp);
    connect(btnFileBack, &QPushButton::clicked, this, &TframeVirtualUnits::btnFileBackMouseUp);
    rctProgress->SetCancelAction(this, [this] { btnProgressCancelMouseUp(); });

    // Default seam: the real clock.
    now = [] { return platform::NowDayCount(); };

    lblUVList->show();
    btnBack->hide();
}

TframeVirtualUnits::~TframeVirtualUnits() {
    // A job works on vu and operation: it is stopped and waited for (its callback no longer runs).
    monitor_->Stop();
    jobs_.Close();
    Shutdown();
}

void TframeVirtualUnits::UseClock(std::function<double()> clock) {
    now = std::move(clock);
}

void TframeVirtualUnits::UseLockStore(vault::VuLockStore& store) {
    lockStore = &store;
}

Tdata* TframeVirtualUnits::Dm() const {
    return host_.Data();
}

std::optional<DNA> TframeVirtualUnits::OwnDna() const {
    Tdata* dm = Dm();
    return dm != nullptr ? dm->OwnDna() : std::nullopt;
}

void TframeVirtualUnits::SetKeyboardOrderAndNames() {
    lang::SetLangName(lstUnidades, ":virtual_unit_list:");
    lang::SetLangName(btnAddVU, ":new_virtual_unit_title:");
    lang::SetLangName(btnFileBack, ":back:");
    lang::SetLangName(btnAbrirArchivos, ":open_files:");
    lang::SetLangName(btnAbrirDirectorio, ":open_folders:");
    lang::SetLangName(btnEliminarItem, ":delete:");
    lang::SetLangName(viewer, ":file_list:");
    // Return presses a focused button here as Space does (the menu, an overlay, keeps Tab inside).
    InstallReturnPressesButtons();
    // The screen and its menu look as on a light desktop whatever the system's colour scheme.
    protecta11y::UseLightPalette(this);
    protecta11y::UseLightPalette(lyItemMenu);
    lyItemMenu->SetEscapeAction([this] { lyItemMenuMouseDown(); });
    // Reading order: the top bar, then the page shown (its tool bar from the back arrow on, then the
    // list).
    QWidget* const order[] = {btnBack,     Label9,           lstUnidades,        btnAddVU,
                              btnFileBack, btnAbrirArchivos, btnAbrirDirectorio, btnEliminarItem,
                              viewer};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    QWidget* const rows[] = {rctOpen, rctExtract, rctDelete};
    for (size_t i = 1; i < std::size(rows); ++i) setTabOrder(rows[i - 1], rows[i]);
}

void TframeVirtualUnits::BuildListPage() {
    tiUVList = new QWidget;
    tiUVList->setObjectName("tiUVList");
    lstUnidades = new QListWidget(tiUVList);
    lstUnidades->setObjectName("lstUnidades");
    lstUnidades->setFrameShape(QFrame::NoFrame);
    lstUnidades->setSelectionMode(QAbstractItemView::SingleSelection);
    imgNoVU = new QLabel(tiUVList);
    imgNoVU->setObjectName("imgNoVU");
    imgNoVU->setPixmap(
        QPixmap(":/img/logo.png").scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    imgNoVU->setAlignment(Qt::AlignCenter);
    lblNoVu = MakeLabel(tiUVList, "lblNoVu", ":no_vu:");
    lblNoVu->setAlignment(Qt::AlignCenter);
    btnAddVU = forms::MakePlainButton(tiUVList, "btnAddVU", QStringLiteral("+"));
    btnAddVU->setFixedSize(56, 56);
    btnAddVU->setCursor(Qt::PointingHandCursor);
    lang::SetLangHint(btnAddVU, ":new_virtual_unit_title:");
    // The picture and its text together in the middle of the page while the list is empty.
    emptyBox_ = new QWidget(tiUVList);
    auto* eb = new QVBoxLayout(emptyBox_);
    eb->addStretch();
    eb->addWidget(imgNoVU);
    eb->addSpacing(12);
    eb->addWidget(lblNoVu);
    eb->addStretch();
    emptyBox_->hide();
    auto* l = new QVBoxLayout(tiUVList);
    l->setContentsMargins(16, 4, 16, 16);
    l->addWidget(lstUnidades, 1);
    l->addWidget(emptyBox_, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(btnAddVU);
    l->addLayout(row);
    imgNoVU->hide();
    lblNoVu->hide();
    tcUVContainer->addWidget(tiUVList);
}

void TframeVirtualUnits::BuildUnitPage() {
    tiUV = new QWidget;
    tiUV->setObjectName("tiUV");
    lyFiles = new QWidget(tiUV);
    lyFiles->setObjectName("lyFiles");
    rctViewControl = new QFrame(lyFiles);
    rctViewControl->setObjectName("rctViewControl");
    btnAbrirArchivos = ToolButton(rctViewControl, "btnAbrirArchivos", QStringLiteral("+"), ":open_files:");
    btnAbrirDirectorio = ToolButton(rctViewControl, "btnAbrirDirectorio",
                                    QString::fromUtf8("\xF0\x9F\x97\x80"), ":open_folders:");
    btnAbrirDirectorio->setText(QStringLiteral("+ \u25A4"));
    btnAbrirDirectorio->setFixedWidth(52);
    btnEliminarItem = ToolButton(rctViewControl, "btnEliminarItem", QStringLiteral("\u2715"), ":delete:");
    btnFileBack = ToolButton(rctViewControl, "btnFileBack", QStringLiteral("\u2190"), ":back:");
    lblUVName = new TNameLabel(rctViewControl);
    lblUVName->setObjectName("lblUVName");
    auto* bar = new QHBoxLayout(rctViewControl);
    bar->setContentsMargins(8, 4, 8, 4);
    bar->addWidget(btnFileBack);
    bar->addWidget(lblUVName, 1);
    bar->addWidget(btnAbrirArchivos);
    bar->addWidget(btnAbrirDirectorio);
    bar->addWidget(btnEliminarItem);
    rctFileContainer = new QFrame(lyFiles);
    rctFileContainer->setObjectName("rctFileContainer");

    viewer = new TVFTViewer(rctFileContainer);
    viewer->setObjectName("viewer");
    auto* vl = new QVBoxLayout(rctFileContainer);
    vl->setContentsMargins(5, 5, 5, 5);
    vl->addWidget(viewer);
    viewer->OnItemMenu(
        [this](TVFTViewer*, QListWidgetItem* item, int x, int y) { ViewerItemMenu(item, x, y); });
    viewer->OnOpenFile([this](TVFTViewer*, QListWidgetItem* item) { ViewerOpenItem(item); });
    viewer->OnFilesDropped([this](TVFTViewer*, const QMimeData* mime, QPointF) {
        QStringList paths;
        if (mime != nullptr)
            for (const QUrl& url : mime->urls())
                if (url.isLocalFile()) paths << url.toLocalFile();
        ViewerDropFiles(paths);
    });

    auto* fl = new QVBoxLayout(lyFiles);
    fl->setContentsMargins(16, 4, 16, 16);
    fl->addWidget(rctViewControl);
    fl->addWidget(rctFileContainer, 1);
    auto* l = new QVBoxLayout(tiUV);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(lyFiles);
    tcUVContainer->addWidget(tiUV);
}

void TframeVirtualUnits::BuildOverlays() {
    QWidget* host = host_.DialogOwner();
    // Item menu: a transparent layer over the whole window; a press outside the rows closes it.
    lyItemMenu = new TOverlay(host, "lyItemMenu");
    SetStyleLookup(lyItemMenu, "transparentlayerstyle");
    lyItemMenu->installEventFilter(this);
    rctItemMenu = new QFrame(lyItemMenu);
    rctItemMenu->setObjectName("rctItemMenu");
    rctItemMenu->setGeometry(0, 0, 200, 150);
    auto* shadow = new QGraphicsDropShadowEffect(rctItemMenu);
    shadow->setBlurRadius(18);
    shadow->setOffset(0, 3);
    shadow->setColor(QColor(0, 0, 0, 90));
    rctItemMenu->setGraphicsEffect(shadow);
    rctOpen = MenuRow(rctItemMenu, "rctOpen", ":open:");
    rctExtract = MenuRow(rctItemMenu, "rctExtract", ":extract:");
    rctDelete = MenuRow(rctItemMenu, "rctDelete", ":delete:");
    auto* ml = new QVBoxLayout(rctItemMenu);
    ml->setContentsMargins(0, 0, 0, 0);
    ml->setSpacing(0);
    ml->addWidget(rctOpen);
    ml->addWidget(rctExtract);
    ml->addWidget(rctDelete);
    for (auto [row, act] : {std::pair{rctOpen, &TframeVirtualUnits::rctOpenMouseDown},
                            std::pair{rctExtract, &TframeVirtualUnits::rctExtractMouseDown},
                            std::pair{rctDelete, &TframeVirtualUnits::rctDeleteMouseDown}})
        connect(static_cast<TItemMenuRow*>(row), &TItemMenuRow::clicked, this, act);
    ui::MenuKeys(rctItemMenu, {rctOpen, rctExtract, rctDelete});

    rctProgress = new ProgressOverlay(host);
}

bool TframeVirtualUnits::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && watched == lyItemMenu) {
        lyItemMenuMouseDown();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// --- list ---

void TframeVirtualUnits::ShowVUList() {
    slide::ToPage(tcUVContainer, tiUVList, slide::Direction::Normal);
    btnBack->hide();
    lblUVList->show();
    LoadVUList();
}

QListWidgetItem* TframeVirtualUnits::AddUnitItem(const VUEntry& entry) {
    auto* item = new QListWidgetItem(lstUnidades);
    item->setToolTip(display::SafeName(entry.path));
    item->setData(Qt::UserRole, entry.path);
    // The row is drawn by a widget: a screen reader hears the unit's name and where it lies.
    item->setData(Qt::AccessibleTextRole,
                  display::SafeName(entry.name) + QStringLiteral(", ") + display::SafeName(entry.path));
    auto* row = new QWidget;
    row->setObjectName("lbiUVItem");
    // A unit's name and path come from its file and the disk: drawn safe, elided in the middle.
    auto* name = new TNameLabel(row);
    name->setObjectName("Label1");
    name->setProperty("tag", 1);
    name->SetName(entry.name);
    auto* path = new TNameLabel(row);
    path->setObjectName("Label2");
    path->setProperty("tag", 3);
    path->SetName(entry.path);
    auto* l = new QVBoxLayout(row);
    l->setContentsMargins(12, 8, 12, 8);
    l->setSpacing(2);
    l->addWidget(name);
    l->addWidget(path, 0, Qt::AlignBottom);
    row->setAttribute(Qt::WA_TransparentForMouseEvents);
    item->setSizeHint(QSize(0, 58));
    lstUnidades->setItemWidget(item, row);
    return item;
}

void TframeVirtualUnits::LoadVUList() {
    Tdata* dm = Dm();
    const std::vector<VUEntry> stored = dm != nullptr ? dm->Units().GetVUList() : std::vector<VUEntry>{};
    lstUnidades->clear();
    lblNoVu->setVisible(stored.empty());
    imgNoVU->setVisible(stored.empty());
    emptyBox_->setVisible(stored.empty());
    // A row whose file is gone is hidden, not deleted: its lock must survive the file coming back.
    const auto shown = vault::VisibleUnits(stored, [](const QString& p) { return QFileInfo(p).isFile(); });
    for (const VUEntry& e : shown) {
        if (dm != nullptr && dm->Units().GetVUDeleted(UnitRegistry::VUNameFile(e.path)) == 1) continue;
        AddUnitItem(e);
    }
    lstUnidades->setVisible(!stored.empty());
}

void TframeVirtualUnits::btnAddVUMouseUp() {
    TfrmNewVirtualUnit wizard(this, Dm());
    dialogs::RunModal(wizard);
    const std::optional<TfrmNewVirtualUnit::NewUnit> made = wizard.CreatedUnit();
    if (!made) return;
    std::optional<DNA> key;
    if (made->underDna) {
        key = OwnDna();
        if (!key) return;
    }
    const TVirtualUnit opened(std::filesystem::path(made->path.toStdString()), made->password,
                              key ? &*key : nullptr);
    key.reset();  // wiped as it goes
    if (!opened.ready) return;
    viewer->SetRoot(nullptr);  // the viewer must not keep nodes of the unit being replaced
    vu = opened;
    lstUnidades->clear();
    if (Tdata* dm = Dm()) (void)dm->Units().RegisterVU(made->path, vu.name, vu.capacity);
    LoadVUList();
    lblNoVu->hide();
    imgNoVU->hide();
    emptyBox_->hide();
    lstUnidades->show();
}

vault::HeaderResult TframeVirtualUnits::ReadUnitHeader(const QString& path, vault::UnitHeader& header,
                                                       bool listed) {
    std::optional<DNA> key = OwnDna();
    if (!key) return vault::HeaderResult::kUnreadable;
    vault::UnitError why = vault::UnitError::kNone;
    const auto result = vault::ReadUnitHeader(std::filesystem::path(path.toStdString()), &*key, header, &why);
    key.reset();  // wiped as it goes
    if (result == vault::HeaderResult::kNotThisUser && !listed)
        host_.ShowMessage(lang::Translate(":uv_not_this_contact:"));
    else if (result != vault::HeaderResult::kOk)
        host_.ShowMessage(UnitFailureText(":uv_fail_open:", why, path));
    return result;
}

QString TframeVirtualUnits::UnitFailureText(const char* headKey, vault::UnitError why, const QString& path) {
    using vault::UnitError;
    if (why == UnitError::kJournalLeft) return lang::Translate(vault::kJournalLeftKey);
    const char* reason = ":uv_fail_why_io:";
    switch (why) {
        case UnitError::kMissing:
            reason = ":uv_fail_why_missing:";
            break;
        case UnitError::kInUse:
            reason = ":uv_fail_why_in_use:";
            break;
        case UnitError::kReadOnly:
            reason = ":uv_fail_why_read_only:";
            break;
        case UnitError::kNoPermission:
            reason = ":uv_fail_why_permission:";
            break;
        case UnitError::kNotAUnit:
            reason = ":uv_fail_why_not_unit:";
            break;
        case UnitError::kDamaged:
            reason = ":uv_fail_why_damaged:";
            break;
        case UnitError::kNotThisUser:
            reason = ":uv_fail_why_key:";
            break;
        case UnitError::kNoSpace:
            reason = ":uv_fail_why_no_space:";
            break;
        case UnitError::kReplaced:
            reason = ":uv_fail_why_replaced:";
            break;
        case UnitError::kDirectoryFull:
            reason = ":uv_fail_why_dir_full:";
            break;
        default:
            break;
    }
    return lang::Translate(QString::fromLatin1(headKey)) + QLatin1Char(' ') +
           lang::Translate(QString::fromLatin1(reason)) + QLatin1Char('\n') + display::MessageName(path);
}

int32_t TframeVirtualUnits::ReadUnitMode(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    uchar word[4];
    if (file.read(reinterpret_cast<char*>(word), 4) != 4) return -1;
    return qFromLittleEndian<int32_t>(word);
}

void TframeVirtualUnits::Label9Click() {
    const QString path = dialogs::AskFile(
        host_.DialogOwner(),
        {dialogs::Kind::kOpenFile, lang::Translate(QStringLiteral(":open_file_title:")),
         lang::Translate(QStringLiteral(":kxvu:")) + QStringLiteral(" (*.kxvu)"), QString()});
    if (path.isEmpty()) return;
    if (!QFileInfo(path).isFile()) {
        const bool there = QFileInfo::exists(path);
        host_.ShowMessage(UnitFailureText(
            ":uv_fail_open:", there ? vault::UnitError::kNotAUnit : vault::UnitError::kMissing, path));
        return;
    }
    // A file that is no unit at all, or a unit that cannot be read, says why.
    vault::UnitHeader header;
    if (ReadUnitHeader(path, header) != vault::HeaderResult::kOk) return;
    // Only units under a DNA are imported: their header proves whose they are.
    if (header.mode != 1 && header.mode != 2) return;
    if (Tdata* dm = Dm()) (void)dm->Units().RegisterVU(path, header.name, header.capacity);
    LoadVUList();
    lblNoVu->hide();
    imgNoVU->hide();
    emptyBox_->hide();
    lstUnidades->show();
}

void TframeVirtualUnits::btnBackMouseUp() {
    // Locking the unit takes the plain copies of its opened files with it.
    RemoveOpenedFiles();
    lstUnidades->setCurrentRow(-1);
    lstUnidades->clearSelection();
    slide::ToPage(tcUVContainer, tiUVList, slide::Direction::Normal);
    const bool focusWasOnPage = btnBack->hasFocus() || tiUV->isAncestorOf(QApplication::focusWidget());
    btnBack->hide();
    lblUVList->show();
    // The focus never stays on the hidden button or page: it goes to the list (or the add button).
    if (focusWasOnPage)
        (lstUnidades->isVisible() ? static_cast<QWidget*>(lstUnidades) : btnAddVU)->setFocus();
}

void TframeVirtualUnits::Shutdown() {
    RemoveOpenedFiles();
}

void TframeVirtualUnits::RemoveOpenedFiles() {
    if (openedDir_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(openedDir_, ec);
    openedDir_.clear();
}
