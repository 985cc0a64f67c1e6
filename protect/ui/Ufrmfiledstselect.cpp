#include "protect/ui/Ufrmfiledstselect.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "protect/ui/DestinationChoice.h"
#include "protect/ui/ProtectA11y.h"
#include "protect/ui/ProtectDialogs.h"
#include "ui/Dialogs.h"
#include "ui/FormHelpers.h"
#include "ui/MessageOverlay.h"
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

    destination_ = protectdialogs::MakeDestinationChoice(
        this, {"btnAbrirArchivos", ":specific_folder:", /*sameFolder=*/false, /*pathLabel=*/false,
               /*keepStructure=*/true});
    // The pointer stays an arrow here, as over the form's other buttons.
    destination_.browse->unsetCursor();
    destination_.layout->setContentsMargins(16, 18, 16, 16);
    destination_.layout->setSpacing(12);
    destination_.layout->addStretch();

    Rectangle1 = new QFrame(this);
    Rectangle1->setObjectName("Rectangle1");
    SetStyleLookup(Rectangle1, "dialogbarstyle");
    btnOk = forms::MakeButton(Rectangle1, "btnOk", ":ok:");
    SetStyleLookup(btnOk, "buttonstyleEncrypt");
    btnOk->setDefault(true);
    btnCancel = forms::MakeButton(Rectangle1, "btnCancel", ":cancel:");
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
    body->addWidget(destination_.box, 1);
    layout->addLayout(body, 1);
    layout->addWidget(Rectangle1);

    // The form looks as on a light desktop whatever the system's colour scheme.
    protecta11y::UseLightPalette(this);

    connect(destination_.individually, &QRadioButton::toggled, this,
            [this] { rbSeleccionIndividualChange(); });
    connect(destination_.specificFolder, &QRadioButton::toggled, this,
            [this] { rbCarpetaEspecificaChange(); });
    connect(destination_.browse, &QPushButton::clicked, this, [this] { btnAbrirArchivosClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    // Escape and the cancel button close with the Cancel result; no handler of ours runs.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmFileDstSelect::rbSeleccionIndividualChange() {
    if (!destination_.individually->isChecked()) return;
    lang::SetLangText(destination_.folder, ":unselected_folder:");
    destination_.folder->setToolTip(QString());
    selectedFolder_.clear();
    destination_.folder->setEnabled(false);
    destination_.keepStructure->setEnabled(false);
    destination_.browse->setEnabled(false);
    destination_.keepStructure->setChecked(false);
}

void TfrmFileDstSelect::rbCarpetaEspecificaChange() {
    if (!destination_.specificFolder->isChecked()) return;
    destination_.folder->setEnabled(true);
    destination_.keepStructure->setEnabled(true);
    destination_.browse->setEnabled(true);
}

void TfrmFileDstSelect::btnAbrirArchivosClick() {
    selectedFolder_ = dialogs::AskFolder(this);
    if (selectedFolder_.isEmpty()) return;
    QString path = selectedFolder_;
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    const auto cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    destination_.folder->setProperty("langKey", QVariant());
    destination_.folder->setText(path.mid(cut + 1));
    destination_.folder->setToolTip(selectedFolder_);
}

void TfrmFileDstSelect::ShowMessage(const QString& text) {
    // Made at the first message: until then the form holds nothing but its choice.
    if (message_ == nullptr) message_ = new MessageOverlay(this, {QSize(440, 190), std::nullopt});
    message_->Show(text);
}

QString TfrmFileDstSelect::Folder() const {
    return selectedFolder_;
}

bool TfrmFileDstSelect::KeepsStructure() const {
    return destination_.keepStructure->isChecked();
}

void TfrmFileDstSelect::btnOkClick() {
    if (destination_.specificFolder->isChecked() && selectedFolder_.isEmpty()) {
        ShowMessage(lang::Translate(":error_folder_not_selected:"));
        return;
    }
    accept();
}
