#include "protect/ui/Uframeencdec.h"

#include <QHBoxLayout>
#include <QMimeData>
#include <QStyle>
#include <QVBoxLayout>
#include <iterator>

#include "platform/SecretWipe.h"
#include "protect/ui/DestinationChoice.h"
#include "protect/ui/ProtectA11y.h"
#include "protect/ui/ProtectDialogs.h"
#include "protect/ui/Uvftviewer.h"
#include "ui/FormHelpers.h"
#include "ui/Habits.h"
#include "ui/ProgressMonitor.h"
#include "ui/ScreenHost.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

TframeEncDec::TframeEncDec(ScreenHost& host, QWidget* parent) : QWidget(parent), host_(host) {
    setObjectName("frameEncDec");
    TVFTViewer::EnsureIconTheme();
    BuildOwnerBox();
    BuildFileArea();
    BuildAdvancedOptions();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 14);
    layout->setSpacing(10);
    layout->addWidget(gbOwner);
    layout->addWidget(rctFileContainer, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnOperar);
    layout->addLayout(bottom);
    SetKeyboardOrderAndNames();

    monitor_ = new ui::ProgressMonitor(
        this, [this] { return &host_.Progress(); }, [this](ui::ProgressReading& r) { ReadProgress(r); });
    ApplyMode(true);
}

TframeEncDec::~TframeEncDec() {
    monitor_->Stop();
    // A job still running is told to stop; a question it waits for is answered as cancelled.
    jobs_.Close();
    module.Wait();
    secrets::Wipe(operation.dna);
    // The settings overlay lives on the host's window; it goes with this screen.
    delete advancedOptions_.data();
}

void TframeEncDec::SetKeyboardOrderAndNames() {
    // The key's four controls are heard with their box's title: "Me" alone says nothing of a key.
    ui::SetGroupedLangName(rbYo, ":me:", ":encrypted_file_owner:");
    ui::SetGroupedLangName(rbDNAIndependiente, ":stand_alone_dna:", ":encrypted_file_owner:");
    ui::SetGroupedLangName(btnExaminarDNA, ":look_for_dna:", ":encrypted_file_owner:");
    ui::SetGroupedLangName(btnNewDNA, ":create_dna:", ":encrypted_file_owner:");
    lang::SetLangName(btnFileBack, ":back:");
    lang::SetLangName(btnAbrirArchivos, ":open_files:");
    lang::SetLangName(btnAbrirDirectorio, ":open_folders:");
    lang::SetLangName(btnEliminarItem, ":delete:");
    lang::SetLangName(btnEncSettings, ":configuration:");
    lang::SetLangName(viewer, ":file_list:");
    lang::SetLangName(swArchivoUnico, ":create_unique_file:");
    lang::SetLangName(swConservarArchivos, ":keep_original_files:");
    lang::SetLangName(swReemplazarOriginales, ":replace_original:");
    lang::SetLangName(rctAdvancedOptions, ":configuration:");
    // Return presses a focused button here as Space does (the panel, an overlay, keeps Tab inside).
    InstallReturnPressesButtons();
    // The screen and its panel look as on a light desktop whatever the system's colour scheme.
    protecta11y::UseLightPalette(this);
    protecta11y::UseLightPalette(rctAdvancedOptions);

    // Tab follows the reading order: the key row, then the tool bar from its left (the back arrow
    // first), the list and the start button.
    QWidget* const order[] = {rbYo,
                              rbDNAIndependiente,
                              btnExaminarDNA,
                              btnNewDNA,
                              btnFileBack,
                              btnAbrirArchivos,
                              btnAbrirDirectorio,
                              btnEliminarItem,
                              btnEncSettings,
                              viewer,
                              btnOperar};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    QWidget* const options[] = {
        swArchivoUnico,          swConservarArchivos,       swReemplazarOriginales,
        destination_.sameFolder, destination_.individually, destination_.specificFolder,
        destination_.browse,     btnCloseSettings};
    for (size_t i = 1; i < std::size(options); ++i) setTabOrder(options[i - 1], options[i]);
}

void TframeEncDec::BuildOwnerBox() {
    std::tie(gbOwner, rbYo, rbDNAIndependiente, btnExaminarDNA, btnNewDNA, lblRutaDNA) =
        protectdialogs::MakeOwnerKeyBox(this, "rbDNAIndependiente", "lblRutaDNA").Parts();
    connect(rbYo, &QRadioButton::toggled, this, [this] { rbYoChange(); });
    connect(rbDNAIndependiente, &QRadioButton::toggled, this, [this] { rbDNAIndependienteChange(); });
    connect(btnExaminarDNA, &QPushButton::clicked, this, [this] { btnExaminarDNAClick(); });
    connect(btnNewDNA, &QPushButton::clicked, this, [this] { btnNewDNAClick(); });
}

