// The encrypt/decrypt screen: the job (key, start, progress, result, abort).
#include "protect/ui/Uframeencdec.h"

#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <optional>

#include "data/Udatamodule.h"
#include "platform/GuiThread.h"
#include "platform/Log.h"
#include "platform/SecretWipe.h"
#include "protect/ui/ProtectDialogs.h"
#include "protect/ui/Uframeencdec_parts.h"
#include "protect/ui/Uvftviewer.h"
#include "ui/Dialogs.h"
#include "ui/ProgressOverlay.h"
#include "ui/ScreenHost.h"
#include "ui/Ulang.h"

namespace fs = std::filesystem;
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
    const QString refusal = protectdialogs::TakeKey(host_, rbDNAIndependiente->isChecked(), ChosenDnaPath(),
                                                    kDnaKeyBytes, operation.dna);
    if (refusal.isEmpty()) return true;
    ShowMessage(lang::Translate(refusal));
    return false;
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
    // The job works on the disk as it is now: a name fixed on disk since it was added is taken fixed.
    viewer->Reread();
    lastDangling.clear();
    for (const auto& link : viewer->DanglingLinks()) lastDangling << FromPath(link);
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
    ProgressOverlay& progress = host_.Progress();
    QObject::disconnect(progress.btnProgressCancel, &QPushButton::clicked, nullptr, nullptr);
    progress.btnProgressCancel->setEnabled(true);
    connect(progress.btnProgressCancel, &QPushButton::clicked, this, [this] { AbortOperationClick(); });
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
                const QString chosen = dialogs::AskFile(
                    self->host_.DialogOwner(),
                    {dialogs::Kind::kSave, lang::Translate(":create_unique_file:"),
                     lang::Translate(":velmorant_encrypted_folder:") + " (*.kxf)", QStringLiteral("kxf")});
                if (!chosen.isEmpty()) answer = ToPath(chosen);
            });
            return answer;
        },
        [self]() -> std::optional<fs::path> {
            std::optional<fs::path> answer;
            platform::RunOnGuiThread([&] {
                if (!self || self->closing_) return;
                const QString folder = dialogs::AskFolder(self->host_.DialogOwner());
                if (!folder.isEmpty()) answer = ToPath(folder);
            });
            return answer;
        });
    running_ = true;
    module.Do();
    progress.Reset();
    host_.ShowProgress();
    monitor->start();
}

void TframeEncDec::ProgressUpdate() {
    ProgressOverlay& progress = host_.Progress();
    const bool counts = operation.showCounts.load();
    progress.lyProgressBlock2->setVisible(counts);
    progress.lblProgressTitle->setText(lang::Translate(operation.title.Get()));
    progress.lblProgressCurrentFile->SetName(LastComponent(operation.currentFile.Get()));
    progress.SetPercent(operation.percent.load());
    if (counts) progress.SetCount(operation.currentCount.load(), operation.totalCount.load());
}

void TframeEncDec::ResultStep() {
    monitor->stop();
    // done is the worker's last write: the thread is ending and the join is immediate.
    module.Wait();
    running_ = false;
    secrets::Wipe(operation.dna);
    operation.dna = dna::Zero();
    host_.HideProgress();
    const int32_t result = module.Result();
    if (result != jobresult::kDone && result != jobresult::kCancelled) VLOG_FAILED(result);
    QString text;
    if (result == jobresult::kCancelled) {
        text = lang::Translate(":operation_aborted:");
    } else if (result == jobresult::kDone) {
        text = lang::Translate(encryptMode == 1 ? ":successful_encryption:" : ":successful_decrypt:");
        if (!lastSkipped.isEmpty())
            text += "\n\n" + lang::Translate(":skipped_items:") + NameList(lastSkipped);
        if (!lastNotReached.isEmpty())
            text += "\n\n" + lang::Translate(":not_decrypted_items:") + NameList(lastNotReached);
    } else if (!module.Refused().empty()) {
        QStringList names;
        for (const auto& p : module.Refused()) names << FromPath(p);
        text = lang::Translate(":names_not_carried:") + "\n\n" + InlineNameList(names);
    } else if (const QString refused = operation.refused.Get(); !refused.isEmpty()) {
        text = lang::Translate(":invalid_file_name:") + "\n\n" + display::MessageName(LastComponent(refused));
    } else {
        text = lang::Translate(":unknown_error:");
    }
    // Links that lead nowhere were never part of the job: said, with their number, whatever the outcome.
    if (!lastDangling.isEmpty())
        text += "\n\n" + lang::Translate(":links_left_out:") +
                QStringLiteral(" %1").arg(lastDangling.size()) + NameList(lastDangling);
    ShowMessage(text);
}

void TframeEncDec::AbortOperationClick() {
    operation.abort.store(true);
    host_.Progress().btnProgressCancel->setEnabled(false);
}
