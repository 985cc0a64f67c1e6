#include "protect/ui/Ufrmfiledstselect.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QStyle>
#include <QVBoxLayout>

#include "protect/ui/ProtectA11y.h"
#include "protect/ui/ProtectDialogs.h"
#include "ui/Dialogs.h"
#include "ui/Habits.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

TfrmFileDstSelect::TfrmFileDstSelect(QWidget* owner) : QDialog(owner) {
    setObjectName("frmFileDstSelect");
    lang::SetLangText(this, ":file_destiny_settings:");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(769, 494);

    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    lang::SetLangText(Label2, ":file_destiny_title:");
    Label2->setWordWrap(true);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName("GroupBox1");
    lang::SetLangText(GroupBox1, ":file_destiny_settings:");
    rbSeleccionIndividual = new QRadioButton(GroupBox1);
    rbSeleccionIndividual->setObjectName("rbSeleccionIndividual");
    lang::SetLangText(rbSeleccionIndividual, ":select_individually:");
    rbCarpetaEspecifica = new QRadioButton(GroupBox1);
    rbCarpetaEspecifica->setObjectName("rbCarpetaEspecifica");
    lang::SetLangText(rbCarpetaEspecifica, ":specific_folder:");
    auto* group = new QButtonGroup(GroupBox1);
    group->setObjectName("groupDestinyFile");
    group->addButton(rbSeleccionIndividual);
    group->addButton(rbCarpetaEspecifica);
    rbSeleccionIndividual->setChecked(true);
    lblFolder = new QLabel(GroupBox1);
    lblFolder->setObjectName("lblFolder");
    lang::SetLangText(lblFolder, ":unselected_folder:");
    lblFolder->setEnabled(false);
    btnAbrirArchivos = new QPushButton(GroupBox1);
    btnAbrirArchivos->setObjectName("btnAbrirArchivos");
    btnAbrirArchivos->setIcon(QIcon::fromTheme("folder-open", style()->standardIcon(QStyle::SP_DirOpenIcon)));
    btnAbrirArchivos->setIconSize(QSize(22, 22));
    btnAbrirArchivos->setFixedSize(36, 36);
    SetStyleLookup(btnAbrirArchivos, "transparentcirclebuttonstyle");
    lang::SetLangHint(btnAbrirArchivos, ":select_files:");
    ui::SetGroupedLangName(btnAbrirArchivos, ":select_folder:", ":specific_folder:");
    btnAbrirArchivos->setEnabled(false);
    chkKeepStruct = new QCheckBox(GroupBox1);
    chkKeepStruct->setObjectName("chkKeepStruct");
    lang::SetLangText(chkKeepStruct, ":keep_struct:");
    chkKeepStruct->setEnabled(false);
    chkKeepStruct->hide();
    auto* gl = new QVBoxLayout(GroupBox1);
    gl->setContentsMargins(16, 18, 16, 16);
    gl->setSpacing(12);
    gl->addWidget(rbSeleccionIndividual);
    gl->addWidget(rbCarpetaEspecifica);
    auto* folderRow = new QHBoxLayout;
    folderRow->addSpacing(22);
    folderRow->addWidget(btnAbrirArchivos);
    folderRow->addWidget(lblFolder, 1);
    gl->addLayout(folderRow);
    gl->addWidget(chkKeepStruct);
    gl->addStretch();

    Rectangle1 = new QFrame(this);
    Rectangle1->setObjectName("Rectangle1");
    SetStyleLookup(Rectangle1, "dialogbarstyle");
    btnOk = new QPushButton(Rectangle1);
    btnOk->setObjectName("btnOk");
    lang::SetLangText(btnOk, ":ok:");
    SetStyleLookup(btnOk, "buttonstyleEncrypt");
    btnOk->setDefault(true);
    btnCancel = new QPushButton(Rectangle1);
    btnCancel->setObjectName("btnCancel");
    lang::SetLangText(btnCancel, ":cancel:");
    SetStyleLookup(btnCancel, "buttonstyleDecrypt");
    // Return presses the focused button (Cancel too); elsewhere OK, the default.
    btnCancel->setAutoDefault(true);
    auto* bar = new QHBoxLayout(Rectangle1);
    bar->setContentsMargins(16, 10, 16, 10);
    bar->addStretch();
    bar->addWidget(btnOk);
    bar->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(28, 24, 28, 16);
    body->setSpacing(18);
    body->addWidget(Label2);
    body->addWidget(GroupBox1, 1);
    layout->addLayout(body, 1);
    layout->addWidget(Rectangle1);

    // The form looks as on a light desktop whatever the system's colour scheme.
    protecta11y::UseLightPalette(this);

    connect(rbSeleccionIndividual, &QRadioButton::toggled, this, [this] { rbSeleccionIndividualChange(); });
    connect(rbCarpetaEspecifica, &QRadioButton::toggled, this, [this] { rbCarpetaEspecificaChange(); });
    connect(btnAbrirArchivos, &QPushButton::clicked, this, [this] { btnAbrirArchivosClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    // Escape and the cancel button close with the Cancel result; no handler of ours runs.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmFileDstSelect::rbSeleccionIndividualChange() {
    if (!rbSeleccionIndividual->isChecked()) return;
    lang::SetLangText(lblFolder, ":unselected_folder:");
    lblFolder->setToolTip(QString());
    selectedFolder.clear();
    lblFolder->setEnabled(false);
    chkKeepStruct->setEnabled(false);
    btnAbrirArchivos->setEnabled(false);
    chkKeepStruct->setChecked(false);
}

void TfrmFileDstSelect::rbCarpetaEspecificaChange() {
    if (!rbCarpetaEspecifica->isChecked()) return;
    lblFolder->setEnabled(true);
    chkKeepStruct->setEnabled(true);
    btnAbrirArchivos->setEnabled(true);
}

void TfrmFileDstSelect::btnAbrirArchivosClick() {
    selectedFolder = dialogs::AskFolder(this);
    if (selectedFolder.isEmpty()) return;
    QString path = selectedFolder;
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    const auto cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    lblFolder->setProperty("langKey", QVariant());
    lblFolder->setText(path.mid(cut + 1));
    lblFolder->setToolTip(selectedFolder);
}

void TfrmFileDstSelect::btnOkClick() {
    if (rbCarpetaEspecifica->isChecked() && selectedFolder.isEmpty()) {
        dialogs::Inform(this, lang::Translate(":error_folder_not_selected:"));
        return;
    }
    accept();
}