void TframeEncDec::BuildFileArea() {
    rctFileContainer = new QFrame(this);
    rctFileContainer->setObjectName("rctFileContainer");
    SetStyleLookup(rctFileContainer, "filecontainerstyle");
    rctViewControl = new QWidget(rctFileContainer);
    rctViewControl->setObjectName("rctViewControl");
    SetStyleLookup(rctViewControl, "viewcontrolstyle");
    btnAbrirArchivos = forms::IconButton(rctViewControl, "btnAbrirArchivos", "document-open",
                                         QStyle::SP_FileIcon, ":open_files:");
    btnAbrirDirectorio = forms::IconButton(rctViewControl, "btnAbrirDirectorio", "folder-open",
                                           QStyle::SP_DirOpenIcon, ":open_folders:");
    btnEliminarItem =
        forms::IconButton(rctViewControl, "btnEliminarItem", "edit-delete", QStyle::SP_TrashIcon, ":delete:");
    btnFileBack = forms::MakePlainButton(rctViewControl, "btnFileBack", QStringLiteral("🡐"));
    btnFileBack->setFixedSize(36, 36);
    SetStyleLookup(btnFileBack, "transparentcirclebuttonstyle");
    lang::SetLangHint(btnFileBack, ":back:");
    btnEncSettings = forms::IconButton(rctViewControl, "btnEncSettings", "emblem-system",
                                       QStyle::SP_FileDialogDetailedView, ":configuration:");
    auto* bar = new QHBoxLayout(rctViewControl);
    bar->setContentsMargins(6, 2, 6, 2);
    bar->addWidget(btnFileBack);
    bar->addSpacing(8);
    bar->addWidget(btnAbrirArchivos);
    bar->addWidget(btnAbrirDirectorio);
    bar->addWidget(btnEliminarItem);
    bar->addStretch();
    bar->addWidget(btnEncSettings);
    rctViewControl->setFixedHeight(40);

    viewer = new TVFTViewer(this);
    viewer->setParent(rctFileContainer);
    viewer->OnFilesDropped([this](TVFTViewer*, const QMimeData* mime, QPointF) { FilesDropped(mime); });
    viewer->SetRoot(&tree);
    auto* l = new QVBoxLayout(rctFileContainer);
    // The list sits below the button bar, 5 from the other edges.
    l->setContentsMargins(5, 2, 5, 5);
    l->setSpacing(3);
    l->addWidget(rctViewControl);
    l->addWidget(viewer, 1);

    btnOperar = forms::MakePlainButton(this, "btnOperar");
    btnOperar->setMinimumSize(150, 40);
    btnOperar->setCursor(Qt::PointingHandCursor);

    connect(btnAbrirArchivos, &QPushButton::clicked, this, [this] { btnAbrirArchivosClick(); });
    connect(btnAbrirDirectorio, &QPushButton::clicked, this, [this] { btnAbrirDirectorioClick(); });
    connect(btnEliminarItem, &QPushButton::clicked, this, [this] { btnEliminarItemClick(); });
    connect(btnFileBack, &QPushButton::clicked, this, [this] { btnFileBackClick(); });
    connect(btnEncSettings, &QPushButton::clicked, this, [this] { btnEncSettingsClick(); });
    connect(btnOperar, &QPushButton::clicked, this, [this] { btnOperarClick(); });
}

void TframeEncDec::BuildAdvancedOptions() {
    // It covers the whole window when shown.
    rctAdvancedOptions = new TOverlay(host_.DialogOwner(), "rctAdvancedOptions");
    advancedOptions_ = rctAdvancedOptions;
    rctAdvancedOptions->installEventFilter(this);
    auto* panel = new QFrame(rctAdvancedOptions);
    panel->setObjectName("rctAdvancedPanel");
    SetStyleLookup(panel, "panelstyle");
    panel->setFixedWidth(470);
    auto* outer = new QVBoxLayout(rctAdvancedOptions);
    outer->addWidget(panel, 0, Qt::AlignCenter);

    const auto switchRow = [&](QCheckBox*& sw, QLabel*& label, const char* swName, const char* labelName,
                               const char* key, const char* hint) {
        sw = new QCheckBox(panel);
        sw->setObjectName(swName);
        SetStyleLookup(sw, "switchstyle");
        sw->setCursor(Qt::PointingHandCursor);
        label = new QLabel(panel);
        label->setObjectName(labelName);
        lang::SetLangText(label, key);
        lang::SetLangHint(label, hint);
        lang::SetLangHint(sw, hint);
        auto* row = new QHBoxLayout;
        row->addWidget(label, 1);
        row->addWidget(sw);
        return row;
    };
    auto* pl = new QVBoxLayout(panel);
    pl->setContentsMargins(24, 20, 24, 18);
    pl->setSpacing(10);
    auto* title = new QLabel(panel);
    title->setObjectName("lblAdvancedTitle");
    lang::SetLangText(title, ":configuration:");
    SetStyleLookup(title, "paneltitlestyle");
    pl->addWidget(title);
    pl->addLayout(switchRow(swArchivoUnico, Label11, "swArchivoUnico", "Label11",
                            ":create_unique_file:", ":hint_create_unique_file:"));
    pl->addLayout(switchRow(swConservarArchivos, Label9, "swConservarArchivos", "Label9",
                            ":keep_original_files:", ":hint_keep_original_files:"));
    pl->addLayout(switchRow(swReemplazarOriginales, Label10, "swReemplazarOriginales", "Label10",
                            ":replace_original:", ":hint_replace_original:"));
    swConservarArchivos->setChecked(true);

    destination_ = protectdialogs::MakeDestinationChoice(
        panel, {"btnSelFolder", ":file_destiny_settings:", /*sameFolder=*/true, /*pathLabel=*/true});
    pl->addWidget(destination_.box);

    btnCloseSettings = forms::MakeButton(panel, "btnCloseSettings", ":ok:");
    SetStyleLookup(btnCloseSettings, "buttonstyleEncrypt");
    pl->addWidget(btnCloseSettings, 0, Qt::AlignHCenter);

    connect(swReemplazarOriginales, &QCheckBox::toggled, this, [this] { swReemplazarOriginalesSwitch(); });
    connect(destination_.specificFolder, &QRadioButton::toggled, this,
            [this] { rbCarpetaEspecificaChange(); });
    connect(destination_.browse, &QPushButton::clicked, this, [this] { btnSelFolderClick(); });
    connect(btnCloseSettings, &QPushButton::clicked, this, [this] { btnCloseSettingsClick(); });
    rctAdvancedOptions->SetKeyButtons(btnCloseSettings, btnCloseSettings);
}
