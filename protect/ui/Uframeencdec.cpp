#include "protect/ui/Uframeencdec.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QStandardPaths>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <thread>

#include "data/Udatamodule.h"
#include "platform/FileIo.h"
#include "platform/GuiThread.h"
#include "platform/Log.h"
#include "platform/SecureWipe.h"
#include "protect/ui/Uvftviewer.h"
#include "shell/Ucommon.h"
#include "shell/Ufrmmain.h"
#include "shell/Ulang.h"
#include "shell/Uwidgets.h"

namespace fs = std::filesystem;
using platform::SecureWipe;
using platform::SecureWipeObject;

// ---------------------------------------------------------------------------------------------
// Dialogs

namespace filedialogs {
namespace {
std::function<QStringList(const Request&)>& TestAnswer() {
    static std::function<QStringList(const Request&)> answer;
    return answer;
}
}  // namespace

void SetAnswerForTesting(std::function<QStringList(const Request&)> answer) {
    TestAnswer() = std::move(answer);
}

QStringList Ask(QWidget* owner, const Request& request) {
    if (TestAnswer()) return TestAnswer()(request);
    // Start in the documents folder, not wherever the program was started from.
    QFileDialog dialog(owner, request.title,
                       QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), request.filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
    switch (request.kind) {
        case Kind::kOpenFiles:
            dialog.setFileMode(QFileDialog::ExistingFiles);
            break;
        case Kind::kOpenFile:
            dialog.setFileMode(QFileDialog::ExistingFile);
            break;
        case Kind::kSave:
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            break;
    }
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
}

}  // namespace filedialogs

// ---------------------------------------------------------------------------------------------
// The screen

namespace {

fs::path ToPath(const QString& s) {
    return fs::path(s.toStdString());
}

QString FromPath(const fs::path& p) {
    return QString::fromStdString(p.string());
}

QString LastComponent(QString path) {
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

bool Readable(const fs::path& p) {
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return false;
    platform::FileHandle fd(platform::OpenByMode(p, "rb"));
    return fd.valid();
}

QPushButton* IconButton(QWidget* parent, const char* name, const char* theme, QStyle::StandardPixmap fallback,
                        const char* hintKey) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setIcon(QIcon::fromTheme(theme, parent->style()->standardIcon(fallback)));
    b->setIconSize(QSize(22, 22));
    b->setFixedSize(36, 36);
    b->setCursor(Qt::PointingHandCursor);
    SetStyleLookup(b, "transparentcirclebuttonstyle");
    lang::SetLangHint(b, hintKey);
    return b;
}

QLabel* PathLabel(QWidget* parent, const char* name, const char* key) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    lang::SetLangText(l, key);
    SetStyleLookup(l, "toolbuttonlabel");
    l->setMinimumWidth(120);
    l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return l;
}

// A text that is no language key: a later change of language leaves it alone.
void SetPlainText(QLabel* label, const QString& text) {
    label->setProperty("langKey", QVariant());
    label->setText(text);
}

// At most this many names in a message; the rest are counted.
constexpr int kNamesShown = 6;

QString NameList(const QStringList& paths) {
    QString out;
    for (int i = 0; i < paths.size() && i < kNamesShown; ++i)
        out += QStringLiteral("\n") + LastComponent(paths[i]);
    if (paths.size() > kNamesShown) out += QStringLiteral("\n… (+%1)").arg(paths.size() - kNamesShown);
    return out;
}

}  // namespace

TframeEncDec::TframeEncDec(QWidget* parent) : QWidget(parent), monitor(new QTimer(this)) {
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

    monitor->setObjectName("tmrMonitor");
    monitor->setInterval(kMonitorMs);
    connect(monitor, &QTimer::timeout, this, [this] {
        ProgressUpdate();
        if (operation.done.load()) ResultStep();
    });
    ApplyMode(true);
}

