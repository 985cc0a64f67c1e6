// The encrypt/decrypt screen: the job (key, start, progress, result, abort).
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
