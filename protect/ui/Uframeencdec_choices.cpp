// The encrypt/decrypt screen: its events and the user's choices (mode, key, files, options).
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
#include "protect/ui/Uframeencdec_parts.h"
#include "protect/ui/Uvftviewer.h"
#include "shell/Ufrmmain.h"
#include "shell/base/Ucommon.h"
#include "shell/base/Ulang.h"
#include "shell/base/Uwidgets.h"

namespace fs = std::filesystem;
using platform::SecureWipe;
using platform::SecureWipeObject;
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
