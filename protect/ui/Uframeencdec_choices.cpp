// The encrypt/decrypt screen: its events and the user's choices (mode, key, files, options).
#include "protect/ui/Uframeencdec.h"

#include <QEvent>
#include <QMimeData>
#include <QStyle>
#include <QUrl>
#include <filesystem>

#include "protect/ui/ProtectDialogs.h"
#include "protect/ui/Uframeencdec_parts.h"
#include "protect/ui/Uvftviewer.h"
#include "ui/Dialogs.h"
#include "ui/DisplayName.h"
#include "ui/FormHelpers.h"
#include "ui/ScreenHost.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace fs = std::filesystem;
using namespace encdecscreen;

bool TframeEncDec::eventFilter(QObject* watched, QEvent* event) {
    // A click on the dimmed layer around the panel closes it.
    if (watched == rctAdvancedOptions && event->type() == QEvent::MouseButtonRelease) {
        btnCloseSettingsClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TframeEncDec::ShowMessage(const QString& text) {
    host_.ShowMessage(text);
}

void TframeEncDec::ShowFileReadError(const QString& path) {
    ShowMessage(lang::Translate(":file_read_error:") + "\n" + display::MessageName(LastComponent(path)));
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

void TframeEncDec::ShowSignedInUser(const QString& username) {
    // Keyed, so that a later language change translates the word and keeps the name.
    lang::SetLangText(rbYo, ":me:", " (" + username + ")");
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
    protectdialogs::BrowseDnaFile(host_, lblRutaDNA);
}

void TframeEncDec::btnNewDNAClick() {
    protectdialogs::CreateDnaFile(host_, lblRutaDNA, lang::Translate(":save_dna_title:"),
                                  QStringLiteral("DNA (*.dna)"));
}

void TframeEncDec::btnAbrirArchivosClick() {
    const QStringList chosen = dialogs::AskFiles(
        host_.DialogOwner(), {dialogs::Kind::kOpenFiles, lang::Translate(":open_file_title:"),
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
    const QString folder = dialogs::AskFolder(host_.DialogOwner());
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
    const bool on = destination_.specificFolder->isChecked();
    destination_.folder->setEnabled(on);
    destination_.browse->setEnabled(on);
}

void TframeEncDec::btnSelFolderClick() {
    destinationFolder = dialogs::AskFolder(host_.DialogOwner());
    if (destinationFolder.isEmpty()) {
        lang::SetLangText(destination_.folder, ":unselected_folder:");
        destination_.folder->setToolTip(QString());
    } else {
        forms::SetPlainText(destination_.folder, display::SafeName(LastComponent(destinationFolder)));
        destination_.folder->setToolTip(display::SafeName(destinationFolder));
    }
}