TframeEncDec::~TframeEncDec() {
    monitor->stop();
    closing_ = true;
    if (running_) {
        // The worker may be waiting for a question on this thread: serve the hand-overs only (the
        // question is answered as cancelled) until the job has ended, then join. Nothing else
        // runs meanwhile: the window around this screen may be half destroyed.
        operation.abort.store(true);
        while (!operation.done.load()) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    module.Wait();
    SecureWipeObject(operation.dna);
    // The settings overlay lives on the main window; it goes with this screen.
    delete advancedOptions_.data();
}

void TframeEncDec::BuildOwnerBox() {
    gbOwner = new QGroupBox(this);
    gbOwner->setObjectName("gbOwner");
    lang::SetLangText(gbOwner, ":encrypted_file_owner:");
    SetStyleLookup(gbOwner, "groupboxstylecustom");
    rbYo = new QRadioButton(gbOwner);
    rbYo->setObjectName("rbYo");
    // The main window puts the user's name beside it after each log-in.
    rbYo->setText(lang::Translate(":me:"));
    lang::SetLangHint(rbYo, ":hint_to_me:");
    rbDNAIndependiente = new QRadioButton(gbOwner);
    rbDNAIndependiente->setObjectName("rbDNAIndependiente");
    lang::SetLangText(rbDNAIndependiente, ":stand_alone_dna:");
    lang::SetLangHint(rbDNAIndependiente, ":hint_to_other:");
    auto* group = new QButtonGroup(gbOwner);
    group->setObjectName("GroupED");
    group->addButton(rbYo);
    group->addButton(rbDNAIndependiente);
    rbYo->setChecked(true);
    btnExaminarDNA =
        IconButton(gbOwner, "btnExaminarDNA", "system-search", QStyle::SP_DialogOpenButton, ":look_for_dna:");
    btnNewDNA =
        IconButton(gbOwner, "btnNewDNA", "document-new", QStyle::SP_FileDialogNewFolder, ":create_dna:");
    lblRutaDNA = PathLabel(gbOwner, "lblRutaDNA", ":unselected_dna:");
    btnExaminarDNA->setEnabled(false);
    btnNewDNA->setEnabled(false);
    lblRutaDNA->setEnabled(false);

    auto* row = new QHBoxLayout(gbOwner);
    row->setContentsMargins(12, 8, 12, 8);
    row->addWidget(rbYo);
    row->addSpacing(18);
    row->addWidget(rbDNAIndependiente);
    row->addSpacing(6);
    row->addWidget(btnExaminarDNA);
    row->addWidget(btnNewDNA);
    row->addWidget(lblRutaDNA, 1);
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
    btnAbrirArchivos =
        IconButton(rctViewControl, "btnAbrirArchivos", "document-open", QStyle::SP_FileIcon, ":open_files:");
    btnAbrirDirectorio = IconButton(rctViewControl, "btnAbrirDirectorio", "folder-open",
                                    QStyle::SP_DirOpenIcon, ":open_folders:");
    btnEliminarItem =
        IconButton(rctViewControl, "btnEliminarItem", "edit-delete", QStyle::SP_TrashIcon, ":delete:");
    btnFileBack = new QPushButton(QStringLiteral("🡐"), rctViewControl);
    btnFileBack->setObjectName("btnFileBack");
    btnFileBack->setFixedSize(36, 36);
    SetStyleLookup(btnFileBack, "transparentcirclebuttonstyle");
    lang::SetLangHint(btnFileBack, ":back:");
    btnEncSettings = IconButton(rctViewControl, "btnEncSettings", "emblem-system",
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
    viewer->OnFilesDropped = [this](TVFTViewer*, const QMimeData* mime, QPointF) { FilesDropped(mime); };
    viewer->SetRoot(&tree);
    auto* l = new QVBoxLayout(rctFileContainer);
    // The list sits below the button bar, 5 from the other edges.
    l->setContentsMargins(5, 2, 5, 5);
    l->setSpacing(3);
    l->addWidget(rctViewControl);
    l->addWidget(viewer, 1);

    btnOperar = new QPushButton(this);
    btnOperar->setObjectName("btnOperar");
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
    // It covers the whole main window when shown.
    QWidget* host = frmMain != nullptr ? static_cast<QWidget*>(frmMain) : this;
    rctAdvancedOptions = new TOverlay(host, "rctAdvancedOptions");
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

    GroupBox1 = new QGroupBox(panel);
    GroupBox1->setObjectName("GroupBox1");
    lang::SetLangText(GroupBox1, ":file_destiny_settings:");
    RadioButton1 = new QRadioButton(GroupBox1);
    RadioButton1->setObjectName("RadioButton1");
    lang::SetLangText(RadioButton1, ":save_in_same_folder:");
    rbSeleccionIndividual = new QRadioButton(GroupBox1);
    rbSeleccionIndividual->setObjectName("rbSeleccionIndividual");
    lang::SetLangText(rbSeleccionIndividual, ":select_individually:");
    rbCarpetaEspecifica = new QRadioButton(GroupBox1);
    rbCarpetaEspecifica->setObjectName("rbCarpetaEspecifica");
    lang::SetLangText(rbCarpetaEspecifica, ":specific_folder:");
    auto* destinyGroup = new QButtonGroup(GroupBox1);
    destinyGroup->setObjectName("groupDestinyFile");
    destinyGroup->addButton(RadioButton1);
    destinyGroup->addButton(rbSeleccionIndividual);
    destinyGroup->addButton(rbCarpetaEspecifica);
    RadioButton1->setChecked(true);
    lblFolder = PathLabel(GroupBox1, "lblFolder", ":unselected_folder:");
    lblFolder->setEnabled(false);
    btnSelFolder =
        IconButton(GroupBox1, "btnSelFolder", "folder-open", QStyle::SP_DirOpenIcon, ":select_files:");
    btnSelFolder->setEnabled(false);
    auto* gl = new QVBoxLayout(GroupBox1);
    gl->addWidget(RadioButton1);
    gl->addWidget(rbSeleccionIndividual);
    gl->addWidget(rbCarpetaEspecifica);
    auto* folderRow = new QHBoxLayout;
    folderRow->addSpacing(22);
    folderRow->addWidget(btnSelFolder);
    folderRow->addWidget(lblFolder, 1);
    gl->addLayout(folderRow);
    pl->addWidget(GroupBox1);

    btnCloseSettings = new QPushButton(panel);
    btnCloseSettings->setObjectName("btnCloseSettings");
    lang::SetLangText(btnCloseSettings, ":ok:");
    SetStyleLookup(btnCloseSettings, "buttonstyleEncrypt");
    pl->addWidget(btnCloseSettings, 0, Qt::AlignHCenter);

    connect(swReemplazarOriginales, &QCheckBox::toggled, this, [this] { swReemplazarOriginalesSwitch(); });
    connect(rbCarpetaEspecifica, &QRadioButton::toggled, this, [this] { rbCarpetaEspecificaChange(); });
    connect(btnSelFolder, &QPushButton::clicked, this, [this] { btnSelFolderClick(); });
    connect(btnCloseSettings, &QPushButton::clicked, this, [this] { btnCloseSettingsClick(); });
}

bool TframeEncDec::eventFilter(QObject* watched, QEvent* event) {
    // A click on the dimmed layer around the panel closes it.
    if (watched == rctAdvancedOptions && event->type() == QEvent::MouseButtonRelease) {
        btnCloseSettingsClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TframeEncDec::ShowMessage(const QString& text) {
    if (frmMain != nullptr) frmMain->ShowGeneralMessage(text);
}

void TframeEncDec::ShowFileReadError(const QString& path) {
    ShowMessage(lang::Translate(":file_read_error:") + "\n" + LastComponent(path));
}

void TframeEncDec::ApplyMode(bool encrypt) {
    btnNewDNA->setVisible(encrypt);
    lang::SetLangText(btnOperar, encrypt ? ":encrypt:" : ":decrypt:");
    SetStyleLookup(btnOperar, encrypt ? "buttonstyleEncrypt" : "buttonstyleDecrypt");
    btnOperar->style()->unpolish(btnOperar);
    btnOperar->style()->polish(btnOperar);
    swArchivoUnico->setVisible(encrypt);
    Label11->setVisible(encrypt);
    tree = TVirtualFileTree();
    viewer->SetRoot(&tree);
    viewer->Clear();
    encryptMode = encrypt ? 1 : 0;
}

void TframeEncDec::SetEncryptMode() {
    if (running_) return;
    ApplyMode(true);
}

void TframeEncDec::SetDecryptMode() {
    if (running_) return;
    ApplyMode(false);
}

QString TframeEncDec::ChosenDnaPath() const {
    return lblRutaDNA->toolTip();
}

void TframeEncDec::rbYoChange() {
    if (!rbYo->isChecked()) return;
    lblRutaDNA->setEnabled(false);
    btnExaminarDNA->setEnabled(false);
    btnNewDNA->setEnabled(false);
}

void TframeEncDec::rbDNAIndependienteChange() {
    if (!rbDNAIndependiente->isChecked()) return;
    lblRutaDNA->setEnabled(true);
    btnExaminarDNA->setEnabled(true);
    btnNewDNA->setEnabled(true);
}

void TframeEncDec::btnExaminarDNAClick() {
    const QStringList chosen =
        filedialogs::Ask(frmMain, {filedialogs::Kind::kOpenFile, lang::Translate(":open_dna_title:"),
                                   QStringLiteral("DNA (*.dna)"), "dna"});
    if (chosen.isEmpty()) return;
    SetPlainText(lblRutaDNA, LastComponent(chosen.first()));
    lblRutaDNA->setToolTip(chosen.first());
}

void TframeEncDec::btnNewDNAClick() {
    const QStringList chosen =
        filedialogs::Ask(frmMain, {filedialogs::Kind::kSave, lang::Translate(":save_dna_title:"),
                                   QStringLiteral("DNA (*.dna)"), QStringLiteral("dna")});
    if (chosen.isEmpty()) return;
    DNA fresh;
    GenerateDNA(&fresh);
    const bool written = dnafile::Write(ToPath(chosen.first()), fresh);
    SecureWipeObject(fresh);
    if (!written) {
        ShowMessage(lang::Translate(":create_dna_error:"));
        return;
    }
    SetPlainText(lblRutaDNA, LastComponent(chosen.first()));
    lblRutaDNA->setToolTip(chosen.first());
}

void TframeEncDec::btnAbrirArchivosClick() {
    const QStringList chosen =
        filedialogs::Ask(frmMain, {filedialogs::Kind::kOpenFiles, lang::Translate(":open_file_title:"),
                                   lang::Translate(":all_files:") + " (*)", QString()});
    if (chosen.isEmpty()) return;
    for (const QString& p : chosen) {
        if (!Readable(ToPath(p))) {
            ShowFileReadError(p);
            return;
        }
    }
    viewer->AddFile(chosen);
}

void TframeEncDec::btnAbrirDirectorioClick() {
    const QString folder = SelectFolderDialog(frmMain);
    if (folder.isEmpty()) return;
    viewer->AddPath(folder);
}

void TframeEncDec::FilesDropped(const QMimeData* mime) {
    if (mime == nullptr) return;
    QStringList paths;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    AddDroppedPaths(paths);
}

void TframeEncDec::AddDroppedPaths(const QStringList& paths) {
    if (running_) return;
    QStringList files;
    QStringList folders;
    for (QString p : paths) {
        while (p.size() > 1 && p.endsWith(QLatin1Char('/'))) p.chop(1);
        std::error_code ec;
        if (fs::is_directory(ToPath(p), ec))
            folders << p;
        else
            files << p;  // a path that is no readable file is refused below
    }
    for (const QString& f : files) {
        if (!Readable(ToPath(f))) {
            ShowFileReadError(f);
            return;
        }
    }
    // A drop only adds: the destination folder stays what the user chose.
    if (!files.isEmpty()) viewer->AddEntry(std::vector<QString>(files.begin(), files.end()));
    for (const QString& folder : folders) viewer->AddPath(folder);
}

void TframeEncDec::btnEliminarItemClick() {
    if (!running_) (void)viewer->DeleteSelected();
}

void TframeEncDec::btnFileBackClick() {
    viewer->GoUp();
}

void TframeEncDec::btnEncSettingsClick() {
    rctAdvancedOptions->ShowOver(btnCloseSettings);
}

void TframeEncDec::btnCloseSettingsClick() {
    rctAdvancedOptions->hide();
}

void TframeEncDec::swReemplazarOriginalesSwitch() {
    if (swReemplazarOriginales->isChecked()) {
        ShowMessage(lang::Translate(":replace_warning:"));
        swConservarArchivos->setChecked(false);
    }
    swConservarArchivos->setEnabled(!swReemplazarOriginales->isChecked());
}

void TframeEncDec::rbCarpetaEspecificaChange() {
    const bool on = rbCarpetaEspecifica->isChecked();
    lblFolder->setEnabled(on);
    btnSelFolder->setEnabled(on);
}

void TframeEncDec::btnSelFolderClick() {
    destinationFolder = SelectFolderDialog(frmMain);
    if (destinationFolder.isEmpty()) {
        lang::SetLangText(lblFolder, ":unselected_folder:");
        lblFolder->setToolTip(QString());
    } else {
        SetPlainText(lblFolder, LastComponent(destinationFolder));
        lblFolder->setToolTip(destinationFolder);
    }
}

void TframeEncDec::ResetOperation() {
    operation.percent.store(0);
    operation.totalCount.store(0);
    operation.currentCount.store(0);
    operation.result.store(0);
    operation.mode = 0;
    operation.title.Set(QString());
    operation.currentFile.Set(QString());
    operation.destinationFolder.clear();
    operation.abort.store(false);
    operation.done.store(false);
    operation.keepOriginals = false;
    operation.replaceOriginals = false;
    operation.uniqueFile = false;
    operation.reserved = false;
    operation.showCounts.store(false);
    operation.tree = nullptr;
    operation.dna = dna::Zero();
    operation.failures.store(0);
    operation.refused.Set(QString());
    module.operation = &operation;
}

bool TframeEncDec::TakeKey() {
    if (rbDNAIndependiente->isChecked()) {
        const auto status = dnafile::Read(ToPath(ChosenDnaPath()), kDnaKeyBytes, operation.dna);
        if (status == dnafile::ReadStatus::kOk) return true;
        ShowMessage(lang::Translate(status == dnafile::ReadStatus::kUnreachable ? ":unreached_dna:"
                                                                                : ":invalid_dna:"));
        return false;
    }
    std::optional<DNA> own;
    if (::data != nullptr)
        own = ::data->GetDNA(true, QString(), ::data->CurrentUser.username, ::data->CurrentUser.password);
    // Never a job under the empty key: no own DNA, no operation.
    if (!own) {
        ShowMessage(lang::Translate(":unreached_dna:"));
        return false;
    }
    const bool valid = dna::HasValidKeyBytes(*own);
    if (valid) operation.dna = *own;
    SecureWipeObject(*own);
    if (!valid) ShowMessage(lang::Translate(":invalid_dna:"));
    return valid;
}

void TframeEncDec::NoteItemsLeftAlone(const std::vector<fs::path>& sources) {
    lastSkipped.clear();
    lastNotReached.clear();
    const bool decrypting = encryptMode == 0;
    // Per-file encryption beside the sources and decryption pass over what cannot be read; a
    // decryption ends with the first packed file it unpacks.
    const bool skipsUnreadable =
        decrypting || (!swArchivoUnico->isChecked() && operation.destinationFolder.empty());
    bool packedSeen = false;
    for (const auto& source : sources) {
        const QString name = FromPath(source);
        if (packedSeen) {
            lastNotReached << name;
            continue;
        }
        if (!Readable(source)) {
            if (skipsUnreadable) lastSkipped << name;
            continue;
        }
        if (decrypting && QString::fromStdString(source.extension().string()).toUpper() == ".KXF")
            packedSeen = true;
    }
}

void TframeEncDec::btnOperarClick() {
    if (running_) return;
    std::vector<TVirtualFile*> all;
    TVirtualFileTree::GetAllFiles(&tree, all);
    if (all.empty()) {
        ShowMessage(lang::Translate(":no_file_error:"));
        return;
    }
    if (rbCarpetaEspecifica->isChecked() && destinationFolder.isEmpty()) {
        ShowMessage(lang::Translate(":error_folder_not_selected:"));
        return;
    }
    ResetOperation();
    if (!TakeKey()) {
        operation.dna = dna::Zero();
        return;
    }
    if (frmMain != nullptr) {
        QObject::disconnect(frmMain->btnProgressCancel, &QPushButton::clicked, nullptr, nullptr);
        frmMain->btnProgressCancel->setEnabled(true);
        connect(frmMain->btnProgressCancel, &QPushButton::clicked, this, [this] { AbortOperationClick(); });
    }
    operation.mode = encryptMode == 1 ? 0 : 1;
    if (rbCarpetaEspecifica->isChecked()) operation.destinationFolder = ToPath(destinationFolder);
    operation.keepOriginals = swConservarArchivos->isChecked();
    operation.replaceOriginals = swReemplazarOriginales->isChecked();
    operation.uniqueFile = swArchivoUnico->isChecked();
    operation.tree = &tree;
    std::vector<fs::path> sources;
    TVirtualFileTree::CollectSourcePaths(&tree, sources);
    NoteItemsLeftAlone(sources);

    // The job's questions are asked on the GUI thread while the worker waits.
    QPointer<TframeEncDec> self(this);
    module.SetQuestions(
        [self]() -> std::optional<fs::path> {
            std::optional<fs::path> answer;
            platform::RunOnGuiThread([&] {
                if (!self || self->closing_) return;
                const QStringList chosen = filedialogs::Ask(
                    frmMain,
                    {filedialogs::Kind::kSave, lang::Translate(":create_unique_file:"),
                     lang::Translate(":velmorant_encrypted_folder:") + " (*.kxf)", QStringLiteral("kxf")});
                if (!chosen.isEmpty()) answer = ToPath(chosen.first());
            });
            return answer;
        },
        [self]() -> std::optional<fs::path> {
            std::optional<fs::path> answer;
            platform::RunOnGuiThread([&] {
                if (!self || self->closing_) return;
                const QString folder = SelectFolderDialog(nullptr);
                if (!folder.isEmpty()) answer = ToPath(folder);
            });
            return answer;
        });
    running_ = true;
    module.Do();
    if (frmMain != nullptr) {
        frmMain->lblProgressTitle->clear();
        frmMain->lblProgressCurrentFile->clear();
        frmMain->pbProgressCurrentFile->setValue(0);
        frmMain->lblProgressPerc->setText(QStringLiteral("0%"));
        frmMain->lyProgressBlock2->hide();
        frmMain->StartLoadingAnimation(frmMain->imgProgressHolder);
        frmMain->rctProgress->ShowOver(frmMain->btnProgressCancel);
    }
    monitor->start();
}

void TframeEncDec::ProgressUpdate() {
    if (frmMain == nullptr) return;
    const bool counts = operation.showCounts.load();
    frmMain->lyProgressBlock2->setVisible(counts);
    frmMain->lblProgressTitle->setText(lang::Translate(operation.title.Get()));
    frmMain->lblProgressCurrentFile->setText(LastComponent(operation.currentFile.Get()));
    const int32_t percent = std::clamp(operation.percent.load(), 0, 100);
    frmMain->pbProgressCurrentFile->setValue(percent);
    frmMain->lblProgressPerc->setText(QString::number(percent) + "%");
    if (counts) {
        const int32_t total = operation.totalCount.load();
        const int32_t current = operation.currentCount.load();
        frmMain->pbProgressCount->setMaximum(std::max(total, 1));
        frmMain->pbProgressCount->setValue(std::clamp(current, 0, std::max(total, 1)));
        frmMain->lblProgressCurrentCount->setText(QString::number(current) + " / " + QString::number(total));
    }
}

void TframeEncDec::ResultStep() {
    monitor->stop();
    // done is the worker's last write: the thread is ending and the join is immediate.
    module.Wait();
    running_ = false;
    SecureWipeObject(operation.dna);
    operation.dna = dna::Zero();
    if (frmMain != nullptr) {
        frmMain->rctProgress->hide();
        frmMain->StopLoadingAnimation();
    }
    const int32_t result = module.Result();
    if (result != jobresult::kDone && result != jobresult::kCancelled) VLOG_FAILED(result);
    if (result == jobresult::kCancelled) {
        ShowMessage(lang::Translate(":operation_aborted:"));
    } else if (result == jobresult::kDone) {
        QString text = lang::Translate(encryptMode == 1 ? ":successful_encryption:" : ":successful_decrypt:");
        if (!lastSkipped.isEmpty())
            text += "\n\n" + lang::Translate(":skipped_items:") + NameList(lastSkipped);
        if (!lastNotReached.isEmpty())
            text += "\n\n" + lang::Translate(":not_decrypted_items:") + NameList(lastNotReached);
        ShowMessage(text);
    } else if (const QString refused = operation.refused.Get(); !refused.isEmpty()) {
        ShowMessage(lang::Translate(":invalid_file_name:") + "\n\n" + refused);
    } else {
        ShowMessage(lang::Translate(":unknown_error:"));
    }
}

void TframeEncDec::AbortOperationClick() {
    operation.abort.store(true);
    if (frmMain != nullptr) frmMain->btnProgressCancel->setEnabled(false);
}
